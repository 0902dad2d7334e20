// SPDX-License-Identifier: MIT
// What the list asks of the heap: one block per list, nothing per record,
// a refused block handled quietly, and (in AddressSanitizer builds) the
// unused records of the block kept off-limits.

#include "alocador_teste.h"
#include "lista_teste.h"

#include <gtest/gtest.h>

#include <random>

#if defined(__SANITIZE_ADDRESS__)
#define TESTE_COM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESTE_COM_ASAN 1
#endif
#endif

#ifdef TESTE_COM_ASAN
#include <sanitizer/asan_interface.h>
#endif

using namespace teste;

namespace {

// Counts the module's own heap calls while `f` runs. Nothing else may run
// inside `f`: the wrapper sees every malloc of the test program.
template <typename F> void conta_alocacoes(F f)
{
    alocador_mallocs = 0;
    alocador_frees = 0;
    alocador_armado = 1;
    f();
    alocador_armado = 0;
}

void carga_completa(Lista *li)
{
    for (int32_t i = 0; i < CAPACIDADE_LISTA + 5; ++i)
        insere_lista_ordenada(li, faz_aluno(i % 7));
    aluno al;
    consulta_lista_pos(li, 50, &al);
    consulta_lista_mat(li, 3, &al);
    remove_lista(li, 3);
    remove_lista_otimizado(li, 4);
    remove_lista_inicio(li);
    remove_lista_final(li);
    insere_lista_inicio(li, al);
    insere_lista_final(li, al);
}

TEST(Allocation, OneBlockPerListAndNothingPerRecord)
{
    Lista *li = nullptr;
    conta_alocacoes([&] {
        li = cria_lista();
        if (li != nullptr)
            carga_completa(li);
    });
    ASSERT_NE(li, nullptr);
    EXPECT_EQ(alocador_mallocs, 1);
    EXPECT_EQ(alocador_frees, 0);
    EXPECT_GE(alocador_ultimo_tamanho, CAPACIDADE_LISTA * sizeof(aluno));

    conta_alocacoes([&] { libera_lista(li); });
    EXPECT_EQ(alocador_mallocs, 0);
    EXPECT_EQ(alocador_frees, 1);
}

TEST(Allocation, RefusedBlockGivesNullAndLaterCallsFailQuietly)
{
    Lista *li = reinterpret_cast<Lista *>(&alocador_mallocs);  // anything but NULL
    std::string saida = captura_stdout([&] {
        alocador_recusa = 1;
        li = cria_lista();
        alocador_recusa = 0;
        insere_lista_ordenada(li, faz_aluno(1));
        imprime_lista(li);
    });
    EXPECT_EQ(li, nullptr);
    EXPECT_EQ(saida, "");
    EXPECT_EQ(tamanho_lista(li), -1);
    EXPECT_EQ(remove_lista_otimizado(li, 1), 0);
    libera_lista(li);

    ListaPtr depois = nova_lista();  // the heap recovers, and so does the module
    EXPECT_EQ(tamanho_lista(depois.get()), 0);
}

#ifdef TESTE_COM_ASAN

// The records of a list's block: its last CAPACIDADE_LISTA * sizeof(aluno)
// bytes, found from the block that cria_lista asked for.
struct Bloco {
    const char *registros;
    const char *registro(int i) const { return registros + static_cast<size_t>(i) * sizeof(aluno); }
};

Bloco bloco_de_nova_lista(ListaPtr &li)
{
    li = nova_lista();
    const char *base = static_cast<const char *>(alocador_ultimo_bloco);
    return Bloco{base + alocador_ultimo_tamanho - CAPACIDADE_LISTA * sizeof(aluno)};
}

// Every record in the list readable, every record past it poisoned whole.
::testing::AssertionResult marcacao_exata(const Lista *li, const Bloco &b)
{
    const int qtd = tamanho_lista(li);
    for (int i = 0; i < CAPACIDADE_LISTA; ++i) {
        void *r = const_cast<char *>(b.registro(i));
        const bool livre = i >= qtd;
        if (!livre && __asan_region_is_poisoned(r, sizeof(aluno)) != nullptr)
            return ::testing::AssertionFailure() << "record " << i << " of " << qtd << " is poisoned";
        if (livre) {
            for (size_t k = 0; k < sizeof(aluno); ++k)
                if (!__asan_address_is_poisoned(b.registro(i) + k))
                    return ::testing::AssertionFailure()
                           << "byte " << k << " of unused record " << i << " (size " << qtd << ") is readable";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(UnusedRecordPoisoning, StaysExactAfterEveryOperation)
{
    ListaPtr li;
    const Bloco b = bloco_de_nova_lista(li);
    ASSERT_TRUE(marcacao_exata(li.get(), b));

    std::mt19937 gerador(7);
    aluno al;
    for (int passo = 0; passo < 3000; ++passo) {
        const int32_t mat = static_cast<int32_t>(gerador() % 8);
        switch (gerador() % 9) {
        case 0: insere_lista_final(li.get(), faz_aluno(mat)); break;
        case 1: insere_lista_inicio(li.get(), faz_aluno(mat)); break;
        case 2: insere_lista_ordenada(li.get(), faz_aluno(mat)); break;
        case 3: remove_lista(li.get(), mat); break;
        case 4: remove_lista_otimizado(li.get(), mat); break;
        case 5: remove_lista_inicio(li.get()); break;
        case 6: remove_lista_final(li.get()); break;
        case 7: consulta_lista_pos(li.get(), mat, &al); break;
        default:
            // Swings between full and empty so both ends are covered.
            while (insere_lista_final(li.get(), faz_aluno(mat)) == 1) {
            }
            if (gerador() % 2 == 0)
                while (remove_lista_final(li.get()) == 1) {
                }
            break;
        }
        ASSERT_TRUE(marcacao_exata(li.get(), b)) << "after step " << passo;
    }
}

TEST(UnusedRecordPoisoningDeathTest, ReadingARemovedRecordIsReported)
{
    ListaPtr li;
    const Bloco b = bloco_de_nova_lista(li);
    insere_lista_final(li.get(), faz_aluno(1));
    insere_lista_final(li.get(), faz_aluno(2));
    remove_lista_final(li.get());

    // The removed record still holds its bytes; reading them is the fault.
    const volatile char *removido = b.registro(1);
    EXPECT_DEATH((void)*removido, "use-after-poison");
    const volatile char *aceito = b.registro(0);
    EXPECT_EQ(*aceito, 1);
}

#endif

}  // namespace
