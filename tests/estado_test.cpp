// SPDX-License-Identifier: MIT
// Creation, the three state queries and the null-handle convention.

#include "lista_teste.h"

#include <gtest/gtest.h>

#include <functional>

using namespace teste;

// Checks what a list reports about itself at its limits: new, filling, full, one below full, and
// absent. Tests that need a real list hold it in a ListaPtr, which calls libera_lista when the
// test ends, even after a failed ASSERT. Answers are compared as exact ints: the state queries
// give 0, 1 or a count, and -1 for a null handle, while the other operations give 0 for it.
TEST(Creation, NewListIsEmptyAndNotFull)
{
    ListaPtr li = nova_lista();
    ASSERT_NE(li, nullptr);
    EXPECT_EQ(tamanho_lista(li.get()), 0);
    EXPECT_EQ(lista_vazia(li.get()), 1);
    EXPECT_EQ(lista_cheia(li.get()), 0);
    EXPECT_EQ(captura_stdout([&] { imprime_lista(li.get()); }), "");
}

// Fails if two handles share storage or a counter, since the record put in a would then show in b.
TEST(Creation, ListsAreIndependent)
{
    ListaPtr a = nova_lista();
    ListaPtr b = nova_lista();
    insere_lista_final(a.get(), faz_aluno(1));
    EXPECT_EQ(tamanho_lista(a.get()), 1);
    EXPECT_EQ(tamanho_lista(b.get()), 0);
}

TEST(State, QueriesTrackSizeUpToCapacity)
{
    ListaPtr li = nova_lista();
    for (int32_t i = 0; i < CAPACIDADE_LISTA; ++i) {
        // Asked before the insertion, so it covers sizes 0 to 99; the checks after the insertion
        // cover 1 to 100.
        EXPECT_EQ(lista_cheia(li.get()), 0) << "with " << i << " records";
        ASSERT_EQ(insere_lista_final(li.get(), faz_aluno(i)), 1);
        EXPECT_EQ(tamanho_lista(li.get()), i + 1);
        EXPECT_EQ(lista_vazia(li.get()), 0);
    }
    EXPECT_EQ(lista_cheia(li.get()), 1);
    // The literal pins the capacity itself: a changed CAPACIDADE_LISTA would pass the loop and
    // fail here.
    EXPECT_EQ(tamanho_lista(li.get()), 100);

    ASSERT_EQ(remove_lista_final(li.get()), 1);
    EXPECT_EQ(lista_cheia(li.get()), 0);
    EXPECT_EQ(tamanho_lista(li.get()), 99);
}

TEST(NullHandle, EveryOperationFailsQuietly)
{
    const aluno al = faz_aluno(42, "Sentinela");
    // The lookups get somewhere to write; a refused lookup must leave it be.
    aluno destino = preenchido(0x5A);
    const aluno sentinela = destino;
    const struct {
        const char *operacao;
        std::function<int()> chamada;
        int esperado;
    } casos[] = {
        {"tamanho_lista", [] { return tamanho_lista(nullptr); }, -1},
        {"lista_cheia", [] { return lista_cheia(nullptr); }, -1},
        {"lista_vazia", [] { return lista_vazia(nullptr); }, -1},
        {"insere_lista_final", [&] { return insere_lista_final(nullptr, al); }, 0},
        {"insere_lista_inicio", [&] { return insere_lista_inicio(nullptr, al); }, 0},
        {"insere_lista_ordenada", [&] { return insere_lista_ordenada(nullptr, al); }, 0},
        {"remove_lista", [] { return remove_lista(nullptr, 42); }, 0},
        {"remove_lista_otimizado", [] { return remove_lista_otimizado(nullptr, 42); }, 0},
        {"remove_lista_inicio", [] { return remove_lista_inicio(nullptr); }, 0},
        {"remove_lista_final", [] { return remove_lista_final(nullptr); }, 0},
        {"consulta_lista_pos", [&] { return consulta_lista_pos(nullptr, 1, &destino); }, 0},
        {"consulta_lista_mat", [&] { return consulta_lista_mat(nullptr, 42, &destino); }, 0},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.operacao);
        std::string saida;
        // A value that no row expects, so a result never assigned cannot pass for -1 or 0.
        int resultado = 1234;
        saida = captura_stdout([&] { resultado = caso.chamada(); });
        EXPECT_EQ(resultado, caso.esperado);
        EXPECT_EQ(saida, "");
    }
    // One comparison after the loop covers both lookups, the only rows given destino.
    EXPECT_EQ(bytes_de(destino), bytes_de(sentinela));
    EXPECT_EQ(captura_stdout([] { imprime_lista(nullptr); }), "");
    libera_lista(nullptr);
}
