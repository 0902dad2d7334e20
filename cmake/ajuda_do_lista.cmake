# SPDX-License-Identifier: MIT
# Included by the checks that hold a document to the program: runs
# `lista` on the line `ajuda` and reads what it lists. Expects LISTA (the
# program) and EMULADOR (its emulator, a list of words; may be empty).
# Sets `ajuda` (the text), `comandos` (the names, in order) and, for each
# name, `uso_de_<name>` (its usage, as `ajuda` writes it).
execute_process(COMMAND ${CMAKE_COMMAND} -E echo ajuda
    COMMAND ${EMULADOR} ${LISTA}
    OUTPUT_VARIABLE ajuda RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lista exited ${status} on 'ajuda'")
endif()
# A Windows program ends its lines with CR LF.
string(REPLACE "\r" "" ajuda "${ajuda}")

# The lines of a command: two blanks, the usage, two blanks or more, the help.
set(comandos "")
string(REGEX MATCHALL "\n  [a-z_]+[^\n]*" _linhas "\n${ajuda}")
foreach(_linha IN LISTS _linhas)
    string(REGEX REPLACE "^\n  " "" _linha "${_linha}")
    string(REGEX REPLACE "   *.*$" "" _uso "${_linha}")
    string(REGEX MATCH "^[a-z_]+" _nome "${_uso}")
    list(APPEND comandos ${_nome})
    set(uso_de_${_nome} "${_uso}")
endforeach()
list(LENGTH comandos _n)
if(_n LESS 15)
    message(FATAL_ERROR "'ajuda' listed ${_n} commands, fewer than the fifteen operations:\n${ajuda}")
endif()
