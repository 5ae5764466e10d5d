# Installs the build into a fresh prefix, checks the freedesktop layout and the desktop entry, and
# runs a probe from the installed bin folder that opens the help window on the installed data.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DPROBE=... -P install_test.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

foreach(f bin/quillory share/quillory/QuilloryHelp.txt share/quillory/Example.txt
          share/applications/quillory.desktop share/icons/hicolor/scalable/apps/quillory.svg)
  if(NOT EXISTS "${PREFIX}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

execute_process(COMMAND desktop-file-validate "${PREFIX}/share/applications/quillory.desktop"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${result}\n${out}")
endif()

# The probe stands where the program stands, so it finds the data folder the same way.
file(COPY "${PROBE}" DESTINATION "${PREFIX}/bin")
get_filename_component(probe_name "${PROBE}" NAME)
execute_process(COMMAND "${PREFIX}/bin/${probe_name}" RESULT_VARIABLE result OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
message(STATUS "${out}${err}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the installed data was not found: ${result}")
endif()
string(FIND "${out}" "data folder: ${PREFIX}/share/quillory\n" at_prefix)
string(FIND "${out}" "first row: QUILLORY HELP\n" help_shown)
if(at_prefix EQUAL -1 OR help_shown EQUAL -1)
  message(FATAL_ERROR "the help window did not show the installed help file")
endif()
