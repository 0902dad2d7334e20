// SPDX-License-Identifier: MIT
// The language of the messages: chosen from the environment as GNU gettext
// chooses it (but any Portuguese speaks pt_BR), read from the built-in catalogue, and filled in.

#include "catalogos.h"
#include "idioma.h"
#include "texto.h"

#include <gtest/gtest.h>

#include <string>

using namespace console;

namespace {

TEST(Language, IsChosenFromTheEnvironmentAsGnuGettextChoosesItButForPortuguese)
{
    struct Caso {
        VariaveisDeIdioma variaveis;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG, the interface's
        const char *esperado;
    };
    const Caso casos[] = {
        {{nullptr, nullptr, nullptr, "pt_BR.UTF-8", nullptr}, "pt_BR"},
        {{nullptr, nullptr, "pt_BR.utf8", "en_US.UTF-8", nullptr}, "pt_BR"},
        {{nullptr, "pt_BR", "C", "C", nullptr}, "pt_BR"},
        {{nullptr, "", nullptr, "pt_BR@latin", nullptr}, "pt_BR"},  // empty is unset
        {{"fr:pt_BR:en", nullptr, nullptr, "en_US.UTF-8", nullptr}, "pt_BR"},
        // Any Portuguese without a catalogue of its own speaks pt_BR, where
        // GNU gettext would speak English.
        {{nullptr, nullptr, nullptr, "pt_PT.UTF-8", nullptr}, "pt_BR"},
        {{nullptr, nullptr, nullptr, "pt", nullptr}, "pt_BR"},
        {{nullptr, "pt_AO.UTF-8", nullptr, "en_US.UTF-8", nullptr}, "pt_BR"},
        {{"pt", nullptr, nullptr, "en_US.UTF-8", nullptr}, "pt_BR"},
        {{"fr:pt_PT:en", nullptr, nullptr, "en_US.UTF-8", nullptr}, "pt_BR"},
        {{"pt", nullptr, nullptr, "pt_BR.UTF-8", nullptr}, "pt_BR"},
        // English: the C locale (whatever LANGUAGE says), or no catalogue.
        {{nullptr, nullptr, nullptr, nullptr, nullptr}, ""},
        {{nullptr, nullptr, nullptr, "C", nullptr}, ""},
        {{nullptr, nullptr, nullptr, "POSIX", nullptr}, ""},
        {{"pt_BR", nullptr, nullptr, "C.UTF-8", nullptr}, ""},
        {{nullptr, "C.UTF-8", nullptr, "pt_BR.UTF-8", nullptr}, ""},
        {{"en", nullptr, nullptr, "pt_BR.UTF-8", nullptr}, ""},
        {{"pt_PT", nullptr, nullptr, "C", nullptr}, ""},
        {{nullptr, nullptr, nullptr, "pl_PL.UTF-8", nullptr}, ""},
        {{nullptr, nullptr, nullptr, "ptx", nullptr}, ""},
        {{nullptr, nullptr, nullptr, "de_DE.UTF-8", nullptr}, ""},
        // The user interface's language (Windows), when none of the
        // variables is set: an empty one counts as unset.
        {{nullptr, nullptr, nullptr, nullptr, "pt_BR"}, "pt_BR"},
        {{"", "", "", "", "pt_PT"}, "pt_BR"},
        {{"pt_BR", nullptr, nullptr, nullptr, "en_US"}, "pt_BR"},
        {{nullptr, nullptr, nullptr, nullptr, "en_US"}, ""},
        {{"en", nullptr, nullptr, nullptr, "pt_BR"}, ""},
        {{nullptr, nullptr, nullptr, "C", "pt_BR"}, ""},
        {{nullptr, nullptr, nullptr, "en_US.UTF-8", "pt_BR"}, ""},
        {{nullptr, nullptr, "de_DE", nullptr, "pt_BR"}, ""},
        {{nullptr, "C", nullptr, nullptr, "pt_BR"}, ""},
        {{nullptr, nullptr, nullptr, nullptr, ""}, ""},
    };
    if (total_de_catalogos == 0)
        GTEST_SKIP() << "built without msgfmt: no catalogue";
    for (const Caso &c : casos) {
        const auto &v = c.variaveis;
        EXPECT_EQ(idioma_pedido(v), c.esperado)
            << (v.language != nullptr ? v.language : "-") << ' ' << (v.lc_all != nullptr ? v.lc_all : "-") << ' '
            << (v.lc_messages != nullptr ? v.lc_messages : "-") << ' ' << (v.lang != nullptr ? v.lang : "-") << ' '
            << (v.idioma_da_interface != nullptr ? v.idioma_da_interface : "-");
    }
}

class LanguageInUse : public testing::Test {
protected:
    void TearDown() override { usa_idioma(""); }
};

TEST_F(LanguageInUse, PortugueseComesFromTheBuiltInCatalogue)
{
    if (total_de_catalogos == 0)
        GTEST_SKIP() << "built without msgfmt: no catalogue";
    ASSERT_TRUE(usa_idioma("pt_BR"));
    EXPECT_EQ(idioma_em_uso(), "pt_BR");
    EXPECT_STREQ(traduz("empty line"), "linha vazia");
    EXPECT_STREQ(traduz("a message no catalogue has"), "a message no catalogue has");
    EXPECT_STREQ(traduz_no_contexto("decimal mark", "."), ",");
    EXPECT_STREQ(traduz_no_contexto("another context", "."), ".");
    // Brazilian Portuguese takes the singular for 0 and 1.
    const char *um = "{1} takes {2} argument, not {3}; usage: {4}";
    const char *varios = "{1} takes {2} arguments, not {3}; usage: {4}";
    EXPECT_STREQ(traduz_plural(um, varios, 1), "{1} recebe {2} argumento, não {3}; uso: {4}");
    EXPECT_STREQ(traduz_plural(um, varios, 2), "{1} recebe {2} argumentos, não {3}; uso: {4}");
    EXPECT_STREQ(traduz_plural(um, varios, 0), "{1} recebe {2} argumento, não {3}; uso: {4}");
    EXPECT_STREQ(traduz_plural("no such message", "no such messages", 2), "no such messages");
}

TEST_F(LanguageInUse, EnglishIsTheMessageIdsThemselves)
{
    ASSERT_TRUE(usa_idioma(""));
    EXPECT_EQ(idioma_em_uso(), "");
    EXPECT_STREQ(traduz("empty line"), "empty line");
    EXPECT_STREQ(traduz_no_contexto("decimal mark", "."), ".");
    EXPECT_STREQ(traduz_plural("one", "many", 0), "many");
    EXPECT_STREQ(traduz_plural("one", "many", 1), "one");
    EXPECT_FALSE(usa_idioma("xx_XX"));
    EXPECT_STREQ(traduz("empty line"), "empty line");
}

TEST(Formatting, FillsNumberedPlaceholdersInAnyOrder)
{
    EXPECT_EQ(formata("{2} then {1}, {1} again", {"a", "b"}), "b then a, a again");
    EXPECT_EQ(formata("{1}:{2}: {3}", {"f.csv", "7", "empty line"}), "f.csv:7: empty line");
    // What is not a placeholder of an argument stays as it is.
    EXPECT_EQ(formata("{3} {0} {x} {1", {"a", "b"}), "{3} {0} {x} {1");
    EXPECT_EQ(formata("{1}", {"{2}", "b"}), "{2}");
}

TEST(Formatting, CountsAndAlignsCharactersNotBytes)
{
    EXPECT_EQ(caracteres("José"), 4u);
    EXPECT_EQ(caracteres("Ñandú Conceição"), 15u);
    EXPECT_EQ(alinha("ação", 6), "ação  ");
    EXPECT_EQ(alinha("matrícula", 4), "matrícula");
    EXPECT_EQ(alinha_a_direita("matrícula", 11), "  matrícula");
    EXPECT_EQ(alinha_a_direita("pos", 2), "pos");
}

// The columns a terminal gives each character, from the table of ranges:
// a combining mark takes none, a wide character or an emoji two.
TEST(Formatting, MeasuresTheColumnsATerminalGivesText)
{
    const std::pair<std::string, std::size_t> casos[] = {
        {"", 0},
        {"Jose", 4},
        {"José", 4},        // é precomposed, U+00E9
        {"Jose\u0301", 4},  // e and a combining acute accent, as NFD writes it
        {"Joa\u0303o Conc\u0327a\u0303o", 11},
        {"a\u20DD", 1},               // a combining mark outside U+0300-U+036F
        {"\u5F20\u4F1F", 4},          // CJK ideographs
        {"\uAC00", 2},                // Hangul
        {"\uFF21", 2},                // fullwidth A
        {"Ana \U0001F600", 6},        // an emoji
        {"\U0001F44D\U0001F3FD", 4},  // and one with a skin tone
        {"\u2764\uFE0F", 1},          // a variation selector takes none
        {"a\u200Db", 2},              // a zero width joiner
        {"\u2603", 1},                // a narrow symbol
        {"\U0001F650", 1},            // past the emoji, an ornament
        {"\xC3", 1},                  // a byte that is not UTF-8 takes one
        {"\xE2\x80", 2},
    };
    for (const auto &[texto, largura] : casos) {
        SCOPED_TRACE(texto);
        EXPECT_EQ(colunas(texto), largura);
    }
    EXPECT_EQ(alinha("Jose\u0301", 6), "Jose\u0301  ");
    EXPECT_EQ(alinha("\u5F20\u4F1F", 6), "\u5F20\u4F1F  ");
    EXPECT_EQ(alinha_a_direita("Ana \U0001F600", 8), "  Ana \U0001F600");
}

}  // namespace
