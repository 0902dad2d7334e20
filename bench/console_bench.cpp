// SPDX-License-Identifier: MIT
// The console's speed: a script of a million commands (insertions,
// removals, lookups on a few lists) with standard output sent to
// /dev/null, in lines per second; and loading and saving a full class of
// 100 records, in memory and on the disk.

#include "arquivos_de_teste.h"
#include "arquivos_do_sistema.h"
#include "csv.h"
#include "lista_teste.h"
#include "sessao.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr size_t linhas_do_script = 1000000;

// The script: four lists kept between empty and full by a random walk of
// insertions (at the end, at the front, in order), removals (by number,
// gap-filling, at the ends) and lookups (by number, by position, size).
const std::vector<std::string> &script()
{
    static const std::vector<std::string> linhas = [] {
        std::vector<std::string> s;
        s.reserve(linhas_do_script);
        const char *const listas[] = {"turma_a", "turma_b", "turma_c", "turma_d"};
        std::transform(std::begin(listas), std::end(listas), std::back_inserter(s),
                       [](const char *nome) { return std::string("cria_lista ") + nome; });
        std::mt19937 gerador(8);
        while (s.size() < linhas_do_script) {
            const std::string lista = listas[gerador() % 4];
            const std::string mat = std::to_string(gerador() % 200);
            std::string linha;
            switch (gerador() % 10) {
            case 0:
                linha.append("insere_lista_final ")
                    .append(lista)
                    .append(" ")
                    .append(mat)
                    .append(" \"Ana Maria\" 10 9.25 8");
                break;
            case 1:
                linha.append("insere_lista_inicio ").append(lista).append(" ").append(mat).append(" Bruno 7.5 6 5.25");
                break;
            case 2:
                linha.append("insere_lista_ordenada ")
                    .append(lista)
                    .append(" ")
                    .append(mat)
                    .append(" \"Carla Dias\" 8 8.5 9");
                break;
            case 3: linha.append("remove_lista ").append(lista).append(" ").append(mat); break;
            case 4: linha.append("remove_lista_otimizado ").append(lista).append(" ").append(mat); break;
            case 5: linha.append("remove_lista_final ").append(lista); break;
            case 6: linha.append("consulta_lista_mat ").append(lista).append(" ").append(mat); break;
            case 7:
                linha.append("consulta_lista_pos ")
                    .append(lista)
                    .append(" ")
                    .append(std::to_string(gerador() % 100 + 1));
                break;
            case 8: linha.append("tamanho_lista ").append(lista); break;
            default: linha.append("lista_cheia ").append(lista); break;
            }
            s.push_back(std::move(linha));
        }
        return s;
    }();
    return linhas;
}

// While it lives, standard output (where the session and the module write)
// goes to the null device; the benchmark's own report, written after the
// run, goes where standard output went.
class SaidaDescartada {
public:
    SaidaDescartada()
    {
        std::cout.flush();
        std::fflush(stdout);
        original_ = teste::duplica(teste::descritor_de(stdout));
        std::FILE *nulo = std::fopen(teste::dispositivo_nulo, "w");
        if (nulo != nullptr) {
            teste::duplica_em(teste::descritor_de(nulo), teste::descritor_de(stdout));
            std::fclose(nulo);
        }
    }
    ~SaidaDescartada()
    {
        std::fflush(stdout);
        if (original_ >= 0) {
            teste::duplica_em(original_, teste::descritor_de(stdout));
            teste::fecha(original_);
        }
    }
    SaidaDescartada(const SaidaDescartada &) = delete;
    SaidaDescartada &operator=(const SaidaDescartada &) = delete;

private:
    int original_ = -1;
};

// The session's notes and refusals go to the null device too, so that the
// figures count writing them but no terminal's time.
void descarta_diagnosticos(console::Sessao &sessao)
{
    static std::FILE *const nulo = std::fopen(teste::dispositivo_nulo, "w");
    if (nulo != nullptr)
        sessao.direciona_erros(nulo);
}

void BM_ScriptOfAMillionCommands(benchmark::State &state)
{
    const SaidaDescartada descartada;
    const std::vector<std::string> &linhas = script();
    teste::DiscoQueEnche disco;
    size_t recusadas = 0;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
        console::Sessao sessao("<bench>", disco);
        descarta_diagnosticos(sessao);
        long numero = 0;
        recusadas += static_cast<size_t>(std::count_if(linhas.begin(), linhas.end(), [&](const std::string &linha) {
            return sessao.executa(linha, ++numero) == console::Desfecho::recusado;
        }));
    }
    if (recusadas != 0)
        state.SkipWithError("the script had refused lines");
    const auto total = static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(linhas.size());
    state.SetItemsProcessed(total);
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScriptOfAMillionCommands)->Unit(benchmark::kMillisecond);

std::string turma_cheia()
{
    std::vector<aluno> registros;
    for (int32_t k = 1; k <= CAPACIDADE_LISTA; ++k) {
        aluno al{};
        al.matricula = 20260000 + k;
        std::snprintf(al.nome, sizeof al.nome, "Aluno %d, \"turma\" B", static_cast<int>(k));
        al.n1 = static_cast<float>(k % 11) * 0.9f;
        al.n2 = 10.0f - static_cast<float>(k) / 13.0f;
        al.n3 = static_cast<float>(k) / 10.0f;
        registros.push_back(al);
    }
    return console::escreve_csv(registros);
}

void BM_LoadFullClass_InMemory(benchmark::State &state)
{
    const SaidaDescartada descartada;
    teste::DiscoQueEnche disco;
    disco.arquivos["turma.csv"] = turma_cheia();
    console::Sessao sessao("<bench>", disco);
    descarta_diagnosticos(sessao);
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
        if (sessao.executa("carrega_lista T turma.csv", 1) != console::Desfecho::feito)
            state.SkipWithError("load refused");
        sessao.executa("libera_lista T", 2);
    }
}
BENCHMARK(BM_LoadFullClass_InMemory)->Unit(benchmark::kMicrosecond);

void BM_SaveFullClass_InMemory(benchmark::State &state)
{
    const SaidaDescartada descartada;
    teste::DiscoQueEnche disco;
    disco.arquivos["turma.csv"] = turma_cheia();
    console::Sessao sessao("<bench>", disco);
    descarta_diagnosticos(sessao);
    sessao.executa("carrega_lista T turma.csv", 1);
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
        if (sessao.executa("salva_lista T copia.csv", 2) != console::Desfecho::feito)
            state.SkipWithError("save refused");
    }
}
BENCHMARK(BM_SaveFullClass_InMemory)->Unit(benchmark::kMicrosecond);

// On the disk a save includes the flush to the device, which dominates.
void BM_LoadAndSaveFullClass_OnDisk(benchmark::State &state)
{
    const SaidaDescartada descartada;
    const std::filesystem::path pasta = std::filesystem::temp_directory_path() / "lista_console_bench";
    std::filesystem::create_directories(pasta);
    const std::string origem = (pasta / "turma.csv").string();
    const std::string copia = (pasta / "copia.csv").string();
    std::string erro;
    console::arquivos_do_sistema().grava(origem, turma_cheia(), erro);
    console::Sessao sessao("<bench>", console::arquivos_do_sistema());
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
        const bool ok = sessao.executa("carrega_lista T \"" + origem + "\"", 1) == console::Desfecho::feito &&
                        sessao.executa("salva_lista T \"" + copia + "\"", 2) == console::Desfecho::feito &&
                        sessao.executa("libera_lista T", 3) == console::Desfecho::feito;
        if (!ok)
            state.SkipWithError("load or save refused");
    }
    std::filesystem::remove_all(pasta);
}
BENCHMARK(BM_LoadAndSaveFullClass_OnDisk)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
