# SPDX-License-Identifier: GPL-3.0-or-later
# The options a program names in its --help and those its manual page's OPTIONS section names are
# the same, and so are the options of the usage that opens --help and those of its SYNOPSIS.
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

# The usage at the head of --help (its first line and those that go on from it, indented) and the
# page's SYNOPSIS name the same options.
string(REGEX MATCH "^usage: [^\n]*(\n [^\n]*)*" usage "${help}")
file(READ "${PAGE}" synopsis)
string(REPLACE "\\-" "-" synopsis "${synopsis}")
string(FIND "${synopsis}" "\n.SH SYNOPSIS\n" start)
string(SUBSTRING "${synopsis}" ${start} -1 synopsis)
string(FIND "${synopsis}" "\n.SH DESCRIPTION" next)
string(SUBSTRING "${synopsis}" 0 ${next} synopsis)
string(REGEX MATCHALL "${option_pattern}" in_usage "${usage}")
string(REGEX MATCHALL "${option_pattern}" in_synopsis "${synopsis}")
list(REMOVE_DUPLICATES in_usage)
list(REMOVE_DUPLICATES in_synopsis)
# The two questions are listed among the options; a usage need not show them.
list(REMOVE_ITEM in_usage --help --version)
list(REMOVE_ITEM in_synopsis --help --version)
set(not_in_synopsis ${in_usage})
list(REMOVE_ITEM not_in_synopsis ${in_synopsis})
set(not_in_usage ${in_synopsis})
list(REMOVE_ITEM not_in_usage ${in_usage})
if(not_in_synopsis OR not_in_usage)
  message(FATAL_ERROR "the SYNOPSIS of ${PAGE} lacks: ${not_in_synopsis}\n"
                      "the usage of ${PROGRAM} --help lacks what the page names: ${not_in_usage}")
endif()
