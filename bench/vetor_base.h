// SPDX-License-Identifier: MIT
// The baseline: the same operations on std::vector<aluno> with reserved
// capacity, each behind an out-of-line function, as the list's are.
#pragma once

#include "ListaSequencial.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using Vetor = std::vector<aluno>;

Vetor vetor_cria();
int vetor_insere_final(Vetor &v, const aluno &al);
int vetor_insere_inicio(Vetor &v, const aluno &al);
int vetor_insere_ordenada(Vetor &v, const aluno &al);
int vetor_remove(Vetor &v, int32_t mat);
int vetor_remove_otimizado(Vetor &v, int32_t mat);
int vetor_remove_inicio(Vetor &v);
int vetor_remove_final(Vetor &v);
int vetor_consulta_pos(const Vetor &v, int32_t pos, aluno *al);
int vetor_consulta_mat(const Vetor &v, int32_t mat, aluno *al);
int vetor_tamanho(const Vetor &v);

// One memmove of `registros` records inside `buffer`, one record towards
// the end (`para_tras`) or towards the front.
void memmove_registros(aluno *buffer, size_t registros, bool para_tras);
