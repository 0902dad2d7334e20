// SPDX-License-Identifier: MIT
// The Windows console, whatever its code page: what the program writes
// (UTF-8) shows as written, and what is typed reaches it as UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace console {

// While this lives, what the program writes through standard output and
// standard error, where these are the console, reaches the console as
// UTF-16 characters (WriteConsoleW), as written: a pipe takes the bytes,
// and a thread of its own converts whole characters and writes them. The
// console's code pages are left as they are. Output that is redirected is
// left alone: UTF-8 bytes. Make it before anything is written, and only one.
class SaidaParaOConsole {
public:
    SaidaParaOConsole();
    // Writes what is left and gives standard output and standard error
    // back to the console.
    ~SaidaParaOConsole();
    SaidaParaOConsole(const SaidaParaOConsole &) = delete;
    SaidaParaOConsole &operator=(const SaidaParaOConsole &) = delete;

private:
    void devolve_ao_console();

    int saida_de_antes_ = -1;   // the console's standard output, kept aside
    int erros_de_antes_ = -1;   // its standard error
    int escrita_ = -1;          // the pipe's writing end
    void *escritor_ = nullptr;  // the thread
};

// Returns once what was written so far is on the console (or after a
// while, should it not get there): before a read, so that the prompt shows
// before what is typed.
void espera_a_saida_chegar_ao_console();

// How many of the bytes of `texto` end with a whole UTF-8 character: all
// but a last character cut short, whose other bytes are still to come.
std::size_t sem_o_ultimo_cortado(std::string_view texto);

// Whether standard input is a console, where a person types.
bool entrada_e_um_console();

// What is typed at the console, read as UTF-16 characters (the console's
// own, whatever its code page) and given as UTF-8 bytes.
class LeitorDoConsole {
public:
    // Like _read: the bytes put in `destino` (at most `tamanho`), 0 at the
    // end of the input (Ctrl-Z at the start of a line) or when Ctrl-C cut
    // the read short (GetLastError() then says so), -1 when reading failed.
    int le(char *destino, unsigned tamanho);

private:
    std::wstring lidos_;    // a high surrogate waiting for its other half
    std::string pendente_;  // converted, not yet given
};

}  // namespace console
