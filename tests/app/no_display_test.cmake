# SPDX-License-Identifier: GPL-3.0-or-later
# The program without a display to open: it says so and exits 1 (no abort, no core dump); wrong
# arguments are still wrong arguments, exit 2 with the usage, before any display is asked for.
#   cmake -DPROGRAM=... -P no_display_test.cmake
cmake_minimum_required(VERSION 3.25)
set(ENV{QT_QPA_PLATFORM} "")
set(ENV{WAYLAND_DISPLAY} "")
# A display that nothing serves: no socket of that number.
set(nowhere ":4711")
if(EXISTS "/tmp/.X11-unix/X4711")
  set(nowhere "")
endif()

function(expect display expected_result expected_err)
  set(ENV{DISPLAY} "${display}")
  execute_process(COMMAND "${PROGRAM}" ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT result STREQUAL "${expected_result}" OR NOT err MATCHES "${expected_err}"
     OR NOT out STREQUAL "")
    message(FATAL_ERROR "DISPLAY='${display}' quillory ${ARGN}: exit ${result}\n"
                        "stdout: ${out}\nstderr: ${err}")
  endif()
endfunction()

foreach(display "" ${nowhere})
  expect("${display}" 1 "^quillory: the display cannot be opened")
  # After "--" an option is a FILE: the program starts, and meets the missing display.
  expect("${display}" 1 "^quillory: the display cannot be opened" -- --bogus)
  expect("${display}" 2 "^quillory: unknown option --bogus\nusage: quillory " --bogus)
  expect("${display}" 2 "^quillory: only one FILE can be given\nusage: quillory " a.txt b.txt)
endforeach()
