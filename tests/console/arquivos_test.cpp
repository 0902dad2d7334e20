// SPDX-License-Identifier: MIT
// The host's file system: a save replaces a regular file whole, refuses
// anything else, and never leaves a temporary file behind.

#include "arquivos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace {

class ArquivosDoSistemaTest : public ::testing::Test {
protected:
    ArquivosDoSistemaTest()
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Inside the build folder, where CTest runs the test: concurrent builds
        // never share it.
        pasta_ = fs::current_path() / (std::string("lista_arquivos_") + info->name());
        fs::remove_all(pasta_);
        fs::create_directories(pasta_);
    }
    ~ArquivosDoSistemaTest() override { fs::remove_all(pasta_); }

    std::string caminho(const std::string &nome) const { return (pasta_ / nome).string(); }

    static std::string conteudo_de(const std::string &caminho)
    {
        std::ifstream in(caminho, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::vector<std::string> entradas() const
    {
        std::vector<std::string> nomes;
        std::transform(fs::directory_iterator(pasta_), fs::directory_iterator(), std::back_inserter(nomes),
                       [](const fs::directory_entry &e) { return e.path().filename().string(); });
        std::sort(nomes.begin(), nomes.end());
        return nomes;
    }

    console::Arquivos &sistema_ = console::arquivos_do_sistema();
    fs::path pasta_;
};

TEST_F(ArquivosDoSistemaTest, Save_WritesANewFileAndReplacesAnEarlierOneWhole)
{
    std::string erro;
    const std::string alvo = caminho("turma.csv");
    ASSERT_TRUE(sistema_.grava(alvo, "first\n", erro)) << erro;
    EXPECT_EQ(conteudo_de(alvo), "first\n");
    const std::string binario("a\0b\r\nc", 6);
    ASSERT_TRUE(sistema_.grava(alvo, binario, erro)) << erro;
    EXPECT_EQ(conteudo_de(alvo), binario);
    ASSERT_TRUE(sistema_.grava(alvo, "", erro)) << erro;
    EXPECT_EQ(conteudo_de(alvo), "");
    EXPECT_EQ(entradas(), std::vector<std::string>{"turma.csv"});

    std::string lido;
    ASSERT_TRUE(sistema_.grava(alvo, binario, erro));
    ASSERT_TRUE(sistema_.le(alvo, lido, erro)) << erro;
    EXPECT_EQ(lido, binario);
}

TEST_F(ArquivosDoSistemaTest, Save_RefusesAFolderAndAMissingFolderLeavingNothing)
{
    fs::create_directory(pasta_ / "pasta");
    std::ofstream(pasta_ / "pasta" / "dentro.txt") << "kept";
    std::string erro;
    EXPECT_FALSE(sistema_.grava(caminho("pasta"), "new", erro));
    EXPECT_NE(erro.find("not a regular file"), std::string::npos) << erro;
    EXPECT_TRUE(fs::is_directory(pasta_ / "pasta"));
    EXPECT_EQ(conteudo_de(caminho("pasta/dentro.txt")), "kept");

    erro.clear();
    EXPECT_FALSE(sistema_.grava(caminho("falta/turma.csv"), "new", erro));
    EXPECT_FALSE(erro.empty());
    EXPECT_EQ(entradas(), std::vector<std::string>{"pasta"});
}

#ifndef _WIN32
TEST_F(ArquivosDoSistemaTest, Save_NeverReplacesADeviceOrALink)
{
    // A FIFO of the test's own stands for a device: a fault here must not
    // be able to replace a device the machine uses.
    const std::string fifo = caminho("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string erro;
    EXPECT_FALSE(sistema_.grava(fifo, "x", erro));
    EXPECT_NE(erro.find("not a regular file"), std::string::npos) << erro;
    EXPECT_TRUE(fs::is_fifo(fifo));

    std::ofstream(pasta_ / "real.csv") << "earlier";
    fs::create_symlink(pasta_ / "real.csv", pasta_ / "link.csv");
    EXPECT_FALSE(sistema_.grava(caminho("link.csv"), "new", erro));
    EXPECT_TRUE(fs::is_symlink(pasta_ / "link.csv"));
    EXPECT_EQ(conteudo_de(caminho("real.csv")), "earlier");
    EXPECT_EQ(entradas(), (std::vector<std::string>{"fifo", "link.csv", "real.csv"}));
}

TEST_F(ArquivosDoSistemaTest, Save_KeepsTheEarlierFilesPermissions)
{
    std::string erro;
    const std::string alvo = caminho("turma.csv");
    ASSERT_TRUE(sistema_.grava(alvo, "a", erro));
    fs::permissions(alvo, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(sistema_.grava(alvo, "b", erro)) << erro;
    EXPECT_EQ(fs::status(alvo).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}
#endif

TEST_F(ArquivosDoSistemaTest, Load_GivesTheSystemsReason)
{
    std::string conteudo;
    std::string erro;
    EXPECT_FALSE(sistema_.le(caminho("falta.csv"), conteudo, erro));
    EXPECT_EQ(erro, "No such file or directory");
    EXPECT_FALSE(sistema_.le(pasta_.string(), conteudo, erro));
    EXPECT_FALSE(erro.empty());
}

#ifndef _WIN32
TEST_F(ArquivosDoSistemaTest, Save_UnderARegularFileGivesTheSystemsReason)
{
    std::ofstream(pasta_ / "turma.csv") << "kept";
    std::string erro;
    EXPECT_FALSE(sistema_.grava(caminho("turma.csv/outra.csv"), "new", erro));
    EXPECT_EQ(erro, "Not a directory");
    EXPECT_EQ(conteudo_de(caminho("turma.csv")), "kept");
    EXPECT_EQ(entradas(), std::vector<std::string>{"turma.csv"});
}
#endif

TEST_F(ArquivosDoSistemaTest, Load_RefusesAFileOverOneMebibyte)
{
    const std::string alvo = caminho("grande.csv");
    std::ofstream(alvo, std::ios::binary) << std::string((1u << 20) + 1, 'x');
    std::string conteudo;
    std::string erro;
    EXPECT_FALSE(sistema_.le(alvo, conteudo, erro));
    EXPECT_NE(erro.find("larger than 1 MiB"), std::string::npos) << erro;

    std::ofstream(alvo, std::ios::binary) << std::string(1u << 20, 'x');
    EXPECT_TRUE(sistema_.le(alvo, conteudo, erro)) << erro;
    EXPECT_EQ(conteudo.size(), 1u << 20);
}

}  // namespace
