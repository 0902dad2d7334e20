# SPDX-License-Identifier: MIT
# Runs a demonstration program and checks its standard output byte for byte
# against an expected file, and its exit status.
#   -DPROGRAMA=<path> -DESPERADO=<file> -DSAIDA=<file>
execute_process(COMMAND "${PROGRAMA}"
    OUTPUT_FILE "${SAIDA}"
    ERROR_VARIABLE erros
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAMA} exited with '${status}', expected 0\n${erros}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${SAIDA}" "${ESPERADO}" RESULT_VARIABLE diferente)
if(diferente)
    file(READ "${SAIDA}" obtido)
    message(FATAL_ERROR "standard output differs from ${ESPERADO}; it was:\n${obtido}")
endif()
