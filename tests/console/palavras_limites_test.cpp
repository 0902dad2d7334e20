// SPDX-License-Identifier: MIT
// The edges of the console's syntax: each word or line is handed over in a
// heap block of exactly its size, with no terminator after it, so a read one
// byte too far is a heap overflow that the sanitizer build reports (and, in
// any build, the next byte of a longer text must not change the answer);
// long grades, rounded whole at the edges of float; where a diagnostic cuts
// and what it escapes.

#include "palavras.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ios>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace console;

namespace {

// A copy of `texto` in a block of its exact size.
class Exato {
public:
    explicit Exato(std::string_view texto) : bloco_(new char[texto.size()]), tamanho_(texto.size())
    {
        if (!texto.empty())
            std::memcpy(bloco_.get(), texto.data(), texto.size());
    }
    std::string_view vista() const { return {bloco_.get(), tamanho_}; }

private:
    std::unique_ptr<char[]> bloco_;
    size_t tamanho_;
};

struct Linha {
    std::string linha;
    bool aceita;
    std::vector<std::string> palavras;
};

TEST(WordSplitting, LinesAreReadUpToTheirLastByteOnly)
{
    const Linha casos[] = {
        {"a ", true, {"a"}},    {"a", true, {"a"}},  {"  ", true, {}},     {"", true, {}},
        {"\"a\"", true, {"a"}}, {"\"ab", false, {}}, {"\"a\\", false, {}},
    };
    for (const Linha &caso : casos) {
        const Exato linha(caso.linha);
        std::vector<std::string> palavras;
        std::string erro;
        EXPECT_EQ(divide_palavras(linha.vista(), palavras, erro), caso.aceita) << caso.linha;
        if (caso.aceita) {
            EXPECT_EQ(palavras, caso.palavras) << caso.linha;
        } else {
            EXPECT_FALSE(erro.empty()) << caso.linha;
        }
    }
}

TEST(WordSplitting, AViewEndsTheLineWhateverFollowsIt)
{
    // The bytes after the view would make another word, close the quote, or
    // continue the word.
    const std::string texto = "a  b \"ab\" x";
    std::vector<std::string> palavras;
    std::string erro;
    EXPECT_TRUE(divide_palavras(std::string_view(texto).substr(0, 2), palavras, erro));
    EXPECT_EQ(palavras, std::vector<std::string>{"a"});
    EXPECT_FALSE(divide_palavras(std::string_view(texto).substr(5, 3), palavras, erro));
    EXPECT_NE(erro.find("unterminated quote"), std::string::npos) << erro;
}

TEST(IntegerReading, IntegersAreReadUpToTheirLastByteOnly)
{
    const struct {
        const char *palavra;
        bool aceita;
        int32_t valor;
    } casos[] = {
        {"", false, 0}, {"-", false, 0}, {"+", false, 0}, {"7", true, 7}, {"-12", true, -12}, {"+3", true, 3},
    };
    for (const auto &caso : casos) {
        const Exato palavra(caso.palavra);
        int32_t valor = -99;
        EXPECT_EQ(le_inteiro32(palavra.vista(), valor), caso.aceita) << '"' << caso.palavra << '"';
        EXPECT_EQ(valor, caso.aceita ? caso.valor : -99) << '"' << caso.palavra << '"';
    }
    // An empty view of a longer text: the sign after it is not part of it.
    const std::string sinal = "-5";
    int32_t valor = -99;
    EXPECT_FALSE(le_inteiro32(std::string_view(sinal).substr(0, 0), valor));
    EXPECT_FALSE(le_inteiro32(std::string_view(), valor));
    EXPECT_EQ(valor, -99);
}

TEST(GradeReading, GradesAreReadUpToTheirLastByteOnly)
{
    const struct {
        const char *palavra;
        bool aceita;
        float valor;
    } casos[] = {
        {"", false, 0},     {"+", false, 0},       {"7", true, 7.0f},    {"12", true, 12.0f},
        {"7.", true, 7.0f}, {"7.5", true, 7.5f},   {".5", true, 0.5f},   {"1e", false, 0},
        {"1e+", false, 0},  {"1e2", true, 100.0f}, {"1E-1", true, 0.1f}, {"-2.5e1", true, -25.0f},
    };
    for (const auto &caso : casos) {
        const Exato palavra(caso.palavra);
        float valor = -99.0f;
        EXPECT_EQ(le_nota(palavra.vista(), valor), caso.aceita) << '"' << caso.palavra << '"';
        EXPECT_EQ(valor, caso.aceita ? caso.valor : -99.0f) << '"' << caso.palavra << '"';
    }
    float valor = -99.0f;
    const std::string expoente = "1e5";
    EXPECT_FALSE(le_nota(std::string_view(expoente).substr(0, 2), valor)) << "\"1e\", a digit outside the view";
    EXPECT_FALSE(le_nota(std::string_view(), valor));
    EXPECT_EQ(valor, -99.0f);
}

TEST(GradeReading, LongWordsRoundWholeAtTheEdgesOfFloat)
{
    // The word is converted whole, however long, and rounded once, to the
    // nearest float with ties to even: at a tie between two floats, at the
    // tie between the largest float and overflow, and at the tie between the
    // smallest subnormal and zero, one digit far down the word decides.
    const std::string zeros(300, '0');
    const std::string nove(300, '9');
    // 1 + 2^-24, halfway between 1 and the next float.
    const std::string meio_um = "1.000000059604644775390625";
    // 2^128 - 2^103, halfway between the largest float and 2^128.
    const std::string meio_topo = "340282356779733661637539395458142568448";
    // 2^-150 (times 10^46), halfway between zero and the smallest subnormal.
    const std::string meio_fundo =
        "7.00649232162408535461864791644958065640130970938257885878534141944895541342930300743319094181"
        "060791015625";
    const float maximo = std::numeric_limits<float>::max();
    const float subnormal = std::numeric_limits<float>::denorm_min();
    const struct {
        std::string palavra;
        bool aceita;
        float valor;
        const char *caso;
    } casos[] = {
        {"7.25" + zeros, true, 7.25f, "trailing zeros"},
        {zeros + "7.25", true, 7.25f, "leading zeros"},
        {"0." + zeros + "1e301", true, 1.0f, "a long fraction scaled back by the exponent"},
        {"1e" + zeros + "1", true, 10.0f, "a long exponent"},
        {meio_um, true, 1.0f, "a tie goes to the even float"},
        {meio_um + zeros + "1", true, std::nextafter(1.0f, 2.0f), "just past the tie"},
        {"3.4028235e38", true, maximo, "the largest float, shortest form"},
        {"3.40282356779733661637539395458142568447" + nove + "e38", true, maximo, "just below the overflow tie"},
        {meio_topo, false, 0, "the overflow tie rounds to 2^128"},
        {"-" + meio_topo, false, 0, "the overflow tie, negative"},
        {"1e99999999999999999999", false, 0, "a huge exponent"},
        {"1e-45", true, subnormal, "the smallest subnormal, shortest form"},
        {meio_fundo + "e-46", true, 0.0f, "the underflow tie rounds to zero"},
        {meio_fundo + zeros + "1e-46", true, subnormal, "just past the underflow tie"},
        {"1e-99999999999999999999", true, 0.0f, "a huge negative exponent underflows to zero"},
    };
    for (const auto &caso : casos) {
        const Exato palavra(caso.palavra);
        float valor = -99.0f;
        EXPECT_EQ(le_nota(palavra.vista(), valor), caso.aceita) << caso.caso;
        // In hexadecimal, where floats one step apart differ visibly.
        EXPECT_EQ(valor, caso.aceita ? caso.valor : -99.0f) << caso.caso << ": read " << std::hexfloat << valor;
    }
}

TEST(DiagnosticQuoting, EscapesExactlyTheControlsAndDelete)
{
    const struct {
        std::string texto;
        std::string citado;
    } casos[] = {
        {"\x1f", R"("\x1f")"}, {"\x10", R"("\x10")"}, {std::string(1, '\0'), R"("\x00")"}, {" ", R"(" ")"},
        {"~", R"("~")"},       {"\x7f", R"("\x7f")"}, {"\xc2\x80", "\"\xc2\x80\""},        {"abc", R"("abc")"},
    };
    for (const auto &caso : casos) {
        const Exato texto(caso.texto);
        EXPECT_EQ(cita(texto.vista()), caso.citado);
    }
}

TEST(DiagnosticQuoting, CutsAfterFortyBytesOnlyAndNeverInsideASequence)
{
    const std::string quarenta(40, 'a');
    EXPECT_EQ(cita(Exato(quarenta).vista()), '"' + quarenta + '"');
    EXPECT_EQ(cita(Exato(quarenta + "b").vista()), '"' + quarenta + "\"...");
    // "é" is two bytes; one that would straddle the cut is left out whole.
    const std::string corte = std::string(39, 'a') + "\xc3\xa9";
    EXPECT_EQ(cita(Exato(corte).vista()), '"' + std::string(39, 'a') + "\"...");
    // Nothing but continuation bytes: the cut walks back to the start.
    EXPECT_EQ(cita(Exato(std::string(50, '\x80')).vista()), "\"\"...");
}

}  // namespace
