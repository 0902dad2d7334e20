// SPDX-License-Identifier: MIT
// A class folder's names as the table shows them, and one submission that
// makes the check throw: its row says it could not be checked, and why,
// every other row is as it was, and the summary counts it.

#include "idioma.h"
#include "turma.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// An entry of a class folder and what is read from it. arquivo is given, not found out, because
// these names do not exist on disk.
struct Nome {
    const char *entrada;
    bool arquivo;
    const char *matricula;
    const char *nome;
};

// A folder keeps its dots; a file loses its extension only.
const Nome nomes[] = {
    {"112-J.R._Silva", false, "112", "J.R. Silva"},
    {"113-Ana.c", true, "113", "Ana"},
    {"114-Ana.Maria.cpp", true, "114", "Ana.Maria"},
    {"115-Ana.Maria", false, "115", "Ana.Maria"},
    {"sem_matricula", false, "", "sem matricula"},
    {"Bia-Souza.cc", true, "", "Bia-Souza"},
    {"12a-Caio", false, "", "12a-Caio"},
    {"-x.c", true, "", "-x"},
    {"116-", false, "116", ""},
    {"117-Davi-Lima", false, "117", "Davi-Lima"},
    // A name shown on a terminal or written to the table changes nothing
    // there: its control characters are escaped.
    {"118-Eva\x1b[2J", false, "118", "Eva\\x1b[2J"},
    {"119-L\xc3\xa9o\r.c", true, "119", "L\xc3\xa9o\\x0d"},
    {"120-Ivo\tLima\n", false, "120", "Ivo\\x09Lima\\x0a"},
    // A C1 control (CSI), an override that reorders what follows, and a
    // byte that is not UTF-8 (a CSI to an 8-bit terminal).
    {"121-Ana\xc2\x9b"
     "2J\xe2\x80\xaeZ\x9b",
     false, "121",
     "Ana\\xc2\\x9b"
     "2J\\xe2\\x80\\xaeZ\\x9b"},
};

// The entry is printed through PrintToString, which quotes it and escapes its control characters.
// Written raw, a failing case would send them to the terminal of whoever runs the tests.
std::ostream &operator<<(std::ostream &s, const Nome &n)
{
    return s << (n.arquivo ? "file " : "folder ") << ::testing::PrintToString(std::string(n.entrada));
}

class ConfereNomes : public ::testing::TestWithParam<Nome> {};

// Digits before the first hyphen are the matricula and the rest is the name: "117-Davi-Lima" gives
// 117 and "Davi-Lima", while "12a-Caio" has a letter there and stays whole, with no matricula. In
// the name underscores become spaces.
TEST_P(ConfereNomes, OnlyAFilesExtensionIsDroppedAndControlsAreEscaped)
{
    const Nome &n = GetParam();
    const confere::Submissao s = confere::submissao_chamada("turma", n.entrada, n.arquivo);
    EXPECT_EQ(s.matricula, n.matricula);
    EXPECT_EQ(s.nome, n.nome);
    // The path keeps the entry byte for byte, extension and control characters included. Only what
    // is shown is changed, since an escaped path would no longer lead to the file.
    EXPECT_EQ(s.caminho, std::string("turma/") + n.entrada);
}

// Cases are named by index, because the entries hold bytes that gtest does not allow in a test's
// name.
INSTANTIATE_TEST_SUITE_P(ClassFolderNames, ConfereNomes, ::testing::ValuesIn(nomes),
                         [](const ::testing::TestParamInfo<Nome> &n) { return "name_" + std::to_string(n.index); });

// A class folder on disk, removed at the end.
class ConfereTurma : public ::testing::Test {
protected:
    // The folder carries the running test's name, so two tests of this class do not share one, and
    // whatever an interrupted run left there is removed first.
    void SetUp() override
    {
        pasta_ = fs::temp_directory_path() /
                 ("confere_turma_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(pasta_);
        fs::create_directories(pasta_);
    }
    void TearDown() override { fs::remove_all(pasta_); }

    void cria(const std::string &nome) const { std::ofstream(pasta_ / nome) << "int x;\n"; }

    fs::path pasta_;
};

// Entries are made out of order, since a directory may be listed in any order and the result must
// be sorted. Of the five, the hidden folder and the text file are left out, which leaves 112, 113
// and 114.
TEST_F(ConfereTurma, FindsFoldersAndSourcesInTheOrderOfTheirNames)
{
    fs::create_directories(pasta_ / "112-J.R._Silva");
    fs::create_directories(pasta_ / ".oculta");
    cria("114-Ana.Maria.cpp");
    cria("113-Ana.c");
    cria("leia-me.txt");
    const std::vector<confere::Submissao> turma = confere::submissoes_da_turma(pasta_.string());
    // Fatal on purpose: the lines below index three elements.
    ASSERT_EQ(turma.size(), 3U);
    EXPECT_EQ(turma[0].nome, "J.R. Silva");
    EXPECT_EQ(turma[1].nome, "Ana");
    EXPECT_EQ(turma[2].nome, "Ana.Maria");
    EXPECT_EQ(turma[2].caminho, (pasta_ / "114-Ana.Maria.cpp").string());
}

// A result in which every check passes.
confere::Resultado aprovado()
{
    confere::Resultado r;
    r.compilou = true;
    r.interface.estado = confere::Estado::passa;
    r.demonstracao.estado = confere::Estado::passa;
    r.memoria.estado = confere::Estado::passa;
    for (confere::Veredito &v : r.operacoes)
        v.estado = confere::Estado::passa;
    return r;
}

std::vector<confere::Submissao> tres()
{
    return {{"1", "Ana", "turma/1-Ana"}, {"2", "Bia", "turma/2-Bia"}, {"3", "Caio", "turma/3-Caio"}};
}

// The first submission gets a result, the second throws a standard exception and the third an int.
// Each must end as its own row, with the results in the order of the submissions, whatever order
// they finish in.
TEST(ConfereContencao, WhatOneSubmissionThrowsIsItsOwnRow)
{
    const std::vector<confere::Submissao> turma = tres();
    // Atomic because the function that counts may be called from several threads at once.
    std::atomic<int> chamadas{0};
    testing::internal::CaptureStderr();
    const std::vector<confere::Resultado> resultados =
        confere::confere_em_paralelo(turma, 3, [&chamadas](const confere::Submissao &s) {
            ++chamadas;
            // An exception derived from std::exception gives its what() as the reason, word for
            // word.
            if (s.nome == "Bia")
                throw std::out_of_range("basic_string::substr: __pos (which is 4) > this->size() (which is 2)");
            // An int has no what(), so a handler for std::exception would not catch it. It takes
            // the general reason, "an error of the checker itself".
            if (s.nome == "Caio")
                throw 42;
            return aprovado();
        });
    const std::string progresso = testing::internal::GetCapturedStderr();
    EXPECT_EQ(chamadas, 3);
    ASSERT_EQ(resultados.size(), 3U);
    EXPECT_EQ(resultados[0].status(), 0);
    EXPECT_EQ(resultados[1].nao_conferido, "basic_string::substr: __pos (which is 4) > this->size() (which is 2)");
    EXPECT_EQ(resultados[1].status(), 2);
    EXPECT_EQ(resultados[2].nao_conferido, "an error of the checker itself");
    // Each line is searched for in the output, not compared with the whole of it, because checks
    // that run in parallel finish in no fixed order.
    EXPECT_NE(progresso.find("1 Ana: 15 of 15 operations pass\n"), std::string::npos) << progresso;
    EXPECT_NE(progresso.find("2 Bia: could not be checked: basic_string::substr"), std::string::npos) << progresso;
    EXPECT_NE(progresso.find("3 Caio: could not be checked: an error of the checker itself\n"), std::string::npos)
        << progresso;

    // Row 0 holds the headings, so three submissions make four rows and Ana is row 1.
    const std::vector<std::vector<std::string>> tabela = confere::tabela_da_turma(turma, resultados);
    ASSERT_EQ(tabela.size(), 4U);
    const std::vector<std::string> &ana = tabela[1];
    const std::vector<std::string> &bia = tabela[2];
    ASSERT_EQ(bia.size(), tabela[0].size());
    EXPECT_EQ(ana.back(), "15");
    EXPECT_EQ(bia[0], "2");
    EXPECT_EQ(bia[1], "Bia");
    // From the third column to the last but one, every check says the same. The first two identify
    // the student, and the last is the count of operations that pass: 15 for Ana, empty for Bia,
    // as nothing was counted.
    for (size_t coluna = 2; coluna + 1 < bia.size(); ++coluna)
        EXPECT_EQ(bia[coluna], "could not be checked") << tabela[0][coluna];
    EXPECT_EQ(bia.back(), "");
    EXPECT_EQ(confere::resumo_da_turma(resultados),
              "3 submissions: 1 passes every check, 0 fail or leave a check not run, 2 could not be checked");
}

// With a single submission the order is certain, so the whole output is compared, counter
// included. A default Resultado has not compiled, which is all the case needs.
TEST(ConfereContencao, TheProgressLineOfOneThatDoesNotCompileSaysSo)
{
    const std::vector<confere::Submissao> turma = {{"9", "Gil", "turma/9-Gil.c"}};
    testing::internal::CaptureStderr();
    confere::confere_em_paralelo(turma, 1, [](const confere::Submissao &) { return confere::Resultado{}; });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[1/1] 9 Gil: does not compile\n");
}

// Each of the three counts takes its own form. One failing operation among 15 is enough to move a
// submission from the first count to the second.
TEST(ConfereResumo, CountsAreSaidInTheirPluralForms)
{
    confere::Resultado falha = aprovado();
    falha.operacoes[3].estado = confere::Estado::falha;
    EXPECT_EQ(confere::resumo_da_turma({aprovado()}),
              "1 submission: 1 passes every check, 0 fail or leave a check not run, 0 could not be checked");
    // The default Resultado did not compile, so its status is 2 and it falls in the last count,
    // with those that could not be checked: 2 + 1 + 1 = 4.
    EXPECT_EQ(confere::resumo_da_turma({aprovado(), aprovado(), falha, confere::Resultado{}}),
              "4 submissions: 2 pass every check, 1 fails or leaves a check not run, 1 could not be checked");
    // The forms differ by language: 0 takes the singular in Portuguese, "0 passa", and the plural
    // in English, "0 fail". Both texts are made before the language is set back.
    ASSERT_TRUE(console::usa_idioma("pt_BR"));
    const std::string um = confere::resumo_da_turma({confere::Resultado{}});
    const std::string varios =
        confere::resumo_da_turma({aprovado(), aprovado(), falha, falha, confere::Resultado{}, confere::Resultado{}});
    console::usa_idioma("");
    EXPECT_EQ(um, "1 trabalho: 0 passa em tudo, 0 falha ou deixa algo sem rodar, 1 não pôde ser conferido");
    EXPECT_EQ(varios, "6 trabalhos: 2 passam em tudo, 2 falham ou deixam algo sem rodar, 2 não puderam ser conferidos");
}

}  // namespace
