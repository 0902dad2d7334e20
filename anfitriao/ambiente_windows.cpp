// SPDX-License-Identifier: MIT
// The command line and the interface's language, from Windows' wide
// functions: the narrow ones give text in the ANSI code page.

#include "ambiente_windows.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <iterator>

namespace console {

namespace {

std::string em_utf8(const wchar_t *texto)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, texto, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1)
        return std::string();
    std::string saida(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, texto, -1, &saida[0], n, nullptr, nullptr);
    saida.pop_back();  // the terminating NUL
    return saida;
}

std::vector<std::string> argumentos_largos()
{
    int n = 0;
    wchar_t **largos = CommandLineToArgvW(GetCommandLineW(), &n);
    if (largos == nullptr)
        return {};
    std::vector<std::string> textos;
    textos.reserve(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k)
        textos.push_back(em_utf8(largos[k]));
    LocalFree(largos);
    return textos;
}

// One of the locale's names ("pt", "BR"), empty when it has none.
std::string nome_do_local(LCID local, LCTYPE qual)
{
    wchar_t nome[16];
    return GetLocaleInfoW(local, qual, nome, sizeof nome / sizeof nome[0]) > 0 ? em_utf8(nome) : std::string();
}

}  // namespace

ArgumentosEmUtf8::ArgumentosEmUtf8(int argc, char **argv) : textos_(argumentos_largos())
{
    if (textos_.size() != static_cast<size_t>(argc))
        textos_.assign(argv, argv + argc);
    ponteiros_.reserve(textos_.size() + 1);
    std::transform(textos_.begin(), textos_.end(), std::back_inserter(ponteiros_),
                   [](std::string &texto) { return &texto[0]; });
    ponteiros_.push_back(nullptr);
}

std::string idioma_da_interface()
{
    const LCID local = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
    const std::string lingua = nome_do_local(local, LOCALE_SISO639LANGNAME);
    const std::string pais = nome_do_local(local, LOCALE_SISO3166CTRYNAME);
    if (lingua.empty())
        return std::string();
    return pais.empty() ? lingua : lingua + "_" + pais;
}

}  // namespace console
