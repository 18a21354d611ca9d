# Warning and sanitizer flags shared by every target through octoline_flags.
add_library(octoline_flags INTERFACE)
target_compile_options(octoline_flags INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
  # Port choices hang on exact single-precision ties; fused multiply-adds
  # would change them on machines that have FMA.
  -ffp-contract=off
  # GCC 12 reports impossible overlaps in std::string concatenation at -O2
  # (GCC bug 105329); the warning is noise there, and kept on later compilers.
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>
  $<$<BOOL:${OCTOLINE_WERROR}>:-Werror>)
if(OCTOLINE_SANITIZE)
  target_compile_options(octoline_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(octoline_flags INTERFACE -fsanitize=address,undefined)
endif()
