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
    std::string nome;
    std::string caminho;
};

// The submissions of the folder, one subfolder or C or C++ file each, in
// the order of their names.
std::vector<Submissao> submissoes_da_turma(const std::string &pasta);

// The table: a header, then one row per submission in the same order.
std::vector<std::vector<std::string>> tabela_da_turma(const std::vector<Submissao> &turma,
                                                      const std::vector<Resultado> &resultados);

// Checks each submission with `confere` (which gives each its own sandbox)
// on `trabalhadores` threads, reporting each one done on standard error.
std::vector<Resultado> confere_em_paralelo(const std::vector<Submissao> &turma, unsigned trabalhadores,
                                           const std::function<Resultado(const Submissao &)> &confere);

}  // namespace confere
