// SPDX-License-Identifier: MIT
// The session and the heap: a list the module cannot allocate is refused as
// out of memory and creates nothing, and ending a session releases every
// list. The module's malloc and free are seen through the test wrapper.

#include "alocador_teste.h"
#include "arquivos_de_teste.h"
#include "lista_teste.h"
#include "sessao.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace console;

namespace {

struct Recusada {
    std::FILE *erros = teste::arquivo_temporario();
    ~Recusada()
    {
        if (erros != nullptr)
            std::fclose(erros);
    }
    std::string texto() const
    {
        std::string t(4096, '\0');
        std::rewind(erros);
        t.resize(std::fread(&t[0], 1, t.size(), erros));
        return t;
    }
};

TEST(SessionMemory, NullHandleFromTheModuleIsRefusedAsOutOfMemory)
{
    teste::DiscoQueEnche disco;
    disco.arquivos["t.csv"] = "matricula,nome,n1,n2,n3\n1,Ana,1,2,3\n";
    Recusada saida;
    ASSERT_NE(saida.erros, nullptr);
    Sessao sessao("m.lista", disco);
    sessao.direciona_erros(saida.erros);

    alocador_armado = 1;
    alocador_recusa = 1;
    const Desfecho cria = sessao.executa("cria_lista A", 1);
    const Desfecho carrega = sessao.executa("carrega_lista B t.csv", 2);
    alocador_recusa = 0;
    alocador_armado = 0;

    EXPECT_EQ(cria, Desfecho::recusado);
    EXPECT_EQ(carrega, Desfecho::recusado);
    EXPECT_TRUE(sessao.listas().empty());
    EXPECT_EQ(saida.texto(), "m.lista:1: cria_lista A: out of memory (the module returned the null handle)\n"
                             "m.lista:2: carrega_lista B: out of memory (the module returned the null handle)\n");
    // With the heap back, the same names are free.
    EXPECT_EQ(sessao.executa("cria_lista A", 3), Desfecho::feito);
    EXPECT_EQ(sessao.listas().size(), 1u);
}

// A record found is printed through a list of its own, in the module's
// format; without the heap for it, the lookup prints nothing at all.
TEST(SessionMemory, LookupThatCannotPrintItsRecordIsRefusedWithoutOutput)
{
    teste::DiscoQueEnche disco;
    Recusada saida;
    ASSERT_NE(saida.erros, nullptr);
    Sessao sessao("m.lista", disco);
    sessao.direciona_erros(saida.erros);
    ASSERT_EQ(sessao.executa("cria_lista A", 1), Desfecho::feito);
    ASSERT_EQ(sessao.executa("insere_lista_final A 7 Ana 1 2 3", 2), Desfecho::feito);

    Desfecho pos{};
    Desfecho mat{};
    Desfecho ausente{};
    const std::string impresso = teste::captura_stdout([&] {
        alocador_armado = 1;
        alocador_recusa = 1;
        pos = sessao.executa("consulta_lista_pos A 1", 3);
        mat = sessao.executa("consulta_lista_mat A 7", 4);
        ausente = sessao.executa("consulta_lista_mat A 8", 5);
        alocador_recusa = 0;
        alocador_armado = 0;
    });

    EXPECT_EQ(pos, Desfecho::recusado);
    EXPECT_EQ(mat, Desfecho::recusado);
    EXPECT_EQ(ausente, Desfecho::feito);  // nothing to print: the 0 needs no list
    EXPECT_EQ(impresso, "0\n");
    EXPECT_EQ(saida.texto(), "m.lista:3: consulta_lista_pos A: out of memory (no list to print the record through)\n"
                             "m.lista:4: consulta_lista_mat A: out of memory (no list to print the record through)\n"
                             "m.lista:5: note: no record with matricula 8\n");
}

TEST(SessionMemory, EndingTheSessionReleasesEveryList)
{
    teste::DiscoQueEnche disco;
    disco.arquivos["t.csv"] = "matricula,nome,n1,n2,n3\n1,Ana,1,2,3\n";
    alocador_mallocs = 0;
    alocador_frees = 0;
    {
        Sessao sessao("m.lista", disco);
        alocador_armado = 1;
        sessao.executa("cria_lista A", 1);
        sessao.executa("cria_lista B", 2);
        sessao.executa("carrega_lista C t.csv", 3);
        sessao.executa("cria_lista D", 4);
        sessao.executa("libera_lista D", 5);
        EXPECT_EQ(alocador_mallocs, 4);
        EXPECT_EQ(alocador_frees, 1);
    }
    alocador_armado = 0;
    EXPECT_EQ(alocador_frees, 4);
}

}  // namespace
