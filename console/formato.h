// SPDX-License-Identifier: MIT
// What the console prints on standard output besides the module's own
// listing: a result, a record found by a lookup, a list as a table, and the
// lists that exist.
#pragma once

#include "estado.h"

#include "ListaSequencial.h"

#include <string>

namespace console {

// The decimal mark of the language of the messages: "." or ",".
const char *marca_decimal_para_pessoas();

// A result: the integer and a line break.
void imprime_inteiro(int valor);

// A lookup's result, then, when it found `al`, the record in the listing's
// four lines, written by the module itself from a list of its own. False,
// with nothing written, when that list cannot be allocated.
bool imprime_consulta(int resultado, const aluno &al);

// `li` as a table: a heading that says how full it is, then one row per
// record with its position, number, name and grades.
void imprime_tabela(const std::string &nome, const Lista *li);

// Each list with its size, in name order, or "no lists".
void imprime_listas(const ListasPorNome &listas);

}  // namespace console
