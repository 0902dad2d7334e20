// SPDX-License-Identifier: MIT
// lista-confere's command line: its options read, its usage and its help.
#pragma once

#include <string>

namespace confere {

struct Argumentos {
    std::string entrada;  // the file or folder of one submission
    std::string turma;    // or the class folder
    std::string csv = "lista-confere.csv";
    unsigned trabalhadores = 0;  // 0: one for each core
    bool sem_bwrap = false;
    int milissegundos = 1000;
};

// What the command line asks for.
enum class Pedido { conferir, ajuda, versao, erro };

struct Leitura {
    Pedido pedido = Pedido::conferir;
    // For an error, what is wrong, in the user's language; empty when the
    // usage alone says it (no file or folder given).
    std::string erro;
};

// Reads `argv` into `a`. "--" ends the options; an option's value may
// follow it or be joined to it with '=' (--csv=notas.csv).
Leitura le_argumentos(int argc, const char *const *argv, Argumentos &a);

// The usage's lines, as an error shows them.
std::string uso();

// --help: the usage, what the program does, its options and its exit
// status.
std::string ajuda();

// --version: the program, the package's version, the licence.
std::string versao();

}  // namespace confere
