// SPDX-License-Identifier: MIT
/* A C program for MSVC's ABI (clang --target=x86_64-pc-windows-msvc and
   lld-link), linked against ListaSequencial.lib, the DLL's import library
   for MSVC. It has no C runtime of its own to link: it calls printf and
   exit in msvcrt.dll, through an import library made for those two, and
   starts at inicio. It prints the record's layout as this compiler lays
   it out, which must be the DLL's, then uses the list. */
#include <ListaSequencial.h>

#include <stddef.h>

int printf(const char *formato, ...);
void exit(int status);

/* MSVC's compilers refer to _fltused in every program that uses floating
   point; their C runtime defines it, under that name. */
int _fltused = 0; /* NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp) */

static aluno novo_aluno(int32_t matricula, const char *nome, float n1, float n2, float n3)
{
    aluno al = {0};
    size_t i;

    al.matricula = matricula;
    for (i = 0; nome[i] != '\0' && i + 1 < sizeof al.nome; i++) {
        al.nome[i] = nome[i];
    }
    al.n1 = n1;
    al.n2 = n2;
    al.n3 = n3;
    return al;
}

void inicio(void);

void inicio(void)
{
    Lista *li = cria_lista();
    aluno al;

    printf("sizeof(aluno) %d; matricula %d, nome %d, n1 %d, n2 %d, n3 %d\n", (int)sizeof(aluno),
           (int)offsetof(aluno, matricula), (int)offsetof(aluno, nome), (int)offsetof(aluno, n1),
           (int)offsetof(aluno, n2), (int)offsetof(aluno, n3));
    if (li == NULL) {
        exit(1);
    }
    insere_lista_ordenada(li, novo_aluno(30, "Caio", 7.0f, 8.0f, 9.0f));
    insere_lista_ordenada(li, novo_aluno(10, "Ana", 9.5f, 8.5f, 10.0f));
    insere_lista_final(li, novo_aluno(40, "Dora", 5.25f, 6.5f, 7.75f));
    if (consulta_lista_mat(li, 40, &al)) {
        printf("found %d: %s, %.2f %.2f %.2f\n", (int)al.matricula, al.nome, (double)al.n1, (double)al.n2,
               (double)al.n3);
    }
    if (consulta_lista_pos(li, 2, &al)) {
        printf("second: %s\n", al.nome);
    }
    remove_lista_inicio(li);
    printf("%d records left, full %d, empty %d\n", tamanho_lista(li), lista_cheia(li), lista_vazia(li));
    libera_lista(li);
    exit(0);
}
