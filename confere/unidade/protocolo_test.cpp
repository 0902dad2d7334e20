// SPDX-License-Identifier: MIT
// What the checker and its runner write to each other comes back as it was
// written, to the bit, whatever a record holds; and text the other side
// never writes is refused.

#include "lista_teste.h"
#include "passos.h"
#include "pecas/protocolo.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using protocolo::Lida;
using protocolo::Observacao;
using protocolo::Op;
using protocolo::Passo;

// A record at every edge: a negative matricula, bytes after the name's
// terminator, a NaN with a payload, a negative zero and the least
// subnormal for grades.
aluno de_borda(int32_t matricula)
{
    aluno al = teste::faz_aluno(matricula, "Ana");
    // "Ana" and its terminator fill bytes 0 to 3, so these 13 go to bytes 4 to 16 of the 30. A
    // copy that stopped at the terminator would lose them.
    std::memcpy(al.nome + 4, "depois do fim", 13);
    const uint32_t nan = 0x7fa5a5a5;
    // The bits are copied as bytes because converting or assigning a NaN as a float may change its
    // payload on some machines.
    std::memcpy(&al.n1, &nan, sizeof nan);
    // Negative zero compares equal to zero, so only a comparison of bits notices a lost sign.
    al.n2 = -0.0f;
    al.n3 = std::numeric_limits<float>::denorm_min();
    return al;
}

std::string palavra_de(const aluno &al)
{
    std::string s;
    protocolo::acrescenta_registro(s, al);
    return s;
}

using teste::passo;

::testing::AssertionResult mesmos(const std::vector<aluno> &a, const std::vector<aluno> &b)
{
    // The sizes are compared first because the loop indexes both vectors by the length of `a`.
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << a.size() << " records, not " << b.size();
    for (size_t k = 0; k < a.size(); ++k) {
        if (!teste::iguais(a[k], b[k]))
            return ::testing::AssertionFailure() << "record " << k << " differs";
    }
    return ::testing::AssertionSuccess();
}

TEST(ConfereProtocolo, AProgramComesBackStepByStepBitForBit)
{
    std::vector<Passo> programa;
    // Goes through the operations up to `define` while the list cycles from 0 to kNulo, the null
    // handle included. Operation 5, for example, is written with list 1, value -5 and matricula
    // -6.
    for (int op = 0; op <= static_cast<int>(Op::define); ++op)
        programa.push_back(passo(static_cast<Op>(op), op % (protocolo::kNulo + 1), -op, de_borda(-op - 1)));
    programa.push_back(passo(Op::remove, protocolo::kNulo, INT32_MIN, de_borda(INT32_MIN)));
    programa.push_back(passo(Op::consulta_pos, 0, INT32_MAX, de_borda(INT32_MAX)));
    Passo cheia = passo(Op::define, 1, 0);
    // Fills the state to exactly the capacity, the most a step may carry; one record more is among
    // the refused programs below.
    for (int32_t k = 0; k < CAPACIDADE_LISTA; ++k)
        cheia.estado.push_back(de_borda(-k));
    programa.push_back(cheia);

    std::vector<Passo> lido;
    ASSERT_TRUE(protocolo::programa_de_texto(protocolo::programa_em_texto(programa), lido));
    ASSERT_EQ(lido.size(), programa.size());
    for (size_t k = 0; k < programa.size(); ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        EXPECT_EQ(lido[k].op, programa[k].op);
        EXPECT_EQ(lido[k].lista, programa[k].lista);
        EXPECT_EQ(lido[k].valor, programa[k].valor);
        EXPECT_TRUE(teste::iguais(lido[k].registro, programa[k].registro));
        EXPECT_TRUE(mesmos(lido[k].estado, programa[k].estado));
    }
    // `lido` still holds the long program, so this also shows that reading an empty text clears
    // what was there.
    ASSERT_TRUE(protocolo::programa_de_texto("", lido));
    EXPECT_TRUE(lido.empty());
}

Lida lista(std::vector<aluno> registros, std::vector<int> falhas = {})
{
    Lida l;
    l.existe = true;
    l.qtd = static_cast<int32_t>(registros.size());
    l.registros = std::move(registros);
    l.falhas = std::move(falhas);
    return l;
}

// A lookup that wrote everything a step may write, its lists in each form
// a list is sent in; and a step that wrote nothing, on a list whose block
// could not be read, beside one whose count is out of range.
std::vector<Observacao> observacoes()
{
    Observacao cheia;
    cheia.passo = 7;
    cheia.resultado = -1;
    // The length 8 is given because the literal has a zero byte inside, where a plain conversion
    // would stop. The filler brings the text to exactly kSaidaGuardada, the longest that is sent.
    cheia.saida = std::string("Nome: \0\xff", 8) + std::string(protocolo::kSaidaGuardada - 8, 'x');
    // Far more than the text kept beside it: the count tells what was written, not what was
    // stored, and must come back without being adjusted.
    cheia.bytes_de_saida = 1000000;
    cheia.erros = "erro\n";
    cheia.bytes_de_erros = 5;
    cheia.tem_registro = true;
    cheia.registro = de_borda(-5);
    cheia.mesma_que = 2;
    cheia.listas[0] = lista({de_borda(-1), de_borda(INT32_MIN)}, {2});
    cheia.listas[1] = lista({de_borda(3)});
    // Summarised once filled, so that one observation carries a list in records, one as a hash and
    // one that does not exist.
    protocolo::resume(cheia.listas[1]);
    Observacao vazia;
    // The highest step number that is taken; 1000001 is refused further down.
    vazia.passo = 1000000;
    vazia.resultado = INT32_MIN;
    vazia.listas[0].existe = true;
    vazia.listas[0].legivel = false;
    vazia.listas[1] = lista({});
    // A count outside the range still has to cross unchanged, since it is what the checker needs
    // to report; it comes with no records.
    vazia.listas[1].qtd = -5;
    return {cheia, vazia};
}

::testing::AssertionResult mesmas(const Lida &a, const Lida &b)
{
    // The hash and the form are compared along with the count, because a summarised list has no
    // records through which a difference could show.
    if (a.existe != b.existe || a.legivel != b.legivel || a.qtd != b.qtd || a.resumida != b.resumida ||
        a.hash != b.hash || a.falhas != b.falhas)
        return ::testing::AssertionFailure() << "the list's count, form or failures differ";
    return mesmos(a.registros, b.registros);
}

TEST(ConfereProtocolo, AnObservationComesBackAsItWas)
{
    for (const Observacao &o : observacoes()) {
        SCOPED_TRACE("step " + std::to_string(o.passo));
        Observacao lida;
        ASSERT_TRUE(protocolo::observacao_de_texto(protocolo::observacao_em_texto(o), lida));
        EXPECT_EQ(lida.passo, o.passo);
        EXPECT_EQ(lida.resultado, o.resultado);
        EXPECT_EQ(lida.bytes_de_saida, o.bytes_de_saida);
        EXPECT_EQ(lida.saida, o.saida);
        EXPECT_EQ(lida.bytes_de_erros, o.bytes_de_erros);
        EXPECT_EQ(lida.erros, o.erros);
        EXPECT_EQ(lida.tem_registro, o.tem_registro);
        // The record means something only when `tem_registro` is set, so it is compared just in
        // that case.
        EXPECT_TRUE(!o.tem_registro || teste::iguais(lida.registro, o.registro));
        EXPECT_EQ(lida.mesma_que, o.mesma_que);
        for (int s = 0; s < protocolo::kListas; ++s)
            EXPECT_TRUE(mesmas(lida.listas[s], o.listas[s])) << "list " << s;
    }
}

struct Recusado {
    const char *o_que;
    // cppcheck-suppress unusedStructMember ; each case's text, read by the tests
    std::string texto;
};

std::ostream &operator<<(std::ostream &s, const Recusado &r)
{
    return s << r.o_que;
}

// A step "0 0 0 R 0" with each part made one the checker never writes.
std::vector<Recusado> programas_recusados()
{
    // A record is three parts joined by colons: the matricula in decimal, the name in hexadecimal
    // and the grades in hexadecimal. Sixty digits make the 30 bytes of the name, and 24 make three
    // floats of 4 bytes, so the case with 22 digits is one byte short.
    const std::string r = palavra_de(de_borda(7));
    const std::string nome = std::string(60, '0');
    // A step is operation, list, value, record and a count of state records followed by those
    // records; steps are separated by a semicolon. The limits are crossed by one: operation 16
    // after 15, list 4 after 3, 2147483648 after the largest int and 101 records after 100.
    return {
        {"an operation past the checker's own step", "16 0 0 " + r + " 0"},
        {"a list past the null handle", "0 4 0 " + r + " 0"},
        {"a negative list", "0 -1 0 " + r + " 0"},
        {"a value past an int", "0 0 2147483648 " + r + " 0"},
        {"more records than a list holds", "15 0 0 " + r + " 101"},
        {"fewer records than counted", "15 0 0 " + r + " 2 " + r},
        {"steps not separated", "0 0 0 " + r + " 0 0 0 0 " + r + " 0"},
        {"a separator with no step after it", "0 0 0 " + r + " 0 ;"},
        {"a step cut short", "0 0 0"},
        {"a matricula that is not a number", "0 0 0 x:" + nome + ":000000000000000000000000 0"},
        {"a matricula past an int", "0 0 0 2147483648:" + nome + ":000000000000000000000000 0"},
        {"a name shorter than the field", "0 0 0 7:616e61:000000000000000000000000 0"},
        {"a name of odd length", "0 0 0 7:" + nome + "0:000000000000000000000000 0"},
        {"a name of bad hex", "0 0 0 7:zz" + nome.substr(2) + ":000000000000000000000000 0"},
        {"grades of eleven bytes", "0 0 0 7:" + nome + ":0000000000000000000000 0"},
        {"a record without its grades", "0 0 0 7:" + nome + " 0"},
    };
}

class ConfereProgramaRecusado : public ::testing::TestWithParam<Recusado> {};

TEST_P(ConfereProgramaRecusado, IsNotAProgram)
{
    std::vector<Passo> programa;
    EXPECT_FALSE(protocolo::programa_de_texto(GetParam().texto, programa));
}

INSTANTIATE_TEST_SUITE_P(Protocol, ConfereProgramaRecusado, ::testing::ValuesIn(programas_recusados()),
                         [](const ::testing::TestParamInfo<Recusado> &r) { return "case_" + std::to_string(r.index); });

// An observation with each part made one the runner never writes.
std::vector<Recusado> observacoes_recusadas()
{
    const std::string r = palavra_de(de_borda(7));
    // The first list is written as its count, the number of records sent, the records and the
    // number of failures, here none. Each `n` is a list that does not exist, and three lists must
    // be present.
    const std::string listas = " 1 1 " + r + " 0 n n";
    // Step, result, then a byte count and text for standard output and the same for standard
    // error. A dash stands for an empty text. What follows is the record left by a lookup, or a
    // dash, and the slot of the list returned again, or -1.
    const std::string inicio = "3 1 0 - 0 - ";
    // Text is sent in hexadecimal, so 2 * kSaidaGuardada + 2 digits are one byte more than may be
    // sent. Failure positions count from 1, which makes 0 as wrong as 101. The short hash has 15
    // digits, one fewer than the one accepted in the last test.
    return {
        {"a step past the last", "1000001 1 0 - 0 - - -1" + listas},
        {"a count of bytes that is negative", "3 1 -1 - 0 - - -1" + listas},
        {"output of odd length", "3 1 3 616 0 - - -1" + listas},
        {"output of bad hex", "3 1 1 zz 0 - - -1" + listas},
        {"output past what is sent",
         "3 1 40000 " + std::string(2 * protocolo::kSaidaGuardada + 2, 'a') + " 0 - - -1" + listas},
        {"a record of bad hex", inicio + r.substr(0, r.size() - 2) + "zz -1" + listas},
        {"the same list as a slot that does not exist", inicio + "- 3" + listas},
        {"more records than a list holds", inicio + "- -1 1 101 " + r + " 0 n n"},
        {"fewer records than counted", inicio + "- -1 2 2 " + r + " 0 n n"},
        {"a failure at position 0", inicio + "- -1 1 1 " + r + " 1 0 n n"},
        {"a failure past the capacity", inicio + "- -1 1 1 " + r + " 1 101 n n"},
        {"a hash that is short", inicio + "- -1 h 1 0123456789abcde n n"},
        {"a list missing", inicio + "- -1" + " 1 1 " + r + " 0 n"},
        {"a word after the lists", inicio + "- -1" + listas + " n"},
        {"a list of another form", inicio + "- -1 y n n"},
    };
}

class ConfereObservacaoRecusada : public ::testing::TestWithParam<Recusado> {};

TEST_P(ConfereObservacaoRecusada, IsNotAnObservation)
{
    Observacao o;
    EXPECT_FALSE(protocolo::observacao_de_texto(GetParam().texto, o));
}

INSTANTIATE_TEST_SUITE_P(Protocol, ConfereObservacaoRecusada, ::testing::ValuesIn(observacoes_recusadas()),
                         [](const ::testing::TestParamInfo<Recusado> &r) { return "case_" + std::to_string(r.index); });

// The cases above differ from what is taken in one part only.
TEST(ConfereProtocolo, TheRefusedTextsDifferFromTakenOnesInOnePart)
{
    const std::string r = palavra_de(de_borda(7));
    std::vector<Passo> programa;
    // Sits on the edges that the refused programs cross: the last operation, 15, with a state of
    // one record, then the null handle 3 with the smallest int, and a semicolon with a step on
    // both sides.
    EXPECT_TRUE(protocolo::programa_de_texto("15 0 0 " + r + " 1 " + r + " ; 0 3 -2147483648 " + r + " 0", programa));
    Observacao o;
    // One failure at position 1, the lowest that is taken.
    EXPECT_TRUE(protocolo::observacao_de_texto("3 1 0 - 0 - - -1 1 1 " + r + " 1 1 n n", o));
    // The other forms in one text: a record present, slot 2 as the repeated list, a hash of 16
    // digits, and `x`, a form that is accepted where `y` is refused.
    EXPECT_TRUE(protocolo::observacao_de_texto("3 1 0 - 0 - " + r + " 2 h 1 0123456789abcdef n x", o));
}

}  // namespace
