# SPDX-License-Identifier: MIT
# What the Linux cross toolchain files share: Debian's cross compilers for
# the triplet, its sysroot as the only place to look for the target's files,
# and qemu-user as the emulator that runs the programs and tests.
#   Set _processador, _triplet and _qemu, then include this file.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${_processador})

set(_sysroot /usr/${_triplet})
find_program(CMAKE_C_COMPILER NAMES ${_triplet}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${_triplet}-g++ REQUIRED)

set(CMAKE_FIND_ROOT_PATH ${_sysroot})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(LISTASEQUENCIAL_QEMU NAMES ${_qemu} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${LISTASEQUENCIAL_QEMU} -L ${_sysroot})
