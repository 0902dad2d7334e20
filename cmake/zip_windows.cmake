# SPDX-License-Identifier: MIT
# The release ZIP for 64-bit Windows, made by CPack from three builds
# (`cpack --preset zip`, once the mingw, web and mingw-shared presets are
# built):
#   this one, the MinGW-w64 DLL build: the DLL, its MinGW import library,
#       the CMake package's and pkg-config's files for it, and the import
#       library MSVC links (lib/ListaSequencial.lib);
#   the static MinGW-w64 build (LISTASEQUENCIAL_ZIP_ESTATICA): lista.exe and
#       lista_demo.exe, which need no DLL, and the static library with its
#       own CMake and pkg-config names;
#   the web build: lista.html (LISTASEQUENCIAL_ZIP_PAGINA).
# The ZIP holds the installed tree, bin/ include/ lib/ share/, as
# `cmake --install` makes it, so that CMAKE_PREFIX_PATH and PKG_CONFIG_PATH
# find it where it is unzipped; the READMEs, the licence, the changelog,
# the documents and lista.html are at its top, where a user looks first.
if(NOT WIN32 OR NOT _lista_type STREQUAL "SHARED_LIBRARY")
    message(FATAL_ERROR "LISTASEQUENCIAL_ZIP packages a Windows DLL build (the mingw-shared preset)")
endif()
set(LISTASEQUENCIAL_ZIP_ESTATICA "" CACHE PATH "The static MinGW-w64 build the ZIP takes the programs and the static library from")
set(LISTASEQUENCIAL_ZIP_PAGINA "" CACHE FILEPATH "lista.html, the page in one file, from the web build")
foreach(_variavel LISTASEQUENCIAL_ZIP_ESTATICA LISTASEQUENCIAL_ZIP_PAGINA)
    if(NOT ${_variavel})
        message(FATAL_ERROR "LISTASEQUENCIAL_ZIP needs ${_variavel}")
    endif()
endforeach()

# The import library MSVC's linker (or lld-link) reads, made by llvm-dlltool
# from a module-definition file of the DLL's exports: the functions of the
# symbols file, which the exports test checks against the DLL itself.
find_program(LISTASEQUENCIAL_DLLTOOL NAMES llvm-dlltool llvm-dlltool-14)
mark_as_advanced(LISTASEQUENCIAL_DLLTOOL)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/liblistasequencial${PROJECT_VERSION_MAJOR}.symbols _linhas REGEX "^ ")
set(_exportacoes "")
foreach(_linha IN LISTS _linhas)
    if(_linha MATCHES "^ ([A-Za-z_][A-Za-z0-9_]*)@Base ")
        string(APPEND _exportacoes "    ${CMAKE_MATCH_1}\n")
    endif()
endforeach()
set(_def ${PROJECT_BINARY_DIR}/ListaSequencial.def)
file(GENERATE OUTPUT ${_def} CONTENT "LIBRARY $<TARGET_FILE_NAME:ListaSequencial>\nEXPORTS\n${_exportacoes}")
install(FILES ${_def} DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT zip)
if(LISTASEQUENCIAL_DLLTOOL)
    set(_lib_msvc ${PROJECT_BINARY_DIR}/ListaSequencial.lib)
    add_custom_command(OUTPUT ${_lib_msvc}
        COMMAND ${LISTASEQUENCIAL_DLLTOOL} -m i386:x86-64 -d ${_def} -l ${_lib_msvc}
        DEPENDS ${_def}
        COMMENT "Making the import library for MSVC, ListaSequencial.lib"
        VERBATIM)
    add_custom_target(listasequencial_lib_msvc ALL DEPENDS ${_lib_msvc})
    install(FILES ${_lib_msvc} DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT zip)
else()
    message(WARNING "llvm-dlltool not found: the ZIP will lack ListaSequencial.lib, the import library for MSVC "
        "(Debian: apt-get install llvm)")
endif()

# What only the ZIP holds, in a component of its own (the import library
# for MSVC and its .def above).
install(FILES
    ${PROJECT_SOURCE_DIR}/README.md
    ${PROJECT_SOURCE_DIR}/README.pt-BR.md
    ${PROJECT_SOURCE_DIR}/LICENSE
    ${PROJECT_SOURCE_DIR}/CHANGELOG.md
    ${LISTASEQUENCIAL_ZIP_PAGINA}
    DESTINATION . COMPONENT zip)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/doc/ DESTINATION doc COMPONENT zip)

set(CPACK_PACKAGE_NAME ListaSequencial)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the ListaSequencial authors")
set(CPACK_PACKAGE_FILE_NAME ListaSequencial-${PROJECT_VERSION}-win64)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR ZIP)
set(CPACK_STRIP_FILES ON)
# Each entry: a build, its project, the component taken from it, and "/".
# The header and the package configuration file, the same in both builds,
# come from both.
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${LISTASEQUENCIAL_ZIP_ESTATICA};ListaSequencial;programs;/"
    "${LISTASEQUENCIAL_ZIP_ESTATICA};ListaSequencial;development;/"
    "${PROJECT_BINARY_DIR};ListaSequencial;runtime;/"
    "${PROJECT_BINARY_DIR};ListaSequencial;development;/"
    "${PROJECT_BINARY_DIR};ListaSequencial;zip;/")
include(CPack)
