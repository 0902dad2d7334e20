// SPDX-License-Identifier: MIT
// Templates, choices and columns of text.

#include "texto.h"

#include "idioma.h"

#include <algorithm>
#include <iterator>

namespace console {

// Fills message templates, joins choices into one phrase, and counts and pads UTF-8 text by the
// columns it takes on screen. Padding follows one path: both aligners ask colunas for a width,
// which takes the text one character at a time and looks each up in a sorted table of ranges.
// Joining choices ends in a translated template that formata fills, so word order is left to the
// translation. These functions keep no state between calls.
std::string formata(std::string_view modelo, std::initializer_list<std::string_view> argumentos)
{
    std::string texto;
    texto.reserve(modelo.size());
    for (std::size_t i = 0; i < modelo.size(); ++i) {
        // A place is exactly three bytes, so "{0}", "{10}" and a "{" near the end of the template
        // are copied as ordinary text. The length test comes first to keep both look-aheads inside
        // the view.
        if (modelo[i] == '{' && i + 2 < modelo.size() && modelo[i + 1] >= '1' && modelo[i + 1] <= '9' &&
            modelo[i + 2] == '}') {
            const auto indice = static_cast<std::size_t>(modelo[i + 1] - '1');
            // A place with no argument stays visible: with two arguments, "{3}" comes out as
            // "{3}".
            if (indice < argumentos.size()) {
                // The argument goes straight to the output and is not scanned again, so a "{1}"
                // typed inside a name is not expanded.
                texto += *(argumentos.begin() + indice);
                i += 2;
                continue;
            }
        }
        texto += modelo[i];
    }
    return texto;
}

std::string alternativas(const std::vector<std::string_view> &opcoes)
{
    if (opcoes.empty())
        return std::string();
    std::string texto(opcoes[0]);
    // Stops before the last choice, which the template adds: for a, b, c the loop leaves "a, b"
    // and the result is "a, b or c".
    for (std::size_t k = 1; k + 1 < opcoes.size(); ++k) {
        texto += ", ";
        texto += opcoes[k];
    }
    if (opcoes.size() == 1)
        return texto;
    // Translators: the last two of several choices (the commands a mistyped
    // word may mean, the dialects of a class file); {1} may be several
    // choices separated by commas.
    return formata(traduz("{1} or {2}"), {texto, opcoes.back()});
}

std::size_t caracteres(std::string_view texto)
{
    // Continuation bytes have the form 10xxxxxx. "é" as C3 A9 therefore counts once; the sequences
    // themselves are not validated.
    return static_cast<std::size_t>(std::count_if(
        texto.begin(), texto.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U; }));
}

namespace {

// Both ends are inclusive. Codes outside the table take one column, so only widths 0 and 2 are
// listed.
struct Faixa {
    char32_t primeiro;
    char32_t ultimo;
    unsigned char largura;
};

// The characters that do not take one column, in order: the combining marks
// and joiners, and the wide ones of East Asian scripts and of emoji.
constexpr Faixa faixas[] = {
    {0x0300, 0x036F, 0},   {0x0483, 0x0489, 0},   {0x0591, 0x05BD, 0},   {0x05BF, 0x05BF, 0},   {0x05C1, 0x05C2, 0},
    {0x05C4, 0x05C5, 0},   {0x05C7, 0x05C7, 0},   {0x0610, 0x061A, 0},   {0x064B, 0x065F, 0},   {0x0670, 0x0670, 0},
    {0x06D6, 0x06DC, 0},   {0x06DF, 0x06E4, 0},   {0x06E7, 0x06E8, 0},   {0x06EA, 0x06ED, 0},   {0x0E31, 0x0E31, 0},
    {0x0E34, 0x0E3A, 0},   {0x0E47, 0x0E4E, 0},   {0x1100, 0x115F, 2},   {0x1AB0, 0x1AFF, 0},   {0x1DC0, 0x1DFF, 0},
    {0x200B, 0x200F, 0},   {0x2060, 0x2064, 0},   {0x20D0, 0x20FF, 0},   {0x231A, 0x231B, 2},   {0x2329, 0x232A, 2},
    {0x23E9, 0x23EC, 2},   {0x23F0, 0x23F0, 2},   {0x23F3, 0x23F3, 2},   {0x25FD, 0x25FE, 2},   {0x2614, 0x2615, 2},
    {0x2648, 0x2653, 2},   {0x267F, 0x267F, 2},   {0x2693, 0x2693, 2},   {0x26A1, 0x26A1, 2},   {0x26AA, 0x26AB, 2},
    {0x26BD, 0x26BE, 2},   {0x26C4, 0x26C5, 2},   {0x26CE, 0x26CE, 2},   {0x26D4, 0x26D4, 2},   {0x26EA, 0x26EA, 2},
    {0x26F2, 0x26F3, 2},   {0x26F5, 0x26F5, 2},   {0x26FA, 0x26FA, 2},   {0x26FD, 0x26FD, 2},   {0x2705, 0x2705, 2},
    {0x270A, 0x270B, 2},   {0x2728, 0x2728, 2},   {0x274C, 0x274C, 2},   {0x274E, 0x274E, 2},   {0x2753, 0x2755, 2},
    {0x2757, 0x2757, 2},   {0x2795, 0x2797, 2},   {0x27B0, 0x27B0, 2},   {0x27BF, 0x27BF, 2},   {0x2B1B, 0x2B1C, 2},
    {0x2B50, 0x2B50, 2},   {0x2B55, 0x2B55, 2},   {0x2E80, 0x3029, 2},   {0x302A, 0x302D, 0},   {0x302E, 0x303E, 2},
    {0x3041, 0x3098, 2},   {0x3099, 0x309A, 0},   {0x309B, 0x33FF, 2},   {0x3400, 0x4DBF, 2},   {0x4E00, 0x9FFF, 2},
    {0xA000, 0xA4CF, 2},   {0xA960, 0xA97F, 2},   {0xAC00, 0xD7A3, 2},   {0xF900, 0xFAFF, 2},   {0xFE00, 0xFE0F, 0},
    {0xFE10, 0xFE19, 2},   {0xFE20, 0xFE2F, 0},   {0xFE30, 0xFE6F, 2},   {0xFEFF, 0xFEFF, 0},   {0xFF00, 0xFF60, 2},
    {0xFFE0, 0xFFE6, 2},   {0x16FE0, 0x16FE4, 2}, {0x17000, 0x18CFF, 2}, {0x1B000, 0x1B2FF, 2}, {0x1F004, 0x1F004, 2},
    {0x1F0CF, 0x1F0CF, 2}, {0x1F18E, 0x1F18E, 2}, {0x1F191, 0x1F19A, 2}, {0x1F200, 0x1F2FF, 2}, {0x1F300, 0x1F64F, 2},
    {0x1F680, 0x1F6FF, 2}, {0x1F7E0, 0x1F7EB, 2}, {0x1F90C, 0x1F9FF, 2}, {0x1FA70, 0x1FAFF, 2}, {0x20000, 0x3FFFD, 2},
    {0xE0001, 0xE007F, 0}, {0xE0100, 0xE01EF, 0},
};

// The search below needs the ranges in order, none overlapping the next.
constexpr bool em_ordem()
{
    for (std::size_t k = 1; k < std::size(faixas); ++k) {
        if (faixas[k].primeiro <= faixas[k - 1].ultimo)
            return false;
    }
    return true;
}
// Stops the build when a new range is put in the wrong place, since the binary search would then
// give wrong widths.
static_assert(em_ordem(), "the ranges of widths are out of order");

std::size_t largura_de(char32_t c)
{
    // Finds the first range that starts after c, so only the one before it can hold c. For U+0301
    // that is 0300 to 036F, width 0; U+0370 lies past its end and gets 1.
    const auto depois = std::upper_bound(std::begin(faixas), std::end(faixas), c,
                                         [](char32_t codigo, const Faixa &f) { return codigo < f.primeiro; });
    if (depois == std::begin(faixas))
        return 1;
    const Faixa &faixa = *std::prev(depois);
    return c <= faixa.ultimo ? faixa.largura : 1;
}

// The character that starts at texto[i] and the bytes it takes: a byte that
// does not start a whole UTF-8 sequence is taken alone.
char32_t proximo_caractere(std::string_view texto, std::size_t &i)
{
    const auto primeiro = static_cast<unsigned char>(texto[i]);
    // Moves on before any return, so the loop in colunas advances even over malformed bytes.
    ++i;
    const std::size_t seguem = primeiro >= 0xF0 ? 3 : primeiro >= 0xE0 ? 2 : primeiro >= 0xC0 ? 1 : 0;
    if (seguem == 0 || i + seguem > texto.size())
        return primeiro;
    // Keeps the payload bits of the lead byte: 5, 4 or 3 of them for one, two or three following
    // bytes. E4 BD A0 gives 4, then 0x13D, then 0x4F60.
    char32_t c = primeiro & (0x3FU >> seguem);
    for (std::size_t k = 0; k < seguem; ++k) {
        const auto byte = static_cast<unsigned char>(texto[i + k]);
        // Here i is only past the first byte, so the bytes after a broken lead are read again on
        // their own.
        if ((byte & 0xC0U) != 0x80U)
            return primeiro;
        c = (c << 6) | (byte & 0x3FU);
    }
    i += seguem;
    return c;
}

}  // namespace

std::size_t colunas(std::string_view texto)
{
    std::size_t total = 0;
    for (std::size_t i = 0; i < texto.size();)
        total += largura_de(proximo_caractere(texto, i));
    return total;
}

std::string alinha(std::string_view texto, std::size_t largura)
{
    std::string saida(texto);
    const std::size_t n = colunas(texto);
    // Text already as wide as the column is returned whole, never cut.
    if (n < largura)
        saida.append(largura - n, ' ');
    return saida;
}

std::string alinha_a_direita(std::string_view texto, std::size_t largura)
{
    const std::size_t n = colunas(texto);
    // The comparison guards the unsigned subtraction, which would wrap to a huge count for text
    // wider than the column.
    std::string saida(n < largura ? largura - n : 0, ' ');
    saida += texto;
    return saida;
}

}  // namespace console
