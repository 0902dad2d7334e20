# SPDX-License-Identifier: MIT
# The manual pages as HTML, for Windows, which has no man: included by
# man/CMakeLists.txt, with its lists of pages. Each page is rendered by
# `mandoc -Thtml` into share/doc/ListaSequencial/man/, each translation into
# a folder of its own beside them (man/pt_BR/); a page that documents
# several names is also copied under each further name, since Windows'
# extractor makes no symbolic links, and an index.html lists every name.
# The cross-references of a translated page lead to the pages in English.
# man/CMakeLists.txt has looked for mandoc.
if(NOT LISTASEQUENCIAL_MANDOC)
    message(STATUS "mandoc not found: the manual pages are not installed as HTML")
    return()
endif()

set(_html_dir ${CMAKE_CURRENT_BINARY_DIR}/html)
set(_html_destino ${CMAKE_INSTALL_DOCDIR}/man)
set(_html_saidas "")

# Renders one page, and copies it under its further names; appends the
# index's entries to the variable `entradas` and the files to
# `arquivos_<section>`.
macro(lista_pagina_html pasta pagina secao ligacoes)
    set(_fonte ${CMAKE_CURRENT_SOURCE_DIR}/${pasta}${pagina})
    set(_html ${_html_dir}/${pasta}${pagina}.html)
    add_custom_command(OUTPUT ${_html}
        COMMAND ${LISTASEQUENCIAL_MANDOC} -Thtml -Oman=${ligacoes} ${_fonte} > ${_html}
        DEPENDS ${_fonte}
        COMMENT "Rendering ${pasta}${pagina} as HTML"
        VERBATIM)
    list(APPEND _html_saidas ${_html})
    list(APPEND arquivos_${secao} ${_html})
    lista_nomes_da_pagina(${_fonte} _nomes_html)
    foreach(_nome IN LISTS _nomes_html)
        if(NOT "${_nome}.${secao}" STREQUAL "${pagina}")
            set(_copia ${_html_dir}/${pasta}${_nome}.${secao}.html)
            add_custom_command(OUTPUT ${_copia}
                COMMAND ${CMAKE_COMMAND} -E copy ${_html} ${_copia}
                DEPENDS ${_html}
                VERBATIM)
            list(APPEND _html_saidas ${_copia})
            list(APPEND arquivos_${secao} ${_copia})
        endif()
        string(APPEND entradas "<li><a href=\"${_nome}.${secao}.html\">${_nome}(${secao})</a></li>\n")
    endforeach()
endmacro()

# The index's title in each language; a language without one has the English.
set(_titulo_ "ListaSequencial: manual pages")
set(_titulo_pt_BR "ListaSequencial: páginas de manual")

# The index of the originals leads to each translation's, by its title.
set(_traducoes_html "")
foreach(_idioma IN LISTS _idiomas)
    set(_titulo "${_titulo_}")
    if(DEFINED _titulo_${_idioma})
        set(_titulo "${_titulo_${_idioma}}")
    endif()
    string(REPLACE "_" "-" _lang ${_idioma})
    string(APPEND _traducoes_html "<p lang=\"${_lang}\"><a href=\"${_idioma}/index.html\">${_titulo}</a></p>\n")
endforeach()

foreach(_idioma IN ITEMS "" ${_idiomas})
    if(_idioma STREQUAL "")
        set(_prefixo "")
        set(_pasta "")
        set(_ligacoes "%N.%S.html")
        set(_lang en)
    else()
        set(_prefixo ${_idioma}_)
        set(_pasta ${_idioma}/)
        set(_ligacoes "../%N.%S.html")
        string(REPLACE "_" "-" _lang ${_idioma})
    endif()
    set(_titulo "${_titulo_}")
    if(DEFINED _titulo_${_idioma})
        set(_titulo "${_titulo_${_idioma}}")
    endif()
    set(entradas "")
    set(_outras "")
    if(_idioma STREQUAL "")
        set(_outras "${_traducoes_html}")
    endif()
    set(arquivos_1 "")
    set(arquivos_3 "")
    foreach(_secao 1 3)
        foreach(_pagina IN LISTS _paginas_${_prefixo}${_secao})
            # A program's page goes with the program, as on the other systems.
            get_filename_component(_programa ${_pagina} NAME_WLE)
            if(_secao EQUAL 1 AND NOT TARGET ${_programa})
                continue()
            endif()
            lista_pagina_html("${_pasta}" ${_pagina} ${_secao} "${_ligacoes}")
        endforeach()
    endforeach()
    set(_indice ${_html_dir}/${_pasta}index.html)
    file(WRITE ${_indice}.novo "<!DOCTYPE html>
<html lang=\"${_lang}\">
<head>
<meta charset=\"utf-8\"/>
<title>${_titulo}</title>
</head>
<body>
<h1>${_titulo}</h1>
<ul>
${entradas}</ul>
${_outras}</body>
</html>
")
    configure_file(${_indice}.novo ${_indice} COPYONLY)
    if(arquivos_1)
        install(FILES ${arquivos_1} DESTINATION ${_html_destino}/${_pasta} COMPONENT ${_componente_1})
    endif()
    install(FILES ${arquivos_3} ${_indice} DESTINATION ${_html_destino}/${_pasta} COMPONENT ${_componente_3})
endforeach()
add_custom_target(listasequencial_man_html ALL DEPENDS ${_html_saidas})
