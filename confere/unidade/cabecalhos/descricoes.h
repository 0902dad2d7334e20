// SPDX-License-Identifier: MIT
// The descriptions the probe gives of the headers in this folder, each
// built in a file of its own with that header in a namespace, as the probe
// is built with a student's.
#pragma once

#include <string>

std::string descricao_do_curso();
std::string descricao_do_errado();
