// SPDX-License-Identifier: MIT
// A step of a program, as the checker's tests write them.
#pragma once

#include "pecas/protocolo.h"

#include <cstdint>

namespace teste {

inline protocolo::Passo passo(protocolo::Op op, int lista, int32_t valor = 0, const aluno &al = aluno{})
{
    protocolo::Passo p;
    p.op = op;
    p.lista = lista;
    p.valor = valor;
    p.registro = al;
    return p;
}

}  // namespace teste
