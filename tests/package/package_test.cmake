# SPDX-License-Identifier: GPL-3.0-or-later
# One check of the Debian package, by MODE:
#   build     builds the package with scripts/package into OUT and unpacks it into OUT/root
#   files     its name, version, relations, file list, permissions and release notes
#   metainfo  appstreamcli validate on the AppStream metadata
#   desktop   desktop-file-validate on the desktop entry
#   manpages  a manual page for each program, which man formats without a warning
#   lintian   lintian finds nothing in the .changes and what it lists, pedantic tags included
#   reproducible  a second build in another folder gives the same .deb files
# cmake -DMODE=... -DSOURCE_DIR=... -DOUT=... -DVERSION=... -DAPP_ID=... [-DLAUNCHER=...]
#       -P package_test.cmake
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

need(dpkg)
run("${dpkg}" --print-architecture)
string(STRIP "${out}" arch)
file(GLOB debs "${OUT}/quillory_${VERSION}-*_${arch}.deb")
file(GLOB changes "${OUT}/quillory_${VERSION}-*_${arch}.changes")

# Builds the package with scripts/package into the folder `out`, as `make package` does but
# without the tests in it, apart from whatever build runs this check.
function(build_package out)
  set(ENV{DEB_BUILD_OPTIONS} "nocheck")
  foreach(variable MAKEFLAGS MFLAGS MAKELEVEL)
    unset(ENV{${variable}})
  endforeach()
  if(LAUNCHER)
    set(ENV{CMAKE_CXX_COMPILER_LAUNCHER} "${LAUNCHER}")
    # The package build gives itself a home of its own, where ccache would start with nothing.
    if(LAUNCHER MATCHES "ccache$")
      execute_process(COMMAND "${LAUNCHER}" -k cache_dir OUTPUT_VARIABLE cache_dir
                      OUTPUT_STRIP_TRAILING_WHITESPACE)
      set(ENV{CCACHE_DIR} "${cache_dir}")
    endif()
  endif()
  file(MAKE_DIRECTORY "${out}")
  set(log "${out}/build.log")
  execute_process(COMMAND "${SOURCE_DIR}/scripts/package" "${out}" -Pnocheck -j4
                  RESULT_VARIABLE result OUTPUT_FILE "${log}" ERROR_FILE "${log}")
  if(NOT result EQUAL 0)
    file(STRINGS "${log}" lines)
    list(LENGTH lines count)
    math(EXPR from "${count} - 60")
    if(from LESS 0)
      set(from 0)
    endif()
    list(SUBLIST lines ${from} -1 tail)
    list(JOIN tail "\n" tail)
    message(FATAL_ERROR "scripts/package: ${result}; the end of ${log}:\n${tail}")
  endif()
endfunction()

if(MODE STREQUAL "build")
  # No package of an earlier run is left for the other checks.
  file(REMOVE_RECURSE "${OUT}")
  foreach(tool dpkg-buildpackage dpkg-deb dh file)
    need(${tool})
  endforeach()
  build_package("${OUT}")
  file(GLOB debs "${OUT}/quillory_${VERSION}-*_${arch}.deb")
  list(LENGTH debs count)
  if(NOT count EQUAL 1)
    file(GLOB made "${OUT}/*.deb")
    message(FATAL_ERROR "no quillory_${VERSION}-*_${arch}.deb, or more than one: ${made}")
  endif()
  run(dpkg-deb -x "${debs}" "${root}")
  return()
endif()

# The other checks need the package built.
if(NOT debs OR NOT EXISTS "${root}")
  message(STATUS "SKIPPED: the package was not built")
  return()
endif()
set(deb "${debs}")

if(MODE STREQUAL "files")
  foreach(field Package Version Depends Recommends Suggests)
    run(dpkg-deb -f "${deb}" ${field})
    string(STRIP "${out}" ${field})
  endforeach()
  # The Debian revision follows the project's own version.
  if(NOT Package STREQUAL "quillory" OR NOT Version MATCHES "^${VERSION}-[0-9]+$")
    message(FATAL_ERROR "package ${Package} version ${Version}, not quillory ${VERSION}-N")
  endif()
  # The dependencies come from the shared libraries the programs link.
  foreach(library libc6 libqt6widgets6 libqt6printsupport6 libcups2)
    if(NOT Depends MATCHES "(^|, )${library} ")
      message(FATAL_ERROR "Depends lacks ${library}: ${Depends}")
    endif()
  endforeach()
  # What installs by default stays small: the print server, with its daemons, only when asked for;
  # the fonts the program shows and prints in come along.
  if("${Depends}, ${Recommends}" MATCHES "(^|, )(cups|cups-daemon|printer-driver-[^ ,]*)( |,|$)")
    message(FATAL_ERROR "a print server is pulled in: Depends: ${Depends}\n"
                        "Recommends: ${Recommends}")
  endif()
  foreach(font fonts-liberation fonts-wqy-microhei fonts-symbola)
    if(NOT Recommends MATCHES "(^|, )${font}(,|$)")
      message(FATAL_ERROR "Recommends lacks ${font}: ${Recommends}")
    endif()
  endforeach()
  if(NOT Suggests MATCHES "(^|, )cups(,|$)")
    message(FATAL_ERROR "Suggests lacks cups: ${Suggests}")
  endif()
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
  run(dpkg-architecture -qDEB_HOST_MULTIARCH)
  string(STRIP "${out}" multiarch)
  set(expected
    "-rw-r--r-- ./usr/lib/${multiarch}/quillory/printserver.so"
    "-rw-r--r-- ./usr/share/applications/${APP_ID}.desktop"
    "-rw-r--r-- ./usr/share/doc/quillory/NEWS.gz"
    "-rw-r--r-- ./usr/share/doc/quillory/changelog.Debian.gz"
    "-rw-r--r-- ./usr/share/doc/quillory/copyright"
    "-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg"
    "-rw-r--r-- ./usr/share/lintian/overrides/quillory"
    "-rw-r--r-- ./usr/share/man/man1/booklet-dump.1.gz"
    "-rw-r--r-- ./usr/share/man/man1/booklet-print.1.gz"
    "-rw-r--r-- ./usr/share/man/man1/quillory.1.gz"
    "-rw-r--r-- ./usr/share/metainfo/${APP_ID}.metainfo.xml"
    "-rw-r--r-- ./usr/share/quillory/Example.txt"
    "-rw-r--r-- ./usr/share/quillory/QuilloryHelp.txt"
    "-rw-r--r-- ./usr/share/quillory/QuilloryHelp_de.txt"
    "-rw-r--r-- ./usr/share/quillory/installed"
    "-rw-r--r-- ./usr/share/quillory/translations/quillory_de.qm"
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
  run(gzip -dc "${root}/usr/share/doc/quillory/changelog.Debian.gz")
  if(NOT out MATCHES "^quillory \\(${Version}\\) ")
    message(FATAL_ERROR "the Debian changelog does not begin with version ${Version}")
  endif()
  # The upstream release notes, installed as such.
  run(gzip -dc "${root}/usr/share/doc/quillory/NEWS.gz")
  if(NOT out MATCHES "^Quillory ${VERSION} ")
    message(FATAL_ERROR "the release notes do not begin with version ${VERSION}")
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

elseif(MODE STREQUAL "reproducible")
  # The same sources built again in another folder give the same packages, byte for byte.
  set(again "${OUT}/again")
  file(REMOVE_RECURSE "${again}")
  build_package("${again}")
  file(GLOB made RELATIVE "${OUT}" "${OUT}/*.deb")
  foreach(package IN LISTS made)
    file(SHA256 "${OUT}/${package}" first)
    if(NOT EXISTS "${again}/${package}")
      message(FATAL_ERROR "the second build made no ${package}")
    endif()
    file(SHA256 "${again}/${package}" second)
    if(NOT first STREQUAL second)
      message(FATAL_ERROR "${package} differs between two builds; compare them with diffoscope:\n"
                          "${OUT}/${package}\n${again}/${package}")
    endif()
  endforeach()
  file(REMOVE_RECURSE "${again}")

elseif(MODE STREQUAL "lintian")
  need(lintian)
  # Info and pedantic tags too: each is mended or overridden with its reason in debian/.
  run("${lintian}" --display-info --pedantic --fail-on error,warning,info,pedantic ${changes})
  message(STATUS "${out}")

else()
  message(FATAL_ERROR "unknown MODE ${MODE}")
endif()
