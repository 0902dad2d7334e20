// SPDX-License-Identifier: MIT
// What the program takes from Windows beside the console: the command line
// in UTF-8, and the language of the user's interface.
#pragma once

#include <string>
#include <vector>

namespace console {

// The program's arguments in UTF-8, from the wide command line, so that a
// script's name outside the ANSI code page (aula_Łódź.lista) arrives whole.
// When the wide line cannot be read, the arguments given to main.
class ArgumentosEmUtf8 {
public:
    ArgumentosEmUtf8(int argc, char **argv);
    ArgumentosEmUtf8(const ArgumentosEmUtf8 &) = delete;
    ArgumentosEmUtf8 &operator=(const ArgumentosEmUtf8 &) = delete;

    int argc() const { return static_cast<int>(textos_.size()); }
    // As main's argv: argc() texts, then a null pointer.
    char **argv() { return ponteiros_.data(); }

private:
    std::vector<std::string> textos_;
    std::vector<char *> ponteiros_;
};

// The language of the user's Windows interface as a locale names it
// ("pt_BR"), or empty when Windows does not say.
std::string idioma_da_interface();

}  // namespace console
