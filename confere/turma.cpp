// SPDX-License-Identifier: MIT
#include "turma.h"

#include "idioma.h"
#include "texto.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <dirent.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>

namespace confere {

namespace {

// A submission is a folder or a C or C++ source. Names starting with a dot are refused, which also
// drops the "." and ".." entries that readdir returns.
bool e_submissao(const std::string &pasta, const std::string &nome)
{
    if (nome.empty() || nome[0] == '.')
        return false;
    // stat follows symbolic links, so a link to a folder counts as a folder.
    struct stat st {};
    if (stat((pasta + "/" + nome).c_str(), &st) != 0)
        return false;
    if (S_ISDIR(st.st_mode))
        return true;
    return S_ISREG(st.st_mode) && e_fonte(nome);
}

// Splits the entry's name for display: "123-ana_silva.c" gives matricula "123" and nome "ana
// silva", while caminho keeps the name as it is on disk.
Submissao submissao_chamada(const std::string &pasta, const std::string &nome)
{
    Submissao s{"", nome, pasta + "/" + nome};
    const size_t ponto = s.nome.rfind('.');
    if (ponto != std::string::npos && ponto > 0)
        s.nome.erase(ponto);
    const size_t traco = s.nome.find('-');
    // The part before the first dash must be digits only, so "ana-2.c" keeps "ana-2" as its nome
    // and has no matricula.
    const bool numerada = traco != std::string::npos && traco > 0 &&
                          std::all_of(s.nome.begin(), s.nome.begin() + static_cast<std::ptrdiff_t>(traco),
                                      [](char c) { return c >= '0' && c <= '9'; });
    if (numerada) {
        s.matricula = s.nome.substr(0, traco);
        s.nome.erase(0, traco + 1);
    }
    std::replace(s.nome.begin(), s.nome.end(), '_', ' ');
    return s;
}

std::string estado_na_tabela(const Veredito &v)
{
    switch (v.estado) {
    case Estado::passa: return console::traduz("passes");
    case Estado::falha: return console::traduz("fails");
    case Estado::trava: return console::traduz("crashes");
    case Estado::nao_termina: return console::traduz("does not finish");
    case Estado::nao_executado: break;
    }
    return console::traduz("not run");
}

}  // namespace

std::vector<Submissao> submissoes_da_turma(const std::string &pasta)
{
    std::vector<std::string> nomes;
    if (DIR *d = opendir(pasta.c_str())) {
        while (const dirent *e = readdir(d)) {
            if (e_submissao(pasta, e->d_name))
                nomes.emplace_back(e->d_name);
        }
        closedir(d);
    }
    // readdir gives entries in no set order; sorting makes the table the same on every run. A
    // folder that cannot be opened gives an empty class.
    std::sort(nomes.begin(), nomes.end());
    std::vector<Submissao> turma;
    turma.reserve(nomes.size());
    for (const std::string &n : nomes)
        turma.push_back(submissao_chamada(pasta, n));
    return turma;
}

std::vector<std::vector<std::string>> tabela_da_turma(const std::vector<Submissao> &turma,
                                                      const std::vector<Resultado> &resultados)
{
    std::vector<std::string> cabecalho = {"matricula", "nome", console::traduz("interface"),
                                          console::traduz("demonstration")};
    for (const OperacaoDoModulo &op : operacoes_do_modulo)
        cabecalho.emplace_back(op.nome);
    cabecalho.emplace_back(console::traduz("memory"));
    cabecalho.emplace_back(console::traduz("operations that pass"));
    std::vector<std::vector<std::string>> tabela = {cabecalho};
    for (size_t i = 0; i < turma.size(); ++i) {
        // Rows pair up by index, so resultados must hold an entry for each submission, in the
        // order of turma.
        const Resultado &r = resultados[i];
        std::vector<std::string> linha = {turma[i].matricula, turma[i].nome};
        linha.push_back(r.compilou ? estado_na_tabela(r.interface) : console::traduz("does not compile"));
        linha.push_back(estado_na_tabela(r.demonstracao));
        // The verdicts are stored in the order of operacoes_do_modulo, which is what puts each one
        // under its heading.
        for (const Veredito &v : r.operacoes)
            linha.push_back(estado_na_tabela(v));
        linha.push_back(estado_na_tabela(r.memoria));
        linha.push_back(std::to_string(r.passam()));
        tabela.push_back(linha);
    }
    return tabela;
}

std::vector<Resultado> confere_em_paralelo(const std::vector<Submissao> &turma, unsigned trabalhadores,
                                           const std::function<Resultado(const Submissao &)> &confere)
{
    std::vector<Resultado> resultados(turma.size());
    std::atomic<size_t> proxima{0};
    std::mutex progresso;
    size_t feitas = 0;
    const auto trabalha = [&] {
        // The atomic increment hands each index to one thread. Each thread then writes only its
        // own slot of a vector already at full size, so the results need no lock.
        for (size_t i = proxima++; i < turma.size(); i = proxima++) {
            resultados[i] = confere(turma[i]);
            // The lock covers the counter and the print together, so progress lines come out whole
            // and count upwards.
            const std::lock_guard<std::mutex> trava(progresso);
            ++feitas;
            const std::string quem =
                turma[i].matricula.empty() ? turma[i].nome : turma[i].matricula + " " + turma[i].nome;
            std::fprintf(stderr, "[%zu/%zu] %s\n", feitas, turma.size(),
                         console::formata(console::traduz("{1}: {2} of 15 operations pass"),
                                          {quem, std::to_string(resultados[i].passam())})
                             .c_str());
        }
    };
    std::vector<std::thread> threads;
    // Never more threads than submissions, and at least one: 8 workers for 3 submissions start 3
    // threads, and an empty class starts one that finds nothing to do.
    const unsigned n = std::max(1U, std::min<unsigned>(trabalhadores, static_cast<unsigned>(turma.size())));
    threads.reserve(n);
    for (unsigned k = 0; k < n; ++k)
        threads.emplace_back(trabalha);
    // The threads use this function's locals by reference, so all must end before it returns.
    for (std::thread &t : threads)
        t.join();
    return resultados;
}

}  // namespace confere
