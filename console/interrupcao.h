// SPDX-License-Identifier: MIT
// Ctrl-C at an interactive prompt: the program's signal handler asks for an
// interruption, and work that may take long (reading a file) looks at the
// request between steps and gives up, changing nothing. Safe to call from a
// signal handler.
#pragma once

namespace console {

// Asks whatever runs now to stop.
void pede_interrupcao() noexcept;

// Whether an interruption was asked for since the last esquece_interrupcao().
bool interrompido() noexcept;

// Forgets the request, before the next line runs.
void esquece_interrupcao() noexcept;

}  // namespace console
