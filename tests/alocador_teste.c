// SPDX-License-Identifier: MIT
#include "alocador_teste.h"

#include <stdlib.h>

#ifndef ALOCADOR_RECUSA_INICIAL
#define ALOCADOR_RECUSA_INICIAL 0
#endif

/* The linker's --wrap option fixes these names. */
/* NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp) */
void *__real_malloc(size_t n);
void __real_free(void *p);
void *__wrap_malloc(size_t n);
void __wrap_free(void *p);
/* NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp) */

int alocador_armado = 0;
int alocador_recusa = ALOCADOR_RECUSA_INICIAL;
long alocador_mallocs = 0;
long alocador_frees = 0;
void *alocador_ultimo_bloco = NULL;
size_t alocador_ultimo_tamanho = 0;

void *__wrap_malloc(size_t n)
{
    void *p;
    if (alocador_armado)
        ++alocador_mallocs;
    if (alocador_recusa)
        return NULL;
    p = __real_malloc(n);
    alocador_ultimo_bloco = p;
    alocador_ultimo_tamanho = n;
    return p;
}

void __wrap_free(void *p)
{
    if (alocador_armado)
        ++alocador_frees;
    __real_free(p);
}

/* A refusal lasts until the program exits. The run's own work is over by
   then, and the runtime's exit handlers need the heap: a coverage build
   writes its counts there, and crashes on a refused block. atexit handlers
   run before the destructors that write those counts. */
static void alocador_fim_do_programa(void)
{
    alocador_recusa = 0;
}

__attribute__((constructor)) static void alocador_inicio_do_programa(void)
{
    (void)atexit(alocador_fim_do_programa);
}
