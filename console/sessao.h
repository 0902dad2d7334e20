// SPDX-License-Identifier: MIT
// The console's core: a session holds named lists and runs one command line
// at a time. The `lista` program, its tests, its fuzz target and the web
// playground all drive this one class, so they cannot disagree.
//
// Output goes where the module's own listing goes: results to stdout, one
// diagnostic line per refused command to stderr as "SOURCE:LINE: message"
// (and so is a note about a line that ran, such as a file's encoding).
// A refused line changes nothing. No exceptions are thrown.
#pragma once

#include "arquivos.h"
#include "comandos.h"

#include "ListaSequencial.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace console {

// The longest line a session runs, as large as the largest class file a load
// takes; a longer one is refused. A reader needs to keep no more than one
// byte past it to have the line refused, and may skip the rest.
constexpr std::size_t maior_linha = maior_arquivo;

class Sessao {
public:
    // `fonte` names the input in diagnostics ("<stdin>", a script's path,
    // "<web>"); empty, at a prompt where the line was just typed, a
    // diagnostic is the bare message. `arquivos` serves salva_lista and carrega_lista; the session
    // does not own it and it must outlive the session.
    Sessao(std::string fonte, Arquivos &arquivos);
    ~Sessao();  // releases every list
    Sessao(const Sessao &) = delete;
    Sessao &operator=(const Sessao &) = delete;

    // Sends the diagnostics to `destino` instead of stderr (results stay on
    // stdout, beside the module's listing). The session does not own it.
    void direciona_erros(std::FILE *destino) { erros_ = destino; }

    // The user's decimal mark (',' or '.'), for a list saved without a
    // dialect; '\0', as at the start, takes that of the messages' language.
    void usa_marca_decimal(char marca) { estado_.marca_decimal = marca; }

    // Runs one line (without its line break; a CR left at its end is
    // ignored). `numero` is its 1-based line number in the input, used in
    // diagnostics. An interruption asked for before the line began is
    // forgotten: only one asked while it runs stops it.
    Desfecho executa(std::string_view linha, long numero);

    // The lists that exist, in name order, for front ends that draw them.
    // The handles stay valid until the next call of executa().
    std::vector<std::pair<std::string, const Lista *>> listas() const;

    // The lists, in name order, whose records are not those they held when
    // they were created, loaded or last saved: leaving would lose them.
    std::vector<std::string> nao_salvas() const;

private:
    // One diagnostic line, "SOURCE:LINE: text" (or the text alone without a
    // source): a refusal, or a note.
    void diagnostica(long numero, const std::string &texto);

    std::string fonte_;
    Estado estado_;
    std::FILE *erros_;   // stderr unless redirected
    Palavras palavras_;  // the line's words, reused from line to line
    std::string motivo_;
};

}  // namespace console
