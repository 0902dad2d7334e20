# SPDX-License-Identifier: MIT
# Runs one transcript case of the lista console and compares what it did
# with what the case expects. A case is a folder, or a row of a table.
#
#   -DPROGRAMA=<lista> -DTRABALHO=<scratch folder>
#   -DCASO=<case folder>, or -DTABELA=<table file> -DCASO=<the row's name>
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
#
# A table holds one case a row, for the cases that are a command line and a
# few lines (casos/linha_de_comando.tabela says how a row is written).
# The program runs in a scratch folder that holds the case folder's files,
# or the row's, so saved files land there.
cmake_policy(VERSION 3.21)

foreach(variavel PROGRAMA CASO TRABALHO)
    if(NOT DEFINED ${variavel})
        message(FATAL_ERROR "${variavel} is not set")
    endif()
endforeach()

# What a case asks and expects, whatever holds it.
set(argumentos "")
set(entrada "${TRABALHO}/.entrada")
set(idioma C)
set(saida_esperada "")
set(erros_esperados "")
set(status_esperado 0)
set(arquivos_esperados "")

function(falha_na_tabela motivo)
    message(FATAL_ERROR "${TABELA}, row ${CASO}: ${motivo}")
endfunction()

# The row named CASO: from its "== CASO" line to the next row's or the end.
function(linha_da_tabela resultado)
    file(READ "${TABELA}" texto)
    string(PREPEND texto "\n")
    string(FIND "${texto}" "\n== ${CASO}\n" inicio)
    if(inicio EQUAL -1)
        falha_na_tabela("no such row")
    endif()
    string(LENGTH "\n== ${CASO}\n" cabecalho)
    math(EXPR inicio "${inicio} + ${cabecalho}")
    string(SUBSTRING "${texto}" ${inicio} -1 linha)
    string(FIND "${linha}" "\n== " proxima)
    if(NOT proxima EQUAL -1)
        math(EXPR proxima "${proxima} + 1")
        string(SUBSTRING "${linha}" 0 ${proxima} linha)
    endif()
    set(${resultado} "${linha}" PARENT_SCOPE)
endfunction()

# Takes the first line off `texto`: it goes to `primeira`, what follows to `resto`.
function(separa_primeira_linha texto primeira resto)
    string(FIND "${texto}" "\n" fim)
    if(fim EQUAL -1)
        set(${primeira} "${texto}" PARENT_SCOPE)
        set(${resto} "" PARENT_SCOPE)
        return()
    endif()
    string(SUBSTRING "${texto}" 0 ${fim} inicio)
    math(EXPR fim "${fim} + 1")
    string(SUBSTRING "${texto}" ${fim} -1 depois)
    set(${primeira} "${inicio}" PARENT_SCOPE)
    set(${resto} "${depois}" PARENT_SCOPE)
endfunction()

# Takes one field off the front of `texto`: its marker line, then its lines
# up to the next marker.
function(separa_campo texto marcador conteudo resto)
    separa_primeira_linha("${texto}" linha depois)
    string(FIND "${depois}" "\n-- " proximo)
    if(depois MATCHES "^-- ")
        set(proximo -1)
        set(corpo "")
    elseif(proximo EQUAL -1)
        set(corpo "${depois}")
        set(depois "")
    else()
        math(EXPR proximo "${proximo} + 1")
        string(SUBSTRING "${depois}" 0 ${proximo} corpo)
        string(SUBSTRING "${depois}" ${proximo} -1 depois)
    endif()
    set(${marcador} "${linha}" PARENT_SCOPE)
    set(${conteudo} "${corpo}" PARENT_SCOPE)
    set(${resto} "${depois}" PARENT_SCOPE)
endfunction()

function(le_linha_da_tabela)
    file(REMOVE_RECURSE "${TRABALHO}")
    file(MAKE_DIRECTORY "${TRABALHO}")
    linha_da_tabela(linha)
    separa_primeira_linha("${linha}" comando campos)
    if(NOT comando MATCHES "^\\$ lista( (.*))?$")
        falha_na_tabela("the first line must be the command line, \"$ lista ARGUMENTS\", not \"${comando}\"")
    endif()
    separate_arguments(argumentos UNIX_COMMAND "${CMAKE_MATCH_2}")
    set(entrada_lida "")
    set(vistos "")
    while(NOT campos STREQUAL "")
        if(NOT campos MATCHES "^-- ")
            falha_na_tabela("a line that belongs to no field: ${campos}")
        endif()
        separa_campo("${campos}" marcador conteudo campos)
        if(NOT marcador MATCHES "^-- (stdin|stdout|stderr|status|lang|file)( (.+))?$")
            falha_na_tabela("not a field: ${marcador}")
        endif()
        set(campo ${CMAKE_MATCH_1})
        set(valor "${CMAKE_MATCH_3}")
        if(campo MATCHES "^(status|lang)$")
            if(valor STREQUAL "" OR NOT conteudo STREQUAL "")
                falha_na_tabela("${campo} takes its value on its own line: -- ${campo} VALUE")
            endif()
        elseif(campo STREQUAL "file")
            if(NOT valor MATCHES "^[A-Za-z0-9_.-]+$")
                falha_na_tabela("a file field names its file: -- file NAME")
            endif()
            set(campo "file ${valor}")
        elseif(NOT valor STREQUAL "")
            falha_na_tabela("${campo} takes its lines below it, not \"${valor}\"")
        endif()
        if("${campo}" IN_LIST vistos)
            falha_na_tabela("${campo} given twice")
        endif()
        list(APPEND vistos "${campo}")
        if(campo STREQUAL "stdin")
            set(entrada_lida "${conteudo}")
        elseif(campo STREQUAL "stdout")
            set(saida_esperada "${conteudo}" PARENT_SCOPE)
        elseif(campo STREQUAL "stderr")
            set(erros_esperados "${conteudo}" PARENT_SCOPE)
        elseif(campo STREQUAL "status")
            set(status_esperado "${valor}" PARENT_SCOPE)
        elseif(campo STREQUAL "lang")
            set(idioma "${valor}" PARENT_SCOPE)
        else()
            file(WRITE "${TRABALHO}/${valor}" "${conteudo}")
        endif()
    endwhile()
    file(WRITE "${entrada}" "${entrada_lida}")
    set(argumentos "${argumentos}" PARENT_SCOPE)
endfunction()

function(le_pasta)
    file(REMOVE_RECURSE "${TRABALHO}")
    file(MAKE_DIRECTORY "${TRABALHO}")
    file(GLOB conteudo LIST_DIRECTORIES true "${CASO}/*")
    file(COPY ${conteudo} DESTINATION "${TRABALHO}")
    if(EXISTS "${CASO}/args")
        file(STRINGS "${CASO}/args" lidos ENCODING UTF-8)
        set(argumentos "${lidos}" PARENT_SCOPE)
        set(entrada "${CASO}/script.lista" PARENT_SCOPE)
    else()
        set(argumentos script.lista PARENT_SCOPE)
        file(WRITE "${entrada}" "")
    endif()
    if(EXISTS "${CASO}/lang")
        file(STRINGS "${CASO}/lang" lido LIMIT_COUNT 1)
        set(idioma "${lido}" PARENT_SCOPE)
    endif()
    set(arquivos stdout stderr status)
    set(variaveis saida_esperada erros_esperados status_esperado)
    foreach(arquivo variavel IN ZIP_LISTS arquivos variaveis)
        if(EXISTS "${CASO}/${arquivo}")
            file(READ "${CASO}/${arquivo}" texto)
            set(${variavel} "${texto}" PARENT_SCOPE)
        endif()
    endforeach()
    file(GLOB esperados "${CASO}/*.expected")
    set(arquivos_esperados "${esperados}" PARENT_SCOPE)
endfunction()

if(DEFINED TABELA)
    le_linha_da_tabela()
    set(origem "${TABELA}, row ${CASO}")
    set(origem_da_saida "the row ${CASO} of ${TABELA}")
else()
    le_pasta()
    set(origem "case ${CASO}")
    set(origem_da_saida "${CASO}/stdout")
endif()
string(STRIP "${status_esperado}" status_esperado)

# The case's locale, whatever the caller's is.
foreach(variavel LANGUAGE LC_ALL LC_MESSAGES LC_CTYPE LC_NUMERIC)
    unset(ENV{${variavel}})
endforeach()
set(ENV{LANG} "${idioma}")

execute_process(COMMAND ${EMULADOR} "${PROGRAMA}" ${argumentos}
    WORKING_DIRECTORY "${TRABALHO}"
    INPUT_FILE "${entrada}"
    OUTPUT_VARIABLE saida
    ERROR_VARIABLE erros
    RESULT_VARIABLE status)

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
    string(APPEND falhas "standard output differs (compare ${origem_da_saida} with ${TRABALHO}/.stdout-obtido):\n"
        "--- expected\n${saida_esperada}--- got\n${saida}---\n")
endif()
if(NOT "${erros}" STREQUAL "${erros_esperados}")
    file(WRITE "${TRABALHO}/.stderr-obtido" "${erros}")
    string(APPEND falhas "standard error differs:\n--- expected\n${erros_esperados}--- got\n${erros}---\n")
endif()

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
    message(FATAL_ERROR "${origem}:\n${falhas}")
endif()
