// SPDX-License-Identifier: MIT
#include "argumentos.h"

#include "ListaSequencial.h"
#include "idioma.h"
#include "texto.h"

#include <cstdlib>
#include <string_view>

namespace confere {

namespace {

using console::formata;
using console::traduz;

// The largest value --jobs and --time-limit take: an hour's milliseconds.
constexpr long maximo = 3600000;

// A local shorthand for refusals; the text it takes is already translated, or empty when the usage
// alone will do.
Leitura erro(std::string mensagem)
{
    return {Pedido::erro, std::move(mensagem)};
}

// Writes `valor` even when it answers false, so callers read it only after a true.
bool numero_positivo(const std::string &texto, long &valor)
{
    char *fim = nullptr;
    // Needs no errno check: an overflowing number comes back as the largest or smallest long,
    // which the range test rejects. For "10s", `fim` stops at the 's' and the text is refused;
    // leading blanks and a '+' pass, as strtol skips them.
    valor = std::strtol(texto.c_str(), &fim, 10);
    return !texto.empty() && *fim == '\0' && valor > 0 && valor <= maximo;
}

// The options that take a value.
bool toma_valor(std::string_view opcao)
{
    // Keep in step with com_valor, whose last branch takes whatever it does not name as the number
    // of jobs.
    return opcao == "--turma" || opcao == "--csv" || opcao == "--jobs" || opcao == "-j" || opcao == "--time-limit";
}

// Sets the option `opcao` to `valor`; an error when it is not one.
Leitura com_valor(const std::string &opcao, const std::string &valor, Argumentos &a)
{
    // The two options that take text come first, so the number test below applies only to the
    // numeric ones.
    long n = 0;
    if (opcao == "--turma") {
        a.turma = valor;
    } else if (opcao == "--csv") {
        a.csv = valor;
    } else if (!numero_positivo(valor, n)) {
        return erro(formata(traduz("{1} takes a whole number from 1 to {2}, not '{3}'"),
                            {opcao, std::to_string(maximo), valor}));
    } else if (opcao == "--time-limit") {
        a.milissegundos = static_cast<int>(n);
    } else {
        a.trabalhadores = static_cast<unsigned>(n);
    }
    return {};
}

}  // namespace

// Arguments are read left to right and the first error, --help or --version ends the reading, so
// `a` may be left half filled. A repeated option overwrites its earlier value.
Leitura le_argumentos(int argc, const char *const *argv, Argumentos &a)
{
    bool fim_das_opcoes = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const size_t igual = arg.find('=');
        // "--csv=notas.csv" gives "--csv"; without '=', `igual` is npos and substr keeps the whole
        // argument. Short options are not split, so "-j=4" ends as unrecognized.
        const std::string opcao = arg.compare(0, 2, "--") == 0 ? arg.substr(0, igual) : arg;
        // A lone "-" counts as a file name, as does anything after "--".
        if (fim_das_opcoes || arg.empty() || arg[0] != '-' || arg == "-") {
            if (!a.entrada.empty())
                return erro(formata(traduz("more than one file or folder ('{1}' and '{2}')"), {a.entrada, arg}));
            a.entrada = arg;
        } else if (arg == "--") {
            fim_das_opcoes = true;
        } else if (arg == "--help") {
            return {Pedido::ajuda, ""};
        } else if (arg == "--version") {
            return {Pedido::versao, ""};
        } else if (arg == "--no-sandbox") {
            a.sem_bwrap = true;
        } else if (toma_valor(opcao) && igual != std::string::npos && opcao.size() < arg.size()) {
            // Cut at the first '=' only: "--csv=a=b.csv" names the file a=b.csv.
            Leitura l = com_valor(opcao, arg.substr(igual + 1), a);
            if (l.pedido == Pedido::erro)
                return l;
        } else if (toma_valor(arg)) {
            if (i + 1 == argc)
                return erro(formata(traduz("option '{1}' requires an argument"), {arg}));
            // The next argument is the value whatever it looks like, even one that starts with
            // '-'; advancing `i` keeps it from being read again as an option.
            Leitura l = com_valor(arg, argv[++i], a);
            if (l.pedido == Pedido::erro)
                return l;
        } else {
            return erro(formata(traduz("unrecognized option '{1}'"), {arg}));
        }
    }
    // "ana//" becomes "ana", while "/" alone stays, since the size test stops before emptying it.
    while (a.entrada.size() > 1 && a.entrada.back() == '/')
        a.entrada.pop_back();
    // Checked after the loop because the two may come in either order.
    if (!a.entrada.empty() && !a.turma.empty())
        return erro(traduz("give a file or folder, or --turma FOLDER, not both"));
    if (a.entrada.empty() && a.turma.empty())
        return erro("");
    return {};
}

std::string uso()
{
    return traduz("usage: lista-confere [--no-sandbox] [--time-limit MS] FILE-OR-FOLDER\n"
                  "       lista-confere [--no-sandbox] [--time-limit MS] [--jobs N] [--csv FILE] --turma FOLDER\n"
                  "       lista-confere --help | --version\n");
}

std::string ajuda()
{
    // The default file name and the 1000 milliseconds are written out here by hand: change them
    // together with the defaults in Argumentos.
    return uso() + traduz("\n"
                          "Checks a student's own ListaSequencial module (a C or C++ file, with the\n"
                          "student's ListaSequencial.h beside it, or a folder that holds them) against\n"
                          "the reference: its interface, the demonstration, each of its operations and\n"
                          "its memory. The student's code is built and run only in a sandbox\n"
                          "(bubblewrap). With --turma, checks every submission of FOLDER (a subfolder\n"
                          "or a C or C++ file for each student, named MATRICULA-NAME) and writes a\n"
                          "results table.\n"
                          "\n"
                          "  --turma FOLDER   check every submission of FOLDER, in parallel\n"
                          "  --csv FILE       where --turma writes its table (lista-confere.csv)\n"
                          "  --jobs N, -j N   check N submissions at once (as many as the cores)\n"
                          "  --time-limit MS  the time limit of each program of operations, in\n"
                          "                   milliseconds (1000)\n"
                          "  --no-sandbox     run the student's code without bubblewrap, unconfined\n"
                          "  --help           display this help and exit\n"
                          "  --version        output version information and exit\n"
                          "\n"
                          "Exit status: 0 when every check ran and passed, 1 when something failed or\n"
                          "was not run, 2 when nothing could be checked (it does not compile, the\n"
                          "arguments are wrong, there is no sandbox).\n");
}

std::string versao()
{
    // The version macro must be a string literal, as it is joined to its neighbours at compile
    // time; only the licence line goes through traduz.
    return std::string("lista-confere (ListaSequencial) " LISTASEQUENCIAL_VERSION "\n") + traduz("License: MIT.\n");
}

}  // namespace confere
