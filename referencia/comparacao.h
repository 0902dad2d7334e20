// SPDX-License-Identifier: MIT
// Records held to the reference's: compared field by field, with the grades
// bit for bit, and a sentinel record that shows whatever a call writes over
// it.
#pragma once

#include "ListaSequencial.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace referencia {

inline uint32_t bits(float f)
{
    uint32_t b = 0;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// Field by field, grades bit for bit (so NaN equals the same NaN).
inline bool iguais(const aluno &a, const aluno &b)
{
    return a.matricula == b.matricula && std::memcmp(a.nome, b.nome, sizeof a.nome) == 0 && bits(a.n1) == bits(b.n1) &&
           bits(a.n2) == bits(b.n2) && bits(a.n3) == bits(b.n3);
}

// A record whose every byte is `byte`: a sentinel that shows any write.
inline aluno preenchido(unsigned char byte)
{
    std::array<unsigned char, sizeof(aluno)> b{};
    b.fill(byte);
    aluno al{};
    std::memcpy(&al, b.data(), sizeof al);
    return al;
}

}  // namespace referencia
