// SPDX-License-Identifier: MIT
// The runner says "i fim" only once every step of the program has ended.
// The line is not tagged, so a module can write it in the middle of a step
// and then abort: the abort must not be blamed on the release of the lists.

#include "julgamento.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char *const nonce = "00112233445566778899aabbccddeeff";

// Step 0 of a program that makes list a, answered as a right module does.
std::string lista_feita()
{
    protocolo::Observacao o;
    o.resultado = 1;
    o.listas[0].existe = true;
    const std::string resto = protocolo::observacao_em_texto(o);
    return "f " + protocolo::etiqueta(nonce, "f " + resto) + " " + resto;
}

confere::Programa cria_e_insere()
{
    confere::Programa p(2);
    p[1].op = protocolo::Op::insere_final;
    return p;
}

TEST(ConfereRespostas, TheReleaseBegunBeforeEveryStepEndedIsAWriteIntoTheChannel)
{
    confere::LeitorDeRespostas leitor(nonce, 2);
    ASSERT_TRUE(leitor.le("i 0"));
    ASSERT_TRUE(leitor.le(lista_feita()));
    ASSERT_TRUE(leitor.le("i 1"));
    EXPECT_FALSE(leitor.le("i fim"));
    EXPECT_EQ(leitor.rodada().tipo, confere::Rodada::Tipo::canal);
    EXPECT_EQ(leitor.rodada().passo, 1);
}

TEST(ConfereAtribuicao, AnAbortAfterAnEarlyReleaseLineIsBlamedOnTheStepUnderWay)
{
    const confere::Programa programa = cria_e_insere();
    confere::LeitorDeRespostas leitor(nonce, programa.size());
    for (const std::string &linha : {std::string("i 0"), lista_feita(), std::string("i 1"), std::string("i fim")})
        leitor.le(linha);
    confere::Rodada r = leitor.rodada();
    if (r.tipo == confere::Rodada::Tipo::completa)
        r.tipo = confere::Rodada::Tipo::aborta;
    const confere::Diferenca d = confere::compara(programa, r, protocolo::Leitura::memoria);
    ASSERT_TRUE(d.houve);
    EXPECT_EQ(d.passo, 1);
    EXPECT_EQ(confere::culpada(programa, d), protocolo::Op::insere_final);
}

}  // namespace
