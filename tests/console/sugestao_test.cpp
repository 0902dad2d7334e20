// SPDX-License-Identifier: MIT
// The suggestion for a word that is not a command: the names it begins, or
// the nearest name within a third of its length.

#include "sugestao.h"

#include <gtest/gtest.h>

using namespace console;

namespace {

TEST(Suggestions, NamesWhatTheWordBeginsOrWhatIsNearest)
{
    const std::vector<std::string_view> nomes = {
        "cria_lista",         "consulta_lista_pos",  "consulta_lista_mat",     "remove_lista",
        "remove_lista_final", "remove_lista_inicio", "remove_lista_otimizado", "sair"};
    const std::pair<std::string_view, std::string_view> casos[] = {
        // A beginning of three letters or more, shared by one to three names.
        {"cri", "cria_lista"},
        {"consulta", "consulta_lista_pos or consulta_lista_mat"},
        {"remove_lista_", "remove_lista_final, remove_lista_inicio or remove_lista_otimizado"},
        // Two letters are too few to be a beginning; four names too many.
        {"cr", ""},
        {"remove", ""},
        // Within the distance: at most a third of the word's length, plus one.
        {"sairr", "sair"},
        {"sari", ""},
        {"remove_lista_otimisado", "remove_lista_otimizado"},
        {"cria_listaa", "cria_lista"},
        {"crai_lsita", ""},
        {"sxyz", ""},
        {"", ""},
        // Far longer than any name.
        {std::string_view("cria_lista_cria_lista_cria_lista_cria_lista_x"), ""},
    };
    for (const auto &[palavra, esperada] : casos)
        EXPECT_EQ(sugestao(palavra, nomes), esperada) << '"' << palavra << '"';
}

TEST(Suggestions, PrefersTheFirstOfTwoNamesAsNear)
{
    const std::vector<std::string_view> dois = {"abcd", "abce"};
    EXPECT_EQ(sugestao("abcf", dois), "abcd");
    EXPECT_EQ(sugestao("abcf", {"abce", "abcd"}), "abce");
}

}  // namespace
