#include "ListaSequencial.h"

#include <algorithm>
#include <cinttypes>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define LISTA_MARCA_LIVRES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LISTA_MARCA_LIVRES 1
#endif
#endif

#ifdef LISTA_MARCA_LIVRES
#include <sanitizer/asan_interface.h>
#endif

struct lista {
    int32_t qtd;
    /* Starting the records on an 8-byte boundary makes each 48-byte record
       cover whole 8-byte granules, so the sanitizer build can mark exactly
       the unused records as off-limits. */
    alignas(8) aluno dados[CAPACIDADE_LISTA];
};

namespace {

/* Records from qtd on hold no meaning. In an AddressSanitizer build they are
   poisoned, so any read of a removed or never-written record is reported;
   in other builds these helpers do nothing. */
void marca_livres(Lista *li, int32_t inicio, int32_t fim)
{
#ifdef LISTA_MARCA_LIVRES
    ASAN_POISON_MEMORY_REGION(&li->dados[inicio], static_cast<size_t>(fim - inicio) * sizeof(aluno));
#else
    (void)li;
    (void)inicio;
    (void)fim;
#endif
}

void marca_ocupados(Lista *li, int32_t inicio, int32_t fim)
{
#ifdef LISTA_MARCA_LIVRES
    ASAN_UNPOISON_MEMORY_REGION(&li->dados[inicio], static_cast<size_t>(fim - inicio) * sizeof(aluno));
#else
    (void)li;
    (void)inicio;
    (void)fim;
#endif
}

/* Moves the records of indices [de, de+n) to start at index `para`, as one
   block; the ranges may overlap. */
void move_registros(Lista *li, int32_t para, int32_t de, int32_t n)
{
    if (n > 0)
        std::memmove(&li->dados[para], &li->dados[de], static_cast<size_t>(n) * sizeof(aluno));
}

/* Index of the first record, scanning from the front, for which `pred`
   holds; qtd when there is none. */
template <typename Pred> int32_t primeiro_indice(const Lista *li, Pred pred)
{
    const aluno *inicio = li->dados;
    return static_cast<int32_t>(std::find_if(inicio, inicio + li->qtd, pred) - inicio);
}

/* Index of the first record with matricula `mat`, or qtd when there is none. */
int32_t indice_de(const Lista *li, int32_t mat)
{
    return primeiro_indice(li, [mat](const aluno &a) { return a.matricula == mat; });
}

/* Opens a gap at index i by moving records i..qtd-1 one place back, stores
   `al` there and grows the list. The caller has checked it is not full. */
int insere_em(Lista *li, int32_t i, const aluno &al)
{
    marca_ocupados(li, li->qtd, li->qtd + 1);
    move_registros(li, i + 1, i, li->qtd - i);
    li->dados[i] = al;
    ++li->qtd;
    return 1;
}

/* Closes the gap at index i by moving records i+1..qtd-1 one place forward
   and shrinks the list. The caller has checked that i < qtd. */
int remove_em(Lista *li, int32_t i)
{
    move_registros(li, i, i + 1, li->qtd - i - 1);
    --li->qtd;
    marca_livres(li, li->qtd, li->qtd + 1);
    return 1;
}

bool pode_inserir(const Lista *li)
{
    return li != nullptr && li->qtd != CAPACIDADE_LISTA;
}

bool pode_remover(const Lista *li)
{
    return li != nullptr && li->qtd != 0;
}

}  // namespace

Lista *cria_lista(void)
{
    Lista *li = static_cast<Lista *>(std::malloc(sizeof(Lista)));
    if (li != nullptr) {
        li->qtd = 0;
        marca_livres(li, 0, CAPACIDADE_LISTA);
    }
    return li;
}

void libera_lista(Lista *li)
{
    if (li != nullptr)
        marca_ocupados(li, 0, CAPACIDADE_LISTA);
    std::free(li);
}

int consulta_lista_pos(const Lista *li, int32_t pos, aluno *al)
{
    if (li == nullptr || al == nullptr || pos <= 0 || pos > li->qtd)
        return 0;
    *al = li->dados[pos - 1];
    return 1;
}

int consulta_lista_mat(const Lista *li, int32_t mat, aluno *al)
{
    if (li == nullptr || al == nullptr)
        return 0;
    const int32_t i = indice_de(li, mat);
    if (i == li->qtd)
        return 0;
    *al = li->dados[i];
    return 1;
}

/* Records arrive by value: that is the interface C callers compile against. */
// cppcheck-suppress passedByValue
int insere_lista_final(Lista *li, aluno al)
{
    if (!pode_inserir(li))
        return 0;
    return insere_em(li, li->qtd, al);
}

// cppcheck-suppress passedByValue
int insere_lista_inicio(Lista *li, aluno al)
{
    if (!pode_inserir(li))
        return 0;
    return insere_em(li, 0, al);
}

// cppcheck-suppress passedByValue
int insere_lista_ordenada(Lista *li, aluno al)
{
    if (!pode_inserir(li))
        return 0;
    const int32_t mat = al.matricula;
    const int32_t i = primeiro_indice(li, [mat](const aluno &a) { return a.matricula >= mat; });
    return insere_em(li, i, al);
}

int remove_lista(Lista *li, int32_t mat)
{
    if (!pode_remover(li))
        return 0;
    const int32_t i = indice_de(li, mat);
    if (i == li->qtd)
        return 0;
    return remove_em(li, i);
}

int remove_lista_otimizado(Lista *li, int32_t mat)
{
    if (!pode_remover(li))
        return 0;
    const int32_t i = indice_de(li, mat);
    if (i == li->qtd)
        return 0;
    --li->qtd;
    if (i != li->qtd)
        li->dados[i] = li->dados[li->qtd];
    marca_livres(li, li->qtd, li->qtd + 1);
    return 1;
}

int remove_lista_inicio(Lista *li)
{
    if (!pode_remover(li))
        return 0;
    return remove_em(li, 0);
}

int remove_lista_final(Lista *li)
{
    if (!pode_remover(li))
        return 0;
    return remove_em(li, li->qtd - 1);
}

int tamanho_lista(const Lista *li)
{
    if (li == nullptr)
        return -1;
    return li->qtd;
}

int lista_cheia(const Lista *li)
{
    if (li == nullptr)
        return -1;
    return li->qtd == CAPACIDADE_LISTA ? 1 : 0;
}

int lista_vazia(const Lista *li)
{
    if (li == nullptr)
        return -1;
    return li->qtd == 0 ? 1 : 0;
}

void imprime_lista(const Lista *li)
{
    if (li == nullptr)
        return;
    for (int32_t i = 0; i < li->qtd; ++i) {
        const aluno &al = li->dados[i];
        std::printf("Matricula: %" PRId32 "\n", al.matricula);
        /* The precision keeps the read inside the 30-byte field even when
           a caller left it without a terminator. */
        std::printf("Nome: %.*s\n", static_cast<int>(sizeof al.nome), al.nome);
        std::printf("Notas: %f %f %f\n", static_cast<double>(al.n1), static_cast<double>(al.n2),
                    static_cast<double>(al.n3));
        std::puts("-------------------------------");
    }
}
