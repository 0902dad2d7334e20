# SPDX-License-Identifier: MIT
"""One interactive session of lista through a pseudo-terminal: the prompt
appears, `ajuda` lists the commands, a command runs, `sair` ends it with
status 0.   interativo.py LISTA [EMULATOR...]"""
import os
import pty
import select
import sys
import time

comando = sys.argv[2:] + [sys.argv[1]]
pid, fd = pty.fork()
if pid == 0:
    os.environ["TERM"] = "dumb"
    os.execvp(comando[0], comando)

lido = b""


def espera(texto, segundos=20.0):
    """Reads from the terminal until `texto` has appeared after what was
    already seen; fails after `segundos`."""
    global lido
    limite = time.monotonic() + segundos
    while texto.encode() not in lido:
        resta = limite - time.monotonic()
        if resta <= 0:
            sys.exit(f"timed out waiting for {texto!r}; the terminal showed:\n{lido.decode(errors='replace')}")
        pronto, _, _ = select.select([fd], [], [], resta)
        if pronto:
            try:
                bloco = os.read(fd, 4096)
            except OSError:
                bloco = b""
            if not bloco:
                sys.exit(f"the terminal closed before {texto!r}:\n{lido.decode(errors='replace')}")
            lido += bloco
    visto = lido
    lido = lido[lido.index(texto.encode()) + len(texto):]
    return visto


espera("lista> ")
os.write(fd, b"ajuda\r")
tela = espera("sair ")
espera("lista> ")
for nome in ("cria_lista LIST", "carrega_lista LIST FILE", "mostra_lista LIST"):
    if nome.encode() not in tela:
        sys.exit(f"ajuda did not list {nome!r}:\n{tela.decode(errors='replace')}")
os.write(fd, b"cria_lista A\r")
espera("lista> ")
os.write(fd, b"insere_lista_final A 7 \"Ana Maria\" 10 9.25 8\r")
espera("1\r\n")
espera("lista> ")
os.write(fd, b"sair\r")
_, status = os.waitpid(pid, 0)
if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
    sys.exit(f"lista ended with wait status {status}")
print("prompt, ajuda, a command and sair worked on a terminal")
