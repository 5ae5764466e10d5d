# SPDX-License-Identifier: GPL-3.0-or-later
# The options a program names in its --help and those its manual page's OPTIONS section names are
# the same.
# cmake -DPROGRAM=... -DPAGE=... -P manpage_options_test.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${PROGRAM}" --help RESULT_VARIABLE result OUTPUT_VARIABLE help
                ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help: ${result}\n${err}")
endif()
file(READ "${PAGE}" page)
# In the page's source a hyphen is written \-.
string(REPLACE "\\-" "-" page "${page}")
# The section runs to the next heading; elsewhere the page may name other programs' options.
string(FIND "${page}" "\n.SH OPTIONS\n" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${PAGE} has no OPTIONS section")
endif()
math(EXPR start "${start} + 1")
string(SUBSTRING "${page}" ${start} -1 page)
string(FIND "${page}" "\n.SH " next)
string(SUBSTRING "${page}" 0 ${next} page)

set(option_pattern "--[a-z][a-z0-9-]*")
string(REGEX MATCHALL "${option_pattern}" in_help "${help}")
string(REGEX MATCHALL "${option_pattern}" in_page "${page}")
list(REMOVE_DUPLICATES in_help)
list(REMOVE_DUPLICATES in_page)
if(NOT in_help)
  message(FATAL_ERROR "${PROGRAM} --help names no option:\n${help}")
endif()

set(not_in_page ${in_help})
list(REMOVE_ITEM not_in_page ${in_page})
set(not_in_help ${in_page})
list(REMOVE_ITEM not_in_help ${in_help})
if(not_in_page OR not_in_help)
  message(FATAL_ERROR "the OPTIONS of ${PAGE} lack: ${not_in_page}\n"
                      "${PROGRAM} --help lacks what the page names: ${not_in_help}")
endif()
