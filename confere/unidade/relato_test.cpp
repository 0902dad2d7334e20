// SPDX-License-Identifier: MIT
// A sanitizer's report in words: real reports (relatos/, made by refaz.sh
// from the faulty module in relatos/fontes/, built and run as a submission
// is), each told by its kind, the sanitizer's own name for it, and the
// student's file and line.

#include "idioma.h"
#include "relato.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#ifndef LISTA_CONFERE_RELATOS
#error "LISTA_CONFERE_RELATOS names the folder of the reports"
#endif

namespace {

// Reads the report as bytes, so its text reaches the summary unchanged. A missing or empty file
// gives an empty string: the expectation marks the running test as failed and names the report,
// but the function still returns, since gtest's fatal ASSERT forms cannot be used in a function
// that returns a value.
std::string relato(const std::string &nome)
{
    std::ifstream f(std::string(LISTA_CONFERE_RELATOS) + "/" + nome + ".txt", std::ios::binary);
    std::ostringstream texto;
    texto << f.rdbuf();
    EXPECT_FALSE(texto.str().empty()) << "no report " << nome;
    return texto.str();
}

// One row of the table. relato is a report's file name without folder or extension, fonte is the
// file name to look for in it as the student's, which may differ from the one the report was made
// from, and resumo is the whole summary expected, compared to the last character.
struct Caso {
    const char *relato;
    const char *fonte;
    const char *resumo;
};

// How a failing case is named in gtest's output.
std::ostream &operator<<(std::ostream &s, const Caso &c)
{
    return s << c.relato << " with " << c.fonte;
}

class ConfereRelato : public ::testing::TestWithParam<Caso> {};

// Runs once for each row of casos. The summary depends on both arguments: the same report gives a
// place under one source name and none under another.
TEST_P(ConfereRelato, SaysTheKindInWordsThenTheSanitizersNameThenTheStudentsLine)
{
    const Caso &c = GetParam();
    EXPECT_EQ(confere::resumo_do_relato(relato(c.relato), c.fonte), c.resumo);
}

// Each name needs a file in the reports' folder. The places are lines of the sources in
// relatos/fontes/: the leak's :20 is the malloc in cria_lista, where the block was made, and the
// double free's :28 is the free in libera_lista. Moving code there changes these numbers once the
// reports are made again. sem_memoria has no place at all, as its summary ends with the
// sanitizer's words.
const Caso casos[] = {
    // UndefinedBehaviorSanitizer: its first line gives the place.
    {"membro_nulo", "ListaSequencial.c",
     "access through a null pointer (member access within null pointer of type 'struct Lista') "
     "(ListaSequencial.c:33)"},
    {"escrita_nula", "ListaSequencial.c",
     "writing through a null pointer (store to null pointer of type 'int') (ListaSequencial.c:39)"},
    {"leitura_nula", "ListaSequencial.c",
     "reading through a null pointer (load of null pointer of type 'int') (ListaSequencial.c:46)"},
    {"estouro_de_inteiro", "ListaSequencial.c",
     "integer overflow (signed integer overflow: 1 + 2147483647 cannot be represented in type 'int') "
     "(ListaSequencial.c:89)"},
    // AddressSanitizer: read or write, past the end or before the start.
    {"escrita_alem", "ListaSequencial.c",
     "writing past the end of a block (heap-buffer-overflow) (ListaSequencial.c:52)"},
    {"leitura_alem", "ListaSequencial.c",
     "reading past the end of a block (heap-buffer-overflow) (ListaSequencial.c:61)"},
    {"indice_fora", "ListaSequencial.c",
     "reading before the start of a block (heap-buffer-overflow) (ListaSequencial.c:69)"},
    {"uso_apos_liberar", "ListaSequencial.c",
     "reading a block already freed (heap-use-after-free) (ListaSequencial.c:76)"},
    {"escrita_apos_liberar", "ListaSequencial.c",
     "writing to a block already freed (heap-use-after-free) (ListaSequencial.c:83)"},
    {"liberada_duas_vezes", "ListaSequencial.c", "memory freed twice (attempting double-free) (ListaSequencial.c:28)"},
    {"libera_nao_alocado", "ListaSequencial.c",
     "free of an address that malloc did not return (attempting free on address which was not malloc()-ed) "
     "(ListaSequencial.c:109)"},
    {"vazamento", "ListaSequencial.c", "memory leak (detected memory leaks) (ListaSequencial.c:20)"},
    {"pilha_esgotada", "ListaSequencial.c",
     "the stack ran out, as in a recursion that never ends (stack-overflow) (ListaSequencial.c:103)"},
    // A null pointer with an offset is still the zero page; a wild one is not.
    {"segv_nulo", "ListaSequencial.c",
     "writing through a null pointer (SEGV on unknown address) (ListaSequencial.c:122)"},
    {"endereco_invalido", "ListaSequencial.c",
     "writing to an invalid address (SEGV on unknown address) (ListaSequencial.c:116)"},
    {"sem_memoria", "ListaSequencial.c", "more memory than allowed (hard rss limit exhausted)"},
    // The first frames are the C library's strcpy: the place is the
    // student's caller.
    {"strcpy_alem", "ListaSequencial.c",
     "writing past the end of a block (heap-buffer-overflow) (ListaSequencial.c:95)"},
    {"vetor_local", "ListaSequencial.c",
     "writing outside a local array (stack-buffer-overflow) (ListaSequencial.c:139)"},
    {"delete_trocado", "ListaSequencial.cpp",
     "memory freed in a way that does not match how it was allocated (alloc-dealloc-mismatch) "
     "(ListaSequencial.cpp:21)"},
    // A file of another name is never the student's: ListaSequencial.cpp is
    // not ListaSequencial.c, nor is executor.c's frame a place to name.
    {"liberada_duas_vezes", "ListaSequencial.cpp", "memory freed twice (attempting double-free)"},
    {"liberada_duas_vezes", "Sequencial.c", "memory freed twice (attempting double-free)"},
};

// gtest needs a different name for each case, made of letters, digits and underscores. The
// report's name alone would not do, because liberada_duas_vezes stands in three rows, so the row's
// index follows it: the second row is escrita_nula_1.
INSTANTIATE_TEST_SUITE_P(RealReports, ConfereRelato, ::testing::ValuesIn(casos),
                         [](const ::testing::TestParamInfo<Caso> &c) {
                             return std::string(c.param.relato) + "_" + std::to_string(c.index);
                         });

TEST(ConfereRelatoFora, NoReportIsNoSummary)
{
    EXPECT_EQ(confere::resumo_do_relato("", "ListaSequencial.c"), "");
    // A shell's word for a crash and a line shaped like a place, but no sanitizer's mark. A file
    // and line alone must not be taken for a report.
    EXPECT_EQ(confere::resumo_do_relato("Segmentation fault\nListaSequencial.c:3: oops\n", "ListaSequencial.c"), "");
    // The line that announces a deadly signal is not the report itself.
    EXPECT_EQ(confere::resumo_do_relato("AddressSanitizer:DEADLYSIGNAL\n", "ListaSequencial.c"), "");
}

// A module's own output and the sanitizer's report can share one stream, so a summary must look
// for the place from the report onwards.
TEST(ConfereRelatoFora, WhatTheStudentWroteBeforeTheReportIsNotItsPlace)
{
    // This line comes first and names the right file, so a search from the start of the text would
    // answer :1. The answer has to stay :28, as it is without the line.
    const std::string antes = "ListaSequencial.c:1: a line the module printed itself\n";
    EXPECT_EQ(confere::resumo_do_relato(antes + relato("liberada_duas_vezes"), "ListaSequencial.c"),
              "memory freed twice (attempting double-free) (ListaSequencial.c:28)");
}

// A kind that has no words of its own still gives a summary: general words for the sanitizer
// concerned, its own name for the kind, and the place.
TEST(ConfereRelatoFora, AnUnknownKindIsAMemoryErrorWithItsOwnName)
{
    // The kind is what stands between "AddressSanitizer: " and " on address", here
    // use-after-poison. The place comes from the stack frame, with the folder /tmp/x/ dropped and
    // only the file's name kept.
    EXPECT_EQ(confere::resumo_do_relato("==7==ERROR: AddressSanitizer: use-after-poison on address 0x6 at pc 0x5\n"
                                        "    #0 0x5 in f /tmp/x/ListaSequencial.c:9\n",
                                        "ListaSequencial.c"),
              "a memory error (use-after-poison) (ListaSequencial.c:9)");
    // Here the place opens the report's line and has a column: 4:2 becomes :4. The whole message
    // after "runtime error: " is kept as the name.
    EXPECT_EQ(confere::resumo_do_relato("ListaSequencial.c:4:2: runtime error: execution reached an unreachable "
                                        "program point\n",
                                        "ListaSequencial.c"),
              "undefined behaviour (execution reached an unreachable program point) (ListaSequencial.c:4)");
}

// Only the hexadecimal word goes, with one of the spaces around it, so "address 0x602000000011 for
// type" reads "address for type". The 4 of "4 byte alignment" is not an address and stays.
TEST(ConfereRelatoFora, AddressesAreLeftOutOfTheSanitizersWords)
{
    EXPECT_EQ(confere::resumo_do_relato("ListaSequencial.c:8:5: runtime error: load of misaligned address "
                                        "0x602000000011 for type 'int', which requires 4 byte alignment\n",
                                        "ListaSequencial.c"),
              "access at a misaligned address (load of misaligned address for type 'int', which requires 4 byte "
              "alignment) (ListaSequencial.c:8)");
}

// The language is state outside the call, not an argument. The three summaries are therefore made
// first, the language is set back, and only then are they compared, so that the other tests, which
// expect English, are not affected. If pt_BR cannot be set, the assertion ends the test before
// anything is changed back or compared. The sanitizer's words in parentheses stay in English.
TEST(ConfereRelatoFora, TheWordsAreInTheUsersLanguage)
{
    ASSERT_TRUE(console::usa_idioma("pt_BR"));
    const std::string nulo = confere::resumo_do_relato(relato("segv_nulo"), "ListaSequencial.c");
    const std::string duas = confere::resumo_do_relato(relato("liberada_duas_vezes"), "ListaSequencial.c");
    const std::string alem = confere::resumo_do_relato(relato("leitura_alem"), "ListaSequencial.c");
    console::usa_idioma("");
    EXPECT_EQ(nulo, "escrita por um ponteiro nulo (SEGV on unknown address) (ListaSequencial.c:122)");
    EXPECT_EQ(duas, "memória liberada duas vezes (attempting double-free) (ListaSequencial.c:28)");
    EXPECT_EQ(alem, "leitura além do fim de um bloco (heap-buffer-overflow) (ListaSequencial.c:61)");
}

}  // namespace
