# SPDX-License-Identifier: MIT
# Runs the libFuzzer target for a fixed time on a fresh copy of the corpus.
# On a crash or a difference from the model it fails with the end of the
# fuzzer's log; otherwise it prints the fuzzer's closing statistics.
#   -DFUZZER=<program> -DCORPUS=<dir> -DTRABALHO=<scratch dir> -DSEGUNDOS=<n>
#   [-DOPCOES=<more libFuzzer options, a list>]
file(REMOVE_RECURSE "${TRABALHO}")
file(MAKE_DIRECTORY "${TRABALHO}/corpus")
file(GLOB _entradas "${CORPUS}/*")
file(COPY ${_entradas} DESTINATION "${TRABALHO}/corpus")
execute_process(COMMAND "${FUZZER}" -max_total_time=${SEGUNDOS} -print_final_stats=1 ${OPCOES} corpus
    WORKING_DIRECTORY "${TRABALHO}"
    ERROR_FILE "${TRABALHO}/fuzz.log"
    RESULT_VARIABLE status)
file(READ "${TRABALHO}/fuzz.log" _log)
if(NOT status EQUAL 0)
    string(LENGTH "${_log}" _n)
    math(EXPR _de "${_n} - 4000")
    if(_de LESS 0)
        set(_de 0)
    endif()
    string(SUBSTRING "${_log}" ${_de} -1 _fim)
    message(FATAL_ERROR "${FUZZER} exited with '${status}'; the end of its log:\n${_fim}")
endif()
string(REGEX MATCHALL "#[0-9]+[ \t]+DONE[^\n]*|stat::[^\n]*" _resumo "${_log}")
foreach(_linha IN LISTS _resumo)
    message(STATUS "${_linha}")
endforeach()
