// SPDX-License-Identifier: MIT
// The nearest name to a word that is not a command, for "did you mean ...?".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace console {

// What to suggest for `palavra` among `nomes`: the names that begin with a
// word of three or more letters, when one to three do ("a, b or c"); else the
// first name nearest to it, within an edit distance of a third of the word's
// length; else nothing (an empty text).
std::string sugestao(std::string_view palavra, const std::vector<std::string_view> &nomes);

}  // namespace console
