// SPDX-License-Identifier: MIT
// Fuzz target: any bytes are a console script, run line by line by a
// session whose files live in memory. It aborts when a refused line changed
// a list or a file, or when a list does not come back from its CSV form bit
// for bit. A line "#!full" (a comment to the session) makes the following
// saves fail as on a full disk, and "#!room" makes room again.

#include "arquivos_de_teste.h"
#include "csv.h"
#include "registro.h"
#include "sessao.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

[[noreturn]] void falha(const char *o_que, long linha)
{
    std::fprintf(stderr, "line %ld: %s\n", linha, o_que);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t n)
{
    static std::FILE *const descarte = std::freopen("/dev/null", "w", stdout);
    static std::FILE *const erros = std::fopen("/dev/null", "w");
    (void)descarte;

    teste::DiscoQueEnche disco;
    console::Sessao sessao("<fuzz>", disco);
    if (erros != nullptr)
        sessao.direciona_erros(erros);

    const std::string_view texto(reinterpret_cast<const char *>(dados), n);
    size_t inicio = 0;
    long numero = 0;
    while (inicio < texto.size()) {
        size_t fim = texto.find('\n', inicio);
        if (fim == std::string_view::npos)
            fim = texto.size();
        const std::string_view linha = texto.substr(inicio, fim - inicio);
        inicio = fim + 1;
        ++numero;
        if (linha == "#!full")
            disco.disco_cheio = true;
        if (linha == "#!room")
            disco.disco_cheio = false;

        const teste::Retrato antes = teste::retrato_de(sessao, disco);
        const console::Desfecho desfecho = sessao.executa(linha, numero);
        if (desfecho == console::Desfecho::recusado && !(teste::retrato_de(sessao, disco) == antes))
            falha("a refused line changed the state", numero);
        if (desfecho == console::Desfecho::sair)
            break;
    }

    for (const auto &[nome, li] : sessao.listas()) {
        const std::vector<aluno> registros = console::registros_de(li);
        std::vector<aluno> relidos;
        console::FalhaCsv motivo;
        if (!console::le_csv(console::escreve_csv(registros), relidos, motivo))
            falha(("list " + nome + " was written as a file its reader refuses: " + motivo.motivo).c_str(), numero);
        if (relidos.size() != registros.size() ||
            (!registros.empty() &&
             std::memcmp(relidos.data(), registros.data(), registros.size() * sizeof(aluno)) != 0))
            falha(("list " + nome + " did not come back from its file bit for bit").c_str(), numero);
    }
    return 0;
}
