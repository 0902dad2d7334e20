# SPDX-License-Identifier: MIT
# Checks that a shared library exports exactly the functions of the Debian
# symbols file, and, for ELF, that its SONAME is the one that file names.
#
#   -DBIBLIOTECA=<.so or .dll> -DSIMBOLOS=<cmake/liblistasequencial1.symbols>
#   -DOBJDUMP=<objdump for the target> -DNM=<nm for the target> -DFORMATO=ELF|PE

foreach(variavel BIBLIOTECA SIMBOLOS OBJDUMP FORMATO)
    if(NOT DEFINED ${variavel})
        message(FATAL_ERROR "${variavel} is not set")
    endif()
endforeach()

# The symbols file: a first line "SONAME package #MINVER#", then a line
# " name@Base version" for each exported function.
file(STRINGS "${SIMBOLOS}" linhas)
list(GET linhas 0 primeira)
string(REGEX MATCH "^[^ ]+" soname_esperado "${primeira}")
set(esperados "")
foreach(linha IN LISTS linhas)
    if(linha MATCHES "^ ([A-Za-z_][A-Za-z0-9_]*)@Base ")
        list(APPEND esperados "${CMAKE_MATCH_1}")
    endif()
endforeach()
list(SORT esperados)

function(executa saida)
    execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE texto RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed: ${status}")
    endif()
    set(${saida} "${texto}" PARENT_SCOPE)
endfunction()

# The last word of each line of `texto`, appended to `exportados`.
macro(acrescenta_ultimas_palavras texto)
    string(REGEX MATCHALL "[^\n]+" _linhas "${texto}")
    foreach(_linha IN LISTS _linhas)
        if(_linha MATCHES " ([^ ]+)$")
            list(APPEND exportados "${CMAKE_MATCH_1}")
        endif()
    endforeach()
endmacro()

set(exportados "")
if(FORMATO STREQUAL "ELF")
    executa(texto "${NM}" -D --defined-only "${BIBLIOTECA}")
    acrescenta_ultimas_palavras("${texto}")
    executa(cabecalhos "${OBJDUMP}" -p "${BIBLIOTECA}")
    if(NOT cabecalhos MATCHES "SONAME +([^\n ]+)")
        message(FATAL_ERROR "${BIBLIOTECA} has no SONAME")
    endif()
    if(NOT CMAKE_MATCH_1 STREQUAL soname_esperado)
        message(FATAL_ERROR "SONAME ${CMAKE_MATCH_1}, but the symbols file names ${soname_esperado}")
    endif()
else()
    # A DLL's export table: the names after "[Ordinal/Name Pointer] Table".
    executa(cabecalhos "${OBJDUMP}" -p "${BIBLIOTECA}")
    string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table[^\n]*\n(([^\n]+\n)*)" tabela "${cabecalhos}")
    acrescenta_ultimas_palavras("${CMAKE_MATCH_1}")
endif()
list(SORT exportados)

if(NOT exportados STREQUAL esperados)
    string(REPLACE ";" " " exportados "${exportados}")
    string(REPLACE ";" " " esperados "${esperados}")
    message(FATAL_ERROR "${BIBLIOTECA} exports\n  ${exportados}\nbut the symbols file lists\n  ${esperados}")
endif()
list(LENGTH esperados n)
message(STATUS "${BIBLIOTECA}: exactly the ${n} functions of the symbols file")
