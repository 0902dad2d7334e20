// SPDX-License-Identifier: MIT
// The interface a module must have beside the one a student's header gives:
// what differs, in sentences a student reads.
#pragma once

#include <string>
#include <vector>

namespace confere {

// The differences between `esperada`, the interface the checker's own
// header describes, and `encontrada`, the one the probe built with the
// student's header describes (both as sonda::descricao_da_interface()
// writes them), each a sentence in the user's language that names the field
// or the declaration expected and the one found. Empty when they agree.
std::vector<std::string> diferencas_da_interface(const std::string &esperada, const std::string &encontrada);

}  // namespace confere
