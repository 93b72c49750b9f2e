# SPDX-FileCopyrightText: 2026 The Brellik developers
# SPDX-License-Identifier: MIT
#
# The one rule of the platform: no header of its interface names a Qt type or
# includes a Qt header, and no file of the game's units does, so the game
# cannot reach a widget. Each folder is read itself, not below it.
#   cmake "-DQT_FREE_DIRS=<src/platform>;<src/game>" -P InterfaceNamesNoQt.cmake

cmake_minimum_required(VERSION 3.21)

set(offenders "")
set(count 0)
foreach(dir IN LISTS QT_FREE_DIRS)
  get_filename_component(dir "${dir}" ABSOLUTE)
  file(GLOB files ${dir}/*.h ${dir}/*.cpp)
  if(dir MATCHES "/platform$")
    file(GLOB files ${dir}/*.h)
  endif()
  if(NOT files)
    message(FATAL_ERROR "nothing to read in ${dir}")
  endif()
  foreach(file IN LISTS files)
    math(EXPR count "${count} + 1")
    file(STRINGS ${file} lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(line MATCHES "(^|[^A-Za-z0-9_])Q[A-Z][A-Za-z]" OR line MATCHES "Qt::" OR line MATCHES "#include <Q")
        list(APPEND offenders "${file}:${number}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(offenders)
  list(JOIN offenders "\n" report)
  message(FATAL_ERROR "Qt named where the game or the platform's interface would see it:\n${report}")
endif()
message(STATUS "${count} files of the interface and the game, none naming Qt")
