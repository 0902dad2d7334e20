# SPDX-License-Identifier: MIT
# Runs, in a GoogleTest program, the tests each filter selects, and passes
# when every filter selects at least one and each of them ran and passed:
# none failed, none was skipped or disabled, whatever their number.
#   -DPROGRAMA=<test program> -DFILTROS=<--gtest_filter patterns, separated by ;>
#   -DRELATORIOS=<folder for the programs' JSON reports>
cmake_policy(VERSION 3.21)
foreach(variavel PROGRAMA FILTROS RELATORIOS)
    if(NOT DEFINED ${variavel})
        message(FATAL_ERROR "${variavel} is not set")
    endif()
endforeach()

# The tests of one report that did not run to their end, one a line, and
# how many it holds.
function(confere_relatorio json falhas quantos)
    set(ruins "")
    set(n 0)
    string(JSON suites LENGTH "${json}" testsuites)
    if(suites GREATER 0)
        math(EXPR ultima_suite "${suites} - 1")
        foreach(s RANGE ${ultima_suite})
            string(JSON suite GET "${json}" testsuites ${s} name)
            string(JSON testes LENGTH "${json}" testsuites ${s} testsuite)
            math(EXPR ultimo_teste "${testes} - 1")
            foreach(t RANGE ${ultimo_teste})
                string(JSON nome GET "${json}" testsuites ${s} testsuite ${t} name)
                string(JSON estado GET "${json}" testsuites ${s} testsuite ${t} status)
                string(JSON resultado GET "${json}" testsuites ${s} testsuite ${t} result)
                math(EXPR n "${n} + 1")
                # A failure shows in the exit status; a test skipped or
                # disabled only here.
                if(NOT estado STREQUAL "RUN" OR NOT resultado STREQUAL "COMPLETED")
                    string(APPEND ruins "  ${suite}.${nome}: ${estado}, ${resultado}\n")
                endif()
            endforeach()
        endforeach()
    endif()
    set(${falhas} "${ruins}" PARENT_SCOPE)
    set(${quantos} ${n} PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY "${RELATORIOS}")
set(problemas "")
set(k 0)
foreach(filtro IN LISTS FILTROS)
    math(EXPR k "${k} + 1")
    set(relatorio "${RELATORIOS}/filtro-${k}.json")
    file(REMOVE "${relatorio}")
    execute_process(COMMAND "${PROGRAMA}" "--gtest_filter=${filtro}" "--gtest_output=json:${relatorio}"
        OUTPUT_VARIABLE saida
        ERROR_VARIABLE saida
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT EXISTS "${relatorio}")
        string(APPEND problemas "${filtro}: the program exited with ${status}:\n${saida}\n")
        continue()
    endif()
    file(READ "${relatorio}" json)
    confere_relatorio("${json}" ruins quantos)
    if(quantos EQUAL 0)
        string(APPEND problemas "${filtro}: no test of the program is selected\n")
    elseif(ruins)
        string(APPEND problemas "${filtro}: tests that did not run:\n${ruins}")
    else()
        message(STATUS "${filtro}: ${quantos} tests ran and passed")
    endif()
endforeach()

if(problemas)
    message(FATAL_ERROR "${problemas}")
endif()
