// SPDX-License-Identifier: MIT
#include "pauta.h"

int pauta_media(const Lista *li, int32_t mat, float *media)
{
    aluno al;
    // A failed lookup, a null list included, leaves *media untouched.
    if (!consulta_lista_mat(li, mat, &al))
        return 0;
    *media = (al.n1 + al.n2 + al.n3) / 3.0f;
    return 1;
}
