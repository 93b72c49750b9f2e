# SPDX-FileCopyrightText: 2026 The Brellik developers
# SPDX-License-Identifier: MIT
#
# The one rule of the platform: no header of its interface names a Qt type
# or includes a Qt header, so the game above it cannot reach a widget.
#   cmake -DINTERFACE_DIR=<src/platform> -P InterfaceNamesNoQt.cmake

cmake_minimum_required(VERSION 3.21)
get_filename_component(INTERFACE_DIR "${INTERFACE_DIR}" ABSOLUTE)

file(GLOB headers RELATIVE ${INTERFACE_DIR} ${INTERFACE_DIR}/*.h)
if(NOT headers)
  message(FATAL_ERROR "no headers in ${INTERFACE_DIR}")
endif()
set(offenders "")
foreach(header IN LISTS headers)
  file(STRINGS ${INTERFACE_DIR}/${header} lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "(^|[^A-Za-z0-9_])Q[A-Z][A-Za-z]" OR line MATCHES "Qt::" OR line MATCHES "#include <Q")
      list(APPEND offenders "${header}:${number}: ${line}")
    endif()
  endforeach()
endforeach()

if(offenders)
  list(JOIN offenders "\n" report)
  message(FATAL_ERROR "Qt named in the platform's interface:\n${report}")
endif()
list(LENGTH headers count)
message(STATUS "${count} interface headers, none naming Qt")
