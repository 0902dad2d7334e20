// SPDX-License-Identifier: MIT
// Text from a submission's side as the teacher is shown it: every order to a
// terminal escaped, the text and its lines as they were.

#include "visivel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Caso {
    std::string texto;
    std::string mostrado;
};

TEST(VisibleText, EscapesWhatATerminalObeysAndKeepsTheText)
{
    const Caso casos[] = {
        {"", ""},
        {"a.c:3:9: note: '#pragma message: x'\n", "a.c:3:9: note: '#pragma message: x'\n"},
        {"linha\tcom tab\n\n", "linha\tcom tab\n\n"},
        {"José, ação, 日本, 🙂", "José, ação, 日本, 🙂"},
        // A screen cleared and a report drawn over it.
        {"\x1b[2J\x1b[Hinterface passes", R"(\x1b[2J\x1b[Hinterface passes)"},
        // A line overwritten from its start, a character rubbed out.
        {"fails\rpasses", R"(fails\x0dpasses)"},
        {"a\bb\x7f", R"(a\x08b\x7f)"},
        {std::string("nul\0x", 5), R"(nul\x00x)"},
        {"\x07\x0b\x0c", R"(\x07\x0b\x0c)"},
        // C1 controls as UTF-8 (CSI, OSC), and as the lone bytes an 8-bit
        // terminal obeys.
        {"\xc2\x9b"
         "2J \xc2\x9d"
         "0;t\xc2\x9c",
         R"(\xc2\x9b2J \xc2\x9d0;t\xc2\x9c)"},
        {"\x9b"
         "2J",
         R"(\x9b2J)"},
        // Bytes that are not UTF-8: a truncated sequence, an overlong one.
        {"\xc3", R"(\xc3)"},
        {"\xc0\xaf", R"(\xc0\xaf)"},
        // The overrides and isolates that show text in another order.
        {"x\xe2\x80\xae"
         "cba",
         R"(x\xe2\x80\xaecba)"},
        {"\xe2\x81\xa6"
         "y\xe2\x81\xa9",
         R"(\xe2\x81\xa6y\xe2\x81\xa9)"},
        // Next to them, characters that are text.
        {"\xc2\xa0\xe2\x80\xa9\xe2\x81\xaa", "\xc2\xa0\xe2\x80\xa9\xe2\x81\xaa"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(confere::texto_visivel(c.texto), c.mostrado) << c.mostrado;
}

TEST(VisibleText, NoByteOfTheResultIsAControlButLinesAndTabs)
{
    std::string todos;
    for (int b = 0; b < 256; ++b)
        todos += static_cast<char>(b);
    const std::string mostrado = confere::texto_visivel(todos);
    for (const char ch : mostrado) {
        const auto c = static_cast<unsigned char>(ch);
        EXPECT_FALSE((c < 0x20 && c != '\n' && c != '\t') || c >= 0x7f) << static_cast<int>(c);
    }
}

}  // namespace
