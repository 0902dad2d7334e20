// SPDX-License-Identifier: MIT
// The console's own output formats.

#include "formato.h"

#include "idioma.h"
#include "registro.h"
#include "texto.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <string_view>
#include <vector>

namespace console {

namespace {

// A grade for people: its shortest form, with the decimal mark of the
// language of the messages.
std::string nota_para_pessoas(float nota)
{
    return nota_curta(nota, marca_decimal_para_pessoas());
}

}  // namespace

const char *marca_decimal_para_pessoas()
{
    // Translators: the decimal mark of the grades in mostra_lista's table,
    // and of the class files saved without a dialect: "." or ",".
    return traduz_no_contexto("decimal mark", ".");
}

void imprime_inteiro(int valor)
{
    // The longest int, "-2147483648", takes 11 characters. to_chars is given 15 of the 16 bytes,
    // so it cannot run out of room, its error code needs no check, and a byte remains for the line
    // break.
    char buffer[16];
    auto resultado = std::to_chars(buffer, buffer + sizeof buffer - 1, valor);
    *resultado.ptr++ = '\n';
    // The buffer has no terminating NUL, so the length comes from the end pointer: 42 writes three
    // bytes.
    std::fwrite(buffer, 1, static_cast<size_t>(resultado.ptr - buffer), stdout);
}

bool imprime_consulta(int resultado, const aluno &al)
{
    // Any result but 1 is printed alone and `al` is not read; that still counts as success.
    if (resultado != 1) {
        imprime_inteiro(resultado);
        return true;
    }
    // The list is made before anything is printed, so that a failed allocation can return false
    // with the output untouched.
    Lista *so_ele = cria_lista();
    if (so_ele == nullptr)
        return false;
    insere_lista_final(so_ele, al);
    imprime_inteiro(resultado);
    imprime_lista(so_ele);
    libera_lista(so_ele);
    return true;
}

void imprime_tabela(const std::string &nome, const Lista *li)
{
    const std::vector<aluno> registros = registros_de(li);
    const std::string tamanho = std::to_string(registros.size());
    const std::string capacidade = std::to_string(CAPACIDADE_LISTA);
    if (registros.empty()) {
        // fputs writes the finished text as it is, so a '%' in a list's name is not taken for a
        // printf conversion.
        std::fputs(formata(traduz("{1}: {2} of {3} records (empty)\n"), {nome, tamanho, capacidade}).c_str(), stdout);
    } else if (lista_cheia(li) == 1) {
        std::fputs(formata(traduz("{1}: {2} of {3} records (full)\n"), {nome, tamanho, capacidade}).c_str(), stdout);
    } else {
        std::fputs(formata(traduz("{1}: {2} of {3} records\n"), {nome, tamanho, capacidade}).c_str(), stdout);
    }
    if (registros.empty())
        return;
    // Translators: the headings of mostra_lista's columns.
    std::printf("%s %s  %s %s %s %s\n", alinha_a_direita(traduz("pos"), 4).c_str(),
                alinha_a_direita(traduz("matricula"), 11).c_str(), alinha(traduz("nome"), maior_nome).c_str(),
                alinha("n1", 10).c_str(), alinha("n2", 10).c_str(), "n3");
    size_t pos = 0;
    for (const aluno &al : registros) {
        // The widths 4 and 11 repeat those of the headings and must change with them; 11 fits the
        // longest int32_t, sign included. The increment comes first, so positions start at 1.
        std::printf("%4zu %11" PRId32 "  %s %s %s %s\n", ++pos, al.matricula, alinha(nome_de(al), maior_nome).c_str(),
                    alinha(nota_para_pessoas(al.n1), 10).c_str(), alinha(nota_para_pessoas(al.n2), 10).c_str(),
                    nota_para_pessoas(al.n3).c_str());
    }
}

void imprime_listas(const ListasPorNome &listas)
{
    if (listas.empty())
        std::puts(traduz("no lists"));
    // The map orders names by byte value, so "Zeta" comes before "alfa". An empty map skips the
    // loop.
    for (const auto &[nome, li] : listas) {
        const std::string tamanho = std::to_string(tamanho_lista(li));
        std::fputs(
            formata(traduz("{1}: {2} of {3} records\n"), {nome, tamanho, std::to_string(CAPACIDADE_LISTA)}).c_str(),
            stdout);
    }
}

}  // namespace console
