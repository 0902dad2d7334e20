// SPDX-License-Identifier: MIT
// The host's file system: a save replaces a regular file whole, refuses
// anything else, and never leaves a temporary file behind; a load reads
// only a regular file. Both it and the files in memory refuse a name that
// holds a NUL byte.

#include "arquivos_do_sistema.h"
#include "arquivos_memoria.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// Gives each test a folder of its own, created before the test and deleted after it. FileSaves and
// FileLoads are aliases of this class, so both suites share its helpers, but the suite name in the
// folder's name keeps their folders apart.
class PastaDeTeste : public ::testing::Test {
protected:
    PastaDeTeste()
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Inside the build folder, where CTest runs the test: concurrent builds
        // never share it.
        pasta_ = fs::current_path() / (std::string("lista_arquivos_") + info->test_suite_name() + "_" + info->name());
        // Clears what an interrupted run may have left, since entradas() would otherwise list old
        // files beside the test's own.
        fs::remove_all(pasta_);
        fs::create_directories(pasta_);
    }
    ~PastaDeTeste() override { fs::remove_all(pasta_); }

    std::string caminho(const std::string &nome) const { return (pasta_ / nome).string(); }

    // Reads through a plain stream and not through sistema_, so a save is checked independently of
    // the loader. Binary mode keeps "\r\n" as it is. A file that cannot be opened yields an empty
    // string, so an empty result does not prove that the file exists.
    static std::string conteudo_de(const std::string &caminho)
    {
        std::ifstream in(caminho, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Directory order is unspecified, hence the sort. Every entry is listed, so comparing with an
    // exact list also shows that no temporary file was left.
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

using FileSaves = PastaDeTeste;
using FileLoads = PastaDeTeste;

TEST_F(FileSaves, WritesANewFileAndReplacesAnEarlierOneWhole)
{
    std::string erro;
    const std::string alvo = caminho("turma.csv");
    ASSERT_TRUE(sistema_.grava(alvo, "first\n", erro)) << erro;
    EXPECT_EQ(conteudo_de(alvo), "first\n");
    // The length is given because a string built from the bare literal would end at the NUL, after
    // "a". The six bytes are a, NUL, b, CR, LF and c.
    const std::string binario("a\0b\r\nc", 6);
    ASSERT_TRUE(sistema_.grava(alvo, binario, erro)) << erro;
    EXPECT_EQ(conteudo_de(alvo), binario);
    ASSERT_TRUE(sistema_.grava(alvo, "", erro)) << erro;
    EXPECT_EQ(conteudo_de(alvo), "");
    // Also proves that the empty save left a file there, which conteudo_de alone could not tell
    // from a missing one.
    EXPECT_EQ(entradas(), std::vector<std::string>{"turma.csv"});

    std::string lido;
    ASSERT_TRUE(sistema_.grava(alvo, binario, erro));
    ASSERT_TRUE(sistema_.le(alvo, lido, erro)) << erro;
    EXPECT_EQ(lido, binario);
}

TEST_F(FileSaves, RefusesAFolderAndAMissingFolderLeavingNothing)
{
    fs::create_directory(pasta_ / "pasta");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // save is tried.
    std::ofstream(pasta_ / "pasta" / "dentro.txt") << "kept";
    std::string erro;
    EXPECT_FALSE(sistema_.grava(caminho("pasta"), "new", erro));
    EXPECT_NE(erro.find("not a regular file"), std::string::npos) << erro;
    EXPECT_TRUE(fs::is_directory(pasta_ / "pasta"));
    EXPECT_EQ(conteudo_de(caminho("pasta/dentro.txt")), "kept");

    // Still holds the first refusal's message, which would satisfy the check for a non-empty
    // reason below.
    erro.clear();
    EXPECT_FALSE(sistema_.grava(caminho("falta/turma.csv"), "new", erro));
    EXPECT_FALSE(erro.empty());
    EXPECT_EQ(entradas(), std::vector<std::string>{"pasta"});
}

#ifndef _WIN32
TEST_F(FileSaves, NeverReplacesADeviceOrALink)
{
    // A FIFO of the test's own stands for a device: a fault here must not
    // be able to replace a device the machine uses.
    const std::string fifo = caminho("fifo");
    // Nothing reads this FIFO, so a save that opened it for writing in the usual blocking way
    // would hang here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string erro;
    EXPECT_FALSE(sistema_.grava(fifo, "x", erro));
    EXPECT_NE(erro.find("not a regular file"), std::string::npos) << erro;
    EXPECT_TRUE(fs::is_fifo(fifo));

    std::ofstream(pasta_ / "real.csv") << "earlier";
    // The link points to a regular file, so a check that follows links would accept it. The
    // refusal depends on examining the link itself.
    fs::create_symlink(pasta_ / "real.csv", pasta_ / "link.csv");
    EXPECT_FALSE(sistema_.grava(caminho("link.csv"), "new", erro));
    EXPECT_TRUE(fs::is_symlink(pasta_ / "link.csv"));
    EXPECT_EQ(conteudo_de(caminho("real.csv")), "earlier");
    EXPECT_EQ(entradas(), (std::vector<std::string>{"fifo", "link.csv", "real.csv"}));
}

TEST_F(FileSaves, KeepsTheEarlierFilesPermissions)
{
    std::string erro;
    const std::string alvo = caminho("turma.csv");
    ASSERT_TRUE(sistema_.grava(alvo, "a", erro));
    // Mode 0640 differs from the 0644 that a new file gets under the common umask 022 and from the
    // 0600 of mkstemp, so a match there means the earlier mode was carried over.
    fs::permissions(alvo, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(sistema_.grava(alvo, "b", erro)) << erro;
    EXPECT_EQ(fs::status(alvo).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}
#endif

TEST_F(FileLoads, GivesTheSystemsReason)
{
    std::string conteudo;
    std::string erro;
    EXPECT_FALSE(sistema_.le(caminho("falta.csv"), conteudo, erro));
    EXPECT_EQ(erro, "No such file or directory");
    EXPECT_FALSE(sistema_.le(pasta_.string(), conteudo, erro));
    EXPECT_FALSE(erro.empty());
}

#ifndef _WIN32
// The path passes through a regular file as if it were a folder, which POSIX reports as ENOTDIR.
// The expected text is the system's message for that error.
TEST_F(FileSaves, UnderARegularFileGivesTheSystemsReason)
{
    std::ofstream(pasta_ / "turma.csv") << "kept";
    std::string erro;
    EXPECT_FALSE(sistema_.grava(caminho("turma.csv/outra.csv"), "new", erro));
    EXPECT_EQ(erro, "Not a directory");
    EXPECT_EQ(conteudo_de(caminho("turma.csv")), "kept");
    EXPECT_EQ(entradas(), std::vector<std::string>{"turma.csv"});
}
#endif

// Checks both sides of the limit: 1,048,577 bytes are refused and exactly 1,048,576 are accepted.
TEST_F(FileLoads, RefusesAFileOverOneMebibyte)
{
    const std::string alvo = caminho("grande.csv");
    std::ofstream(alvo, std::ios::binary) << std::string((1u << 20) + 1, 'x');
    std::string conteudo;
    std::string erro;
    EXPECT_FALSE(sistema_.le(alvo, conteudo, erro));
    EXPECT_NE(erro.find("larger than 1 MiB"), std::string::npos) << erro;

    // Opening an ofstream this way truncates the file, so it now holds exactly the limit and not
    // the earlier content plus more.
    std::ofstream(alvo, std::ios::binary) << std::string(1u << 20, 'x');
    EXPECT_TRUE(sistema_.le(alvo, conteudo, erro)) << erro;
    EXPECT_EQ(conteudo.size(), 1u << 20);
}

// A name is UTF-8 to the program; it is read back through the program too,
// as the C++ library would take it in another code page on Windows.
TEST_F(FileSaves, GivesANameOfAnyLegalLengthTheWholeContent)
{
    // One character, two bytes in UTF-8, so length in bytes and length in characters differ.
    const std::string e_agudo = "\xc3\xa9";
    std::string acentuado = "a";
    // The length grows 1, 3, 5 and so on to 249, and the final "a" makes it 250 bytes in 126
    // characters. Each accented letter starts at an odd offset, so cutting the name to an even
    // length below 250 would split one.
    while (acentuado.size() < 249)
        acentuado += e_agudo;
    acentuado += "a";
    // The lengths are 1, 250, 255 and 250 bytes. Common Linux file systems allow 255 bytes in a
    // name, so a temporary name made by adding a suffix to the longest would be too long.
    const std::string nomes[] = {"t", std::string(250, 'n'), std::string(255, 'm'), acentuado};
    std::ptrdiff_t salvos = 0;
    for (const std::string &nome : nomes) {
        SCOPED_TRACE(testing::Message() << nome.size() << " bytes: " << nome);
        const std::string alvo = pasta_.string() + "/" + nome;
        std::string erro;
        // The first save creates the file and the second replaces it, so each name goes through
        // both cases.
        ASSERT_TRUE(sistema_.grava(alvo, "first\n", erro)) << erro;
        ASSERT_TRUE(sistema_.grava(alvo, "second\n", erro)) << erro;
        std::string lido;
        ASSERT_TRUE(sistema_.le(alvo, lido, erro)) << erro;
        EXPECT_EQ(lido, "second\n");
        // Each pass may add exactly one entry. A leftover temporary file would push the count
        // above salvos.
        EXPECT_EQ(std::distance(fs::directory_iterator(pasta_), fs::directory_iterator()), ++salvos);
    }
}

TEST_F(FileSaves, RefusesAFileWithMoreThanOneNameAndKeepsEveryName)
{
    std::ofstream(pasta_ / "turma.csv") << "earlier";
    // Both names now lead to the same file. Replacing turma.csv by a rename would leave copia.csv
    // on the old content and part the two.
    fs::create_hard_link(pasta_ / "turma.csv", pasta_ / "copia.csv");
    std::string erro;
    EXPECT_FALSE(sistema_.grava(caminho("turma.csv"), "new", erro));
    EXPECT_EQ(erro, "has more than one hard link; not replaced");
#ifndef _WIN32
    EXPECT_EQ(fs::hard_link_count(pasta_ / "turma.csv"), 2u);
#endif
    EXPECT_EQ(conteudo_de(caminho("turma.csv")), "earlier");
    EXPECT_EQ(conteudo_de(caminho("copia.csv")), "earlier");
    EXPECT_EQ(entradas(), (std::vector<std::string>{"copia.csv", "turma.csv"}));
}

// On POSIX, renaming over a file needs write permission on its folder, not on the file, so the
// system alone would not stop such a replacement. The exact message shows that the file's own mode
// was considered.
TEST_F(FileSaves, RefusesAReadOnlyFile)
{
#ifndef _WIN32
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root may write a read-only file; Console.SaveRefusesWhatItCannotReplaceWhole runs this "
                        "as an unprivileged user";
    }
#endif
    std::ofstream(pasta_ / "turma.csv") << "earlier";
    const fs::perms leitura = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(pasta_ / "turma.csv", leitura);
    std::string erro;
    EXPECT_FALSE(sistema_.grava(caminho("turma.csv"), "new", erro));
    EXPECT_EQ(erro, "is read-only for you; not replaced");
    EXPECT_EQ(conteudo_de(caminho("turma.csv")), "earlier");
    EXPECT_EQ(fs::status(pasta_ / "turma.csv").permissions(), leitura);
    EXPECT_EQ(entradas(), std::vector<std::string>{"turma.csv"});
    // Windows does not delete a read-only file, so write permission is restored before the fixture
    // removes the folder.
    fs::permissions(pasta_ / "turma.csv", fs::perms::owner_write, fs::perm_options::add);
}

#ifndef _WIN32
TEST_F(FileSaves, KeepsTheEarlierFilesOwnerAndGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving the file another owner needs root";
    const std::string alvo = caminho("turma.csv");
    std::ofstream(alvo) << "earlier";
    // The ids are plain numbers and need no matching account. A file newly made by root would
    // normally belong to user 0, so finding 4242 and 4343 afterwards shows that the owner and
    // group were carried over.
    ASSERT_EQ(::chown(alvo.c_str(), 4242, 4343), 0) << std::strerror(errno);
    std::string erro;
    ASSERT_TRUE(sistema_.grava(alvo, "new", erro)) << erro;
    struct stat info;
    ASSERT_EQ(::stat(alvo.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4242u);
    EXPECT_EQ(info.st_gid, 4343u);
    EXPECT_EQ(conteudo_de(alvo), "new");
}

TEST_F(FileLoads, RefusesWhatIsNotARegularFile)
{
    // Reading /dev/null succeeds and gives no bytes, so without a check on the file's type it
    // would load as an empty file. A folder is expected to give the system's own text instead.
    const struct {
        std::string caminho;
        const char *erro;
    } casos[] = {
        {"/dev/null", "is not a regular file; not loaded"},
        {pasta_.string(), "Is a directory"},
    };
    for (const auto &c : casos) {
        std::string conteudo;
        std::string erro;
        EXPECT_FALSE(sistema_.le(c.caminho, conteudo, erro)) << c.caminho;
        EXPECT_EQ(erro, c.erro) << c.caminho;
    }
}
#endif

// The C library would see only the name's part before the NUL: another
// file, which must neither be read nor replaced.
TEST(FileNames, EveryFileStoreRefusesANameHoldingANul)
{
    // This test does not use the fixture, so it clears, creates and removes its folder itself.
    const fs::path pasta = fs::current_path() / "lista_arquivos_nul";
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    const std::string existente = (pasta / "turma.csv").string();
    std::ofstream(existente) << "earlier";
    console::ArquivosNaMemoria memoria;
    // Both stores hold the file that the shortened name would reach, so a wrong read would succeed
    // and a wrong save would change "earlier".
    memoria.arquivos[existente] = "earlier";
    const struct {
        const char *nome;
        console::Arquivos &arquivos;
    } lojas[] = {{"the disk", console::arquivos_do_sistema()}, {"memory", memoria}};
    // The NUL is added as a one-character string, because appending a literal would stop at it. A
    // C function given the result sees only the path of turma.csv, which exists.
    const std::string com_nul = existente + std::string(1, '\0') + "x";
    for (const auto &loja : lojas) {
        SCOPED_TRACE(loja.nome);
        std::string conteudo;
        std::string erro;
        EXPECT_FALSE(loja.arquivos.le(com_nul, conteudo, erro));
        EXPECT_EQ(erro, "the file name holds a NUL byte");
        // Cleared so that the message checked next can only come from the save.
        erro.clear();
        EXPECT_FALSE(loja.arquivos.grava(com_nul, "new", erro));
        EXPECT_EQ(erro, "the file name holds a NUL byte");
    }
    std::ifstream in(existente, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "earlier");
    EXPECT_EQ(std::distance(fs::directory_iterator(pasta), fs::directory_iterator()), 1);
    // A std::map accepts a key with a NUL inside, so a save that went through would show up here
    // as a second entry.
    EXPECT_EQ(memoria.arquivos, (std::map<std::string, std::string>{{existente, "earlier"}}));
    // Closed first, because Windows normally refuses to delete a file that is still open.
    in.close();
    fs::remove_all(pasta);
}

}  // namespace
