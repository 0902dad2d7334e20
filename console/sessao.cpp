// SPDX-License-Identifier: MIT
// A session: a line is split into words, run by its command, and a refusal
// reported with the line's place.

#include "sessao.h"

#include "idioma.h"
#include "interrupcao.h"
#include "palavras.h"
#include "registro.h"
#include "texto.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace console {

namespace {

// Records alike as a file would hold them: grades compared by the text a
// file holds for them, so that -0 and 0 differ.
bool mesmo_registro(const aluno &a, const aluno &b)
{
    return a.matricula == b.matricula && nome_de(a) == nome_de(b) && nota_curta(a.n1) == nota_curta(b.n1) &&
           nota_curta(a.n2) == nota_curta(b.n2) && nota_curta(a.n3) == nota_curta(b.n3);
}

bool mesmos_registros(const std::vector<aluno> &a, const std::vector<aluno> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), mesmo_registro);
}

}  // namespace

Sessao::Sessao(std::string fonte, Arquivos &arquivos) : fonte_(std::move(fonte)), estado_(arquivos), erros_(stderr) {}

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
    if (fonte_.empty()) {
        std::fprintf(erros_, "%s\n", visivel(texto).c_str());
    } else {
        std::fprintf(erros_, "%s:%ld: %s\n", visivel(fonte_).c_str(), numero, visivel(texto).c_str());
    }
}

Desfecho Sessao::executa(std::string_view linha, long numero)
{
    esquece_interrupcao();
    if (linha.size() > maior_linha) {
        diagnostica(numero, formata(traduz("the line is longer than {1} MiB; none of it ran"),
                                    {std::to_string(maior_linha >> 20)}));
        return Desfecho::recusado;
    }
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

std::vector<std::string> Sessao::nao_salvas() const
{
    std::vector<std::string> nomes;
    for (const auto &[nome, li] : estado_.listas) {
        const auto guardada = estado_.guardadas.find(nome);
        if (guardada == estado_.guardadas.end() || !mesmos_registros(registros_de(li), guardada->second))
            nomes.push_back(nome);
    }
    return nomes;
}

}  // namespace console
