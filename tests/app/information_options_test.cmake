# SPDX-License-Identifier: GPL-3.0-or-later
# Runs each program with --help and with --version, with no display to talk to.
#   cmake -DVERSION=... -DPROGRAMS=a;b;c -P information_options_test.cmake
cmake_minimum_required(VERSION 3.25)
set(ENV{QT_QPA_PLATFORM} "")
set(ENV{DISPLAY} "")
set(ENV{WAYLAND_DISPLAY} "")
foreach(program IN LISTS PROGRAMS)
  get_filename_component(name "${program}" NAME)
  foreach(option --help --version)
    execute_process(COMMAND "${program}" ${option} RESULT_VARIABLE result OUTPUT_VARIABLE out
                    ERROR_VARIABLE err)
    if(option STREQUAL "--help")
      set(expected "^usage: ${name} ")
    else()
      set(expected "^${name} ${VERSION}\n$")
    endif()
    if(NOT result EQUAL 0 OR NOT err STREQUAL "" OR NOT out MATCHES "${expected}")
      message(FATAL_ERROR "${name} ${option}: exit ${result}\nstdout: ${out}\nstderr: ${err}")
    endif()
  endforeach()
endforeach()
