// SPDX-License-Identifier: MIT
// Lookup by 1-based position and by registration number.

#include "lista_teste.h"

#include <gtest/gtest.h>

#include <climits>

using namespace teste;

namespace {

// Looks up records in a list of three, by position and by matricula, and checks both the returned
// 1 or 0 and the record copied out. The destination is filled with a known byte pattern before
// each test and a copy is kept, so a failed lookup can be shown to have written nothing.
class Lookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        li = lista_com({10, 20, 30});
        destino = preenchido(0x5A);
        sentinela = destino;
    }
    // Compares bytes, so even a partly written record is noticed.
    bool destino_intacto() const { return bytes_de(destino) == bytes_de(sentinela); }

    ListaPtr li;
    aluno destino;
    aluno sentinela;
};

TEST_F(Lookup, PosReadsTheRecordAtThatPosition)
{
    const struct {
        int32_t pos;
        int32_t mat;
    } casos[] = {{1, 10}, {2, 20}, {3, 30}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.pos);
        ASSERT_EQ(consulta_lista_pos(li.get(), caso.pos, &destino), 1);
        EXPECT_EQ(destino.matricula, caso.mat);
    }
}

TEST_F(Lookup, PosOutsideTheListFailsAndLeavesRecordUntouched)
{
    // 0 and 4 lie just outside the three positions; the extremes would expose an overflow in index
    // arithmetic.
    for (int32_t pos : {INT_MIN, -1, 0, 4, 100, 101, INT_MAX}) {
        SCOPED_TRACE(pos);
        EXPECT_EQ(consulta_lista_pos(li.get(), pos, &destino), 0);
        EXPECT_TRUE(destino_intacto());
    }
}

TEST_F(Lookup, PosPastTheEndFailsAfterRemoval)
{
    // Position 3 was valid until now, so the limit must follow the current length.
    ASSERT_EQ(remove_lista_final(li.get()), 1);
    EXPECT_EQ(consulta_lista_pos(li.get(), 3, &destino), 0);
    EXPECT_TRUE(destino_intacto());
}

TEST_F(Lookup, MatCopiesFirstRecordWithThatNumber)
{
    // The second 20 has another name, which shows which record was copied.
    insere_lista_final(li.get(), faz_aluno(20, "segundo vinte"));
    ASSERT_EQ(consulta_lista_mat(li.get(), 20, &destino), 1);
    EXPECT_TRUE(iguais(destino, faz_aluno(20)));
}

TEST_F(Lookup, MatAbsentFailsAndLeavesRecordUntouched)
{
    for (int32_t mat : {INT_MIN, 0, 15, 31, INT_MAX}) {
        SCOPED_TRACE(mat);
        EXPECT_EQ(consulta_lista_mat(li.get(), mat, &destino), 0);
        EXPECT_TRUE(destino_intacto());
    }
}

TEST_F(Lookup, EmptyListHasNothingToRead)
{
    // Filled and then emptied, so the lookups ask for a record that was once there.
    ListaPtr vazia = lista_com({10});
    remove_lista_final(vazia.get());
    EXPECT_EQ(consulta_lista_pos(vazia.get(), 1, &destino), 0);
    EXPECT_EQ(consulta_lista_mat(vazia.get(), 10, &destino), 0);
    EXPECT_TRUE(destino_intacto());
}

TEST_F(Lookup, NullDestinationFails)
{
    EXPECT_EQ(consulta_lista_pos(li.get(), 1, nullptr), 0);
    EXPECT_EQ(consulta_lista_mat(li.get(), 10, nullptr), 0);
    EXPECT_EQ(matriculas(li.get()), (std::vector<int32_t>{10, 20, 30}));
}

}  // namespace
