# SPDX-License-Identifier: MIT
# Writes SAIDA: the linker's -Wl,--wrap=NAME for every __wrap_NAME that
# OBJETO defines, one a line.
#   cmake -DNM=<nm> -DOBJETO=<object> -DSAIDA=<file> -P opcoes_de_embrulho.cmake
execute_process(COMMAND ${NM} --defined-only ${OBJETO} OUTPUT_VARIABLE simbolos RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} could not read ${OBJETO}")
endif()
string(REGEX MATCHALL "__wrap_[A-Za-z0-9_]+" embrulhos "${simbolos}")
set(opcoes "")
foreach(embrulho IN LISTS embrulhos)
    string(REPLACE "__wrap_" "" nome ${embrulho})
    string(APPEND opcoes "-Wl,--wrap=${nome}\n")
endforeach()
if(opcoes STREQUAL "")
    message(FATAL_ERROR "${OBJETO} defines no __wrap_ function")
endif()
file(WRITE ${SAIDA} "${opcoes}")
