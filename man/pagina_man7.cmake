# SPDX-License-Identifier: MIT
# Writes a translated mdoc page as a man(7) page, whose header carries the
# page's own volume title: mandoc gives an mdoc page no title but its English
# one, and man(7)'s .TH takes any. The title is the page's `.ds doc-volume`
# (what groff's mdoc shows), so the page keeps one source for it.
#   -DMANDOC=<mandoc> -DFONTE=<mdoc page> -DSAIDA=<man(7) page>
cmake_policy(VERSION 3.16)
file(READ ${FONTE} fonte)
if(NOT fonte MATCHES "\n\\.ds doc-volume ([^\n]+)")
    message(FATAL_ERROR "${FONTE}: no .ds doc-volume line gives the volume's title")
endif()
set(volume "${CMAKE_MATCH_1}")
execute_process(COMMAND ${MANDOC} -Tman ${FONTE}
    OUTPUT_VARIABLE pagina ERROR_VARIABLE erros RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "mandoc -Tman ${FONTE} (status ${status}): ${erros}")
endif()
# .TH "TITLE" "SECTION" "DATE" "SOURCE" "VOLUME"
set(campo "\"[^\"\n]*\"")
set(cabecalho "(\n\\.TH ${campo} ${campo} ${campo} ${campo} )${campo}\n")
if(NOT pagina MATCHES "${cabecalho}")
    message(FATAL_ERROR "mandoc -Tman ${FONTE}: no .TH line with five fields")
endif()
string(REGEX REPLACE "${cabecalho}" "\\1\"${volume}\"\n" pagina "${pagina}")
file(WRITE ${SAIDA} "${pagina}")
