# SPDX-License-Identifier: MIT
message(FATAL_ERROR
    "GoogleTest was not found when this build was configured, so the tests were not built.\n"
    "Install it (Debian/Ubuntu: apt-get install libgtest-dev; Fedora: dnf install gtest-devel; "
    "Homebrew: brew install googletest) or point CMake at it with -DGTest_DIR=..., then configure again.")
