# SPDX-License-Identifier: GPL-3.0-or-later
# The README and the help text state the page-count rule as the program applies it, with the
# example of a third page of 33 or 34 rows of text, and booklet-dump shows that example holds.
#   cmake -DSOURCE_DIR=... -DBOOKLET_DUMP=... -DWORK_DIR=... -P page_count_rule_test.cmake
cmake_minimum_required(VERSION 3.25)
foreach(document README.md data/QuilloryHelp.txt)
  file(READ "${SOURCE_DIR}/${document}" text)
  string(REGEX REPLACE "[ \r\n]+" " " text "${text}")
  foreach(phrase "P = ⌊N/36⌋ + 1" "T = 4·(⌊P/4⌋ + 1)" "smallest multiple of four greater than P"
                 "33 or 34 rows of text therefore has P = 4 and T = 8")
    string(FIND "${text}" "${phrase}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${document} does not say \"${phrase}\"")
    endif()
  endforeach()
  if(text MATCHES "next multiple of four")
    message(FATAL_ERROR "${document} still says \"next multiple of four\"")
  endif()
endforeach()

# Two full pages of 34 text rows, then the third page's rows; the first line opens page 1.
file(MAKE_DIRECTORY "${WORK_DIR}")
foreach(third 32:4 33:8 34:8)
  string(REPLACE ":" ";" third "${third}")
  list(GET third 0 rows)
  list(GET third 1 pages)
  math(EXPR lines "68 + ${rows}")
  string(REPEAT "row\r\n" ${lines} book)
  file(WRITE "${WORK_DIR}/third-${rows}.txt" "${book}")
  execute_process(COMMAND "${BOOKLET_DUMP}" --summary "${WORK_DIR}/third-${rows}.txt"
                  OUTPUT_VARIABLE out RESULT_VARIABLE result)
  if(NOT result EQUAL 0 OR NOT out MATCHES "^pages ${pages} ")
    message(FATAL_ERROR "a third page of ${rows} rows: ${out} (exit ${result}), not ${pages} pages")
  endif()
endforeach()
