// SPDX-License-Identifier: MIT
/* A C program using the list: create, insert in order, look up, remove,
   print and release. */
#include <ListaSequencial.h>

#include <stdio.h>
#include <string.h>

// Walks one list through its whole life: three records go in out of order, are looked up by
// matricula and by position, one is removed, and the rest are printed before the list is released.
// Records are built on the stack and passed by value.
static aluno novo_aluno(int32_t matricula, const char *nome, float n1, float n2, float n3)
{
    aluno al;
    memset(&al, 0, sizeof al);
    al.matricula = matricula;
    // Copies one byte less than the field, so the zero left by memset ends even a truncated name.
    strncpy(al.nome, nome, sizeof al.nome - 1);
    al.n1 = n1;
    al.n2 = n2;
    al.n3 = n3;
    return al;
}

int main(void)
{
    Lista *li = cria_lista();
    aluno al;

    if (li == NULL) {
        fputs("out of memory\n", stderr);
        return 1;
    }
    insere_lista_ordenada(li, novo_aluno(30, "Caio", 7.0f, 8.0f, 9.0f));
    insere_lista_ordenada(li, novo_aluno(10, "Ana", 9.5f, 8.5f, 10.0f));
    insere_lista_ordenada(li, novo_aluno(20, "Bruno", 6.0f, 7.5f, 8.0f));

    if (consulta_lista_mat(li, 20, &al))
        printf("found %d: %s\n", (int)al.matricula, al.nome);
    // Positions count from 1, not 0.
    if (consulta_lista_pos(li, 1, &al))
        printf("first: %s\n", al.nome);
    if (!remove_lista(li, 99))
        puts("99 is not in the list");
    remove_lista(li, 10);
    printf("%d records left\n", tamanho_lista(li));
    imprime_lista(li);

    libera_lista(li);
    return 0;
}
