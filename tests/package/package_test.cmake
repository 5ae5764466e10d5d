# One check of the Debian package, by MODE:
#   build     makes the package with CPack and unpacks it into OUT/root
#   files     its name, control fields, file list, permissions and release notes
#   metainfo  appstreamcli validate on the AppStream metadata
#   desktop   desktop-file-validate on the desktop entry
#   manpages  a manual page for each program, which man formats without a warning
#   lintian   lintian finds no error and no warning
# cmake -DMODE=... -DCPACK=... -DBUILD_DIR=... -DOUT=... -DVERSION=... -DAPP_ID=... -P package_test.cmake
cmake_minimum_required(VERSION 3.25)
set(root "${OUT}/root")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "${command}: ${result}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

# Ends the check as skipped when `tool` is not installed; otherwise sets ${tool} to its path.
macro(need tool)
  find_program(${tool}_path ${tool})
  if(NOT ${tool}_path)
    message(STATUS "SKIPPED: ${tool} is not installed")
    return()
  endif()
  set(${tool} "${${tool}_path}")
endmacro()

run(dpkg --print-architecture)
string(STRIP "${out}" arch)
set(deb "${OUT}/quillory_${VERSION}_${arch}.deb")

if(MODE STREQUAL "build")
  file(REMOVE_RECURSE "${OUT}")
  run("${CPACK}" --config "${BUILD_DIR}/CPackConfig.cmake" -B "${OUT}")
  if(NOT EXISTS "${deb}")
    file(GLOB made "${OUT}/*.deb")
    message(FATAL_ERROR "no ${deb}; CPack made: ${made}")
  endif()
  run(dpkg-deb -x "${deb}" "${root}")

elseif(MODE STREQUAL "files")
  foreach(field Package Version Recommends)
    run(dpkg-deb -f "${deb}" ${field})
    set(${field} "${out}")
  endforeach()
  if(NOT Package STREQUAL "quillory\n" OR NOT Version STREQUAL "${VERSION}\n"
     OR NOT Recommends MATCHES "^cups, fonts-liberation, fonts-wqy-microhei, fonts-symbola\n")
    message(FATAL_ERROR "control fields: ${Package}${Version}${Recommends}")
  endif()
  # The dependencies come from the shared libraries the programs link.
  run(dpkg-deb -f "${deb}" Depends)
  foreach(library libc6 libqt6widgets6 libqt6printsupport6 libcups2)
    if(NOT out MATCHES "(^|, )${library} ")
      message(FATAL_ERROR "Depends lacks ${library}: ${out}")
    endif()
  endforeach()

  # Every file with its mode; all of them belong to root.
  run(dpkg-deb -c "${deb}")
  string(REPLACE "\n" ";" entries "${out}")
  set(files)
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^([-dlrwxs]+) ([^ ]+) +[0-9]+ [-0-9]+ [0-9:]+ (.*)$")
      set(mode "${CMAKE_MATCH_1}")
      set(path "${CMAKE_MATCH_3}")
      if(NOT CMAKE_MATCH_2 STREQUAL "root/root")
        message(FATAL_ERROR "not owned by root: ${entry}")
      endif()
      if(NOT mode MATCHES "^d")
        list(APPEND files "${mode} ${path}")
      endif()
    endif()
  endforeach()
  list(SORT files)
  set(expected
    "-rw-r--r-- ./usr/share/applications/${APP_ID}.desktop"
    "-rw-r--r-- ./usr/share/doc/quillory/changelog.gz"
    "-rw-r--r-- ./usr/share/doc/quillory/copyright"
    "-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg"
    "-rw-r--r-- ./usr/share/man/man1/booklet-dump.1.gz"
    "-rw-r--r-- ./usr/share/man/man1/booklet-print.1.gz"
    "-rw-r--r-- ./usr/share/man/man1/quillory.1.gz"
    "-rw-r--r-- ./usr/share/metainfo/${APP_ID}.metainfo.xml"
    "-rw-r--r-- ./usr/share/quillory/Example.txt"
    "-rw-r--r-- ./usr/share/quillory/QuilloryHelp.txt"
    "-rw-r--r-- ./usr/share/quillory/installed"
    "-rwxr-xr-x ./usr/bin/booklet-dump"
    "-rwxr-xr-x ./usr/bin/booklet-print"
    "-rwxr-xr-x ./usr/bin/quillory")
  if(NOT files STREQUAL expected)
    string(REPLACE ";" "\n" files "${files}")
    message(FATAL_ERROR "the package holds:\n${files}")
  endif()

  # The packed program runs, and the release notes name this version.
  run("${root}/usr/bin/quillory" --version)
  if(NOT out STREQUAL "quillory ${VERSION}\n")
    message(FATAL_ERROR "quillory --version: ${out}")
  endif()
  run(gzip -dc "${root}/usr/share/doc/quillory/changelog.gz")
  if(NOT out MATCHES "^quillory \\(${VERSION}\\) ")
    message(FATAL_ERROR "the changelog does not begin with version ${VERSION}")
  endif()
  file(READ "${root}/usr/share/metainfo/${APP_ID}.metainfo.xml" metainfo)
  if(NOT metainfo MATCHES "<releases>[ \n]*<release version=\"${VERSION}\"")
    message(FATAL_ERROR "the metainfo's newest release is not ${VERSION}")
  endif()

elseif(MODE STREQUAL "metainfo")
  need(appstreamcli)
  run("${appstreamcli}" validate --no-net "${root}/usr/share/metainfo/${APP_ID}.metainfo.xml")

elseif(MODE STREQUAL "desktop")
  need(desktop-file-validate)
  # It reports hints and warnings without failing.
  run("${desktop-file-validate}" "${root}/usr/share/applications/${APP_ID}.desktop")
  if(NOT out STREQUAL "" OR NOT err STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate:\n${out}${err}")
  endif()

elseif(MODE STREQUAL "manpages")
  need(man)
  file(GLOB programs RELATIVE "${root}/usr/bin" "${root}/usr/bin/*")
  foreach(program IN LISTS programs)
    set(page "${root}/usr/share/man/man1/${program}.1.gz")
    if(NOT EXISTS "${page}")
      message(FATAL_ERROR "no manual page for ${program}")
    endif()
    set(ENV{LC_ALL} C.UTF-8)
    set(ENV{MANWIDTH} 80)
    run("${man}" --warnings -E UTF-8 -l -Tutf8 -Z "${page}")
    if(NOT err STREQUAL "")
      message(FATAL_ERROR "man ${program}:\n${err}")
    endif()
    run("${man}" -l "${page}")
    if(NOT out MATCHES "NAME\n +${program} - ")
      message(FATAL_ERROR "the manual page of ${program} has no NAME line for it:\n${out}")
    endif()
  endforeach()

elseif(MODE STREQUAL "lintian")
  need(lintian)
  run("${lintian}" --fail-on error,warning "${deb}")
  message(STATUS "${out}")

else()
  message(FATAL_ERROR "unknown MODE ${MODE}")
endif()
