// SPDX-License-Identifier: MIT
#include "programas.h"

#include "idioma.h"
#include "modelo.h"
#include "registro.h"
#include "texto.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <random>

namespace confere {

// Builds the step programs that exercise each operation of a module and works out what each step
// should give. For a target operation, fixed border cases come first, then programs drawn from a
// seeded generator. The replay runs a program on the reference model one step at a time and keeps
// the lists between steps, so steps must be given to it in program order. When a program fails,
// shrinking tries smaller variants through a caller's predicate and keeps those that still fail.
// The result is then written as console lines, with a replay alongside that tells which lists
// exist at each step.
const OperacaoDoModulo operacoes_do_modulo[kOperacoes] = {
    {"cria_lista", Op::cria},
    {"libera_lista", Op::libera},
    {"tamanho_lista", Op::tamanho},
    {"lista_cheia", Op::cheia},
    {"lista_vazia", Op::vazia},
    {"insere_lista_final", Op::insere_final},
    {"insere_lista_inicio", Op::insere_inicio},
    {"insere_lista_ordenada", Op::insere_ordenada},
    {"remove_lista", Op::remove},
    {"remove_lista_otimizado", Op::remove_otimizado},
    {"remove_lista_inicio", Op::remove_inicio},
    {"remove_lista_final", Op::remove_final},
    {"consulta_lista_pos", Op::consulta_pos},
    {"consulta_lista_mat", Op::consulta_mat},
    {"imprime_lista", Op::imprime},
};

// Op::define belongs to the checker and has no row in the table, so it gets an empty string;
// linhas_do_console asks for its name too, but does not print it.
const char *nome_da_operacao(Op operacao)
{
    const auto o = std::find_if(std::begin(operacoes_do_modulo), std::end(operacoes_do_modulo),
                                [operacao](const OperacaoDoModulo &m) { return m.operacao == operacao; });
    return o == std::end(operacoes_do_modulo) ? "" : o->nome;
}

namespace {

constexpr int kNulo = protocolo::kNulo;

// A record of the programs: its name is followed, after the terminator, by
// bytes that are not zero, so that a copy of the text alone is seen.
aluno registro(int32_t mat, uint32_t serie)
{
    aluno al = referencia::preenchido('#');
    al.matricula = mat;
    const int n = std::snprintf(al.nome, sizeof al.nome, "r%u", static_cast<unsigned>(serie));
    al.nome[n] = '\0';
    // Every grade is a multiple of one quarter, which a float holds exactly, so no rounding enters
    // a comparison. Serie 101 gives 7.5, 2 (101 % 11) and 1.25 (0.25 * 5).
    al.n1 = 7.5f;
    al.n2 = static_cast<float>(serie % 11);
    al.n3 = 0.25f * static_cast<float>(serie % 8);
    return al;
}

// Numbers the records from 101 on, so two with the same matricula still differ in name: {3, 5, 5,
// 9} holds its 5s as r102 and r103, and a result that picks the wrong one shows.
std::vector<aluno> registros(const std::vector<int32_t> &mats)
{
    std::vector<aluno> v(mats.size());
    uint32_t serie = 100;
    std::transform(mats.begin(), mats.end(), v.begin(), [&serie](int32_t m) { return registro(m, ++serie); });
    return v;
}

// Ascending even numbers, 0 to 2(n - 1). An odd matricula is therefore never present, and one
// inside the range falls between two records.
std::vector<int32_t> pares(int n)
{
    std::vector<int32_t> v(static_cast<size_t>(n));
    for (size_t k = 0; k < v.size(); ++k)
        v[k] = 2 * static_cast<int32_t>(k);
    return v;
}

// Leaves the record zeroed and the state empty; steps that need them fill them in afterwards.
Passo passo(Op op, int lista = 0, int32_t valor = 0)
{
    Passo p;
    p.op = op;
    p.lista = lista;
    p.valor = valor;
    return p;
}

bool insere(Op op)
{
    return op == Op::insere_final || op == Op::insere_inicio || op == Op::insere_ordenada;
}

// The operations whose Passo::valor has a meaning: a position for consulta_pos, a matricula for
// the other three. Both the case generator and the shrinker rely on this split.
bool tem_valor(Op op)
{
    return op == Op::remove || op == Op::remove_otimizado || op == Op::consulta_pos || op == Op::consulta_mat;
}

// The step of `op` with `valor` as its matricula or position.
Passo com_valor(Op op, int32_t valor, int lista, uint32_t serie)
{
    // The value is stored whatever the operation is. An insertion takes its matricula from the
    // record instead, and an operation that uses neither ignores it, so callers can pass a value
    // for any target.
    Passo p = passo(op, lista, valor);
    if (insere(op))
        p.registro = registro(valor, serie);
    return p;
}

// Makes list `lista` and gives it these records, as `preparo` says.
void prepara(Programa &p, int lista, const std::vector<aluno> &dados, Preparo preparo)
{
    // The list has to exist before its contents are set: the replay ignores a define step on a
    // missing list.
    p.push_back(passo(Op::cria, lista));
    if (preparo == Preparo::pela_memoria) {
        Passo d = passo(Op::define, lista);
        d.estado = dados;
        p.push_back(d);
        return;
    }
    const bool no_inicio = preparo == Preparo::por_insercoes_no_inicio;
    for (size_t k = 0; k < dados.size(); ++k) {
        Passo i = passo(no_inicio ? Op::insere_inicio : Op::insere_final, lista);
        // Insertions at the front reverse their order, so the records go in last to first: for {3,
        // 5, 9} the steps insert 9, 5, 3 and the list still reads 3, 5, 9.
        i.registro = dados[no_inicio ? dados.size() - 1 - k : k];
        p.push_back(i);
    }
}

struct Comeco {
    std::vector<aluno> dados;
};

// The starting states: empty, a single record, sorted with neighbouring duplicates, unsorted with
// duplicates apart, the extreme matriculas, one short of capacity, and full. On the one short of
// capacity, the first of two insertions takes the last place and the second meets a full list.
std::vector<Comeco> comecos()
{
    return {
        {{}},
        {registros({5})},
        {registros({3, 5, 5, 9})},
        {registros({7, 3, 7, 10})},
        {registros({INT_MIN, 0, INT_MAX})},
        {registros(pares(CAPACIDADE_LISTA - 1))},
        {registros(pares(CAPACIDADE_LISTA))},
    };
}

std::vector<int32_t> valores_para(Op op, int32_t qtd)
{
    // Positions count from 1, so these surround both ends of the list: 0 and qtd + 1 lie just
    // outside, 1 and qtd are the first and last. With short lists some values coincide and the
    // same program is simply made again.
    if (op == Op::consulta_pos)
        return {INT_MIN, -1, 0, 1, 2, qtd - 1, qtd, qtd + 1, CAPACIDADE_LISTA + 1, INT_MAX};
    // 3, 5, 7, 9 and 10 occur in the small starting lists, while 4 falls between two records of
    // {3, 5, 5, 9}. The odd values miss in the even-numbered lists.
    return {INT_MIN, -1, 0, 1, 3, 4, 5, 7, 9, 10, 27, 196, 197, INT_MAX};
}

void casos_de_borda(Op alvo, Preparo preparo, std::vector<Programa> &programas)
{
    // Runs on across all the programs made here, so two insertions in one program carry different
    // names even with the same matricula.
    uint32_t serie = 0;
    for (const Comeco &c : comecos()) {
        Programa inicio;
        prepara(inicio, 0, c.dados, preparo);
        // With no value to vary, one program per starting state is enough. The target runs twice
        // so that the second call meets what the first left: a second libera_lista, for instance,
        // gets a list already released.
        if (!insere(alvo) && !tem_valor(alvo)) {
            Programa p = inicio;
            p.push_back(passo(alvo));
            p.push_back(passo(alvo));
            programas.push_back(p);
            continue;
        }
        for (int32_t v : valores_para(alvo, static_cast<int32_t>(c.dados.size()))) {
            Programa p = inicio;
            // The repeat uses the same value on the changed list: removing 5 from {3, 5, 5, 9} is
            // followed by another search for 5 in what remains.
            p.push_back(com_valor(alvo, v, 0, ++serie));
            p.push_back(com_valor(alvo, v, 0, ++serie));
            programas.push_back(p);
        }
    }
    // The null handle, and a list made again after it was released.
    programas.push_back({passo(Op::cria), com_valor(alvo, 1, kNulo, ++serie)});
    // 2 is the matricula the released list held, so a record that survives into the new list shows
    // up when the target looks for 2 there or inserts beside it.
    Programa de_novo;
    prepara(de_novo, 0, registros({2}), preparo);
    de_novo.push_back(passo(Op::libera));
    de_novo.push_back(com_valor(alvo, 2, kNulo, ++serie));
    de_novo.push_back(passo(Op::cria));
    de_novo.push_back(com_valor(alvo, 2, 0, ++serie));
    programas.push_back(de_novo);
    // Two lists side by side: what one operation does to one, the other
    // never sees.
    for (const int lista : {0, 1}) {
        // With lista 0, the values 5 and 4 are matriculas present in the lists they are sent to;
        // with lista 1 they are swapped and both are absent.
        Programa duas;
        prepara(duas, 0, registros({3, 5, 9}), preparo);
        prepara(duas, 1, registros({4}), preparo);
        duas.push_back(com_valor(alvo, 5, lista, ++serie));
        duas.push_back(com_valor(alvo, 4, 1 - lista, ++serie));
        programas.push_back(duas);
    }
}

// cppcheck-suppress constParameter ; drawing a number changes the engine
int32_t valor_sorteado(std::mt19937 &sorteio)
{
    static const int32_t valores[] = {INT_MIN, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 100, 101, INT_MAX};
    // The engine's raw output is reduced by hand because the standard fixes the sequence of
    // mt19937 but not the results of its distributions. The same seed thus gives the same programs
    // with any standard library.
    return valores[sorteio() % (sizeof valores / sizeof valores[0])];
}

std::vector<aluno> estado_sorteado(std::mt19937 &sorteio)
{
    // Zero to eight records with matriculas 0 to 9, a range narrow enough to make duplicates
    // common and to let the drawn values often hit.
    std::vector<int32_t> mats(sorteio() % 9);
    std::generate(mats.begin(), mats.end(), [&sorteio] { return static_cast<int32_t>(sorteio() % 10); });
    // About half the states are sorted, so targets that depend on order meet both kinds of list.
    // Sorting comes before the records are built, so their names follow list order.
    if (sorteio() % 2 == 0)
        std::sort(mats.begin(), mats.end());
    return registros(mats);
}

// The target on lists of a few records: when the checker writes the lists
// itself, only the target runs, on states it writes now and then; otherwise
// insere_lista_final makes them.
Programa sorteado(Op alvo, Preparo preparo, std::mt19937 &sorteio)
{
    Programa p;
    prepara(p, 0, estado_sorteado(sorteio), preparo);
    prepara(p, 1, estado_sorteado(sorteio), preparo);
    const size_t n = 3 + sorteio() % 10;
    // Keeps inserted names (r1001 on) apart from those of the prepared records, which stop at
    // r108.
    uint32_t serie = 1000;
    for (size_t i = 0; i < n; ++i) {
        const unsigned destino = sorteio() % 8;
        // Of eight draws, one goes to the null handle, one to list 1 and six to list 0, so that
        // most steps build on the same list.
        const int lista = destino == 0 ? kNulo : destino == 1 ? 1 : 0;
        // About one step in three is a supporting insertion, and only when lists are not written
        // directly. The short circuit also skips the draw, so the two kinds of preparation follow
        // different random sequences.
        const bool apoio = preparo != Preparo::pela_memoria && sorteio() % 3 == 0;
        p.push_back(com_valor(apoio ? Op::insere_final : alvo, valor_sorteado(sorteio), lista, ++serie));
    }
    return p;
}

}  // namespace

std::vector<Programa> programas_para(Op alvo, Preparo preparo)
{
    std::vector<Programa> programas;
    casos_de_borda(alvo, preparo, programas);
    // The seed depends only on the operation, so a run repeats exactly. One engine serves all
    // forty programs: adding or removing a draw anywhere changes every program after it.
    std::mt19937 sorteio(1000U + static_cast<unsigned>(alvo));
    for (int i = 0; i < 40; ++i)
        programas.push_back(sorteado(alvo, preparo, sorteio));
    return programas;
}

// Exercises tamanho_lista and consulta_lista_pos, the two operations through which
// Leitura::leitores reads lists back. Neither should change the list, so one program per starting
// state can ask for every position in turn.
std::vector<Programa> programas_dos_leitores(Preparo preparo)
{
    std::vector<Programa> programas;
    for (const Comeco &c : comecos()) {
        Programa p;
        prepara(p, 0, c.dados, preparo);
        p.push_back(passo(Op::tamanho));
        const std::vector<int32_t> posicoes = valores_para(Op::consulta_pos, static_cast<int32_t>(c.dados.size()));
        std::transform(posicoes.begin(), posicoes.end(), std::back_inserter(p),
                       [](int32_t pos) { return passo(Op::consulta_pos, 0, pos); });
        programas.push_back(p);
    }
    return programas;
}

// --- The model ---------------------------------------------------------------

std::string listagem(const std::vector<aluno> &dados)
{
    std::string s;
    char linha[128];
    for (const aluno &al : dados) {
        std::snprintf(linha, sizeof linha, "Matricula: %d\n", al.matricula);
        s += linha;
        // The name is appended apart from the fixed buffer, and strnlen stops at the end of the
        // array when a name has no terminator.
        s += "Nome: " + std::string(al.nome, strnlen(al.nome, sizeof al.nome)) + "\n";
        std::snprintf(linha, sizeof linha, "Notas: %f %f %f\n", static_cast<double>(al.n1), static_cast<double>(al.n2),
                      static_cast<double>(al.n3));
        s += linha;
        s += "-------------------------------\n";
    }
    return s;
}

// The null slot kNulo equals kListas, so it fails the first test and never reaches the array.
bool Replay::existe(int lista) const
{
    return lista < protocolo::kListas && listas_[lista].existe;
}

// Does no range check: the caller must pass a real slot, as linhas_do_console does by asking
// existe first.
const std::vector<aluno> &Replay::dados(int lista) const
{
    return listas_[lista].dados;
}

Esperado Replay::passo(const Passo &p)
{
    Esperado e;
    Lista nula;
    // The null handle works on a local list that is dropped on return, so the copy back at the end
    // needs no special case and nothing persists for that slot.
    Lista &l = p.lista < protocolo::kListas ? listas_[p.lista] : nula;
    referencia::Modelo m;
    m.existe = l.existe;
    m.dados = l.dados;
    switch (p.op) {
    case Op::cria:
        if (p.lista < protocolo::kListas) {
            // Creating over a slot in use discards its old records; on the null slot the step does
            // nothing and the result keeps its default.
            m = referencia::Modelo();
            m.existe = true;
            e.resultado = 1;
        }
        break;
    case Op::libera: m = referencia::Modelo(); break;
    case Op::tamanho: e.resultado = m.tamanho(); break;
    case Op::cheia: e.resultado = m.cheia(); break;
    case Op::vazia: e.resultado = m.vazia(); break;
    case Op::insere_final: e.resultado = m.insere_final(p.registro); break;
    case Op::insere_inicio: e.resultado = m.insere_inicio(p.registro); break;
    case Op::insere_ordenada: e.resultado = m.insere_ordenada(p.registro); break;
    case Op::remove: e.resultado = m.remove(p.valor, false); break;
    case Op::remove_otimizado: e.resultado = m.remove(p.valor, true); break;
    case Op::remove_inicio: e.resultado = m.remove_inicio(); break;
    case Op::remove_final: e.resultado = m.remove_final(); break;
    case Op::consulta_pos:
    case Op::consulta_mat:
        e.tem_registro = true;
        // Starts from the same bytes the runner puts in the caller's record, so whatever a lookup
        // leaves unwritten compares equal on both sides.
        e.registro = protocolo::sentinela();
        e.resultado =
            p.op == Op::consulta_pos ? m.consulta_pos(p.valor, &e.registro) : m.consulta_mat(p.valor, &e.registro);
        break;
    case Op::imprime:
        if (m.existe)
            e.saida = listagem(m.dados);
        break;
    case Op::define:
        // Without a list there is nothing to write into, so the state is ignored.
        if (m.existe)
            m.dados = p.estado;
        break;
    }
    l.existe = m.existe;
    l.dados = m.dados;
    return e;
}

// --- Shrinking ---------------------------------------------------------------

namespace {

// Every matricula of the program (records, and the numbers that removals
// and lookups look for) mapped to 1, 2, 3... in the same order, equal ones
// equal.
Programa matriculas_pequenas(Programa p)
{
    // The map is filled first and numbered afterwards, because a number depends on every smaller
    // key. Steps without a record contribute matricula 0: with records 3, 5, 5, 9 the map is 0 to
    // 1, 3 to 2, 5 to 3, 9 to 4, and a removal of 5 becomes one of 3. Sorted lists stay sorted and
    // matches stay matches.
    std::map<int32_t, int32_t> mapa;
    const auto anota = [&](int32_t m) { mapa.emplace(m, 0); };
    for (const Passo &s : p) {
        anota(s.registro.matricula);
        for (const aluno &al : s.estado)
            anota(al.matricula);
        // consulta_pos is left out since its value is a position, and renumbering it would ask for
        // another place in the list.
        if (s.op == Op::remove || s.op == Op::remove_otimizado || s.op == Op::consulta_mat)
            anota(s.valor);
    }
    int32_t proximo = 0;
    for (auto &par : mapa)
        par.second = ++proximo;
    for (Passo &s : p) {
        s.registro.matricula = mapa[s.registro.matricula];
        for (aluno &al : s.estado)
            al.matricula = mapa[al.matricula];
        if (s.op == Op::remove || s.op == Op::remove_otimizado || s.op == Op::consulta_mat)
            s.valor = mapa[s.valor];
    }
    return p;
}

// Applies `muda` to the records that have an effect, those inserted and those in a written state;
// the unused record of other steps stays as it is.
template <typename F> Programa cada_registro(Programa p, F muda)
{
    for (Passo &s : p) {
        if (insere(s.op))
            muda(s.registro);
        for (aluno &al : s.estado)
            muda(al);
    }
    return p;
}

// Short names, every byte after the text zero, as lista writes them.
Programa nomes_curtos(const Programa &p)
{
    static const char *const nomes[] = {"Ana", "Bia", "Caio", "Davi", "Eva", "Gil", "Ivo", "Lia", "Rui", "Teo"};
    size_t n = 0;
    return cada_registro(p, [&](aluno &al) {
        std::memset(al.nome, 0, sizeof al.nome);
        // The terminator comes from the zeros just written. Names repeat after ten records, so the
        // eleventh is Ana again.
        std::memcpy(al.nome, nomes[n % 10], std::strlen(nomes[n % 10]));
        ++n;
    });
}

Programa notas_simples(const Programa &p)
{
    return cada_registro(p, [](aluno &al) {
        al.n1 = 7.5f;
        al.n2 = 8.0f;
        al.n3 = 9.0f;
    });
}

// The smaller values a step's number may take: a position or a number
// near zero.
std::vector<int32_t> valores_menores(int32_t v)
{
    std::vector<int32_t> menores;
    for (int32_t c : {0, 1, 2, 3, -1}) {
        // Only values strictly nearer zero are kept: 2 gives 0, 1 and -1, while 0 gives none, so
        // shrinking cannot go round in circles. The comparison is made in long long because the
        // absolute value of INT_MIN does not fit an int.
        if (std::llabs(c) < std::llabs(static_cast<long long>(v)))
            menores.push_back(c);
    }
    return menores;
}

}  // namespace

// Greedy: a smaller program replaces the current one only if `falha` still holds for it. The given
// program is assumed to fail and is not tested; it comes back unchanged if nothing smaller fails.
// `tentativas` bounds the calls to `falha` over all the phases together.
Programa encolhe(const Programa &programa, const std::function<bool(const Programa &)> &falha, int tentativas)
{
    Programa atual = programa;
    const auto tenta = [&](const Programa &menor) {
        // An empty program is refused without spending an attempt.
        if (tentativas <= 0 || menor.empty())
            return false;
        --tentativas;
        if (!falha(menor))
            return false;
        atual = menor;
        return true;
    };
    // Steps removed, a run of them at a time.
    for (size_t pedaco = std::max<size_t>(1, atual.size() / 2); pedaco >= 1 && tentativas > 0; pedaco /= 2) {
        for (bool tirou = true; tirou && tentativas > 0;) {
            // After each removal the search starts again from the first step with the same length,
            // because losing a later step can make an earlier one removable.
            tirou = false;
            for (size_t i = 0; i + pedaco <= atual.size() && !tirou; ++i) {
                Programa menor = atual;
                menor.erase(menor.begin() + static_cast<std::ptrdiff_t>(i),
                            menor.begin() + static_cast<std::ptrdiff_t>(i + pedaco));
                tirou = tenta(menor);
            }
        }
        if (pedaco == 1)
            break;
    }
    // Lists written shorter: half of their records, then one at a time.
    for (size_t i = 0; i < atual.size(); ++i) {
        for (bool tirou = true; tirou && tentativas > 0;) {
            tirou = false;
            std::vector<aluno> &estado = atual[i].estado;
            // Five records are cut to 2, then to 4 if that no longer fails. Both lengths are
            // computed before any attempt, so after a success the rest are skipped and the loop
            // computes them again from the shorter list.
            for (size_t corte : {estado.size() / 2, estado.size() - std::min<size_t>(1, estado.size())}) {
                if (tirou || corte >= estado.size())
                    continue;
                // Keeps the first `corte` records, then the last: {3, 5, 9, 10} cut to 2 is tried
                // as {3, 5} and as {9, 10}.
                for (const bool do_fim : {true, false}) {
                    Programa menor = atual;
                    std::vector<aluno> &e = menor[i].estado;
                    if (do_fim) {
                        e.resize(corte);
                    } else {
                        e.erase(e.begin(), e.begin() + static_cast<std::ptrdiff_t>(e.size() - corte));
                    }
                    if (!tirou)
                        tirou = tenta(menor);
                }
            }
        }
    }
    // Each of these rewrites the whole program in a single attempt; if the failure depended on the
    // original matriculas, names or grades, the rewrite is dropped and the next starts from the
    // program as it was.
    tenta(matriculas_pequenas(atual));
    tenta(nomes_curtos(atual));
    tenta(notas_simples(atual));
    for (size_t i = 0; i < atual.size(); ++i) {
        if (!tem_valor(atual[i].op))
            continue;
        // Candidates come in order of preference and the first that still fails is kept; the rest
        // were chosen against the old value.
        for (int32_t v : valores_menores(atual[i].valor)) {
            Programa menor = atual;
            menor[i].valor = v;
            if (tenta(menor))
                break;
        }
    }
    return atual;
}

// --- As console lines ------------------------------------------------------------

namespace {

// The words of a console line, joined by blanks.
std::string linha_de(std::initializer_list<std::string_view> palavras)
{
    std::string linha;
    for (const std::string_view p : palavras) {
        if (!linha.empty())
            linha += ' ';
        linha += p;
    }
    return linha;
}

std::string registro_em_linha(const aluno &al, const std::string &marca)
{
    return std::to_string(al.matricula) + " " + std::string(console::nome_de(al)) + " " +
           console::nota_curta(al.n1, marca) + " " + console::nota_curta(al.n2, marca) + " " +
           console::nota_curta(al.n3, marca);
}

}  // namespace

std::vector<std::string> caso_na_tela(const std::vector<std::string> &caso)
{
    constexpr size_t kPontas = 4;  // lines shown at each end of a long case
    // Twelve lines are shown whole; thirteen become four, a note of 5 omitted, and four. The note
    // therefore never stands for fewer than five lines.
    if (caso.size() <= 3 * kPontas)
        return caso;
    const size_t omitidas = caso.size() - 2 * kPontas;
    std::vector<std::string> tela(caso.begin(), caso.begin() + kPontas);
    tela.push_back("# " +
                   console::formata(console::traduz_plural("... {1} line more ...", "... {1} lines more ...", omitidas),
                                    {std::to_string(omitidas)}));
    tela.insert(tela.end(), caso.end() - kPontas, caso.end());
    return tela;
}

std::vector<std::string> linhas_do_console(const Programa &programa, const std::string &marca)
{
    std::vector<std::string> linhas;
    // Follows the program so that each step is written with the handles as they stand at that
    // point: a slot's letter while its list exists, NULL before creation or after release.
    Replay modelo;
    for (const Passo &p : programa) {
        const bool existe = modelo.existe(p.lista);
        const std::string lista = existe ? std::string(1, static_cast<char>('a' + p.lista)) : "NULL";
        const std::string nome = nome_da_operacao(p.op);
        switch (p.op) {
        case Op::cria:
            // lista makes no list under a name in use: the old one goes first.
            if (existe)
                linhas.push_back("libera_lista " + lista);
            if (p.lista < kNulo)
                linhas.push_back("cria_lista " + std::string(1, static_cast<char>('a' + p.lista)));
            break;
        case Op::define:
            if (!existe)
                break;
            // The console lines reach the state by operations: the list is emptied from the end,
            // then filled in order. Two records replaced by three give two removals and three
            // insertions.
            for (size_t k = 0; k < modelo.dados(p.lista).size(); ++k)
                linhas.push_back("remove_lista_final " + lista);
            std::transform(p.estado.begin(), p.estado.end(), std::back_inserter(linhas), [&](const aluno &al) {
                return "insere_lista_final " + lista + " " + registro_em_linha(al, marca);
            });
            break;
        case Op::insere_final:
        case Op::insere_inicio:
        case Op::insere_ordenada:
            linhas.push_back(linha_de({nome, lista, registro_em_linha(p.registro, marca)}));
            break;
        case Op::remove:
        case Op::remove_otimizado:
        case Op::consulta_pos:
        case Op::consulta_mat: linhas.push_back(linha_de({nome, lista, std::to_string(p.valor)})); break;
        default:
            // Releasing the permanent null slot gives no line, whereas releasing an ordinary slot
            // whose list is already gone is written with NULL.
            if (p.op != Op::libera || p.lista < kNulo)
                linhas.push_back(linha_de({nome, lista}));
            break;
        }
        // Comes after the lines are written, since they describe the lists before the step; the
        // expected result is not needed here.
        modelo.passo(p);
    }
    return linhas;
}

}  // namespace confere
