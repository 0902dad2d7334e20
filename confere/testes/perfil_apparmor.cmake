# SPDX-License-Identifier: MIT
# The AppArmor profile shipped for the teacher (confere/apparmor/) parses,
# where apparmor_parser is 4.0 or later: its userns rule is 4.0's, and an
# older parser (Debian 12's 3.0) rejects it, so there the test says so and
# is skipped.
#   -DPERFIL=<profile file>
find_program(PARSER apparmor_parser PATHS /sbin /usr/sbin)
if(PARSER)
    execute_process(COMMAND ${PARSER} --version OUTPUT_VARIABLE versao ERROR_QUIET)
    string(REGEX MATCH "version ([0-9]+)\\." _ "${versao}")
    set(maior "${CMAKE_MATCH_1}")
endif()
if(NOT PARSER OR NOT maior OR maior LESS 4)
    message("the profile is not checked here: apparmor_parser ${maior} (4.0 or later parses its userns rule)")
    return()
endif()
execute_process(COMMAND ${PARSER} --skip-kernel-load --skip-cache --skip-read-cache ${PERFIL}
    RESULT_VARIABLE status ERROR_VARIABLE erros)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "apparmor_parser ${maior} rejects ${PERFIL}:\n${erros}")
endif()
