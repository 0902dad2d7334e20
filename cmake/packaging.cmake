# SPDX-License-Identifier: MIT
# Debian packages with CPack, from one shared build (see the `deb` presets):
#   liblistasequencial1     the shared library under its SONAME
#   liblistasequencial-dev  header, .so link, CMake and pkg-config files,
#                           section 3 pages
#   listasequencial-tools   lista_demo and the console, section 1 pages
#   listasequencial-confere lista-confere, the checker of a student's module,
#                           with the pieces it links each submission with
# Each carries the Debian copyright file made from LICENSE and a Debian
# changelog. Build them with `cmake --workflow --preset deb`.

# lintian (--pedantic) reports no error. The warnings left:
#   initial-upload-closes-no-bugs  the first changelog entry closes no
#       Debian bug: these packages are not uploaded to Debian;
#   maintscript-calls-ldconfig     CPack writes postinst and postrm scripts
#       that call ldconfig; the package declares the ldconfig trigger too,
#       and replacing CPack's scripts with empty ones only trades this for
#       maintainer-script-empty.

set(LISTASEQUENCIAL_DEB_MAINTAINER "ListaSequencial authors <listasequencial@example.org>"
    CACHE STRING "Maintainer field of the Debian packages")
set(LISTASEQUENCIAL_DEB_RELEASE 1 CACHE STRING "Debian revision of the packages")

set(_deb_runtime liblistasequencial${PROJECT_VERSION_MAJOR})
set(_deb_dev liblistasequencial-dev)
set(_deb_tools listasequencial-tools)
set(_deb_confere listasequencial-confere)
set(_deb_version ${PROJECT_VERSION}-${LISTASEQUENCIAL_DEB_RELEASE})

# /usr/share/doc/<package>/copyright, in the machine-readable format, the
# licence text taken from LICENSE.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE _licenca)
string(REGEX REPLACE "^MIT License\n\n[^\n]*\n\n" "" _licenca "${_licenca}")
string(REGEX REPLACE "\n+$" "" _licenca "${_licenca}")
string(REGEX REPLACE "\n\n" "\n.\n" _licenca "${_licenca}")
string(REGEX REPLACE "\n" "\n " _licenca "${_licenca}")
set(_copyright ${PROJECT_BINARY_DIR}/debian/copyright)
file(WRITE ${_copyright}.novo
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ListaSequencial
Upstream-Contact: ${LISTASEQUENCIAL_DEB_MAINTAINER}

Files: *
Copyright: 2026 the ListaSequencial authors
License: Expat

License: Expat
 ${_licenca}
")
configure_file(${_copyright}.novo ${_copyright} COPYONLY)

# /usr/share/doc/<package>/changelog.Debian.gz: one entry for this packaging
# of the release; the project's own history is CHANGELOG.md. The date is
# fixed so that the packages are reproducible.
set(_changelog ${PROJECT_BINARY_DIR}/debian/changelog.Debian)
file(WRITE ${_changelog}.novo
"listasequencial (${_deb_version}) unstable; urgency=medium

  * Packaged with CPack from the ListaSequencial ${PROJECT_VERSION} sources.
    The changes of each release are in CHANGELOG.md of the sources.

 -- ${LISTASEQUENCIAL_DEB_MAINTAINER}  Tue, 22 Dec 2026 00:00:00 +0000
")
configure_file(${_changelog}.novo ${_changelog} COPYONLY)
find_program(LISTASEQUENCIAL_GZIP gzip)
if(LISTASEQUENCIAL_GZIP)
    add_custom_command(OUTPUT ${_changelog}.gz
        COMMAND ${LISTASEQUENCIAL_GZIP} -9nc ${_changelog} > ${_changelog}.gz
        DEPENDS ${_changelog}
        VERBATIM)
    add_custom_target(listasequencial_changelog_debian ALL DEPENDS ${_changelog}.gz)
endif()

foreach(_componente runtime development programs confere)
    if(_componente STREQUAL "runtime")
        set(_pacote ${_deb_runtime})
    elseif(_componente STREQUAL "development")
        set(_pacote ${_deb_dev})
    elseif(_componente STREQUAL "confere")
        set(_pacote ${_deb_confere})
    else()
        set(_pacote ${_deb_tools})
    endif()
    set(_doc ${CMAKE_INSTALL_DATAROOTDIR}/doc/${_pacote})
    install(FILES ${_copyright} DESTINATION ${_doc} COMPONENT ${_componente})
    if(LISTASEQUENCIAL_GZIP)
        install(FILES ${_changelog}.gz DESTINATION ${_doc} COMPONENT ${_componente})
    endif()
endforeach()

set(CPACK_PACKAGE_NAME listasequencial)
# Each package's synopsis is the first line of its component's description.
# CPack puts the package summary in front of that line unless the summary
# is its own default, so it is set to that.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(CPACK_PACKAGE_VENDOR "the ListaSequencial authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${LISTASEQUENCIAL_DEB_MAINTAINER})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL runtime development programs confere)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${LISTASEQUENCIAL_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${LISTASEQUENCIAL_DEB_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SOURCE listasequencial)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${_deb_runtime})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
# The shlibs control file tells dpkg-shlibdeps what a program linked
# against this library needs; a new SONAME comes with a new package name.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# The loader's cache is refreshed through dpkg's ldconfig trigger, as
# lintian asks. (CPack also writes postinst and postrm scripts that call
# ldconfig themselves: redundant with the trigger, harmless.)
file(WRITE ${PROJECT_BINARY_DIR}/debian/triggers "activate-noawait ldconfig\n")
# The symbols file: each exported function with the version that brought
# it. A function added to the header must be added there with its version;
# configuring stops until it is.
set(_simbolos_fonte ${CMAKE_CURRENT_LIST_DIR}/liblistasequencial${PROJECT_VERSION_MAJOR}.symbols)
file(STRINGS ${PROJECT_SOURCE_DIR}/src/ListaSequencial.h _prototipos REGEX "^LISTA_API ")
file(STRINGS ${_simbolos_fonte} _listados REGEX "^ ")
list(LENGTH _prototipos _n_prototipos)
list(LENGTH _listados _n_listados)
foreach(_prototipo IN LISTS _prototipos)
    string(REGEX MATCH "([a-z_]+)\\(" _ "${_prototipo}")
    set(_funcao ${CMAKE_MATCH_1})
    if(NOT _listados MATCHES "(^|;) ${_funcao}@Base ")
        message(FATAL_ERROR "${_simbolos_fonte} does not list ${_funcao}: add it with the version that brings it")
    endif()
endforeach()
if(NOT _n_prototipos EQUAL _n_listados)
    message(FATAL_ERROR "${_simbolos_fonte} lists ${_n_listados} functions, the header declares ${_n_prototipos}")
endif()
configure_file(${_simbolos_fonte} ${PROJECT_BINARY_DIR}/debian/symbols COPYONLY)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA
    ${PROJECT_BINARY_DIR}/debian/triggers
    ${PROJECT_BINARY_DIR}/debian/symbols)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
"sequential list of student records (shared library)
ListaSequencial keeps up to 100 student records (registration number,
name and three grades) in one contiguous, fixed-capacity array, with a
C interface of fifteen operations: create and release, size and state,
insertion at the end, at the front or in order, removal by number (keeping
the order or filling the gap with the last record), at the front or at the
end, lookup by position or by number, and a listing.

This package contains the shared library.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME ${_deb_dev})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "${_deb_runtime} (= ${_deb_version})")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
"sequential list of student records (development files)
ListaSequencial keeps up to 100 student records (registration number,
name and three grades) in one contiguous, fixed-capacity array, with a
C interface of fifteen operations.

This package contains the header, the CMake package
(find_package(ListaSequencial)), the pkg-config file (listasequencial)
and the manual pages of the library, ListaSequencial(3) and one for each
operation.")

set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME ${_deb_tools})
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps finds the library the programs link in the build tree; the
# dependency on its package is the explicit one below.
get_target_property(_dir_biblioteca ListaSequencial LIBRARY_OUTPUT_DIRECTORY)
if(NOT _dir_biblioteca)
    set(_dir_biblioteca ${PROJECT_BINARY_DIR})
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${_dir_biblioteca})
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_DEPENDS "${_deb_runtime} (>= ${PROJECT_VERSION})")
set(CPACK_COMPONENT_PROGRAMS_DESCRIPTION
"sequential list of student records (programs)
ListaSequencial keeps up to 100 student records (registration number,
name and three grades) in one contiguous, fixed-capacity array, with a
C interface of fifteen operations.

This package contains lista_demo, a fixed demonstration of the list, and
lista, a console that runs the fifteen operations on named lists from a
script or interactively, and loads and saves classes as CSV files.")

# The checker builds each submission with the system's compilers, links it
# with its own objects and runs it in bubblewrap.
set(CPACK_DEBIAN_CONFERE_PACKAGE_NAME ${_deb_confere})
set(CPACK_DEBIAN_CONFERE_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_CONFERE_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_CONFERE_PACKAGE_DEPENDS
    "${_deb_runtime} (>= ${PROJECT_VERSION}), gcc, g++, binutils, bubblewrap")
set(CPACK_COMPONENT_CONFERE_DESCRIPTION
"checker of a student's own implementation of ListaSequencial
ListaSequencial keeps up to 100 student records in one contiguous array,
with a C interface of fifteen operations: the classic first exercise of a
data-structures course.

This package contains lista-confere, which builds a student's C or C++
module of the same interface and checks it against this one: the
interface, the demonstration, each operation against an executable model
with a shortest failing case, and its memory through the sanitizers, every
build and run inside a bubblewrap sandbox; or a whole class at once, into a
CSV table.")

set(CPACK_GENERATOR DEB)
include(CPack)
