// SPDX-License-Identifier: MIT
/* A test-side wrapper around the file functions a save and a load call,
   linked with -Wl,--wrap=NAME for each of them: while it is armed it counts
   every call of each function and fails the one call planted for it. */
#ifndef FALHAS_TESTE_H
#define FALHAS_TESTE_H

#include <stdbool.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

enum falha_funcao {
    FALHA_LSTAT,
    FALHA_FACCESSAT,
    FALHA_MKSTEMP,
    FALHA_FCHOWN,
    FALHA_WRITE,
    FALHA_FCHMOD,
    FALHA_FSYNC,
    FALHA_CLOSE,
    FALHA_RENAME,
    FALHA_UNLINK,
    FALHA_OPEN,
    FALHA_FSTAT,
    FALHA_READ,
    FALHA_FUNCOES
};

/* The fault planted in one function: its call number `chamada` (counted
   from 1 since falhas_arma; 0 plants nothing) fails with errno `erro`, as
   the system would:
     close             releases the descriptor, then fails;
     write, read       with `parcial`, pass less than asked (at least one
                       byte) and succeed, `erro` unused;
     unlink            with `parcial`, removes the file and still fails;
     the others        do nothing and fail. */
struct falha {
    long chamada;
    int erro;
    bool parcial;
};

extern struct falha falhas_plano[FALHA_FUNCOES];
/* The calls of each function counted since falhas_arma. */
extern long falhas_chamadas[FALHA_FUNCOES];
/* The calls of each function made before the first planted fault fired, its
   own call included; all zero while none has fired. */
extern long falhas_no_disparo[FALHA_FUNCOES];
extern int falhas_disparou; /* how many planted faults fired */
/* While armed, each write passes at most this many bytes on (0: no limit),
   as a nearly full disk or a signal would cut it short. */
extern size_t falhas_maior_escrita;
/* When not null, called as a planted fault fires, before the call fails or
   passes less: what a signal's handler would do meanwhile. */
extern void (*falhas_ao_disparar)(void);

void falhas_arma(void);    /* zeroes the counts and starts counting */
void falhas_desarma(void); /* stops, and clears the plan, the limit and the handler */

#ifdef __cplusplus
}
#endif

#endif
