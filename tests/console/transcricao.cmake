# SPDX-License-Identifier: MIT
# Runs one transcript case of the lista console and compares what it did
# with what the case expects.
#
#   -DPROGRAMA=<lista> -DCASO=<case folder> -DTRABALHO=<scratch folder>
#   "-DEMULADOR=<command;arg;...>"   the emulator of a cross build (may be empty)
#   -DSEM_CR=ON   read the program's CR LF line ends as LF (a Windows target)
#
# A case folder holds:
#   script.lista   the commands
#   args           optional: the program's arguments, one a line; then
#                  script.lista is standard input. Without it the program
#                  gets the one argument script.lista and an empty stdin.
#   lang           optional: the locale the program runs in, as LANG
#                  (pt_BR.UTF-8); without it, LANG=C. LANGUAGE and the LC_
#                  variables are unset either way.
#   stdout, stderr the expected output (absent: empty)
#   status         the expected exit status (absent: 0)
#   NAME.expected  after the run, the file NAME must hold exactly this
#   anything else  copied beside the script (CSV files to load, ...)
# The program runs in a copy of the folder, so saved files land there.

foreach(variavel PROGRAMA CASO TRABALHO)
    if(NOT DEFINED ${variavel})
        message(FATAL_ERROR "${variavel} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE "${TRABALHO}")
file(MAKE_DIRECTORY "${TRABALHO}")
file(GLOB conteudo LIST_DIRECTORIES true "${CASO}/*")
file(COPY ${conteudo} DESTINATION "${TRABALHO}")

set(argumentos script.lista)
set(entrada "${TRABALHO}/.entrada-vazia")
file(WRITE "${entrada}" "")
if(EXISTS "${CASO}/args")
    file(STRINGS "${CASO}/args" argumentos)
    set(entrada "${CASO}/script.lista")
endif()

# The case's locale, whatever the caller's is.
foreach(variavel LANGUAGE LC_ALL LC_MESSAGES LC_CTYPE LC_NUMERIC)
    unset(ENV{${variavel}})
endforeach()
set(ENV{LANG} C)
if(EXISTS "${CASO}/lang")
    file(STRINGS "${CASO}/lang" idioma LIMIT_COUNT 1)
    set(ENV{LANG} "${idioma}")
endif()

execute_process(COMMAND ${EMULADOR} "${PROGRAMA}" ${argumentos}
    WORKING_DIRECTORY "${TRABALHO}"
    INPUT_FILE "${entrada}"
    OUTPUT_VARIABLE saida
    ERROR_VARIABLE erros
    RESULT_VARIABLE status)

function(esperado arquivo padrao resultado)
    if(EXISTS "${CASO}/${arquivo}")
        file(READ "${CASO}/${arquivo}" texto)
    else()
        set(texto "${padrao}")
    endif()
    set(${resultado} "${texto}" PARENT_SCOPE)
endfunction()

esperado(stdout "" saida_esperada)
esperado(stderr "" erros_esperados)
esperado(status "0" status_esperado)
string(STRIP "${status_esperado}" status_esperado)

if(SEM_CR)
    string(REPLACE "\r\n" "\n" saida "${saida}")
    string(REPLACE "\r\n" "\n" erros "${erros}")
endif()

set(falhas "")
if(NOT "${status}" STREQUAL "${status_esperado}")
    string(APPEND falhas "exit status: expected ${status_esperado}, got ${status}\n")
endif()
if(NOT "${saida}" STREQUAL "${saida_esperada}")
    file(WRITE "${TRABALHO}/.stdout-obtido" "${saida}")
    string(APPEND falhas "standard output differs (diff ${CASO}/stdout ${TRABALHO}/.stdout-obtido):\n"
        "--- expected\n${saida_esperada}--- got\n${saida}---\n")
endif()
if(NOT "${erros}" STREQUAL "${erros_esperados}")
    file(WRITE "${TRABALHO}/.stderr-obtido" "${erros}")
    string(APPEND falhas "standard error differs:\n--- expected\n${erros_esperados}--- got\n${erros}---\n")
endif()

file(GLOB arquivos_esperados "${CASO}/*.expected")
foreach(esperado_arquivo ${arquivos_esperados})
    get_filename_component(nome "${esperado_arquivo}" NAME)
    string(REGEX REPLACE "\\.expected$" "" nome "${nome}")
    if(NOT EXISTS "${TRABALHO}/${nome}")
        string(APPEND falhas "the file ${nome} was not written\n")
        continue()
    endif()
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${TRABALHO}/${nome}" "${esperado_arquivo}"
        RESULT_VARIABLE diferente)
    if(diferente)
        file(READ "${TRABALHO}/${nome}" obtido)
        string(APPEND falhas "the file ${nome} differs from ${nome}.expected; it holds:\n${obtido}\n")
    endif()
endforeach()

if(falhas)
    message(FATAL_ERROR "case ${CASO}:\n${falhas}")
endif()
