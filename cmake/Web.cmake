# The browser build (emcmake cmake ... -DOCTOLINE_WEB_DEPS=DIR): the libraries
# come from DIR, built by scripts/web with emcc from Debian source packages;
# they are named here as the targets the native build finds as packages.
if(NOT OCTOLINE_WEB_DEPS)
  message(FATAL_ERROR "the browser build needs -DOCTOLINE_WEB_DEPS=DIR (scripts/web sets it)")
endif()

function(octoline_web_library target library)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION ${OCTOLINE_WEB_DEPS}/lib/${library}
    INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
endfunction()

set(_inc ${OCTOLINE_WEB_DEPS}/include)
octoline_web_library(ZLIB::ZLIB libz.a ${_inc})
octoline_web_library(octoline_web_freetype libfreetype.a ${_inc}/freetype2)
octoline_web_library(SDL2::SDL2 libSDL2.a ${_inc}/SDL2)
octoline_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a ${_inc}/SDL2)
octoline_web_library(box2d::box2d libbox2d.a ${_inc})
octoline_web_library(SQLite::SQLite3 libsqlite3.a ${_inc})
octoline_web_library(PNG::PNG libpng.a ${_inc})
set_property(TARGET SDL2_ttf::SDL2_ttf PROPERTY INTERFACE_LINK_LIBRARIES SDL2::SDL2 octoline_web_freetype)
set_property(TARGET octoline_web_freetype PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
set_property(TARGET PNG::PNG PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${_inc})
# The browser's C++ library keeps the coroutine types in std::experimental
# (platform/tween/Coroutine.h), which its compiler marks as going away.
target_compile_options(octoline_flags INTERFACE -Wno-deprecated-experimental-coroutine)
# No threads in the page: the store commits from the frame.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# What the page loads besides the program: the level files and settings at
# /assets, and the fonts cut to the characters the game draws (scripts/web
# puts them in OCTOLINE_WEB_FONTS).
set(OCTOLINE_WEB_ASSETS_DIR "/assets")
function(octoline_web_executable target)
  set(shell ${CMAKE_SOURCE_DIR}/web/shell.html)
  # SHELL: keeps the repeated option from being merged into one.
  set(preload "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/cities@/assets/cities"
              "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/settings.json@/assets/settings.json")
  if(OCTOLINE_WEB_FONTS)
    list(APPEND preload "SHELL:--preload-file ${OCTOLINE_WEB_FONTS}@/assets/fonts")
  endif()
  set_target_properties(${target} PROPERTIES SUFFIX ".html" OUTPUT_NAME index)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${shell} ${CMAKE_SOURCE_DIR}/web/library-functions.json)
  target_link_options(${target} PRIVATE
    --shell-file ${shell} ${preload}
    -lidbfs.js
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web -sMINIFY_HTML=0
    # SDL's audio calls it; given as a file, as the option's JSON list does
    # not survive the command line.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json
    -sEXPORTED_FUNCTIONS=_main,_octoline_page_hidden,_octoline_locate,_octoline_describe_ui
    -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,ccall
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2)
endfunction()
