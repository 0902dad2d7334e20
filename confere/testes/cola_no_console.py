#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Every case a report shows, pasted into lista as a student would paste it.

Each case must run in lista without a refused line, and show what the report
says the reference gave: a result as the last line lista prints, a record
among the lines of its listing, a listing's line among its output. A case
whose middle the report leaves out is read whole from the file it names.

usage: cola_no_console.py LISTA REPORT
"""

import re
import subprocess
import sys
import tempfile
from pathlib import Path


def casos(relatorio):
    """(verdict line, what the reference gave, the case's lines) for each case."""
    resultado = []
    veredito, referencia, caso = "", None, None
    for linha in relatorio.splitlines():
        if not linha.startswith(" "):
            if caso:
                resultado.append((veredito, referencia, caso))
            veredito, referencia, caso = linha, None, None
            continue
        m = re.match(r"    the reference gave (.*); yours gave ", linha)
        if m:
            referencia = m.group(1)
        elif linha.startswith("    shortest case"):
            caso = []
        elif caso is not None and linha.startswith("      "):
            caso.append(linha[6:])
        elif caso is not None and linha.startswith("    the whole case: "):
            caso = Path(linha[len("    the whole case: "):]).read_text(encoding="utf-8").splitlines()
    if caso:
        resultado.append((veredito, referencia, caso))
    return resultado


def mostra(referencia, saida, listagem):
    """Whether lista's output shows what the reference gave: a result as its
    last line, or, when the case ends by printing a list, a count of records,
    a record or a line of that listing."""
    if referencia is None or referencia in ("nothing", "the record untouched", "(no line)", "(an empty line)"):
        return True
    linhas = saida.splitlines()
    if re.fullmatch(r"-?[0-9]+", referencia):
        if listagem is not None:
            return listagem.count("Matricula: ") == int(referencia)
        return bool(linhas) and linhas[-1] == referencia
    m = re.fullmatch(r"(-?[0-9]+) (\S+) \S+ \S+ \S+", referencia)
    if m:
        return f"Matricula: {m.group(1)}\nNome: {m.group(2)}\n" in (listagem if listagem is not None else saida)
    m = re.fullmatch(r'"(.*)"', referencia)
    if m:
        return m.group(1) in linhas
    return True


def roda(lista, linhas):
    """lista run on these lines as a script, with --bail: its status and output."""
    with tempfile.NamedTemporaryFile("w", suffix=".lista", delete=False, encoding="utf-8") as f:
        f.write("\n".join(linhas) + "\n")
    feito = subprocess.run([lista, "--bail", f.name], capture_output=True, text=True, env={"LANG": "C"})
    Path(f.name).unlink()
    return feito


def main():
    lista, relatorio = sys.argv[1], Path(sys.argv[2]).read_text(encoding="utf-8")
    falhas = 0
    todos = casos(relatorio)
    for veredito, referencia, caso in todos:
        if any(l.startswith("# ") and "lines more" in l for l in caso):
            print(f"{veredito}\n  the case is cut short, and the report names no file with the whole of it")
            falhas += 1
            continue
        feito = roda(lista, caso)
        listagem = None
        if caso[-1].startswith("imprime_lista "):
            antes = roda(lista, caso[:-1]).stdout
            listagem = feito.stdout[len(antes):]
        if feito.returncode != 0:
            print(f"{veredito}\n  lista refused a line of the case:\n{feito.stderr}")
            falhas += 1
        elif not mostra(referencia, feito.stdout, listagem):
            print(f"{veredito}\n  pasted into lista, the case does not show {referencia}:\n{feito.stdout}")
            falhas += 1
    return 1 if falhas else 0


if __name__ == "__main__":
    sys.exit(main())
