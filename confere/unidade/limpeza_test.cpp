// SPDX-License-Identifier: MIT
// What dead runs left, removed by the next: only what is named by a
// process that has gone, only folders, never through a link.

#include "limpeza.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The id of a process that has ended and been reaped.
pid_t pid_morto()
{
    const pid_t pid = fork();
    // _exit leaves the child without running exit handlers or flushing buffers copied from the
    // parent, which would repeat the test program's output.
    if (pid == 0)
        _exit(0);
    // Until it is reaped, an ended child is a zombie that still holds its id, and a check for the
    // process would find it.
    waitpid(pid, nullptr, 0);
    return pid;
}

bool existe(const std::string &caminho)
{
    // lstat looks at the link itself, not its target, so a link counts as present on its own
    // account.
    struct stat st {};
    return lstat(caminho.c_str(), &st) == 0;
}

class Restos : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the six X, so this has to be a writable array, not a
        // pointer to a literal.
        char modelo[] = "/tmp/limpeza_test.XXXXXX";
        ASSERT_NE(mkdtemp(modelo), nullptr);
        raiz_ = modelo;
        tmp_ = raiz_ + "/tmp";
        cgroups_ = raiz_ + "/cgroups";
        fora_ = raiz_ + "/fora";
        for (const std::string &p : {tmp_, cgroups_, fora_})
            ASSERT_EQ(mkdir(p.c_str(), 0755), 0);
        // The witness that no link was followed: it lies outside both folders that are cleaned.
        std::ofstream(fora_ + "/precioso") << "x";
    }
    void TearDown() override { std::filesystem::remove_all(raiz_); }

    std::string pasta(const std::string &nome)
    {
        std::string p = tmp_ + "/" + nome;
        // An ASSERT needs a function that returns void, so in this one the check is an EXPECT.
        EXPECT_EQ(mkdir(p.c_str(), 0700), 0);
        return p;
    }

    std::string raiz_, tmp_, cgroups_, fora_;
};

TEST_F(Restos, OnlyWhatADeadRunLeftIsRemoved)
{
    const std::string morto = std::to_string(pid_morto());
    // The parent is a running process other than this one, which makes it a live owner distinct
    // from the test's own id.
    const std::string vivo = std::to_string(getppid());
    const std::string proprio = std::to_string(getpid());
    const std::string deixada = pasta("lista-confere." + morto + ".a1b2c3");
    ASSERT_EQ(mkdir((deixada + "/sub").c_str(), 0755), 0);
    std::ofstream(deixada + "/sub/aluno.o") << "x";
    // A link inside, to a folder outside: the link goes, not what it shows.
    ASSERT_EQ(symlink(fora_.c_str(), (deixada + "/fora").c_str()), 0);
    const std::string cgroup = cgroups_ + "/lista-confere." + morto + ".7";
    ASSERT_EQ(mkdir(cgroup.c_str(), 0755), 0);
    // Near misses, each failing one condition: a live owner, this process itself, no id in the
    // name, nothing after the id, and two with another prefix.
    const std::string kept[] = {
        pasta("lista-confere." + vivo + ".d4e5f6"),
        pasta("lista-confere." + proprio + ".g7h8i9"),
        pasta("lista-confere.XyZ123"),
        pasta("lista-confere." + morto),
        pasta("outra-coisa." + morto + ".abc"),
        cgroups_ + "/lista-confere-teste." + morto,
    };
    // `pasta` creates folders under tmp_, so the one entry that lies among the cgroups is made by
    // hand.
    ASSERT_EQ(mkdir(kept[5].c_str(), 0755), 0);
    // A link named as a leftover is not followed.
    const std::string ligacao = tmp_ + "/lista-confere." + morto + ".link00";
    ASSERT_EQ(symlink(fora_.c_str(), ligacao.c_str()), 0);

    // Two counts the scratch folder and the cgroup. What the folder held is not counted apart, nor
    // is the link that was left alone.
    EXPECT_EQ(confere::remove_restos(tmp_, {cgroups_}), 2);
    EXPECT_FALSE(existe(deixada));
    EXPECT_FALSE(existe(cgroup));
    for (const std::string &p : kept)
        EXPECT_TRUE(existe(p)) << p;
    EXPECT_TRUE(existe(ligacao));
    EXPECT_TRUE(existe(fora_ + "/precioso"));
    // A second pass finds nothing to remove, so what was kept is not counted either.
    EXPECT_EQ(confere::remove_restos(tmp_, {cgroups_}), 0);
}

TEST_F(Restos, AScratchFolderIsNamedByItsRunAndRemovedWhole)
{
    // Points the new folder into the fixture's own tree, where TearDown removes whatever a failure
    // leaves.
    ASSERT_EQ(setenv("TMPDIR", tmp_.c_str(), 1), 0);
    std::string p;
    ASSERT_TRUE(confere::nova_pasta_de_trabalho(0, 0, p));
    unsetenv("TMPDIR");
    const std::string prefixo = tmp_ + "/lista-confere." + std::to_string(getpid()) + ".";
    EXPECT_EQ(p.substr(0, prefixo.size()), prefixo);
    // Six characters follow the last dot, the part that tells apart folders made by the same
    // process.
    EXPECT_EQ(p.size(), prefixo.size() + 6);
    ASSERT_EQ(mkdir((p + "/d").c_str(), 0755), 0);
    std::ofstream(p + "/d/f") << "x";
    ASSERT_EQ(symlink(fora_.c_str(), (p + "/fora").c_str()), 0);
    confere::remove_pasta_de_trabalho(p);
    EXPECT_FALSE(existe(p));
    EXPECT_TRUE(existe(fora_ + "/precioso"));
}

}  // namespace
