# SPDX-License-Identifier: MIT
# A language's catalogue translates every message the sources have, none of
# them fuzzy, and po/listasequencial.pot is current.
#   -DXGETTEXT= -DMSGMERGE= -DMSGFMT= "-DOPCOES=<xgettext options>" "-DFONTES=<sources>"
#   -DPO=<language>.po -DPOT=<the committed template> -DTRABALHO=<scratch folder>
file(REMOVE_RECURSE "${TRABALHO}")
file(MAKE_DIRECTORY "${TRABALHO}")

function(executa)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status ERROR_VARIABLE erros OUTPUT_QUIET)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed (${status}):\n${erros}")
    endif()
    set(erros "${erros}" PARENT_SCOPE)
endfunction()

# The template as the sources make it now.
executa(${XGETTEXT} ${OPCOES} -o ${TRABALHO}/atual.pot ${FONTES})
function(sem_data arquivo saida)
    file(READ "${arquivo}" texto)
    string(REGEX REPLACE "\"POT-Creation-Date: [^\"]*\"\n" "" texto "${texto}")
    set(${saida} "${texto}" PARENT_SCOPE)
endfunction()
sem_data(${TRABALHO}/atual.pot atual)
sem_data(${POT} guardado)
if(NOT atual STREQUAL guardado)
    message(FATAL_ERROR "po/listasequencial.pot is not what the sources give: "
        "cmake --build BUILD --target listasequencial_pot, then merge it into the .po files")
endif()

# The translations merged with it: what msgfmt counts. Its exit status is 0
# even with fuzzy or missing translations, so its statistics decide.
get_filename_component(nome "${PO}" NAME)
executa(${MSGMERGE} --quiet -o ${TRABALHO}/${nome} ${PO} ${TRABALHO}/atual.pot)
executa(${MSGFMT} --check --statistics -o ${TRABALHO}/verificado.mo ${TRABALHO}/${nome})
string(STRIP "${erros}" estatisticas)
if(NOT estatisticas MATCHES "^([0-9]+) translated message")
    message(FATAL_ERROR "msgfmt's statistics were not understood: ${estatisticas}")
endif()
if(estatisticas MATCHES "fuzzy" OR estatisticas MATCHES "untranslated")
    message(FATAL_ERROR "po/${nome}: ${estatisticas}\n(msgmerge -U po/${nome} po/listasequencial.pot, "
        "then translate what is marked fuzzy or left empty)")
endif()
message(STATUS "po/${nome}: ${estatisticas}")
