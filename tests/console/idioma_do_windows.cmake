# SPDX-License-Identifier: MIT
# Under wine: with none of LANGUAGE, LC_ALL, LC_MESSAGES and LANG set, lista
# speaks the language of the Windows interface, which wine takes from the
# LANG it starts with; so LANG is cleared inside cmd /c, where lista starts.
#
#   -DPROGRAMA=<lista.exe> "-DEMULADOR=<command;arg;...>"
cmake_policy(VERSION 3.21)

foreach(variavel LANGUAGE LC_ALL LC_MESSAGES LC_CTYPE)
    unset(ENV{${variavel}})
endforeach()
get_filename_component(pasta "${PROGRAMA}" DIRECTORY)
get_filename_component(programa "${PROGRAMA}" NAME)

set(falhas "")
# The LANG wine starts with; what cmd sets before lista; the first line of
# lista --help.
function(fala local_do_wine antes esperado)
    set(ENV{LANG} "${local_do_wine}")
    execute_process(COMMAND ${EMULADOR} cmd /c "${antes}${programa} --help"
        WORKING_DIRECTORY "${pasta}"
        OUTPUT_VARIABLE saida
        ERROR_VARIABLE erros
        RESULT_VARIABLE status)
    string(REGEX REPLACE "\r?\n.*" "" primeira "${saida}")
    if(NOT status EQUAL 0 OR NOT primeira MATCHES "${esperado}")
        string(APPEND falhas "LANG=${local_do_wine}, then '${antes}': status ${status}, \"${primeira}\", "
            "not ${esperado}\n${erros}")
        set(falhas "${falhas}" PARENT_SCOPE)
    endif()
endfunction()

set(portugues "^Uso: lista ")
set(ingles "^Usage: lista ")
fala(pt_BR.UTF-8 "set LANG=&& " "${portugues}")
fala(en_US.UTF-8 "set LANG=&& " "${ingles}")
# A variable that is set wins over the interface.
fala(pt_BR.UTF-8 "set LANG=C&& " "${ingles}")
fala(pt_BR.UTF-8 "set LANG=&& set LC_MESSAGES=en_US&& " "${ingles}")
fala(en_US.UTF-8 "set LANG=&& set LANGUAGE=pt_BR&& " "${portugues}")

if(falhas)
    message(FATAL_ERROR "${falhas}")
endif()
