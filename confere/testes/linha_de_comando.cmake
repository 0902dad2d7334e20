# SPDX-License-Identifier: MIT
# lista-confere's command line: what it refuses, and the link of a case to
# an installed page.
#   -DPROGRAMA=<lista-confere> -DSUBMISSOES=<folder> -DTRABALHO=<folder>
file(REMOVE_RECURSE "${TRABALHO}")
file(MAKE_DIRECTORY "${TRABALHO}")

# Runs lista-confere with `argumentos` (a list) and checks its status and
# that its standard error matches `padrao`.
function(confere nome status_esperado padrao)
    execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE saida ERROR_VARIABLE erros RESULT_VARIABLE status)
    if(NOT status EQUAL status_esperado OR NOT erros MATCHES "${padrao}")
        message(FATAL_ERROR "${nome}: status ${status} (expected ${status_esperado}), standard error:\n${erros}\n"
            "expected to match: ${padrao}")
    endif()
    set(saida "${saida}" PARENT_SCOPE)
endfunction()

confere("no argument" 2 "^usage: lista-confere " "${PROGRAMA}")
confere("an unknown option" 2 "^usage: lista-confere " "${PROGRAMA}" --bogus "${SUBMISSOES}/referencia_c")
confere("a file and --turma" 2 "^usage: lista-confere " "${PROGRAMA}" --turma "${SUBMISSOES}" x.c)
confere("a time limit that is no number" 2 "^usage: " "${PROGRAMA}" --time-limit 1s "${SUBMISSOES}/referencia_c")
confere("no module in the folder" 2 "" "${PROGRAMA}" "${TRABALHO}")
if(NOT saida MATCHES "no C or C[+][+] file of the module")
    message(FATAL_ERROR "no module in the folder: ${saida}")
endif()
# Without bwrap on PATH: a refusal that says what is missing, and no run.
confere("without bwrap" 2 "bwrap is missing.*--no-sandbox"
    ${CMAKE_COMMAND} -E env PATH=${TRABALHO} "${PROGRAMA}" "${SUBMISSOES}/referencia_c")

# With a page installed beside the program, each case links to it with the
# case's lines as the script, URL-encoded.
file(MAKE_DIRECTORY "${TRABALHO}/prefixo/bin" "${TRABALHO}/prefixo/share/listasequencial")
file(COPY "${PROGRAMA}" DESTINATION "${TRABALHO}/prefixo/bin")
file(WRITE "${TRABALHO}/prefixo/share/listasequencial/lista.html" "<!doctype html>\n")
get_filename_component(nome ${PROGRAMA} NAME)
confere("a case with a page" 1 "" "${TRABALHO}/prefixo/bin/${nome}" "${SUBMISSOES}/ordenada_fora_por_um")
set(link "file://${TRABALHO}/prefixo/share/listasequencial/lista.html#script=cria_lista%20a%0Ainsere_lista_ordenada%20a%20-2147483648%20r1%201e-45%207.5%201e-45%0Ainsere_lista_ordenada%20a%20-2147483648%20r2%203e-45%207.5%201e-45%0A")
string(FIND "${saida}" "    ${link}\n" onde)
if(onde EQUAL -1)
    message(FATAL_ERROR "a case with a page: no link ${link} in\n${saida}")
endif()
