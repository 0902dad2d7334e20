// SPDX-License-Identifier: MIT
// The Windows console's writer: what comes through its pipe is written in
// whole characters, and a character cut between two reads waits for the
// rest of its bytes.

#include "console_windows.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

namespace {

TEST(WindowsConsole, WritesWholeCharactersAndKeepsOneCutShort)
{
    const std::pair<std::string_view, std::size_t> casos[] = {
        {"", 0},
        {"abc", 3},
        {"n\xC3", 1},      // ã, its first byte
        {"n\xC3\xA3", 3},  // and whole
        {"\xC3\xA3\xC3", 2},
        {"\xE2\x82", 0},  // €, two of three
        {"x\xE2\x82\xAC", 4},
        {"\xF0\x9F\x98", 0},  // an emoji, three of four
        {"\xF0\x9F\x98\x80", 4},
        {"a\x80", 2},  // a stray continuation waits for nothing
        {"\x80\x80\x80\x80", 4},
        {"\xC3\xA3\x80\x80\x80", 5},
    };
    for (const auto &[texto, inteiros] : casos) {
        SCOPED_TRACE(testing::PrintToString(std::string(texto)));
        EXPECT_EQ(console::sem_o_ultimo_cortado(texto), inteiros);
    }
}

}  // namespace
