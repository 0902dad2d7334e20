// SPDX-License-Identifier: MIT
// The console's syntax and its numbers, as tables of accepted and refused
// words.

#include "palavras.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

using namespace console;

namespace {

struct Divisao {
    std::string linha;
    std::vector<std::string> palavras;
};

// Taking the array by reference lets the compiler deduce its length. A failed ASSERT_TRUE returns
// from this helper only: the calling test goes on with whatever follows the call.
template <size_t n> void divide_como_esperado(const Divisao (&casos)[n])
{
    for (const Divisao &caso : casos) {
        std::vector<std::string> palavras;
        std::string erro;
        ASSERT_TRUE(divide_palavras(caso.linha, palavras, erro)) << caso.linha << ": " << erro;
        EXPECT_EQ(palavras, caso.palavras) << caso.linha;
    }
}

TEST(WordSplitting, SplitsWordsQuotesAndComments)
{
    // An empty list means an accepted line without words, which differs from a quoted empty word:
    // `"" x` gives two words. A # opens a comment only where a word could start, so `a#b c` keeps
    // "a#b" while `a #b c` stops after "a".
    const Divisao casos[] = {
        {"", {}},
        {" \t  ", {}},
        {"# only a comment", {}},
        {"a b\tc", {"a", "b", "c"}},
        {"  lead   trail  ", {"lead", "trail"}},
        {R"(insere A 7 "Ana Maria" 10)", {"insere", "A", "7", "Ana Maria", "10"}},
        {R"("a \"b\" c")", {R"(a "b" c)"}},
        {R"("a\\b")", {R"(a\b)"}},
        {R"("" x)", {"", "x"}},
        {R"("#not a comment" # but this is)", {"#not a comment"}},
        {"a#b c", {"a#b", "c"}},
        {"a #b c", {"a"}},
        {"\"tab\tinside\"", {"tab\tinside"}},
        {"José \"Conceição\"", {"José", "Conceição"}},
    };
    divide_como_esperado(casos);
}

// A phone or a word processor turns the quotes a student types into curly
// ones: they quote a word too, an opening one closed by either kind.
TEST(WordSplitting, TypographicQuotesQuoteAWord)
{
    // A word opened by a curly quote may be closed by a straight one, but a word opened by a
    // straight quote keeps curly ones as text. The low quote „ opens and never closes, so “a„b” is
    // the single word a„b.
    const Divisao casos[] = {
        {"insere A 7 “Ana Paula” 10", {"insere", "A", "7", "Ana Paula", "10"}},
        {"“Bia”", {"Bia"}},
        {"„Ana Paula“ x", {"Ana Paula", "x"}},
        {"„Ana”", {"Ana"}},
        {"”Ana” “Bia“", {"Ana", "Bia"}},
        {"“Ana\"", {"Ana"}},
        {"“a \\\"b\\\" c”", {"a \"b\" c"}},
        {"“a„b”", {"a„b"}},
        {"“” x", {"", "x"}},
        {"\"Ana “Bia” Caio\"", {"Ana “Bia” Caio"}},
        {"“#not a comment”", {"#not a comment"}},
        // Their neighbours, single quotes, are text.
        {"\u201BAna\u201B", {"\u201BAna\u201B"}},
        {"\u201FAna\u201F", {"\u201FAna\u201F"}},
    };
    divide_como_esperado(casos);
    // A quote's first two bytes at the very end of a line are not a quote,
    // whatever follows the line in memory.
    const char mais_longa[] = "x \xE2\x80\x9C";
    std::vector<std::string> palavras;
    std::string erro;
    // The view takes 4 of the 5 bytes: x, the blank and two bytes of the quote. The third lies
    // just past the end, so a reader that looked there would see an opening quote instead of the
    // plain word "\xE2\x80".
    ASSERT_TRUE(divide_palavras(std::string_view(mais_longa, 4), palavras, erro)) << erro;
    EXPECT_EQ(palavras, (std::vector<std::string>{"x", "\xE2\x80"}));
}

TEST(WordSplitting, RefusesMalformedLinesWithTheReason)
{
    // Columns count characters from 1, not bytes. In `“Ana Paula"b` the curly quote is column 1,
    // the name 2 to 10, the closing quote 11 and the b 12, although the curly quote alone takes
    // three bytes. An escaped quote is text and closes nothing, so a line ending in one is still
    // unterminated.
    const std::pair<std::string, std::string> casos[] = {
        {R"(a "unterminated)", "unterminated quote (opened at column 3)"},
        {R"("ends in a backslash\)", "unterminated quote"},
        {R"("escaped quote at the end\")", "unterminated quote"},
        {R"(a"b)", "a quote inside a word"},
        {R"("a"b)", "a closing quote must be followed by a blank (column 4)"},
        {R"("a\nb")", "unknown escape '\\n'"},
        {"“unterminated", "unterminated quote (opened at column 1)"},
        {"“Ana Paula\"b", "a closing quote must be followed by a blank (column 12)"},
        {"insere “José”b", "a closing quote must be followed by a blank (column 14)"},
        {"a“b", "a quote inside a word"},
        {"Ana”", "a quote inside a word"},
        {"„a„ b", "unterminated quote"},
        {"“a\\nb”", "unknown escape '\\n'"},
    };
    for (const auto &[linha, motivo] : casos) {
        std::vector<std::string> palavras;
        std::string erro;
        EXPECT_FALSE(divide_palavras(linha, palavras, erro)) << linha;
        // Only a part of the message is looked for, so a case may leave out the column.
        EXPECT_NE(erro.find(motivo), std::string::npos) << linha << " gave: " << erro;
    }
}

TEST(WordSplitting, ReusedVectorHoldsOnlyTheNewWords)
{
    std::vector<std::string> palavras;
    std::string erro;
    ASSERT_TRUE(divide_palavras("insere_lista_ordenada turma 7 \"a long name here\" 1 2 3", palavras, erro));
    // The first line leaves seven words in the vector and this one must leave one. Callers can
    // therefore pass the same vector for line after line without clearing it.
    ASSERT_TRUE(divide_palavras("listas", palavras, erro));
    EXPECT_EQ(palavras, std::vector<std::string>{"listas"});
    ASSERT_TRUE(divide_palavras("", palavras, erro));
    EXPECT_TRUE(palavras.empty());
}

// What a note offers to paste is read back as the very same text.
TEST(WordQuoting, GivesAWordThatReadsBackAsTheText)
{
    const std::pair<std::string, std::string> casos[] = {
        {"turma.csv", "turma.csv"},
        {R"(C:\turmas\a.csv)", R"(C:\turmas\a.csv)"},
        {"com espaço.csv", R"("com espaço.csv")"},
        {"a\tb", "\"a\tb\""},
        {R"(diz "oi")", R"("diz \"oi\"")"},
        {R"(a\ b)", R"("a\\ b")"},
        {"#1", R"("#1")"},
        {"\u201CBia", "\"\u201CBia\""},
        {"", R"("")"},
        {"“Bia”", R"("“Bia”")"},
        {"a„b", R"("a„b")"},
        {"D’Ávila", "D’Ávila"},
    };
    for (const auto &[texto, palavra] : casos) {
        SCOPED_TRACE(texto);
        EXPECT_EQ(como_palavra(texto), palavra);
        std::vector<std::string> lidas;
        std::string erro;
        ASSERT_TRUE(divide_palavras("salva_lista A " + como_palavra(texto), lidas, erro)) << erro;
        // The two words before it put the text at index 2. A size of exactly three shows that it
        // was neither split nor dropped.
        ASSERT_EQ(lidas.size(), 3u);
        EXPECT_EQ(lidas[2], texto);
    }
}

TEST(IntegerReading, AcceptsTheWholeSigned32BitRange)
{
    // INT32_MIN has a magnitude one greater than INT32_MAX, so a reader that built the positive
    // number in 32 bits and then negated it would overflow. Leading zeros neither make a number
    // octal nor count towards its range, so 007 is 7.
    const std::pair<std::string, int32_t> casos[] = {
        {"0", 0},
        {"-0", 0},
        {"+7", 7},
        {"007", 7},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-1", -1},
        {"00000000000000000000042", 42},
    };
    for (const auto &[palavra, esperado] : casos) {
        // No case expects 99, so a call that returned true without storing a result would show.
        int32_t valor = 99;
        EXPECT_TRUE(le_inteiro32(palavra, valor)) << palavra;
        EXPECT_EQ(valor, esperado) << palavra;
    }
}

TEST(IntegerReading, RefusesEmptyOutOfRangeAndTrailingCharacters)
{
    // 2147483648 and -2147483649 are each one step outside the range. The whole word has to be the
    // number: a blank on either side, a second sign or an exponent refuses it, as do bytes outside
    // ASCII.
    const char *const casos[] = {"",    "+",   "-",  "2147483648", "-2147483649", "99999999999999999999999",
                                 "1.0", "1e3", " 1", "1 ",         "0x10",        "1a",
                                 "--1", "+-1", "1-", "\xd9\xa1"};
    for (const char *palavra : casos) {
        int32_t valor = 99;
        EXPECT_FALSE(le_inteiro32(palavra, valor)) << palavra;
        EXPECT_EQ(valor, 99) << "a refused word must leave the value alone: " << palavra;
    }
}

TEST(GradeReading, AcceptsFiniteDecimalsAndRoundsToTheNearestFloat)
{
    // A value need not be exact to be accepted. 3.4028235e38 is slightly above FLT_MAX but rounds
    // to it, 1e-45 rounds to the smallest subnormal, and 1e-50 is so small that it becomes zero,
    // which is no error.
    const std::pair<std::string, float> casos[] = {
        {"9.25", 9.25f},
        {"10", 10.0f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"+1.5", 1.5f},
        {"0.1", 0.1f},
        {"1E2", 100.0f},
        {"1e-45", std::numeric_limits<float>::denorm_min()},
        {"3.4028235e38", FLT_MAX},
        {"-3.4028235e+38", -FLT_MAX},
        {"1e-50", 0.0f},
        {"0.333333343267", 1.0f / 3.0f},
    };
    for (const auto &[palavra, esperado] : casos) {
        float valor = -1.0f;
        EXPECT_TRUE(le_nota(palavra, valor)) << palavra;
        EXPECT_EQ(valor, esperado) << palavra;
    }
    // Zero and negative zero compare equal, so a table entry could not tell them apart; the sign
    // bit has to be looked at.
    float zero = 1.0f;
    ASSERT_TRUE(le_nota("-0", zero));
    EXPECT_TRUE(std::signbit(zero));
}

TEST(GradeReading, RefusesWhatIsNotAFiniteFloat)
{
    // 3.4028236e38 lies past the halfway point above FLT_MAX and would round to infinity, whereas
    // 3.4028235e38 is accepted. Several others, such as nan, inf, 0x1p3 and a leading blank, are
    // forms that strtof takes, so the grammar here is narrower than the C library's.
    const char *const casos[] = {"nan", "NaN",   "inf", "-inf", "infinity", "1e999", "3.4028236e38",
                                 "",    "+",     "-",   ".",    "e5",       "1e",    "1e+",
                                 "9,5", "0x1p3", " 1",  "1 ",   "1.2.3",    "1f",    "--1"};
    for (const char *palavra : casos) {
        float valor = -1.0f;
        EXPECT_FALSE(le_nota(palavra, valor)) << palavra;
        EXPECT_EQ(valor, -1.0f) << "a refused word must leave the value alone: " << palavra;
    }
}

// A point by default (the class file's rule); a comma where the caller
// allows it (a command line takes either). One mark at the most.
TEST(GradeReading, TakesTheDecimalMarksTheCallerAllows)
{
    struct Caso {
        const char *palavra;
        MarcaDecimal marca;
        bool aceita;
        float valor;
    };
    // virgula takes the comma alone, so it refuses "8.5", while qualquer takes either mark but
    // only one per word. A comma is thus never a thousands separator: "1,000.5" is refused rather
    // than read as 1000.5. A word without a mark, like "10", passes too.
    const Caso casos[] = {
        {"8,5", MarcaDecimal::virgula, true, 8.5f},  {"8,5", MarcaDecimal::qualquer, true, 8.5f},
        {"8.5", MarcaDecimal::qualquer, true, 8.5f}, {"-0,25e1", MarcaDecimal::qualquer, true, -2.5f},
        {",5", MarcaDecimal::virgula, true, 0.5f},   {"7,", MarcaDecimal::virgula, true, 7.0f},
        {"10", MarcaDecimal::virgula, true, 10.0f},  {"8,5", MarcaDecimal::ponto, false, 0},
        {"8.5", MarcaDecimal::virgula, false, 0},    {"9,5,0", MarcaDecimal::qualquer, false, 0},
        {"9,5.0", MarcaDecimal::qualquer, false, 0}, {"1,000.5", MarcaDecimal::qualquer, false, 0},
        {",", MarcaDecimal::qualquer, false, 0},     {"8,5 ", MarcaDecimal::qualquer, false, 0},
    };
    for (const Caso &c : casos) {
        float valor = -1.0f;
        EXPECT_EQ(le_nota(c.palavra, valor, c.marca), c.aceita) << c.palavra;
        // A refused row's valor is ignored: the variable must still hold the -1 it started with.
        EXPECT_EQ(valor, c.aceita ? c.valor : -1.0f) << c.palavra;
    }
}

// Where a long text is cut: DiagnosticQuoting in palavras_limites_test.cpp.
TEST(DiagnosticQuoting, QuotesAndEscapes)
{
    EXPECT_EQ(cita("Ana"), "\"Ana\"");
    EXPECT_EQ(cita("a\"b\\c"), R"("a\"b\\c")");
    // The explicit length of 5 carries the text past its null byte, where a plain C string would
    // end after "a". Each control character becomes \x and two lowercase hexadecimal digits.
    EXPECT_EQ(cita(std::string_view("a\0b\r\n", 5)), R"("a\x00b\x0d\x0a")");
}

TEST(DiagnosticText, WritesControlCharactersOutAndKeepsTheRest)
{
    EXPECT_EQ(visivel(std::string_view("a.csv\0x", 7)), R"(a.csv\x00x)");
    // Unlike cita, visivel adds no quotes around the text and leaves quotes and backslashes alone.
    // Its result is for reading only: a real backslash followed by x7f would look the same as an
    // escaped delete.
    EXPECT_EQ(visivel("\x1b[2Jo\x7f \"José\" \\"), R"(\x1b[2Jo\x7f "José" \)");
}

}  // namespace
