// SPDX-License-Identifier: MIT
// A session: a line is split into words, run by its command, and a refusal
// reported with the line's place.

#include "sessao.h"

#include "palavras.h"

#include <algorithm>
#include <iterator>

namespace console {

Sessao::Sessao(std::string fonte, Arquivos &arquivos)
    : fonte_(std::move(fonte)), estado_{{}, {}, arquivos, {}}, erros_(stderr)
{
}

Sessao::~Sessao()
{
    for (const auto &entrada : estado_.listas)
        libera_lista(entrada.second);
}

void Sessao::diagnostica(long numero, const std::string &texto)
{
    // Results already written come first when both streams share a terminal
    // or a file.
    std::fflush(stdout);
    std::fprintf(erros_, "%s:%ld: %s\n", visivel(fonte_).c_str(), numero, visivel(texto).c_str());
}

Desfecho Sessao::executa(std::string_view linha, long numero)
{
    if (!linha.empty() && linha.back() == '\r')
        linha.remove_suffix(1);
    if (!divide_palavras(linha, palavras_, motivo_)) {
        diagnostica(numero, motivo_);
        return Desfecho::recusado;
    }
    if (palavras_.empty())
        return Desfecho::feito;
    const Desfecho desfecho = executa_comando(estado_, palavras_, motivo_);
    if (desfecho == Desfecho::recusado)
        diagnostica(numero, motivo_);
    if (!estado_.aviso.empty()) {
        diagnostica(numero, estado_.aviso);  // a note: the line ran all the same
        estado_.aviso.clear();
    }
    return desfecho;
}

std::vector<std::pair<std::string, const Lista *>> Sessao::listas() const
{
    std::vector<std::pair<std::string, const Lista *>> todas;
    todas.reserve(estado_.listas.size());
    std::transform(estado_.listas.begin(), estado_.listas.end(), std::back_inserter(todas), [](const auto &entrada) {
        return std::make_pair(entrada.first, static_cast<const Lista *>(entrada.second));
    });
    return todas;
}

}  // namespace console
