// SPDX-License-Identifier: MIT
/* Linked with -Wl,--wrap=cria_lista -Wl,--wrap=libera_lista into a copy of
   the demonstration: counts the lists it creates and releases, and when the
   program exits with one still held, says so and ends with status 3. The
   sanitizer's leak check cannot be relied on for this: at exit a stale copy
   of the handle may still sit in memory it scans. */
#include "ListaSequencial.h"

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

/* The linker's --wrap option fixes these names. */
/* NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp) */
Lista *__real_cria_lista(void);
void __real_libera_lista(Lista *li);
Lista *__wrap_cria_lista(void);
void __wrap_libera_lista(Lista *li);
/* NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp) */

static long listas_vivas = 0;

Lista *__wrap_cria_lista(void)
{
    Lista *li = __real_cria_lista();
    if (li != NULL)
        ++listas_vivas;
    return li;
}

void __wrap_libera_lista(Lista *li)
{
    if (li != NULL)
        --listas_vivas;
    __real_libera_lista(li);
}

static void confere_listas(void)
{
    if (listas_vivas != 0) {
        fprintf(stderr, "%ld list(s) created and never released\n", listas_vivas);
        _exit(3);
    }
}

__attribute__((constructor)) static void registra_conferencia(void)
{
    (void)atexit(confere_listas);
}
