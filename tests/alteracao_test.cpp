// SPDX-License-Identifier: MIT
// Insertion and removal: where records land, what they leave behind, and
// the full and empty lists that refuse them.

#include "lista_teste.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

using namespace teste;

namespace {

using Mats = std::vector<int32_t>;

// A comma goes before every element but the first, so {1, 2, 4} becomes "{1,2,4}" and an empty
// vector becomes "{}". Both PrintTo overloads build their text from it.
std::string texto(const Mats &m)
{
    std::string t = "{";
    for (size_t k = 0; k < m.size(); ++k) {
        if (k > 0)
            t += ',';
        t += std::to_string(m[k]);
    }
    t += '}';
    return t;
}

// One row of the table: the list before, the number inserted, and the whole list expected after.
// The starting list need not be sorted.
struct CasoOrdenada {
    Mats inicial;
    int32_t nova;
    Mats esperado;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoOrdenada. Without it a failing row would be shown as raw bytes.
void PrintTo(const CasoOrdenada &c, std::ostream *os)
{
    *os << texto(c.inicial) << " + " << c.nova;
}

// A suite is either a table or plain tests, never both: the table's suite
// and the plain tests' share the name SortedInsertion at their start, so
// that one filter runs every test of sorted insertion.
class SortedInsertionTable : public ::testing::TestWithParam<CasoOrdenada> {};

TEST_P(SortedInsertionTable, LandsBeforeFirstNumberNotSmaller)
{
    const CasoOrdenada &caso = GetParam();
    ListaPtr li = lista_com(caso.inicial);
    EXPECT_EQ(insere_lista_ordenada(li.get(), faz_aluno(caso.nova)), 1);
    EXPECT_EQ(matriculas(li.get()), caso.esperado);
}

// The unordered rows fix the rule as a scan from the front. In {1, 9, 2} + 5 the scan passes 1 and
// stops at 9, so 5 lands there and the later 2 plays no part. In {5, 1, 7} + 3 it stops at once.
// The extreme values guard the comparison: INT_MIN - INT_MAX does not fit in an int32_t, so
// comparing by subtraction would overflow.
INSTANTIATE_TEST_SUITE_P(Cases, SortedInsertionTable,
                         ::testing::Values(CasoOrdenada{{}, 5, {5}},                      // empty list
                                           CasoOrdenada{{1, 2, 4}, 3, {1, 2, 3, 4}},      // middle
                                           CasoOrdenada{{1, 2, 4}, 0, {0, 1, 2, 4}},      // front
                                           CasoOrdenada{{1, 2, 4}, 9, {1, 2, 4, 9}},      // end
                                           CasoOrdenada{{-5, 0, 3}, -7, {-7, -5, 0, 3}},  // signed
                                           CasoOrdenada{{INT_MIN, 0, INT_MAX}, -1, {INT_MIN, -1, 0, INT_MAX}},
                                           CasoOrdenada{{INT_MIN}, INT_MAX, {INT_MIN, INT_MAX}},
                                           CasoOrdenada{{5, 1, 7}, 3, {3, 5, 1, 7}},    // unordered
                                           CasoOrdenada{{1, 9, 2}, 5, {1, 5, 9, 2}}));  // unordered

// The numbers alone would read 1, 2, 2, 2, 3 wherever the new record landed among its equals, so
// the test compares names instead.
TEST(SortedInsertion, TieGoesBeforeFirstEqualNumber)
{
    ListaPtr li = nova_lista();
    insere_lista_final(li.get(), faz_aluno(1, "um"));
    insere_lista_final(li.get(), faz_aluno(2, "velho-a"));
    insere_lista_final(li.get(), faz_aluno(2, "velho-b"));
    insere_lista_final(li.get(), faz_aluno(3, "tres"));
    ASSERT_EQ(insere_lista_ordenada(li.get(), faz_aluno(2, "novo")), 1);

    const std::vector<aluno> registros = registros_de(li.get());
    // Sized in advance because std::transform assigns to elements that exist and does not grow the
    // vector.
    std::vector<std::string> nomes(registros.size());
    std::transform(registros.begin(), registros.end(), nomes.begin(), [](const aluno &al) { return al.nome; });
    EXPECT_EQ(nomes, (std::vector<std::string>{"um", "novo", "velho-a", "velho-b", "tres"}));
}

// Each insertion into a sorted list leaves it sorted: {2}, {2, 4}, {1, 2, 4}, {1, 2, 3, 4}.
TEST(SortedInsertion, SortsTheDemonstrationRecords)
{
    ListaPtr li = nova_lista();
    for (int32_t m : {2, 4, 1, 3})
        ASSERT_EQ(insere_lista_ordenada(li.get(), faz_aluno(m)), 1);
    EXPECT_EQ(matriculas(li.get()), (Mats{1, 2, 3, 4}));
}

TEST(InsertionAtEitherEnd, FinalAppendsAndInicioPrepends)
{
    ListaPtr li = lista_com({1, 2});
    EXPECT_EQ(insere_lista_final(li.get(), faz_aluno(3)), 1);
    EXPECT_EQ(insere_lista_inicio(li.get(), faz_aluno(0)), 1);
    EXPECT_EQ(matriculas(li.get()), (Mats{0, 1, 2, 3}));

    ListaPtr vazia = nova_lista();
    EXPECT_EQ(insere_lista_inicio(vazia.get(), faz_aluno(7)), 1);
    EXPECT_EQ(matriculas(vazia.get()), (Mats{7}));
}

TEST(Insertion, StoresAWholeCopyOfTheRecord)
{
    // "Ana" fills nome[0] to nome[2] and its terminator nome[3], so filling from index 4 leaves
    // the string itself unchanged. A copy made with strcpy would lose those later bytes. The last
    // one, 'a' + 29 = 126, still fits in a signed char.
    aluno al = faz_aluno(5, "Ana", 9.5f, -1.25f, 1e30f);
    // Bytes after the terminator belong to the record as well.
    for (size_t k = 4; k < sizeof al.nome; ++k)
        al.nome[k] = static_cast<char>('a' + k);

    const std::function<int(Lista *, aluno)> insercoes[] = {insere_lista_final, insere_lista_inicio,
                                                            insere_lista_ordenada};
    for (const auto &insere : insercoes) {
        // The 5 may land at the end, the front or the middle, depending on the function. Looking
        // it up by number finds it in each case.
        ListaPtr li = lista_com({1, 9});
        ASSERT_EQ(insere(li.get(), al), 1);

        aluno lido;
        ASSERT_EQ(consulta_lista_mat(li.get(), 5, &lido), 1);
        EXPECT_TRUE(iguais(lido, al));
    }
}

TEST(Insertion, FullListRefusesEveryInsertionAndStaysUnchanged)
{
    ListaPtr li = nova_lista();
    for (int32_t i = 1; i <= CAPACIDADE_LISTA; ++i)
        insere_lista_final(li.get(), faz_aluno(i));
    const std::vector<aluno> antes = registros_de(li.get());
    // The loop follows CAPACIDADE_LISTA, while this literal pins the capacity itself. It also
    // shows that the unchecked insertions above all succeeded.
    ASSERT_EQ(antes.size(), 100u);

    // INT_MIN belongs before all of 1 to 100. An insertion that shifted records before checking
    // for room would therefore disturb the whole list, and the comparison below would show it.
    const aluno primeiro = faz_aluno(INT_MIN, "sorts first");
    EXPECT_EQ(insere_lista_final(li.get(), primeiro), 0);
    EXPECT_EQ(insere_lista_inicio(li.get(), primeiro), 0);
    EXPECT_EQ(insere_lista_ordenada(li.get(), primeiro), 0);

    const std::vector<aluno> depois = registros_de(li.get());
    // Fatal on a mismatch, because the loop indexes depois up to the size of antes.
    ASSERT_EQ(depois.size(), antes.size());
    for (size_t k = 0; k < antes.size(); ++k)
        EXPECT_TRUE(iguais(depois[k], antes[k])) << "position " << k + 1;
}

// One row serves both removal functions, which must remove the same record but may leave the
// others in a different order.
struct CasoRemocao {
    Mats inicial;
    int32_t mat;
    Mats mantendo_ordem;  // after remove_lista
    Mats preenchendo;     // after remove_lista_otimizado
};

void PrintTo(const CasoRemocao &c, std::ostream *os)
{
    *os << texto(c.inicial) << " - " << c.mat;
}

// Named like SortedInsertionTable, for the same reason.
class RemovalByMatriculaTable : public ::testing::TestWithParam<CasoRemocao> {};

// Each function gets its own fresh list, since a removal changes the one it is given.
TEST_P(RemovalByMatriculaTable, KeepsOrderOrFillsGapWithLast)
{
    const CasoRemocao &caso = GetParam();

    ListaPtr a = lista_com(caso.inicial);
    EXPECT_EQ(remove_lista(a.get(), caso.mat), 1);
    EXPECT_EQ(matriculas(a.get()), caso.mantendo_ordem);

    ListaPtr b = lista_com(caso.inicial);
    EXPECT_EQ(remove_lista_otimizado(b.get(), caso.mat), 1);
    EXPECT_EQ(matriculas(b.get()), caso.preenchendo);
}

// Taking 1 from {1, 2, 3, 4} gives {2, 3, 4} when order is kept, but {4, 2, 3} when the last
// record fills the gap. The two results agree when the last or the only record goes.
INSTANTIATE_TEST_SUITE_P(Cases, RemovalByMatriculaTable,
                         ::testing::Values(CasoRemocao{{1, 2, 3, 4}, 1, {2, 3, 4}, {4, 2, 3}},
                                           CasoRemocao{{1, 2, 3, 4}, 2, {1, 3, 4}, {1, 4, 3}},
                                           CasoRemocao{{1, 2, 3, 4}, 4, {1, 2, 3}, {1, 2, 3}},  // last
                                           CasoRemocao{{7}, 7, {}, {}},                         // only
                                           CasoRemocao{{INT_MIN, INT_MAX}, INT_MIN, {INT_MAX}, {INT_MAX}}));

TEST(RemovalByMatricula, RepeatedNumberTakesOnlyTheFirstOccurrence)
{
    // The braced list compiles only while both functions have the same signature. From 7, 3, 7 the
    // first leaves 3, 7 and the second 7, 3, so the surviving 7 must be "segundo" either way.
    for (const auto &remove : {remove_lista, remove_lista_otimizado}) {
        ListaPtr li = nova_lista();
        insere_lista_final(li.get(), faz_aluno(7, "primeiro"));
        insere_lista_final(li.get(), faz_aluno(3, "tres"));
        insere_lista_final(li.get(), faz_aluno(7, "segundo"));
        ASSERT_EQ(remove(li.get(), 7), 1);

        aluno al;
        ASSERT_EQ(consulta_lista_mat(li.get(), 7, &al), 1);
        EXPECT_STREQ(al.nome, "segundo");
        EXPECT_EQ(tamanho_lista(li.get()), 2);
    }
}

TEST(RemovalByMatricula, AbsentNumberFailsAndChangesNothing)
{
    for (const auto &remove : {remove_lista, remove_lista_otimizado}) {
        ListaPtr li = lista_com({1, 2, 3});
        EXPECT_EQ(remove(li.get(), 4), 0);
        EXPECT_EQ(remove(li.get(), INT_MIN), 0);
        EXPECT_EQ(matriculas(li.get()), (Mats{1, 2, 3}));
    }
}

TEST(RemovalAtEitherEnd, InicioShiftsForwardAndFinalDropsLast)
{
    ListaPtr li = lista_com({1, 2, 3});
    EXPECT_EQ(remove_lista_inicio(li.get()), 1);
    EXPECT_EQ(matriculas(li.get()), (Mats{2, 3}));
    EXPECT_EQ(remove_lista_final(li.get()), 1);
    EXPECT_EQ(matriculas(li.get()), (Mats{2}));
    EXPECT_EQ(remove_lista_final(li.get()), 1);
    EXPECT_EQ(lista_vazia(li.get()), 1);

    ListaPtr um = lista_com({5});
    EXPECT_EQ(remove_lista_inicio(um.get()), 1);
    EXPECT_EQ(lista_vazia(um.get()), 1);
}

TEST(Removal, EmptyListRefusesEveryRemoval)
{
    ListaPtr li = lista_com({0});
    ASSERT_EQ(remove_lista_final(li.get()), 1);  // empty again, with a stale 0 behind

    // The number sought equals the stale one, so a search that ran past the list's count would
    // find it and return 1.
    EXPECT_EQ(remove_lista(li.get(), 0), 0);
    EXPECT_EQ(remove_lista_otimizado(li.get(), 0), 0);
    EXPECT_EQ(remove_lista_inicio(li.get()), 0);
    EXPECT_EQ(remove_lista_final(li.get()), 0);
    // A removal that lowered the count before checking for an empty list would leave it negative
    // here.
    EXPECT_EQ(tamanho_lista(li.get()), 0);
}

}  // namespace
