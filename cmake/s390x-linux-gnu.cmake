# SPDX-License-Identifier: MIT
# Cross-compiling for 64-bit big-endian IBM Z (s390x) Linux with Debian's cross compilers
# (g++-s390x-linux-gnu); the programs and tests run under qemu-user
# (Debian: qemu-user), which finds the target's C library in its sysroot.
#   cmake -S . -B build-s390x -DCMAKE_TOOLCHAIN_FILE=cmake/s390x-linux-gnu.cmake
set(_processador s390x)
set(_triplet s390x-linux-gnu)
set(_qemu qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cruzado.cmake)
