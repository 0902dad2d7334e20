// SPDX-License-Identifier: MIT
// Templates, choices and columns of text.

#include "texto.h"

#include "idioma.h"

#include <algorithm>

namespace console {

std::string formata(std::string_view modelo, std::initializer_list<std::string_view> argumentos)
{
    std::string texto;
    texto.reserve(modelo.size());
    for (std::size_t i = 0; i < modelo.size(); ++i) {
        if (modelo[i] == '{' && i + 2 < modelo.size() && modelo[i + 1] >= '1' && modelo[i + 1] <= '9' &&
            modelo[i + 2] == '}') {
            const auto indice = static_cast<std::size_t>(modelo[i + 1] - '1');
            if (indice < argumentos.size()) {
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
    return static_cast<std::size_t>(std::count_if(
        texto.begin(), texto.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U; }));
}

std::string alinha(std::string_view texto, std::size_t largura)
{
    std::string saida(texto);
    const std::size_t n = caracteres(texto);
    if (n < largura)
        saida.append(largura - n, ' ');
    return saida;
}

std::string alinha_a_direita(std::string_view texto, std::size_t largura)
{
    const std::size_t n = caracteres(texto);
    std::string saida(n < largura ? largura - n : 0, ' ');
    saida += texto;
    return saida;
}

}  // namespace console
