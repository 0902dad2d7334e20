# SPDX-License-Identifier: MIT
# Cross-compiling for 64-bit Arm Linux with Debian's cross compilers
# (g++-aarch64-linux-gnu); the programs and tests run under qemu-user
# (Debian: qemu-user), which finds the target's C library in its sysroot.
#   cmake -S . -B build-aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(_processador aarch64)
set(_triplet aarch64-linux-gnu)
set(_qemu qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cruzado.cmake)
