// SPDX-License-Identifier: MIT
// The session: results on stdout, one diagnostic per refused line, and a
// refused line that leaves every list and every file as it was.

#include "arquivos_de_teste.h"
#include "comandos.h"
#include "csv.h"
#include "idioma.h"
#include "interrupcao.h"
#include "lista_teste.h"
#include "registro.h"
#include "sessao.h"
#include "texto.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string_view>
#include <tuple>

using namespace console;
using namespace std::string_literals;

namespace {

// Runs single command lines through a Sessao and compares three results with expected values: the
// text on stdout, the text on the error stream, and the returned Desfecho. Lines go through roda,
// which captures stdout, reads the diagnostics back from a temporary file and advances the line
// number that diagnostics carry. The disk is an object held in memory, so tests plant files, read
// saved bytes and fill it up without touching real files. Tests that must show nothing changed
// compare a snapshot of lists and disk before and after. The language set by usa_idioma lives
// outside the session, so tests that change it set it back.
class SessaoDeTeste : public ::testing::Test {
protected:
    // The initialisers run in the order the members are declared, so the temporary file and the
    // disk exist before the session that is given the disk.
    SessaoDeTeste() : erros_(teste::arquivo_temporario()), sessao_("teste.lista", disco_)
    {
        if (erros_ != nullptr)
            sessao_.direciona_erros(erros_);
    }
    // The stream is closed here while sessao_ is destroyed only after this body, so no line may be
    // run from this point on.
    ~SessaoDeTeste() override
    {
        if (erros_ != nullptr)
            std::fclose(erros_);
    }

    // Runs one line; returns its stdout and, in `erros`, its stderr.
    std::string roda(const std::string &linha, Desfecho &desfecho, std::string &erros)
    {
        // The same temporary file serves each line and is not truncated. Writing from the start
        // again makes the final position equal to the length of this line's diagnostics; older,
        // longer text may remain after it but is not read.
        std::rewind(erros_);
        // The number is raised before use, so the first line is 1, and blank or refused lines
        // count too. Tests that read numero_ after the call get the number this line ran under.
        std::string saida = teste::captura_stdout([&] { desfecho = sessao_.executa(linha, ++numero_); });
        std::fflush(erros_);
        // With writing begun at offset 0, the position is the byte count: a line that wrote
        // nothing gives 0 and leaves erros empty, whatever an earlier line left in the file.
        const long n = std::ftell(erros_);
        erros.assign(static_cast<size_t>(n), '\0');
        // A stream opened for both writing and reading needs a flush or a reposition between the
        // two, and the read must start at the first diagnostic.
        std::rewind(erros_);
        // A short read puts a marker in place of the text, so the caller's comparison fails with a
        // readable reason instead of matching partial output.
        if (n > 0 && std::fread(&erros[0], 1, erros.size(), erros_) != erros.size())
            erros = "<could not read stderr>";
        std::rewind(erros_);
        return saida;
    }

    // The strict form, for lines that must succeed without a word on stderr. Setup lines go
    // through it as well, so a broken setup is reported with the line that caused it. A line that
    // succeeds with a note, such as a lookup past the end, needs the three-argument form. The
    // checks are EXPECT, so the test goes on after a failure.
    std::string roda(const std::string &linha)
    {
        Desfecho desfecho = Desfecho::feito;
        std::string erros;
        std::string saida = roda(linha, desfecho, erros);
        EXPECT_EQ(desfecho, Desfecho::feito) << linha << ": " << erros;
        EXPECT_EQ(erros, "") << linha;
        return saida;
    }

    // A copy of the lists and the files as they are now; two of them compared with == show whether
    // a line changed either.
    teste::Retrato retrato() const { return teste::retrato_de(sessao_, disco_); }

    std::FILE *erros_;
    // Files are kept by name in `arquivos`, which tests both fill and inspect. Setting
    // `disco_cheio` makes a save fail for lack of space.
    teste::DiscoQueEnche disco_;
    // Must stay declared after disco_: it is built with that disk, and being destroyed first it
    // does not outlive it.
    Sessao sessao_;
    // The number of the last line run, 0 before the first. Expected prefixes such as
    // "teste.lista:6: " are built from it.
    long numero_ = 0;
};

// The session's behaviours, each a suite of tests on a fresh session.
using SessionResults = SessaoDeTeste;
using SessionRefusals = SessaoDeTeste;
using SessionSuggestions = SessaoDeTeste;
using SessionHelp = SessaoDeTeste;
using SessionFiles = SessaoDeTeste;
using SessionInterruptions = SessaoDeTeste;
using SessionFirstMistakes = SessaoDeTeste;

TEST_F(SessionResults, OperationsPrintTheirValueAndCopiedRecords)
{
    EXPECT_EQ(roda("cria_lista A"), "");
    EXPECT_EQ(roda("insere_lista_final A 7 \"Ana Maria\" 10 9.25 8"), "1\n");
    EXPECT_EQ(roda("insere_lista_inicio A 3 Bia 1 2 3"), "1\n");
    EXPECT_EQ(roda("tamanho_lista A"), "2\n");
    EXPECT_EQ(
        roda("consulta_lista_mat A 7"),
        "1\nMatricula: 7\nNome: Ana Maria\nNotas: 10.000000 9.250000 8.000000\n-------------------------------\n");
    // A position past the end is a successful command with result 0 and a note on stderr, so this
    // call takes the form that hands the note back.
    Desfecho desfecho = Desfecho::feito;
    std::string nota;
    EXPECT_EQ(roda("consulta_lista_pos A 3", desfecho, nota), "0\n");
    // The 6 counts the lines run so far: one creation, two insertions, the length, the lookup by
    // matricula, and this one.
    EXPECT_EQ(nota, "teste.lista:6: note: position 3 is past the end (the list has 2 records)\n");
    // Bia comes first although she was added second, because she was inserted at the start of the
    // list.
    EXPECT_EQ(roda("imprime_lista A"), "Matricula: 3\nNome: Bia\nNotas: 1.000000 2.000000 3.000000\n"
                                       "-------------------------------\nMatricula: 7\nNome: Ana Maria\n"
                                       "Notas: 10.000000 9.250000 8.000000\n-------------------------------\n");
    EXPECT_EQ(roda("salva_lista A t.csv rfc4180"), "2\n");
    // The file holds grades in short form, 9.25 and 10, where the printed record shows six
    // decimals, 9.250000 and 10.000000.
    EXPECT_EQ(disco_.arquivos["t.csv"], "matricula,nome,n1,n2,n3\n3,Bia,1,2,3\n7,Ana Maria,10,9.25,8\n");
    // B was not created beforehand: loading makes the list, and a name already in use is refused.
    // The dialect is not given, since the command takes only a list and a file.
    EXPECT_EQ(roda("carrega_lista B t.csv"), "2\n");
    EXPECT_EQ(roda("listas"), "A: 2 of 100 records\nB: 2 of 100 records\n");
    EXPECT_EQ(roda("libera_lista A"), "");
    EXPECT_EQ(roda("listas"), "B: 2 of 100 records\n");
}

TEST_F(SessionResults, TheTableSaysWhenAListIsEmptyOrFull)
{
    roda("cria_lista A");
    EXPECT_EQ(roda("mostra_lista A"), "A: 0 of 100 records (empty)\n");
    // Fills the list to exactly its capacity. Each insertion goes through the strict roda, so a
    // full-list note before the hundredth record would fail here.
    for (int mat = 1; mat <= 100; ++mat)
        roda("insere_lista_final A " + std::to_string(mat) + " x 1 2 3");
    const std::string tabela = roda("mostra_lista A");
    // Only the heading is compared, because a list with records prints its table below it. The
    // empty list above prints the heading alone, so there the whole output is compared.
    EXPECT_EQ(tabela.substr(0, tabela.find('\n')), "A: 100 of 100 records (full)");
    roda("remove_lista_final A");
    const std::string quase = roda("mostra_lista A");
    // At 99 records neither mark applies: "(full)" goes as soon as one place is free, and
    // "(empty)" is for 0 alone.
    EXPECT_EQ(quase.substr(0, quase.find('\n')), "A: 99 of 100 records");
}

// A result of 0, and the null handle's, stays where it is on stdout, and a
// note says why; a 0 that answers a question needs none.
TEST_F(SessionResults, AZeroResultSaysWhyInANote)
{
    // Four lists cover the reasons for a 0: V is empty, U has one record for the singular wording,
    // A has three with matriculas 7, 9 and 3, and C is filled to 100.
    roda("cria_lista V");
    roda("cria_lista U");
    roda("insere_lista_final U 5 Eva 1 2 3");
    roda("cria_lista A");
    roda("insere_lista_final A 7 Ana 1 2 3");
    roda("insere_lista_final A 9 Bia 1 2 3");
    roda("insere_lista_final A 3 Caio 1 2 3");
    roda("cria_lista C");
    for (int mat = 1; mat <= 100; ++mat)
        roda("insere_lista_final C " + std::to_string(mat) + " x 1 2 3");
    const char *const cheia = "note: the list is full (100 records); nothing was inserted";
    const char *const vazia = "note: the list is empty; nothing was removed";
    // The rows run in order on the same lists. The two removals that succeed on A stand last,
    // because earlier rows expect it to have 3 records. An empty third field means that no note
    // may appear, as when the 0 is itself the answer to lista_cheia or tamanho_lista.
    const std::tuple<const char *, const char *, const char *> casos[] = {
        {"insere_lista_final C 101 x 1 2 3", "0\n", cheia},
        {"insere_lista_inicio C 101 x 1 2 3", "0\n", cheia},
        {"insere_lista_ordenada C 101 x 1 2 3", "0\n", cheia},
        {"remove_lista A 8", "0\n", "note: no record with matricula 8; nothing was removed"},
        {"remove_lista_otimizado A -8", "0\n", "note: no record with matricula -8; nothing was removed"},
        {"remove_lista V 8", "0\n", vazia},
        {"remove_lista_inicio V", "0\n", vazia},
        {"remove_lista_final V", "0\n", vazia},
        {"consulta_lista_pos A 12", "0\n", "note: position 12 is past the end (the list has 3 records)"},
        {"consulta_lista_pos U 2", "0\n", "note: position 2 is past the end (the list has 1 record)"},
        {"consulta_lista_pos V 1", "0\n", "note: position 1 is past the end (the list is empty)"},
        {"consulta_lista_pos A 0", "0\n", "note: positions start at 1; there is no position 0"},
        {"consulta_lista_pos A -2", "0\n", "note: positions start at 1; there is no position -2"},
        {"consulta_lista_mat A 8", "0\n", "note: no record with matricula 8"},
        {"tamanho_lista V", "0\n", ""},
        {"lista_cheia A", "0\n", ""},
        {"lista_vazia A", "0\n", ""},
        {"tamanho_lista NULL", "-1\n", "note: NULL is the null handle (no list), so tamanho_lista returns -1"},
        {"lista_vazia NULL", "-1\n", "note: NULL is the null handle (no list), so lista_vazia returns -1"},
        {"insere_lista_final NULL 1 x 1 2 3", "0\n",
         "note: NULL is the null handle (no list), so insere_lista_final returns 0"},
        {"consulta_lista_mat NULL 1", "0\n",
         "note: NULL is the null handle (no list), so consulta_lista_mat returns 0"},
        {"remove_lista A 7", "1\n", ""},
        {"remove_lista_inicio A", "1\n", ""},
    };
    for (const auto &[linha, saida, nota] : casos) {
        SCOPED_TRACE(linha);
        // Starts at the opposite of the expected outcome, so feito can only have come from the
        // run.
        Desfecho desfecho = Desfecho::recusado;
        std::string erros;
        EXPECT_EQ(roda(linha, desfecho, erros), saida);
        EXPECT_EQ(desfecho, Desfecho::feito);
        // Built after the run, when numero_ is this line's number. The setup takes 108 lines (4
        // creations, 4 single insertions, 100 for C), so the first row expects "teste.lista:109:
        // note: the list is full (100 records); nothing was inserted".
        const std::string esperado = "teste.lista:" + std::to_string(numero_) + ": " + nota + "\n";
        EXPECT_EQ(erros, *nota == '\0' ? "" : esperado);
    }
}

// The name columns of mostra_lista's rows line up on a terminal: a name
// decomposed into letters and accents, or with a wide character, is padded
// by the columns it takes.
TEST_F(SessionResults, TheTablePadsNamesByTheirColumns)
{
    // The four names differ in bytes as well as in columns. José is 5 bytes with one composed
    // letter and 6 with a separate accent, yet takes 4 columns both times; the two wide characters
    // are 6 bytes and 4 columns; Ana with the emoji is 8 bytes and 6 columns. Padding by bytes or
    // by code points would misalign them.
    roda("cria_lista A");
    roda("insere_lista_final A 1 José 1 2 3");
    roda("insere_lista_final A 2 \"Jose\u0301\" 1 2 3");
    roda("insere_lista_final A 3 \"\u5F20\u4F1F\" 1 2 3");
    roda("insere_lista_final A 4 \"Ana \U0001F600\" 1 2 3");
    const std::string tabela = roda("mostra_lista A");
    // Each name and the columns a terminal gives it.
    const std::pair<std::string, size_t> nomes[] = {
        {"José", 4}, {"Jose\u0301", 4}, {"\u5F20\u4F1F", 4}, {"Ana \U0001F600", 6}};
    // Walks through the buffer of `tabela`, which must stay alive and unchanged while the pointer
    // and the views made from it are in use.
    const char *linha = tabela.c_str();
    linha = std::strchr(linha, '\n') + 1;  // the heading
    linha = std::strchr(linha, '\n') + 1;  // the columns' titles
    for (const auto &[nome, largura] : nomes) {
        SCOPED_TRACE(nome);
        const std::string_view fila(linha, static_cast<size_t>(std::strchr(linha, '\n') - linha));
        const size_t inicio = fila.find(nome);
        // An assertion rather than an expectation: a name that is not in the row gives npos, and
        // the offset computed from it below would be meaningless.
        ASSERT_NE(inicio, std::string_view::npos) << fila;
        const std::string_view depois = fila.substr(inicio + nome.size());
        // The name column is maior_nome columns wide plus one blank before the next column. The
        // blanks after a name are what its columns leave over, so the name of 6 columns is
        // followed by two fewer than the names of 4.
        EXPECT_EQ(depois.find_first_not_of(' '), maior_nome + 1 - largura) << fila;
        // The view leaves out the newline, so one more byte is skipped to reach the next row.
        linha += fila.size() + 1;
    }
}

TEST_F(SessionResults, SairEndsTheSessionAndBlankLinesDoNothing)
{
    Desfecho desfecho = Desfecho::feito;
    std::string erros;
    EXPECT_EQ(roda("   ", desfecho, erros), "");
    EXPECT_EQ(desfecho, Desfecho::feito);
    // The comment mark comes before the word, so sair is not run and the session goes on.
    EXPECT_EQ(roda("# sair", desfecho, erros), "");
    EXPECT_EQ(desfecho, Desfecho::feito);
    // Leading blanks, a trailing comment and the carriage return of a CRLF line ending must not
    // hide the command.
    EXPECT_EQ(roda("  sair  # bye\r", desfecho, erros), "");
    EXPECT_EQ(desfecho, Desfecho::sair);
    EXPECT_EQ(erros, "");
}

TEST_F(SessionRefusals, ChangesNoListAndNoFile)
{
    roda("cria_lista A");
    roda("insere_lista_final A 1 Ana 1 2 3");
    roda("insere_lista_final A 2 Bia 4 5 6");
    roda("cria_lista Vazia");
    roda("salva_lista A antiga.csv rfc4180");
    // The third line of this file has 4 fields where the heading has 5, so loading must stop there
    // even though the second line is good. The expected message names the file and that line,
    // "ruim.csv:3".
    disco_.arquivos["ruim.csv"] = "matricula,nome,n1,n2,n3\n1,A,1,2,3\n2,B,1,2\n";
    // Each pair is a line and a fragment its diagnostic must contain. They are std::string because
    // some lines hold a zero byte: the s suffix keeps what follows \0, where a plain literal would
    // be cut at it. The name of 30 bytes is the alphabet plus four digits, one byte over the limit
    // of 29.
    const std::pair<std::string, std::string> casos[] = {
        {"cria_lista A", "a list named A already exists"},
        {"cria_lista NULL", "NULL is the null handle"},
        {"cria_lista 1A", "\"1A\" is not a list name"},
        {"libera_lista Z", "no list named Z"},
        {"insere_lista_final A 3 Caio 1 2", "takes 6 arguments, not 5; usage: insere_lista_final LIST"},
        {"salva_lista A outro.csv excel", "unknown dialect \"excel\" (rfc4180 or br)"},
        {"salva_lista A a.csv b.csv br", "not 4; usage: salva_lista LIST FILE [DIALECT]"},
        {"insere_lista_final A 3 Caio 1 2 3 4", "not 7"},
        {"insere_lista_ordenada A 3 Caio 1 2 nan", "n3 \"nan\""},
        {"insere_lista_inicio A x Caio 1 2 3", "matricula \"x\""},
        {"insere_lista_final A 3 \"abcdefghijklmnopqrstuvwxyz1234\" 1 2 3",
         "is 30 bytes (30 characters); at most 29 bytes fit"},
        {"insere_lista_final A 3 \"Ca\0o\" 1 2 3"s, "holds the control character U+0000; a name is plain text"},
        {"insere_lista_final A 3 \"Caio 1 2 3", "unterminated quote"},
        // A terminal in Latin-1 sends é as one byte: saved, it would not read back.
        {"insere_lista_final A 3 \"Jos\xe9\" 1 2 3", "name \"Jos\xe9\" is not UTF-8 text"},
        {"remove_lista A 99999999999", "matricula \"99999999999\""},
        {"remove_lista_inicio Z", "no list named Z"},
        {"remove_lista_final", "usage: remove_lista_final LIST"},
        {"consulta_lista_pos A -", "position \"-\""},
        {"salva_lista A pasta/", "cannot save pasta/: Is a directory"},
        {"salva_lista NULL x.csv", "needs a list"},
        {"carrega_lista B ruim.csv", "ruim.csv:3: 4 fields"},
        {"carrega_lista B falta.csv", "cannot load falta.csv: No such file or directory"},
        {"salva_lista A", "salva_lista takes 2 or 3 arguments, not 1; usage: salva_lista LIST FILE [DIALECT]"},
        {"salva_lista A x.csv excel", "unknown dialect \"excel\" (rfc4180 or br)"},
        {"ajuda a b", "ajuda takes 0 or 1 arguments, not 2"},
        {"carrega_lista A antiga.csv", "a list named A already exists"},
        {"mostra_lista Z", "no list named Z"},
        {"imprime_lista Z", "no list named Z"},
        {"inserir A", "unknown command \"inserir\""},
        {"cria\0lista A"s, "unknown command \"cria\\x00lista\""},
        {"ajuda inserir", "unknown command \"inserir\""},
        {"sair 1", "usage: sair"},
    };
    for (const auto &[linha, motivo] : casos) {
        SCOPED_TRACE(linha);
        // Taken anew for each line, so a change is blamed on the line that made it and not on the
        // ones after.
        const teste::Retrato antes = retrato();
        Desfecho desfecho = Desfecho::feito;
        std::string erros;
        EXPECT_EQ(roda(linha, desfecho, erros), "");
        EXPECT_EQ(desfecho, Desfecho::recusado);
        const std::string prefixo = "teste.lista:" + std::to_string(numero_) + ": ";
        // rfind with position 0 matches only at the very start, so this checks that the diagnostic
        // opens with the source name and the line number.
        EXPECT_EQ(erros.rfind(prefixo, 0), 0u) << erros;
        EXPECT_NE(erros.find(motivo), std::string::npos) << erros;
        // One newline means one diagnostic: a refusal may not be followed by a second message or
        // spread over several lines.
        EXPECT_EQ(std::count(erros.begin(), erros.end(), '\n'), 1) << erros;
        EXPECT_TRUE(retrato() == antes);
    }
    // Comes last because the flag stays set for the rest of the test. The target already exists
    // from the setup, so the snapshot also shows that a failed save keeps the old contents of
    // antiga.csv.
    disco_.disco_cheio = true;
    const teste::Retrato antes = retrato();
    Desfecho desfecho = Desfecho::feito;
    std::string erros;
    EXPECT_EQ(roda("salva_lista A antiga.csv", desfecho, erros), "");
    EXPECT_EQ(desfecho, Desfecho::recusado);
    EXPECT_NE(erros.find("cannot save antiga.csv: No space left on device"), std::string::npos) << erros;
    EXPECT_TRUE(retrato() == antes);
}

// ajuda, and ajuda on each command, read on an 80-column terminal in each
// language: no line takes more columns on a terminal.
TEST_F(SessionHelp, FitsEightyColumnsInEveryLanguage)
{
    // The empty name selects the English messages. It goes first, so English has been checked in
    // full by the time a missing catalogue skips the rest of the test.
    for (const char *idioma : {"", "pt_BR"}) {
        if (!usa_idioma(idioma))
            GTEST_SKIP() << "no catalogue for " << idioma;
        std::string texto = roda("ajuda");
        // The commands come from the program's own table, so a command added there has its help
        // measured without a change here.
        for (const Comando &c : comandos())
            texto += roda("ajuda " + std::string(c.nome));
        // Set back before the checks, since all the text is already gathered and the setting would
        // otherwise carry over to other tests.
        usa_idioma("");
        std::size_t inicio = 0;
        while (inicio < texto.size()) {
            // The last line may lack a newline; find then gives npos, and the minimum brings it
            // down to the end of the text.
            const std::size_t fim = std::min(texto.find('\n', inicio), texto.size());
            const std::string_view linha(texto.data() + inicio, fim - inicio);
            // Columns are counted, not bytes: an accented letter takes two bytes or more in UTF-8
            // but one column on the screen.
            EXPECT_LE(colunas(linha), 80u) << idioma << ": " << linha;
            inicio = fim + 1;
        }
    }
}

// The mistakes of a student's first hour at the prompt, each with the
// answer that says what to do, in every language: the line as it should
// be, the reason for a 0, a number or a name as it is expected.
TEST_F(SessionFirstMistakes, EachGetsAnAnswerThatSaysWhatToDo)
{
    // `saida` also decides the expected outcome: when empty, the line must be refused. The two
    // messages are given whole, without the line prefix, and are empty where nothing may be said.
    struct Caso {
        const char *linha;
        std::string saida;
        const char *ingles;
        const char *portugues;
    };
    const std::string ana = "Matricula: 7\nNome: Ana Paula\nNotas: 8.000000 9.000000 10.000000\n"
                            "-------------------------------\n";
    const std::string bia = "Matricula: 8\nNome: Bia\nNotas: 1.000000 2.000000 3.000000\n"
                            "-------------------------------\n";
    // The rows are one conversation on the list turma, and their order matters. The unquoted Ana
    // Paula is refused, the same name in curly quotes goes in, and Bia follows, which puts her at
    // position 2. The last row counts 2 records, so no row in between may add or remove one.
    const Caso casos[] = {
        {"insere_lista_final turma 7 Ana Paula 8 9 10", "",
         "insere_lista_final takes 6 arguments, not 7; usage: insere_lista_final LIST MATRICULA NAME N1 N2 N3; "
         "a name with blanks goes in quotes: insere_lista_final turma 7 \"Ana Paula\" 8 9 10",
         "insere_lista_final recebe 6 argumentos, n\u00e3o 7; uso: insere_lista_final LISTA MATR\u00cdCULA NOME "
         "N1 N2 N3; um nome com espa\u00e7os vai entre aspas: insere_lista_final turma 7 \"Ana Paula\" 8 9 10"},
        {"insere_lista_final turma 7 \u201cAna Paula\u201d 8 9 10", "1\n", "", ""},
        {"consulta_lista_mat turma 7", "1\n" + ana, "", ""},
        {"insere_lista_final turma 8 \u201cBia\u201d 1 2 3", "1\n", "", ""},
        {"consulta_lista_pos turma 2", "1\n" + bia, "", ""},
        {"insere_lista_final L 9 Caio 1 2 3", "", "no list named L (create it with cria_lista L)",
         "n\u00e3o h\u00e1 lista chamada L (crie-a com cria_lista L)"},
        {"mostra turma", "", "unknown command \"mostra\"; did you mean mostra_lista?",
         "comando desconhecido \"mostra\"; voc\u00ea quis dizer mostra_lista?"},
        {"cria_lista A\u00e7\u00e3o", "",
         "\"A\u00e7\u00e3o\" is not a list name (use only letters without accents, digits and _, and do not "
         "start with a digit; at most 31 characters)",
         "\"A\u00e7\u00e3o\" n\u00e3o \u00e9 um nome de lista (use s\u00f3 letras sem acento, d\u00edgitos e _, "
         "e n\u00e3o comece com d\u00edgito; no m\u00e1ximo 31 caracteres)"},
        {"insere_lista_final turma 9 Caio 10,0,1 2 3", "",
         "n1 \"10,0,1\" is not a grade; a grade is a number, such as 8.5 or 8,5",
         "n1 \"10,0,1\" n\u00e3o \u00e9 uma nota; uma nota \u00e9 um n\u00famero, como 8,5 ou 8.5"},
        {"insere_lista_final turma 9 Caio \"8 \" 2 3", "",
         "n1 \"8 \" is not a grade; a grade is a number, such as 8.5 or 8,5",
         "n1 \"8 \" n\u00e3o \u00e9 uma nota; uma nota \u00e9 um n\u00famero, como 8,5 ou 8.5"},
        {"insere_lista_final turma \"\" Caio 1 2 3", "",
         "matricula \"\" is not a whole number (such as 42 or -7, from -2147483648 to 2147483647)",
         "matr\u00edcula \"\" n\u00e3o \u00e9 um n\u00famero inteiro (como 42 ou -7, de -2147483648 a "
         "2147483647)"},
        {"remove_lista turma 99", "0\n", "note: no record with matricula 99; nothing was removed",
         "aviso: n\u00e3o h\u00e1 registro com matr\u00edcula 99; nada foi removido"},
        {"consulta_lista_pos turma 5", "0\n", "note: position 5 is past the end (the list has 2 records)",
         "aviso: a posi\u00e7\u00e3o 5 passa do fim (a lista tem 2 registros)"},
    };
    for (const char *idioma : {"", "pt_BR"}) {
        if (!usa_idioma(idioma))
            GTEST_SKIP() << "no catalogue for " << idioma;
        // Created for each language and freed after the rows, so both languages start from an
        // empty list in the same session.
        roda("cria_lista turma");
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(idioma) + ": " + c.linha);
            Desfecho desfecho = Desfecho::feito;
            std::string erros;
            const std::string saida = roda(c.linha, desfecho, erros);
            const std::string resposta = *idioma == '\0' ? c.ingles : c.portugues;
            // No row succeeds without printing, so an empty expected output can stand for a
            // refusal.
            EXPECT_EQ(desfecho, c.saida.empty() ? Desfecho::recusado : Desfecho::feito);
            EXPECT_EQ(saida, c.saida);
            EXPECT_EQ(erros, resposta.empty() ? "" : "teste.lista:" + std::to_string(numero_) + ": " + resposta + "\n");
        }
        roda("libera_lista turma");
        usa_idioma("");
    }
}

TEST_F(SessionSuggestions, NamesTheNearestCommand)
{
    // The rows reach the answer in different ways. The beginning of one name suggests that name,
    // and a beginning shared by two names suggests both. quit has only one letter in the same
    // place as sair, so closeness of spelling does not explain its row. A word with nothing near
    // gets the hint to type ajuda.
    const std::pair<std::string, std::string> casos[] = {
        {"insere_lista_fina", "did you mean insere_lista_final?"},
        {"remove_lista_otimisado", "did you mean remove_lista_otimizado?"},
        {"consulta", "did you mean consulta_lista_pos or consulta_lista_mat?"},
        {"quit", "did you mean sair?"},
        {"xyzzy", "(type ajuda to see the commands)"},
    };
    for (const auto &[palavra, sugestao] : casos) {
        Desfecho desfecho = Desfecho::feito;
        std::string erros;
        roda(palavra + " A", desfecho, erros);
        EXPECT_NE(erros.find(sugestao), std::string::npos) << erros;
    }
}

TEST_F(SessionFiles, LoadGivesTheListThatWasSaved)
{
    roda("cria_lista A");
    // The session unquotes this to a name holding a comma and double quotes, which the file must
    // quote in turn. The grades include 1e-45 and 3.4028235e38, at the small and large ends of
    // single precision, so a save that dropped digits would not give the same values back.
    roda("insere_lista_final A 5 \"Silva, \\\"Zé\\\"\" 0.1 1e-45 3.4028235e38");
    // An empty name, a negative matricula and a negative zero must come back too, not as a missing
    // field or a plain 0.
    roda("insere_lista_final A -5 \"\" -0 7 8");
    roda("salva_lista A a.csv rfc4180");
    roda("carrega_lista B a.csv");
    const teste::Retrato e = retrato();
    // Stops the test before the indexing below if the load did not add the second list.
    ASSERT_EQ(e.listas.size(), 2u);
    // The second member is the records' bytes, so this is stricter than comparing values: -0 and 0
    // compare equal as numbers but differ here.
    EXPECT_EQ(e.listas[0].second, e.listas[1].second);
    // Two lists that both came out empty would also be equal; the size shows that both records are
    // there.
    EXPECT_EQ(e.listas[0].second.size(), 2 * sizeof(aluno));
}

// A list made in the session has no dialect of its own: saved without one,
// it gets the one whose decimal mark the user writes (the locale's, else the
// messages' language's), and a note says which; a loaded list keeps its own.
TEST_F(SessionFiles, ADialectIsChosenByTheUsersDecimalMarkAndSaidSo)
{
    // `marca` is the decimal mark taken from the locale, with '\0' for none known. `cabecalho` is
    // how the saved file must begin, which tells the dialects apart: br opens with a byte order
    // mark, separates with semicolons and ends lines with CRLF.
    struct Caso {
        char marca;
        const char *idioma;
        const char *cabecalho;
        const char *nota;
    };
    // The first two rows set the mark against the language, and the mark wins: a comma under
    // English gives br, a point under pt_BR gives rfc4180. The last two have no mark, so the
    // language decides.
    const Caso casos[] = {
        {',', "", "\xef\xbb\xbfmatricula;nome;n1;n2;n3\r\n", "was saved as br"},
        {'.', "pt_BR", "matricula,nome,n1,n2,n3\n", "foi salvo como rfc4180"},
        {'\0', "pt_BR", "\xef\xbb\xbfmatricula;nome;n1;n2;n3\r\n", "foi salvo como br"},
        {'\0', "", "matricula,nome,n1,n2,n3\n", "was saved as rfc4180"},
    };
    roda("cria_lista A");
    roda("insere_lista_final A 1 Ana 7.125 8 9");
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(1, c.marca) + c.idioma);
        if (!usa_idioma(c.idioma))
            GTEST_SKIP() << "no catalogue for " << c.idioma;
        sessao_.usa_marca_decimal(c.marca);
        Desfecho desfecho = Desfecho::recusado;
        std::string erros;
        // A is saved in each round, and each round must choose afresh: a save without a dialect
        // does not leave A with one of its own.
        EXPECT_EQ(roda("salva_lista A \"a b.csv\"", desfecho, erros), "1\n");
        // Set back before the checks; the note is already in `erros` in the language being tested.
        usa_idioma("");
        EXPECT_EQ(desfecho, Desfecho::feito);
        EXPECT_EQ(disco_.arquivos["a b.csv"].rfind(c.cabecalho, 0), 0u) << disco_.arquivos["a b.csv"];
        EXPECT_NE(erros.find(c.nota), std::string::npos) << erros;
        // The note's command, pasted, saves in the other dialect.
        EXPECT_NE(erros.find("salva_lista A \"a b.csv\" "), std::string::npos) << erros;
    }
    // A comma would pick br for a list made in the session. R was loaded from an rfc4180 file, so
    // its save must match that file byte for byte, and the strict roda shows that no note is
    // given, as nothing was chosen.
    sessao_.usa_marca_decimal(',');
    disco_.arquivos["r.csv"] = "matricula,nome,n1,n2,n3\n1,Ana,7.125,8,9\n";
    roda("carrega_lista R r.csv");
    EXPECT_EQ(roda("salva_lista R s.csv"), "1\n");
    EXPECT_EQ(disco_.arquivos["s.csv"], disco_.arquivos["r.csv"]);
}

// Words that, quoted as one, would be the NAME or the FILE the command
// needs: the refusal ends with the line as it should be. A word too many
// that reads as a grade, or words that no quoting fits, get no such line.
TEST_F(SessionRefusals, AWordWithBlanksLeftUnquotedIsShownQuoted)
{
    roda("cria_lista A");
    const std::string nome = "; a name with blanks goes in quotes: ";
    const std::string arquivo = "; a file name with blanks goes in quotes: ";
    // Rows built with `nome` or `arquivo` expect the corrected line; the others expect only the
    // plain refusal. The words are joined by single blanks, so the double blank before "da"
    // disappears. "Ana Paula 8 9" has the right count of 6, so the complaint is about the grade.
    // In the last row the eight words make a name of 40 bytes, too long for the 29 that fit, so
    // quoting would not help.
    const std::pair<std::string, std::string> casos[] = {
        {"insere_lista_final A 7 Ana Paula 8 9 10",
         "insere_lista_final takes 6 arguments, not 7; usage: insere_lista_final LIST MATRICULA NAME N1 N2 N3" + nome +
             "insere_lista_final A 7 \"Ana Paula\" 8 9 10"},
        {"insere_lista_ordenada A 7 Ana Maria  da Silva 8,5 9 10",
         nome + "insere_lista_ordenada A 7 \"Ana Maria da Silva\" 8,5 9 10"},
        {"insere_lista_inicio A 7 Ana \"Paula\" 8 9 10", nome + "insere_lista_inicio A 7 \"Ana Paula\" 8 9 10"},
        {"carrega_lista B minha turma.csv", "carrega_lista takes 2 arguments, not 3; usage: carrega_lista LIST FILE" +
                                                arquivo + "carrega_lista B \"minha turma.csv\""},
        {"salva_lista A minha turma.csv",
         "unknown dialect \"turma.csv\" (rfc4180 or br)" + arquivo + "salva_lista A \"minha turma.csv\""},
        {"salva_lista A minha turma.csv br", arquivo + "salva_lista A \"minha turma.csv\" br"},
        {"salva_lista A minha turma nova.csv", arquivo + "salva_lista A \"minha turma nova.csv\""},
        {"salva_lista A outro.csv excel", "unknown dialect \"excel\" (rfc4180 or br)"},
        {"salva_lista A a.csv b.csv br", "not 4; usage: salva_lista LIST FILE [DIALECT]"},
        {"insere_lista_final A 3 Caio 1 2 3 4", "not 7; usage: insere_lista_final LIST MATRICULA NAME N1 N2 N3"},
        {"insere_lista_final A 7 Ana Paula 8 9 x", "not 7; usage: insere_lista_final LIST MATRICULA NAME N1 N2 N3"},
        {"insere_lista_final A 7 Ana Paula 8 9", "n1 \"Paula\" is not a grade"},
        {"insere_lista_final A x Ana Paula 8 9 10", "not 7; usage: insere_lista_final LIST MATRICULA NAME N1 N2 N3"},
        {"insere_lista_final A 7 Ana Paula de Souza e Silva Santos Mendes 8 9 10",
         "not 13; usage: insere_lista_final LIST MATRICULA NAME N1 N2 N3"},
    };
    for (const auto &[linha, motivo] : casos) {
        SCOPED_TRACE(linha);
        Desfecho desfecho = Desfecho::feito;
        std::string erros;
        EXPECT_EQ(roda(linha, desfecho, erros), "");
        EXPECT_EQ(desfecho, Desfecho::recusado);
        // Read from the expected text itself, so a row needs no separate flag to say whether it
        // expects the corrected line.
        const bool com_dica = motivo.find(" goes in quotes: ") != std::string::npos;
        if (com_dica) {
            // The diagnostic must end with the corrected line, the 1 being its newline; text after
            // it would spoil a copied command.
            EXPECT_EQ(erros.substr(erros.size() - motivo.size() - 1), motivo + "\n");
        } else {
            EXPECT_NE(erros.find(motivo), std::string::npos) << erros;
        }
        // Checks both directions: the advice appears where it is expected and is absent from the
        // other rows.
        EXPECT_EQ(erros.find(" goes in quotes") != std::string::npos, com_dica) << erros;
    }
}

TEST_F(SessionRefusals, ALineLongerThanTheLimitRunsNothing)
{
    const std::string comando = "cria_lista A";
    // The command is 12 bytes and the blanks make up the rest, so this line is exactly maior_linha
    // bytes long: the limit itself is still accepted.
    EXPECT_EQ(roda(comando + std::string(maior_linha - comando.size(), ' ')), "");
    const teste::Retrato antes = retrato();
    Desfecho desfecho = Desfecho::feito;
    std::string erros;
    // One byte over the limit. Without its blanks the line is a valid command, so a session that
    // cut it short would create B, which the snapshot would show.
    EXPECT_EQ(roda("cria_lista B" + std::string(maior_linha - comando.size() + 1, ' '), desfecho, erros), "");
    EXPECT_EQ(desfecho, Desfecho::recusado);
    EXPECT_EQ(erros, "teste.lista:2: the line is longer than 1 MiB; none of it ran\n");
    EXPECT_TRUE(retrato() == antes);
    ASSERT_EQ(antes.listas.size(), 1u);
    EXPECT_EQ(antes.listas[0].first, "A");
}

TEST_F(SessionInterruptions, AskedBeforeALineIsForgottenWhenItBegins)
{
    // The request is kept outside the session. Were it still pending when a line begins, it would
    // stop a command the user typed after it, so running a harmless line must clear it.
    pede_interrupcao();
    roda("listas");
    EXPECT_FALSE(interrompido());
}

// The lists a session names as not saved after `linhas`, run in a session of
// its own whose disk holds turma.csv.
std::vector<std::string> nao_salvas_depois_de(const std::vector<std::string> &linhas)
{
    // Declared before the session that uses it, so it is destroyed after it.
    teste::DiscoQueEnche disco;
    disco.arquivos["turma.csv"] = "matricula,nome,n1,n2,n3\n1,Ana,1,2,3\n";
    Sessao sessao("teste.lista", disco);
    std::FILE *erros = teste::arquivo_temporario();
    if (erros != nullptr)
        sessao.direciona_erros(erros);
    long numero = 0;
    // The output is captured only to keep it off the test's own stdout. Outcomes are ignored on
    // purpose, since one of the scripts contains a save that is refused.
    teste::captura_stdout([&] {
        for (const std::string &linha : linhas)
            sessao.executa(linha, ++numero);
    });
    if (erros != nullptr)
        std::fclose(erros);
    return sessao.nao_salvas();
}

TEST(UnsavedLists, NamesTheListsWhoseRecordsDifferFromWhenCreatedLoadedOrLastSaved)
{
    using Nomes = std::vector<std::string>;
    const std::string ana = "insere_lista_final A 1 Ana 1 2 3";
    // What counts is the content and not whether a change happened: adding Ana and removing her,
    // or removing and adding her again after a save, leaves nothing unsaved. Three rows then
    // change one field each: a grade, the name, the matricula. A refused save leaves A named, and
    // a freed list is forgotten. In the last row B is created first but A is listed first, and C,
    // still empty, is not named.
    const std::pair<std::vector<std::string>, Nomes> casos[] = {
        {{"cria_lista A"}, {}},
        {{"cria_lista A", ana}, {"A"}},
        {{"cria_lista A", ana, "remove_lista_final A"}, {}},
        {{"cria_lista A", ana, "salva_lista A a.csv"}, {}},
        {{"cria_lista A", ana, "salva_lista A a.csv", "insere_lista_inicio A 2 Bia 4 5 6"}, {"A"}},
        {{"cria_lista A", ana, "salva_lista A a.csv", "remove_lista A 1", ana}, {}},
        {{"cria_lista A", ana, "salva_lista A a.csv", "remove_lista A 1", "insere_lista_final A 1 Ana 1 2 3.5"}, {"A"}},
        {{"cria_lista A", ana, "salva_lista A a.csv", "remove_lista A 1", "insere_lista_final A 1 Bia 1 2 3"}, {"A"}},
        {{"cria_lista A", ana, "salva_lista A a.csv", "remove_lista A 1", "insere_lista_final A 2 Ana 1 2 3"}, {"A"}},
        // -0 and 0 are written apart in a file.
        {{"cria_lista A", "insere_lista_final A 1 Ana 0 2 3", "salva_lista A a.csv", "remove_lista A 1",
          "insere_lista_final A 1 Ana -0 2 3"},
         {"A"}},
        {{"cria_lista A", ana, "salva_lista A pasta/"}, {"A"}},
        {{"carrega_lista A turma.csv"}, {}},
        {{"carrega_lista A turma.csv", "remove_lista_final A"}, {"A"}},
        {{"cria_lista A", ana, "libera_lista A"}, {}},
        {{"cria_lista A", ana, "libera_lista A", "cria_lista A"}, {}},
        {{"cria_lista A", ana, "libera_lista A", "carrega_lista A turma.csv"}, {}},
        {{"cria_lista B", "insere_lista_final B 1 Ana 1 2 3", "cria_lista A", ana, "cria_lista C"}, {"A", "B"}},
    };
    for (const auto &[linhas, nomes] : casos) {
        std::string roteiro;
        for (const std::string &linha : linhas)
            roteiro += linha + "; ";
        SCOPED_TRACE(roteiro);
        // Each script runs in a session and on a disk of its own, so no row depends on another.
        EXPECT_EQ(nao_salvas_depois_de(linhas), nomes);
    }
}

}  // namespace
