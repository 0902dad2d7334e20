// SPDX-License-Identifier: MIT
// The suggestion: names that share the word's beginning, or the name nearest
// to it by edit distance.

#include "sugestao.h"

#include "texto.h"

#include <algorithm>
#include <iterator>

namespace console {

namespace {

// The edit distance between a word and a name of at most 31 characters (so
// one row fits on the stack).
size_t distancia(std::string_view a, std::string_view b)
{
    constexpr size_t maior = 32;
    if (b.size() >= maior)
        return a.size() + b.size();  // GCOVR_EXCL_LINE: no command name is that long
    size_t linha[maior] = {};
    for (size_t j = 0; j <= b.size(); ++j)
        linha[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = linha[0];
        linha[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t acima = linha[j];
            const size_t troca = diagonal + (a[i - 1] == b[j - 1] ? 0 : 1);
            linha[j] = std::min({acima + 1, linha[j - 1] + 1, troca});
            diagonal = acima;
        }
    }
    return linha[b.size()];
}

// The names that begin with `palavra`, joined as "a, b or c", when there are
// one to three of them.
std::string comecam_com(std::string_view palavra, const std::vector<std::string_view> &nomes)
{
    std::vector<std::string_view> comecam;
    std::copy_if(nomes.begin(), nomes.end(), std::back_inserter(comecam),
                 [palavra](std::string_view nome) { return nome.substr(0, palavra.size()) == palavra; });
    if (comecam.size() > 3)
        return std::string();
    return alternativas(comecam);
}

std::string mais_proximo(std::string_view palavra, const std::vector<std::string_view> &nomes)
{
    size_t melhor = palavra.size() / 3 + 1;
    std::string_view achado;
    for (const std::string_view nome : nomes) {
        // The distance is at least the difference of the lengths.
        const size_t diferenca =
            nome.size() > palavra.size() ? nome.size() - palavra.size() : palavra.size() - nome.size();
        if (diferenca >= melhor)
            continue;
        const size_t d = distancia(palavra, nome);
        if (d < melhor) {
            melhor = d;
            achado = nome;
        }
    }
    return std::string(achado);
}

}  // namespace

std::string sugestao(std::string_view palavra, const std::vector<std::string_view> &nomes)
{
    if (palavra.size() >= 3) {
        std::string comecam = comecam_com(palavra, nomes);
        if (!comecam.empty())
            return comecam;
    }
    // A word much longer than any command is like none of them (and would
    // make the distance slow to compute).
    if (palavra.size() > 40)
        return std::string();  // GCOVR_EXCL_LINE: a shortcut; the answer is the same without it, only slower
    return mais_proximo(palavra, nomes);
}

}  // namespace console
