# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a fresh prefix and runs a probe from the installed bin folder that opens
# the help window on the installed data, and tells where Edit Help would save.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DPROBE=... -DBINDIR=... -DDATADIR=... -P install_test.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

# The probe stands where the program stands, so it finds the data folder the same way.
file(COPY "${PROBE}" DESTINATION "${PREFIX}/${BINDIR}")
get_filename_component(probe_name "${PROBE}" NAME)
set(ENV{XDG_DATA_HOME} "${PREFIX}/home")
execute_process(COMMAND "${PREFIX}/${BINDIR}/${probe_name}" RESULT_VARIABLE result
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "${out}${err}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the installed data was not found: ${result}")
endif()
foreach(line "data folder: ${PREFIX}/${DATADIR}" "first row: QUILLORY HELP"
             "help saved to: ${PREFIX}/home/quillory/QuilloryHelp.txt")
  string(FIND "${out}" "${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the probe did not say: ${line}")
  endif()
endforeach()
