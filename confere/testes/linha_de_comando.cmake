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

set(uso "usage: lista-confere [^\n]*FILE-OR-FOLDER\n +lista-confere [^\n]*--turma FOLDER\n +lista-confere --help [|] --version\n")
confere("no argument" 2 "^${uso}$" "${PROGRAMA}")
confere("an unknown option" 2 "^lista-confere: unrecognized option '--bogus'\n${uso}$"
    "${PROGRAMA}" --bogus "${SUBMISSOES}/referencia_c")
confere("a file and --turma" 2 "^lista-confere: give a file or folder, or --turma FOLDER, not both\n${uso}$"
    "${PROGRAMA}" --turma "${SUBMISSOES}" x.c)
confere("a time limit that is no number" 2 "^lista-confere: --time-limit takes a whole number from 1 to [0-9]+, not '1s'\n"
    "${PROGRAMA}" --time-limit 1s "${SUBMISSOES}/referencia_c")
confere("an option without its value" 2 "^lista-confere: option '--csv' requires an argument\n"
    "${PROGRAMA}" --turma "${SUBMISSOES}" --csv)
# --help and --version print on standard output, and nothing else.
confere("--help" 0 "^$" "${PROGRAMA}" --help)
if(NOT saida MATCHES "^${uso}\n.*--time-limit MS.*Exit status: ")
    message(FATAL_ERROR "--help: ${saida}")
endif()
confere("--version" 0 "^$" "${PROGRAMA}" --version)
if(NOT saida MATCHES "^lista-confere [(]ListaSequencial[)] [0-9]+[.][0-9]+[.][0-9]+\n")
    message(FATAL_ERROR "--version: ${saida}")
endif()
# A folder with no C or C++ file, and a path that does not exist, are each
# told for what they are.
confere("no module in the folder" 2 "" "${PROGRAMA}" "${TRABALHO}")
if(NOT saida STREQUAL "${TRABALHO}: the folder holds no C or C++ file; nothing was checked\n")
    message(FATAL_ERROR "no module in the folder: ${saida}")
endif()
confere("a class folder that does not exist" 2 "^lista-confere: [^\n]*/turma: No such file or directory\n$"
    "${PROGRAMA}" --turma "${TRABALHO}/turma")
confere("a class folder with no submission" 2 "^lista-confere: [^\n]*: no submissions\n$"
    "${PROGRAMA}" --turma "${TRABALHO}")
file(WRITE "${TRABALHO}/notas.txt" "int main(void) { return 0; }\n")
confere("a file that is not C or C++" 2 "" "${PROGRAMA}" "${TRABALHO}/notas.txt")
if(NOT saida STREQUAL "${TRABALHO}/notas.txt: not a C or C++ file; nothing was checked\n")
    message(FATAL_ERROR "a file that is not C or C++: ${saida}")
endif()
file(REMOVE "${TRABALHO}/notas.txt")
confere("a path that does not exist" 2 "" "${PROGRAMA}" "${TRABALHO}/ListaSequencial.c")
if(NOT saida STREQUAL "${TRABALHO}/ListaSequencial.c: No such file or directory; nothing was checked\n")
    message(FATAL_ERROR "a path that does not exist: ${saida}")
endif()
# A folder it may not read is told in the system's words too. Root reads
# any folder: as root the case runs as an unprivileged user, where that user
# can reach the program, and nothing is compiled, so no sandbox is needed.
set(fechada "${TRABALHO}/fechada")
file(MAKE_DIRECTORY "${fechada}")
file(WRITE "${fechada}/ListaSequencial.c" "int x;\n")
execute_process(COMMAND id -u OUTPUT_VARIABLE usuario OUTPUT_STRIP_TRAILING_WHITESPACE)
set(como "")
if(usuario STREQUAL "0")
    find_program(SETPRIV setpriv)
    set(como ${SETPRIV} --reuid=65534 --regid=65534 --clear-groups)
    if(SETPRIV)
        execute_process(COMMAND ${como} test -x "${PROGRAMA}" -a -x "${TRABALHO}" RESULT_VARIABLE alcanca)
    endif()
    if(NOT SETPRIV OR NOT alcanca EQUAL 0)
        set(como "")
    endif()
endif()
if(usuario STREQUAL "0" AND NOT como)
    message(STATUS "a folder it may not read: left out, no unprivileged user reaches ${PROGRAMA} here")
else()
    execute_process(COMMAND chmod 000 "${fechada}")
    confere("a folder it may not read" 2 "" ${como} "${PROGRAMA}" --no-sandbox "${fechada}")
    execute_process(COMMAND chmod 755 "${fechada}")
    if(NOT saida STREQUAL "${fechada}: Permission denied; nothing was checked\n")
        message(FATAL_ERROR "a folder it may not read: ${saida}")
    endif()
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
# The script is the case the report shows (as the expected report has it),
# its blanks and line ends URL-encoded.
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/esperado/ordenada_fora_por_um.txt" linhas)
set(script "")
set(no_caso FALSE)
foreach(linha IN LISTS linhas)
    if(linha MATCHES "shortest case, as lista lines:$")
        set(no_caso TRUE)
    elseif(no_caso AND linha MATCHES "^      (.+)$")
        string(REPLACE " " "%20" codificada "${CMAKE_MATCH_1}")
        string(APPEND script "${codificada}%0A")
    else()
        set(no_caso FALSE)
    endif()
endforeach()
if(script STREQUAL "")
    message(FATAL_ERROR "a case with a page: no case in esperado/ordenada_fora_por_um.txt")
endif()
set(link "file://${TRABALHO}/prefixo/share/listasequencial/lista.html#script=${script}")
string(FIND "${saida}" "    ${link}\n" onde)
if(onde EQUAL -1)
    message(FATAL_ERROR "a case with a page: no link ${link} in\n${saida}")
endif()
