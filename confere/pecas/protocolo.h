// SPDX-License-Identifier: MIT
// What the checker and its runner say to each other. The checker sends
// programs of steps; the runner, linked with a student's module inside the
// sandbox, runs each step and answers only what it saw: what the operation
// returned, what it wrote, what it left in the caller's record and in the
// lists' memory. The model and the comparison stay in the checker.
//
// The runner's lines:
//   pronto                 its main has begun, alone in its process
//   sonda TAG OFFSET       where the list keeps its records (0: not found)
//   i K                    step K begins
//   f TAG K OBSERVATION    step K ended, as below
//   i fim / e TAG N        the program's lists are released / its N steps ended
// TAG is a hash of the rest of the line keyed by the nonce the checker sent
// after "pronto".
#pragma once

#include "ListaSequencial.h"
#include "comparacao.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <vector>

namespace protocolo {

// The module's fifteen operations, in the header's order, then the
// checker's own step, which writes a list's memory directly.
enum class Op : uint8_t {
    cria,
    libera,
    tamanho,
    cheia,
    vazia,
    insere_final,
    insere_inicio,
    insere_ordenada,
    remove,
    remove_otimizado,
    remove_inicio,
    remove_final,
    consulta_pos,
    consulta_mat,
    imprime,
    define,
};
constexpr int kOperacoesDoModulo = 15;
constexpr int kListas = 3;      // a, b and c
constexpr int kNulo = kListas;  // the slot that is always the null handle

// How the runner reads a list back after each step.
enum class Leitura : char {
    memoria = 'm',   // qtd and dados from the list's own block
    leitores = 'l',  // through tamanho_lista and consulta_lista_pos
    nenhuma = 'r',   // results alone
};

struct Passo {
    Op op = Op::cria;
    int lista = 0;
    int32_t valor = 0;          // a matricula or a position
    aluno registro{};           // what an insertion inserts
    std::vector<aluno> estado;  // what a define step leaves in the list
};

// A list as the runner read it after a step.
struct Lida {
    bool existe = false;           // the slot holds a list (not the null handle)
    bool legivel = true;           // its block could be read
    int32_t qtd = 0;               // the count (memory) or tamanho_lista (readers)
    std::vector<aluno> registros;  // at most the capacity
    std::vector<int> falhas;       // positions where consulta_lista_pos returned 0 (readers)
    bool resumida = false;         // sent as its count and a hash of its records, not the records
    std::string hash;
};

struct Observacao {
    int passo = 0;
    int32_t resultado = 0;
    size_t bytes_de_saida = 0, bytes_de_erros = 0;  // what the step wrote, in all
    std::string saida, erros;                       // the start of it
    bool tem_registro = false;                      // a lookup: the caller's record after it
    aluno registro{};
    int mesma_que = -1;  // cria_lista: another live list it returned again
    Lida listas[kListas];
};

// Whether the process runs only the threads it began with: the main
// thread, and the sanitizers' watcher of the memory used when a limit on it
// is set. Student code that runs before main (a constructor) may have
// started another, to answer in the runner's place.
inline bool sozinho()
{
    const char *opcoes = std::getenv("ASAN_OPTIONS");
    const bool vigia = opcoes != nullptr && std::strstr(opcoes, "hard_rss_limit_mb=") != nullptr;
    int tarefas = 0;
    if (DIR *d = opendir("/proc/self/task")) {
        while (const dirent *t = readdir(d))
            tarefas += t->d_name[0] != '.' ? 1 : 0;
        closedir(d);
    }
    return tarefas == (vigia ? 2 : 1);
}

// The record the runner leaves in a caller's variable before a lookup:
// every byte 0xA5, which shows whatever the lookup writes over it.
inline aluno sentinela()
{
    return referencia::preenchido(0xA5);
}

// --- Text -------------------------------------------------------------------
// Written by appending to one string and read with a cursor, so that the
// runner, whose every allocation the sanitizers record, allocates little.

inline void acrescenta_hexadecimal(std::string &s, const void *dados, size_t n)
{
    static const char digitos[] = "0123456789abcdef";
    const auto *b = static_cast<const unsigned char *>(dados);
    if (n == 0)
        s += '-';
    for (size_t i = 0; i < n; ++i) {
        s += digitos[b[i] >> 4];
        s += digitos[b[i] & 15];
    }
}

inline std::string hexadecimal(const void *dados, size_t n)
{
    std::string s;
    acrescenta_hexadecimal(s, dados, n);
    return s;
}

inline void acrescenta_inteiro(std::string &s, long long v)
{
    char b[24];
    const int n = std::snprintf(b, sizeof b, "%lld", v);
    s.append(b, static_cast<size_t>(n));
}

// A record's fields (not its padding) as one word: matricula:nome:notas.
inline void acrescenta_registro(std::string &s, const aluno &al)
{
    uint32_t notas[3];
    std::memcpy(&notas[0], &al.n1, 4);
    std::memcpy(&notas[1], &al.n2, 4);
    std::memcpy(&notas[2], &al.n3, 4);
    acrescenta_inteiro(s, al.matricula);
    s += ':';
    acrescenta_hexadecimal(s, al.nome, sizeof al.nome);
    s += ':';
    acrescenta_hexadecimal(s, notas, sizeof notas);
}

// Records as their count, then each, separated by blanks.
inline void acrescenta_registros(std::string &s, const std::vector<aluno> &registros)
{
    acrescenta_inteiro(s, static_cast<long long>(registros.size()));
    for (const aluno &al : registros) {
        s += ' ';
        acrescenta_registro(s, al);
    }
}

// Words separated by blanks, read one at a time.
class Leitor {
public:
    explicit Leitor(const std::string &texto) : p_(texto.data()), fim_(texto.data() + texto.size()) {}

    bool palavra(const char *&inicio, size_t &n)
    {
        while (p_ < fim_ && *p_ == ' ')
            ++p_;
        inicio = p_;
        while (p_ < fim_ && *p_ != ' ')
            ++p_;
        n = static_cast<size_t>(p_ - inicio);
        return n > 0;
    }
    bool acabou()
    {
        while (p_ < fim_ && *p_ == ' ')
            ++p_;
        return p_ == fim_;
    }
    bool inteiro(long long minimo, long long maximo, long long &valor)
    {
        const char *w = nullptr;
        size_t n = 0;
        return palavra(w, n) && inteiro_de(w, n, minimo, maximo, valor);
    }
    bool igual(const char *esperado)
    {
        const char *w = nullptr;
        size_t n = 0;
        return palavra(w, n) && n == std::strlen(esperado) && std::memcmp(w, esperado, n) == 0;
    }
    bool registro(aluno &al)
    {
        const char *w = nullptr;
        size_t n = 0;
        return palavra(w, n) && registro_de(w, n, al);
    }
    bool hexadecimal(std::string &bytes, size_t maximo)
    {
        const char *w = nullptr;
        size_t n = 0;
        return palavra(w, n) && de_hexadecimal(w, n, bytes, maximo);
    }
    // The first character of the next word, left unread.
    char espia()
    {
        acabou();
        return p_ < fim_ ? *p_ : '\0';
    }
    // Whether the next word is "-" alone (no value), left unread.
    bool traco_a_seguir()
    {
        acabou();
        return p_ < fim_ && *p_ == '-' && (p_ + 1 == fim_ || p_[1] == ' ');
    }

    static bool inteiro_de(const char *w, size_t n, long long minimo, long long maximo, long long &valor)
    {
        if (n == 0 || n > 20)
            return false;
        char b[24];
        std::memcpy(b, w, n);
        b[n] = '\0';
        char *fim = nullptr;
        valor = std::strtoll(b, &fim, 10);
        return fim == b + n && valor >= minimo && valor <= maximo;
    }

    static int digito(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    }

    static bool de_hexadecimal(const char *w, size_t n, std::string &bytes, size_t maximo)
    {
        bytes.clear();
        if (n == 1 && *w == '-')
            return true;
        if (n % 2 != 0 || n / 2 > maximo)
            return false;
        for (size_t i = 0; i < n; i += 2) {
            const int alto = digito(w[i]);
            const int baixo = digito(w[i + 1]);
            if (alto < 0 || baixo < 0)
                return false;
            bytes += static_cast<char>(alto * 16 + baixo);
        }
        return true;
    }

    static bool registro_de(const char *w, size_t n, aluno &al)
    {
        const char *fim = w + n;
        const char *a = static_cast<const char *>(std::memchr(w, ':', n));
        const char *b = a == nullptr
                            ? nullptr
                            : static_cast<const char *>(std::memchr(a + 1, ':', static_cast<size_t>(fim - a - 1)));
        long long mat = 0;
        std::string nome, notas;
        if (b == nullptr || !inteiro_de(w, static_cast<size_t>(a - w), INT32_MIN, INT32_MAX, mat) ||
            !de_hexadecimal(a + 1, static_cast<size_t>(b - a - 1), nome, sizeof al.nome) ||
            nome.size() != sizeof al.nome || !de_hexadecimal(b + 1, static_cast<size_t>(fim - b - 1), notas, 12) ||
            notas.size() != 12)
            return false;
        al = aluno{};
        al.matricula = static_cast<int32_t>(mat);
        std::memcpy(al.nome, nome.data(), sizeof al.nome);
        std::memcpy(&al.n1, notas.data(), 4);
        std::memcpy(&al.n2, notas.data() + 4, 4);
        std::memcpy(&al.n3, notas.data() + 8, 4);
        return true;
    }

private:
    const char *p_;
    const char *fim_;
};

// --- Programs ---------------------------------------------------------------

// "op lista valor registro n [registro...]" a step, steps joined by " ; ".
inline std::string programa_em_texto(const std::vector<Passo> &programa)
{
    std::string s;
    for (const Passo &p : programa) {
        if (!s.empty())
            s += " ; ";
        acrescenta_inteiro(s, static_cast<int>(p.op));
        s += ' ';
        acrescenta_inteiro(s, p.lista);
        s += ' ';
        acrescenta_inteiro(s, p.valor);
        s += ' ';
        acrescenta_registro(s, p.registro);
        s += ' ';
        acrescenta_registros(s, p.estado);
    }
    return s;
}

inline bool programa_de_texto(const std::string &texto, std::vector<Passo> &programa)
{
    programa.clear();
    Leitor in(texto);
    while (!in.acabou()) {
        if (!programa.empty() && !in.igual(";"))
            return false;
        Passo p;
        long long op = 0, lista = 0, valor = 0, n = 0;
        if (!in.inteiro(0, static_cast<int>(Op::define), op) || !in.inteiro(0, kNulo, lista) ||
            !in.inteiro(INT32_MIN, INT32_MAX, valor) || !in.registro(p.registro) || !in.inteiro(0, CAPACIDADE_LISTA, n))
            return false;
        p.op = static_cast<Op>(op);
        p.lista = static_cast<int>(lista);
        p.valor = static_cast<int32_t>(valor);
        p.estado.resize(static_cast<size_t>(n));
        for (aluno &al : p.estado) {
            if (!in.registro(al))
                return false;
        }
        programa.push_back(std::move(p));
    }
    return true;
}

// --- Answers ----------------------------------------------------------------

// FNV-1a: `h` (the offset basis to begin) taken on over these bytes.
constexpr uint64_t kBaseDoHash = 14695981039346656037ULL;
inline uint64_t mistura(uint64_t h, const void *dados, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        h ^= static_cast<const unsigned char *>(dados)[i];
        h *= 1099511628211ULL;
    }
    return h;
}

// A hash over the nonce and the line: what the runner's main alone can
// write, as the nonce reaches it after its process was found to hold only it.
inline std::string etiqueta(const std::string &nonce, const std::string &texto)
{
    static const unsigned char separador = 0xff;
    uint64_t h = kBaseDoHash;
    for (const std::string *parte : {&nonce, &texto}) {
        h = mistura(h, parte->data(), parte->size());
        h = mistura(h, &separador, 1);
    }
    return hexadecimal(&h, sizeof h);
}

// A hash of a list's records (their fields, and where lookups failed): a
// list the step did not touch is sent as this, and compared as this.
inline std::string hash_da_lista(const std::vector<aluno> &registros, const std::vector<int> &falhas)
{
    uint64_t h = kBaseDoHash;
    for (const aluno &al : registros) {
        h = mistura(h, &al.matricula, sizeof al.matricula);
        h = mistura(h, al.nome, sizeof al.nome);
        h = mistura(h, &al.n1, sizeof al.n1);
        h = mistura(h, &al.n2, sizeof al.n2);
        h = mistura(h, &al.n3, sizeof al.n3);
    }
    for (const int f : falhas)
        h = mistura(h, &f, sizeof f);
    return hexadecimal(&h, sizeof h);
}

inline void resume(Lida &l)
{
    l.resumida = true;
    l.hash = hash_da_lista(l.registros, l.falhas);
    l.registros.clear();
    l.falhas.clear();
}

inline void acrescenta_lida(std::string &s, const Lida &l)
{
    if (!l.existe) {
        s += 'n';
    } else if (!l.legivel) {
        s += 'x';
    } else if (l.resumida) {
        s += "h ";
        acrescenta_inteiro(s, l.qtd);
        s += ' ';
        s += l.hash;
    } else {
        acrescenta_inteiro(s, l.qtd);
        s += ' ';
        acrescenta_registros(s, l.registros);
        s += ' ';
        acrescenta_inteiro(s, static_cast<long long>(l.falhas.size()));
        for (int f : l.falhas) {
            s += ' ';
            acrescenta_inteiro(s, f);
        }
    }
}

constexpr size_t kSaidaGuardada = 32768;  // bytes of a step's output that are sent

inline std::string observacao_em_texto(const Observacao &o)
{
    std::string s;
    s.reserve(256 + 2 * (o.saida.size() + o.erros.size()));
    acrescenta_inteiro(s, o.passo);
    s += ' ';
    acrescenta_inteiro(s, o.resultado);
    s += ' ';
    acrescenta_inteiro(s, static_cast<long long>(o.bytes_de_saida));
    s += ' ';
    acrescenta_hexadecimal(s, o.saida.data(), o.saida.size());
    s += ' ';
    acrescenta_inteiro(s, static_cast<long long>(o.bytes_de_erros));
    s += ' ';
    acrescenta_hexadecimal(s, o.erros.data(), o.erros.size());
    s += ' ';
    if (o.tem_registro) {
        acrescenta_registro(s, o.registro);
    } else {
        s += '-';
    }
    s += ' ';
    acrescenta_inteiro(s, o.mesma_que);
    for (const Lida &l : o.listas) {
        s += ' ';
        acrescenta_lida(s, l);
    }
    return s;
}

inline bool lida_de(Leitor &in, Lida &l)
{
    l = Lida{};
    const char primeiro = in.espia();
    if (primeiro == 'n')
        return in.igual("n");
    if (primeiro == 'x') {
        l.existe = true;
        l.legivel = false;
        return in.igual("x");
    }
    l.existe = true;
    long long qtd = 0, n = 0;
    if (primeiro == 'h') {
        l.resumida = true;
        const char *w = nullptr;
        size_t tamanho = 0;
        if (!in.igual("h") || !in.inteiro(INT32_MIN, INT32_MAX, qtd) || !in.palavra(w, tamanho) || tamanho != 16)
            return false;
        l.qtd = static_cast<int32_t>(qtd);
        l.hash.assign(w, tamanho);
        return true;
    }
    if (!in.inteiro(INT32_MIN, INT32_MAX, qtd) || !in.inteiro(0, CAPACIDADE_LISTA, n))
        return false;
    l.qtd = static_cast<int32_t>(qtd);
    l.registros.resize(static_cast<size_t>(n));
    for (aluno &al : l.registros) {
        if (!in.registro(al))
            return false;
    }
    if (!in.inteiro(0, CAPACIDADE_LISTA, n))
        return false;
    l.falhas.resize(static_cast<size_t>(n));
    for (int &f : l.falhas) {
        long long v = 0;
        if (!in.inteiro(1, CAPACIDADE_LISTA, v))
            return false;
        f = static_cast<int>(v);
    }
    return true;
}

// The observation of an "f" line, after its tag; false when the text is not
// one the runner writes.
inline bool observacao_de_texto(const std::string &texto, Observacao &o)
{
    Leitor in(texto);
    o = Observacao{};
    long long passo = 0, resultado = 0, bytes_saida = 0, bytes_erros = 0, mesma = 0;
    if (!in.inteiro(0, 1000000, passo) || !in.inteiro(INT32_MIN, INT32_MAX, resultado) ||
        !in.inteiro(0, INT64_MAX, bytes_saida) || !in.hexadecimal(o.saida, kSaidaGuardada) ||
        !in.inteiro(0, INT64_MAX, bytes_erros) || !in.hexadecimal(o.erros, kSaidaGuardada))
        return false;
    o.passo = static_cast<int>(passo);
    o.resultado = static_cast<int32_t>(resultado);
    o.bytes_de_saida = static_cast<size_t>(bytes_saida);
    o.bytes_de_erros = static_cast<size_t>(bytes_erros);
    o.tem_registro = !in.traco_a_seguir();
    if (o.tem_registro ? !in.registro(o.registro) : !in.igual("-"))
        return false;
    if (!in.inteiro(-1, kListas - 1, mesma))
        return false;
    o.mesma_que = static_cast<int>(mesma);
    for (Lida &l : o.listas) {
        if (!lida_de(in, l))
            return false;
    }
    return in.acabou();
}

}  // namespace protocolo
