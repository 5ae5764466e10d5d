# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file says its licence in an SPDX line at its top (after a #! line, if any).
# Run as cmake -DSOURCE=<the checkout> -P this file.
file(GLOB_RECURSE files "${SOURCE}/src/*.cpp" "${SOURCE}/src/*.h" "${SOURCE}/tools/*.cpp"
     "${SOURCE}/tools/*.h" "${SOURCE}/tests/*.cpp" "${SOURCE}/tests/*.h" "${SOURCE}/bench/*.cpp"
     "${SOURCE}/bench/*.h" "${SOURCE}/*CMakeLists.txt" "${SOURCE}/tests/*.cmake")
set(missing "")
foreach(file IN LISTS files)
  if(file MATCHES "/build[^/]*/")
    continue()
  endif()
  file(STRINGS "${file}" top LIMIT_COUNT 2)
  if(NOT top MATCHES "SPDX-License-Identifier: GPL-3.0-or-later")
    list(APPEND missing "${file}")
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n" shown)
  message(FATAL_ERROR "No SPDX line at the top of:\n${shown}")
endif()
