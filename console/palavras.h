// SPDX-License-Identifier: MIT
// The console's syntax: a line is words separated by blanks; a word in double
// quotes may hold blanks, with \" and \\ inside; '#' at the start of a word
// begins a comment that runs to the end of the line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace console {

// Splits `linha` into `palavras`. Returns false, with the reason in `erro`,
// for an unterminated quote (or another malformed line); `palavras` is then
// unspecified.
bool divide_palavras(std::string_view linha, std::vector<std::string> &palavras, std::string &erro);

// The word that divide_palavras reads back as `texto`: the text itself, or,
// when it is empty or holds a blank, a quote or a leading '#', the text in
// double quotes, with \" and \\ for its quotes and backslashes.
std::string como_palavra(std::string_view texto);

// A decimal signed 32-bit integer, the whole word: optional sign, digits,
// nothing else. False for empty, out of range or trailing characters.
bool le_inteiro32(std::string_view palavra, int32_t &valor);

// The decimal mark a grade may use: a point (8.5), a comma (8,5) or either.
enum class MarcaDecimal { ponto, virgula, qualquer };

// A grade: a finite number that single precision holds (no nan, inf, or
// values that overflow float), the whole word, its decimal mark one that
// `marca` allows. False otherwise.
bool le_nota(std::string_view palavra, float &valor, MarcaDecimal marca = MarcaDecimal::ponto);

// `texto` in double quotes for a diagnostic, on one line: a quote, a
// backslash and bytes that are not printable ASCII or UTF-8 (controls,
// NUL) are escaped, and a long text is cut short with "...".
std::string cita(std::string_view texto);

// `texto` with its control characters (a NUL, an escape) written as \xNN,
// so that a diagnostic that holds, say, a file name typed with one stays
// one whole line that changes nothing on a terminal.
std::string visivel(std::string_view texto);

}  // namespace console
