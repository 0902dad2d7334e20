// SPDX-License-Identifier: MIT
/* Prints the mean grade of two students, and that a third is absent. */
#include "pauta.h"

#include <stdio.h>
#include <string.h>

// Builds a two-record list, then asks pauta_media for the mean of three matriculas, printing
// either the mean or that the record is absent.
static void insere(Lista *li, int32_t mat, const char *nome, float n1, float n2, float n3)
{
    aluno al;
    memset(&al, 0, sizeof al);
    al.matricula = mat;
    // The last byte stays zero from memset, so a long name is cut but still terminated.
    strncpy(al.nome, nome, sizeof al.nome - 1);
    al.n1 = n1;
    al.n2 = n2;
    al.n3 = n3;
    insere_lista_ordenada(li, al);
}

int main(void)
{
    Lista *li = cria_lista();
    float media = 0.0f;
    int32_t mat;

    if (li == NULL)
        return 1;
    insere(li, 20, "Bruno", 6.0f, 7.5f, 9.0f);
    insere(li, 10, "Ana", 9.0f, 8.0f, 10.0f);
    // Tries 10, 20 and 30; 30 was never inserted.
    for (mat = 10; mat <= 30; mat += 10) {
        if (pauta_media(li, mat, &media))
            printf("%d: %.2f\n", (int)mat, (double)media);
        else
            printf("%d: absent\n", (int)mat);
    }
    libera_lista(li);
    return 0;
}
