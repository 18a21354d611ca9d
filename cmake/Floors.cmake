# The floors of src/ (ARCHITECTURE.md), one static library each. A floor's
# library sees only its own include root and those of the floors it links, so
# an include that runs upward does not compile: each root is a folder of the
# build tree holding one symlink, include/<name>/<folder> -> src/<folder>,
# and the sources name their headers from src/ ("lines/Line.h") as before.
# Sub-floors that share a library (lines/, game/) are held in order by the
# include check in the test suite (tools/IncludeFloors.cpp).

set(OCTOLINE_FLOOR_INCLUDE ${CMAKE_BINARY_DIR}/include)

# Where the assets are when the game runs from the build tree (the fonts for
# the painter, the level files for the game, and the tests).
if(EMSCRIPTEN)
  target_compile_definitions(octoline_flags INTERFACE OCTOLINE_SOURCE_ASSETS="${OCTOLINE_WEB_ASSETS_DIR}")
else()
  target_compile_definitions(octoline_flags INTERFACE OCTOLINE_SOURCE_ASSETS="${CMAKE_SOURCE_DIR}/assets")
endif()

# octoline_floor(<name> <folder> [RECURSE] [BELOW <floor targets>...]
#                [USES <third-party targets>...] [EXPOSES <third-party targets>...])
# BELOW: the floors it builds on (their headers are part of its own, so they
# are linked PUBLIC and reach every floor above). USES: private to the floor.
# EXPOSES: third-party headers its own headers include.
function(octoline_floor name folder)
  cmake_parse_arguments(PARSE_ARGV 2 F "RECURSE" "" "BELOW;USES;EXPOSES")
  set(root ${OCTOLINE_FLOOR_INCLUDE}/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  if(F_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC octoline_flags ${F_BELOW} ${F_EXPOSES} PRIVATE ${F_USES})
endfunction()

# platform: leaves first, then the object model, the services, the engine
# that assembles them. Services on one line do not include each other.
octoline_floor(octoline_platform_log platform/log)
octoline_floor(octoline_platform_math platform/math)
octoline_floor(octoline_platform_io platform/io)
octoline_floor(octoline_platform_core platform/core BELOW octoline_platform_math)
set(_base octoline_platform_log octoline_platform_math octoline_platform_io octoline_platform_core)
octoline_floor(octoline_platform_json platform/json BELOW ${_base} EXPOSES nlohmann_json::nlohmann_json)
octoline_floor(octoline_platform_store platform/store BELOW ${_base} USES SQLite::SQLite3 ZLIB::ZLIB Threads::Threads)
octoline_floor(octoline_platform_audio platform/audio BELOW ${_base} USES SDL2::SDL2)
octoline_floor(octoline_platform_ads platform/ads BELOW ${_base})
octoline_floor(octoline_platform_web platform/web BELOW ${_base})
octoline_floor(octoline_platform_physics platform/physics BELOW ${_base} USES box2d::box2d)
octoline_floor(octoline_platform_tween platform/tween BELOW ${_base})
set(_services octoline_platform_json octoline_platform_store octoline_platform_audio octoline_platform_ads
              octoline_platform_web octoline_platform_physics octoline_platform_tween)
octoline_floor(octoline_platform_input platform/input BELOW ${_base} ${_services})
octoline_floor(octoline_platform_render platform/render BELOW octoline_platform_input
               USES SDL2::SDL2 SDL2_ttf::SDL2_ttf PNG::PNG)
octoline_floor(octoline_platform_engine platform/engine BELOW octoline_platform_render)

# The game's floors, each on the one below.
octoline_floor(octoline_game game RECURSE BELOW octoline_platform_engine)
octoline_floor(octoline_stations stations BELOW octoline_game)
octoline_floor(octoline_lines lines RECURSE BELOW octoline_stations)
octoline_floor(octoline_trains trains BELOW octoline_lines)
octoline_floor(octoline_city city BELOW octoline_trains)
octoline_floor(octoline_ui ui BELOW octoline_city)
octoline_floor(octoline_scenes scenes BELOW octoline_ui)
octoline_floor(octoline_app app BELOW octoline_scenes USES Threads::Threads)

# Tests and benchmarks may reach any file: every floor, named from src/.
add_library(octoline_all INTERFACE)
target_include_directories(octoline_all INTERFACE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(octoline_all INTERFACE octoline_app)
