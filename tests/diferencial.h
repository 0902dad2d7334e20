// SPDX-License-Identifier: MIT
// A differential harness: reads a byte string as a program of list
// operations, runs each operation on real lists and on the executable model
// (referencia/modelo.h), and reports the first difference in a result, in
// the contents of a list, or in the caller's record after a lookup.
//
// Used by the randomised model test and by the fuzz target.
#pragma once

#include "../referencia/comparacao.h"
#include "../referencia/modelo.h"
#include "ListaSequencial.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace diferencial {

// The model of the fifteen operations, which the harness runs beside the
// real lists.
using referencia::Modelo;

// Reads the program's bytes; past the end it reads zeros.
class Leitor {
public:
    Leitor(const uint8_t *dados, size_t n) : p_(dados), fim_(dados + n) {}
    bool acabou() const { return p_ == fim_; }
    uint8_t byte() { return p_ == fim_ ? 0 : *p_++; }
    uint32_t palavra()
    {
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k)
            v = (v << 8) | byte();
        return v;
    }
    int32_t inteiro() { return static_cast<int32_t>(palavra()); }

    // A registration number or position: mostly small values that collide
    // and reach both ends of a list, sometimes the extremes or any value.
    int32_t numero()
    {
        const uint8_t b = byte();
        switch (b % 8) {
        case 0: return INT_MIN;
        case 1: return INT_MAX;
        case 2: return inteiro();
        default: return static_cast<int32_t>(b / 8) - 4;  // -4 .. 27
        }
    }
    int32_t posicao()
    {
        const uint8_t b = byte();
        switch (b % 8) {
        case 0: return INT_MIN;
        case 1: return INT_MAX;
        case 2: return inteiro();
        default: return static_cast<int32_t>(byte() % 104) - 2;  // -2 .. 101
        }
    }
    aluno registro(uint32_t serie)
    {
        aluno al{};
        al.matricula = numero();
        const uint8_t forma = byte();
        if (forma % 4 == 0) {
            // Thirty raw bytes: usually no terminator at all.
            std::generate(std::begin(al.nome), std::end(al.nome), [this] { return static_cast<char>(byte()); });
        } else {
            std::snprintf(al.nome, sizeof al.nome, "r%u", static_cast<unsigned>(serie));
        }
        uint32_t bits[3] = {serie, palavra(), forma};
        std::memcpy(&al.n1, &bits[0], sizeof al.n1);
        std::memcpy(&al.n2, &bits[1], sizeof al.n2);
        std::memcpy(&al.n3, &bits[2], sizeof al.n3);
        return al;
    }

private:
    const uint8_t *p_;
    const uint8_t *fim_;
};

enum Operacao : uint8_t {
    CRIA,
    LIBERA,
    TAMANHO,
    CHEIA,
    VAZIA,
    INSERE_FINAL,
    INSERE_INICIO,
    INSERE_ORDENADA,
    REMOVE,
    REMOVE_OTIMIZADO,
    REMOVE_INICIO,
    REMOVE_FINAL,
    CONSULTA_POS,
    CONSULTA_MAT,
    IMPRIME,
    ENCHE,    // insertions until the list is full (or one more, when it is), reading no input
    ESVAZIA,  // removals from the end until the list is empty
    N_OPERACOES
};

// Runs the program on kNumListas lists (slots start empty = null handles)
// and returns a description of the first difference, or "" when none.
// Output of imprime_lista goes wherever stdout points.
class Execucao {
public:
    static constexpr int kNumListas = 3;

    // Without the reading of whole lists, only what each operation returns
    // and what a lookup leaves in the caller's record are compared: the
    // results of one operation, which no other call has to read back.
    explicit Execucao(bool le_as_listas = true) : le_as_listas_(le_as_listas) {}
    Execucao(const Execucao &) = delete;
    Execucao &operator=(const Execucao &) = delete;

    ~Execucao()
    {
        for (Lista *li : reais_)
            libera_lista(li);
    }

    std::string executa(const uint8_t *dados, size_t n)
    {
        Leitor in(dados, n);
        for (passo_ = 0; !in.acabou(); ++passo_) {
            std::string erro = passo(in);
            if (!erro.empty())
                return erro;
        }
        return "";
    }

    // Records made without input, so that a full list costs one byte.
    static aluno registro_gerado(uint32_t serie)
    {
        aluno al{};
        al.matricula = static_cast<int32_t>(serie % 32) - 4;
        std::snprintf(al.nome, sizeof al.nome, "g%u", static_cast<unsigned>(serie));
        al.n1 = static_cast<float>(serie);
        return al;
    }

private:
    std::string passo(Leitor &in)
    {
        const uint8_t cod = in.byte();
        const auto op = static_cast<Operacao>(cod % N_OPERACOES);
        // Slot kNumListas is the null handle, always.
        const int s = (cod / N_OPERACOES) % (kNumListas + 1);
        Lista *li = s < kNumListas ? reais_[s] : nullptr;
        Modelo &m = s < kNumListas ? modelos_[s] : nulo_;

        switch (op) {
        case CRIA:
            if (s == kNumListas)
                return "";
            libera_lista(li);
            reais_[s] = cria_lista();
            if (reais_[s] == nullptr)
                return falha("cria_lista returned NULL");
            m = Modelo();
            m.existe = true;
            return confere(s);
        case LIBERA:
            if (s == kNumListas)
                return "";
            libera_lista(li);
            reais_[s] = nullptr;
            m = Modelo();
            return confere(s);
        case TAMANHO: return compara("tamanho_lista", tamanho_lista(li), m.tamanho(), s);
        case CHEIA: return compara("lista_cheia", lista_cheia(li), m.cheia(), s);
        case VAZIA: return compara("lista_vazia", lista_vazia(li), m.vazia(), s);
        case INSERE_FINAL: {
            const aluno al = in.registro(++serie_);
            return compara("insere_lista_final", insere_lista_final(li, al), m.insere_final(al), s);
        }
        case INSERE_INICIO: {
            const aluno al = in.registro(++serie_);
            return compara("insere_lista_inicio", insere_lista_inicio(li, al), m.insere_inicio(al), s);
        }
        case INSERE_ORDENADA: {
            const aluno al = in.registro(++serie_);
            return compara("insere_lista_ordenada", insere_lista_ordenada(li, al), m.insere_ordenada(al), s);
        }
        case REMOVE: {
            const int32_t mat = in.numero();
            return compara("remove_lista", remove_lista(li, mat), m.remove(mat, false), s);
        }
        case REMOVE_OTIMIZADO: {
            const int32_t mat = in.numero();
            return compara("remove_lista_otimizado", remove_lista_otimizado(li, mat), m.remove(mat, true), s);
        }
        case REMOVE_INICIO: return compara("remove_lista_inicio", remove_lista_inicio(li), m.remove_inicio(), s);
        case REMOVE_FINAL: return compara("remove_lista_final", remove_lista_final(li), m.remove_final(), s);
        case CONSULTA_POS: {
            const int32_t pos = in.posicao();
            const bool destino_nulo = in.byte() % 16 == 0;
            return consulta(
                "consulta_lista_pos", s, destino_nulo, [&](aluno *al) { return consulta_lista_pos(li, pos, al); },
                [&](aluno *al) { return m.consulta_pos(pos, al); });
        }
        case CONSULTA_MAT: {
            const int32_t mat = in.numero();
            const bool destino_nulo = in.byte() % 16 == 0;
            return consulta(
                "consulta_lista_mat", s, destino_nulo, [&](aluno *al) { return consulta_lista_mat(li, mat, al); },
                [&](aluno *al) { return m.consulta_mat(mat, al); });
        }
        case IMPRIME: imprime_lista(li); return confere(s);
        case ENCHE:
            do {
                const aluno al = registro_gerado(++serie_);
                std::string f = compara("insere_lista_final", insere_lista_final(li, al), m.insere_final(al), s);
                if (!f.empty())
                    return f;
            } while (m.existe && m.dados.size() < CAPACIDADE_LISTA);
            return "";
        case ESVAZIA:
            do {
                std::string f = compara("remove_lista_final", remove_lista_final(li), m.remove_final(), s);
                if (!f.empty())
                    return f;
            } while (m.existe && !m.dados.empty());
            return "";
        case N_OPERACOES: break;
        }
        return "";
    }

    std::string falha(const std::string &o) const
    {
        std::ostringstream s;
        s << "step " << passo_ << ": " << o;
        return s.str();
    }

    std::string compara(const char *operacao, int real, int esperado, int s)
    {
        if (real != esperado) {
            std::ostringstream o;
            o << operacao << " on list " << s << " returned " << real << ", model " << esperado;
            return falha(o.str());
        }
        return confere(s);
    }

    template <typename Real, typename Esperado>
    std::string consulta(const char *operacao, int s, bool destino_nulo, Real real, Esperado esperado)
    {
        if (destino_nulo)
            return compara(operacao, real(nullptr), esperado(nullptr), s);
        aluno a = referencia::preenchido(0xA5);
        aluno b = referencia::preenchido(0xA5);
        const int ra = real(&a);
        const int rb = esperado(&b);
        if (!referencia::iguais(a, b))
            return falha(std::string(operacao) + " left a different record in the caller's variable");
        return compara(operacao, ra, rb, s);
    }

    // The list in slot s must hold exactly what its model holds.
    std::string confere(int s)
    {
        if (s == kNumListas || !le_as_listas_)
            return "";
        const Lista *li = reais_[s];
        const Modelo &m = modelos_[s];
        if (tamanho_lista(li) != m.tamanho())
            return falha("size differs from the model on list " + std::to_string(s));
        for (size_t k = 0; k < m.dados.size(); ++k) {
            aluno al;
            const bool igual =
                consulta_lista_pos(li, static_cast<int32_t>(k + 1), &al) == 1 && referencia::iguais(al, m.dados[k]);
            if (!igual)
                return falha("record " + std::to_string(k + 1) + " differs on list " + std::to_string(s));
        }
        return "";
    }

    Lista *reais_[kNumListas] = {};
    Modelo modelos_[kNumListas];
    Modelo nulo_;
    uint32_t serie_ = 0;
    size_t passo_ = 0;
    bool le_as_listas_;
};

inline std::string executa_programa(const uint8_t *dados, size_t n, bool le_as_listas = true)
{
    Execucao e(le_as_listas);
    return e.executa(dados, n);
}

}  // namespace diferencial
