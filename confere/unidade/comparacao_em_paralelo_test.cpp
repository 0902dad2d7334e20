// SPDX-License-Identifier: MIT
// A class is checked on several threads, each comparing its own programs
// with the model: the comparisons share nothing, not even the model's
// stand-in for the null handle. The race shows under ThreadSanitizer.

#include "julgamento.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(ConfereAtribuicao, ProgramsAreComparedOnSeveralThreadsAtOnce)
{
    confere::Programa programa(2);
    programa[1].op = protocolo::Op::insere_final;
    programa[1].lista = protocolo::kNulo;
    confere::Rodada r;
    r.observacoes.resize(2);
    r.observacoes[0].resultado = 1;
    r.observacoes[0].listas[0].existe = true;
    r.observacoes[1].passo = 1;
    r.observacoes[1].listas[0].existe = true;
    std::atomic<int> diferencas{0};
    std::vector<std::thread> threads;
    threads.reserve(4);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int k = 0; k < 2000; ++k)
                diferencas += confere::compara(programa, r, protocolo::Leitura::memoria).houve ? 1 : 0;
        });
    }
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(diferencas, 0);
}

}  // namespace
