// SPDX-License-Identifier: MIT
// The console listing, byte for byte.

#include "lista_teste.h"

#include <gtest/gtest.h>

#include <climits>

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

TEST(Listagem, WritesFourLinesPerRecord)
{
    EXPECT_EQ(lista_impressa({faz_aluno(1, "Dalvia", 9.7f, 6.7f, 8.4f)}),
              std::string("Matricula: 1\n"
                          "Nome: Dalvia\n"
                          "Notas: 9.700000 6.700000 8.400000\n") +
                  separador);
}

TEST(Listagem, RecordsFollowEachOtherInListOrder)
{
    EXPECT_EQ(lista_impressa({faz_aluno(2, "B", 0.0f, 0.0f, 0.0f), faz_aluno(1, "A", 0.0f, 0.0f, 0.0f)}),
              std::string("Matricula: 2\nNome: B\nNotas: 0.000000 0.000000 0.000000\n") + separador +
                  "Matricula: 1\nNome: A\nNotas: 0.000000 0.000000 0.000000\n" + separador);
}

TEST(Listagem, FormatsFieldsAtTheirExtremes)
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

TEST(Listagem, UnterminatedNameStopsAtTheField)
{
    aluno al = faz_aluno(1, "", 1, 2, 3);
    std::memset(al.nome, 'N', sizeof al.nome);
    EXPECT_EQ(lista_impressa({al}),
              "Matricula: 1\nNome: " + std::string(30, 'N') + "\nNotas: 1.000000 2.000000 3.000000\n" + separador);
}

TEST(Listagem, RemovedRecordsAreNotListed)
{
    ListaPtr li = lista_com({1, 2});
    remove_lista_final(li.get());
    remove_lista_final(li.get());
    EXPECT_EQ(captura_stdout([&] { imprime_lista(li.get()); }), "");
}

}  // namespace
