# SPDX-License-Identifier: MIT
# Checks a libFuzzer dictionary as libFuzzer reads it: every line is empty, a
# comment, or a token (after an optional name and =) of one byte or more in
# double quotes, in printable ASCII, blanks and tabs, where a backslash is
# one of the escapes \\, \" and \xNN; and it holds tokens. libFuzzer stops
# at a line it cannot read.
#   -DDICIONARIO=<file>
file(READ "${DICIONARIO}" _texto)
# A bracket argument keeps the backslashes as they are.
set(_token [=[^[^"]*"([^\\]|\\\\|\\"|\\x[0-9a-fA-F][0-9a-fA-F])+"$]=])
set(_numero 0)
set(_tokens 0)
while(NOT _texto STREQUAL "")
    string(FIND "${_texto}" "\n" _fim)
    if(_fim EQUAL -1)
        message(FATAL_ERROR "${DICIONARIO}: the last line has no line end")
    endif()
    string(SUBSTRING "${_texto}" 0 ${_fim} _linha)
    math(EXPR _resto "${_fim} + 1")
    string(SUBSTRING "${_texto}" ${_resto} -1 _texto)
    math(EXPR _numero "${_numero} + 1")
    if(_linha STREQUAL "" OR _linha MATCHES "^#")
        continue()
    endif()
    if(_linha MATCHES "[^\t -~]" OR NOT _linha MATCHES "${_token}")
        message(FATAL_ERROR "${DICIONARIO}:${_numero}: not a token libFuzzer reads: ${_linha}")
    endif()
    math(EXPR _tokens "${_tokens} + 1")
endwhile()
if(_tokens EQUAL 0)
    message(FATAL_ERROR "${DICIONARIO} holds no token")
endif()
message(STATUS "${DICIONARIO}: ${_tokens} tokens")
