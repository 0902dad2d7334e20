// SPDX-License-Identifier: MIT
// lista-confere's command line: what each form asks for, and what a wrong
// one is told.

#include "argumentos.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Feeds command lines to le_argumentos and compares what it asks for with what is expected. Each
// Linha is one case: argumentos_de turns its fixed array into a vector, `le` puts the program's
// name in front, and the parameterized test compares the request and the error text. The plain
// tests at the end cover what the table has no column for: the values stored in Argumentos, and
// the help and version texts.
struct Linha {
    const char *argumentos[4];  // up to the first null
    confere::Pedido pedido;
    const char *erro;
};

confere::Leitura le(std::vector<const char *> argumentos, confere::Argumentos &a)
{
    // Parsing expects the layout of main's argv, where the first element is the program's name and
    // is counted in argc.
    argumentos.insert(argumentos.begin(), "lista-confere");
    return confere::le_argumentos(static_cast<int>(argumentos.size()), argumentos.data(), a);
}

std::vector<const char *> argumentos_de(const Linha &l)
{
    std::vector<const char *> argumentos;
    // Elements left out of a row's initializer are null, so the row with {} yields no arguments at
    // all.
    for (const char *a : l.argumentos) {
        if (a == nullptr)
            break;
        argumentos.push_back(a);
    }
    return argumentos;
}

// GoogleTest finds this through the namespace of Linha and prints the arguments of a failing case
// instead of its raw bytes.
std::ostream &operator<<(std::ostream &s, const Linha &l)
{
    for (const char *a : argumentos_de(l))
        s << a << ' ';
    return s;
}

class ConfereLinhaDeComando : public ::testing::TestWithParam<Linha> {};

TEST_P(ConfereLinhaDeComando, AsksForWhatItSaysOrSaysWhatIsWrong)
{
    const Linha &l = GetParam();
    confere::Argumentos a;
    const confere::Leitura lida = le(argumentos_de(l), a);
    EXPECT_EQ(lida.pedido, l.pedido);
    EXPECT_EQ(lida.erro, l.erro);
}

using confere::Pedido;

// The number cases sit just outside the accepted range, 0 and 3600001, and "1s" shows that
// trailing text is refused too.
constexpr Linha linhas[] = {
    {{"x.c"}, Pedido::conferir, ""},
    {{"--help"}, Pedido::ajuda, ""},
    {{"x.c", "--version"}, Pedido::versao, ""},
    {{}, Pedido::erro, ""},
    {{"--x", "x.c"}, Pedido::erro, "unrecognized option '--x'"},
    {{"-x.c"}, Pedido::erro, "unrecognized option '-x.c'"},
    {{"--", "-x.c"}, Pedido::conferir, ""},
    {{"--csv"}, Pedido::erro, "option '--csv' requires an argument"},
    {{"x.c", "--time-limit", "1s"}, Pedido::erro, "--time-limit takes a whole number from 1 to 3600000, not '1s'"},
    {{"x.c", "--jobs=0"}, Pedido::erro, "--jobs takes a whole number from 1 to 3600000, not '0'"},
    {{"x.c", "-j", "3600001"}, Pedido::erro, "-j takes a whole number from 1 to 3600000, not '3600001'"},
    {{"a.c", "b.c"}, Pedido::erro, "more than one file or folder ('a.c' and 'b.c')"},
    {{"--turma", "t", "x.c"}, Pedido::erro, "give a file or folder, or --turma FOLDER, not both"},
    {{"--no-sandbox=1", "x.c"}, Pedido::erro, "unrecognized option '--no-sandbox=1'"},
};

// Test names may hold only letters, digits and underscores, so a case is named by its index; a row
// inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Forms, ConfereLinhaDeComando, ::testing::ValuesIn(linhas),
                         [](const ::testing::TestParamInfo<Linha> &l) { return "form_" + std::to_string(l.index); });

TEST(ConfereLinhaDeComandoValores, EachOptionSetsItsValueJoinedOrApart)
{
    confere::Argumentos a;
    // "-entregas" follows an option that takes a value, so it is that value despite its dash.
    EXPECT_EQ(
        le({"--jobs=4", "--time-limit", "250", "--csv=notas.csv", "--no-sandbox", "--turma", "-entregas"}, a).pedido,
        Pedido::conferir);
    EXPECT_EQ(a.trabalhadores, 4U);
    EXPECT_EQ(a.milissegundos, 250);
    EXPECT_EQ(a.csv, "notas.csv");
    EXPECT_TRUE(a.sem_bwrap);
    EXPECT_EQ(a.turma, "-entregas");
    confere::Argumentos b;
    EXPECT_EQ(le({"pasta///"}, b).pedido, Pedido::conferir);
    EXPECT_EQ(b.entrada, "pasta");
}

TEST(ConfereLinhaDeComandoValores, TheHelpBeginsWithTheUsageAndTheVersionIsThePackages)
{
    // rfind from position 0 can match only at the very start, which makes this a test of the
    // prefix.
    EXPECT_EQ(confere::ajuda().rfind(confere::uso(), 0), 0U);
    EXPECT_EQ(confere::versao().rfind("lista-confere (ListaSequencial) 1.", 0), 0U);
}

}  // namespace
