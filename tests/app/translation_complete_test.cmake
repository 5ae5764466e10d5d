# SPDX-License-Identifier: GPL-3.0-or-later
# Every text of the program has its translation in each .ts file: none unfinished, none empty.
# The texts are first taken from the sources into a copy of each file, as update_translations would,
# so that a new tr() text that nobody took into the .ts files fails here too.
# -DTS_FILES=a.ts;b.ts -DLUPDATE=path -DSOURCES=folder -DWORK=folder
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
foreach(ts IN LISTS TS_FILES)
  get_filename_component(name "${ts}" NAME)
  set(copy "${WORK}/${name}")
  file(COPY_FILE "${ts}" "${copy}")
  execute_process(COMMAND "${LUPDATE}" -silent -no-obsolete -locations none -extensions cpp,h
                          "${SOURCES}" -ts "${copy}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lupdate failed on ${name}:\n${out}")
  endif()
  file(READ "${copy}" content)
  string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"unfinished\"[^<]*</translation>"
         untranslated "${content}")
  string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation></translation>" empty "${content}")
  list(APPEND untranslated ${empty})
  if(untranslated)
    list(JOIN untranslated "\n" shown)
    message(FATAL_ERROR "${ts} has texts without a translation (run the update_translations "
                        "target, then translate them):\n${shown}")
  endif()
endforeach()
