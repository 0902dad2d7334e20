// SPDX-License-Identifier: MIT
// Fuzz target: any bytes are a class file. The reader either refuses it,
// saying where and why and keeping nothing, or loads it so that writing the
// records and reading them again gives the same records bit for bit, and
// the same text when written once more.

#include "csv.h"
#include "registro.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void falha(const char *o_que)
{
    std::fprintf(stderr, "%s\n", o_que);
    std::abort();
}

bool iguais(const std::vector<aluno> &a, const std::vector<aluno> &b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(aluno)) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t n)
{
    const std::string_view texto(reinterpret_cast<const char *>(dados), n);
    std::vector<aluno> registros;
    console::FalhaCsv motivo;
    console::LeituraCsv leitura;
    if (!console::le_csv(texto, registros, motivo, &leitura)) {
        if (!registros.empty())
            falha("a refused file left records behind");
        if (motivo.linha < 1 || motivo.motivo.empty())
            falha("a refusal without a line or a reason");
        return 0;
    }
    if (registros.size() > CAPACIDADE_LISTA)
        falha("more records than a list holds");
    const std::string escrito = console::escreve_csv(registros);
    std::vector<aluno> relidos;
    if (!console::le_csv(escrito, relidos, motivo))
        falha(("the written file is refused: " + motivo.motivo).c_str());
    if (!iguais(registros, relidos))
        falha("the records did not come back bit for bit");
    if (console::escreve_csv(relidos) != escrito)
        falha("writing the records again gave other text");
    // Written in the dialect it was read in, it reads back the same, in
    // the same dialect.
    const std::string no_dialeto = console::escreve_csv(registros, leitura.dialeto);
    console::LeituraCsv de_novo;
    if (!console::le_csv(no_dialeto, relidos, motivo, &de_novo))
        falha(("the file written in its own dialect is refused: " + motivo.motivo).c_str());
    if (!iguais(registros, relidos))
        falha("the records did not come back bit for bit from their own dialect");
    // The grades' shortest forms may all be whole ("0,0" is written 0); then
    // the file has no mark of its own, and takes its separator's.
    const bool fracao = std::any_of(registros.begin(), registros.end(), [](const aluno &al) {
        const float notas[] = {al.n1, al.n2, al.n3};
        return std::any_of(std::begin(notas), std::end(notas),
                           [](float nota) { return console::nota_curta(nota).find('.') != std::string::npos; });
    });
    const console::Dialeto &a = leitura.dialeto;
    const console::Dialeto &b = de_novo.dialeto;
    const char marca = fracao ? a.marca_decimal : a.separador == ';' ? ',' : '.';
    if (a.separador != b.separador || marca != b.marca_decimal || a.bom != b.bom || a.crlf != b.crlf)
        falha("the file written in its own dialect reads as another dialect");
    return 0;
}
