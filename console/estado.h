// SPDX-License-Identifier: MIT
// A session's state: what the commands act on and a session keeps from line
// to line.
#pragma once

#include "csv.h"

#include "ListaSequencial.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace console {

class Arquivos;

// The lists of a session, by name.
using ListasPorNome = std::map<std::string, Lista *, std::less<>>;

// The most lists a session holds: a teacher's dozens of classes fit, and a
// script that creates lists without end is refused before memory runs out.
constexpr std::size_t maximo_de_listas = 1000;

// The session's lists, the dialect of each list loaded from a file, and
// where files are read and written (not owned). A command that ran may
// leave a note for the user in `aviso`.
struct Estado {
    explicit Estado(Arquivos &onde) : arquivos(onde) {}

    ListasPorNome listas;
    std::map<std::string, Dialeto, std::less<>> dialetos;
    Arquivos &arquivos;
    std::string aviso;

    // The user's decimal mark, ',' or '.', which chooses the dialect of a
    // list saved without one; '\0': the mark of the messages' language.
    char marca_decimal = '\0';

    // The records each list held when it was created, loaded or last saved:
    // a list that holds other records now has changes that are not saved.
    std::map<std::string, std::vector<aluno>, std::less<>> guardadas;
};

}  // namespace console
