# SPDX-License-Identifier: MIT
# Lints every manual page with mandoc and groff and renders each once.
# Any message fails, except mandoc's note that a cross-reference to one of
# our own pages in another section is not installed yet, and its warning
# that it prints a translated page's date as it is written (mandoc reads
# dates in English only).
#   -DPAGINAS=<pages> -DNOMES=<name.section of every page and link>
#   -DMANDOC=<mandoc> -DGROFF=<groff> [-DMAN=<man>] -DTRABALHO=<scratch folder>
# A translated page sits in a folder whose secoes.txt gives, for each of its
# section headings, the name mdoc knows it by (`NOME = NAME`). mandoc reads
# such a page with those names in its .Sh and .Sx lines, line for line, so
# that it checks the page's structure as it checks an original's; groff and
# man read the page as it is installed.
cmake_policy(VERSION 3.16)
set(falhas "")
foreach(pagina IN LISTS PAGINAS)
    get_filename_component(nome ${pagina} NAME)
    get_filename_component(pasta ${pagina} DIRECTORY)

    set(lida_pelo_mandoc ${pagina})
    set(traduzida FALSE)
    if(EXISTS ${pasta}/secoes.txt)
        set(traduzida TRUE)
        if(NOT TRABALHO)
            message(FATAL_ERROR "TRABALHO is not set: the scratch folder for ${pagina}")
        endif()
        get_filename_component(idioma ${pasta} NAME)
        string(PREPEND nome "${idioma}/")
        file(STRINGS ${pasta}/secoes.txt pares ENCODING UTF-8 REGEX "^[^#]")
        set(titulos "")
        set(nomes_mdoc "")
        foreach(par IN LISTS pares)
            if(NOT par MATCHES "^(.+[^ ]) = ([A-Z][A-Z ]*[A-Z])$")
                message(FATAL_ERROR "${pasta}/secoes.txt: not a line 'HEADING = MDOC NAME': ${par}")
            endif()
            list(APPEND titulos "${CMAKE_MATCH_1}")
            list(APPEND nomes_mdoc "${CMAKE_MATCH_2}")
        endforeach()
        file(READ ${pagina} texto)
        string(REGEX MATCHALL "\n\\.Sh [^\n]*" cabecalhos "${texto}")
        foreach(cabecalho IN LISTS cabecalhos)
            string(REGEX REPLACE "^\n\\.Sh " "" titulo "${cabecalho}")
            if(NOT titulo IN_LIST titulos)
                list(APPEND falhas "${nome}: the heading '${titulo}' has no mdoc name in secoes.txt")
            endif()
        endforeach()
        foreach(titulo nome_mdoc IN ZIP_LISTS titulos nomes_mdoc)
            string(REGEX REPLACE "([][.*+?^$()|\\])" "\\\\\\1" padrao "${titulo}")
            string(REGEX REPLACE "\n\\.(Sh|Sx) ${padrao}( |\n)" "\n.\\1 ${nome_mdoc}\\2" texto "${texto}")
        endforeach()
        set(lida_pelo_mandoc ${TRABALHO}/${nome})
        file(WRITE ${lida_pelo_mandoc} "${texto}")
    endif()

    execute_process(COMMAND ${MANDOC} -Tlint ${lida_pelo_mandoc}
        OUTPUT_VARIABLE saida ERROR_VARIABLE erros)
    string(REPLACE "${lida_pelo_mandoc}" "${pagina}" saida "${saida}")
    string(REPLACE "${lida_pelo_mandoc}" "${pagina}" erros "${erros}")
    string(REPLACE "\n" ";" linhas "${saida}${erros}")
    foreach(linha IN LISTS linhas)
        if(linha STREQUAL "")
            continue()
        endif()
        if(traduzida AND linha MATCHES ":[0-9]+:[0-9]+: WARNING: cannot parse date, using it verbatim: Dd ")
            continue()
        endif()
        if(linha MATCHES "STYLE: referenced manual not found: Xr ([A-Za-z0-9_]+) ([0-9])")
            if("${CMAKE_MATCH_1}.${CMAKE_MATCH_2}" IN_LIST NOMES)
                continue()
            endif()
        endif()
        list(APPEND falhas "mandoc: ${linha}")
    endforeach()

    # -k: preconv reads the page's coding tag, as man does.
    execute_process(COMMAND ${GROFF} -k -ww -z -mandoc ${pagina}
        OUTPUT_VARIABLE saida ERROR_VARIABLE erros RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT "${saida}${erros}" STREQUAL "")
        list(APPEND falhas "groff on ${nome} (status ${status}): ${saida}${erros}")
    endif()

    # groff's render starts with the page header (TITLE(SECTION)), which its
    # mdoc sets up at the NAME section: a translated page must name that
    # section for groff.
    execute_process(COMMAND ${GROFF} -k -mandoc -Tutf8 -P-cbou ${pagina}
        OUTPUT_VARIABLE texto ERROR_VARIABLE erros RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT texto MATCHES "^[A-Z0-9_-]+\\([0-9]\\) ")
        list(APPEND falhas "groff on ${nome} (status ${status}) rendered no page header: ${erros}")
    endif()

    # The render a reader gets: it must be warning-free and carry the page's
    # NAME section.
    if(MAN)
        execute_process(COMMAND ${MAN} --warnings -E UTF-8 -l -Tutf8 -Z ${pagina}
            OUTPUT_QUIET ERROR_VARIABLE erros RESULT_VARIABLE status)
        if(NOT status EQUAL 0 OR NOT erros STREQUAL "")
            list(APPEND falhas "man --warnings on ${nome} (status ${status}): ${erros}")
        endif()
    endif()
    execute_process(COMMAND ${MANDOC} -Tmarkdown ${lida_pelo_mandoc}
        OUTPUT_VARIABLE texto ERROR_VARIABLE erros RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT texto MATCHES "\n# NAME\n" OR NOT texto MATCHES "\n# SEE ALSO\n")
        list(APPEND falhas "mandoc on ${nome} (status ${status}) did not render NAME and SEE ALSO: ${erros}")
    endif()
endforeach()

if(falhas)
    string(REPLACE ";" "\n" falhas "${falhas}")
    message(FATAL_ERROR "${falhas}")
endif()
list(LENGTH PAGINAS n)
message(STATUS "${n} pages: no message from mandoc -Tlint, groff -ww or man --warnings")
