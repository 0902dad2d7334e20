// SPDX-License-Identifier: MIT
#include "turma.h"

#include "idioma.h"
#include "relatorio.h"
#include "texto.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <dirent.h>
#include <exception>
#include <iterator>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <utility>

namespace confere {

namespace {

// Lists the entries of a class folder, names each one as a submission, runs the caller's check
// over them on several threads, and turns the results into a table and a sentence. Submissions and
// results are separate vectors matched only by index, so the order set by the sort in
// submissoes_da_turma has to survive as far as tabela_da_turma. An exception from a check becomes
// a result whose nao_conferido is filled in, and the table looks at that text before it trusts a
// verdict. The workers share the next index, the count of finished submissions and a mutex for the
// count and its progress line.
enum class Tipo { nenhum, pasta, arquivo };

// A subfolder, or a C or C++ file, of the class folder; not a hidden one.
Tipo tipo_da_entrada(const std::string &pasta, const std::string &nome)
{
    if (nome.empty() || nome[0] == '.')
        return Tipo::nenhum;
    struct stat st {};
    // stat follows symbolic links, so a link to a folder counts as a folder, while a broken link
    // or an entry removed meanwhile fails here and is left out.
    if (stat((pasta + "/" + nome).c_str(), &st) != 0)
        return Tipo::nenhum;
    // Folders are tested before the extension, so a folder called "x.c" is still a folder and
    // later keeps its whole name.
    if (S_ISDIR(st.st_mode))
        return Tipo::pasta;
    return S_ISREG(st.st_mode) && e_fonte(nome) ? Tipo::arquivo : Tipo::nenhum;
}

bool digito(char c)
{
    return c >= '0' && c <= '9';
}

// A column of a submission the tool itself could not check.
std::string nao_conferido_na_tabela()
{
    return console::traduz("could not be checked");
}

// The interface's column: its verdict, or why there is none.
std::string interface_na_tabela(const Resultado &r)
{
    // This test comes first because a result made by `conferido` after an exception has only
    // nao_conferido set, and its other members say nothing about the submission.
    if (!r.nao_conferido.empty())
        return nao_conferido_na_tabela();
    if (r.sem_modulo)
        return console::traduz("no C or C++ file");
    if (!r.compilou)
        return console::traduz("does not compile");
    return estado_dito(r.interface.estado);
}

// The checks' columns: the verdicts, or, for a submission that could not
// be checked, that, in each of them.
std::vector<std::string> linha_de(const Submissao &s, const Resultado &r)
{
    // The columns follow the header in tabela_da_turma, so one added or moved here needs the same
    // change there.
    std::vector<std::string> linha = {s.matricula, s.nome, interface_na_tabela(r)};
    const bool checado = r.nao_conferido.empty();
    const auto coluna = [checado](const Veredito &v) {
        return checado ? estado_dito(v.estado) : nao_conferido_na_tabela();
    };
    linha.push_back(coluna(r.demonstracao));
    std::transform(std::begin(r.operacoes), std::end(r.operacoes), std::back_inserter(linha), coluna);
    linha.push_back(coluna(r.memoria));
    // The cell is blank rather than "0", which would read as a submission checked with no
    // operation passing.
    linha.push_back(checado ? std::to_string(r.passam()) : "");
    return linha;
}

// What `confere` gives for `s`, or, when it throws, a result that says it
// could not be checked and why.
Resultado conferido(const Submissao &s, const std::function<Resultado(const Submissao &)> &confere)
{
    Resultado r;
    try {
        return confere(s);
    } catch (const std::exception &e) {
        r.nao_conferido = e.what();
    } catch (...) {
        r.nao_conferido = console::traduz("an error of the checker itself");
    }
    // An exception may carry an empty what(), and an empty nao_conferido means "checked" to the
    // table, so some text has to stand here.
    if (r.nao_conferido.empty())
        r.nao_conferido = console::traduz("an error of the checker itself");
    return r;
}

}  // namespace

Submissao submissao_chamada(const std::string &pasta, const std::string &nome, bool arquivo)
{
    std::string dito = nome;
    const size_t ponto = dito.rfind('.');
    if (arquivo && ponto != std::string::npos && ponto > 0)
        dito.erase(ponto);
    // The path takes `nome` before its extension and digits are cut, so it still leads to the
    // entry on disk.
    Submissao s{"", "", pasta + "/" + nome};
    const size_t traco = dito.find('-');
    // Without a '-', traco is npos, far beyond the end; the min brings the iterator back to end().
    const auto fim_dos_digitos = dito.begin() + static_cast<std::ptrdiff_t>(std::min(traco, dito.size()));
    // all_of is true on an empty range, so traco > 0 is what keeps "-Ana" whole. "112-Ana-Lia" has
    // traco 3 and gives "112" and "Ana-Lia"; "12a-Ana" fails on the 'a' and stays entirely in the
    // name.
    if (traco != std::string::npos && traco > 0 && std::all_of(dito.begin(), fim_dos_digitos, digito)) {
        s.matricula = dito.substr(0, traco);
        dito.erase(0, traco + 1);
    }
    std::replace(dito.begin(), dito.end(), '_', ' ');
    s.nome = numa_linha(dito);
    return s;
}

std::vector<Submissao> submissoes_da_turma(const std::string &pasta)
{
    std::vector<std::pair<std::string, Tipo>> entradas;
    // A folder that cannot be opened gives an empty class, just as an empty one does.
    if (DIR *d = opendir(pasta.c_str())) {
        while (const dirent *e = readdir(d)) {
            const Tipo tipo = tipo_da_entrada(pasta, e->d_name);
            if (tipo != Tipo::nenhum)
                entradas.emplace_back(e->d_name, tipo);
        }
        closedir(d);
    }
    // readdir promises no order. Names are compared byte by byte, so "10-B" comes before "9-A".
    std::sort(entradas.begin(), entradas.end());
    std::vector<Submissao> turma;
    turma.reserve(entradas.size());
    for (const auto &[nome, tipo] : entradas)
        turma.push_back(submissao_chamada(pasta, nome, tipo == Tipo::arquivo));
    return turma;
}

std::vector<std::vector<std::string>> tabela_da_turma(const std::vector<Submissao> &turma,
                                                      const std::vector<Resultado> &resultados)
{
    std::vector<std::string> cabecalho = {"matricula", "nome", console::traduz("interface"),
                                          console::traduz("demonstration")};
    std::transform(std::begin(operacoes_do_modulo), std::end(operacoes_do_modulo), std::back_inserter(cabecalho),
                   [](const OperacaoDoModulo &op) { return std::string(op.nome); });
    cabecalho.emplace_back(console::traduz("memory"));
    cabecalho.emplace_back(console::traduz("operations that pass"));
    std::vector<std::vector<std::string>> tabela = {cabecalho};
    // `resultados` must have an entry for each submission, as it is indexed without a check.
    for (size_t i = 0; i < turma.size(); ++i)
        tabela.push_back(linha_de(turma[i], resultados[i]));
    return tabela;
}

// `confere` is called through one shared function object from several threads at once, so it must
// bear concurrent calls.
std::vector<Resultado> confere_em_paralelo(const std::vector<Submissao> &turma, unsigned trabalhadores,
                                           const std::function<Resultado(const Submissao &)> &confere)
{
    // Sized in full beforehand, so each worker writes to a slot of its own without a lock and
    // nothing is reallocated under the others.
    std::vector<Resultado> resultados(turma.size());
    std::atomic<size_t> proxima{0};
    std::mutex progresso;
    size_t feitas = 0;
    const auto trabalha = [&] {
        // The atomic increment hands each index to one worker only. Each worker stops at its first
        // index past the end: with 3 submissions and 2 workers, proxima finishes at 5.
        for (size_t i = proxima++; i < turma.size(); i = proxima++) {
            resultados[i] = conferido(turma[i], confere);
            // Taken after the check, so that checks overlap; it covers both the count and the
            // line, so the numbers are printed in rising order.
            const std::lock_guard<std::mutex> trava(progresso);
            ++feitas;
            const std::string quem =
                turma[i].matricula.empty() ? turma[i].nome : turma[i].matricula + " " + turma[i].nome;
            std::fprintf(stderr, "[%zu/%zu] %s: %s\n", feitas, turma.size(), quem.c_str(),
                         resumo_da_submissao(resultados[i]).c_str());
        }
    };
    std::vector<std::thread> threads;
    // No more threads than submissions, and at least one: 8 workers for 3 submissions make 3
    // threads, and 0 workers or an empty class make 1.
    const unsigned n = std::max(1U, std::min<unsigned>(trabalhadores, static_cast<unsigned>(turma.size())));
    threads.reserve(n);
    for (unsigned k = 0; k < n; ++k)
        threads.emplace_back(trabalha);
    for (std::thread &t : threads)
        t.join();
    return resultados;
}

std::string resumo_da_turma(const std::vector<Resultado> &resultados)
{
    // Indexed by status(), which must be 0, 1 or 2: passes, fails or leaves a check not run, could
    // not be checked.
    size_t por_status[3] = {0, 0, 0};
    for (const Resultado &r : resultados)
        ++por_status[r.status()];
    const auto conta = [](const char *modelo, size_t n) { return console::formata(modelo, {std::to_string(n)}); };
    using console::traduz_plural;
    const size_t todas = resultados.size();
    // Translators: the class's summary: {1} is "6 submissions", {2} to {4}
    // how many of them pass, fail and could not be checked.
    const char *modelo = console::traduz("{1}: {2}, {3}, {4}");
    return console::formata(
        modelo,
        {conta(traduz_plural("{1} submission", "{1} submissions", todas), todas),
         conta(traduz_plural("{1} passes every check", "{1} pass every check", por_status[0]), por_status[0]),
         conta(traduz_plural("{1} fails or leaves a check not run", "{1} fail or leave a check not run", por_status[1]),
               por_status[1]),
         conta(traduz_plural("{1} could not be checked", "{1} could not be checked", por_status[2]), por_status[2])});
}

}  // namespace confere
