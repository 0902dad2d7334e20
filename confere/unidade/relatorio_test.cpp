// SPDX-License-Identifier: MIT
// A submission in one line, and why a path holds no module: a path that
// does not exist apart from a folder that holds no C or C++ file, or
// several, none named ListaSequencial.

#include "idioma.h"
#include "relatorio.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The expected text is asked of the C library when the test runs, so no wording of it is written
// down here.
TEST(ConfereRelatorio, APathThatDoesNotExistIsSaidInTheSystemsWords)
{
    EXPECT_EQ(confere::sem_modulo_dito("/nenhum/caminho/assim"), std::strerror(ENOENT));
}

TEST(ConfereRelatorio, AFolderSaysWhatItHoldsInsteadOfAModule)
{
    // The name is fixed, so a folder left by an interrupted run is cleared first. remove_all on a
    // path that does not exist is no error.
    const fs::path pasta = fs::temp_directory_path() / "confere_relatorio_pasta";
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    // The stream is a temporary, closed at the end of the statement, so the file is on disk before
    // the folder is examined.
    std::ofstream(pasta / "leia-me.txt") << "\n";
    EXPECT_EQ(confere::sem_modulo_dito(pasta.string()), "the folder holds no C or C++ file");
    // Two sources are needed for this answer: a folder with just one C or C++ file has that file
    // taken as its module, whatever its name.
    std::ofstream(pasta / "lista.c") << "\n";
    std::ofstream(pasta / "main.c") << "\n";
    EXPECT_EQ(confere::sem_modulo_dito(pasta.string()),
              "the folder holds 2 C or C++ files, and none of them is named ListaSequencial");
    fs::remove_all(pasta);
}

// The same result is changed step by step, so each expectation rests on the lines above it. The
// verb follows the number that pass: 1 "passes", 0 and 2 "pass".
TEST(ConfereRelatorio, ASubmissionInOneLine)
{
    confere::Resultado r;
    EXPECT_EQ(confere::resumo_da_submissao(r), "does not compile");
    r.compilou = true;
    EXPECT_EQ(confere::resumo_da_submissao(r), "0 of 15 operations pass");
    r.operacoes[0].estado = confere::Estado::passa;
    EXPECT_EQ(confere::resumo_da_submissao(r), "1 of 15 operations passes");
    r.operacoes[1].estado = confere::Estado::passa;
    EXPECT_EQ(confere::resumo_da_submissao(r), "2 of 15 operations pass");
    // A reason for not being checked comes before the count, even with compilou set and two
    // operations passing. Its escape byte is shown as the four characters \x1b, so a terminal does
    // not obey it.
    r.nao_conferido = "a reply\x1b[2J";
    EXPECT_EQ(confere::resumo_da_submissao(r), "could not be checked: a reply\\x1b[2J");
}

// All texts are made before the language is set back and compared after. In Portuguese too the
// verb agrees with the 1 and not with the 15 operations: "passa".
TEST(ConfereRelatorio, VerdictsReadAsAStudentReadsThem)
{
    ASSERT_TRUE(console::usa_idioma("pt_BR"));
    const std::string aborta = confere::estado_dito(confere::Estado::trava);
    const std::string nao_rodou = confere::estado_dito(confere::Estado::nao_executado);
    confere::Resultado r;
    r.compilou = true;
    r.operacoes[0].estado = confere::Estado::passa;
    const std::string uma = confere::resumo_da_submissao(r);
    console::usa_idioma("");
    EXPECT_EQ(aborta, "aborta");
    EXPECT_EQ(nao_rodou, "não rodou");
    EXPECT_EQ(uma, "1 de 15 operações passa");
}

}  // namespace
