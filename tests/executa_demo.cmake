# SPDX-License-Identifier: MIT
# Runs a demonstration program and checks its standard output byte for byte
# against an expected file, and its exit status.
#   -DPROGRAMA=<path> -DESPERADO=<file> -DSAIDA=<file>
#   "-DEMULADOR=<command;arg;...>"  runs the program through it (cross builds)
#   -DWINDOWS=ON|OFF  a Windows program: each line may end in CR LF, and the
#                     console's pause prompt may follow the expected lines
if(CMAKE_HOST_WIN32)
    set(nada NUL)
else()
    set(nada /dev/null)
endif()
execute_process(COMMAND ${EMULADOR} "${PROGRAMA}"
    INPUT_FILE ${nada}
    OUTPUT_FILE "${SAIDA}"
    ERROR_VARIABLE erros
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAMA} exited with '${status}', expected 0\n${erros}")
endif()

if(WINDOWS)
    # Exactly the expected lines with CR LF line ends, then at most the
    # prompt of "pause". The bytes are compared in hexadecimal, two digits
    # and a comma per byte, as file(READ) of text drops carriage returns.
    function(bytes_de arquivo saida)
        file(READ "${arquivo}" hex HEX)
        string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\1," hex "${hex}")
        set(${saida} "${hex}" PARENT_SCOPE)
    endfunction()
    bytes_de("${SAIDA}" obtido)
    bytes_de("${ESPERADO}" esperado)
    string(REPLACE "0a," "0d,0a," esperado "${esperado}")
    # The prompt as Windows' command interpreter and as wine's write it,
    # alone or with the line end of the key that answered it.
    set(finais "")
    foreach(prompt "Press any key to continue . . . " "Press any key to continue... ")
        string(HEX "${prompt}" hex)
        string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\1," hex "${hex}")
        list(APPEND finais "${hex}" "${hex}0d,0a,")
    endforeach()

    string(LENGTH "${esperado}" n)
    string(LENGTH "${obtido}" m)
    if(m LESS n)
        set(n ${m})
    endif()
    string(SUBSTRING "${obtido}" 0 ${n} inicio)
    string(SUBSTRING "${obtido}" ${n} -1 resto)
    if(NOT inicio STREQUAL esperado)
        message(FATAL_ERROR "standard output differs from ${ESPERADO} with CR LF line ends; "
            "its bytes, in hexadecimal, were:\n${obtido}")
    endif()
    list(FIND finais "${resto}" final)
    if(NOT resto STREQUAL "" AND final EQUAL -1)
        message(FATAL_ERROR "after the expected lines came more than the pause prompt; in hexadecimal:\n${resto}")
    endif()
    return()
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${SAIDA}" "${ESPERADO}" RESULT_VARIABLE diferente)
if(diferente)
    file(READ "${SAIDA}" obtido)
    message(FATAL_ERROR "standard output differs from ${ESPERADO}; it was:\n${obtido}")
endif()
