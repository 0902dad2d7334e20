// SPDX-License-Identifier: MIT
// Fuzz target: any bytes are a class file, in any mix of encodings. The
// reader either refuses it, saying where and why and keeping nothing, or
// loads it so that writing the records in each dialect (RFC 4180, the
// Brazilian one, the file's own) and reading them again gives the same
// records bit for bit, and the same text when written once more. The same
// holds for the class with its names made to look like formulas, which the
// writer marks and the reader unmarks.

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

[[noreturn]] void falha(const std::string &o_que)
{
    std::fprintf(stderr, "%s\n", o_que.c_str());
    std::abort();
}

bool iguais(const std::vector<aluno> &a, const std::vector<aluno> &b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(aluno)) == 0);
}

// Written in `dialeto`, the records read back bit for bit, and the text
// they read back as is written the same once more.
console::LeituraCsv confere_ida_e_volta(const std::vector<aluno> &registros, const console::Dialeto &dialeto,
                                        const char *qual)
{
    const std::string escrito = console::escreve_csv(registros, dialeto);
    std::vector<aluno> relidos;
    console::FalhaCsv motivo;
    console::LeituraCsv leitura;
    if (!console::le_csv(escrito, relidos, motivo, &leitura))
        falha(std::string("the file written in ") + qual + " is refused: " + motivo.motivo);
    if (!iguais(registros, relidos))
        falha(std::string("the records did not come back bit for bit from ") + qual);
    if (console::escreve_csv(relidos, dialeto) != escrito)
        falha(std::string("writing the records again in ") + qual + " gave other text");
    return leitura;
}

// The beginnings that a spreadsheet evaluates, and the writer's own mark.
constexpr std::string_view formulas[] = {"=", "+", "-", "@", "'", "\xEF\xBC\x9D", "\xEF\xBC\xA0"};

// The class with each name that leaves room for one given a formula's
// beginning, in turn.
std::vector<aluno> com_nomes_de_formula(std::vector<aluno> registros)
{
    for (size_t k = 0; k < registros.size(); ++k) {
        aluno &al = registros[k];
        const std::string_view inicio = formulas[k % std::size(formulas)];
        std::string nome(console::nome_de(al));
        if (nome.size() + inicio.size() >= sizeof al.nome)
            continue;
        nome.insert(0, inicio);
        std::memset(al.nome, 0, sizeof al.nome);
        std::memcpy(al.nome, nome.data(), nome.size());
    }
    return registros;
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
        if (motivo.linha < 1 || motivo.coluna < 0 || motivo.motivo.empty())
            falha("a refusal without a line or a reason");
        return 0;
    }
    if (registros.size() > CAPACIDADE_LISTA)
        falha("more records than a list holds");
    if (leitura.windows_1252 != (leitura.linha_convertida > 0))
        falha("a file read as Windows-1252 names no line it converted, or the other way round");
    confere_ida_e_volta(registros, console::rfc4180, "rfc4180");
    confere_ida_e_volta(registros, console::dialeto_br, "br");
    confere_ida_e_volta(com_nomes_de_formula(registros), console::rfc4180, "rfc4180, names as formulas");
    confere_ida_e_volta(com_nomes_de_formula(registros), console::dialeto_br, "br, names as formulas");
    // Written in the dialect it was read in, it reads back in the same
    // dialect. The grades' shortest forms may all be whole ("0,0" is
    // written 0); then the file has no mark of its own, and takes its
    // separator's.
    const console::LeituraCsv de_novo = confere_ida_e_volta(registros, leitura.dialeto, "its own dialect");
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
