// SPDX-License-Identifier: MIT
// The console's own output formats.

#include "formato.h"

#include "registro.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <string_view>
#include <vector>

namespace console {

namespace {

// Columns a UTF-8 text takes: one per character (continuation bytes do not
// count).
size_t colunas(std::string_view texto)
{
    return static_cast<size_t>(std::count_if(texto.begin(), texto.end(),
                                             [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }));
}

}  // namespace

void imprime_inteiro(int valor)
{
    char buffer[16];
    auto resultado = std::to_chars(buffer, buffer + sizeof buffer - 1, valor);
    *resultado.ptr++ = '\n';
    std::fwrite(buffer, 1, static_cast<size_t>(resultado.ptr - buffer), stdout);
}

bool imprime_consulta(int resultado, const aluno &al)
{
    if (resultado != 1) {
        imprime_inteiro(resultado);
        return true;
    }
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
    const char *estado = registros.empty() ? " (empty)" : lista_cheia(li) == 1 ? " (full)" : "";
    std::printf("%s: %zu of %d records%s\n", nome.c_str(), registros.size(), CAPACIDADE_LISTA, estado);
    if (registros.empty())
        return;
    std::printf("%4s %11s  %-29s %-10s %-10s %s\n", "pos", "matricula", "nome", "n1", "n2", "n3");
    size_t pos = 0;
    for (const aluno &al : registros) {
        const std::string_view texto = nome_de(al);
        const size_t largura = colunas(texto);
        const std::string espacos(largura < 29 ? 29 - largura : 0, ' ');
        std::printf("%4zu %11" PRId32 "  %.*s%s %-10s %-10s %s\n", ++pos, al.matricula, static_cast<int>(texto.size()),
                    texto.data(), espacos.c_str(), nota_curta(al.n1).c_str(), nota_curta(al.n2).c_str(),
                    nota_curta(al.n3).c_str());
    }
}

void imprime_listas(const ListasPorNome &listas)
{
    if (listas.empty())
        std::puts("no lists");
    for (const auto &[nome, li] : listas)
        std::printf("%s: %d of %d records\n", nome.c_str(), tamanho_lista(li), CAPACIDADE_LISTA);
}

}  // namespace console
