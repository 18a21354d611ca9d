# Warning and sanitizer flags shared by every target through octoline_flags.
add_library(octoline_flags INTERFACE)
target_compile_options(octoline_flags INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
  # Box2D and SDL headers use old-style casts and zero-length arrays; keep
  # -Wpedantic for our own code but do not fail on them.
  $<$<BOOL:${OCTOLINE_WERROR}>:-Werror>)
if(OCTOLINE_SANITIZE)
  target_compile_options(octoline_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(octoline_flags INTERFACE -fsanitize=address,undefined)
endif()
