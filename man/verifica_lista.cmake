# SPDX-License-Identifier: MIT
# lista(1) documents every command that `lista` lists under `ajuda` and
# every option of `lista --help`, and no command the program does not have.
#   -DLISTA=<lista> -DPAGINA=<lista.1> [-DEMULADOR=<command|arg|...>]
cmake_policy(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/ajuda_do_lista.cmake)
execute_process(COMMAND ${emulador} ${LISTA} --help OUTPUT_VARIABLE uso RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lista --help exited ${status}")
endif()
string(REPLACE "\r" "" uso "${uso}")
file(READ ${PAGINA} pagina)

list(LENGTH comandos n)
set(faltam "")
foreach(nome IN LISTS comandos)
    if(NOT pagina MATCHES "\n\\.It Ic ${nome}( |\n)")
        list(APPEND faltam "command ${nome}")
    endif()
endforeach()

# Options: the words of --help that begin with two hyphens.
string(REGEX MATCHALL "  --[a-z]+" opcoes "${uso}")
if(NOT opcoes)
    message(FATAL_ERROR "lista --help shows no option:\n${uso}")
endif()
foreach(opcao IN LISTS opcoes)
    string(STRIP "${opcao}" opcao)
    string(SUBSTRING "${opcao}" 2 -1 nome)
    if(NOT pagina MATCHES "Fl \\\\-${nome}")
        list(APPEND faltam "option ${opcao}")
    endif()
endforeach()

# And the page names no command that the program does not list.
string(REGEX MATCHALL "\n\\.It Ic [a-z_]+" itens "${pagina}")
set(sobram "")
foreach(item IN LISTS itens)
    string(REGEX REPLACE "\n\\.It Ic " "" nome "${item}")
    if(NOT nome IN_LIST comandos)
        list(APPEND sobram ${nome})
    endif()
endforeach()

if(faltam OR sobram)
    message(FATAL_ERROR "lista(1) lacks: ${faltam}\nlista(1) documents what lista does not list: ${sobram}")
endif()
list(LENGTH opcoes m)
message(STATUS "lista(1) documents the ${n} commands of 'ajuda' and the ${m} options of --help")
