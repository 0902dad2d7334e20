// SPDX-License-Identifier: MIT
// Text from a submission's side (the compiler's diagnostics of its code,
// what its programs print) made safe to show a teacher on a terminal or in
// a table.
#pragma once

#include <string>
#include <string_view>

namespace confere {

// `texto` with every character a terminal takes as an order written as
// \xNN, a byte at a time, as the console shows a control character: C0
// controls (escape, carriage return, backspace) but the line end and the
// tab, DEL, C1 controls, the bidirectional overrides and isolates that
// reorder what is shown, and any byte that is not UTF-8 (a lone 0x9b is a
// CSI to an 8-bit terminal). Lines, tabs and UTF-8 text stay as they are.
std::string texto_visivel(std::string_view texto);

}  // namespace confere
