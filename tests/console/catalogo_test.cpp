// SPDX-License-Identifier: MIT
// The .mo reader, on the catalogue the build made: read in either byte
// order, and refused when it is cut short or points outside itself.

#include "catalogo.h"
#include "catalogos.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace console;

namespace {

uint32_t trocada(uint32_t v)
{
    return (v >> 24U) | ((v >> 8U) & 0xff00U) | ((v << 8U) & 0xff0000U) | (v << 24U);
}

// The build's catalogue, and its words read and written in its own byte
// order, which is the build machine's and may not be this one's.
class MessageCatalogues : public testing::Test {
protected:
    void SetUp() override
    {
        if (total_de_catalogos == 0)
            GTEST_SKIP() << "built without msgfmt: no catalogue";
        const CatalogoEmbutido &pt = catalogos_embutidos[0];
        mo.assign(pt.mo, pt.mo + pt.tamanho);
        trocado = bruta(0) != 0x950412deU;
    }

    uint32_t bruta(std::size_t onde) const
    {
        uint32_t valor = 0;
        std::memcpy(&valor, mo.data() + onde, sizeof valor);
        return valor;
    }
    uint32_t palavra(std::size_t onde) const { return trocado ? trocada(bruta(onde)) : bruta(onde); }
    void poe_bruta(std::size_t onde, uint32_t valor) { std::memcpy(mo.data() + onde, &valor, sizeof valor); }
    void poe(std::size_t onde, uint32_t valor) { poe_bruta(onde, trocado ? trocada(valor) : valor); }

    std::vector<unsigned char> mo;
    bool trocado = false;
};

TEST_F(MessageCatalogues, FindsTranslationsInEitherByteOrder)
{
    Catalogo nativo;
    ASSERT_TRUE(nativo.abre(mo.data(), mo.size()));
    EXPECT_STREQ(nativo.procura("empty line"), "linha vazia");
    EXPECT_STREQ(nativo.procura(std::string_view("decimal mark\x04.", 14)), ",");
    EXPECT_EQ(nativo.procura("no such message"), nullptr);

    // The same catalogue as a machine of the other byte order writes it: the
    // header's words and both tables' words swapped, the strings as they are.
    const uint32_t total = palavra(8);
    const uint32_t tabelas[] = {palavra(12), palavra(16)};
    for (std::size_t onde = 0; onde < 28; onde += 4)
        poe_bruta(onde, trocada(bruta(onde)));
    for (const uint32_t tabela : tabelas) {
        for (std::size_t k = 0; k < std::size_t{2} * total; ++k)
            poe_bruta(tabela + 4 * k, trocada(bruta(tabela + 4 * k)));
    }
    Catalogo outro;
    ASSERT_TRUE(outro.abre(mo.data(), mo.size()));
    EXPECT_STREQ(outro.procura("empty line"), "linha vazia");
    const char *plural = outro.procura("{1} takes {2} argument, not {3}; usage: {4}");
    ASSERT_NE(plural, nullptr);
    EXPECT_STREQ(outro.forma(plural, 2), "{1} recebe {2} argumentos, não {3}; uso: {4}");
    EXPECT_STREQ(outro.forma(plural, 1), "{1} recebe {2} argumento, não {3}; uso: {4}");
}

TEST_F(MessageCatalogues, RefusesAFileThatIsNotAWholeCatalogue)
{
    const uint32_t originais = palavra(12);
    struct Caso {
        const char *o_que;
        std::size_t onde;  // the word changed (or the size kept, for a cut)
        uint32_t valor;
        bool corta;
    };
    const Caso casos[] = {
        {"cut inside the header", 27, 0, true},
        {"cut inside the tables", originais + 8, 0, true},
        {"another magic number", 0, 0x12345678U, false},
        {"more entries than the file holds", 8, 0x10000000U, false},
        {"a table past the end", 16, 0xfffffff0U, false},
        {"a string past the end", originais + 4, 0xfffffff0U, false},
        {"a string longer than the file", originais, 0xfffffff0U, false},
    };
    const std::vector<unsigned char> inteiro = mo;
    for (const Caso &c : casos) {
        mo = inteiro;
        if (c.corta) {
            mo.resize(c.onde);
        } else {
            poe(c.onde, c.valor);
        }
        Catalogo catalogo;
        EXPECT_FALSE(catalogo.abre(mo.data(), mo.size())) << c.o_que;
        EXPECT_EQ(catalogo.procura("empty line"), nullptr) << c.o_que;
    }
}

}  // namespace
