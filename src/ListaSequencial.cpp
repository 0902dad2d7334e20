// SPDX-License-Identifier: MIT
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

static_assert(sizeof(int) == 4, "results are signed 32-bit integers");

struct lista {
    int32_t qtd;
    /* Starting the records on an 8-byte boundary makes each 48-byte record
       cover whole 8-byte granules, so the sanitizer build can mark exactly
       the unused records as off-limits. */
    alignas(8) aluno dados[CAPACIDADE_LISTA];
};

namespace {

/* The records of a list run from `inicio` to `fim` (one past the last);
   the pointers are const when the list is. */
template <typename L> auto inicio(L *li)
{
    return li->dados;
}
template <typename L> auto fim(L *li)
{
    return li->dados + li->qtd;
}

size_t bytes_entre(const aluno *de, const aluno *ate)
{
    return static_cast<size_t>(reinterpret_cast<const char *>(ate) - reinterpret_cast<const char *>(de));
}

/* Records from qtd on hold no meaning. In an AddressSanitizer build they are
   poisoned, so any read of a removed or never-written record is reported;
   in other builds these helpers do nothing. */
void marca_livres(aluno *de, aluno *ate)
{
#ifdef LISTA_MARCA_LIVRES
    ASAN_POISON_MEMORY_REGION(de, bytes_entre(de, ate));
#else
    (void)de;
    (void)ate;
#endif
}

void marca_ocupados(aluno *de, aluno *ate)
{
#ifdef LISTA_MARCA_LIVRES
    ASAN_UNPOISON_MEMORY_REGION(de, bytes_entre(de, ate));
#else
    (void)de;
    (void)ate;
#endif
}

/* The first record, scanning from the front, for which `pred` holds, or
   fim(li) when there is none. */
template <typename L, typename Pred> auto primeiro_que(L *li, Pred pred)
{
    return std::find_if(inicio(li), fim(li), pred);
}

template <typename L> auto primeiro_com(L *li, int32_t mat)
{
    return primeiro_que(li, [mat](const aluno &a) { return a.matricula == mat; });
}

/* Opens a gap at `lugar` by moving the records from there to the end one
   place back, as one block, stores `al` in it and grows the list. The
   caller has checked that the list is not full. */
int insere_em(Lista *li, aluno *lugar, const aluno &al)
{
    aluno *ultimo = fim(li);
    /* The count is stored before the record is written: a record store
       could alias it, and would otherwise force a reload. */
    ++li->qtd;
    marca_ocupados(ultimo, ultimo + 1);
    if (lugar != ultimo)
        std::memmove(lugar + 1, lugar, bytes_entre(lugar, ultimo));
    *lugar = al;
    return 1;
}

/* Closes the gap at `lugar`, a record of the list, by moving the records
   behind it one place forward, as one block, and shrinks the list. */
int remove_em(Lista *li, aluno *lugar)
{
    aluno *ultimo = fim(li) - 1;
    --li->qtd;
    if (lugar != ultimo)
        std::memmove(lugar, lugar + 1, bytes_entre(lugar, ultimo));
    marca_livres(ultimo, ultimo + 1);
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
        marca_livres(li->dados, li->dados + CAPACIDADE_LISTA);
    }
    return li;
}

void libera_lista(Lista *li)
{
    if (li != nullptr)
        marca_ocupados(li->dados, li->dados + CAPACIDADE_LISTA);
    std::free(li);
}

int consulta_lista_pos(const Lista *li, int32_t pos, aluno *al)
{
    if (li == nullptr || al == nullptr)
        return 0;
    /* One unsigned comparison rejects pos <= 0 and pos > qtd alike. */
    const uint32_t indice = static_cast<uint32_t>(pos) - 1u;
    if (indice >= static_cast<uint32_t>(li->qtd))
        return 0;
    *al = li->dados[indice];
    return 1;
}

int consulta_lista_mat(const Lista *li, int32_t mat, aluno *al)
{
    if (li == nullptr || al == nullptr)
        return 0;
    const aluno *achado = primeiro_com(li, mat);
    if (achado == fim(li))
        return 0;
    *al = *achado;
    return 1;
}

/* Records arrive by value: that is the interface C callers compile against. */
// cppcheck-suppress passedByValue
int insere_lista_final(Lista *li, aluno al)
{
    if (!pode_inserir(li))
        return 0;
    return insere_em(li, fim(li), al);
}

// cppcheck-suppress passedByValue
int insere_lista_inicio(Lista *li, aluno al)
{
    if (!pode_inserir(li))
        return 0;
    return insere_em(li, inicio(li), al);
}

// cppcheck-suppress passedByValue
int insere_lista_ordenada(Lista *li, aluno al)
{
    if (!pode_inserir(li))
        return 0;
    const int32_t mat = al.matricula;
    aluno *lugar = primeiro_que(li, [mat](const aluno &a) { return a.matricula >= mat; });
    return insere_em(li, lugar, al);
}

int remove_lista(Lista *li, int32_t mat)
{
    if (!pode_remover(li))
        return 0;
    aluno *achado = primeiro_com(li, mat);
    if (achado == fim(li))
        return 0;
    return remove_em(li, achado);
}

int remove_lista_otimizado(Lista *li, int32_t mat)
{
    if (!pode_remover(li))
        return 0;
    aluno *achado = primeiro_com(li, mat);
    if (achado == fim(li))
        return 0;
    aluno *ultimo = fim(li) - 1;
    --li->qtd;
    if (achado != ultimo)
        *achado = *ultimo;
    marca_livres(ultimo, ultimo + 1);
    return 1;
}

int remove_lista_inicio(Lista *li)
{
    if (!pode_remover(li))
        return 0;
    return remove_em(li, inicio(li));
}

int remove_lista_final(Lista *li)
{
    if (!pode_remover(li))
        return 0;
    return remove_em(li, fim(li) - 1);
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
