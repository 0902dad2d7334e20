#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A translation speaks no English: every word of its messages is in the
language's word list, or not in the English one, or one the console's
messages name as they are (its commands, formats and units).

    verifica_ingles.py LANGUAGE.po ENGLISH_WORDS LANGUAGE_WORDS

The word lists hold one word a line (Debian's wamerican and wbrazilian).
Exits 77, skipped, when either list is missing."""

import re
import sys

# Words a message keeps as they are: a command, a C function, names of
# formats, programs, languages, licences and characters, a file name's
# extension, units, and words Brazilian Portuguese took from English as they
# are.
MANTIDAS = {
    "help", "main",
    "csv", "bom", "null", "nul", "mib", "windows", "excel", "unicode", "mit", "cr", "c", "h",
    "byte", "bytes", "bits", "link",
}


def palavras_da_lista(caminho):
    with open(caminho, encoding="utf-8", errors="replace") as arquivo:
        return {linha.strip().lower() for linha in arquivo if linha.strip()}


def textos_traduzidos(caminho):
    """The msgstr texts of the catalogue's entries, but its header's."""
    with open(caminho, encoding="utf-8") as arquivo:
        conteudo = arquivo.read()
    for entrada in conteudo.split("\n\n"):
        msgid = re.search(r'^msgid "(.*)"', entrada, re.M)
        if msgid is None or (msgid.group(1) == "" and not re.search(r'^msgid ""\n"', entrada, re.M)):
            continue
        for msgstr in re.finditer(r'^msgstr(?:\[\d+\])? ((?:".*"\n?)+)', entrada, re.M):
            partes = re.findall(r'"((?:[^"\\]|\\.)*)"', msgstr.group(1))
            yield "".join(partes)


def palavras(texto):
    """The words of a message: its placeholders, escapes and options
    (--help, -j) left out, and names with digits or underscores (cria_lista,
    rfc4180, C.UTF-8, n1) kept whole and left out too."""
    texto = re.sub(r"\{\d+\}|\\.", " ", texto)
    for nome in re.findall(r"[\w'.-]+", texto):
        nome = nome.strip("'.")
        if nome.startswith("-") or re.search(r"[\d_]", nome):
            continue
        yield from (palavra for palavra in re.split(r"[.-]", nome) if palavra)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    po, ingles, idioma = sys.argv[1:]
    try:
        inglesas = palavras_da_lista(ingles)
        nativas = palavras_da_lista(idioma)
    except OSError as erro:
        print(f"skipped: no word list ({erro.filename}); Debian: apt-get install wamerican wbrazilian")
        sys.exit(77)
    achadas = {}
    for texto in textos_traduzidos(po):
        for palavra in palavras(texto):
            minuscula = palavra.lower()
            if minuscula in inglesas and minuscula not in nativas and minuscula not in MANTIDAS:
                achadas.setdefault(palavra, texto)
    for palavra, texto in sorted(achadas.items()):
        print(f"{po}: English word {palavra!r} in: {texto}")
    if achadas:
        sys.exit(1)
    print(f"{po}: no English word among its messages")


main()
