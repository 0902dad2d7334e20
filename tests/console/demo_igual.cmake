# SPDX-License-Identifier: MIT
# The demonstration written as a script must list exactly what lista_demo
# lists: the console's output without its result lines (0 and 1) equals
# lista_demo's expected output without its blank separators and "Erro".
#   -DPROGRAMA=<lista> -DSCRIPT=<demo script> -DDEMO=<referencia/demo.expected>
#   "-DEMULADOR=<command;arg;...>"   the emulator of a cross build (may be empty)
execute_process(COMMAND ${EMULADOR} "${PROGRAMA}" "${SCRIPT}"
    OUTPUT_VARIABLE saida
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lista exited with ${status}")
endif()
string(REPLACE "\r" "" saida "${saida}")
string(REGEX REPLACE "(^|\n)[01]\n" "\\1" listagens "${saida}")
string(REGEX REPLACE "(^|\n)[01]\n" "\\1" listagens "${listagens}")
file(READ "${DEMO}" demo)
string(REGEX REPLACE "\n\n+" "\n" demo "${demo}")
string(REPLACE "Erro\n" "" demo "${demo}")
string(REGEX REPLACE "^\n" "" demo "${demo}")
if(NOT listagens STREQUAL demo)
    message(FATAL_ERROR "the listings differ from lista_demo's:\n--- lista\n${listagens}--- lista_demo\n${demo}")
endif()
string(REGEX MATCHALL "Matricula:" registros "${listagens}")
list(LENGTH registros n)
message(STATUS "the script listed the same ${n} records as lista_demo")
