// SPDX-License-Identifier: MIT
/* The header compiles as C99 and the library can be called from C. */
#include "ListaSequencial.h"

#include <stddef.h>
#include <stdio.h>
#include <string.h>

/* The record's layout is part of the interface: C callers compile it into
   their own code. It must be the same on every target (the array size goes
   negative, and the build stops, when a fact does not hold). */
typedef char aluno_tem_48_bytes[(sizeof(aluno) == 48) ? 1 : -1];
typedef char matricula_no_byte_0[(offsetof(aluno, matricula) == 0) ? 1 : -1];
typedef char nome_no_byte_4[(offsetof(aluno, nome) == 4) ? 1 : -1];
typedef char nome_com_30_bytes[(sizeof(((aluno *)0)->nome) == 30) ? 1 : -1];
typedef char n1_no_byte_36[(offsetof(aluno, n1) == 36) ? 1 : -1];
typedef char n2_no_byte_40[(offsetof(aluno, n2) == 40) ? 1 : -1];
typedef char n3_no_byte_44[(offsetof(aluno, n3) == 44) ? 1 : -1];

static int falhas = 0;

static void confere(int condicao, const char *descricao)
{
    if (!condicao) {
        fprintf(stderr, "failed: %s\n", descricao);
        ++falhas;
    }
}

int main(void)
{
    Lista *li = cria_lista();
    aluno al = {3, "Ilu", 5.7f, 6.1f, 7.4f};
    aluno lido;

    memset(&lido, 0, sizeof lido);
    confere(li != NULL, "cria_lista");
    confere(CAPACIDADE_LISTA == 100, "capacity");
    confere(insere_lista_ordenada(li, al) == 1, "insere_lista_ordenada");
    al.matricula = 1;
    confere(insere_lista_inicio(li, al) == 1, "insere_lista_inicio");
    confere(tamanho_lista(li) == 2, "tamanho_lista");
    confere(consulta_lista_pos(li, 2, &lido) == 1 && lido.matricula == 3, "consulta_lista_pos");
    confere(consulta_lista_mat(li, 1, &lido) == 1 && strcmp(lido.nome, "Ilu") == 0, "consulta_lista_mat");
    confere(remove_lista_otimizado(li, 1) == 1 && lista_vazia(li) == 0, "remove_lista_otimizado");
    confere(remove_lista(li, 3) == 1 && lista_vazia(li) == 1, "remove_lista");
    confere(lista_cheia(NULL) == -1, "lista_cheia(NULL)");
    libera_lista(li);

    if (falhas == 0)
        puts("C caller: all checks passed");
    return falhas == 0 ? 0 : 1;
}
