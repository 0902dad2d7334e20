// SPDX-License-Identifier: MIT
// Writes the libFuzzer dictionary of console_fuzz into the file it is given:
// the words a line is made of, taken from the console's own tables (the
// commands, the dialects, the class file's header), then the tokens that no
// table holds. Written at build time, it names every command there is.

#include "comandos.h"
#include "csv.h"
#include "registro.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A token as a dictionary writes it: in quotes, with a backslash before a
// quote or a backslash, and any byte that is not printable ASCII as \xNN.
std::string entrada(std::string_view token)
{
    static const char digitos[] = "0123456789abcdef";
    std::string linha = "\"";
    for (const char c : token) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            linha += '\\';
            linha += c;
        } else if (byte < 0x20 || byte > 0x7e) {
            linha += "\\x";
            linha += digitos[byte >> 4U];
            linha += digitos[byte & 0xFU];
        } else {
            linha += c;
        }
    }
    linha += '"';
    return linha;
}

std::vector<std::string> tokens_das_tabelas()
{
    std::vector<std::string> tokens;
    std::transform(console::comandos().begin(), console::comandos().end(), std::back_inserter(tokens),
                   [](const console::Comando &c) { return std::string(c.nome); });
    tokens.emplace_back(console::lista_nula);
    for (const console::DialetoComNome &d : console::dialetos_com_nome) {
        tokens.emplace_back(d.nome);
        tokens.push_back(console::cabecalho(d.dialeto->separador));
    }
    return tokens;
}

// The extremes of a matricula and of a grade, and what a line holds besides
// words: the target's own comments (a full disk, room again), a file name,
// the escapes of a quoted word, a blank, and an escaped byte as diagnostics
// write it.
std::vector<std::string> outros_tokens()
{
    return {std::to_string(std::numeric_limits<int32_t>::max()),
            std::to_string(std::numeric_limits<int32_t>::min()),
            console::nota_curta(std::numeric_limits<float>::max()),
            console::nota_curta(std::numeric_limits<float>::denorm_min()),
            "nan",
            "#!full",
            "#!room",
            "a.csv",
            "\\\"",
            "\\\\",
            " ",
            "\\x0a"};
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: dicionario_do_console FILE\n", stderr);
        return 2;
    }
    std::FILE *arquivo = std::fopen(argv[1], "w");
    if (arquivo == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::fputs("# libFuzzer dictionary for console_fuzz, written from the console's tables.\n", arquivo);
    for (const std::vector<std::string> &grupo : {tokens_das_tabelas(), outros_tokens()}) {
        for (const std::string &token : grupo)
            std::fprintf(arquivo, "%s\n", entrada(token).c_str());
    }
    return std::fclose(arquivo) == 0 ? 0 : 1;
}
