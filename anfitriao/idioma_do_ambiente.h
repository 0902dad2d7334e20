// SPDX-License-Identifier: MIT
// The language of the messages that the user's environment asks for.
#pragma once

#include <string>

namespace console {

// The catalogue that LANGUAGE, LC_ALL, LC_MESSAGES and LANG ask for, as
// idioma_pedido chooses it; when none of them is set, on Windows, the
// language of the user's interface. Empty for English.
std::string idioma_do_ambiente();

}  // namespace console
