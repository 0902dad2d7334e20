// SPDX-License-Identifier: MIT
// The class file in the dialects spreadsheets write: what a file's header,
// grades and bytes decide, how a file in two encodings or in none that CSV
// is written in is refused, what LibreOffice Calc's own exports load as, and
// that every dialect reads back what it wrote, bit for bit. Every rule's
// refusal is in csv_test.cpp's table.

#include "codificacao.h"
#include "csv.h"
#include "lista_teste.h"
#include "registro.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <utility>

// Found by argument-dependent lookup, for the expectations below.
namespace console {

bool operator==(const Dialeto &a, const Dialeto &b)
{
    return a.separador == b.separador && a.marca_decimal == b.marca_decimal && a.bom == b.bom && a.crlf == b.crlf;
}

std::ostream &operator<<(std::ostream &o, const Dialeto &d)
{
    return o << "{'" << d.separador << "' '" << d.marca_decimal << "'" << (d.bom ? " BOM" : "")
             << (d.crlf ? " CRLF" : " LF") << "}";
}

}  // namespace console

using namespace console;

namespace {

constexpr std::string_view bom = "\xEF\xBB\xBF";

using teste::faz_aluno;

TEST(CsvDialects, TheHeaderTheFirstFractionAndTheBytesDecideIt)
{
    struct Caso {
        std::string texto;
        Dialeto dialeto;
        float n1;
    };
    const Caso casos[] = {
        {"matricula,nome,n1,n2,n3\n1,Ana,8.5,7,9\n", rfc4180, 8.5f},
        {std::string(bom) + "matricula;nome;n1;n2;n3\r\n1;Costa, Bia;8,5;7;9\r\n", dialeto_br, 8.5f},
        // LibreOffice in Portuguese, with commas: a decimal comma is quoted.
        {"matricula,nome,n1,n2,n3\n1,Ana,\"8,5\",7,\"9,25\"\n", {',', ',', false, false}, 8.5f},
        {"matricula;nome;n1;n2;n3\n1;Ana;8.5;7;9\n", {';', '.', false, false}, 8.5f},
        // Whole grades: the point with ',', the comma with ';'.
        {"matricula,nome,n1,n2,n3\n1,Ana,8,7,9\n", rfc4180, 8.0f},
        {"matricula;nome;n1;n2;n3\n1;Ana;8;7;9\n", {';', ',', false, false}, 8.0f},
        // The header's line end is the file's; quoted header names count.
        {"\"matricula\";\"nome\";\"n1\";\"n2\";\"n3\"\r\n1;Ana;8;7;9\n", {';', ',', false, true}, 8.0f},
        {"matricula,nome,n1,n2,n3\r\n", {',', '.', false, true}, 0.0f},
        // A teacher's header, and the empty columns and line that Calc adds.
        {"Matr\u00edcula;Nome;N1;N2;N3;;\r\n1;Ana;8,5;7;9;;\r\n;;;;;;\r\n", {';', ',', false, true}, 8.5f},
    };
    for (const Caso &c : casos) {
        std::vector<aluno> registros;
        FalhaCsv falha;
        LeituraCsv leitura;
        ASSERT_TRUE(le_csv(c.texto, registros, falha, &leitura)) << c.texto << falha.motivo;
        EXPECT_EQ(leitura.dialeto, c.dialeto) << c.texto;
        EXPECT_FALSE(leitura.windows_1252);
        EXPECT_EQ(leitura.linha_convertida, 0);
        if (!registros.empty()) {
            EXPECT_EQ(registros[0].n1, c.n1) << c.texto;
        }
    }
}

TEST(CsvEncodings, AFileWithNoUtf8BeyondAsciiIsReadAsWindows1252FromItsFirstConvertedLine)
{
    const std::string h = "matricula,nome,n1,n2,n3\n";
    struct Caso {
        std::string texto;
        long linha_convertida;
        std::string nome;  // of the last record
    };
    const Caso casos[] = {
        {h + "3,Jos\xE9 da Concei\xE7\xE3o \x80\x9F,8.5,7,9.25\n", 2, "José da Conceição €Ÿ"},
        {h + "1,Ana,1,2,3\n2,Bia,1,2,3\n3,Caf\xE9,1,2,3\n", 4, "Café"},
        {"Matr\xED"
         "cula,nome,n1,n2,n3\r\n1,Ana,1,2,3\r\n",
         1, "Ana"},
        // Bytes that UTF-8 does not start a sequence with, whatever follows.
        {h + "1,\xC0\xA9\xF5\x80,1,2,3\n", 2, "\u00C0\u00A9\u00F5\u20AC"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        std::vector<aluno> registros;
        FalhaCsv falha;
        LeituraCsv leitura;
        ASSERT_TRUE(le_csv(c.texto, registros, falha, &leitura)) << falha.motivo;
        EXPECT_TRUE(leitura.windows_1252);
        EXPECT_EQ(leitura.linha_convertida, c.linha_convertida);
        EXPECT_FALSE(leitura.dialeto.bom);
        ASSERT_FALSE(registros.empty());
        EXPECT_EQ(nome_de(registros.back()), c.nome);
    }
}

std::string nomes_em_utf8(int quantos)
{
    std::string linhas;
    for (int k = 1; k <= quantos; ++k)
        linhas += std::to_string(k) + ",Jos\xC3\xA9 " + std::to_string(k) + ",1,2,3\n";
    return linhas;
}

// Read whole as Windows-1252, every UTF-8 name would turn to mojibake.
TEST(CsvEncodings, AFileThatMixesUtf8WithAnotherEncodingIsRefusedAtItsFirstStrayByte)
{
    const std::string h = "matricula,nome,n1,n2,n3\n";
    struct Caso {
        std::string texto;
        long linha;
        long coluna;
        const char *byte;
    };
    const Caso casos[] = {
        // One name of sixty typed in Windows-1252.
        {h + nomes_em_utf8(29) + "30,Jos\xE9,1,2,3\n" + nomes_em_utf8(30), 31, 7, "0xE9"},
        // The UTF-8 comes after the stray byte.
        {h + "1,Jos\xE9,1,2,3\n2,Z\xC3\xA9,1,2,3\n", 2, 6, "0xE9"},
        // The column counts characters: "5,Zé Jos" is 8, in 9 bytes.
        {h + "5,Z\xC3\xA9 Jos\xE9,1,2,3\n", 2, 9, "0xE9"},
        // Ł is C5 81 in UTF-8, and 0x81 is no character of Windows-1252:
        // the file is UTF-8, but for the stray byte two lines below.
        {h + "1,\xC5\x81ukasz,1,2,3\n2,Ana,1,2,3\n3,Ren\xE9\r\n", 4, 6, "0xE9"},
        {"matricula;nome;n1;n2;n3\r\n1;\xC3\x89rica;1;2;3\r\n2;\xC9rica;1;2;3\r\n", 3, 3, "0xC9"},
        // A UTF-8 sequence cut short is a stray byte too.
        {h + "1,Z\xC3\xA9,1,2,3\n2,Z\xC3,1,2,3\n", 3, 4, "0xC3"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto.substr(0, 80));
        std::vector<aluno> registros(1);
        FalhaCsv falha;
        EXPECT_FALSE(le_csv(c.texto, registros, falha));
        EXPECT_TRUE(registros.empty());
        EXPECT_EQ(falha.linha, c.linha);
        EXPECT_EQ(falha.coluna, c.coluna);
        EXPECT_EQ(falha.motivo, "the byte " + std::string(c.byte) +
                                    " is not UTF-8, but other characters of the file are: it mixes two encodings; "
                                    "save it again as CSV UTF-8");
    }
}

TEST(CsvEncodings, UTF16AndSpreadsheetsOwnFilesAreRefusedAsWhatTheyAre)
{
    const std::string utf16 = "a UTF-16 file (Excel's Unicode Text), not UTF-8; save it as CSV UTF-8";
    const std::pair<std::string, std::string> casos[] = {
        {std::string("\xFF\xFEm\0a\0t\0r\0i\0", 12), utf16},
        {std::string("\xFE\xFF\0m\0a\0t\0r\0i", 12), utf16},
        {std::string("PK\x03\x04\x14\0\x06\0", 8), "a spreadsheet (.xlsx, .ods), not CSV; save it as CSV UTF-8"},
        {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", "a spreadsheet (.xls), not CSV; save it as CSV UTF-8"},
    };
    for (const auto &[texto, motivo] : casos) {
        std::vector<aluno> registros;
        FalhaCsv falha;
        EXPECT_FALSE(le_csv(texto, registros, falha));
        EXPECT_EQ(falha.linha, 1);
        EXPECT_EQ(falha.coluna, 0);
        EXPECT_EQ(falha.motivo, motivo);
    }
}

// A spreadsheet's import may split at either separator (Calc's first one
// ticks both), so a field that holds either is quoted in every dialect.
TEST(CsvDialects, EachIsWrittenAsItSaysQuotingAFieldThatHoldsEitherSeparator)
{
    const aluno bia = faz_aluno(7, "Costa, Bia \"B\"", 8.5f, 10, -0.25f);
    const aluno ze = faz_aluno(-3, "Z\u00e9; \u00d1and\u00fa", 8, 9, std::numeric_limits<float>::denorm_min());
    struct Caso {
        aluno al;
        Dialeto dialeto;
        std::string texto;
    };
    const Caso casos[] = {
        {bia, dialeto_br,
         std::string(bom) + "matricula;nome;n1;n2;n3\r\n7;\"Costa, Bia \"\"B\"\"\";\"8,5\";10;\"-0,25\"\r\n"},
        {bia, rfc4180, "matricula,nome,n1,n2,n3\n7,\"Costa, Bia \"\"B\"\"\",8.5,10,-0.25\n"},
        {bia, {',', ',', false, false}, "matricula,nome,n1,n2,n3\n7,\"Costa, Bia \"\"B\"\"\",\"8,5\",10,\"-0,25\"\n"},
        {ze, rfc4180, "matricula,nome,n1,n2,n3\n-3,\"Z\u00e9; \u00d1and\u00fa\",8,9,1e-45\n"},
        {ze, dialeto_br, std::string(bom) + "matricula;nome;n1;n2;n3\r\n-3;\"Z\u00e9; \u00d1and\u00fa\";8;9;1e-45\r\n"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(escreve_csv({c.al}, c.dialeto), c.texto) << c.dialeto;
    EXPECT_EQ(dialeto_chamado("br"), &dialeto_br);
    EXPECT_EQ(dialeto_chamado("rfc4180"), &rfc4180);
    EXPECT_EQ(dialeto_chamado("BR"), nullptr);
}

// Random classes, in every combination of separator, mark, BOM and line end.
TEST(CsvDialects, EveryDialectReadsBackWhatItWroteBitForBit)
{
    std::mt19937 gerador(20261223);
    std::uniform_int_distribution<uint32_t> bits;
    const std::string nomes[] = {"Ana",
                                 "Costa, Bia",
                                 "Eva \"Evinha\" Lima",
                                 "José; Ñandú",
                                 "a\"b;c,d",
                                 "",
                                 "=HYPERLINK(\"http://x\";\"y\")",
                                 "+1",
                                 "-Ana",
                                 "@A1",
                                 "'Ana",
                                 "''",
                                 "\uFF1D1",
                                 std::string("=").append(28, 'x')};
    for (const char separador : {',', ';'}) {
        for (const char marca : {'.', ','}) {
            for (const bool com_bom : {false, true}) {
                for (const bool crlf : {false, true}) {
                    const Dialeto d{separador, marca, com_bom, crlf};
                    std::vector<aluno> turma;
                    for (int k = 0; k < 40; ++k) {
                        aluno al = faz_aluno(static_cast<int32_t>(bits(gerador)),
                                             nomes[static_cast<size_t>(k) % std::size(nomes)].c_str());
                        for (float *n : {&al.n1, &al.n2, &al.n3}) {
                            do {
                                const uint32_t b = bits(gerador);
                                std::memcpy(n, &b, sizeof *n);
                            } while (!std::isfinite(*n));
                        }
                        turma.push_back(al);
                    }
                    std::vector<aluno> relidos;
                    FalhaCsv falha;
                    LeituraCsv leitura;
                    const std::string texto = escreve_csv(turma, d);
                    ASSERT_TRUE(le_csv(texto, relidos, falha, &leitura))
                        << d << " line " << falha.linha << ": " << falha.motivo;
                    EXPECT_EQ(leitura.dialeto, d);
                    ASSERT_EQ(relidos.size(), turma.size());
                    for (size_t k = 0; k < turma.size(); ++k)
                        EXPECT_EQ(teste::bytes_de(relidos[k]), teste::bytes_de(turma[k])) << d << " record " << k + 1;
                }
            }
        }
    }
}

// LibreOffice Calc 7.4's own exports of one class (tests/console/planilhas).
std::string le_arquivo(const std::string &nome)
{
    std::ifstream f(std::string(LISTA_PLANILHAS) + "/" + nome, std::ios::binary);
    std::ostringstream texto;
    texto << f.rdbuf();
    return texto.str();
}

std::vector<aluno> turma_esperada()
{
    std::istringstream linhas(le_arquivo("turma.expected"));
    std::string linha;
    std::getline(linhas, linha);  // the header
    std::vector<aluno> turma;
    while (std::getline(linhas, linha)) {
        std::string campos[5];
        std::istringstream separadas(linha);
        for (std::string &campo : campos)
            std::getline(separadas, campo, '\t');
        turma.push_back(faz_aluno(std::stoi(campos[0]), campos[1].c_str(), std::stof(campos[2]), std::stof(campos[3]),
                                  std::stof(campos[4])));
    }
    return turma;
}

TEST(CsvDialects, CalcsDefaultAndSemicolonExportsLoadExactlyInBothLocales)
{
    const std::vector<aluno> esperada = turma_esperada();
    ASSERT_EQ(esperada.size(), 9u);
    struct Caso {
        const char *arquivo;
        Dialeto dialeto;
    };
    const Caso casos[] = {
        {"turma_en_US_padrao.csv", {',', '.', false, false}},
        {"turma_en_US_ponto_e_virgula.csv", {';', '.', false, false}},
        {"turma_pt_BR_padrao.csv", {',', ',', false, false}},
        {"turma_pt_BR_ponto_e_virgula.csv", {';', ',', false, false}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.arquivo);
        std::vector<aluno> registros;
        FalhaCsv falha;
        LeituraCsv leitura;
        ASSERT_TRUE(le_csv(le_arquivo(c.arquivo), registros, falha, &leitura))
            << "line " << falha.linha << ": " << falha.motivo;
        EXPECT_TRUE(leitura.windows_1252);
        EXPECT_EQ(leitura.dialeto, c.dialeto);
        ASSERT_EQ(registros.size(), esperada.size());
        for (size_t k = 0; k < esperada.size(); ++k)
            EXPECT_EQ(teste::bytes_de(registros[k]), teste::bytes_de(esperada[k])) << esperada[k].nome;
    }
}

TEST(TextEncodings, Utf8IsCheckedByteByByte)
{
    const std::pair<std::string, size_t> casos[] = {
        {"ASCII only", std::string::npos},
        {"Jos\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", std::string::npos},
        {"ab\xE9", 2},            // a Latin-1 byte
        {"\xC0\x80", 0},          // an overlong NUL
        {"x\xE0\x80\xAF", 1},     // an overlong three-byte form
        {"\xED\xA0\x80", 0},      // a surrogate
        {"\xF4\x90\x80\x80", 0},  // past U+10FFFF
        {"ok\xE2\x82", 2},        // cut short
        {"\xC3\xA9\x80", 2},      // a continuation byte alone
        {"\xE2\x28\xA1", 0},      // a continuation byte missing
    };
    for (const auto &[texto, esperado] : casos)
        EXPECT_EQ(primeiro_byte_fora_do_utf8(texto), esperado) << texto;
}

TEST(TextEncodings, AUtf8SequenceOfSeveralBytesIsFoundAnywhere)
{
    const std::pair<std::string, bool> casos[] = {
        {"ASCII only", false},   {"Jos\xE9 Concei\xE7\xE3o", false},
        {"\xC3\xA9", true},      {"Jos\xE9 Z\xC3\xA9", true},  // after a stray byte
        {"\xE2\x82\xAC", true},  {"\xF0\x9F\x98\x80", true},
        {"\xC3(", false},         // a lead byte without its continuation
        {"\xC0\xA9", false},      // overlong
        {"\xED\xA0\x80", false},  // a surrogate
        {"\xE2\x82", false},      // cut short
    };
    for (const auto &[texto, esperado] : casos)
        EXPECT_EQ(tem_utf8_de_varios_bytes(texto), esperado) << texto;
}

TEST(TextEncodings, Windows1252BecomesUtf8ThroughItsTable)
{
    std::string utf8;
    size_t indefinido = 0;
    ASSERT_TRUE(de_windows_1252("a\x80\x8A\x9F\xA0\xE9\xFF", utf8, indefinido));
    EXPECT_EQ(utf8, "a\xE2\x82\xAC\xC5\xA0\xC5\xB8\xC2\xA0\xC3\xA9\xC3\xBF");
    for (const char byte : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'}) {
        EXPECT_FALSE(de_windows_1252(std::string("ab") + byte, utf8, indefinido));
        EXPECT_EQ(indefinido, 2u);
    }
}

}  // namespace

// A table of texts, as lista-confere writes a class's results: the header
// and every row in the dialect's separator, BOM and line ends, a cell with
// either separator or a quote quoted, and a cell a spreadsheet would
// evaluate written after a single quote.
TEST(CsvTables, AreWrittenInTheDialectWithTheNamesQuotingAndGuard)
{
    const std::vector<std::vector<std::string>> tabela = {
        {"matricula", "nome", "operacoes"},
        {"2024001", "Silva, Ana", "15"},
        {"2024002", "=1+1", "a \"b\"; c"},
    };
    EXPECT_EQ(console::escreve_tabela(tabela, console::rfc4180),
              "matricula,nome,operacoes\n2024001,\"Silva, Ana\",15\n2024002,\"'=1+1\",\"a \"\"b\"\"; c\"\n");
    EXPECT_EQ(console::escreve_tabela(tabela, console::dialeto_br),
              "\xEF\xBB\xBFmatricula;nome;operacoes\r\n2024001;\"Silva, Ana\";15\r\n2024002;\"'=1+1\";\"a \"\"b\"\"; "
              "c\"\r\n");
}
