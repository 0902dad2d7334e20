// SPDX-License-Identifier: MIT
// The host's file system when a call fails: each file function a save or a
// load makes is failed, through the test wrapper, at each of its calls in
// turn. A save then either succeeds whole or is refused with the system's
// reason, the earlier file as it was and nothing left beside it; a load
// gives the whole file or fails.

#include "arquivos.h"
#include "falhas_teste.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Falha {
    falha_funcao funcao;
    const char *nome;
    int erro;
    bool parcial;
};

// A write cut short or interrupted loses nothing: the save goes on.
bool inofensiva(const Falha &f)
{
    return f.funcao == FALHA_WRITE && (f.parcial || f.erro == EINTR);
}

const Falha falhas_da_gravacao[] = {
    {FALHA_MKSTEMP, "mkstemp", EMFILE, false}, {FALHA_MKSTEMP, "mkstemp", ENOSPC, false},
    {FALHA_WRITE, "write", ENOSPC, false},     {FALHA_WRITE, "write", EIO, false},
    {FALHA_WRITE, "write", EINTR, false},      {FALHA_WRITE, "write", EDQUOT, false},
    {FALHA_WRITE, "short write", 0, true},     {FALHA_FCHMOD, "fchmod", EPERM, false},
    {FALHA_FSYNC, "fsync", EIO, false},        {FALHA_FSYNC, "fsync", ENOSPC, false},
    {FALHA_CLOSE, "close", EIO, false},        {FALHA_CLOSE, "close", EDQUOT, false},
    {FALHA_RENAME, "rename", EIO, false},      {FALHA_RENAME, "rename", ENOSPC, false},
    {FALHA_OPEN, "open", EACCES, false},       {FALHA_OPEN, "open", EMFILE, false},
};

// The removal of the temporary file after a refusal: it stays, or someone
// else removed it first.
const Falha falhas_da_remocao[] = {
    {FALHA_UNLINK, "unlink", EACCES, false},
    {FALHA_UNLINK, "unlink of a file already gone", ENOENT, true},
};

const Falha falhas_da_leitura[] = {
    {FALHA_FOPEN, "fopen", EACCES, false},
    {FALHA_FOPEN, "fopen", EMFILE, false},
    {FALHA_FREAD, "fread", EIO, false},
    {FALHA_FREAD, "fread after a part", EIO, true},
    {FALHA_FREAD, "fread after a part", EINTR, true},
    {FALHA_FCLOSE, "fclose", EIO, false},
};

struct Cenario {
    const char *nome;
    bool existe;                // an earlier file is replaced
    std::size_t maior_escrita;  // each write passes at most this much (0: all)
};

// A single write passes the whole rest of the content; in pieces, the
// content takes three.
const Cenario cenarios[] = {
    {"over an earlier file", true, 0},
    {"to a new name", false, 0},
    {"over an earlier file, in pieces", true, 4096},
    {"to a new name, in pieces", false, 4096},
};

// Bytes that differ from one place to the next, so that a piece written
// twice or out of place shows.
std::string padrao(std::size_t tamanho)
{
    std::string texto(tamanho, '\0');
    for (std::size_t i = 0; i < tamanho; ++i)
        texto[i] = static_cast<char>('0' + i % 71);
    return texto;
}

// Two contents compared without printing them whole: their sizes and the
// first byte where they part.
::testing::AssertionResult mesmo_conteudo(const std::string &visto, const std::string &esperado)
{
    if (visto == esperado)
        return ::testing::AssertionSuccess();
    const auto par = std::mismatch(visto.begin(), visto.end(), esperado.begin(), esperado.end());
    return ::testing::AssertionFailure() << visto.size() << " bytes where " << esperado.size()
                                         << " were expected, differing from byte " << (par.first - visto.begin());
}

std::ostream &operator<<(std::ostream &out, const Falha &f)
{
    return out << f.nome << (f.erro != 0 ? std::string(" (") + std::strerror(f.erro) + ")" : std::string());
}

class Falhas : public ::testing::Test {
protected:
    Falhas()
    {
        std::string modelo = (fs::temp_directory_path() / "lista_falhas_XXXXXX").string();
        if (::mkdtemp(&modelo[0]) != nullptr) {
            pasta_ = modelo;
        } else {
            erro_da_pasta_ = errno;
        }
    }
    ~Falhas() override
    {
        falhas_desarma();
        std::error_code ignorado;
        if (!pasta_.empty())
            fs::remove_all(pasta_, ignorado);
    }
    void SetUp() override { ASSERT_FALSE(pasta_.empty()) << "mkdtemp: " << std::strerror(erro_da_pasta_); }

    std::string alvo() const { return (pasta_ / "turma.csv").string(); }

    // An empty folder, with the earlier file if there is one.
    void prepara(bool existe, const std::string &conteudo) const
    {
        for (const fs::directory_entry &e : fs::directory_iterator(pasta_))
            fs::remove(e.path());
        if (existe)
            std::ofstream(alvo(), std::ios::binary) << conteudo;
    }

    std::string conteudo_do_alvo() const
    {
        std::ifstream in(alvo(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The names in the folder other than the target's.
    std::vector<std::string> restos() const
    {
        std::vector<std::string> nomes;
        for (const fs::directory_entry &e : fs::directory_iterator(pasta_)) {
            if (e.path().filename() != "turma.csv")
                nomes.push_back(e.path().filename().string());
        }
        return nomes;
    }

    // One save over `c` with the faults planted in falhas_plano.
    bool grava(const Cenario &c, std::string &erro)
    {
        prepara(c.existe, anterior_);
        falhas_maior_escrita = c.maior_escrita;
        falhas_arma();
        const bool salvo = sistema_.grava(alvo(), novo_, erro);
        falhas_desarma();
        return salvo;
    }

    // The target after a save: the new content, or the earlier one as it
    // was (or none, if there was none).
    void confere_alvo(const Cenario &c, bool salvo) const
    {
        if (salvo) {
            EXPECT_TRUE(mesmo_conteudo(conteudo_do_alvo(), novo_));
        } else if (c.existe) {
            EXPECT_TRUE(mesmo_conteudo(conteudo_do_alvo(), anterior_));
        } else {
            EXPECT_FALSE(fs::exists(alvo()));
        }
    }

    console::Arquivos &sistema_ = console::arquivos_do_sistema();
    fs::path pasta_;
    int erro_da_pasta_ = 0;
    const std::string anterior_ = "matricula,nome,n1,n2,n3\n1,Ana,1,2,3\n";
    const std::string novo_ = padrao(10000);
};

TEST_F(Falhas, SaveThatAnyCallFailsSavesWholeOrKeepsTheEarlierFile)
{
    long pontos = 0;
    for (const Cenario &c : cenarios) {
        for (const Falha &f : falhas_da_gravacao) {
            long da_falha = 0;
            for (long n = 1;; ++n) {
                SCOPED_TRACE(testing::Message() << c.nome << ", call " << n << " of " << f);
                falhas_plano[f.funcao] = {n, f.erro, f.parcial};
                std::string erro;
                const bool salvo = grava(c, erro);
                confere_alvo(c, salvo);
                EXPECT_EQ(restos(), std::vector<std::string>{});
                if (falhas_disparou == 0) {
                    EXPECT_TRUE(salvo) << erro;
                    break;
                }
                ++da_falha;
                if (salvo) {
                    // Only a fault that loses nothing, or one after the new
                    // file took the target's name, lets the save succeed.
                    EXPECT_TRUE(inofensiva(f) || (f.funcao != FALHA_RENAME && falhas_no_disparo[FALHA_RENAME] > 0))
                        << "the save ignored the failure";
                } else {
                    EXPECT_FALSE(inofensiva(f)) << erro;
                    EXPECT_EQ(erro, std::strerror(f.erro));
                }
            }
            EXPECT_GT(da_falha, 0) << f << " never called " << c.nome;
            pontos += da_falha;
        }
    }
    std::cout << "[          ] " << pontos << " failing calls in a save\n";
}

TEST_F(Falhas, SaveWhoseTemporaryFileResistsRemovalNamesIt)
{
    long pontos = 0;
    for (const Falha &remocao : falhas_da_remocao) {
        long da_remocao = 0;
        for (const Cenario &c : cenarios) {
            for (const Falha &f : falhas_da_gravacao) {
                if (inofensiva(f))
                    continue;
                for (long n = 1;; ++n) {
                    SCOPED_TRACE(testing::Message() << c.nome << ", call " << n << " of " << f << ", then " << remocao);
                    falhas_plano[f.funcao] = {n, f.erro, f.parcial};
                    falhas_plano[FALHA_UNLINK] = {1, remocao.erro, remocao.parcial};
                    std::string erro;
                    const bool salvo = grava(c, erro);
                    confere_alvo(c, salvo);
                    if (falhas_disparou == 0)
                        break;
                    const std::vector<std::string> deixados = restos();
                    if (salvo || falhas_chamadas[FALHA_UNLINK] == 0 || remocao.erro == ENOENT) {
                        // Nothing to remove, or nothing left.
                        EXPECT_EQ(deixados, std::vector<std::string>{});
                        if (!salvo) {
                            EXPECT_EQ(erro, std::strerror(f.erro));
                        }
                    } else {
                        ASSERT_EQ(deixados.size(), 1u);
                        EXPECT_EQ(erro, std::string(std::strerror(f.erro)) + "; the temporary file " +
                                            (pasta_ / deixados[0]).string() + " was left");
                    }
                    if (falhas_chamadas[FALHA_UNLINK] > 0)
                        ++da_remocao;
                }
            }
        }
        EXPECT_GT(da_remocao, 0) << remocao << " never called";
        pontos += da_remocao;
    }
    std::cout << "[          ] " << pontos << " failing removals after a failed save\n";
}

TEST_F(Falhas, LoadThatAnyCallFailsGivesTheWholeFileOrNothing)
{
    // A class file, and one larger than a read's buffer (three reads).
    const std::string conteudos[] = {anterior_, padrao(20000)};
    long pontos = 0;
    for (const std::string &conteudo : conteudos) {
        for (const Falha &f : falhas_da_leitura) {
            long da_falha = 0;
            for (long n = 1;; ++n) {
                SCOPED_TRACE(testing::Message() << conteudo.size() << " bytes, call " << n << " of " << f);
                prepara(true, conteudo);
                falhas_plano[f.funcao] = {n, f.erro, f.parcial};
                std::string lido;
                std::string erro;
                falhas_arma();
                const bool carregado = sistema_.le(alvo(), lido, erro);
                falhas_desarma();
                if (carregado) {
                    EXPECT_TRUE(mesmo_conteudo(lido, conteudo));
                } else {
                    EXPECT_EQ(erro, std::strerror(f.erro));
                }
                if (falhas_disparou == 0) {
                    EXPECT_TRUE(carregado) << erro;
                    break;
                }
                ++da_falha;
            }
            EXPECT_GT(da_falha, 0) << f << " never called";
            pontos += da_falha;
        }
    }
    std::cout << "[          ] " << pontos << " failing calls in a load\n";
}

}  // namespace
