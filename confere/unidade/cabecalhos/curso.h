/* SPDX-License-Identifier: MIT */
/* A course's header: the list without const, the numbers as int. */
typedef struct aluno {
    int matricula;
    char nome[30];
    /* With a 4-byte int, nome ends at 34 and two bytes of padding put n1 at 36, so the struct
       takes 48 bytes. */
    float n1, n2, n3;
} aluno;
typedef struct lista Lista;

Lista *cria_lista(void);
void libera_lista(Lista *li);
/* Matches the probe's form without const, which it reports as compatible. */
int tamanho_lista(Lista *li);
int lista_cheia(Lista *li);
int lista_vazia(Lista *li);
int insere_lista_final(Lista *li, struct aluno al);
int insere_lista_inicio(Lista *li, struct aluno al);
int insere_lista_ordenada(Lista *li, struct aluno al);
int remove_lista(Lista *li, int mat);
int remove_lista_otimizado(Lista *li, int mat);
int remove_lista_inicio(Lista *li);
int remove_lista_final(Lista *li);
int consulta_lista_pos(Lista *li, int pos, struct aluno *al);
int consulta_lista_mat(Lista *li, int mat, struct aluno *al);
void imprime_lista(Lista *li);
