// SPDX-License-Identifier: MIT
// The command table as front ends read it: the kinds of each command's
// arguments, and the list that a line, run, would change.

#include "comandos.h"
#include "palavras.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace console;

namespace {

std::string kinds_of(std::string_view nome)
{
    const Comando *c = procura_comando(nome);
    if (c == nullptr)
        return "(no such command)";
    std::string texto;
    for (std::size_t i = 0; i < c->total; ++i) {
        if (i > 0)
            texto += ' ';
        texto += nome_do_argumento(c->argumentos[i]);
    }
    return texto;
}

TEST(CommandTable, ArgumentKindsAreNamedInTheOrderOfTheUsage)
{
    const std::pair<std::string_view, std::string_view> casos[] = {
        {"insere_lista_ordenada", "lista matricula nome nota nota nota"},
        {"remove_lista", "lista matricula"},
        {"consulta_lista_pos", "lista posicao"},
        {"carrega_lista", "lista arquivo"},
        {"salva_lista", "lista arquivo dialeto"},
        {"ajuda", "comando"},
        {"listas", ""},
    };
    for (const auto &[nome, esperados] : casos)
        EXPECT_EQ(kinds_of(nome), esperados) << nome;
}

TEST(CommandTable, TheListALineChangesIsReadAsTheConsoleReadsIt)
{
    const std::pair<std::string_view, std::string_view> casos[] = {
        {"insere_lista_final L 1 Ana 1 2 3", "L"},
        {"insere_lista_final \"L\" 1 Ana 1 2 3", "L"},
        {"  remove_lista_otimizado  T2 5  # a comment", "T2"},
        {"cria_lista A", "A"},
        {"libera_lista A", "A"},
        {"carrega_lista turma \"turma 1.csv\"", "turma"},
        // Queries, saves and the console's own commands change no list.
        {"tamanho_lista L", ""},
        {"consulta_lista_mat L 3", ""},
        {"salva_lista L l.csv", ""},
        {"listas", ""},
        // Nor does a line that would be refused for its form.
        {"insere_lista_final L 1 Ana 1 2", ""},
        {"remove_lista", ""},
        {"insere_lista_fina L 1 Ana 1 2 3", ""},
        {"", ""},
        {"# cria_lista A", ""},
    };
    for (const auto &[linha, esperada] : casos) {
        Palavras palavras;
        std::string erro;
        ASSERT_TRUE(divide_palavras(linha, palavras, erro)) << linha;
        EXPECT_EQ(lista_alterada(palavras), esperada) << linha;
    }
}

}  // namespace
