/* SPDX-License-Identifier: MIT */
/* The course's module with one fault planted. */
#include "ListaSequencial.h"
#include <stdio.h>
#include <stdlib.h>

/* Records in use are dados[0] to dados[qtd - 1]; slots from qtd on hold leftovers or nothing set. */
struct lista {
    int qtd;
    struct aluno dados[MAX];
};

Lista *cria_lista(void)
{
    /* malloc leaves dados uninitialized, so setting qtd to 0 is what makes the list empty. */
    Lista *li = (Lista *)malloc(sizeof(struct lista));
    if (li != NULL)
        li->qtd = 0;
    return li;
}

void libera_lista(Lista *li)
{
    free(li);
}

int tamanho_lista(Lista *li)
{
    if (li == NULL)
        return -1;
    return li->qtd;
}

int lista_cheia(Lista *li)
{
    /* -1 marks the null handle and is nonzero, so a plain truth test takes it for a full list. */
    if (li == NULL)
        return -1;
    return li->qtd == MAX;
}

int lista_vazia(Lista *li)
{
    if (li == NULL)
        return -1;
    return li->qtd == 0;
}

int insere_lista_final(Lista *li, struct aluno al)
{
    if (li == NULL || li->qtd == MAX)
        return 0;
    li->dados[li->qtd] = al;
    li->qtd++;
    return 1;
}

int insere_lista_inicio(Lista *li, struct aluno al)
{
    int i;
    if (li == NULL || li->qtd == MAX)
        return 0;
    /* Moves from the last record down, so none is overwritten before it is copied: with qtd 3, 2
       goes to 3, 1 to 2, 0 to 1. */
    for (i = li->qtd - 1; i >= 0; i--)
        li->dados[i + 1] = li->dados[i];
    li->dados[0] = al;
    li->qtd++;
    return 1;
}

int insere_lista_ordenada(Lista *li, struct aluno al)
{
    int k, i = 0;
    if (li == NULL || li->qtd == MAX)
        return 0;
    while (i < li->qtd && li->dados[i].matricula <= al.matricula)
        i++;
    /* Opens slot i from the end backwards; when i equals qtd nothing moves and the record is
       appended. */
    for (k = li->qtd - 1; k >= i; k--)
        li->dados[k + 1] = li->dados[k];
    li->dados[i] = al;
    li->qtd++;
    return 1;
}

int remove_lista(Lista *li, int mat)
{
    int k, i = 0;
    if (li == NULL || li->qtd == 0)
        return 0;
    while (i < li->qtd && li->dados[i].matricula != mat)
        i++;
    if (i == li->qtd)
        return 0;
    /* Closes the gap from the left and stops at qtd - 2, because k + 1 must still be a record in
       use. */
    for (k = i; k < li->qtd - 1; k++)
        li->dados[k] = li->dados[k + 1];
    li->qtd--;
    return 1;
}

int remove_lista_otimizado(Lista *li, int mat)
{
    int i = 0;
    if (li == NULL || li->qtd == 0)
        return 0;
    while (i < li->qtd && li->dados[i].matricula != mat)
        i++;
    if (i == li->qtd)
        return 0;
    /* Lowering qtd first makes it the index of the last record, which fills the hole. This takes
       one copy but changes the order; removing the last record copies it onto itself. */
    li->qtd--;
    li->dados[i] = li->dados[li->qtd];
    return 1;
}

int remove_lista_inicio(Lista *li)
{
    int k;
    if (li == NULL || li->qtd == 0)
        return 0;
    for (k = 0; k < li->qtd - 1; k++)
        li->dados[k] = li->dados[k + 1];
    li->qtd--;
    return 1;
}

int remove_lista_final(Lista *li)
{
    if (li == NULL || li->qtd == 0)
        return 0;
    li->qtd--;
    return 1;
}

int consulta_lista_pos(Lista *li, int pos, struct aluno *al)
{
    /* Positions count from 1: pos 1 reads dados[0] and pos qtd the last record. On an empty list
       every pos is refused and *al stays as it was. */
    if (li == NULL || al == NULL || pos <= 0 || pos > li->qtd)
        return 0;
    *al = li->dados[pos - 1];
    return 1;
}

int consulta_lista_mat(Lista *li, int mat, struct aluno *al)
{
    int i = 0;
    if (li == NULL || al == NULL)
        return 0;
    while (i < li->qtd && li->dados[i].matricula != mat)
        i++;
    if (i == li->qtd)
        return 0;
    *al = li->dados[i];
    return 1;
}

void imprime_lista(Lista *li)
{
    int i;
    if (li == NULL)
        return;
    for (i = 0; i < li->qtd; i++) {
        printf("Matricula: %d\n", li->dados[i].matricula);
        printf("Nome: %s\n", li->dados[i].nome);
        printf("Notas: %f %f %f\n", li->dados[i].n1, li->dados[i].n2, li->dados[i].n3);
        printf("-------------------------------\n");
    }
}

int main(void)
{
    Lista *li = cria_lista();
    printf("a student's own main, set aside by the checker\n");
    libera_lista(li);
    return 0;
}
