#!/bin/sh
# SPDX-License-Identifier: MIT
# Makes the class a teacher keeps in LibreOffice Calc, and the four CSV files
# Calc writes from it, from the records of turma.expected:
#   turma.fods                       the spreadsheet: numbers in number cells, names in text cells
#   turma_en_US_padrao.csv           File > Save As > Text CSV, the dialog's defaults, under en_US.UTF-8
#   turma_en_US_ponto_e_virgula.csv  the same, with ';' as the field delimiter
#   turma_pt_BR_padrao.csv           the dialog's defaults under pt_BR.UTF-8
#   turma_pt_BR_ponto_e_virgula.csv  the same, with ';'
# Run it from anywhere; it writes beside itself, and a second run writes the
# same bytes. Needs python3, soffice (Debian: libreoffice-calc-nogui) and the
# two locales generated (en_US.UTF-8 and pt_BR.UTF-8 in /etc/locale.gen, then
# locale-gen). The files in the repository were made by LibreOffice 7.4.7.2.
set -eu
pasta=$(cd "$(dirname "$0")" && pwd)

falha() { echo "gera.sh: $*" >&2; exit 1; }

command -v python3 > /dev/null || falha "python3 is needed"
command -v soffice > /dev/null || falha "soffice is needed (Debian: apt-get install libreoffice-calc-nogui)"
for l in en_US pt_BR; do
    locale -a | grep -qix "$l\.utf-\{0,1\}8" ||
        falha "locale $l.UTF-8 is not generated (add '$l.UTF-8 UTF-8' to /etc/locale.gen and run locale-gen)"
done
versao=$(soffice --version | sed -n 's/^LibreOffice \([0-9.]*\).*/\1/p')
case $versao in
    7.4.*) ;;
    *) echo "gera.sh: warning: LibreOffice '$versao', not 7.4: the files may differ from the ones committed" >&2 ;;
esac

# The spreadsheet, in flat ODF: the header row and the names are string
# cells, matriculas and grades float cells holding the decimal values of
# turma.expected (tab-separated, the header first). No language is set in
# the document, so Calc formats its numbers in the locale it runs under, as
# it does a sheet typed in by a teacher in that locale.
python3 - "$pasta/turma.expected" > "$pasta/turma.fods" <<'PYTHON'
import re
import sys
from xml.sax.saxutils import escape

DECIMAL = re.compile(r"-?[0-9]+(\.[0-9]+)?")


def texto(valor):
    """A string as the content of a text:p: runs of spaces and a leading
    space in text:s, as ODF keeps them."""
    if re.search(r"[\x00-\x1f]", valor):
        sys.exit(f"gera.sh: a control character in {valor!r}")
    return re.sub(r"^ +|(?<= ) +",
                  lambda m: f'<text:s text:c="{len(m.group())}"/>', escape(valor))


def celula(valor, numero):
    if not numero:
        return f'<table:table-cell office:value-type="string"><text:p>{texto(valor)}</text:p></table:table-cell>'
    if not DECIMAL.fullmatch(valor):
        sys.exit(f"gera.sh: {valor!r} is not a decimal number")
    return (f'<table:table-cell office:value-type="float" office:value="{valor}">'
            f'<text:p>{valor}</text:p></table:table-cell>')


with open(sys.argv[1], encoding="utf-8", newline="") as f:
    linhas = [linha.rstrip("\n").split("\t") for linha in f]
saida = [
    '<?xml version="1.0" encoding="UTF-8"?>',
    "<!-- SPDX-License-Identifier: MIT -->",
    '<office:document'
    ' xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"'
    ' xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"'
    ' xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"'
    ' office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">',
    " <office:body>",
    "  <office:spreadsheet>",
    '   <table:table table:name="turma">',
]
for i, campos in enumerate(linhas):
    if len(campos) != 5:
        sys.exit(f"gera.sh: turma.expected:{i + 1}: {len(campos)} fields, not 5")
    saida.append("    <table:table-row>")
    for j, valor in enumerate(campos):
        saida.append("     " + celula(valor, numero=i > 0 and j != 1))
    saida.append("    </table:table-row>")
saida += ["   </table:table>", "  </office:spreadsheet>", " </office:body>", "</office:document>"]
sys.stdout.write("\n".join(saida) + "\n")
PYTHON

trabalho=$(mktemp -d)
trap 'rm -rf "$trabalho"' EXIT
trap 'exit 1' INT TERM

# The options of the "Text CSV" export filter, by position (LibreOffice's
# documented filter options for CSV):
#   1 field delimiter, as its character code: 44 ',' or 59 ';'
#   2 string delimiter: 34 '"'
#   3 character set: 1, Western Europe (Windows-1252/WinLatin 1)
#   4, 5, 6 first line, column types, language: read only on import (1, empty, 0)
#   7 quote all text cells: false
#   8 the import's "detect special numbers": true; false writes the same bytes here
#   9 save cell content as shown: true
#  10 save cell formulas instead of calculated values: false
#  11 trim spaces: false
# Export Text File opens with these (Office.Calc/Dialogs/CSVExport in
# LibreOffice's configuration: SaveTrueCellContent true, QuoteAllTextCells,
# SaveCellFormulas and FixedWidth false) and Windows-1252. Giving no options
# at all writes the same bytes for this class, but not for a sheet whose
# cells have a number format: without options Calc writes the value (8.5)
# where the dialog's "as shown" writes what the cell shows (8.50).
opcoes_padrao=44,34,1,1,,0,false,true,true,false,false
opcoes_ponto_e_virgula=59,34,1,1,,0,false,true,true,false,false

exporta() { # LOCALE OPTIONS OUTPUT
    perfil=$trabalho/perfil_$1
    saida=$trabalho/saida
    rm -rf "$saida"
    mkdir -p "$perfil" "$saida"
    # A private profile, new for each locale, so that Calc's locale setting
    # is the locale's default and no earlier run or user is read.
    url=$(python3 -c 'import pathlib, sys; print(pathlib.Path(sys.argv[1]).as_uri())' "$perfil")
    (unset LANGUAGE; LC_ALL=$1.UTF-8 LANG=$1.UTF-8; export LC_ALL LANG
        exec timeout 180 soffice --headless --norestore "-env:UserInstallation=$url" \
        --convert-to "csv:Text - txt - csv (StarCalc):$2" --outdir "$saida" "$pasta/turma.fods") \
        > "$trabalho/soffice.log" 2>&1 || { cat "$trabalho/soffice.log" >&2; falha "soffice failed for $3"; }
    [ -f "$saida/turma.csv" ] || { cat "$trabalho/soffice.log" >&2; falha "soffice wrote no $3"; }
    mv "$saida/turma.csv" "$pasta/$3"
    echo "$3"
}

exporta en_US "$opcoes_padrao" turma_en_US_padrao.csv
exporta en_US "$opcoes_ponto_e_virgula" turma_en_US_ponto_e_virgula.csv
exporta pt_BR "$opcoes_padrao" turma_pt_BR_padrao.csv
exporta pt_BR "$opcoes_ponto_e_virgula" turma_pt_BR_ponto_e_virgula.csv
