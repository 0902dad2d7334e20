// SPDX-License-Identifier: MIT
// The class file: CSV (RFC 4180) with the header "matricula,nome,n1,n2,n3"
// and one record per line in list order.
#pragma once

#include "ListaSequencial.h"

#include <string>
#include <string_view>
#include <vector>

namespace console {

// Why a file was refused: the 1-based line of the file and the reason.
struct FalhaCsv {
    long linha = 0;
    std::string motivo;
};

// Parses a whole file. On success fills `registros` (at most
// CAPACIDADE_LISTA, in file order) and returns true; otherwise returns false,
// fills `falha` and leaves `registros` empty. Accepts LF and CRLF.
bool le_csv(std::string_view texto, std::vector<aluno> &registros, FalhaCsv &falha);

// Writes `registros` as a file: the header, then one LF-terminated line per
// record; grades in the shortest form that reads back to the same float.
std::string escreve_csv(const std::vector<aluno> &registros);

}  // namespace console
