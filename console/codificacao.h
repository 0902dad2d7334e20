// SPDX-License-Identifier: MIT
// Text encodings of the files people bring: UTF-8, and Windows-1252, which a
// spreadsheet writes for a CSV file by default.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace console {

// The well-formed UTF-8 sequence that starts at texto[i] (no overlong
// forms, surrogates or values past U+10FFFF): its length, 1 to 4, with its
// code point in `valor`; 0 when the byte there starts none.
std::size_t sequencia_utf8(std::string_view texto, std::size_t i, char32_t &valor);

// The offset of the first byte that does not belong to a well-formed UTF-8
// sequence, or npos when the whole text is UTF-8.
std::size_t primeiro_byte_fora_do_utf8(std::string_view texto);

// Whether `texto` holds, anywhere, a well-formed UTF-8 sequence of two bytes
// or more: a text that does was written as UTF-8, at least in part, for
// such pairs of bytes are next to never what a text in Windows-1252 means.
bool tem_utf8_de_varios_bytes(std::string_view texto);

// `texto`, read as Windows-1252, in UTF-8. False, with the offset of the
// byte in `indefinido`, at a byte that Windows-1252 leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D); `utf8` then holds what came before it.
bool de_windows_1252(std::string_view texto, std::string &utf8, std::size_t &indefinido);

}  // namespace console
