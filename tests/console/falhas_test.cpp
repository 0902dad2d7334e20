// SPDX-License-Identifier: MIT
// The host's file system when a call fails: each file function a save or a
// load makes is failed, through the test wrapper, at each of its calls in
// turn. A save then either succeeds whole or is refused with the system's
// reason (or the refusal a failed check stands for), the earlier file as it
// was and nothing left beside it; a load gives the whole file or fails, and
// gives up when an interruption is asked for during its reads. The
// temporary file's name fits wherever the target's does.

#include "arquivos_do_sistema.h"
#include "falhas_teste.h"
#include "idioma.h"
#include "interrupcao.h"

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

// A table's row, in the order its rows read; its padding does not matter.
struct Falha {  // NOLINT(clang-analyzer-optin.performance.Padding)
    falha_funcao funcao;
    const char *nome;
    int erro;
    bool parcial;
    // The reason the refusal gives, when not the system's words for `erro`.
    const char *motivo;
    // Called only when there is an earlier file to replace.
    bool so_sobre_anterior;
};

std::string motivo_esperado(const Falha &f)
{
    return f.motivo != nullptr ? f.motivo : std::strerror(f.erro);
}

// A write cut short or interrupted loses nothing: the save goes on.
bool inofensiva(const Falha &f)
{
    return f.funcao == FALHA_WRITE && (f.parcial || f.erro == EINTR);
}

// A read cut short or interrupted loses nothing either, and a load has
// nothing to lose when its close fails.
bool inofensiva_na_leitura(const Falha &f)
{
    return (f.funcao == FALHA_READ && (f.parcial || f.erro == EINTR)) || f.funcao == FALHA_CLOSE;
}

// The refusals a failed check stands for: write access denied is a file
// the user may not write; a change of owner refused to the file's own
// owner (the test's user) is a group that user is not in.
const char *const so_leitura = "is read-only for you; not replaced";
const char *const grupo_alheio = "belongs to a group you are not in; not replaced";

const Falha falhas_da_gravacao[] = {
    {FALHA_LSTAT, "lstat", EACCES, false, nullptr, false},
    {FALHA_LSTAT, "lstat", EIO, false, nullptr, false},
    {FALHA_FACCESSAT, "faccessat", EACCES, false, so_leitura, true},
    {FALHA_FACCESSAT, "faccessat", EROFS, false, nullptr, true},
    {FALHA_MKSTEMP, "mkstemp", EMFILE, false, nullptr, false},
    {FALHA_MKSTEMP, "mkstemp", ENOSPC, false, nullptr, false},
    {FALHA_FCHOWN, "fchown", EPERM, false, grupo_alheio, true},
    {FALHA_FCHOWN, "fchown", EIO, false, nullptr, true},
    {FALHA_WRITE, "write", ENOSPC, false, nullptr, false},
    {FALHA_WRITE, "write", EIO, false, nullptr, false},
    {FALHA_WRITE, "write", EINTR, false, nullptr, false},
    {FALHA_WRITE, "write", EDQUOT, false, nullptr, false},
    {FALHA_WRITE, "short write", 0, true, nullptr, false},
    {FALHA_FCHMOD, "fchmod", EPERM, false, nullptr, false},
    {FALHA_FSYNC, "fsync", EIO, false, nullptr, false},
    {FALHA_FSYNC, "fsync", ENOSPC, false, nullptr, false},
    {FALHA_CLOSE, "close", EIO, false, nullptr, false},
    {FALHA_CLOSE, "close", EDQUOT, false, nullptr, false},
    {FALHA_RENAME, "rename", EIO, false, nullptr, false},
    {FALHA_RENAME, "rename", ENOSPC, false, nullptr, false},
    {FALHA_OPEN, "open", EACCES, false, nullptr, false},
    {FALHA_OPEN, "open", EMFILE, false, nullptr, false},
};

// The removal of the temporary file after a refusal: it stays, or someone
// else removed it first.
const Falha falhas_da_remocao[] = {
    {FALHA_UNLINK, "unlink", EACCES, false, nullptr, false},
    {FALHA_UNLINK, "unlink of a file already gone", ENOENT, true, nullptr, false},
};

const Falha falhas_da_leitura[] = {
    {FALHA_OPEN, "open", EACCES, false, nullptr, false}, {FALHA_OPEN, "open", EMFILE, false, nullptr, false},
    {FALHA_FSTAT, "fstat", EIO, false, nullptr, false},  {FALHA_FSTAT, "fstat", EOVERFLOW, false, nullptr, false},
    {FALHA_READ, "read", EIO, false, nullptr, false},    {FALHA_READ, "read", EINTR, false, nullptr, false},
    {FALHA_READ, "short read", 0, true, nullptr, false}, {FALHA_CLOSE, "close", EIO, false, nullptr, false},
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

class FailingFileCalls : public ::testing::Test {
protected:
    FailingFileCalls()
    {
        std::string modelo = (fs::temp_directory_path() / "lista_falhas_XXXXXX").string();
        if (::mkdtemp(&modelo[0]) != nullptr) {
            pasta_ = modelo;
        } else {
            erro_da_pasta_ = errno;
        }
    }
    ~FailingFileCalls() override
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

TEST_F(FailingFileCalls, SaveThatAnyCallFailsSavesWholeOrKeepsTheEarlierFile)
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
                    EXPECT_EQ(erro, motivo_esperado(f));
                }
            }
            if (c.existe || !f.so_sobre_anterior) {
                EXPECT_GT(da_falha, 0) << f << " never called " << c.nome;
            }
            pontos += da_falha;
        }
    }
    std::cout << "[          ] " << pontos << " failing calls in a save\n";
}

TEST_F(FailingFileCalls, SaveWhoseTemporaryFileResistsRemovalNamesIt)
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
                            EXPECT_EQ(erro, motivo_esperado(f));
                        }
                    } else {
                        ASSERT_EQ(deixados.size(), 1u);
                        EXPECT_EQ(erro, motivo_esperado(f) + "; the temporary file " + (pasta_ / deixados[0]).string() +
                                            " could not be deleted (you may delete it)");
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

TEST_F(FailingFileCalls, LoadThatAnyCallFailsGivesTheWholeFileOrNothing)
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
                    EXPECT_EQ(erro, motivo_esperado(f));
                }
                if (falhas_disparou == 0) {
                    EXPECT_TRUE(carregado) << erro;
                    break;
                }
                EXPECT_EQ(carregado, inofensiva_na_leitura(f)) << erro;
                ++da_falha;
            }
            EXPECT_GT(da_falha, 0) << f << " never called";
            pontos += da_falha;
        }
    }
    std::cout << "[          ] " << pontos << " failing calls in a load\n";
}

// Ctrl-C during a load: the handler asks for an interruption while a read
// runs, and that read fails with EINTR (a read that waited) or ends first
// with what it had. Either way the load gives up then, and reads no more.
TEST_F(FailingFileCalls, LoadGivesUpAtTheReadDuringWhichAnInterruptionWasAsked)
{
    const Falha sinais[] = {
        {FALHA_READ, "a read that the signal cut short", EINTR, false, nullptr, false},
        {FALHA_READ, "a read that ended first", 0, true, nullptr, false},
    };
    prepara(true, padrao(20000));
    for (const Falha &f : sinais) {
        long da_falha = 0;
        for (long n = 1;; ++n) {
            SCOPED_TRACE(testing::Message() << "read " << n << ", " << f);
            falhas_plano[FALHA_READ] = {n, f.erro, f.parcial};
            falhas_ao_disparar = console::pede_interrupcao;
            std::string lido;
            std::string erro;
            falhas_arma();
            const bool carregado = sistema_.le(alvo(), lido, erro);
            falhas_desarma();
            console::esquece_interrupcao();
            if (falhas_disparou == 0) {
                EXPECT_TRUE(carregado) << erro;
                break;
            }
            ++da_falha;
            EXPECT_FALSE(carregado);
            EXPECT_EQ(erro, "interrupted");
            EXPECT_EQ(falhas_chamadas[FALHA_READ], n) << "the load read on";
        }
        EXPECT_GT(da_falha, 2) << f;
    }
}

// The temporary file beside a target of each length, as a save whose
// rename and cleanup fail leaves it: the target's first characters, whole,
// and the suffix, no longer than the target's name (or than 14 bytes).
TEST_F(FailingFileCalls, TemporaryNameFitsWhereTheTargetsNameFitsAndCutsNoCharacter)
{
    auto vezes = [](std::size_t n, const std::string &parte) {
        std::string texto;
        for (std::size_t i = 0; i < n; ++i)
            texto += parte;
        return texto;
    };
    const struct {
        const char *nome;
        std::string alvo;
        std::string inicio;  // what the temporary name starts with
    } casos[] = {
        {"a short name, kept whole", "nota", "nota"},
        {"a short name, cut to fit in 14 bytes", "turma.csv", "turm"},
        {"250 bytes", vezes(250, "a"), vezes(240, "a")},
        {"a cut inside a 2-byte character", vezes(1, "a") + vezes(124, "\xc3\xa9") + "a",
         vezes(1, "a") + vezes(119, "\xc3\xa9")},
        {"a cut between 2-byte characters", vezes(127, "\xc3\xa9"), vezes(122, "\xc3\xa9")},
        {"a cut inside a 3-byte character", vezes(83, "\xe2\x82\xac"), vezes(79, "\xe2\x82\xac")},
        {"the longest name", vezes(255, "a"), vezes(245, "a")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        prepara(false, "");
        falhas_plano[FALHA_RENAME] = {1, EIO, false};
        falhas_plano[FALHA_UNLINK] = {1, EACCES, false};
        std::string erro;
        falhas_arma();
        const bool salvo = sistema_.grava((pasta_ / c.alvo).string(), novo_, erro);
        falhas_desarma();
        EXPECT_FALSE(salvo);
        const std::vector<std::string> deixados = restos();
        ASSERT_EQ(deixados.size(), 1u) << erro;
        const std::string &temporario = deixados[0];
        EXPECT_EQ(temporario.size(), c.inicio.size() + std::strlen(".tmpXXXXXX")) << temporario;
        EXPECT_LE(temporario.size(), std::max<std::size_t>(c.alvo.size(), 14));
        EXPECT_EQ(temporario.substr(0, c.inicio.size() + 4), c.inicio + ".tmp") << temporario;
        EXPECT_EQ(erro, "Input/output error; the temporary file " + (pasta_ / temporario).string() +
                            " could not be deleted (you may delete it)");
    }
}

// The temporary file left behind is named in the user's language.
TEST_F(FailingFileCalls, TheTemporaryFileLeftBehindIsNamedInPortuguese)
{
    if (!console::usa_idioma("pt_BR"))
        GTEST_SKIP() << "no catalogue for pt_BR";
    prepara(false, "");
    falhas_plano[FALHA_RENAME] = {1, EIO, false};
    falhas_plano[FALHA_UNLINK] = {1, EACCES, false};
    std::string erro;
    falhas_arma();
    const bool salvo = sistema_.grava((pasta_ / "turma.csv").string(), novo_, erro);
    falhas_desarma();
    console::usa_idioma("");
    EXPECT_FALSE(salvo);
    const std::vector<std::string> deixados = restos();
    ASSERT_EQ(deixados.size(), 1u) << erro;
    EXPECT_EQ(erro, "Input/output error; n\u00e3o foi poss\u00edvel apagar o arquivo tempor\u00e1rio " +
                        (pasta_ / deixados[0]).string() + " (voc\u00ea pode apag\u00e1-lo)");
}

}  // namespace
