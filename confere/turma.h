// SPDX-License-Identifier: MIT
// A class checked at once: every submission of a folder, in parallel, with
// progress, a results table in CSV and a summary.
#pragma once

#include "csv.h"
#include "verificacao.h"

#include <functional>
#include <string>
#include <vector>

namespace confere {

struct Submissao {
    std::string matricula;  // from a name MATRICULA-NOME; empty otherwise
    std::string nome;       // as it may be shown: its control characters escaped
    std::string caminho;
};

// The submission named `nome` in the class folder `pasta`, a folder
// (`arquivo` false) or a C or C++ file: a file's name without its
// extension, the digits before a first '-' as the matrícula, '_' read as a
// blank ("112-J.R._Silva" is 112, "J.R. Silva"; "114-Ana.Maria.cpp" is 114,
// "Ana.Maria").
Submissao submissao_chamada(const std::string &pasta, const std::string &nome, bool arquivo);

// The submissions of the folder, one subfolder or C or C++ file each, in
// the order of their names.
std::vector<Submissao> submissoes_da_turma(const std::string &pasta);

// The table: a header, then one row per submission in the same order.
std::vector<std::vector<std::string>> tabela_da_turma(const std::vector<Submissao> &turma,
                                                      const std::vector<Resultado> &resultados);

// Checks each submission with `confere` (which gives each its own sandbox)
// on `trabalhadores` threads, reporting each one done on standard error.
// Whatever `confere` throws for one is that submission's result: it could
// not be checked, and why is in its `nao_conferido`.
std::vector<Resultado> confere_em_paralelo(const std::vector<Submissao> &turma, unsigned trabalhadores,
                                           const std::function<Resultado(const Submissao &)> &confere);

// The class in one sentence: how many submissions, how many pass every
// check, fail or leave one not run, and could not be checked.
std::string resumo_da_turma(const std::vector<Resultado> &resultados);

}  // namespace confere
