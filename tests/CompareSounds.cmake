# SPDX-FileCopyrightText: 2026 The Brellik developers
# SPDX-License-Identifier: MIT

# Regenerates the sound effects and fails unless they equal the shipped copies byte for byte.
# Usage: cmake -DGENERATOR=<soundgen> -DDATA_DIR=<folder with the shipped WAVs>
#              -DWORK_DIR=<scratch folder> -P CompareSounds.cmake

foreach(var GENERATOR DATA_DIR WORK_DIR)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "CompareSounds.cmake: pass -D${var}=...")
  endif()
endforeach()

set(sounds pon.wav Clear.wav)

# Output left over from an earlier run would hide a generator that no longer writes a file.
file(MAKE_DIRECTORY "${WORK_DIR}")
foreach(name IN LISTS sounds)
  file(REMOVE "${WORK_DIR}/${name}")
endforeach()

execute_process(
  COMMAND "${GENERATOR}" "${WORK_DIR}"
  RESULT_VARIABLE result
  ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed (${result}): ${errors}")
endif()

foreach(name IN LISTS sounds)
  set(made "${WORK_DIR}/${name}")
  set(shipped "${DATA_DIR}/${name}")
  if(NOT EXISTS "${made}")
    message(FATAL_ERROR "${GENERATOR} did not write ${name}")
  endif()
  if(NOT EXISTS "${shipped}")
    message(FATAL_ERROR "${shipped} is missing")
  endif()
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E compare_files "${made}" "${shipped}"
    RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${shipped} differs from the generator's output; "
                        "regenerate it with: soundgen ${DATA_DIR}")
  endif()
endforeach()
