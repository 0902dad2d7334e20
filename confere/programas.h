// SPDX-License-Identifier: MIT
// Programs of operations, as steps: made for each operation to reach its
// edge cases, replayed on the model, shrunk to a shortest failing one, and
// written as lista console lines.
#pragma once

#include "pecas/protocolo.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace confere {

using protocolo::Op;
using protocolo::Passo;
using Programa = std::vector<Passo>;

// The fifteen operations of the module, by name, in the header's order.
struct OperacaoDoModulo {
    const char *nome;
    Op operacao;
};
extern const OperacaoDoModulo operacoes_do_modulo[protocolo::kOperacoesDoModulo];
constexpr int kOperacoes = protocolo::kOperacoesDoModulo;

const char *nome_da_operacao(Op operacao);

// How a program starts its lists: written into their memory (define steps),
// when the checker knows where the module keeps them; otherwise made with
// insere_lista_final, or with insere_lista_inicio from the last record back.
enum class Preparo { pela_memoria, por_insercoes, por_insercoes_no_inicio };

// The programs that check `alvo`, the same ones on every run: its edge cases
// (empty lists, of one, 99 and 100 records, the null handle, a list already
// released, positions 0, 1, qtd and qtd + 1, numbers missing, repeated and
// at the int limits, a second list beside the first), then programs drawn
// from a fixed seed that mix it with other operations.
std::vector<Programa> programas_para(Op alvo, Preparo preparo);

// The programs that check the readers the runner reads lists with, when it
// reads them through the operations: tamanho_lista and consulta_lista_pos,
// on lists made as `preparo` says.
std::vector<Programa> programas_dos_leitores(Preparo preparo);

// What the model expects of each step, and the model's lists as they stand.
struct Esperado {
    int32_t resultado = 0;
    std::string saida;          // imprime_lista's listing
    bool tem_registro = false;  // a lookup: the caller's record afterwards
    aluno registro{};
};

class Replay {
public:
    // Runs a step on the model and says what the module should have done.
    Esperado passo(const Passo &p);
    bool existe(int lista) const;
    const std::vector<aluno> &dados(int lista) const;

private:
    struct Lista {
        bool existe = false;
        std::vector<aluno> dados;
    };
    Lista listas_[protocolo::kListas];
};

// imprime_lista's listing of these records.
std::string listagem(const std::vector<aluno> &dados);

// A shortest program that still `falha`: steps removed, then lists made
// shorter and values made simpler (small matriculas, short names, whole or
// half grades), while it keeps failing; at most `tentativas` tries.
Programa encolhe(const Programa &programa, const std::function<bool(const Programa &)> &falha, int tentativas);

// The program as lines a student types into lista, the lists named a, b and
// c, grades written with `marca` as their decimal mark.
std::vector<std::string> linhas_do_console(const Programa &programa, const std::string &marca);

// The case as the report shows it: whole when it is short; otherwise its
// first and last lines around a comment that says how many are left out.
std::vector<std::string> caso_na_tela(const std::vector<std::string> &caso);

}  // namespace confere
