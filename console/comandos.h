// SPDX-License-Identifier: MIT
// The console's commands, in one table: each entry gives a command's name,
// its arguments' kinds (from which its usage is written), its help line,
// whether it changes the list it names, and the function that runs it.
// Dispatch, `ajuda`, the usage in refusals and the page's form all read it.
#pragma once

#include "estado.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace console {

// The longest name of a list.
constexpr std::size_t maior_nome_de_lista = 31;

// The word that stands for the null handle where a list is named.
constexpr std::string_view lista_nula = "NULL";

// The words of one line, the command's name first.
using Palavras = std::vector<std::string>;

// What running one line did.
enum class Desfecho {
    feito,     // ran (or was blank or a comment)
    recusado,  // refused: the reason is given, no state changed
    sair,      // `sair`: the caller stops reading
};

// The kind of an argument. Its placeholder in a usage line: LIST,
// MATRICULA, POSITION, NAME, N1 N2 N3 (one each), FILE, DIALECT, COMMAND.
enum class Argumento { lista, matricula, posicao, nome, nota, arquivo, dialeto, comando };

struct Comando {
    using Executor = bool (*)(Estado &estado, const Palavras &palavras, std::string &motivo);

    std::string_view nome;
    const Argumento *argumentos;  // the kinds, in order
    std::size_t total;            // how many there are
    std::size_t obrigatorios;     // the first ones are required, the rest optional
    const char *ajuda;            // what `ajuda` says of it, on one line (a message id; see ajuda_de)
    bool altera_lista;            // creates, changes or releases the list it names first
    Executor executa;             // runs words whose count is already checked
};

// Every command, in the order `ajuda` lists them.
struct TabelaDeComandos {
    const Comando *inicio;
    const Comando *fim;
    const Comando *begin() const { return inicio; }
    const Comando *end() const { return fim; }
};
TabelaDeComandos comandos();

// The command named `nome`, or null.
const Comando *procura_comando(std::string_view nome);

// The command's usage: its name and its arguments' placeholders, an optional
// one in brackets ("remove_lista LIST MATRICULA", "ajuda [COMMAND]").
std::string uso_de(const Comando &comando);

// The command's help line, as `ajuda` gives it: translated, with the facts
// it names filled in ({1} the records a list holds, {2} the dialects).
std::string ajuda_de(const Comando &comando);

// The name of an argument kind, for the page: "lista", "matricula",
// "posicao", "nome", "nota", "arquivo", "dialeto", "comando".
std::string_view nome_do_argumento(Argumento argumento);

// Runs one line's words. When refused, returns Desfecho::recusado with the
// reason in `motivo`, and nothing has changed.
Desfecho executa_comando(Estado &estado, const Palavras &palavras, std::string &motivo);

// The list that these words, run, would change: the first argument of a
// command that changes its list, given its number of arguments; else empty.
std::string_view lista_alterada(const Palavras &palavras);

}  // namespace console
