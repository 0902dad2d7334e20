# SPDX-License-Identifier: MIT
# A class made of the test submissions, checked twice: each run's table must
# be the expected one, byte for byte, and so must the summary.
#   -DPROGRAMA=<lista-confere> -DSUBMISSOES=<folder> -DTRABALHO=<folder> -DESPERADO=<table> -DRESUMO=<summary>
file(REMOVE_RECURSE "${TRABALHO}")
set(turma "${TRABALHO}/turma")
file(MAKE_DIRECTORY "${turma}")
file(COPY "${SUBMISSOES}/referencia_c/" DESTINATION "${turma}/2023001-Ana_Souza")
file(COPY "${SUBMISSOES}/ordenada_fora_por_um/" DESTINATION "${turma}/2023002-Bruno_Lima")
file(COPY "${SUBMISSOES}/nao_compila/ListaSequencial.c" DESTINATION "${TRABALHO}")
file(RENAME "${TRABALHO}/ListaSequencial.c" "${turma}/2023003-Carla.c")
file(COPY "${SUBMISSOES}/laco_sem_fim/" DESTINATION "${turma}/sem_matricula")
file(COPY "${SUBMISSOES}/aluno_mudado/" DESTINATION "${turma}/2023005-=Davi")
file(COPY "${SUBMISSOES}/vazamento_em_libera/" DESTINATION "${turma}/2023006-Elisa")
file(READ "${ESPERADO}" tabela_esperada)
file(READ "${RESUMO}" resumo_esperado)
foreach(vez 1 2)
    execute_process(COMMAND "${PROGRAMA}" --jobs 4 --csv "${TRABALHO}/tabela${vez}.csv" --turma "${turma}"
        OUTPUT_VARIABLE resumo
        ERROR_VARIABLE progresso
        RESULT_VARIABLE status)
    string(REPLACE "${TRABALHO}/tabela${vez}.csv" "TABLE" resumo "${resumo}")
    if(NOT status EQUAL 1)
        message(FATAL_ERROR "run ${vez}: exit status ${status}, expected 1\n${progresso}")
    endif()
    if(NOT resumo STREQUAL resumo_esperado)
        message(FATAL_ERROR "run ${vez}: the summary is\n${resumo}\nexpected\n${resumo_esperado}")
    endif()
    # Progress: one line for each of the six, as each is done; the one that
    # does not compile says so.
    string(REGEX MATCHALL "\\[[1-6]/6\\] [^\n]*(operations pass|2023003 Carla: does not compile)" linhas
        "${progresso}")
    list(LENGTH linhas n)
    if(NOT n EQUAL 6)
        message(FATAL_ERROR "run ${vez}: ${n} progress lines, expected 6:\n${progresso}")
    endif()
    if(NOT progresso MATCHES "\\] 2023003 Carla: does not compile\n")
        message(FATAL_ERROR "run ${vez}: no progress line says that Carla's does not compile:\n${progresso}")
    endif()
    file(READ "${TRABALHO}/tabela${vez}.csv" tabela)
    if(NOT tabela STREQUAL tabela_esperada)
        execute_process(COMMAND diff -u "${ESPERADO}" "${TRABALHO}/tabela${vez}.csv" OUTPUT_VARIABLE diferenca)
        message(FATAL_ERROR "run ${vez}: the table differs from ${ESPERADO}:\n${diferenca}")
    endif()
endforeach()
