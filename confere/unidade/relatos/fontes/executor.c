/*
 * Runs one scenario in each process. The first argument names it, main makes a list and takes the
 * branch of that name; with no argument, or an unknown one, it releases the list and returns 0.
 * The names are those of the reports in relato_test.cpp, so a new scenario needs the same name in
 * both places.
 */
#include <limits.h>
#include <stdio.h>
#include <string.h>
/* Repeated from the module, and must keep the same members in the same order: records are passed
   by value between the two. */
struct aluno {
    int matricula;
    char nome[30];
    float n1, n2, n3;
};
/* Left incomplete, since main only passes pointers to it. The prototypes below must match the
   module's by hand, as a C linker does not compare types. */
typedef struct lista Lista;
Lista *cria_lista(void);
void libera_lista(Lista *li);
int tamanho_lista(Lista *li);
int lista_cheia(Lista *li);
int lista_vazia(Lista *li);
int insere_lista_final(Lista *li, struct aluno al);
int insere_lista_inicio(Lista *li, struct aluno al);
int insere_lista_ordenada(Lista *li, struct aluno al);
int consulta_lista_mat(Lista *li, int mat, struct aluno *al);
int consulta_lista_pos(Lista *li, int pos, struct aluno *al);
int remove_lista_inicio(Lista *li);
int remove_lista_final(Lista *li);
int remove_lista(Lista *li, int mat);
int remove_lista_otimizado(Lista *li, int mat);
void imprime_lista(Lista *li);
int escreve_no_nulo(Lista *li);
int enche_a_memoria(void);
int nome_local(const char *de);

int main(int argc, char **argv)
{
    const char *o = argc > 1 ? argv[1] : "";
    struct aluno al = {1, "Ana", 7, 8, 9};
    struct aluno lido;
    Lista *li = cria_lista();
    if (!strcmp(o, "membro_nulo"))
        return tamanho_lista(NULL);
    if (!strcmp(o, "escrita_nula"))
        return lista_cheia(NULL);
    if (!strcmp(o, "leitura_nula"))
        return lista_vazia(NULL);
    if (!strcmp(o, "escrita_alem")) {
        /* The report comes with the last insertion: by then qtd is 99, and the record goes to
           dados[100], one past the last. */
        for (int i = 0; i < 100; i++)
            insere_lista_final(li, al);
        return 0;
    }
    if (!strcmp(o, "leitura_alem")) {
        /* The one record inserted has matricula 1, and 5 is looked for, so it does not end the
           search. */
        insere_lista_final(li, al);
        return consulta_lista_mat(li, 5, &lido);
    }
    if (!strcmp(o, "indice_fora"))
        return consulta_lista_pos(li, 0, &lido);
    if (!strcmp(o, "uso_apos_liberar"))
        return remove_lista_inicio(li);
    if (!strcmp(o, "escrita_apos_liberar"))
        return remove_lista_final(li);
    if (!strcmp(o, "liberada_duas_vezes")) {
        libera_lista(li);
        libera_lista(li);
        return 0;
    }
    if (!strcmp(o, "vazamento")) {
        insere_lista_final(li, al);
        return 0;
    }
    if (!strcmp(o, "estouro_de_inteiro")) {
        /* The insertion makes qtd 1, which gives the report its "1 + 2147483647". With qtd still 0
           the sum would fit in an int. */
        insere_lista_final(li, al);
        return remove_lista(li, INT_MAX);
    }
    if (!strcmp(o, "strcpy_alem")) {
        /* 18 characters and the terminator fit in the 30 of al.nome, but not in the 8 bytes
           insere_lista_inicio copies them to. */
        strcpy(al.nome, "Ana Maria de Souza");
        return insere_lista_inicio(li, al);
    }
    if (!strcmp(o, "pilha_esgotada"))
        return insere_lista_ordenada(li, al);
    if (!strcmp(o, "libera_nao_alocado"))
        return remove_lista_otimizado(li, 3);
    if (!strcmp(o, "endereco_invalido")) {
        imprime_lista(li);
        return 0;
    }
    if (!strcmp(o, "segv_nulo"))
        return escreve_no_nulo(li);
    if (!strcmp(o, "sem_memoria"))
        return enche_a_memoria();
    /* 37 characters and the terminator, against the 30 of the local array. */
    if (!strcmp(o, "vetor_local"))
        return nome_local("Ana Maria de Souza Lima Pereira Costa");
    libera_lista(li);
    return 0;
}
