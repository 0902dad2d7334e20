// SPDX-License-Identifier: MIT
/*
 * ListaSequencial: a sequential list of up to CAPACIDADE_LISTA student records
 * kept in one contiguous, fixed-capacity array inside a single heap block.
 *
 * Conventions that hold for every operation below:
 *
 *   Handles.  A list is reached only through the handle returned by
 *   cria_lista(). Every operation that takes a handle tests it for NULL before
 *   anything else and never dereferences a NULL handle: operations that return
 *   a status then return 0, the three queries return -1, imprime_lista()
 *   writes nothing and libera_lista() does nothing.
 *
 *   Results.  Insertions, removals and lookups return 1 on success and 0 on
 *   failure. A failed operation changes nothing: neither the list nor the
 *   caller's record. The library never prints an error message.
 *
 *   Copies.  The list owns copies of the records. Insertion takes a record by
 *   value and stores a copy of all its bytes; lookup copies a stored record out
 *   into a record the caller supplies. No pointer into the list's storage is
 *   ever handed out, and nothing is allocated per record.
 *
 *   Order.  Records are compared by `matricula` only. Positions are 1-based:
 *   position 1 is the first record, position tamanho_lista(li) the last.
 *
 *   Threads.  A list belongs to one thread at a time; there is no locking.
 *
 * This header is valid C99 and C++; the library has C linkage.
 */
#ifndef LISTASEQUENCIAL_H
#define LISTASEQUENCIAL_H

#include <stdint.h>

#define LISTASEQUENCIAL_VERSION_MAJOR 1
#define LISTASEQUENCIAL_VERSION_MINOR 0
#define LISTASEQUENCIAL_VERSION_PATCH 0
#define LISTASEQUENCIAL_VERSION "1.0.0"

/*
 * LISTA_API marks the public functions. A shared build exports only these.
 * The build of the library defines LISTASEQUENCIAL_BUILDING; users of a
 * Windows DLL define LISTASEQUENCIAL_SHARED (the CMake package and the
 * pkg-config file do this for them).
 */
#if defined(_WIN32) || defined(__CYGWIN__)
#if defined(LISTASEQUENCIAL_BUILDING) && defined(LISTASEQUENCIAL_SHARED)
#define LISTA_API __declspec(dllexport)
#elif defined(LISTASEQUENCIAL_SHARED)
#define LISTA_API __declspec(dllimport)
#else
#define LISTA_API
#endif
#elif defined(__GNUC__) && __GNUC__ >= 4
#define LISTA_API __attribute__((visibility("default")))
#else
#define LISTA_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Number of records every list can hold. */
#define CAPACIDADE_LISTA 100

/* A student record. Callers fill and read it freely; `nome` holds
   zero-terminated text of at most 29 characters. */
typedef struct aluno {
    int32_t matricula;
    char nome[30];
    float n1;
    float n2;
    float n3;
} aluno;

/* The list. Its layout is private: use the operations below. */
typedef struct lista Lista;

/* --- Creation and release ------------------------------------------------ */

/* Returns a new, empty list, or NULL when the heap cannot supply its block.
   The caller owns the list and must hand it to libera_lista(). */
LISTA_API Lista *cria_lista(void);

/* Releases the list and every record in it. NULL is ignored. The handle
   must not be used afterwards. */
LISTA_API void libera_lista(Lista *li);

/* --- Queries (constant time) ---------------------------------------------- */

/* Returns the number of records, 0 to CAPACIDADE_LISTA; -1 for NULL. */
LISTA_API int tamanho_lista(const Lista *li);

/* Returns 1 when the list holds CAPACIDADE_LISTA records, else 0; -1 for NULL. */
LISTA_API int lista_cheia(const Lista *li);

/* Returns 1 when the list holds no record, else 0; -1 for NULL. */
LISTA_API int lista_vazia(const Lista *li);

/* --- Insertion: return 0 on a full list ------------------------------------ */

/* Appends a copy of `al`. Constant time. */
LISTA_API int insere_lista_final(Lista *li, aluno al);

/* Inserts a copy of `al` at position 1, moving every record one place back. */
LISTA_API int insere_lista_inicio(Lista *li, aluno al);

/* Inserts a copy of `al` before the first record whose matricula is not
   smaller (so before any equal ones): keeps an ascending list ascending. The
   order of the list is neither checked nor restored. Linear time. */
LISTA_API int insere_lista_ordenada(Lista *li, aluno al);

/* --- Removal: return 0 on an empty list ------------------------------------ */

/* Removes the first record with matricula `mat`, keeping the order of the
   others; 0 when `mat` is absent. Linear time. */
LISTA_API int remove_lista(Lista *li, int32_t mat);

/* Removes the first record with matricula `mat` and moves the last record
   into its place (the order is not kept); 0 when `mat` is absent. Linear
   search, one record copied. */
LISTA_API int remove_lista_otimizado(Lista *li, int32_t mat);

/* Removes the record at position 1, moving the others one place forward. */
LISTA_API int remove_lista_inicio(Lista *li);

/* Removes the last record. Constant time. */
LISTA_API int remove_lista_final(Lista *li);

/* --- Lookup: copy a record out into *al ------------------------------------- */

/* Copies the record at 1-based position `pos` into *al. Returns 0, leaving *al
   untouched, when `pos` is outside 1..tamanho_lista(li) or `al` is NULL. */
LISTA_API int consulta_lista_pos(const Lista *li, int32_t pos, aluno *al);

/* Copies the first record with matricula `mat` into *al. Returns 0, leaving
   the record untouched, when `mat` is absent or `al` is NULL. Linear time. */
LISTA_API int consulta_lista_mat(const Lista *li, int32_t mat, aluno *al);

/* --- Listing ----------------------------------------------------------------- */

/* Writes every record to standard output, in list order, as four lines:
     Matricula: <matricula>
     Nome: <nome>
     Notas: <n1> <n2> <n3>        (each with six decimals, as "%f")
     -------------------------------
   An empty list writes nothing. Linear time. */
LISTA_API void imprime_lista(const Lista *li);

#ifdef __cplusplus
}
#endif

#endif /* LISTASEQUENCIAL_H */
