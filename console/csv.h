// SPDX-License-Identifier: MIT
// The class file: CSV with the header "matricula,nome,n1,n2,n3" and one
// record per line in list order, in the dialects that spreadsheets write.
#pragma once

#include "ListaSequencial.h"

#include <string>
#include <string_view>
#include <vector>

namespace console {

// How a class file is written: its separator, its decimal mark, whether it
// starts with a UTF-8 byte order mark, and its line end. Its text is UTF-8.
struct Dialeto {
    char separador;      // ',' or ';'
    char marca_decimal;  // '.' or ','
    bool bom;
    bool crlf;  // lines end in CR LF, else in LF
};

// RFC 4180: ',', a decimal point, no BOM, LF.
inline constexpr Dialeto rfc4180{',', '.', false, false};
// What spreadsheets in Brazil open: ';', a decimal comma, a BOM, CR LF.
inline constexpr Dialeto dialeto_br{';', ',', true, true};

struct DialetoComNome {
    std::string_view nome;
    const Dialeto *dialeto;
};

// The dialects that salva_lista takes by name, in the order its help and
// its refusal name them.
inline constexpr DialetoComNome dialetos_com_nome[] = {{"rfc4180", &rfc4180}, {"br", &dialeto_br}};

// The dialect a word names, or null.
const Dialeto *dialeto_chamado(std::string_view nome);

// The name of a dialect of the table; empty for another.
std::string_view nome_do_dialeto(const Dialeto &dialeto);

// The first dialect of the table that writes grades with `marca`, ',' or
// '.'; null when none does.
constexpr const Dialeto *dialeto_com_a_marca(char marca)
{
    // A loop, for std::find_if is constexpr only from C++20 on.
    for (const DialetoComNome &d : dialetos_com_nome) {
        // cppcheck-suppress useStlAlgorithm
        if (d.dialeto->marca_decimal == marca)
            return d.dialeto;
    }
    return nullptr;
}
// A list may be saved with either mark (a null result fails to compile here).
static_assert(dialeto_com_a_marca('.')->marca_decimal == '.' && dialeto_com_a_marca(',')->marca_decimal == ',');

// The header of a class file written with `separador`: the names of its
// five fields, "matricula,nome,n1,n2,n3".
std::string cabecalho(char separador = rfc4180.separador);

// Why a file was refused: the 1-based line of the file, the reason, and,
// for a refusal about one byte, its 1-based column, counted in characters
// of the line (0 for a refusal about a whole line or file).
struct FalhaCsv {
    long linha = 0;
    std::string motivo;
    long coluna = 0;
};

// What reading a file found out about it.
struct LeituraCsv {
    Dialeto dialeto = rfc4180;  // as the file was written
    bool windows_1252 = false;  // it was not UTF-8, and was read as Windows-1252
    long linha_convertida = 0;  // then, the first line with a character converted to UTF-8
};

// Parses a whole file, all or nothing.
//
// The header line decides the separator (matricula,nome,n1,n2,n3 or the
// same with ;, its words in any case, with or without accents) and, by its
// own end, the line end; the first grade with a fractional part decides the
// decimal mark, and a grade with the other one is refused (a file whose
// grades are all whole takes the point with ',' and the comma with ';').
// Empty columns after n3 and empty lines at the end (a line whose fields
// are all empty and unquoted, as ";;;;", is empty) are what spreadsheets
// add, and are ignored; an empty line before a record is refused. A name's
// first character is dropped when it is a single quote, the mark
// escreve_csv puts before a name that a spreadsheet would take for a
// formula.
//
// The text is UTF-8, after an optional BOM. Without a BOM, a text that is
// not UTF-8 and holds no UTF-8 sequence of two bytes or more is read as
// Windows-1252; one that holds both is refused, at the first byte that is
// not UTF-8, as a file that mixes two encodings. UTF-16 and the
// spreadsheets' own formats (a zip, as xlsx and ods are, or an xls) are
// refused as what they are.
//
// On success fills `registros` (at most CAPACIDADE_LISTA, in file order)
// and, when given, `leitura`; otherwise returns false, fills `falha` and
// leaves `registros` empty.
bool le_csv(std::string_view texto, std::vector<aluno> &registros, FalhaCsv &falha, LeituraCsv *leitura = nullptr);

// Writes `registros` as a file in `dialeto`: the header, then one line per
// record. In every dialect a field that holds a comma, a semicolon, a quote,
// CR or LF is quoted, with each quote doubled, for a spreadsheet's import may
// split at either separator (LibreOffice's ticks both at first). Grades are
// in the shortest form that reads back to the same float. A name that a
// spreadsheet would evaluate (one that starts with =, +, -, @, a tab or a CR,
// or their full-width forms) is written after a single quote and quoted, as
// OWASP advises against CSV injection, and so is a name that starts with a
// single quote, so that le_csv, which drops that mark, reads back the very
// same name. Matriculas and grades are numbers, written as they are.
std::string escreve_csv(const std::vector<aluno> &registros, const Dialeto &dialeto = rfc4180);

// Writes a table of texts in `dialeto`, its first row the header, with the
// same quoting as escreve_csv and the same guard on every cell that a
// spreadsheet would evaluate.
std::string escreve_tabela(const std::vector<std::vector<std::string>> &linhas, const Dialeto &dialeto);

}  // namespace console
