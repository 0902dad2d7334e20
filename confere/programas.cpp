// SPDX-License-Identifier: MIT
#include "programas.h"

#include "idioma.h"
#include "registro.h"
#include "texto.h"

#include <algorithm>
#include <climits>
#include <random>

namespace confere {

using namespace diferencial;

const OperacaoDoModulo operacoes_do_modulo[15] = {
    {"cria_lista", CRIA},
    {"libera_lista", LIBERA},
    {"tamanho_lista", TAMANHO},
    {"lista_cheia", CHEIA},
    {"lista_vazia", VAZIA},
    {"insere_lista_final", INSERE_FINAL},
    {"insere_lista_inicio", INSERE_INICIO},
    {"insere_lista_ordenada", INSERE_ORDENADA},
    {"remove_lista", REMOVE},
    {"remove_lista_otimizado", REMOVE_OTIMIZADO},
    {"remove_lista_inicio", REMOVE_INICIO},
    {"remove_lista_final", REMOVE_FINAL},
    {"consulta_lista_pos", CONSULTA_POS},
    {"consulta_lista_mat", CONSULTA_MAT},
    {"imprime_lista", IMPRIME},
};

namespace {

constexpr int kNulo = Execucao::kNumListas;
// The second grade of every record the programs insert, as its bits: 7.5.
constexpr uint32_t kBitsDaNota = 0x40F00000U;

void acrescenta_palavra(std::vector<uint8_t> &b, uint32_t v)
{
    for (int k = 3; k >= 0; --k)
        b.push_back(static_cast<uint8_t>(v >> (8 * k)));
}

// The bytes Leitor::numero reads as `v`.
std::vector<uint8_t> numero(int32_t v)
{
    if (v == INT_MIN)
        return {0};
    if (v == INT_MAX)
        return {1};
    if (v >= -4 && v <= 27)
        return {static_cast<uint8_t>((v + 4) * 8 + 3)};
    std::vector<uint8_t> b{2};
    acrescenta_palavra(b, static_cast<uint32_t>(v));
    return b;
}

// The bytes Leitor::posicao reads as `p`.
std::vector<uint8_t> posicao(int32_t p)
{
    if (p == INT_MIN)
        return {0};
    if (p == INT_MAX)
        return {1};
    if (p >= -2 && p <= 101)
        return {3, static_cast<uint8_t>(p + 2)};
    std::vector<uint8_t> b{2};
    acrescenta_palavra(b, static_cast<uint32_t>(p));
    return b;
}

// A record with this matricula and a short name, as Leitor::registro reads it.
std::vector<uint8_t> registro(int32_t mat)
{
    std::vector<uint8_t> b = numero(mat);
    b.push_back(1);
    acrescenta_palavra(b, kBitsDaNota);
    return b;
}

std::vector<uint8_t> com_destino(std::vector<uint8_t> b, bool destino_nulo)
{
    b.push_back(destino_nulo ? 0 : 1);
    return b;
}

bool insere(Operacao op)
{
    return op == INSERE_FINAL || op == INSERE_INICIO || op == INSERE_ORDENADA;
}

bool remove_por_matricula(Operacao op)
{
    return op == REMOVE || op == REMOVE_OTIMIZADO;
}

// The step of `op` with `valor` as its matricula or position (when it
// takes one).
Passo passo(Operacao op, int32_t valor = 0, int lista = 0, bool destino_nulo = false)
{
    if (insere(op))
        return {op, lista, registro(valor)};
    if (remove_por_matricula(op))
        return {op, lista, numero(valor)};
    if (op == CONSULTA_POS)
        return {op, lista, com_destino(posicao(valor), destino_nulo)};
    if (op == CONSULTA_MAT)
        return {op, lista, com_destino(numero(valor), destino_nulo)};
    return {op, lista, {}};
}

Programa com(Programa p, const Passo &extra)
{
    p.push_back(extra);
    return p;
}

// Lists to start from, and how many records each holds.
struct Comeco {
    Programa passos;
    int32_t qtd;
};

std::vector<Comeco> comecos()
{
    const Passo cria = passo(CRIA);
    const auto final = [](int32_t m) { return passo(INSERE_FINAL, m); };
    return {
        {{}, 0},
        {{cria}, 0},
        {{cria, final(5)}, 1},
        {{cria, final(3), final(5), final(5), final(9)}, 4},
        {{cria, final(7), final(3), final(7), final(10)}, 4},
        {{cria, final(INT_MIN), final(0), final(INT_MAX)}, 3},
        {{cria, passo(ENCHE)}, CAPACIDADE_LISTA},
    };
}

std::vector<int32_t> valores_para(Operacao op, int32_t qtd)
{
    if (op == CONSULTA_POS)
        return {INT_MIN, -1, 0, 1, 2, qtd - 1, qtd, qtd + 1, CAPACIDADE_LISTA + 1, INT_MAX};
    return {INT_MIN, -1, 0, 3, 4, 5, 7, 9, 10, 20, 27, INT_MAX};
}

bool tem_argumento(Operacao op)
{
    return insere(op) || remove_por_matricula(op) || op == CONSULTA_POS || op == CONSULTA_MAT;
}

void casos_de_borda(Operacao alvo, std::vector<Programa> &programas)
{
    for (const Comeco &c : comecos()) {
        if (!tem_argumento(alvo)) {
            programas.push_back(com(com(c.passos, passo(alvo)), passo(alvo)));
            continue;
        }
        for (int32_t v : valores_para(alvo, c.qtd))
            programas.push_back(com(com(c.passos, passo(alvo, v)), passo(alvo, v)));
        if (alvo == CONSULTA_POS || alvo == CONSULTA_MAT)
            programas.push_back(com(c.passos, passo(alvo, 1, 0, true)));
    }
    programas.push_back({passo(CRIA), passo(alvo, 1, kNulo)});
    programas.push_back({passo(CRIA), passo(INSERE_FINAL, 2), passo(alvo, 2), passo(LIBERA), passo(alvo, 2)});
    programas.push_back({passo(CRIA), passo(ENCHE), passo(alvo, 2), passo(ESVAZIA), passo(alvo, 2)});
}

int32_t valor_sorteado(std::mt19937 &sorteio)
{
    static const int32_t valores[] = {INT_MIN, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 100, 101, INT_MAX};
    return valores[sorteio() % (sizeof valores / sizeof valores[0])];
}

Programa sorteado(Operacao alvo, const std::vector<Operacao> &apoio, std::mt19937 &sorteio)
{
    Programa p{passo(CRIA)};
    const size_t n = 3 + sorteio() % 10;
    for (size_t i = 0; i < n; ++i) {
        const Operacao op = apoio.empty() || sorteio() % 2 == 0 ? alvo : apoio[sorteio() % apoio.size()];
        const int lista = sorteio() % 8 == 0 ? static_cast<int>(sorteio() % (kNulo + 1)) : 0;
        p.push_back(passo(op, valor_sorteado(sorteio), lista, sorteio() % 16 == 0));
    }
    return p;
}

}  // namespace

std::vector<uint8_t> bytes_de(const Programa &programa)
{
    std::vector<uint8_t> b;
    for (const Passo &p : programa) {
        b.push_back(static_cast<uint8_t>(p.operacao + N_OPERACOES * p.lista));
        b.insert(b.end(), p.argumentos.begin(), p.argumentos.end());
    }
    return b;
}

std::string em_hexadecimal(const std::vector<uint8_t> &bytes)
{
    static const char digitos[] = "0123456789abcdef";
    std::string s;
    for (uint8_t b : bytes) {
        s += digitos[b >> 4];
        s += digitos[b & 15];
    }
    return s;
}

std::vector<Programa> programas_para(Operacao alvo, const std::vector<Operacao> &apoio)
{
    std::vector<Programa> programas;
    casos_de_borda(alvo, programas);
    std::mt19937 sorteio(1000U + static_cast<unsigned>(alvo));
    for (int i = 0; i < 40; ++i)
        programas.push_back(sorteado(alvo, apoio, sorteio));
    return programas;
}

std::vector<Programa> programas_dos_leitores()
{
    std::vector<Programa> programas;
    for (const Comeco &c : comecos()) {
        Programa p = c.passos;
        p.push_back(passo(TAMANHO));
        for (int32_t pos : valores_para(CONSULTA_POS, c.qtd))
            p.push_back(passo(CONSULTA_POS, pos));
        for (int32_t mat : valores_para(CONSULTA_MAT, c.qtd))
            p.push_back(passo(CONSULTA_MAT, mat));
        programas.push_back(p);
    }
    return programas;
}

Programa encolhe(const Programa &programa, const std::function<bool(const Programa &)> &falha, int tentativas)
{
    Programa atual = programa;
    for (size_t pedaco = std::max<size_t>(1, atual.size() / 2); pedaco >= 1 && tentativas > 0; pedaco /= 2) {
        bool tirou = true;
        while (tirou && tentativas > 0) {
            tirou = false;
            for (size_t i = 0; i + pedaco <= atual.size() && tentativas > 0; ++i) {
                Programa menor = atual;
                menor.erase(menor.begin() + static_cast<std::ptrdiff_t>(i),
                            menor.begin() + static_cast<std::ptrdiff_t>(i + pedaco));
                --tentativas;
                if (falha(menor)) {
                    atual = menor;
                    tirou = true;
                    break;
                }
            }
        }
        if (pedaco == 1)
            break;
    }
    return atual;
}

const char *nome_da_operacao(Operacao operacao)
{
    if (operacao == ENCHE)
        return "insere_lista_final";
    if (operacao == ESVAZIA)
        return "remove_lista_final";
    for (const OperacaoDoModulo &o : operacoes_do_modulo) {
        if (o.operacao == operacao)
            return o.nome;
    }
    return "";
}

namespace {

// Replays a program on the model, as the harness does, to write its lines.
class Escritor {
public:
    std::vector<std::string> linhas;

    void escreve(const Passo &p)
    {
        const std::vector<uint8_t> &a = p.argumentos;
        Leitor in(a.data(), a.size());
        Modelo &m = p.lista < kNulo ? modelos_[p.lista] : nulo_;
        const std::string lista = m.existe ? std::string(1, static_cast<char>('a' + p.lista)) : "NULL";
        const std::string nome = nome_da_operacao(p.operacao);
        switch (p.operacao) {
        case CRIA: cria(p.lista, m); return;
        case LIBERA:
            if (p.lista < kNulo)
                linhas.push_back("libera_lista " + lista);
            m = Modelo();
            return;
        case INSERE_FINAL:
        case INSERE_INICIO:
        case INSERE_ORDENADA: insere(p.operacao, m, lista, in.registro(++serie_)); return;
        case REMOVE:
        case REMOVE_OTIMIZADO: {
            const int32_t mat = in.numero();
            linhas.push_back(nome + " " + lista + " " + std::to_string(mat));
            m.remove(mat, p.operacao == REMOVE_OTIMIZADO);
            return;
        }
        case REMOVE_INICIO: m.remove_inicio(); break;
        case REMOVE_FINAL: m.remove_final(); break;
        case CONSULTA_POS: {
            const int32_t pos = in.posicao();
            consulta(nome, lista, pos, in.byte() % 16 == 0);
            return;
        }
        case CONSULTA_MAT: {
            const int32_t mat = in.numero();
            consulta(nome, lista, mat, in.byte() % 16 == 0);
            return;
        }
        case ENCHE: enche(m, lista); return;
        case ESVAZIA: esvazia(m, lista); return;
        default: break;
        }
        linhas.push_back(nome + " " + lista);
    }

private:
    void cria(int s, Modelo &m)
    {
        if (s == kNulo)
            return;
        if (m.existe)
            linhas.push_back(std::string("libera_lista ") + static_cast<char>('a' + s));
        linhas.push_back(std::string("cria_lista ") + static_cast<char>('a' + s));
        m = Modelo();
        m.existe = true;
    }

    void insere(Operacao op, Modelo &m, const std::string &lista, const aluno &al)
    {
        linhas.push_back(std::string(nome_da_operacao(op)) + " " + lista + " " + std::to_string(al.matricula) + " " +
                         al.nome + " " + console::nota_curta(al.n1) + " " + console::nota_curta(al.n2) + " " +
                         console::nota_curta(al.n3));
        if (op == INSERE_FINAL) {
            m.insere_final(al);
        } else if (op == INSERE_INICIO) {
            m.insere_inicio(al);
        } else {
            m.insere_ordenada(al);
        }
    }

    void consulta(const std::string &nome, const std::string &lista, int32_t valor, bool destino_nulo)
    {
        if (destino_nulo) {
            linhas.push_back("# " + console::formata(console::traduz("{1}({2}, {3}, NULL): the console cannot pass "
                                                                     "a null record"),
                                                     {nome, lista, std::to_string(valor)}));
        } else {
            linhas.push_back(nome + " " + lista + " " + std::to_string(valor));
        }
    }

    void enche(Modelo &m, const std::string &lista)
    {
        do {
            insere(INSERE_FINAL, m, lista, Execucao::registro_gerado(++serie_));
        } while (m.existe && m.dados.size() < CAPACIDADE_LISTA);
    }

    void esvazia(Modelo &m, const std::string &lista)
    {
        do {
            linhas.push_back("remove_lista_final " + lista);
            m.remove_final();
        } while (m.existe && !m.dados.empty());
    }

    Modelo modelos_[kNulo];
    Modelo nulo_;
    uint32_t serie_ = 0;
};

}  // namespace

std::vector<std::string> linhas_do_console(const Programa &programa)
{
    Escritor e;
    for (const Passo &p : programa)
        e.escreve(p);
    return e.linhas;
}

}  // namespace confere
