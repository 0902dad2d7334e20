# SPDX-License-Identifier: MIT
# Writes the served index.html: the source's, with a modulepreload link for
# every module of the page in place of the entry module's alone, so that the
# browser fetches them all at once instead of one import after another.
# Usage:
#   cmake -DORIGEM=<web/index.html> -DMODULOS=<the page's .js files, comma-separated>
#         -DSAIDA=<index.html> -P monta_indice.cmake
cmake_minimum_required(VERSION 3.16)

file(READ ${ORIGEM} _html)
set(_entrada "<link rel=\"modulepreload\" href=\"inicio.js\">")
string(FIND "${_html}" "${_entrada}" _onde)
if(_onde LESS 0)
    message(FATAL_ERROR "index.html: no ${_entrada} to put the other modules beside")
endif()
string(REPLACE "," ";" _modulos "${MODULOS}")
set(_links)
foreach(_modulo IN LISTS _modulos)
    string(APPEND _links "<link rel=\"modulepreload\" href=\"${_modulo}\">\n")
endforeach()
string(STRIP "${_links}" _links)
string(REPLACE "${_entrada}" "${_links}" _html "${_html}")
file(WRITE ${SAIDA} "${_html}")
