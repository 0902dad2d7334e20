// SPDX-License-Identifier: MIT
// The list against std::vector<aluno> (reserve(100)), case by case, in one
// run. Each case is named "<operation>/<size>/lista" and ".../vector", so
// the two sit next to each other. A case that changes the list undoes the
// change with the cheapest inverse operation, the same on both sides, so
// every iteration starts from the same state. "<size>" is the number of
// records the operation works on: the list holds size-1 records before an
// insertion and size records before a removal or lookup.

#include "vetor_base.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

aluno registro(int32_t mat)
{
    aluno al{};
    al.matricula = mat;
    std::memcpy(al.nome, "Registro", 9);
    al.n1 = 7.5f;
    al.n2 = 8.0f;
    al.n3 = 9.25f;
    return al;
}

// The list changes through its handle, so these members are not const.
// NOLINTBEGIN(readability-make-member-function-const)
struct ComLista {
    Lista *li = cria_lista();
    ComLista() = default;
    ComLista(const ComLista &) = delete;
    ComLista &operator=(const ComLista &) = delete;
    ~ComLista() { libera_lista(li); }

    int insere_final(const aluno &al) { return insere_lista_final(li, al); }
    int insere_inicio(const aluno &al) { return insere_lista_inicio(li, al); }
    int insere_ordenada(const aluno &al) { return insere_lista_ordenada(li, al); }
    int remove(int32_t mat) { return remove_lista(li, mat); }
    int remove_otimizado(int32_t mat) { return remove_lista_otimizado(li, mat); }
    int remove_inicio() { return remove_lista_inicio(li); }
    int remove_final() { return remove_lista_final(li); }
    int consulta_pos(int32_t pos, aluno *al) { return consulta_lista_pos(li, pos, al); }
    int consulta_mat(int32_t mat, aluno *al) { return consulta_lista_mat(li, mat, al); }
    int tamanho() { return tamanho_lista(li); }
};
// NOLINTEND(readability-make-member-function-const)

struct ComVetor {
    Vetor v = vetor_cria();

    int insere_final(const aluno &al) { return vetor_insere_final(v, al); }
    int insere_inicio(const aluno &al) { return vetor_insere_inicio(v, al); }
    int insere_ordenada(const aluno &al) { return vetor_insere_ordenada(v, al); }
    int remove(int32_t mat) { return vetor_remove(v, mat); }
    int remove_otimizado(int32_t mat) { return vetor_remove_otimizado(v, mat); }
    int remove_inicio() { return vetor_remove_inicio(v); }
    int remove_final() { return vetor_remove_final(v); }
    int consulta_pos(int32_t pos, aluno *al) const { return vetor_consulta_pos(v, pos, al); }
    int consulta_mat(int32_t mat, aluno *al) const { return vetor_consulta_mat(v, mat, al); }
    int tamanho() const { return vetor_tamanho(v); }
};

// Records numbered passo, 2*passo, ..., n*passo, in that order.
template <typename Impl> void preenche(Impl &c, int n, int32_t passo = 1)
{
    for (int32_t i = 1; i <= n; ++i)
        c.insere_final(registro(i * passo));
}

// Times `operacao` followed by `desfaz`, which puts back the state, on a
// list of `inicial` records numbered passo, 2*passo, ...
template <typename Impl, typename Operacao, typename Desfaz>
void par(benchmark::State &st, int inicial, Operacao operacao, Desfaz desfaz, int32_t passo = 1)
{
    Impl c;
    preenche(c, inicial, passo);
    for (auto _ : st) {
        benchmark::DoNotOptimize(operacao(c));
        benchmark::DoNotOptimize(desfaz(c));
    }
}

template <typename Impl> int tira_ultimo(Impl &c)
{
    return c.remove_final();
}

template <typename Impl> void insere_final(benchmark::State &st, int n)
{
    const aluno novo = registro(n);
    par<Impl>(
        st, n - 1, [&](Impl &c) { return c.insere_final(novo); }, tira_ultimo<Impl>);
}

template <typename Impl> void insere_inicio(benchmark::State &st, int n)
{
    const aluno novo = registro(0);
    par<Impl>(
        st, n - 1, [&](Impl &c) { return c.insere_inicio(novo); }, tira_ultimo<Impl>);
}

// Ordered insertion of the largest number: the whole scan, no shift.
template <typename Impl> void insere_ordenada_fim(benchmark::State &st, int n)
{
    const aluno novo = registro(1000);
    par<Impl>(
        st, n - 1, [&](Impl &c) { return c.insere_ordenada(novo); }, tira_ultimo<Impl>);
}

// Ordered insertion of the smallest number: no scan, the whole shift.
template <typename Impl> void insere_ordenada_inicio(benchmark::State &st, int n)
{
    const aluno novo = registro(0);
    par<Impl>(
        st, n - 1, [&](Impl &c) { return c.insere_ordenada(novo); }, tira_ultimo<Impl>);
}

// Ordered insertion of odd numbers among even ones, at random places,
// undone by the ordered removal.
template <typename Impl> void insere_ordenada_aleatoria(benchmark::State &st, int n)
{
    std::mt19937 gerador(12345);
    std::vector<aluno> novos;
    novos.reserve(256);
    for (int k = 0; k < 256; ++k)
        novos.push_back(registro(2 * static_cast<int32_t>(gerador() % static_cast<unsigned>(n)) + 1));
    size_t k = 0;
    par<Impl>(
        st, n - 1, [&](Impl &c) { return c.insere_ordenada(novos[k & 255]); },
        [&](Impl &c) { return c.remove(novos[k++ & 255].matricula); }, 2);
}

// Removal keeping the order of the first record: the whole shift, twice
// (the undo inserts it back at the front).
template <typename Impl> void remove_primeiro(benchmark::State &st, int n)
{
    const aluno primeiro = registro(1);
    par<Impl>(
        st, n, [](Impl &c) { return c.remove(1); }, [&](Impl &c) { return c.insere_inicio(primeiro); });
}

// Removal keeping the order of the last record: the whole scan.
template <typename Impl> void remove_ultimo(benchmark::State &st, int n)
{
    const aluno ultimo = registro(n);
    par<Impl>(
        st, n, [n](Impl &c) { return c.remove(n); }, [&](Impl &c) { return c.insere_final(ultimo); });
}

// Gap-filling removal of the last record: the whole scan, no move.
template <typename Impl> void remove_otimizado_ultimo(benchmark::State &st, int n)
{
    const aluno ultimo = registro(n);
    par<Impl>(
        st, n, [n](Impl &c) { return c.remove_otimizado(n); }, [&](Impl &c) { return c.insere_final(ultimo); });
}

// Gap-filling removal of the first record: one record copied. Removing the
// first and appending it back leaves the old last record first, so the
// iterations alternate between numbers 1 and n and return to the start.
template <typename Impl> void remove_otimizado_primeiro(benchmark::State &st, int n)
{
    const aluno registros[2] = {registro(1), registro(n)};
    unsigned k = 0;
    par<Impl>(
        st, n, [&](Impl &c) { return c.remove_otimizado(registros[k & 1].matricula); },
        [&](Impl &c) { return c.insere_final(registros[k++ & 1]); });
}

template <typename Impl> void remove_inicio(benchmark::State &st, int n)
{
    const aluno novo = registro(n + 1);
    par<Impl>(
        st, n, [](Impl &c) { return c.remove_inicio(); }, [&](Impl &c) { return c.insere_final(novo); });
}

template <typename Impl> void remove_final(benchmark::State &st, int n)
{
    const aluno ultimo = registro(n);
    par<Impl>(st, n, tira_ultimo<Impl>, [&](Impl &c) { return c.insere_final(ultimo); });
}

// A shift pair: the insertion at the front moves size-1 records back, the
// removal at the front moves them forward again.
template <typename Impl> void desloca(benchmark::State &st, int n)
{
    const aluno novo = registro(0);
    par<Impl>(
        st, n - 1, [&](Impl &c) { return c.insere_inicio(novo); }, [](Impl &c) { return c.remove_inicio(); });
}

// Times a lookup into a caller's record on a list of n records.
template <typename Impl, typename Consulta> void leitura(benchmark::State &st, int n, Consulta consulta)
{
    Impl c;
    preenche(c, n);
    aluno al{};
    for (auto _ : st) {
        benchmark::DoNotOptimize(consulta(c, &al));
        benchmark::ClobberMemory();
    }
}

template <typename Impl> void consulta_pos(benchmark::State &st, int n)
{
    leitura<Impl>(st, n, [n](Impl &c, aluno *al) { return c.consulta_pos(n, al); });
}

template <typename Impl> void consulta_mat_ultimo(benchmark::State &st, int n)
{
    leitura<Impl>(st, n, [n](Impl &c, aluno *al) { return c.consulta_mat(n, al); });
}

template <typename Impl> void consulta_mat_ausente(benchmark::State &st, int n)
{
    leitura<Impl>(st, n, [](Impl &c, aluno *al) { return c.consulta_mat(-1, al); });
}

template <typename Impl> void tamanho(benchmark::State &st, int n)
{
    Impl c;
    preenche(c, n);
    for (auto _ : st)
        benchmark::DoNotOptimize(c.tamanho());
}

template <typename Impl> void cria_libera(benchmark::State &st, int)
{
    for (auto _ : st) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
        Impl c;
        benchmark::DoNotOptimize(c.tamanho());
    }
}

// The floor for a shift pair: two memmoves of the same bytes.
void desloca_memmove(benchmark::State &st, int n)
{
    std::vector<aluno> buffer(CAPACIDADE_LISTA + 1);
    for (auto _ : st) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
        memmove_registros(buffer.data(), static_cast<size_t>(n - 1), true);
        memmove_registros(buffer.data(), static_cast<size_t>(n - 1), false);
        benchmark::ClobberMemory();
    }
}

using Caso = void (*)(benchmark::State &, int);
struct Par {
    const char *nome;
    Caso lista;
    Caso vetor;
};

const Par pares[] = {
    {"insere_final", insere_final<ComLista>, insere_final<ComVetor>},
    {"insere_inicio", insere_inicio<ComLista>, insere_inicio<ComVetor>},
    {"insere_ordenada_fim", insere_ordenada_fim<ComLista>, insere_ordenada_fim<ComVetor>},
    {"insere_ordenada_inicio", insere_ordenada_inicio<ComLista>, insere_ordenada_inicio<ComVetor>},
    {"insere_ordenada_aleatoria", insere_ordenada_aleatoria<ComLista>, insere_ordenada_aleatoria<ComVetor>},
    {"remove_primeiro", remove_primeiro<ComLista>, remove_primeiro<ComVetor>},
    {"remove_ultimo", remove_ultimo<ComLista>, remove_ultimo<ComVetor>},
    {"remove_otimizado_primeiro", remove_otimizado_primeiro<ComLista>, remove_otimizado_primeiro<ComVetor>},
    {"remove_otimizado_ultimo", remove_otimizado_ultimo<ComLista>, remove_otimizado_ultimo<ComVetor>},
    {"remove_inicio", remove_inicio<ComLista>, remove_inicio<ComVetor>},
    {"remove_final", remove_final<ComLista>, remove_final<ComVetor>},
    {"consulta_pos", consulta_pos<ComLista>, consulta_pos<ComVetor>},
    {"consulta_mat_ultimo", consulta_mat_ultimo<ComLista>, consulta_mat_ultimo<ComVetor>},
    {"consulta_mat_ausente", consulta_mat_ausente<ComLista>, consulta_mat_ausente<ComVetor>},
    {"tamanho", tamanho<ComLista>, tamanho<ComVetor>},
    {"desloca", desloca<ComLista>, desloca<ComVetor>},
};

// Shifting operations at every tenth size, for the plot.
const Par curvas[] = {
    {"curva_insere_inicio", insere_inicio<ComLista>, insere_inicio<ComVetor>},
    {"curva_remove_inicio", remove_inicio<ComLista>, remove_inicio<ComVetor>},
    {"curva_remove_primeiro", remove_primeiro<ComLista>, remove_primeiro<ComVetor>},
};

void registra_par(const Par &p, int n)
{
    const std::string base = std::string(p.nome) + "/" + std::to_string(n);
    benchmark::RegisterBenchmark((base + "/lista").c_str(), p.lista, n);
    benchmark::RegisterBenchmark((base + "/vector").c_str(), p.vetor, n);
}

void registra(bool com_curvas)
{
    const int tamanhos[] = {1, 10, 50, 100};
    for (const Par &p : pares) {
        for (int n : tamanhos)
            registra_par(p, n);
    }
    for (int n : tamanhos)
        benchmark::RegisterBenchmark(("desloca/" + std::to_string(n) + "/memmove").c_str(), desloca_memmove, n);
    benchmark::RegisterBenchmark("cria_libera/0/lista", cria_libera<ComLista>, 0);
    benchmark::RegisterBenchmark("cria_libera/0/vector", cria_libera<ComVetor>, 0);

    if (com_curvas) {
        for (const Par &p : curvas) {
            for (int n = 1; n <= CAPACIDADE_LISTA; n += (n == 1 ? 9 : 10))
                registra_par(p, n);
        }
    }
}

// Takes "--curva" (register the plot's cases too) out of the arguments.
bool tira_opcao_curva(int &argc, char **argv)
{
    bool achou = false;
    int j = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--curva") {
            achou = true;
        } else {
            argv[j++] = argv[i];
        }
    }
    argc = j;
    return achou;
}

}  // namespace

int main(int argc, char **argv)
{
    registra(tira_opcao_curva(argc, argv));
    benchmark::Initialize(&argc, argv);
#if defined(__clang__)
    benchmark::AddCustomContext("compiler", "clang++ " __clang_version__);
#elif defined(__GNUC__)
    benchmark::AddCustomContext("compiler", "g++ " __VERSION__);
#endif
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
