// SPDX-License-Identifier: MIT
// Composing the console's messages and columns: a template's numbered
// places filled in, a few names joined as one choice, and UTF-8 text
// measured in characters, and padded in the columns a terminal gives it.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace console {

// `modelo` with {1} to {9} replaced by the arguments, in any order and as
// often as the translation needs.
std::string formata(std::string_view modelo, std::initializer_list<std::string_view> argumentos);

// The choices as one, in the language of the messages: "a", "a or b",
// "a, b or c"; empty for none.
std::string alternativas(const std::vector<std::string_view> &opcoes);

// The number of characters in UTF-8 text: its bytes that do not continue a
// character.
std::size_t caracteres(std::string_view texto);

// The columns a terminal gives UTF-8 text: 0 for a combining mark (the
// accent of a decomposed "é") or a joiner, 2 for an East Asian wide or
// fullwidth character or an emoji, 1 for any other character or for a byte
// that is not UTF-8. From a table of its own, so that every platform pads
// alike.
std::size_t colunas(std::string_view texto);

// `texto` followed by blanks up to `largura` columns (not bytes, nor
// characters), for columns that hold accented words.
std::string alinha(std::string_view texto, std::size_t largura);

// The same, with the blanks before it.
std::string alinha_a_direita(std::string_view texto, std::size_t largura);

}  // namespace console
