# SPDX-License-Identifier: MIT
# Lost output is a failure: with standard output on /dev/full, lista must
# say so on standard error and exit non-zero although every line ran.
#   -DPROGRAMA=<lista> -DSCRIPT=<script> -DEMULADOR=<emulator, | separated>
set(emulador "")
if(EMULADOR)
    string(REPLACE "|" ";" emulador "${EMULADOR}")
endif()
execute_process(COMMAND ${emulador} "${PROGRAMA}" "${SCRIPT}"
    OUTPUT_FILE /dev/full
    ERROR_VARIABLE erros
    RESULT_VARIABLE status)
if(status EQUAL 0)
    message(FATAL_ERROR "lista exited 0 although its output was lost")
endif()
if(NOT erros MATCHES "^lista: could not write standard output: No space left on device\n$")
    message(FATAL_ERROR "expected one line about standard output on stderr; it said: '${erros}'")
endif()
