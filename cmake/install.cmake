# SPDX-License-Identifier: MIT
# Install rules: the header, the library, a CMake package and a pkg-config
# file, so that find_package(ListaSequencial) and pkg-config both find it.
include(CMakePackageConfigHelpers)

set(LISTASEQUENCIAL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/ListaSequencial)

#
# Each file belongs to one of three components, the packages a distribution
# makes of them: `runtime` (the shared library under its SONAME),
# `development` (header, static library or the link-time .so name, CMake and
# pkg-config files, section 3 pages) and `programs` (lista_demo, the console,
# section 1 pages).
#
# The targets file is named after the library's kind, ListaSequencialTargets
# for the shared one and ListaSequencial_staticTargets for the static one,
# so that the two builds install into one tree side by side; the package
# configuration file, the same from both, loads each one present.
set(LISTASEQUENCIAL_EXPORTACAO ${LISTASEQUENCIAL_NOME}Targets)
install(TARGETS ListaSequencial
    EXPORT ${LISTASEQUENCIAL_EXPORTACAO}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT development
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES src/ListaSequencial.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development)
if(TARGET lista_demo)
    install(TARGETS lista_demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
endif()

install(EXPORT ${LISTASEQUENCIAL_EXPORTACAO}
    FILE ${LISTASEQUENCIAL_EXPORTACAO}.cmake
    NAMESPACE ListaSequencial::
    DESTINATION ${LISTASEQUENCIAL_CMAKE_DIR}
    COMPONENT development)

configure_package_config_file(cmake/ListaSequencialConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/ListaSequencialConfig.cmake
    INSTALL_DESTINATION ${LISTASEQUENCIAL_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/ListaSequencialConfigVersion.cmake
    VERSION ${PROJECT_VERSION}
    COMPATIBILITY SameMajorVersion)
install(FILES
    ${CMAKE_CURRENT_BINARY_DIR}/ListaSequencialConfig.cmake
    ${CMAKE_CURRENT_BINARY_DIR}/ListaSequencialConfigVersion.cmake
    DESTINATION ${LISTASEQUENCIAL_CMAKE_DIR}
    COMPONENT development)

# pkg-config: the file finds its prefix from its own place (${pcfiledir}),
# so the tree is right wherever `cmake --install --prefix` puts it. Under
# /usr (the system's packages, never moved) it names /usr, so that
# pkg-config leaves out the compiler's own search paths.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(LISTASEQUENCIAL_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
    file(RELATIVE_PATH _pc_up "/p/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/p")
    string(REGEX REPLACE "/$" "" _pc_up "${_pc_up}")
    set(LISTASEQUENCIAL_PC_PREFIX "\${pcfiledir}/${_pc_up}")
endif()
foreach(_dir LIBDIR INCLUDEDIR)
    if(IS_ABSOLUTE "${CMAKE_INSTALL_${_dir}}")
        set(LISTASEQUENCIAL_PC_${_dir} "${CMAKE_INSTALL_${_dir}}")
    else()
        set(LISTASEQUENCIAL_PC_${_dir} "\${prefix}/${CMAKE_INSTALL_${_dir}}")
    endif()
endforeach()
if(_lista_type STREQUAL "SHARED_LIBRARY")
    set(LISTASEQUENCIAL_PC_CFLAGS "-DLISTASEQUENCIAL_SHARED")
else()
    set(LISTASEQUENCIAL_PC_CFLAGS "")
endif()
# pkg-config's name is the library's, in lower case: listasequencial or
# listasequencial_static.
string(TOLOWER ${LISTASEQUENCIAL_NOME} LISTASEQUENCIAL_PC_NOME)
configure_file(cmake/listasequencial.pc.in ${CMAKE_CURRENT_BINARY_DIR}/${LISTASEQUENCIAL_PC_NOME}.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${LISTASEQUENCIAL_PC_NOME}.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)
