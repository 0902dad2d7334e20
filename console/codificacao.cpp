// SPDX-License-Identifier: MIT
// UTF-8 checked byte by byte, and Windows-1252 through its table.

#include "codificacao.h"

#include <cstdint>

namespace console {

namespace {

// Windows-1252's 0x80 to 0x9F; 0 where it defines no character. From 0xA0
// on, it is Latin-1, whose bytes are the code points themselves.
constexpr char32_t de_0x80_a_0x9f[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Three bytes are enough for what de_windows_1252 passes, since its table stays below 0x10000.
// 0x20AC takes the last branch and becomes E2 82 AC.
void acrescenta_utf8(std::string &saida, char32_t c)
{
    if (c < 0x80) {
        saida += static_cast<char>(c);
    } else if (c < 0x800) {
        saida += static_cast<char>(0xC0 | (c >> 6));
        saida += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        saida += static_cast<char>(0xE0 | (c >> 12));
        saida += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        saida += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

// Returns the sequence's length, 1 to 4, or 0 when it is malformed; `i` must be inside the text.
// `valor` means something only when the result is not 0.
std::size_t sequencia_utf8(std::string_view texto, std::size_t i, char32_t &valor)
{
    const auto b = static_cast<unsigned char>(texto[i]);
    if (b < 0x80) {
        valor = b;
        return 1;
    }
    std::size_t seguintes = 0;
    char32_t menor = 0;
    // C0 and C1 could only start overlong forms, 80 to BF only continue a sequence, and F5 onwards
    // would pass 0x10FFFF.
    if (b >= 0xC2 && b <= 0xDF) {
        seguintes = 1;
        valor = b & 0x1FU;
        menor = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        seguintes = 2;
        valor = b & 0x0FU;
        menor = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        seguintes = 3;
        valor = b & 0x07U;
        menor = 0x10000;
    } else {
        return 0;
    }
    // The lead byte counts too: E2 with one byte after it leaves 2, not more than the 2 still
    // needed, so it is refused before reading past the end.
    if (texto.size() - i <= seguintes)
        return 0;
    for (std::size_t k = 1; k <= seguintes; ++k) {
        const auto c = static_cast<unsigned char>(texto[i + k]);
        if ((c & 0xC0U) != 0x80U)
            return 0;
        valor = (valor << 6) | (c & 0x3FU);
    }
    // Refuses what the lead byte alone cannot: E0 80 80 gives 0, below 0x800; ED A0 80 gives the
    // surrogate 0xD800; F4 90 80 80 gives 0x110000.
    if (valor < menor || valor > 0x10FFFF || (valor >= 0xD800 && valor <= 0xDFFF))
        return 0;
    return seguintes + 1;
}

std::size_t primeiro_byte_fora_do_utf8(std::string_view texto)
{
    char32_t valor = 0;
    for (std::size_t i = 0; i < texto.size();) {
        const std::size_t n = sequencia_utf8(texto, i, valor);
        // The index is where the bad sequence starts, not the byte that broke it: 61 C3 28 gives
        // 1.
        if (n == 0)
            return i;
        i += n;
    }
    return std::string_view::npos;
}

bool tem_utf8_de_varios_bytes(std::string_view texto)
{
    char32_t valor = 0;
    for (std::size_t i = 0; i < texto.size();) {
        const std::size_t n = sequencia_utf8(texto, i, valor);
        if (n > 1)
            return true;
        // A malformed byte is stepped over alone, so E9 C3 A9 still finds the valid pair after E9.
        i += n == 0 ? 1 : n;
    }
    return false;
}

// On failure `utf8` holds what was converted before the undefined byte; `indefinido` is set only
// then.
bool de_windows_1252(std::string_view texto, std::string &utf8, std::size_t &indefinido)
{
    utf8.clear();
    // Only a first guess: bytes from 0x80 up grow to two or three, and the string expands if
    // needed.
    utf8.reserve(texto.size() + texto.size() / 4);
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const auto b = static_cast<unsigned char>(texto[i]);
        char32_t c = b;
        if (b >= 0x80 && b <= 0x9F) {
            c = de_0x80_a_0x9f[b - 0x80];
            if (c == 0) {
                indefinido = i;
                return false;
            }
        }
        acrescenta_utf8(utf8, c);
    }
    return true;
}

}  // namespace console
