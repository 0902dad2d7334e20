// SPDX-License-Identifier: MIT
// The runner's bounds, with processes run unconfined in a scratch folder of
// the test's own: what a run's output may cost the checker, the longest
// line it reads, where an unconfined run runs; and which refusal of
// bubblewrap the kernel's settings mean, with a stand-in for /proc/sys.

#include "caixa.h"
#include "limpeza.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using confere::Caixa;
using confere::Fim;
using confere::Limites;
using confere::Processo;

// Runs small shell scripts through the runner and checks what it keeps, counts and reports about
// them. The fixture gives each test a fresh folder under /tmp, used both as the run's folder and
// for its error file, and deletes it afterwards. PastaLimitada does without the fixture, since it
// needs the checker's own size-bounded folder. ProcDeMentira reuses the folder to hold settings
// files, and runs no process.
class PastaDoTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char modelo[] = "/tmp/caixa_test.XXXXXX";
        ASSERT_NE(mkdtemp(modelo), nullptr);
        pasta_ = modelo;
        caixa_.pasta = pasta_;
        caixa_.sem_bwrap = true;
    }
    void TearDown() override { std::filesystem::remove_all(pasta_); }

    Fim roda(const std::string &script)
    {
        return confere::executa(caixa_, Limites{}, {"sh", "-c", script}, pasta_ + "/erros.txt", 20000);
    }

    std::string pasta_;
    Caixa caixa_;
};

TEST_F(PastaDoTeste, AFloodOfOutputKeepsItsStartAndCountsTheRest)
{
    // tr turns the zero bytes into x, so the output is 10000000 known characters, and what is kept
    // plus what is dropped must add up to that.
    const Fim fim = roda("head -c 10000000 /dev/zero | tr '\\0' x");
    ASSERT_TRUE(fim.terminou);
    EXPECT_EQ(fim.status, 0);
    EXPECT_EQ(fim.saida, std::string(confere::kSaidaGuardada, 'x'));
    EXPECT_EQ(fim.bytes_descartados, 10000000 - confere::kSaidaGuardada);
}

TEST_F(PastaDoTeste, OutputWithinTheBoundIsKeptWhole)
{
    const Fim fim = roda("printf 'a\\nb'");
    EXPECT_EQ(fim.saida, "a\nb");
    EXPECT_EQ(fim.bytes_descartados, 0U);
}

TEST_F(PastaDoTeste, ALineAtTheBoundIsReadAndALongerOneOverflows)
{
    const std::string n = std::to_string(confere::kLinhaMaisLonga);
    // The script prints a line of exactly n characters, one of n + 1, and a short one. The newline
    // that echo adds is not part of the bound, so the first line still fits.
    Processo p(caixa_, Limites{},
               {"sh", "-c",
                "head -c " + n + " /dev/zero | tr '\\0' a; echo; head -c $((" + n +
                    " + 1)) /dev/zero | tr '\\0' b; echo; echo depois"},
               pasta_ + "/erros.txt", {});
    std::string linha;
    bool esgotou = false;
    ASSERT_TRUE(p.le_linha(linha, 20000, esgotou));
    EXPECT_EQ(linha.size(), confere::kLinhaMaisLonga);
    EXPECT_FALSE(p.transbordou());
    EXPECT_FALSE(p.le_linha(linha, 20000, esgotou));
    EXPECT_TRUE(p.transbordou());
    // A failed read has two separate causes, and here it must be put down to the length, not to
    // the time.
    EXPECT_FALSE(esgotou);
    // It stays over: what follows the long line is not read as an answer.
    EXPECT_FALSE(p.le_linha(linha, 20000, esgotou));
}

TEST_F(PastaDoTeste, ALineWithoutItsEndWithinTheTimeIsTheTimesNotAnOverflow)
{
    // The sleep keeps the output open after "partial", so the read ends by its time limit and not
    // by the end of the output.
    Processo p(caixa_, Limites{}, {"sh", "-c", "printf partial; sleep 5"}, pasta_ + "/erros.txt", {});
    std::string linha;
    bool esgotou = false;
    EXPECT_FALSE(p.le_linha(linha, 200, esgotou));
    EXPECT_TRUE(esgotou);
    EXPECT_FALSE(p.transbordou());
}

TEST_F(PastaDoTeste, AnUnconfinedRunRunsInTheScratchFolder)
{
    const Fim fim = roda("pwd -P");
    // pwd -P prints the path with symbolic links resolved, so the expected one goes through
    // realpath as well; /tmp may itself be a link.
    char real[4096] = {};
    ASSERT_NE(realpath(pasta_.c_str(), real), nullptr);
    EXPECT_EQ(fim.saida, std::string(real) + "\n");
}

TEST_F(PastaDoTeste, AFileBeyondItsLimitIsADiskFull)
{
    Limites l;
    l.megabytes_de_arquivo = 1;
    // 2000000 bytes are over one megabyte, whether that is counted as 1000000 or 1048576. The exec
    // puts head in the shell's place, so the run ends as head does.
    const Fim fim = confere::executa(caixa_, l, {"sh", "-c", "exec head -c 2000000 /dev/zero > grande"},
                                     pasta_ + "/erros.txt", 20000);
    EXPECT_TRUE(fim.disco_cheio);
    // The same kind of write, small and under the default limits, shows that the flag is not
    // simply set for any file written.
    const Fim pequeno = roda("head -c 1000 /dev/zero > pequeno");
    EXPECT_FALSE(pequeno.disco_cheio);
}

// A scratch folder as the checker makes it, a tmpfs in a mount namespace
// of the test's own process: what fills it is a disk full, and nothing
// grows past its bound.
TEST(PastaLimitada, WhatFillsTheScratchFolderIsADiskFullAndStopsAtItsBound)
{
    confere::prepara_a_limpeza();
    if (!confere::pastas_limitadas())
        GTEST_SKIP() << "no mount namespace here, so no tmpfs of its own";
    Caixa caixa;
    caixa.sem_bwrap = true;
    ASSERT_TRUE(confere::nova_pasta_de_trabalho(0, 0, caixa.pasta));
    ASSERT_TRUE(confere::pasta_e_limitada(caixa.pasta));
    Limites l;
    // Far above the 100000000 bytes written below, so it is the folder's bound that stops the file
    // and not the limit on a single file.
    l.megabytes_de_arquivo = 1024;
    const auto roda = [&](const std::string &script) {
        return confere::executa(caixa, l, {"sh", "-c", script}, caixa.pasta + "/erros.txt", 20000);
    };
    const Fim cheio = roda("head -c 100000000 /dev/zero > grande; wc -c < grande");
    EXPECT_TRUE(cheio.disco_cheio);
    // The shift turns megabytes into bytes, the unit wc -c prints.
    EXPECT_LE(std::stol(cheio.saida), confere::kMegabytesDaPasta << 20);
    // Each run is judged afresh: once the large file is gone there is room again. Removing it also
    // leaves the next script to meet the bound on files and not the one on bytes.
    EXPECT_FALSE(roda("rm grande; echo x > pequeno").disco_cheio);
    // Empty files hold no data, so only their number can fill the folder. The loop stops at the
    // first one that cannot be created and prints how many were; the 3000 ends it if no bound is
    // met.
    const Fim arquivos = roda("i=0; while [ $i -lt 3000 ] && true > f$i 2>/dev/null; do i=$((i + 1)); done; echo $i");
    EXPECT_TRUE(arquivos.disco_cheio);
    // Strictly less, because pequeno from the run before already takes up one of the files
    // allowed.
    EXPECT_LT(std::stol(arquivos.saida), confere::kArquivosDaPasta);
    confere::remove_pasta_de_trabalho(caixa.pasta);
}

TEST_F(PastaDoTeste, TheStartOfAFileIsReadNoFurther)
{
    // The temporary stream is closed at the end of this statement, so the whole file is on disk
    // before it is read.
    std::ofstream(pasta_ + "/grande") << std::string(100000, 'z');
    EXPECT_EQ(confere::le_o_comeco(pasta_ + "/grande", 10), std::string(10, 'z'));
    EXPECT_EQ(confere::le_o_comeco(pasta_ + "/grande").size(), confere::kSaidaGuardada);
    // A file that is not there reads as an empty one, with no error to tell them apart.
    EXPECT_EQ(confere::le_o_comeco(pasta_ + "/nenhum"), "");
}

// A stand-in for /proc/sys: each setting a file, absent where the kernel
// has none.
class ProcDeMentira : public PastaDoTeste {
protected:
    void ajusta(const std::string &nome, const std::string &valor)
    {
        const std::string arquivo = pasta_ + "/" + nome;
        // Creates the setting's parent folder, one level only, so a name is of the form
        // "kernel/x". EEXIST is accepted because several settings share a folder and some are set
        // twice.
        ASSERT_EQ(mkdir(arquivo.substr(0, arquivo.rfind('/')).c_str(), 0755) == 0 || errno == EEXIST, true);
        std::ofstream(arquivo) << valor << "\n";
    }
};

// The settings pile up in one folder as the test goes on, so the order of the steps matters. The
// same message is classified again after each change, which shows that the words alone do not
// decide.
TEST_F(ProcDeMentira, TheRefusalIsToldFromBwrapsWordsAndTheKernelsSettings)
{
    using confere::Recusa;
    const std::string mapa = "bwrap: setting up uid map: Permission denied";
    const std::string loopback = "bwrap: loopback: Failed RTM_NEWADDR: Operation not permitted";
    const std::string sem_permissao =
        "bwrap: No permissions to create a new namespace, likely because the kernel does not allow "
        "non-privileged user namespaces.";
    const std::string fonte = "bwrap: Can't find source path /srv/x: Permission denied";
    // Debian 12: none of the settings are there.
    EXPECT_EQ(confere::classifica_a_recusa(127, "", pasta_), Recusa::falta);
    // With no settings file to explain it, the refusal over the uid map stays unclassified; the
    // same words mean userns_restrito once the file says 1.
    EXPECT_EQ(confere::classifica_a_recusa(1, mapa, pasta_), Recusa::outra);
    EXPECT_EQ(confere::classifica_a_recusa(1, fonte, pasta_), Recusa::outra);
    // Ubuntu 24.04 and later.
    ajusta("kernel/apparmor_restrict_unprivileged_userns", "1");
    EXPECT_EQ(confere::classifica_a_recusa(1, mapa, pasta_), Recusa::userns_restrito);
    EXPECT_EQ(confere::classifica_a_recusa(1, loopback, pasta_), Recusa::userns_restrito);
    // This message is about a path, so the restriction being on must not change its answer.
    EXPECT_EQ(confere::classifica_a_recusa(1, fonte, pasta_), Recusa::outra);
    // 127 is the shell's status for a command not found, and it outweighs the setting.
    EXPECT_EQ(confere::classifica_a_recusa(127, "", pasta_), Recusa::falta);
    // The restriction lifted (or the profile installed); namespaces off.
    ajusta("kernel/apparmor_restrict_unprivileged_userns", "0");
    EXPECT_EQ(confere::classifica_a_recusa(1, mapa, pasta_), Recusa::outra);
    ajusta("user/max_user_namespaces", "0");
    EXPECT_EQ(confere::classifica_a_recusa(1, sem_permissao, pasta_), Recusa::userns_desligado);
    // Put back to a usable number, so that only the setting written next can account for the
    // refusal.
    ajusta("user/max_user_namespaces", "15000");
    ajusta("kernel/unprivileged_userns_clone", "0");
    EXPECT_EQ(confere::classifica_a_recusa(1, sem_permissao, pasta_), Recusa::userns_desligado);
}

}  // namespace
