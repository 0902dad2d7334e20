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

// The record that five texts (MATRICULA NAME N1 N2 N3) describe, padding
// zeroed; false with the reason, whose name field is called `rotulo_do_nome`.
// The class file and the console's commands hold records to the same rules.
bool registro_de(const std::string *campos, const char *rotulo_do_nome, aluno &al, std::string &motivo);

// A record's name: its bytes up to the terminator, never past the field (a
// name that fills the field has no terminator).
std::string_view nome_de(const aluno &al);

// A grade in the shortest decimal form that reads back to the same float
// (as escreve_csv writes it): 9.25, 10, 0.1, 1e-45.
std::string nota_curta(float nota);

}  // namespace console
