# SPDX-License-Identifier: MIT
# Checks one submission and compares the report (standard output, then a
# last line with the exit status) with the expected file, byte for byte;
# then pastes every case the report shows into lista, which must show what
# the reference gave. The checker runs in a folder of the test's own,
# SAIDA.d, where it writes the whole of a long case.
#   -DPROGRAMA=<lista-confere> -DSUBMISSAO=<file or folder> -DESPERADO=<file> -DSAIDA=<file>
#   [-DFONTE=<the project's source folder, written SOURCE in the report>]
#   [-DLISTA=<lista> -DPYTHON=<python3> -DCOLA=<cola_no_console.py>]
set(pasta "${SAIDA}.d")
file(REMOVE_RECURSE "${pasta}")
file(MAKE_DIRECTORY "${pasta}")
execute_process(COMMAND "${PROGRAMA}" "${SUBMISSAO}"
    WORKING_DIRECTORY "${pasta}"
    OUTPUT_VARIABLE saida
    ERROR_VARIABLE erros
    RESULT_VARIABLE status)
string(REPLACE "${SUBMISSAO}" "SUBMISSION" saida "${saida}")
if(FONTE)
    string(REPLACE "${FONTE}" "SOURCE" saida "${saida}")
endif()
file(WRITE "${SAIDA}" "${saida}status ${status}\n")
file(READ "${ESPERADO}" esperado)
if(NOT "${saida}status ${status}\n" STREQUAL "${esperado}")
    execute_process(COMMAND diff -u "${ESPERADO}" "${SAIDA}" OUTPUT_VARIABLE diferenca)
    message(FATAL_ERROR "${SUBMISSAO}: the report differs from ${ESPERADO}:\n${diferenca}\n${erros}")
endif()
if(PYTHON AND LISTA)
    execute_process(COMMAND "${PYTHON}" "${COLA}" "${LISTA}" "${SAIDA}"
        WORKING_DIRECTORY "${pasta}"
        OUTPUT_VARIABLE colado
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${SUBMISSAO}: a case of the report, pasted into lista, does not show the difference:\n${colado}")
    endif()
endif()
