# SPDX-License-Identifier: MIT
# Builds lista.html: the playground in one file, which works opened from a
# file:// address with nothing beside it, offline (from file:// a browser
# fetches neither module scripts nor lista.wasm). It is index.html with:
#   - the style sheet it links, in a <style> element;
#   - its ES modules, from the entry module it loads, in one inline
#     <script type="module">. They are concatenated in the order in which a
#     browser evaluates them (depth first, each module after the ones it
#     imports, in the order of its imports, a module met again skipped), with
#     their import lines dropped and `export` taken off their declarations,
#     so that they share one module scope where a name one module imports is
#     the name another declares. That holds for imports written
#     `import { a, b } from './x.js';` on one line and exports written
#     `export function|class|const|let NAME`, with every top-level name
#     declared once across the modules (at the start of a line); anything
#     else stops the build, and so does a module missing from ARQUIVOS;
#   - lista.wasm in base64, in a data block (<script type=
#     "application/octet-stream" id="lista-wasm">), which the page decodes
#     and compiles instead of fetching lista.wasm;
#   - no preload links, and not the notice (<script id="aviso-de-arquivo">)
#     that index.html shows when it is opened as a file.
# Usage:
#   cmake -DORIGEM=<web/> -DWASM=<lista.wasm> -DARQUIVOS=<the page's files, comma-separated>
#         -DSAIDA=<lista.html> -P monta_pagina_unica.cmake
cmake_minimum_required(VERSION 3.16)

foreach(_parametro ORIGEM WASM ARQUIVOS SAIDA)
    if(NOT DEFINED ${_parametro})
        message(FATAL_ERROR "monta_pagina_unica.cmake needs -D${_parametro}=…")
    endif()
endforeach()
string(REPLACE "," ";" _arquivos "${ARQUIVOS}")

function(_falha)
    string(JOIN "" _texto ${ARGN})
    message(FATAL_ERROR "lista.html: ${_texto}")
endfunction()

# --- The modules ---------------------------------------------------------------

set(_js_nome "[A-Za-z_$][A-Za-z0-9_$]*")
set(_declaracao "\n(export )?(async )?(function|class|const|let|var) ${_js_nome}")

# Reads a module into the global property _texto_<name>, with its imports
# dropped and `export` taken off; its imports go in ${_saida} (each module
# once), after checking every line that imports or exports.
function(_le_modulo _modulo _saida)
    if(NOT _modulo IN_LIST _arquivos)
        _falha("${_modulo} is imported but is not one of the page's files")
    endif()
    file(READ ${ORIGEM}/${_modulo} _texto)
    set(_texto "\n${_texto}")
    # Semicolons would split CMake's lists: the checks read a copy without them.
    string(REPLACE ";" "" _copia "${_texto}")
    # Lines that start with the word import or export (not importacoes…).
    string(REGEX MATCHALL "\n[ \t]*import[^A-Za-z0-9_$\n][^\n]*" _linhas "${_copia}")
    set(_importados)
    foreach(_linha IN LISTS _linhas)
        if(NOT _linha MATCHES "^\nimport { ([^}]+) } from '\\./([A-Za-z0-9_]+\\.js)'$")
            _falha("${_modulo}: an import that lista.html cannot inline:${_linha}")
        endif()
        set(_de ${CMAKE_MATCH_2})
        string(REPLACE ", " ";" _nomes "${CMAKE_MATCH_1}")
        foreach(_nome IN LISTS _nomes)
            if(NOT _nome MATCHES "^${_js_nome}$")
                _falha("${_modulo}: `${_nome}` in an import (renamed? lista.html cannot inline that)")
            endif()
            set_property(GLOBAL APPEND PROPERTY _pedidos "${_nome}|${_de}|${_modulo}")
        endforeach()
        if(NOT _de IN_LIST _importados)
            list(APPEND _importados ${_de})
        endif()
    endforeach()
    string(REGEX MATCHALL "\n[ \t]*export[^A-Za-z0-9_$\n][ A-Za-z0-9_$*{}]*" _linhas "${_copia}")
    foreach(_linha IN LISTS _linhas)
        if(NOT _linha MATCHES "^\nexport (async )?(function|class|const|let) (${_js_nome})")
            _falha("${_modulo}: an export that lista.html cannot inline:${_linha}")
        endif()
        set_property(GLOBAL APPEND PROPERTY _exportados "${CMAKE_MATCH_3}|${_modulo}")
    endforeach()
    string(REGEX MATCHALL "${_declaracao}" _linhas "${_copia}")
    foreach(_linha IN LISTS _linhas)
        string(REGEX REPLACE "^.* " "" _nome "${_linha}")
        get_property(_nomes GLOBAL PROPERTY _nomes)
        get_property(_donos GLOBAL PROPERTY _donos)
        list(FIND _nomes "${_nome}" _onde)
        if(_onde GREATER -1)
            list(GET _donos ${_onde} _dono)
            _falha("${_modulo} and ${_dono} both declare `${_nome}`, which one scope cannot hold")
        endif()
        set_property(GLOBAL APPEND PROPERTY _nomes "${_nome}")
        set_property(GLOBAL APPEND PROPERTY _donos "${_modulo}")
    endforeach()
    string(TOLOWER "${_texto}" _minusculo)
    string(FIND "${_minusculo}" "</script" _onde)
    if(_onde GREATER -1)
        _falha("${_modulo} holds `</script`, which would end the inline script")
    endif()
    string(REGEX REPLACE "\nimport [^\n]*" "" _texto "${_texto}")
    string(REGEX REPLACE "\nexport " "\n" _texto "${_texto}")
    set_property(GLOBAL PROPERTY _texto_${_modulo} "${_texto}")
    set(${_saida} ${_importados} PARENT_SCOPE)
endfunction()

function(_visita _modulo)
    get_property(_vistos GLOBAL PROPERTY _vistos)
    if(_modulo IN_LIST _vistos)
        return()
    endif()
    set_property(GLOBAL APPEND PROPERTY _vistos ${_modulo})
    _le_modulo(${_modulo} _importados)
    foreach(_importado IN LISTS _importados)
        _visita(${_importado})
    endforeach()
    set_property(GLOBAL APPEND PROPERTY _ordem ${_modulo})
endfunction()

file(READ ${ORIGEM}/index.html _html)
if(NOT _html MATCHES "<script type=\"module\" src=\"([^\"]+)\"></script>")
    _falha("index.html loads no module with <script type=\"module\" src=…></script>")
endif()
set(_tag_da_entrada "${CMAKE_MATCH_0}")
_visita(${CMAKE_MATCH_1})

get_property(_ordem GLOBAL PROPERTY _ordem)
foreach(_arquivo IN LISTS _arquivos)
    if(_arquivo MATCHES "\\.js$" AND NOT _arquivo IN_LIST _ordem)
        _falha("${_arquivo} is one of the page's files, but no module imports it")
    endif()
endforeach()
get_property(_pedidos GLOBAL PROPERTY _pedidos)
get_property(_exportados GLOBAL PROPERTY _exportados)
foreach(_pedido IN LISTS _pedidos)
    string(REPLACE "|" ";" _partes "${_pedido}")
    list(GET _partes 0 _nome)
    list(GET _partes 1 _de)
    list(GET _partes 2 _quem)
    if(NOT "${_nome}|${_de}" IN_LIST _exportados)
        _falha("${_quem} imports `${_nome}` from ${_de}, which does not export it")
    endif()
endforeach()

set(_js "")
foreach(_modulo IN LISTS _ordem)
    get_property(_texto GLOBAL PROPERTY _texto_${_modulo})
    string(APPEND _js "// ---- ${_modulo} ----${_texto}\n")
endforeach()

# --- lista.wasm in base64 ----------------------------------------------------------

# Two base64 digits for each three hexadecimal ones (12 bits): _b64_<hex>.
set(_hex 0 1 2 3 4 5 6 7 8 9 a b c d e f)
set(_alfabeto "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
foreach(_a RANGE 15)
    list(GET _hex ${_a} _ha)
    foreach(_b RANGE 15)
        list(GET _hex ${_b} _hb)
        math(EXPR _i "${_a} * 4 + ${_b} / 4")
        string(SUBSTRING "${_alfabeto}" ${_i} 1 _primeiro)
        foreach(_c RANGE 15)
            list(GET _hex ${_c} _hc)
            math(EXPR _i "(${_b} % 4) * 16 + ${_c}")
            string(SUBSTRING "${_alfabeto}" ${_i} 1 _segundo)
            set(_b64_${_ha}${_hb}${_hc} "${_primeiro}${_segundo}")
        endforeach()
    endforeach()
endforeach()

file(SIZE ${WASM} _tamanho)
math(EXPR _resto "${_tamanho} % 3")
math(EXPR _inteiros "${_tamanho} - ${_resto}")
set(_pedacos)
set(_onde 0)
while(_onde LESS _inteiros)  # 3000 bytes at a time: short strings to append to
    math(EXPR _quanto "${_inteiros} - ${_onde}")
    if(_quanto GREATER 3000)
        set(_quanto 3000)
    endif()
    file(READ ${WASM} _bytes OFFSET ${_onde} LIMIT ${_quanto} HEX)
    string(REGEX MATCHALL "..." _grupos "${_bytes}")
    set(_pedaco "")
    foreach(_grupo IN LISTS _grupos)
        string(APPEND _pedaco "${_b64_${_grupo}}")
    endforeach()
    list(APPEND _pedacos "${_pedaco}")
    math(EXPR _onde "${_onde} + ${_quanto}")
endwhile()
if(_resto GREATER 0)
    file(READ ${WASM} _bytes OFFSET ${_inteiros} HEX)
    math(EXPR _v "0x${_bytes}")
    if(_resto EQUAL 1)
        math(EXPR _i1 "${_v} >> 2")
        math(EXPR _i2 "(${_v} & 3) << 4")
        set(_fim "==")
    else()
        math(EXPR _i1 "${_v} >> 10")
        math(EXPR _i2 "(${_v} >> 4) & 63")
        math(EXPR _i3 "(${_v} & 15) << 2")
        string(SUBSTRING "${_alfabeto}" ${_i3} 1 _fim)
        string(APPEND _fim "=")
    endif()
    string(SUBSTRING "${_alfabeto}" ${_i1} 1 _c1)
    string(SUBSTRING "${_alfabeto}" ${_i2} 1 _c2)
    list(APPEND _pedacos "${_c1}${_c2}${_fim}")
endif()
string(JOIN "" _wasm64 ${_pedacos})

# --- The page ------------------------------------------------------------------------

if(NOT _html MATCHES "<link rel=\"stylesheet\" href=\"([^\"]+)\">")
    _falha("index.html links no style sheet")
endif()
set(_link "${CMAKE_MATCH_0}")
file(READ ${ORIGEM}/${CMAKE_MATCH_1} _css)
string(TOLOWER "${_css}" _minusculo)
string(FIND "${_minusculo}" "</style" _onde)
if(_onde GREATER -1)
    _falha("${CMAKE_MATCH_1} holds `</style`, which would end the inline style sheet")
endif()
string(REPLACE "${_link}" "<style>\n${_css}</style>" _html "${_html}")

string(REGEX REPLACE "\n<link rel=\"(modulepreload|preload)\"[^\n]*" "" _html "${_html}")

set(_aviso "<script id=\"aviso-de-arquivo\">")
string(FIND "${_html}" "${_aviso}" _inicio)
if(_inicio LESS 0)
    _falha("index.html has no ${_aviso}")
endif()
string(SUBSTRING "${_html}" 0 ${_inicio} _antes)
string(SUBSTRING "${_html}" ${_inicio} -1 _depois)
string(FIND "${_depois}" "</script>\n" _fim)
math(EXPR _fim "${_fim} + 10")
string(SUBSTRING "${_depois}" ${_fim} -1 _depois)
set(_html "${_antes}${_depois}")

string(FIND "${_html}" "\n</body>" _onde)
if(_onde LESS 0)
    _falha("index.html has no </body> at the start of a line")
endif()
string(REPLACE "\n</body>"
    "\n<script type=\"application/octet-stream\" id=\"lista-wasm\">\n${_wasm64}\n</script>\n</body>" _html "${_html}")
string(REPLACE "<!doctype html>\n"
    "<!doctype html>\n<!-- index.html with its style sheet, its modules and lista.wasm inside (web/monta_pagina_unica.cmake) -->\n"
    _html "${_html}")
string(REPLACE "${_tag_da_entrada}" "<script type=\"module\">\n${_js}</script>" _html "${_html}")
file(WRITE ${SAIDA} "${_html}")
