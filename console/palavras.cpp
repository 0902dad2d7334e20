// SPDX-License-Identifier: MIT
// The console's syntax and its two kinds of number.

#include "palavras.h"

#include "idioma.h"
#include "texto.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace console {

namespace {

bool branco(char c)
{
    return c == ' ' || c == '\t';
}

bool digito(char c)
{
    return c >= '0' && c <= '9';
}

// The typographic double quotes that phones and word processors type, in
// UTF-8: U+201C, U+201D and U+201E (the low one, which only opens).
constexpr std::string_view abre_tipografica = "\xE2\x80\x9C";
constexpr std::string_view fecha_tipografica = "\xE2\x80\x9D";
constexpr std::string_view abre_baixa = "\xE2\x80\x9E";
constexpr std::string_view aspas_tipograficas[] = {abre_tipografica, fecha_tipografica, abre_baixa};

bool tipografica(std::string_view texto)
{
    return std::find(std::begin(aspas_tipograficas), std::end(aspas_tipograficas), texto) !=
           std::end(aspas_tipograficas);
}

// The length in bytes of the double quote that starts at linha[i]: 1 for
// '"', 3 for a typographic one, 0 for anything else.
size_t aspas_em(std::string_view linha, size_t i)
{
    if (linha[i] == '"')
        return 1;
    return tipografica(linha.substr(i, 3)) ? 3 : 0;
}

// The quote that ends a word opened by one `aberta` bytes long: an ASCII
// quote closes only on another; a typographic one on U+201C or U+201D,
// whichever way the keyboard turned it, or on an ASCII quote.
size_t fecho_em(std::string_view linha, size_t i, size_t aberta)
{
    const size_t n = aspas_em(linha, i);
    if (aberta == 1)
        return n == 1 ? 1 : 0;
    if (n == 3 && linha.substr(i, 3) == abre_baixa)
        return 0;
    return n;
}

// Stores the next word in palavras[n], reusing the strings already there so
// that a session running many lines does not allocate for each word.
std::string &proxima(std::vector<std::string> &palavras, size_t n)
{
    if (n < palavras.size()) {
        palavras[n].clear();
        return palavras[n];
    }
    palavras.emplace_back();
    return palavras.back();
}

// The column, counted in characters from 1, of linha[i].
std::string coluna(std::string_view linha, size_t i)
{
    return std::to_string(caracteres(std::string_view(linha.data(), i)) + 1);
}

bool tem_aspas_tipograficas(std::string_view texto)
{
    return std::any_of(std::begin(aspas_tipograficas), std::end(aspas_tipograficas),
                       [texto](std::string_view aspas) { return texto.find(aspas) != std::string_view::npos; });
}

}  // namespace

bool divide_palavras(std::string_view linha, std::vector<std::string> &palavras, std::string &erro)
{
    size_t n = 0;
    size_t i = 0;
    const size_t fim = linha.size();
    while (true) {
        while (i < fim && branco(linha[i]))
            ++i;
        if (i == fim || linha[i] == '#')
            break;
        std::string &palavra = proxima(palavras, n);
        ++n;
        const size_t aberta = aspas_em(linha, i);
        if (aberta == 0) {
            const size_t inicio = i;
            while (i < fim && !branco(linha[i])) {
                if (aspas_em(linha, i) != 0) {
                    erro = traduz("a quote inside a word (quote the whole word: \"...\")");
                    return false;
                }
                ++i;
            }
            palavra.assign(linha.data() + inicio, i - inicio);
            continue;
        }
        const size_t abre = i;
        i += aberta;
        bool fechou = false;
        while (i < fim) {
            const char c = linha[i];
            if (const size_t fecho = fecho_em(linha, i, aberta)) {
                fechou = true;
                i += fecho;
                break;
            }
            if (c == '\\') {
                if (i + 1 == fim)
                    break;
                const char seguinte = linha[i + 1];
                if (seguinte != '"' && seguinte != '\\') {
                    erro = formata(traduz("unknown escape '\\{1}' in quotes (only \\\" and \\\\ are escapes)"),
                                   {std::string_view(&seguinte, 1)});
                    return false;
                }
                palavra += seguinte;
                i += 2;
                continue;
            }
            palavra += c;
            ++i;
        }
        if (!fechou) {
            erro = formata(traduz("unterminated quote (opened at column {1})"), {coluna(linha, abre)});
            return false;
        }
        if (i < fim && !branco(linha[i])) {
            erro = formata(traduz("a closing quote must be followed by a blank (column {1})"), {coluna(linha, i)});
            return false;
        }
    }
    palavras.resize(n);
    return true;
}

std::string como_palavra(std::string_view texto)
{
    const bool simples = !texto.empty() && texto[0] != '#' && texto.find_first_of(" \t\"") == std::string_view::npos &&
                         !tem_aspas_tipograficas(texto);
    if (simples)
        return std::string(texto);
    std::string palavra = "\"";
    for (const char c : texto) {
        if (c == '"' || c == '\\')
            palavra += '\\';
        palavra += c;
    }
    palavra += '"';
    return palavra;
}

bool le_inteiro32(std::string_view palavra, int32_t &valor)
{
    size_t i = 0;
    bool negativo = false;
    if (i < palavra.size() && (palavra[i] == '+' || palavra[i] == '-')) {
        negativo = palavra[i] == '-';
        ++i;
    }
    if (i == palavra.size())
        return false;
    // The magnitude is gathered in 64 bits and checked against the limit of
    // the sign after every digit, so no digit string can overflow it.
    const int64_t limite = negativo ? INT64_C(2147483648) : INT64_C(2147483647);
    int64_t magnitude = 0;
    for (; i < palavra.size(); ++i) {
        if (!digito(palavra[i]))
            return false;
        magnitude = magnitude * 10 + (palavra[i] - '0');
        if (magnitude > limite)
            return false;
    }
    valor = static_cast<int32_t>(negativo ? -magnitude : magnitude);
    return true;
}

bool le_nota(std::string_view palavra, float &valor, MarcaDecimal marca)
{
    // The grammar is checked here, so that strtof sees only plain decimal
    // notation: no blanks, hexadecimal, "inf", "nan" or locale forms.
    size_t i = 0;
    const size_t n = palavra.size();
    if (i < n && (palavra[i] == '+' || palavra[i] == '-'))
        ++i;
    size_t digitos = 0;
    while (i < n && digito(palavra[i])) {
        ++i;
        ++digitos;
    }
    const bool ponto_vale = marca != MarcaDecimal::virgula;
    const bool virgula_vale = marca != MarcaDecimal::ponto;
    if (i < n && ((palavra[i] == '.' && ponto_vale) || (palavra[i] == ',' && virgula_vale))) {
        ++i;
        while (i < n && digito(palavra[i])) {
            ++i;
            ++digitos;
        }
    }
    if (digitos == 0)
        return false;
    if (i < n && (palavra[i] == 'e' || palavra[i] == 'E')) {
        ++i;
        if (i < n && (palavra[i] == '+' || palavra[i] == '-'))
            ++i;
        if (i == n || !digito(palavra[i]))
            return false;
        while (i < n && digito(palavra[i]))
            ++i;
    }
    if (i != n)
        return false;
    // strtof needs a terminator and reads the C locale's point (the grammar
    // above lets a comma stand only there); a grade is short enough not to
    // allocate.
    std::string texto(palavra);
    std::replace(texto.begin(), texto.end(), ',', '.');
    const float lido = std::strtof(texto.c_str(), nullptr);
    // Overflow gives HUGE_VALF; an underflow rounds to a value float holds,
    // which is kept.
    if (!std::isfinite(lido))
        return false;
    valor = lido;
    return true;
}

namespace {

bool controle(unsigned char c)
{
    return c < 0x20 || c == 0x7f;
}

// A control character as the four characters \xNN.
void acrescenta_escapado(std::string &saida, unsigned char c)
{
    static const char hex[] = "0123456789abcdef";
    saida += "\\x";
    saida += hex[c >> 4];
    saida += hex[c & 0xf];
}

}  // namespace

std::string cita(std::string_view texto)
{
    constexpr size_t mostrados = 40;
    std::string saida = "\"";
    size_t n = texto.size() < mostrados ? texto.size() : mostrados;
    // A cut never splits a UTF-8 sequence.
    while (n < texto.size() && n > 0 && (static_cast<unsigned char>(texto[n]) & 0xc0) == 0x80)
        --n;
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(texto[i]);
        if (c == '"' || c == '\\') {
            saida += '\\';
            saida += static_cast<char>(c);
        } else if (controle(c)) {
            acrescenta_escapado(saida, c);
        } else {
            saida += static_cast<char>(c);
        }
    }
    saida += '"';
    if (texto.size() > mostrados)
        saida += "...";
    return saida;
}

std::string visivel(std::string_view texto)
{
    std::string saida;
    for (const char c : texto) {
        if (controle(static_cast<unsigned char>(c))) {
            acrescenta_escapado(saida, static_cast<unsigned char>(c));
        } else {
            saida += c;
        }
    }
    return saida;
}

}  // namespace console
