/* SPDX-License-Identifier: MIT */
/* The textbook's plain functions of a sequential list, written in C, each
 * line that they pass recorded as they pass it: its index in the function,
 * the count, the matricula compared on it, and the slots after it. Each
 * operation runs at the first, a middle and the last position, for a
 * missing number, and on an empty and a full list; the program prints
 * every run as JSON, with the text of each function's lines, for the page's
 * steps to be held to. */

#include <stdio.h>
#include <string.h>

/* Runs the array operations on fixed starting lists and prints one JSON object, with the
   functions' lines under texto and the runs under execucoes. main chooses operation, list and
   number; roda builds the list, resets the shared trace, calls the function through executa and
   prints the recorded steps. The functions fill the trace through P, once for a line passed, and
   E, for a record compared. The trace is file-level state, so runs go one at a time and roda must
   set acompanhada before P is called. The number given to P must stay the index of that line in
   the matching texto_ array. */
#define MAX 100

struct aluno {
    int matricula;
};

/* The records in use are dados[0] to dados[qtd - 1]. Slots from qtd on keep whatever was last
   there, and the trace shows one of them when there is room. */
struct lista {
    int qtd;
    struct aluno dados[MAX];
};
typedef struct lista Lista;

/* A snapshot taken when a line is passed. examinada is the slot index compared on that line, not
   the matricula, and is -1 when nothing was compared. Only the first vistas entries of vagas are
   written and printed. */
struct passo {
    int linha;
    int qtd;
    int examinada;
    int vagas[MAX];
};

/* The run being traced: its list, the slots shown and the lines passed. */
static const Lista *acompanhada;
/* Slots copied per step, fixed for the whole run so that the steps of one run have equal width. */
static int vistas;
/* P does not check this bound. The longest run main asks for is a removal from the full list:
   removing 100 passes 2 lines, 100 tests, 99 increments, the found check, one shift test and 2
   closing lines, 205 steps against 416 places. */
static struct passo passos[4 * MAX + 16];
static int n_passos;

/* Line `linha` passed: its count and slots are those of the list now. */
static int P(int linha)
{
    struct passo *p = &passos[n_passos++];
    int i;
    p->linha = linha;
    p->qtd = acompanhada->qtd;
    /* Stays -1 unless E runs before the next P. */
    p->examinada = -1;
    for (i = 0; i < vistas; ++i)
        p->vagas[i] = acompanhada->dados[i].matricula;
    /* Being always true lets P stand before && in a condition: the line is recorded, then the real
       test decides. */
    return 1;
}

/* The record at k compared, on the line passed last. */
static int E(int k)
{
    /* Relies on P having run earlier in the same condition, so that the last step is the line
       doing the comparison. Returning k lets the call serve as the subscript. */
    passos[n_passos - 1].examinada = k;
    return k;
}

/* Each function keeps the textbook's layout, one of its lines to a line here,
 * with the trace beside it. */
/* clang-format off */
static const char *const texto_insere_lista_final[] = {
    "if (li->qtd == MAX) return 0;", "li->dados[li->qtd] = al;", "li->qtd++;", "return 1;", NULL};

/* Appends in constant time, or returns 0 and changes nothing when the list is full. Here and
   below, P follows a statement to show its effect, but precedes a condition or a return, which
   could leave before it ran. */
static int insere_lista_final(Lista *li, struct aluno al)
{
    if (P(0) && li->qtd == MAX) return 0;
    /* The old qtd is the index of the first free slot, so the copy comes before the increment.
       With five records, step 1 shows slot 5 filled while the count is still 5. */
    li->dados[li->qtd] = al; P(1);
    li->qtd++; P(2);
    P(3); return 1;
}

static const char *const texto_insere_lista_inicio[] = {"if (li->qtd == MAX) return 0;",
                                                        "for (i = li->qtd - 1; i >= 0; i--)",
                                                        "    li->dados[i + 1] = li->dados[i];",
                                                        "li->dados[0] = al;",
                                                        "li->qtd++;",
                                                        "return 1;",
                                                        NULL};

/* Moves all records one slot up to free slot 0. On an empty list i starts at -1, so the loop test
   is recorded once and nothing moves. */
static int insere_lista_inicio(Lista *li, struct aluno al)
{
    int i;
    if (P(0) && li->qtd == MAX) return 0;
    /* Goes from the last record down, since going up would overwrite a record before it was
       copied. P(1) sits in the condition, so the final, failing test is recorded too. */
    for (i = li->qtd - 1; P(1) && i >= 0; i--)
        { li->dados[i + 1] = li->dados[i]; P(2); }
    li->dados[0] = al; P(3);
    li->qtd++; P(4);
    P(5); return 1;
}

static const char *const texto_insere_lista_ordenada[] = {
    "if (li->qtd == MAX) return 0;",
    "k = 0;",
    "while (k < li->qtd && li->dados[k].matricula < al.matricula)",
    "    k++;",
    "for (i = li->qtd - 1; i >= k; i--)",
    "    li->dados[i + 1] = li->dados[i];",
    "li->dados[k] = al;",
    "li->qtd++;",
    "return 1;",
    NULL};

/* Finds the first record not smaller than the new one, opens a gap there and fills it; the list
   must already be in ascending order. Inserting 30 into 10 to 50 stops at k = 2, shifts 50, 40 and
   30, and puts the new 30 before the old one. */
static int insere_lista_ordenada(Lista *li, struct aluno al)
{
    int i;
    int k;
    if (P(0) && li->qtd == MAX) return 0;
    k = 0; P(1);
    /* The bound is tested before E(k), so no slot past the records is compared. When 99 runs off
       the end at k = 5, that last step keeps examinada at -1. */
    while (P(2) && k < li->qtd && li->dados[E(k)].matricula < al.matricula)
        { k++; P(3); }
    /* Stops at k, not 0, so smaller records stay put; with k equal to qtd nothing moves. */
    for (i = li->qtd - 1; P(4) && i >= k; i--)
        { li->dados[i + 1] = li->dados[i]; P(5); }
    li->dados[k] = al; P(6);
    li->qtd++; P(7);
    P(8); return 1;
}

static const char *const texto_remove_lista[] = {"if (li->qtd == 0) return 0;",
                                                 "k = 0;",
                                                 "while (k < li->qtd && li->dados[k].matricula != mat)",
                                                 "    k++;",
                                                 "if (k == li->qtd) return 0;",
                                                 "for (i = k; i < li->qtd - 1; i++)",
                                                 "    li->dados[i] = li->dados[i + 1];",
                                                 "li->qtd--;",
                                                 "return 1;",
                                                 NULL};

/* Removes the first record with this matricula and closes the gap, keeping the order. Removing 30
   from 10 to 50 leaves 10, 20, 40, 50 with a count of 4, and the old 50 still visible in slot 4. */
static int remove_lista(Lista *li, int mat)
{
    int i;
    int k;
    if (P(0) && li->qtd == 0) return 0;
    k = 0; P(1);
    while (P(2) && k < li->qtd && li->dados[E(k)].matricula != mat)
        { k++; P(3); }
    /* k reaches qtd only when the search found nothing; the list is then unchanged. */
    if (P(4) && k == li->qtd) return 0;
    /* Ends at qtd - 1 because the body reads i + 1, which on a full list would otherwise be slot
       100, outside the array. */
    for (i = k; P(5) && i < li->qtd - 1; i++)
        { li->dados[i] = li->dados[i + 1]; P(6); }
    li->qtd--; P(7);
    P(8); return 1;
}

static const char *const texto_remove_lista_otimizado[] = {
    "if (li->qtd == 0) return 0;",
    "k = 0;",
    "while (k < li->qtd && li->dados[k].matricula != mat)",
    "    k++;",
    "if (k == li->qtd) return 0;",
    "li->dados[k] = li->dados[li->qtd - 1];",
    "li->qtd--;",
    "return 1;",
    NULL};

/* Searches as remove_lista does, but fills the gap with the last record instead of shifting, so
   the order is lost. Removing 30 from 10 to 50 leaves 10, 20, 50, 40. */
static int remove_lista_otimizado(Lista *li, int mat)
{
    int k;
    if (P(0) && li->qtd == 0) return 0;
    k = 0; P(1);
    while (P(2) && k < li->qtd && li->dados[E(k)].matricula != mat)
        { k++; P(3); }
    if (P(4) && k == li->qtd) return 0;
    /* Needs the old qtd, so it comes before the decrement. If the match is the last record, it is
       copied onto itself. */
    li->dados[k] = li->dados[li->qtd - 1]; P(5);
    li->qtd--; P(6);
    P(7); return 1;
}

static const char *const texto_remove_lista_inicio[] = {"if (li->qtd == 0) return 0;",
                                                        "for (i = 0; i < li->qtd - 1; i++)",
                                                        "    li->dados[i] = li->dados[i + 1];",
                                                        "li->qtd--;",
                                                        "return 1;",
                                                        NULL};

/* Shifts the records after the first one slot down, in ascending order so that none is overwritten
   before it is copied. With one record the loop body never runs and only the count drops. */
static int remove_lista_inicio(Lista *li)
{
    int i;
    if (P(0) && li->qtd == 0) return 0;
    for (i = 0; P(1) && i < li->qtd - 1; i++)
        { li->dados[i] = li->dados[i + 1]; P(2); }
    li->qtd--; P(3);
    P(4); return 1;
}

static const char *const texto_remove_lista_final[] = {"if (li->qtd == 0) return 0;", "li->qtd--;", "return 1;",
                                                       NULL};

/* Only the count changes: the removed record's value stays in its slot and still appears in the
   trace. */
static int remove_lista_final(Lista *li)
{
    if (P(0) && li->qtd == 0) return 0;
    li->qtd--; P(1);
    P(2); return 1;
}

static const char *const texto_consulta_lista_mat[] = {"k = 0;",
                                                       "while (k < li->qtd && li->dados[k].matricula != mat)",
                                                       "    k++;",
                                                       "if (k == li->qtd) return 0;",
                                                       "*al = li->dados[k];",
                                                       "return 1;",
                                                       NULL};

/* Has no separate test for an empty list: the loop test fails at k = 0, and 0 == qtd then returns
   0. *al is written only when a record is found. */
static int consulta_lista_mat(const Lista *li, int mat, struct aluno *al)
{
    int k;
    k = 0; P(0);
    while (P(1) && k < li->qtd && li->dados[E(k)].matricula != mat)
        { k++; P(2); }
    if (P(3) && k == li->qtd) return 0;
    *al = li->dados[k]; P(4);
    P(5); return 1;
}

/* clang-format on */

/* The lists each operation starts from: the matriculas 10 to 50, one
 * record, none, and a full list of 1 to 100. */
enum inicio { CINCO, UM, VAZIA, CHEIA };

/* Zeroes the whole list first, because the trace also prints the slot after the last record, which
   must hold a defined value. */
static void enche(Lista *li, enum inicio inicio)
{
    int i;
    memset(li, 0, sizeof *li);
    switch (inicio) {
    case CINCO: li->qtd = 5; break;
    case UM: li->qtd = 1; break;
    case VAZIA: li->qtd = 0; break;
    case CHEIA: li->qtd = MAX; break;
    }
    for (i = 0; i < li->qtd; ++i)
        li->dados[i].matricula = inicio == CHEIA ? i + 1 : 10 * (i + 1);
}

/* Puts the comma before all items but the first, so n = 0 gives a valid empty array. */
static void imprime_vetor(const int *v, int n)
{
    int i;
    printf("[");
    for (i = 0; i < n; ++i)
        printf("%s%d", i ? "," : "", v[i]);
    printf("]");
}

/* Stops at the NULL that ends the array. The lines are printed without escaping, so they must hold
   no double quote or backslash. */
static void imprime_texto(const char *nome, const char *const *linhas)
{
    int i;
    printf("\"%s\":[", nome);
    for (i = 0; linhas[i] != NULL; ++i)
        printf("%s\"%s\"", i ? "," : "", linhas[i]);
    printf("]");
}

/* Tells roda whether a comma is due before the next run; it is cleared once and stays so for the
   whole program. */
static int primeiro = 1;

/* The function named `operacao`, on `li`, with `al` (or its matricula). */
static int executa(const char *operacao, Lista *li, struct aluno al)
{
    if (strcmp(operacao, "insere_lista_final") == 0) {
        return insere_lista_final(li, al);
    }
    if (strcmp(operacao, "insere_lista_inicio") == 0) {
        return insere_lista_inicio(li, al);
    }
    if (strcmp(operacao, "insere_lista_ordenada") == 0) {
        return insere_lista_ordenada(li, al);
    }
    if (strcmp(operacao, "remove_lista") == 0) {
        return remove_lista(li, al.matricula);
    }
    if (strcmp(operacao, "remove_lista_otimizado") == 0) {
        return remove_lista_otimizado(li, al.matricula);
    }
    if (strcmp(operacao, "remove_lista_inicio") == 0) {
        return remove_lista_inicio(li);
    }
    if (strcmp(operacao, "remove_lista_final") == 0) {
        return remove_lista_final(li);
    }
    /* Reached by any name not matched above. The record found is written into this function's own
       copy of al, so only the result and the trace get out. */
    return consulta_lista_mat(li, al.matricula, &al);
}

/* Runs `operacao` with `mat` on a list made as `inicio` says, and prints the
 * run: the list before, the argument, the result and every line passed. */
static void roda(const char *operacao, enum inicio inicio, int mat)
{
    Lista li;
    struct aluno al = {0};
    int antes[MAX];
    int i;
    int n_antes;
    int resultado;
    enche(&li, inicio);
    /* The original list is saved before the call, since the operation changes li in place. */
    n_antes = li.qtd;
    for (i = 0; i < li.qtd; ++i)
        antes[i] = li.dados[i].matricula;
    acompanhada = &li;
    /* One slot more than the records, so that an insertion's new slot is shown: 6 for five
       records, 1 for none, and 100 for a full list, which has no slot to spare. */
    vistas = li.qtd < MAX ? li.qtd + 1 : MAX;
    n_passos = 0;
    al.matricula = mat;
    /* The run must finish before printing starts, because resultado comes ahead of the steps in
       the output. */
    resultado = executa(operacao, &li, al);
    printf("%s\n{\"operacao\":\"%s\",\"mat\":%d,\"resultado\":%d,\"antes\":", primeiro ? "" : ",", operacao, mat,
           resultado);
    primeiro = 0;
    imprime_vetor(antes, n_antes);
    printf(",\"passos\":[");
    for (i = 0; i < n_passos; ++i) {
        printf("%s{\"linha\":%d,\"qtd\":%d,\"examinada\":%d,\"vagas\":", i ? "," : "", passos[i].linha, passos[i].qtd,
               passos[i].examinada);
        imprime_vetor(passos[i].vagas, vistas);
        printf("}");
    }
    printf("]}");
}

int main(void)
{
    static const char *const insercoes[] = {"insere_lista_final", "insere_lista_inicio", "insere_lista_ordenada"};
    static const char *const buscas[] = {"remove_lista", "remove_lista_otimizado", "consulta_lista_mat"};
    static const char *const pontas[] = {"remove_lista_inicio", "remove_lista_final"};
    /* The first, a middle, an equal, past the last, and a missing number. */
    static const int numeros[] = {10, 30, 50, 5, 25, 99, 77};
    size_t i;
    size_t j;
    printf("{\"texto\":{");
    imprime_texto("insere_lista_final", texto_insere_lista_final);
    printf(",");
    imprime_texto("insere_lista_inicio", texto_insere_lista_inicio);
    printf(",");
    imprime_texto("insere_lista_ordenada", texto_insere_lista_ordenada);
    printf(",");
    imprime_texto("remove_lista", texto_remove_lista);
    printf(",");
    imprime_texto("remove_lista_otimizado", texto_remove_lista_otimizado);
    printf(",");
    imprime_texto("remove_lista_inicio", texto_remove_lista_inicio);
    printf(",");
    imprime_texto("remove_lista_final", texto_remove_lista_final);
    printf(",");
    imprime_texto("consulta_lista_mat", texto_consulta_lista_mat);
    printf("},\"execucoes\":[");
    for (i = 0; i < sizeof insercoes / sizeof *insercoes; ++i) {
        for (j = 0; j < sizeof numeros / sizeof *numeros; ++j)
            roda(insercoes[i], CINCO, numeros[j]);
        roda(insercoes[i], UM, 5);
        roda(insercoes[i], VAZIA, 5);
        /* Refused at the first test, so the trace holds a single step. */
        roda(insercoes[i], CHEIA, 0);
    }
    for (i = 0; i < sizeof buscas / sizeof *buscas; ++i) {
        for (j = 0; j < sizeof numeros / sizeof *numeros; ++j)
            roda(buscas[i], CINCO, numeros[j]);
        /* The only record is found and, in the removals, leaves the list empty; 77 on the next
           line is the miss. */
        roda(buscas[i], UM, 10);
        roda(buscas[i], UM, 77);
        roda(buscas[i], VAZIA, 10);
        roda(buscas[i], CHEIA, 1);
        roda(buscas[i], CHEIA, 50);
        /* Matches in the last slot, so the search compares all 100 records. */
        roda(buscas[i], CHEIA, 100);
    }
    for (i = 0; i < sizeof pontas / sizeof *pontas; ++i) {
        /* The 0 is only a placeholder for the printed mat field, as removals at the ends take no
           number. */
        roda(pontas[i], CINCO, 0);
        roda(pontas[i], UM, 0);
        roda(pontas[i], VAZIA, 0);
        roda(pontas[i], CHEIA, 0);
    }
    printf("\n]}\n");
    return 0;
}
