// SPDX-License-Identifier: MIT
// Composing the console's messages and columns: a template's numbered
// places filled in, a few names joined as one choice, and UTF-8 text
// measured and padded in characters, not bytes.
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

// `texto` followed by blanks up to `largura` characters (not bytes), for
// columns that hold accented words.
std::string alinha(std::string_view texto, std::size_t largura);

// The same, with the blanks before it.
std::string alinha_a_direita(std::string_view texto, std::size_t largura);

}  // namespace console
