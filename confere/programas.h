// SPDX-License-Identifier: MIT
// Programs of operations for the differential harness, as steps: made for
// each operation to reach its edge cases, encoded in the harness's bytes,
// shrunk to a shortest failing one, and written as lista console lines.
#pragma once

#include "diferencial.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace confere {

using diferencial::Operacao;

// One operation on one of the harness's lists (slot 3 is the null handle),
// with the bytes of its arguments as the harness reads them.
struct Passo {
    Operacao operacao;
    int lista;
    std::vector<uint8_t> argumentos;
};
using Programa = std::vector<Passo>;

// The fifteen operations of the module, by name, in the header's order.
struct OperacaoDoModulo {
    const char *nome;
    Operacao operacao;
};
extern const OperacaoDoModulo operacoes_do_modulo[15];

std::vector<uint8_t> bytes_de(const Programa &programa);
std::string em_hexadecimal(const std::vector<uint8_t> &bytes);

// The programs that check `alvo`, the same ones on every run: its edge
// cases (empty, one-record and full lists, the null handle, positions 0,
// 1, qtd and qtd + 1, numbers missing, repeated and at the int limits),
// then programs drawn from a fixed seed, which mix it with the operations
// in `apoio`.
std::vector<Programa> programas_para(Operacao alvo, const std::vector<Operacao> &apoio);

// The programs that check the two readers the harness reads lists with.
std::vector<Programa> programas_dos_leitores();

// A shortest program that still `falha`: steps removed while it keeps
// failing, at most `tentativas` tries.
Programa encolhe(const Programa &programa, const std::function<bool(const Programa &)> &falha, int tentativas);

// The program as lines a student types into lista, the harness's lists
// named a, b and c.
std::vector<std::string> linhas_do_console(const Programa &programa);

// The name of the operation `passo` runs (enche and esvazia run the
// insertion and the removal at the end).
const char *nome_da_operacao(Operacao operacao);

}  // namespace confere
