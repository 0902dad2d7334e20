// SPDX-License-Identifier: MIT
// Waiting at the prompt for what is typed, or for Ctrl-C (POSIX). A flag
// that the signal handler sets is not enough: a Ctrl-C that lands after the
// flag was looked at and before the read starts would leave the read
// waiting for a whole line. The handler also writes a byte to a pipe of the
// program's own, and the wait looks at the pipe and the terminal together,
// so that it returns whether the Ctrl-C came before it or during it.
#pragma once

namespace console {

// Makes the pipe, once, before the handler is installed; false when it
// cannot be made, and the wait then only looks at the terminal.
bool prepara_a_espera_de_teclas();

// Wakes the wait that is on, or the next one. Called from the SIGINT
// handler: it only writes to the pipe.
void acorda_a_espera_de_teclas() noexcept;

// Forgets every Ctrl-C pressed before now (the one a wait already answered,
// or one pressed while a command ran): called before each line is read.
void esquece_os_ctrl_c_anteriores() noexcept;

// Waits until `fd` has something to read (true), or until Ctrl-C was pressed
// since esquece_os_ctrl_c_anteriores() (false).
bool espera_o_que_for_digitado(int fd);

}  // namespace console
