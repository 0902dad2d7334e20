// SPDX-License-Identifier: MIT
// Long random sequences of operations on several lists, checked step by
// step against a std::vector model.

#include "diferencial.h"
#include "lista_teste.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>

namespace {

std::vector<uint8_t> programa_aleatorio(uint32_t semente, size_t tamanho)
{
    std::mt19937 gerador(semente);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<uint8_t> p(tamanho);
    std::generate(p.begin(), p.end(), [&] { return static_cast<uint8_t>(byte(gerador)); });
    return p;
}

TEST(Model, RandomProgramsMatchTheVectorModel)
{
    std::FILE *descarte = std::fopen(teste::dispositivo_nulo, "w");  // listings are checked elsewhere
    ASSERT_NE(descarte, nullptr);
    for (uint32_t semente = 1; semente <= 200; ++semente) {
        const std::vector<uint8_t> p = programa_aleatorio(semente, 4000);
        std::string falha;
        teste::com_stdout_em(descarte, [&] { falha = diferencial::executa_programa(p.data(), p.size()); });
        ASSERT_EQ(falha, "") << "seed " << semente;
    }
    std::fclose(descarte);
}

}  // namespace
