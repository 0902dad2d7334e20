# SPDX-License-Identifier: MIT
# Lints every manual page with mandoc and groff and renders each once.
# Any message fails, except mandoc's note that a cross-reference to one of
# our own pages in another section is not installed yet.
#   -DPAGINAS=<pages> -DNOMES=<name.section of every page and link>
#   -DMANDOC=<mandoc> -DGROFF=<groff> [-DMAN=<man>]
cmake_policy(VERSION 3.16)
set(falhas "")
foreach(pagina IN LISTS PAGINAS)
    get_filename_component(nome ${pagina} NAME)

    execute_process(COMMAND ${MANDOC} -Tlint ${pagina}
        OUTPUT_VARIABLE saida ERROR_VARIABLE erros)
    string(REPLACE "\n" ";" linhas "${saida}${erros}")
    foreach(linha IN LISTS linhas)
        if(linha STREQUAL "")
            continue()
        endif()
        if(linha MATCHES "STYLE: referenced manual not found: Xr ([A-Za-z0-9_]+) ([0-9])")
            if("${CMAKE_MATCH_1}.${CMAKE_MATCH_2}" IN_LIST NOMES)
                continue()
            endif()
        endif()
        list(APPEND falhas "mandoc: ${linha}")
    endforeach()

    execute_process(COMMAND ${GROFF} -ww -z -mandoc ${pagina}
        OUTPUT_VARIABLE saida ERROR_VARIABLE erros RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT "${saida}${erros}" STREQUAL "")
        list(APPEND falhas "groff on ${nome} (status ${status}): ${saida}${erros}")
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
    execute_process(COMMAND ${MANDOC} -Tmarkdown ${pagina}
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
