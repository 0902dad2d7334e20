# SPDX-License-Identifier: MIT
# The demonstration must not report success when its output cannot be
# written: with standard output on /dev/full it must exit non-zero and say
# why on standard error.   -DPROGRAMA=<path> [-DEMULADOR=<command|arg|...>]
string(REPLACE "|" ";" emulador "${EMULADOR}")
execute_process(COMMAND ${emulador} "${PROGRAMA}"
    OUTPUT_FILE /dev/full
    ERROR_VARIABLE erros
    RESULT_VARIABLE status)
if(status EQUAL 0)
    message(FATAL_ERROR "${PROGRAMA} exited 0 although its output was lost")
endif()
if(NOT erros MATCHES "standard output")
    message(FATAL_ERROR "no message on standard error; it said: '${erros}'")
endif()
