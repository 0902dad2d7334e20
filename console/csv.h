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

// The dialect a word names ("rfc4180", "br"), or null.
const Dialeto *dialeto_chamado(std::string_view nome);

// Why a file was refused: the 1-based line of the file and the reason.
struct FalhaCsv {
    long linha = 0;
    std::string motivo;
};

// What reading a file found out about it.
struct LeituraCsv {
    Dialeto dialeto = rfc4180;  // as the file was written
    bool windows_1252 = false;  // it was not UTF-8, and was read as Windows-1252
};

// Parses a whole file, all or nothing. The header line decides the
// separator (matricula,nome,n1,n2,n3 or the same with ;) and, by its own
// end, the line end; the first grade with a fractional part decides the
// decimal mark, and a grade with the other one is refused (a file whose
// grades are all whole takes the point with ',' and the comma with ';').
// The text is UTF-8, after an optional BOM; without a BOM, a text that is
// not UTF-8 is read as Windows-1252. On success fills `registros` (at most
// CAPACIDADE_LISTA, in file order) and, when given, `leitura`; otherwise
// returns false, fills `falha` and leaves `registros` empty.
bool le_csv(std::string_view texto, std::vector<aluno> &registros, FalhaCsv &falha, LeituraCsv *leitura = nullptr);

// Writes `registros` as a file in `dialeto`: the header, then one line per
// record; a field that holds the separator, a quote or a line break is
// quoted; grades in the shortest form that reads back to the same float.
std::string escreve_csv(const std::vector<aluno> &registros, const Dialeto &dialeto = rfc4180);

}  // namespace console
