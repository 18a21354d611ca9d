# Installs the build into a fresh prefix and plays from there, with the
# source tree's assets out of reach: the installed binary must find its
# assets and font beside it and keep its data in XDG_DATA_HOME.
# Run by ctest with -DBUILD_DIR=... -DWORK_DIR=...
file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
foreach(f bin/octoline share/octoline/settings.json share/octoline/cities/Madrid.json
          share/octoline/fonts/DejaVuSans.ttf share/applications/octoline.desktop)
  if(NOT EXISTS "${prefix}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

# A headless game from the prefix, run from another folder, saves under XDG_DATA_HOME.
set(env "${CMAKE_COMMAND}" -E env --unset=OCTOLINE_ASSETS "XDG_DATA_HOME=${WORK_DIR}/xdg" SDL_VIDEODRIVER=dummy)
execute_process(COMMAND ${env} "${prefix}/bin/octoline" --city Madrid --new --headless --seconds 2 --seed 1
                WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game failed (${rc}): ${err}")
endif()
if(NOT EXISTS "${WORK_DIR}/xdg/octoline/store.db")
  message(FATAL_ERROR "no store under XDG_DATA_HOME")
endif()

# The level it plays is the installed one: break it and the run says where it is.
file(WRITE "${prefix}/share/octoline/cities/Madrid.json" "{")
execute_process(COMMAND ${env} "${prefix}/bin/octoline" --city Madrid --headless --seconds 1
                WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "prefix/share/octoline/cities/Madrid.json")
  message(FATAL_ERROR "the installed game did not read its installed level (${rc}): ${err}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
