// SPDX-License-Identifier: MIT
#include "vetor_base.h"

#include <algorithm>
#include <cstring>

namespace {

Vetor::iterator procura(Vetor &v, int32_t mat)
{
    return std::find_if(v.begin(), v.end(), [mat](const aluno &a) { return a.matricula == mat; });
}

}  // namespace

Vetor vetor_cria()
{
    Vetor v;
    // The insertions below refuse a record once the size reaches this figure, so a push_back or
    // insert never reallocates.
    v.reserve(CAPACIDADE_LISTA);
    return v;
}

int vetor_insere_final(Vetor &v, const aluno &al)
{
    if (v.size() == CAPACIDADE_LISTA)
        return 0;
    v.push_back(al);
    return 1;
}

int vetor_insere_inicio(Vetor &v, const aluno &al)
{
    if (v.size() == CAPACIDADE_LISTA)
        return 0;
    v.insert(v.begin(), al);
    return 1;
}

int vetor_insere_ordenada(Vetor &v, const aluno &al)
{
    if (v.size() == CAPACIDADE_LISTA)
        return 0;
    // Stops at the first number not smaller than the new one, which relies on ascending order.
    // Into 2, 4, 6 a new 4 goes before the old 4, and a 7 reaches end() and is appended.
    const auto it = std::find_if(v.begin(), v.end(), [&al](const aluno &a) { return a.matricula >= al.matricula; });
    v.insert(it, al);
    return 1;
}

int vetor_remove(Vetor &v, int32_t mat)
{
    const auto it = procura(v, mat);
    if (it == v.end())
        return 0;
    v.erase(it);
    return 1;
}

// The last record overwrites the removed one, so nothing shifts but the order is lost: taking 1
// from 1, 2, 3 leaves 3, 2.
int vetor_remove_otimizado(Vetor &v, int32_t mat)
{
    const auto it = procura(v, mat);
    if (it == v.end())
        return 0;
    *it = v.back();
    v.pop_back();
    return 1;
}

int vetor_remove_inicio(Vetor &v)
{
    if (v.empty())
        return 0;
    v.erase(v.begin());
    return 1;
}

int vetor_remove_final(Vetor &v)
{
    if (v.empty())
        return 0;
    v.pop_back();
    return 1;
}

int vetor_consulta_pos(const Vetor &v, int32_t pos, aluno *al)
{
    // Positions count from 1. Zero needs its own test, as it would pass the size check and then
    // index before the first record.
    if (pos <= 0 || static_cast<size_t>(pos) > v.size())
        return 0;
    *al = v[static_cast<size_t>(pos - 1)];
    return 1;
}

int vetor_consulta_mat(const Vetor &v, int32_t mat, aluno *al)
{
    const auto it = std::find_if(v.begin(), v.end(), [mat](const aluno &a) { return a.matricula == mat; });
    if (it == v.end())
        return 0;
    *al = *it;
    return 1;
}

int vetor_tamanho(const Vetor &v)
{
    return static_cast<int>(v.size());
}

void memmove_registros(aluno *buffer, size_t registros, bool para_tras)
{
    // Either way the buffer must hold registros + 1 records. Source and destination overlap, hence
    // memmove.
    aluno *para = para_tras ? buffer + 1 : buffer;
    const aluno *de = para_tras ? buffer : buffer + 1;
    std::memmove(para, de, registros * sizeof(aluno));
}
