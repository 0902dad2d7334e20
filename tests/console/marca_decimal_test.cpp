// SPDX-License-Identifier: MIT
// The user's decimal mark, read from the environment's locale without
// making it the program's own.

#include "marca_decimal.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace {

// The variables a locale is chosen by, unset for one case and put back after.
class Ambiente {
public:
    // The value is copied into a std::string before unsetenv, because the pointer getenv returns
    // need not outlive a change to the environment. An unset variable leaves its optional empty,
    // which keeps it apart from one set to an empty string.
    Ambiente()
    {
        for (auto &[nome, valor] : antes_) {
            if (const char *atual = std::getenv(nome))
                valor = atual;
            unsetenv(nome);
        }
    }
    ~Ambiente()
    {
        // Setting a variable that was absent would not restore it, so an empty optional means
        // unset again.
        for (const auto &[nome, valor] : antes_) {
            if (valor) {
                setenv(nome, valor->c_str(), 1);
            } else {
                unsetenv(nome);
            }
        }
    }
    // A copy would put the saved values back a second time, at the end of its own life.
    Ambiente(const Ambiente &) = delete;
    Ambiente &operator=(const Ambiente &) = delete;

private:
    std::pair<const char *, std::optional<std::string>> antes_[3] = {{"LC_ALL", {}}, {"LC_NUMERIC", {}}, {"LANG", {}}};
};

// Asks the C library for the locale by building it for numbers alone, then frees it. The program's
// own locale is not touched.
bool instalado(const char *nome)
{
    const locale_t local = newlocale(LC_NUMERIC_MASK, nome, static_cast<locale_t>(nullptr));
    if (local == static_cast<locale_t>(nullptr))
        return false;
    freelocale(local);
    return true;
}

TEST(DecimalMark, TheLocaleOfTheNumbersIsReadAsTheEnvironmentNamesIt)
{
    struct Caso {
        const char *lc_all;
        const char *lc_numeric;
        const char *lang;
        char marca;
    };
    const Caso casos[] = {
        {"pt_BR.UTF-8", nullptr, nullptr, ','},
        {nullptr, nullptr, "pt_BR.UTF-8", ','},
        {nullptr, "pt_BR.UTF-8", "en_US.UTF-8", ','},  // numbers in Portuguese, messages in English
        {"en_US.UTF-8", "pt_BR.UTF-8", nullptr, '.'},  // LC_ALL wins
        {nullptr, nullptr, "C", '.'},
        {nullptr, nullptr, nullptr, '.'},
        {nullptr, nullptr, "xx_XX.UTF-8", '\0'},  // not installed: no answer
    };
    if (!instalado("pt_BR.UTF-8") || !instalado("en_US.UTF-8"))
        GTEST_SKIP() << "the locales pt_BR.UTF-8 and en_US.UTF-8 are not generated here";
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.lc_all ? c.lc_all : "-") + " " + (c.lc_numeric ? c.lc_numeric : "-") + " " +
                     (c.lang ? c.lang : "-"));
        // Built anew for each case, so every case starts with the three variables unset and they
        // are put back at the end of the iteration.
        const Ambiente ambiente;
        if (c.lc_all != nullptr)
            setenv("LC_ALL", c.lc_all, 1);
        if (c.lc_numeric != nullptr)
            setenv("LC_NUMERIC", c.lc_numeric, 1);
        if (c.lang != nullptr)
            setenv("LANG", c.lang, 1);
        EXPECT_EQ(console::marca_decimal_do_ambiente(), c.marca);
        // localeconv describes the program's current locale, so a point here even after a ','
        // answer shows that reading the mark did not switch it.
        EXPECT_STREQ(std::localeconv()->decimal_point, ".") << "the program's own numbers changed locale";
    }
}

}  // namespace
