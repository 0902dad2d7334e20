// SPDX-License-Identifier: MIT
// The class file: what is written, what is read back, and what is refused.

#include "csv.h"
#include "lista_teste.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>

using namespace console;

namespace {

using teste::faz_aluno;

// Bit for bit, padding included: reading zero-fills what it builds.
void espera_iguais(const std::vector<aluno> &a, const std::vector<aluno> &b)
{
    // ASSERT_EQ leaves only this helper, not the test that called it. It has to come before the
    // loop, which indexes b by a's size and would read past the end of a shorter b.
    ASSERT_EQ(a.size(), b.size());
    for (size_t k = 0; k < a.size(); ++k)
        EXPECT_EQ(teste::bytes_de(a[k]), teste::bytes_de(b[k])) << "record " << k + 1 << " (" << a[k].nome << ")";
}

// Reads a text that must be accepted. A refusal is recorded with EXPECT_TRUE because gtest's
// ASSERT macros need a function returning void; the caller then goes on with whatever le_csv left
// in the vector, so code that indexes the result checks its size first.
std::vector<aluno> le_ou_falha(const std::string &texto)
{
    std::vector<aluno> registros;
    FalhaCsv falha;
    EXPECT_TRUE(le_csv(texto, registros, falha)) << "line " << falha.linha << ": " << falha.motivo;
    return registros;
}

// The expected text is spelled out in full, so a change in quoting, number format or line ends
// shows here even when the reader would still accept the new form.
TEST(CsvWriting, HeaderThenOneQuotedWhereNeededLinePerRecord)
{
    // Each record exercises a writing rule: a comma forces quotes, an inner quote is doubled, and
    // é alone needs no quoting. Grades come out as short text that reads back to the same float,
    // so 0.1f is 0.1 and not the longer decimal it really holds, and negative zero keeps its sign.
    const std::vector<aluno> turma = {
        faz_aluno(7, "Silva, Ana", 10.0f, 9.25f, 8.0f),
        faz_aluno(-3, "O'Neil \"Bob\"", 0.1f, -0.0f, 1e-45f),
        faz_aluno(9, "José", FLT_MAX, 5.700001f, 0.0f),
    };
    EXPECT_EQ(escreve_csv(turma), "matricula,nome,n1,n2,n3\n"
                                  "7,\"Silva, Ana\",10,9.25,8\n"
                                  "-3,\"O'Neil \"\"Bob\"\"\",0.1,-0,1e-45\n"
                                  "9,José,3.4028235e+38,5.700001,0\n");
    // An empty class still gets its header line, which the reader takes back as a file with no
    // records.
    EXPECT_EQ(escreve_csv({}), "matricula,nome,n1,n2,n3\n");
}

// As OWASP lists them, and the mark itself; matriculas and grades are numbers.
TEST(CsvWriting, ANameASpreadsheetWouldEvaluateIsWrittenAfterASingleQuote)
{
    // Each pair is a name and the exact field written for it. The mark goes inside the quotes, and
    // a field that gets it is quoted even if it holds no separator. A name already starting with a
    // single quote gets a second one, because the reader drops one: without it, 'Ana would come
    // back as Ana. The literals are split after some hex escapes because a digit that follows
    // would be taken as part of the escape.
    const std::pair<std::string, std::string> casos[] = {
        {"=HYPERLINK(\"http://x\";\"y\")", "\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\""},
        {"=WEBSERVICE(A1)", "\"'=WEBSERVICE(A1)\""},
        {"+55 11", "\"'+55 11\""},
        {"-Ana", "\"'-Ana\""},
        {"@SUM(A1)", "\"'@SUM(A1)\""},
        {"\tAna", "\"'\tAna\""},
        {"\rAna", "\"'\rAna\""},
        {"\xEF\xBC\x9D"
         "1",
         "\"'\xEF\xBC\x9D"
         "1\""},  // full-width = + - @
        {"\xEF\xBC\x8B"
         "1",
         "\"'\xEF\xBC\x8B"
         "1\""},
        {"\xEF\xBC\x8D"
         "1",
         "\"'\xEF\xBC\x8D"
         "1\""},
        {"\xEF\xBC\xA0"
         "x",
         "\"'\xEF\xBC\xA0"
         "x\""},
        {"'Ana", "\"''Ana\""},
        {"'", "\"''\""},
        // Past the first character they are text.
        {"Ana=Bia", "Ana=Bia"},
        {"Ana-Bia", "Ana-Bia"},
        {"O'Neil", "O'Neil"},
        {" =1", " =1"},
        {"\xEF\xBC\x9C"
         "1",
         "\xEF\xBC\x9C"
         "1"},  // a full-width <, which is no formula
        {"", ""},
    };
    for (const auto &[nome, campo] : casos) {
        SCOPED_TRACE(nome);
        // The matricula and two grades start with a minus here and are still expected bare, so a
        // guard applied to every field, not just to the name, would fail.
        EXPECT_EQ(escreve_csv({faz_aluno(-7, nome.c_str(), -1.5f, -0.0f, 3)}),
                  "matricula,nome,n1,n2,n3\n-7," + campo + ",-1.5,-0,3\n");
    }
}

TEST(CsvWriting, ANameEndsAtItsTerminatorOrAtTheEndOfItsField)
{
    // The common case, where the terminator comes well before the end of the field.
    EXPECT_EQ(nome_de(faz_aluno(2, "Ana", 1.0f, 2.0f, 3.0f)), "Ana");
    // Every byte after the field is set too, so reading past it shows.
    aluno cheio = teste::preenchido('y');
    // Leaves no terminator inside the field, so only the bound on its size can end the name.
    std::memset(cheio.nome, 'x', sizeof cheio.nome);
    EXPECT_EQ(nome_de(cheio), std::string(sizeof cheio.nome, 'x'));
}

TEST(CsvRoundTrip, NamesWithCommasQuotesBlanksAndUtf8)
{
    // The two ends of int32_t are used as matriculas, and the names hold what the format itself
    // gives a meaning to: separators, quotes, blanks at either end, multi-byte characters, nothing
    // at all, and leading single quotes that must survive the mark being added and dropped.
    const std::vector<aluno> turma = {
        faz_aluno(INT32_MIN, "a,b,c", 1, 2, 3),
        faz_aluno(INT32_MAX, "\"\"", 4, 5, 6),
        faz_aluno(0, "  blanks  around  ", 7, 8, 9),
        faz_aluno(1, "Conceição Ñandú 漢字", 0.5f, 0.25f, 0.125f),
        faz_aluno(2, "", 0, 0, 0),
        faz_aluno(3, "exactly twenty-nine bytes...", 1, 1, 1),
        // Written after the mark, in 30 bytes of the file.
        faz_aluno(4, std::string("=").append(28, 'x').c_str(), 1, 1, 1),
        faz_aluno(5, "''", 1, 1, 1),
    };
    // These two checks pin the lengths that the cases rely on: 28 bytes is one under the limit and
    // 29 is the longest name that fits. If a name were cut while its record was built, the round
    // trip could still pass without testing the limit.
    ASSERT_EQ(std::strlen(turma[5].nome), 28u);
    ASSERT_EQ(std::strlen(turma[6].nome), 29u);
    espera_iguais(le_ou_falha(escreve_csv(turma)), turma);
}

TEST(CsvRoundTrip, EveryFiniteGradeComesBackBitForBit)
{
    // A fixed seed makes mt19937 give the same sequence on every run, so a failing record can be
    // reproduced.
    std::mt19937 gerador(20261222);
    std::vector<aluno> turma;
    // Values at the edges of the type: both zeros, the smallest subnormals, the smallest normal
    // and the largest finite values. 16777217 is 2^24 + 1, which a float cannot hold, so the
    // literal is already rounded to 16777216 before it is written.
    const float especiais[] = {0.0f,
                               -0.0f,
                               std::numeric_limits<float>::denorm_min(),
                               -std::numeric_limits<float>::denorm_min(),
                               FLT_MIN,
                               FLT_MAX,
                               -FLT_MAX,
                               0.1f,
                               1.0f / 3.0f,
                               16777217.0f};
    // One hundred is the most records that a list holds; a larger class would be refused on
    // reading.
    for (size_t k = 0; k < 100; ++k) {
        float notas[3];
        for (float &nota : notas) {
            do {
                // Drawing raw bits, not a value from a range, reaches every exponent, subnormals
                // included. Patterns that are NaN or infinite are drawn again, since the reader
                // takes only finite grades. memcpy copies the bits without breaking the aliasing
                // rules.
                const auto bits = static_cast<uint32_t>(gerador());
                std::memcpy(&nota, &bits, sizeof nota);
            } while (!std::isfinite(nota));
        }
        // The special values replace n1 in the first ten records; the other grades stay random.
        if (k < std::size(especiais))
            notas[0] = especiais[k];
        turma.push_back(
            faz_aluno(static_cast<int32_t>(static_cast<uint32_t>(gerador())), "x", notas[0], notas[1], notas[2]));
    }
    // Two properties are checked: the records survive writing and reading, and writing them again
    // gives the same text, so saving a loaded file does not alter it.
    const std::string texto = escreve_csv(turma);
    espera_iguais(le_ou_falha(texto), turma);
    EXPECT_EQ(escreve_csv(le_ou_falha(texto)), texto);
}

TEST(CsvReading, AcceptsWhatSpreadsheetsWrite)
{
    const std::vector<aluno> esperado = {faz_aluno(102, "Lima, Rui", 7.5f, 8, 9.25f),
                                         faz_aluno(101, "Ana \"Nina\"", 10, 6.5f, 7)};
    // The same class in four forms: LF line ends, CRLF line ends, a byte order mark with quoted
    // header and numbers and no final line end, and numbers spelled in other ways. In the last,
    // 1e1 is 10, +6.5 is 6.5 and the trailing zeros of 7.50 change nothing.
    const std::string casos[] = {
        "matricula,nome,n1,n2,n3\n102,\"Lima, Rui\",7.5,8,9.25\n101,\"Ana \"\"Nina\"\"\",10,6.5,7\n",
        "matricula,nome,n1,n2,n3\r\n102,\"Lima, Rui\",7.5,8,9.25\r\n101,\"Ana \"\"Nina\"\"\",10,6.5,7\r\n",
        "\xef\xbb\xbf\"matricula\",\"nome\",\"n1\",\"n2\",\"n3\"\r\n\"102\",\"Lima, Rui\",\"7.5\",\"8\",\"9.25\"\r\n"
        "101,\"Ana \"\"Nina\"\"\",10,6.5,7",
        "matricula,nome,n1,n2,n3\n102,\"Lima, Rui\",7.50,8.0,9.250\n101,\"Ana \"\"Nina\"\"\",1e1,+6.5,7\n",
    };
    for (const std::string &texto : casos) {
        SCOPED_TRACE(texto);
        espera_iguais(le_ou_falha(texto), esperado);
    }
    // A header alone is a valid empty class, with or without its line end, whereas a text with
    // nothing in it is refused.
    EXPECT_TRUE(le_ou_falha("matricula,nome,n1,n2,n3\n").empty());
    EXPECT_TRUE(le_ou_falha("matricula,nome,n1,n2,n3").empty());
}

TEST(CsvReading, IgnoresTheEmptyLinesAndColumnsASpreadsheetAddsAtTheEnd)
{
    const std::vector<aluno> esperado = {faz_aluno(1, "Ana", 8.5f, 7, 9), faz_aluno(2, "Bia", 6, 5, 4)};
    // Two kinds of padding are ignored: lines at the end that are empty or hold only separators,
    // and empty fields past the fifth, even when the header has no such columns. Both must be
    // empty to the end: a record after an empty line, or text in a later column, makes the file
    // refused.
    const std::string casos[] = {
        "matricula,nome,n1,n2,n3\n1,Ana,8.5,7,9\n2,Bia,6,5,4\n\n",
        "matricula,nome,n1,n2,n3\r\n1,Ana,8.5,7,9\r\n2,Bia,6,5,4\r\n\r\n,,,,\r\n\r\n",
        "matricula,nome,n1,n2,n3\n1,Ana,8.5,7,9\n2,Bia,6,5,4\n,,,,",
        // Calc's columns past n3, empty on every line, the header's included.
        "matricula;nome;n1;n2;n3;;\n1;Ana;8,5;7;9;;\n2;Bia;6;5;4;;\n;;;;;;\n",
        "matricula,nome,n1,n2,n3,\n1,Ana,8.5,7,9,\n2,Bia,6,5,4\n",
        "matricula,nome,n1,n2,n3\n1,Ana,8.5,7,9,,,\n2,Bia,6,5,4\n",
    };
    for (const std::string &texto : casos) {
        SCOPED_TRACE(texto);
        espera_iguais(le_ou_falha(texto), esperado);
    }
    EXPECT_TRUE(le_ou_falha("matricula;nome;n1;n2;n3\n\n;;;;\n").empty());
}

TEST(CsvReading, HeaderWordsCompareWithoutCaseOrAccents)
{
    // Accents are ignored even on letters that do not normally carry them, as in the fifth case.
    // In the last one the letter c is written as \x63, since a plain c after \xED would be read as
    // one more hex digit of that escape.
    const std::string cabecalhos[] = {
        "Matr\u00edcula,Nome,N1,N2,N3",
        "MATR\u00cdCULA,NOME,N1,N2,N3",
        "\"Matr\u00edcula\",\"Nome\",\"n1\",\"N2\",\"n3\"",
        "mAtRiCuLa,nOmE,n1,N2,n3",
        "M\u00e1tr\u00eec\u00fala,N\u00f5m\u00e9,N1,N2,N3",
        "Matr\xED\x63ula,Nome,N1,N2,N3",  // Windows-1252, as Calc writes it
    };
    // The same record follows every header, so a header that was accepted but upset the reading of
    // the fields would show too.
    for (const std::string &cabecalho : cabecalhos) {
        SCOPED_TRACE(cabecalho);
        espera_iguais(le_ou_falha(cabecalho + "\n1,Ana,8.5,7,9\n"), {faz_aluno(1, "Ana", 8.5f, 7, 9)});
    }
}

TEST(CsvReading, AWrongHeaderIsShownAsTheFileWroteIt)
{
    const std::string regra = " (in any case, with or without accents), not ";
    // The expected header is shown with the separator the file seems to use: four semicolons
    // against one comma give semicolons, while two of each give commas. The file's own line is
    // quoted with its case and accents kept but without its CR. In the fifth case the empty column
    // does not count as padding, because Extra comes after it.
    const std::pair<std::string, std::string> casos[] = {
        {"Mat;Nome;N1;N2;N3\r\n1;A;1;2;3\r\n", "matricula;nome;n1;n2;n3" + regra + "\"Mat;Nome;N1;N2;N3\""},
        {"Mat,Nome,N1,N2,N3\n1,A,1,2,3\n", "matricula,nome,n1,n2,n3" + regra + "\"Mat,Nome,N1,N2,N3\""},
        {"matricula;nome, completo;n1;n2;n3\n",
         "matricula;nome;n1;n2;n3" + regra + "\"matricula;nome, completo;n1;n2;n3\""},
        {"a;b,c,d;e\n", "matricula,nome,n1,n2,n3" + regra + "\"a;b,c,d;e\""},
        {"Matricula;Nome;N1;N2;N3;;Extra\n", "matricula;nome;n1;n2;n3" + regra + "\"Matricula;Nome;N1;N2;N3;;Extra\""},
        {"Matr\u00edcula;Nom;N1;N2;N3", "matricula;nome;n1;n2;n3" + regra + "\"Matr\u00edcula;Nom;N1;N2;N3\""},
    };
    for (const auto &[texto, motivo] : casos) {
        SCOPED_TRACE(texto);
        std::vector<aluno> registros;
        FalhaCsv falha;
        EXPECT_FALSE(le_csv(texto, registros, falha));
        EXPECT_EQ(falha.linha, 1);
        EXPECT_EQ(falha.motivo, "the first line must be " + motivo);
    }
}

// escreve_csv's mark before a name that a spreadsheet would evaluate.
TEST(CsvReading, OneLeadingSingleQuoteIsDroppedFromAName)
{
    const std::string h = "matricula,nome,n1,n2,n3\n";
    // Only one quote is dropped, and only from the start, whether or not the field is quoted. That
    // undoes the mark exactly: ''Ana gives 'Ana, and a quote further in, as in O'Neil, stays.
    const std::pair<std::string, std::string> casos[] = {
        {"'Ana", "Ana"},
        {"''Ana", "'Ana"},
        {"\"'=1+2\"", "=1+2"},
        {"'", ""},
        {"O'Neil", "O'Neil"},
        // The mark is in the file, not in the record: 30 bytes there, 29 here.
        {std::string("'").append(29, 'x'), std::string(29, 'x')},
    };
    for (const auto &[campo, nome] : casos) {
        SCOPED_TRACE(campo);
        const std::vector<aluno> registros = le_ou_falha(std::string(h).append("1,").append(campo).append(",1,2,3\n"));
        // Stops the test before registros[0] is read from an empty vector.
        ASSERT_EQ(registros.size(), 1u);
        EXPECT_EQ(nome_de(registros[0]), nome);
    }
    std::vector<aluno> registros;
    FalhaCsv falha;
    // Here the limit is counted after one quote is dropped: the second quote and 29 letters make
    // 30 bytes, one too many.
    EXPECT_FALSE(le_csv(h + "1,''" + std::string(29, 'x') + ",1,2,3\n", registros, falha));
    EXPECT_NE(falha.motivo.find("is 30 bytes"), std::string::npos) << falha.motivo;
}

// The rule is registro_de's, which typed names go through too.
TEST(CsvReading, ANameWithAControlCharacterIsRefusedNamingIt)
{
    // Covers the control characters below the blank, DEL, and the range U+0080 to U+009F, which
    // UTF-8 writes as C2 80 to C2 9F. The reason gives the code point, not the bytes, so C2 9B is
    // expected as U+009B.
    const std::pair<std::string, std::string> recusados[] = {
        {"\x1B[31mAna", "U+001B"},
        {"Ana\x07", "U+0007"},
        {"Ana\tBia", "U+0009"},
        {"\x1F", "U+001F"},
        {"Ana\x7F", "U+007F"},
        {"Ana\xC2\x80", "U+0080"},
        {"\xC2\x9B"
         "1m",
         "U+009B"},
        {"\xC2\x9F", "U+009F"},
    };
    const std::string h = "matricula,nome,n1,n2,n3\n1,A,1,2,3\n";
    for (const auto &[nome, codigo] : recusados) {
        SCOPED_TRACE(codigo);
        std::vector<aluno> registros;
        FalhaCsv falha;
        EXPECT_FALSE(le_csv(std::string(h).append("2,\"").append(nome).append("\",1,2,3\n"), registros, falha));
        EXPECT_EQ(falha.linha, 3);
        // Only this part of the reason is compared; the table of refusals below checks whole
        // messages, including how the name itself is shown.
        EXPECT_NE(falha.motivo.find("holds the control character " + codigo + "; a name is plain text"),
                  std::string::npos)
            << falha.motivo;
    }
    // Their neighbours are text: a blank, ~, a no-break space, ¡.
    for (const std::string nome : {" ", "~",
                                   "Ana\xC2\xA0"
                                   "Bia",
                                   "\xC2\xA1"})
        EXPECT_EQ(le_ou_falha(std::string(h).append("2,\"").append(nome).append("\",1,2,3\n")).size(), 2u) << nome;
}

std::string cem_registros()
{
    std::string texto = "matricula,nome,n1,n2,n3\n";
    for (int k = 1; k <= 100; ++k)
        texto += std::to_string(k) + ",A,1,2,3\n";
    return texto;
}

// Each rule of the reader, once: the line, the column of a refusal about
// one byte (0 for one about a line or the file) and the whole reason.
TEST(CsvReading, RefusesAMalformedFileWithItsLineAndKeepsNothing)
{
    const std::string h = "matricula,nome,n1,n2,n3\n";
    const std::string hb = "matricula;nome;n1;n2;n3\n";
    const std::string bom = "\xEF\xBB\xBF";
    const std::string cabecalho = "the first line must be matricula,nome,n1,n2,n3 (in any case, with or without "
                                  "accents), not ";
    // The count goes in front of this text. A record with a single field is spelled out in its own
    // case, since the message then uses the singular.
    const std::string campos = " fields; a record has 5 (matricula,nome,n1,n2,n3)";
    const std::string controle = "; a name is plain text";
    const std::string nao_e_nota = " is not a grade; a grade is a number, such as 8.5 or 8,5";
    const std::string inteiro = " is not a whole number (such as 42 or -7, from -2147483648 to 2147483647)";
    const struct {
        std::string texto;
        long linha;
        std::string motivo;
        // Defaults to 0, so only the cases about a single byte need to give a column.
        long coluna = 0;
    } casos[] = {
        // The header.
        {"", 1, "empty file; the first line must be matricula,nome,n1,n2,n3"},
        {bom, 1, "empty file; the first line must be matricula,nome,n1,n2,n3"},
        {"matricula,nome,n1,n2\n", 1, cabecalho + "\"matricula,nome,n1,n2\""},
        {"Mat,nome,n1,n2,n3\n", 1, cabecalho + "\"Mat,nome,n1,n2,n3\""},
        {"matricula,nome,n1,n2,n3,extra\n", 1, cabecalho + "\"matricula,nome,n1,n2,n3,extra\""},
        {"matricula;nome;n1;n2\n", 1,
         "the first line must be matricula;nome;n1;n2;n3 (in any case, with or without accents), not "
         "\"matricula;nome;n1;n2\""},
        {"matricula,\"nome,n1,n2,n3\n", 1, "unterminated quoted field"},
        // Fields, quotes and lines.
        {h + "1,A,1,2,3\n2,B,1,2\n", 3, "4" + campos},
        {h + "1,A,1,2,3,4\n", 2, "6" + campos},
        {h + "1,A,1,2,3\n2\n", 3, "1 field; a record has 5 (matricula,nome,n1,n2,n3)"},
        {h + "1,A,1,2,3,,x\n", 2, "7" + campos},
        // An unquoted decimal comma in a ',' file is two fields.
        {h + "1,A,8,5,7,9\n", 2, "6" + campos},
        {h + "1,A,1,2,3\n\n2,B,1,2,3\n", 3, "empty line"},
        {h + "1,A,1,2,3\n,,,,\n\n2,B,1,2,3\n", 3, "empty line"},
        {h + "\n1,A,1,2,3\n", 2, "empty line"},
        {h + "1,\"A,1,2,3\n2,B,1,2,3\n", 2, "unterminated quoted field"},
        {h + "1,A,1,2,3\n2,\"B,1,2,3\n", 3, "unterminated quoted field"},
        {h + "1,\"A\"x,1,2,3\n", 2, "a closing quote must be followed by a comma or the end of the line"},
        {h + "1,A,1,2,3\n2,\"B\"x,1,2,3\n", 3, "a closing quote must be followed by a comma or the end of the line"},
        {h + "1,\"A\"\r2,B,1,2,3\n", 2, "a closing quote must be followed by a comma or the end of the line"},
        {hb + "1;\"A\"x;1;2;3\n", 2, "a closing quote must be followed by a semicolon or the end of the line"},
        {h + "1,A\"x,1,2,3\n", 2, "a quote inside an unquoted field (quote the whole field and double the quote)"},
        {h + "1,A,1,2,3\r2,B,1,2,3\n", 2, "a CR that does not end a line (quote a field that holds one)"},
        // A quoted field spans lines; the record is counted from its first.
        {h + "1,\"A\nB\nC\",1,2\n", 2, "4" + campos},
        {h + "1,A,1,2,3\n2,\"x\n\",1,2\n3,B,1,2,3,4\n", 3, "4" + campos},
        // Names.
        {h + "1,\"A\nB\",1,2,3\n", 2, "nome \"A\\x0aB\" holds the control character U+000A" + controle},
        {h + "1,\"x\ny\",1,2,3\n", 2, "nome \"x\\x0ay\" holds the control character U+000A" + controle},
        {h + "1,\"A\r\nB\",1,2,3\n2,\"C\nD\",1,2,3\n", 2,
         "nome \"A\\x0d\\x0aB\" holds the control character U+000D" + controle},
        {h + std::string("1,A\0B,1,2,3\n", 12), 2, "nome \"A\\x00B\" holds the control character U+0000" + controle},
        {h + "1,abcdefghijklmnopqrstuvwxyz1234,1,2,3\n", 2,
         "nome \"abcdefghijklmnopqrstuvwxyz1234\" is 30 bytes (30 characters); at most 29 bytes fit"},
        // 15 letters of two bytes each once converted: 30 bytes.
        {h + "1," + std::string(15, '\xE9') + ",1,2,3\n", 2,
         "nome \"ééééééééééééééé\" is 30 bytes (15 characters); at most 29 bytes fit"},
        // Numbers.
        {h + "2147483648,A,1,2,3\n", 2, "matricula \"2147483648\"" + inteiro},
        {h + " 1,A,1,2,3\n", 2, "matricula \" 1\"" + inteiro},
        {h + "1,A,nan,2,3\n", 2, "n1 \"nan\"" + nao_e_nota},
        {h + "1,A,1,1e999,3\n", 2, "n2 \"1e999\"" + nao_e_nota},
        {h + "1,A,1,2,\n", 2, "n3 \"\"" + nao_e_nota},
        {hb + "1;A;1.000,5;2;3\n", 2, "n1 \"1.000,5\"" + nao_e_nota},
        // The first grade with a fraction decides the decimal mark.
        {h + "1,A,1.5,2,\"9,5\"\n", 2,
         "n3 \"9,5\" has a decimal comma, but this file's grades have a decimal point (from line 2 on)"},
        {h + "1,A,8.5,7,9\n2,B,1,\"9,5\",3\n", 3,
         "n2 \"9,5\" has a decimal comma, but this file's grades have a decimal point (from line 2 on)"},
        {hb + "1;A;8;7,25;9\n2;B;7.500;1;1\n", 3,
         "n1 \"7.500\" has a decimal point, but this file's grades have a decimal comma (from line 2 on)"},
        {hb + "1;A;7.5;8,5;9\n", 2,
         "n2 \"8,5\" has a decimal comma, but this file's grades have a decimal point (from line 2 on)"},
        // Encodings. A column counts the characters before the byte, those
        // converted from Windows-1252 too: "2,Zé Jos" is 8, "3,Zé " 5.
        {bom + h + "1,A,1,2,3\n2,Z\xC3\xA9 Jos\xE9,1,2,3\n", 3,
         "not UTF-8, though the file starts with UTF-8's byte order mark", 9},
        {h + "1,A,1,2,3\n\n2,B\x81,1,2,3\n", 4,
         "neither UTF-8 nor Windows-1252 (the byte 0x81 is no character of Windows-1252)", 4},
        {h + "3,Z\xE9 \x8D,1,2,3\n", 2,
         "neither UTF-8 nor Windows-1252 (the byte 0x8D is no character of Windows-1252)", 6},
        // A list's bound.
        {cem_registros() + "101,A,1,2,3\n", 102, "more than 100 records; a list holds at most 100"},
    };
    for (const auto &caso : casos) {
        // Cuts the trace to 80 bytes, which keeps the text of a hundred records out of the failure
        // output.
        SCOPED_TRACE(caso.texto.substr(0, 80));
        // The vector starts with three stale records, so the check that it is empty proves that
        // le_csv cleared it and did not merely add nothing.
        std::vector<aluno> registros(3, faz_aluno(9, "stale", 1, 1, 1));
        FalhaCsv falha;
        EXPECT_FALSE(le_csv(caso.texto, registros, falha));
        EXPECT_TRUE(registros.empty());
        EXPECT_EQ(falha.linha, caso.linha);
        EXPECT_EQ(falha.coluna, caso.coluna);
        EXPECT_EQ(falha.motivo, caso.motivo);
    }
    // The same hundred records without the extra one are accepted, which puts the limit exactly
    // between 100 and 101.
    EXPECT_EQ(le_ou_falha(cem_registros()).size(), 100u);
}

}  // namespace
