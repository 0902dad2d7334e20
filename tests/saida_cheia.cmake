# SPDX-License-Identifier: MIT
# A program must not report success when its output cannot be written:
# with standard output on /dev/full it must exit 1 and say why on standard
# error. It runs as usual, where the whole output reaches the device
# in the final flush, which fails; and, given stdbuf, unbuffered as on a
# console, where each write fails as it happens and the final flush, with
# nothing left to write, succeeds: only the stream's error flag tells.
#   -DPROGRAMA=<path> ["-DARGUMENTOS=<arg;arg;...>"] ["-DEMULADOR=<command;arg;...>"]
#   [-DMENSAGEM=<regex stderr must match; default: it names standard output>]
#   [-DSTDBUF=<path of stdbuf>]
if(NOT DEFINED MENSAGEM OR MENSAGEM STREQUAL "")
    set(MENSAGEM "standard output")
endif()
function(confere_saida_perdida como)
    execute_process(COMMAND ${ARGN}
        OUTPUT_FILE /dev/full
        ERROR_VARIABLE erros
        RESULT_VARIABLE status)
    if(NOT status EQUAL 1)
        message(FATAL_ERROR "${como}: ${PROGRAMA} exited with '${status}', expected 1 as its output was lost")
    endif()
    if(NOT erros MATCHES "${MENSAGEM}")
        message(FATAL_ERROR "${como}: standard error does not match '${MENSAGEM}'; it said: '${erros}'")
    endif()
endfunction()

confere_saida_perdida("buffered output" ${EMULADOR} "${PROGRAMA}" ${ARGUMENTOS})
if(STDBUF)
    # stdbuf preloads a library, which a sanitizer runtime must be told to accept.
    if(DEFINED ENV{ASAN_OPTIONS})
        set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:verify_asan_link_order=0")
    else()
        set(ENV{ASAN_OPTIONS} "verify_asan_link_order=0")
    endif()
    confere_saida_perdida("unbuffered output" "${STDBUF}" -o0 "${PROGRAMA}" ${ARGUMENTOS})
endif()
