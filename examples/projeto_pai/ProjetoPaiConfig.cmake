# SPDX-License-Identifier: MIT
include(CMakeFindDependencyMacro)
find_dependency(ListaSequencial 1.0 CONFIG)
include("${CMAKE_CURRENT_LIST_DIR}/ProjetoPaiTargets.cmake")
