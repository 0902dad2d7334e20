# SPDX-License-Identifier: MIT
# Makes the submissions that the tests check, in DESTINO: referencia_c, the
# module as a course writes it, and for each submissoes/NOME.diff a folder
# NOME, which is referencia_c with that change: a planted fault or an
# attack, each read as the lines it changes.
# A change may name %FONTE%, which becomes the project's source folder (an
# attack that reaches for the checker's own files).
#   cmake -DDESTINO=<folder> -DFONTE=<source folder> [-DPATCH=<GNU patch>] -P monta_submissoes.cmake
if(NOT DESTINO)
    message(FATAL_ERROR "DESTINO is not set: the folder to make the submissions in")
endif()
if(NOT PATCH)
    find_program(PATCH patch)
    if(NOT PATCH)
        message(FATAL_ERROR "GNU patch is needed to make the submissions (Debian: apt-get install patch)")
    endif()
endif()
set(fontes ${CMAKE_CURRENT_LIST_DIR}/submissoes)
file(REMOVE_RECURSE ${DESTINO})
file(COPY ${fontes}/referencia_c DESTINATION ${DESTINO})
file(GLOB mudancas ${fontes}/*.diff)
foreach(mudanca IN LISTS mudancas)
    get_filename_component(nome ${mudanca} NAME_WE)
    file(COPY ${fontes}/referencia_c/ DESTINATION ${DESTINO}/${nome})
    execute_process(COMMAND ${PATCH} --batch --forward --quiet --no-backup-if-mismatch --fuzz=0 -p1 -d ${DESTINO}/${nome}
            -i ${mudanca}
        RESULT_VARIABLE status OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${mudanca} does not apply to referencia_c:\n${saida}")
    endif()
    file(GLOB feitos ${DESTINO}/${nome}/*)
    foreach(feito IN LISTS feitos)
        file(READ ${feito} texto)
        if(texto MATCHES "%FONTE%")
            string(REPLACE "%FONTE%" "${FONTE}" texto "${texto}")
            file(WRITE ${feito} "${texto}")
        endif()
    endforeach()
endforeach()
