# Warning and sanitizer flags shared by every target through octoline_flags.
add_library(octoline_flags INTERFACE)
target_compile_options(octoline_flags INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wshadow -Wold-style-cast -Woverloaded-virtual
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
# ThreadSanitizer (scripts/test --tsan): cannot be combined with AddressSanitizer,
# so it is a build of its own.
option(OCTOLINE_TSAN "Build with ThreadSanitizer" OFF)
if(OCTOLINE_TSAN)
  if(OCTOLINE_SANITIZE)
    message(FATAL_ERROR "OCTOLINE_TSAN and OCTOLINE_SANITIZE exclude each other")
  endif()
  target_compile_options(octoline_flags INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(octoline_flags INTERFACE -fsanitize=thread)
endif()
if(OCTOLINE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "OCTOLINE_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Every object is instrumented for coverage; only the fuzz targets link
  # libFuzzer's main. Clang 14's function-type check emits data its own
  # assembler cannot place next to inline functions, so it is left out.
  target_compile_options(octoline_flags INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                                                  -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(octoline_flags INTERFACE -fsanitize=address,undefined)
endif()
