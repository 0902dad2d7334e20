# SPDX-License-Identifier: MIT
"""Lines longer than lista runs (1 MiB) are refused with their numbers, in
bounded memory, and the next line runs: an endless line (/dev/zero) ends
lista --bail at once, and in a script read from a pipe a line of exactly
1 MiB runs while longer ones are refused and skipped to their ends.
   linha_longa.py LIMIT LISTA [EMULATOR...]
LIMIT is 1 to run lista with its address space bounded (not possible under a
sanitizer or an emulator), 0 to run it as it is."""
import resource
import subprocess
import sys

limita = sys.argv[1] == "1"
comando = sys.argv[3:] + [sys.argv[2]]
maior_linha = 1 << 20
refusal = "the line is longer than 1 MiB; none of it ran"


def limite_de_memoria():
    """A bound well above what lista needs, and far below what storing an
    endless line would take."""
    espaco = 256 << 20
    resource.setrlimit(resource.RLIMIT_AS, (espaco, espaco))


def roda(argumentos, entrada=b""):
    return subprocess.run(comando + argumentos, input=entrada, capture_output=True, timeout=60,
                          preexec_fn=limite_de_memoria if limita else None)


def confere(como, feito, stdout, stderr, status):
    if feito.stdout != stdout.encode() or feito.stderr != stderr.encode() or feito.returncode != status:
        sys.exit(f"{como}: expected status {status}, stdout {stdout!r}, stderr {stderr!r};\n"
                 f"got status {feito.returncode}, stdout {feito.stdout[:200]!r}, stderr {feito.stderr[:200]!r}")


confere("an endless line", roda(["--bail", "/dev/zero"]), "", f"/dev/zero:1: {refusal}\n", 1)


def linha(comando_da_lista, tamanho):
    return comando_da_lista.encode() + b" " * (tamanho - len(comando_da_lista)) + b"\n"


roteiro = (linha("cria_lista Z", maior_linha) + linha("cria_lista X", maior_linha + 1) +
           linha("cria_lista Y", 3 * maior_linha) + b"cria_lista A\nlistas\n")
confere("lines about 1 MiB long", roda([], roteiro), "A: 0 of 100 records\nZ: 0 of 100 records\n",
        f"<stdin>:2: {refusal}\n<stdin>:3: {refusal}\n", 1)
print("lines longer than 1 MiB were refused, in bounded memory, and the next lines ran")
