// SPDX-License-Identifier: MIT
// The words the report and the class's table say a result with, in the
// user's language: a verdict's state, a submission in one line, and why a
// path holds no module.
#pragma once

#include "verificacao.h"

#include <string>
#include <string_view>

namespace confere {

// "passes", "fails", "crashes", "does not finish" or "not run".
std::string estado_dito(Estado estado);

// A checked submission in one line: how many of the module's operations
// pass, or that it does not compile, holds no module or could not be
// checked, and why.
std::string resumo_da_submissao(const Resultado &r);

// Text from a submission's side (a student's name from a class folder, what
// made the check throw) as it may be shown on one line of a terminal or in
// a table's cell: every character a terminal takes as an order escaped as
// \xNN, the line end and the tab too.
std::string numa_linha(std::string_view texto);

// Why `caminho` holds no module to check: the system's reason when it
// cannot be read (a path that does not exist), or what a folder holds
// instead.
std::string sem_modulo_dito(const std::string &caminho);

}  // namespace confere
