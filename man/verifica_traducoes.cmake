# SPDX-License-Identifier: MIT
# A translated page reads in its own language as groff and mandoc render it
# for a terminal (-Tutf8): its footer carries its date as the page writes it,
# with no English month in the header or the footer; the header names no
# English volume; and no line ends in a hyphen the renderer put inside a word
# (groff's hyphenation patterns are English). A word the page writes with a
# hyphen may still break after it.
#   -DPAGINAS=<translated pages, as installed: in man(7) or mdoc>
#   -DMANDOC=<mandoc> -DGROFF=<groff>
cmake_policy(VERSION 3.16)
set(meses_ingleses January February March April May June July August September October
    November December)
set(volumes_ingleses "General Commands Manual" "Library Functions Manual")

# mandoc marks bold and underlined text by overstriking each character
# (`X<backspace>X`, `_<backspace>X`); the plain text is what follows the
# backspaces. A character is one byte below 128 or a UTF-8 sequence.
string(ASCII 8 retrocesso)
string(ASCII 128 continuacao_min)
string(ASCII 191 continuacao_max)
string(ASCII 192 inicial_min)
string(ASCII 255 inicial_max)
set(caractere "[${inicial_min}-${inicial_max}][${continuacao_min}-${continuacao_max}]*")
string(APPEND caractere "|[^${continuacao_min}-${inicial_max}]")
function(sem_sobreposicao texto saida)
    string(REGEX REPLACE "(${caractere})${retrocesso}" "" texto "${texto}")
    set(${saida} "${texto}" PARENT_SCOPE)
endfunction()

# The date an mdoc page gives in .Dd, or a man(7) page in the third field
# of .TH.
function(data_da_pagina fonte saida)
    if(fonte MATCHES "(^|\n)\\.Dd ([^\n]+)")
        string(REPLACE "\"" "" data "${CMAKE_MATCH_2}")
    elseif(fonte MATCHES "(^|\n)\\.TH \"[^\"]*\" \"[^\"]*\" \"([^\"]*)\"")
        set(data "${CMAKE_MATCH_2}")
    else()
        set(data "")
    endif()
    set(${saida} "${data}" PARENT_SCOPE)
endfunction()

# The words a line ends cut with a hyphen after a letter, that the page does
# not write with one (`parte-resto` or `parte\-resto`). groff writes a hyphen
# as U+2010.
function(palavras_hifenizadas texto fonte saida)
    set(cortes "")
    string(REPLACE "‐" "-" texto "${texto}")
    set(letra "[A-Za-z${continuacao_min}-${inicial_max}]")
    string(REGEX MATCHALL "[^ \n]*${letra}-\n *[^ \n]+" finais "${texto}")
    foreach(final IN LISTS finais)
        string(REGEX MATCH "^([^ \n]+)-\n *([^ \n]+)$" _ "${final}")
        set(parte "${CMAKE_MATCH_1}")
        set(resto "${CMAKE_MATCH_2}")
        string(REGEX REPLACE "^(‘|“|[(\"'])+" "" parte "${parte}")
        string(REGEX REPLACE "(’|”|[.,;:!?)\"'])+$" "" resto "${resto}")
        string(FIND "${fonte}" "${parte}-${resto}" com_hifen)
        string(FIND "${fonte}" "${parte}\\-${resto}" com_hifen_escapado)
        if(com_hifen EQUAL -1 AND com_hifen_escapado EQUAL -1)
            list(APPEND cortes "${parte}-/${resto}")
        endif()
    endforeach()
    set(${saida} "${cortes}" PARENT_SCOPE)
endfunction()

set(falhas "")
foreach(pagina IN LISTS PAGINAS)
    get_filename_component(pasta ${pagina} DIRECTORY)
    get_filename_component(idioma ${pasta} NAME)
    get_filename_component(nome ${pagina} NAME)
    set(nome ${idioma}/${nome})
    file(READ ${pagina} fonte)
    data_da_pagina("${fonte}" data)
    if(data STREQUAL "")
        list(APPEND falhas "${nome}: no date in a .Dd or .TH line")
    endif()

    foreach(renderizador groff mandoc)
        if(renderizador STREQUAL groff)
            execute_process(COMMAND ${GROFF} -k -mandoc -Tutf8 -P-cbou ${pagina}
                OUTPUT_VARIABLE texto ERROR_VARIABLE erros RESULT_VARIABLE status)
        else()
            execute_process(COMMAND ${MANDOC} -Tutf8 ${pagina}
                OUTPUT_VARIABLE texto ERROR_VARIABLE erros RESULT_VARIABLE status)
            sem_sobreposicao("${texto}" texto)
        endif()
        set(em "${renderizador} on ${nome}")
        if(NOT status EQUAL 0 AND NOT (renderizador STREQUAL mandoc AND status EQUAL 1))
            list(APPEND falhas "${em} (status ${status}): ${erros}")
            continue()
        endif()
        string(REGEX MATCH "^[^\n]*" cabecalho "${texto}")
        string(REGEX MATCH "[^\n]*\n*$" rodape "${texto}")
        string(STRIP "${rodape}" rodape)

        foreach(mes IN LISTS meses_ingleses)
            if("${cabecalho}\n${rodape}" MATCHES "(^|[^A-Za-z])${mes}([^A-Za-z]|$)")
                list(APPEND falhas "${em}: an English month in the header or footer: ${mes}")
            endif()
        endforeach()
        string(FIND "${rodape}" "${data}" na_data)
        if(na_data EQUAL -1)
            list(APPEND falhas "${em}: the footer '${rodape}' does not show the date '${data}'")
        endif()
        foreach(volume IN LISTS volumes_ingleses)
            string(FIND "${cabecalho}" "${volume}" no_cabecalho)
            if(NOT no_cabecalho EQUAL -1)
                list(APPEND falhas "${em}: an English header: ${cabecalho}")
            endif()
        endforeach()

        palavras_hifenizadas("${texto}" "${fonte}" cortes)
        if(cortes)
            string(REPLACE ";" ", " cortes "${cortes}")
            list(APPEND falhas "${em}: words hyphenated at a line's end: ${cortes}")
        endif()
    endforeach()
endforeach()

if(falhas)
    string(REPLACE ";" "\n" falhas "${falhas}")
    message(FATAL_ERROR "${falhas}")
endif()
list(LENGTH PAGINAS n)
message(STATUS "${n} translated pages: dated, titled and unhyphenated in their language")
