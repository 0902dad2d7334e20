// SPDX-License-Identifier: MIT
// An interface that differs, said field by field and declaration by
// declaration: the checker's own description against the probe's of a
// course's header (which agrees) and of one that differs in every way a
// student's may (cabecalhos/), and against descriptions that are not whole.

#include "ListaSequencial.h"
// The probe reads the declarations above.
#include "cabecalhos/descricoes.h"
#include "idioma.h"
#include "interface.h"
#include "sonda.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Frases = std::vector<std::string>;

TEST(ConfereInterface, TheChecker_sOwnAndACourse_sHeaderAgree)
{
    // An empty vector is how agreement is reported. Comparing the description with itself is the
    // baseline, since a phrase here could only come from the comparison.
    EXPECT_EQ(confere::diferencas_da_interface(sonda::descricao_da_interface(), sonda::descricao_da_interface()),
              Frases{});
    // No const on the list, int for the numbers, struct aluno for aluno.
    EXPECT_EQ(confere::diferencas_da_interface(sonda::descricao_da_interface(), descricao_do_curso()), Frases{});
}

TEST(ConfereInterface, NamesEachFieldAndDeclarationExpectedAndFound)
{
    // Adjacent literals are joined with nothing between them, so the space at each break has to
    // stand inside one of the two.
    const char *const ordenada = "insere_lista_ordenada should be int insere_lista_ordenada(Lista *, aluno); your "
                                 "header declares int insere_lista_ordenada(Lista *, aluno *)";
    const char *const remove = "remove_lista should be int remove_lista(Lista *, int); your header declares int "
                               "remove_lista(Lista *, float)";
    const char *const consulta = "consulta_lista_pos should be int consulta_lista_pos(const Lista *, int, aluno *); "
                                 "your header declares aluno consulta_lista_pos(const Lista *, int)";
    // The vectors are compared whole, so order and count matter as much as wording: the struct,
    // its fields, then its functions. The numbers follow from alignment. Thirty characters at
    // offset 4 end at 34, so the first float goes to 36 and three floats end at 48. In the
    // differing header twenty characters end at 24, a double takes 24 to 32, a float 32 to 36, and
    // padding to a multiple of 8 gives 40. The field n2 has the right type there and is still
    // reported, for its offset alone.
    const Frases esperadas = {
        "struct aluno should be 48 bytes; in your module it is 40 bytes",
        "the field nome of struct aluno should be char[30] at offset 4; in your module it is char[20] at offset 4",
        "the field n1 of struct aluno should be float at offset 36; in your module it is double at offset 24",
        "the field n2 of struct aluno should be float at offset 40; in your module it is float at offset 32",
        "struct aluno has no field n3",
        ordenada,
        remove,
        consulta,
        "imprime_lista should be void imprime_lista(const Lista *); your header declares it with another type",
    };
    EXPECT_EQ(confere::diferencas_da_interface(sonda::descricao_da_interface(), descricao_do_errado()), esperadas);
}

TEST(ConfereInterface, ATypeTheProbeDoesNotNameIsSaidByItsSize)
{
    const std::string esperada = "field n1 offset 36 size 4 type float\n";
    // With `?` for a type there is no name to print, so the phrase falls back on the size. The
    // offset agrees in both cases, so it is the type that makes the difference.
    EXPECT_EQ(confere::diferencas_da_interface(esperada, "field n1 offset 36 size 8 type ?\n"),
              Frases{"the field n1 of struct aluno should be float at offset 36; in your module it is a type of 8 "
                     "bytes at offset 36"});
    // A size of 1 takes the singular, "byte".
    EXPECT_EQ(confere::diferencas_da_interface(esperada, "field n1 offset 36 size 1 type ?\n"),
              Frases{"the field n1 of struct aluno should be float at offset 36; in your module it is a type of 1 "
                     "byte at offset 36"});
}

TEST(ConfereInterface, ADescriptionThatIsNotWholeIsSaidSo)
{
    const std::string esperada = sonda::descricao_da_interface();
    // Nothing described gives one phrase, not one for each field and function that is missing.
    EXPECT_EQ(confere::diferencas_da_interface(esperada, ""),
              Frases{"the probe built with your header described nothing"});
    // The cut runs from the last function's line to the end of the text. It leaves out one
    // declaration because imprime_lista is described last; a function described after it would add
    // a second phrase below.
    std::string sem_ultima = esperada.substr(0, esperada.rfind("function imprime_lista"));
    EXPECT_EQ(confere::diferencas_da_interface(esperada, sem_ultima),
              Frases{"the probe built with your header did not describe imprime_lista"});
    // A line that names its field but stops before size and type counts as unreadable, which is
    // kept apart from a field that is absent.
    EXPECT_EQ(confere::diferencas_da_interface("field nome offset 4 size 30 type char[30]\n", "field nome offset 4\n"),
              Frases{"the field nome of struct aluno could not be read from your header"});
}

TEST(ConfereInterface, SpeaksTheUsersLanguage)
{
    ASSERT_TRUE(console::usa_idioma("pt_BR"));
    const Frases ditas = confere::diferencas_da_interface(sonda::descricao_da_interface(), descricao_do_errado());
    // This stands before the ASSERT below, which leaves the test when it fails and would skip it.
    // The phrases are already built, so the change does not touch them.
    console::usa_idioma("");
    // Asserted, not expected, because the indexes below go up to 8 and would read past the end of
    // a shorter vector.
    ASSERT_EQ(ditas.size(), 9U);
    EXPECT_EQ(ditas[0], "struct aluno deveria ter 48 bytes; no seu módulo tem 40 bytes");
    EXPECT_EQ(ditas[1], "o campo nome de struct aluno deveria ser char[30] no deslocamento 4; no seu módulo é char[20] "
                        "no deslocamento 4");
    EXPECT_EQ(ditas[4], "falta o campo n3 em struct aluno");
    EXPECT_EQ(ditas[6], "remove_lista deveria ser int remove_lista(Lista *, int); o seu cabeçalho declara int "
                        "remove_lista(Lista *, float)");
    EXPECT_EQ(ditas[8], "imprime_lista deveria ser void imprime_lista(const Lista *); o seu cabeçalho a declara com "
                        "outro tipo");
}

}  // namespace
