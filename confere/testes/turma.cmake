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
# Then every other right module and planted fault, one student each.
set(outras sem_teste_de_al com_calloc com_new_sem_excecao qtd_depois_dos_dados sem_teste_de_nulo cheia_sobrescrita
    otimizado_sem_decremento consulta_pos_do_zero leitura_alem_do_fim cheia_em_99 lista_estatica printf_esquecido
    imprime_linha_a_mais final_sem_incremento libera_duas_vezes nome_com_strcpy qtd_sem_valor_inicial escreve_no_canal
    linha_curta_no_canal construtor_responde inclui_a_referencia outra_forma_final_sem_incremento)
set(numero 2023100)
foreach(outra IN LISTS outras)
    math(EXPR numero "${numero} + 1")
    file(COPY "${SUBMISSOES}/${outra}/" DESTINATION "${turma}/${numero}-${outra}")
endforeach()
list(LENGTH outras n_outras)
math(EXPR alunos "6 + ${n_outras}")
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
    # Progress: one line for each student, as each is done; the one that
    # does not compile says so.
    # (A CMake list is split at each ";", which a reason may hold.)
    string(REPLACE ";" "," linhas "${progresso}")
    string(REGEX MATCHALL "\\[[0-9]+/${alunos}\\] [^\n]*(operations? pass(es)?|does not compile|could not be checked[^\n]*)\n"
        linhas "${linhas}")
    list(LENGTH linhas n)
    if(NOT n EQUAL alunos)
        message(FATAL_ERROR "run ${vez}: ${n} progress lines, expected ${alunos}:\n${progresso}")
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
