// SPDX-License-Identifier: MIT
// The executable model of the fifteen operations: what each one returns and
// what it leaves in the list, on a std::vector, written from their
// definitions. The differential tests, the fuzz target and lista-confere
// hold a module to it.
#pragma once

#include "ListaSequencial.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace referencia {

// A null handle is a model that does not exist.
class Modelo {
public:
    bool existe = false;
    std::vector<aluno> dados;

    int tamanho() const { return existe ? static_cast<int>(dados.size()) : -1; }
    int cheia() const { return existe ? (dados.size() == CAPACIDADE_LISTA ? 1 : 0) : -1; }
    int vazia() const { return existe ? (dados.empty() ? 1 : 0) : -1; }

    int insere(size_t i, const aluno &al)
    {
        if (!existe || dados.size() == CAPACIDADE_LISTA)
            return 0;
        dados.insert(dados.begin() + static_cast<std::ptrdiff_t>(i), al);
        return 1;
    }
    int insere_final(const aluno &al) { return insere(dados.size(), al); }
    int insere_inicio(const aluno &al) { return insere(0, al); }
    int insere_ordenada(const aluno &al)
    {
        size_t i = 0;
        while (i < dados.size() && dados[i].matricula < al.matricula)
            ++i;
        return insere(i, al);
    }

    int remove(int32_t mat, bool preenche_com_ultimo)
    {
        if (!existe)
            return 0;
        const auto it = std::find_if(dados.begin(), dados.end(), [&](const aluno &a) { return a.matricula == mat; });
        if (it == dados.end())
            return 0;
        if (preenche_com_ultimo) {
            *it = dados.back();
            dados.pop_back();
        } else {
            dados.erase(it);
        }
        return 1;
    }
    int remove_inicio()
    {
        if (!existe || dados.empty())
            return 0;
        dados.erase(dados.begin());
        return 1;
    }
    int remove_final()
    {
        if (!existe || dados.empty())
            return 0;
        dados.pop_back();
        return 1;
    }

    int consulta_pos(int32_t pos, aluno *al) const
    {
        if (!existe || al == nullptr || pos <= 0 || static_cast<int64_t>(pos) > static_cast<int64_t>(dados.size()))
            return 0;
        *al = dados[static_cast<size_t>(pos - 1)];
        return 1;
    }
    int consulta_mat(int32_t mat, aluno *al) const
    {
        if (!existe || al == nullptr)
            return 0;
        const auto it = std::find_if(dados.begin(), dados.end(), [&](const aluno &a) { return a.matricula == mat; });
        if (it == dados.end())
            return 0;
        *al = *it;
        return 1;
    }
};

}  // namespace referencia
