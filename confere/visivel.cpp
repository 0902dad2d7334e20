// SPDX-License-Identifier: MIT
#include "visivel.h"

#include "codificacao.h"

namespace confere {

namespace {

// Decodes the text one UTF-8 sequence at a time, copying each through unless e_ordem flags its
// code point or it fails to decode, when escapa writes its bytes in hex.
bool e_ordem(char32_t c)
{
    if (c == '\n' || c == '\t')
        return false;
    const bool c0_del_c1 = c < 0x20 || (c >= 0x7f && c <= 0x9f);
    const bool bidi = (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
    return c0_del_c1 || bidi;
}

void escapa(std::string &saida, std::string_view bytes)
{
    static const char hex[] = "0123456789abcdef";
    for (const char ch : bytes) {
        // Where char is signed, 0x9b would be negative and index before the table.
        const auto c = static_cast<unsigned char>(ch);
        saida += "\\x";
        saida += hex[c >> 4];
        saida += hex[c & 0xf];
    }
}

}  // namespace

std::string texto_visivel(std::string_view texto)
{
    std::string saida;
    saida.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size();) {
        char32_t c = 0;
        const std::size_t n = console::sequencia_utf8(texto, i, c);
        if (n == 0) {
            // Only one byte is consumed, so decoding resumes at the very next one.
            escapa(saida, texto.substr(i, 1));
            ++i;
            continue;
        }
        if (e_ordem(c)) {
            // U+202E, three bytes long, becomes \xe2\x80\xae.
            escapa(saida, texto.substr(i, n));
        } else {
            saida.append(texto.substr(i, n));
        }
        i += n;
    }
    return saida;
}

}  // namespace confere
