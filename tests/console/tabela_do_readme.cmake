# SPDX-License-Identifier: MIT
# The README's table of the console's commands names every command that
# `lista` lists under `ajuda`, each once and no other; a command written out
# in full there is written as `ajuda` writes its usage.
#   -DLISTA=<lista> -DREADME=<the document that holds it, doc/console.md>
#   ["-DEMULADOR=<command;arg;...>"]
cmake_policy(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ajuda_do_lista.cmake)
list(LENGTH comandos n)

# The table: the rows after "| Command |", up to the first line that is not
# a row. Its first column holds the commands in backquotes, each written out
# (`remove_lista LIST MATRICULA`) or cut short (`insere_lista_inicio …`).
file(STRINGS "${README}" linhas_do_readme ENCODING UTF-8)
set(na_tabela OFF)
set(itens "")
foreach(linha IN LISTS linhas_do_readme)
    if(linha MATCHES "^\\| Command \\|")
        set(na_tabela ON)
    elseif(na_tabela AND NOT linha MATCHES "^\\|")
        break()
    elseif(na_tabela AND NOT linha MATCHES "^\\|---")
        string(REGEX REPLACE "^\\| ([^|]*) \\|.*$" "\\1" coluna "${linha}")
        string(REGEX MATCHALL "`[^`]+`" achados "${coluna}")
        list(APPEND itens ${achados})
    endif()
endforeach()
if(NOT itens)
    message(FATAL_ERROR "${README}: no table headed '| Command |'")
endif()

set(faltas "")
set(vistos "")
foreach(item IN LISTS itens)
    string(REGEX REPLACE "^`(.*)`$" "\\1" item "${item}")
    string(REGEX MATCH "^[a-z_]+" nome "${item}")
    if(NOT nome IN_LIST comandos)
        string(APPEND faltas "  the table names `${item}`, which 'ajuda' does not list\n")
        continue()
    endif()
    if(nome IN_LIST vistos)
        string(APPEND faltas "  the table names ${nome} twice\n")
    endif()
    list(APPEND vistos ${nome})
    if(NOT item MATCHES "…$" AND NOT item STREQUAL uso_de_${nome})
        string(APPEND faltas "  the table writes `${item}`, 'ajuda' writes `${uso_de_${nome}}`\n")
    endif()
endforeach()
foreach(nome IN LISTS comandos)
    if(NOT nome IN_LIST vistos)
        string(APPEND faltas "  the table lacks ${nome}\n")
    endif()
endforeach()
if(faltas)
    message(FATAL_ERROR "${README}'s table of commands differs from 'ajuda':\n${faltas}")
endif()
message(STATUS "the README's table names the ${n} commands of 'ajuda', as it writes them")
