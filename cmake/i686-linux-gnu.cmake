# SPDX-License-Identifier: MIT
# Cross-compiling for 32-bit x86 Linux with Debian's cross compilers
# (g++-i686-linux-gnu); the programs and tests run under qemu-user
# (Debian: qemu-user), which finds the target's C library in its sysroot.
#   cmake -S . -B build-i686 -DCMAKE_TOOLCHAIN_FILE=cmake/i686-linux-gnu.cmake
set(_processador i686)
set(_triplet i686-linux-gnu)
set(_qemu qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cruzado.cmake)
