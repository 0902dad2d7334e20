// SPDX-License-Identifier: MIT
// The console listing, byte for byte.

#include "lista_teste.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>

using namespace teste;

namespace {

std::string lista_impressa(const std::vector<aluno> &registros)
{
    ListaPtr li = nova_lista();
    for (const aluno &al : registros)
        insere_lista_final(li.get(), al);
    return captura_stdout([&] { imprime_lista(li.get()); });
}

const char *const separador = "-------------------------------\n";

TEST(Listing, WritesFourLinesPerRecord)
{
    EXPECT_EQ(lista_impressa({faz_aluno(1, "Dalvia", 9.7f, 6.7f, 8.4f)}),
              std::string("Matricula: 1\n"
                          "Nome: Dalvia\n"
                          "Notas: 9.700000 6.700000 8.400000\n") +
                  separador);
}

TEST(Listing, RecordsFollowEachOtherInListOrder)
{
    EXPECT_EQ(lista_impressa({faz_aluno(2, "B", 0.0f, 0.0f, 0.0f), faz_aluno(1, "A", 0.0f, 0.0f, 0.0f)}),
              std::string("Matricula: 2\nNome: B\nNotas: 0.000000 0.000000 0.000000\n") + separador +
                  "Matricula: 1\nNome: A\nNotas: 0.000000 0.000000 0.000000\n" + separador);
}

TEST(Listing, FormatsFieldsAtTheirExtremes)
{
    const struct {
        aluno al;
        const char *esperado;
    } casos[] = {
        {faz_aluno(-5, "", -0.5f, 0.125f, 100.0f), "Matricula: -5\nNome: \nNotas: -0.500000 0.125000 100.000000\n"},
        {faz_aluno(INT_MIN, "x", 1e10f, 0.0000004f, 0.0000006f),
         "Matricula: -2147483648\nNome: x\nNotas: 10000000000.000000 0.000000 0.000001\n"},
        {faz_aluno(INT_MAX, "12345678901234567890123456789", 1, 2, 3),
         "Matricula: 2147483647\nNome: 12345678901234567890123456789\nNotas: 1.000000 2.000000 3.000000\n"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.esperado);
        EXPECT_EQ(lista_impressa({caso.al}), std::string(caso.esperado) + separador);
    }
}

TEST(Listing, UnterminatedNameStopsAtTheField)
{
    // Every byte after `nome` is non-zero: the padding that follows the
    // field and the first grade (6.1f has no zero byte in either byte
    // order), so a listing that read on to a terminator would print them.
    aluno al = preenchido('#');
    al.matricula = 1;
    std::memset(al.nome, 'N', sizeof al.nome);
    al.n1 = 6.1f;
    al.n2 = 2.0f;
    al.n3 = 3.0f;
    constexpr size_t fim_do_nome = offsetof(aluno, nome) + sizeof al.nome;
    static_assert(fim_do_nome < offsetof(aluno, n1), "padding follows the name");

    ListaPtr li = nova_lista();
    ASSERT_EQ(insere_lista_final(li.get(), al), 1);
    // The copies in and out keep the padding; if they did not, the byte after
    // the name could be 0 and this test could not tell the bounded read apart.
    aluno lido;
    ASSERT_EQ(consulta_lista_pos(li.get(), 1, &lido), 1);
    ASSERT_EQ(bytes_de(lido)[fim_do_nome], '#');

    EXPECT_EQ(captura_stdout([&] { imprime_lista(li.get()); }),
              "Matricula: 1\nNome: " + std::string(30, 'N') + "\nNotas: 6.100000 2.000000 3.000000\n" + separador);
}

TEST(Listing, RemovedRecordsAreNotListed)
{
    ListaPtr li = lista_com({1, 2});
    remove_lista_final(li.get());
    remove_lista_final(li.get());
    EXPECT_EQ(captura_stdout([&] { imprime_lista(li.get()); }), "");
}

}  // namespace
