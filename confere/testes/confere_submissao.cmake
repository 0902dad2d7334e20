# SPDX-License-Identifier: MIT
# Checks one submission and compares the report (standard output, then a
# last line with the exit status) with the expected file, byte for byte.
#   -DPROGRAMA=<lista-confere> -DSUBMISSAO=<file or folder> -DESPERADO=<file> -DSAIDA=<file>
execute_process(COMMAND "${PROGRAMA}" "${SUBMISSAO}"
    OUTPUT_VARIABLE saida
    ERROR_VARIABLE erros
    RESULT_VARIABLE status)
string(REPLACE "${SUBMISSAO}" "SUBMISSION" saida "${saida}")
file(WRITE "${SAIDA}" "${saida}status ${status}\n")
file(READ "${ESPERADO}" esperado)
if(NOT "${saida}status ${status}\n" STREQUAL "${esperado}")
    execute_process(COMMAND diff -u "${ESPERADO}" "${SAIDA}" OUTPUT_VARIABLE diferenca)
    message(FATAL_ERROR "${SUBMISSAO}: the report differs from ${ESPERADO}:\n${diferenca}\n${erros}")
endif()
