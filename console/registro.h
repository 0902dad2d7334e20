// SPDX-License-Identifier: MIT
// The record's rules, shared by the commands, the class file and the page: a
// record is described by five texts, its name is its bytes up to the
// terminator, and a grade is written in its shortest exact form.
#pragma once

#include "ListaSequencial.h"
#include "palavras.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace console {

// The five texts that describe a record, in this order: MATRICULA NAME N1 N2 N3.
using CamposDoRegistro = std::array<std::string_view, 5>;

// The most bytes a name holds: the module's field, less its terminator.
constexpr std::size_t maior_nome = sizeof(aluno{}.nome) - 1;

// The record that `campos` describe, padding zeroed, so the same record is
// the same bytes wherever it came from: its name UTF-8 text of at most
// maior_nome bytes without control characters (C0, tab and line breaks
// included, DEL and C1), its grades with a decimal mark that `marca` allows.
// False with the reason in `motivo`, in which the name field is called
// `rotulo_do_nome` ("name", "nome").
bool registro_de(const CamposDoRegistro &campos, std::string_view rotulo_do_nome, MarcaDecimal marca, aluno &al,
                 std::string &motivo);

// The refusal of `palavra` as the integer that `rotulo` names (a matricula,
// a position, in the language of the messages): one that le_inteiro32 does
// not read.
std::string nao_e_inteiro(std::string_view rotulo, std::string_view palavra);

// A record's name: its bytes up to the terminator, never past the field (a
// name that fills the field has no terminator).
std::string_view nome_de(const aluno &al);

// Appends a grade in the shortest decimal form that reads back to the same
// float: 9.25, 10, 0.1, 1e-45.
void acrescenta_nota(std::string &saida, float nota);

// The same, as a text of its own.
std::string nota_curta(float nota);

// The same, its decimal point written as `marca` (a comma, for people or a
// file that use one).
std::string nota_curta(float nota, std::string_view marca);

// A list's records in order, read back through the module's own lookup.
inline std::vector<aluno> registros_de(const Lista *li)
{
    std::vector<aluno> registros;
    const int n = tamanho_lista(li);
    for (int32_t pos = 1; pos <= n; ++pos) {
        aluno al;
        if (consulta_lista_pos(li, pos, &al) == 1)
            registros.push_back(al);
    }
    return registros;
}

}  // namespace console
