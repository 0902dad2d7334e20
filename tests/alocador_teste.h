// SPDX-License-Identifier: MIT
/* A test-side wrapper around malloc and free, linked with
   -Wl,--wrap=malloc -Wl,--wrap=free into the test programs that need it:
   it counts the calls made while it is armed and can refuse every block. */
#ifndef ALOCADOR_TESTE_H
#define ALOCADOR_TESTE_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

extern int alocador_armado;   /* count calls only while this is non-zero */
extern int alocador_recusa;   /* malloc returns NULL while this is non-zero */
extern long alocador_mallocs; /* calls counted while armed */
extern long alocador_frees;
extern void *alocador_ultimo_bloco; /* last block malloc handed out */
extern size_t alocador_ultimo_tamanho;

#ifdef __cplusplus
}
#endif

#endif
