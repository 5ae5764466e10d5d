# SPDX-License-Identifier: GPL-3.0-or-later
# Every text of the program has its translation in each .ts file: none unfinished, none empty.
# -DTS_FILES=a.ts;b.ts
foreach(ts IN LISTS TS_FILES)
  file(READ "${ts}" content)
  string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"unfinished\"[^<]*</translation>"
         untranslated "${content}")
  string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation></translation>" empty "${content}")
  list(APPEND untranslated ${empty})
  if(untranslated)
    list(JOIN untranslated "\n" shown)
    message(FATAL_ERROR "${ts} has texts without a translation:\n${shown}")
  endif()
endforeach()
