/* SPDX-License-Identifier: MIT */
/* A header that went its own way: a shorter name, a grade as double, no n3,
 * a number of another type, a lookup that returns the record, and a noexcept
 * declaration no C type has. */
typedef struct aluno {
    int matricula;
    char nome[20];
    double n1;
    float n2;
} aluno;
typedef struct lista Lista;

Lista *cria_lista(void);
void libera_lista(Lista *li);
int tamanho_lista(const Lista *li);
int lista_cheia(const Lista *li);
int lista_vazia(const Lista *li);
int insere_lista_final(Lista *li, aluno al);
int insere_lista_inicio(Lista *li, aluno al);
int insere_lista_ordenada(Lista *li, aluno *al);
int remove_lista(Lista *li, float mat);
int remove_lista_otimizado(Lista *li, int mat);
int remove_lista_inicio(Lista *li);
int remove_lista_final(Lista *li);
aluno consulta_lista_pos(const Lista *li, int pos);
int consulta_lista_mat(const Lista *li, int mat, aluno *al);
void imprime_lista(const Lista *li) noexcept;
