# SPDX-License-Identifier: MIT
"""Interactive sessions of lista through a pseudo-terminal: the prompt
appears, `ajuda` lists the commands, a command runs, `sair` ends it with
status 0; a second session ends at the end of input (Ctrl-D) with status 0;
in a third, in a UTF-8 locale, accented letters are typed and kept, and a
Backspace erases a whole letter, not one of its bytes.
   interativo.py EDITED LISTA [EMULATOR...]
EDITED is 1 when lista reads the terminal through libedit, 0 when it reads
plain lines."""
import os
import pty
import select
import sys
import termios
import time

editado = sys.argv[1] == "1"
comando = sys.argv[3:] + [sys.argv[2]]


def inicia(local="C"):
    """Starts lista on a new pseudo-terminal, in the locale `local`."""
    global lido
    lido = b""
    filho, terminal = pty.fork()
    if filho == 0:
        os.environ["TERM"] = "dumb"
        for variavel in [v for v in os.environ if v.startswith("LC_") or v == "LANGUAGE"]:
            del os.environ[variavel]
        os.environ["LANG"] = local
        os.execvp(comando[0], comando)
    return filho, terminal


def termina_com_zero(filho, como):
    _, estado = os.waitpid(filho, 0)
    if not os.WIFEXITED(estado) or os.WEXITSTATUS(estado) != 0:
        sys.exit(f"lista ended with wait status {estado} after {como}")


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


def escreve(teclas, segundos=20.0):
    """Types `teclas` once lista reads the terminal as it does for a person.
    libedit writes its prompt before it takes the terminal out of canonical
    mode, and a Ctrl-D that the terminal sees in canonical mode reaches the
    editor as a NUL byte, not as the end of input. On Linux the master side
    reports the terminal's modes."""
    limite = time.monotonic() + segundos
    while editado and termios.tcgetattr(fd)[3] & termios.ICANON:
        if time.monotonic() > limite:
            sys.exit("libedit did not take the terminal out of canonical mode")
        time.sleep(0.001)
    os.write(fd, teclas)


pid, fd = inicia()
espera("lista> ")
escreve(b"ajuda\r")
tela = espera("sair ")
espera("lista> ")
for nome in ("cria_lista LIST", "carrega_lista LIST FILE", "mostra_lista LIST"):
    if nome.encode() not in tela:
        sys.exit(f"ajuda did not list {nome!r}:\n{tela.decode(errors='replace')}")
escreve(b"cria_lista A\r")
espera("lista> ")
escreve(b"insere_lista_final A 7 \"Ana Maria\" 10 9.25 8\r")
espera("1\r\n")
espera("lista> ")
escreve(b"sair\r")
termina_com_zero(pid, "sair")

pid, fd = inicia()
espera("lista> ")
escreve(b"\x04")
# What is left on the terminal must end the prompt's line, so that the
# shell's next prompt starts on a line of its own.
resto = lido
while True:
    pronto, _, _ = select.select([fd], [], [], 20.0)
    if not pronto:
        sys.exit(f"lista did not end at the end of input:\n{resto.decode(errors='replace')}")
    try:
        bloco = os.read(fd, 4096)
    except OSError:
        bloco = b""
    if not bloco:
        break
    resto += bloco
if not resto.endswith(b"\n"):
    sys.exit(f"at the end of input the prompt's line was left open: {resto!r}")
termina_com_zero(pid, "the end of input")

# A UTF-8 locale that is not installed: lista falls back on C.UTF-8 for the
# character type. "Zé" then Backspace and "e" must give "Ze": erasing one
# byte of "é" would leave "Z\xc3e".
pid, fd = inicia("xx_XX.UTF-8")
espera("lista> ")
escreve(b"cria_lista A\r")
espera("lista> ")
escreve("insere_lista_final A 8 \"José Ñandú da Conceição\" 8,5 7 6\r".encode())
espera("1\r\n")
espera("lista> ")
esperados = ["Nome: José Ñandú da Conceição\r\n"]
# Without libedit the terminal erases, as IUTF8 tells it. qemu-user does not
# pass that flag on for every target; natively it must be set.
if not editado and not termios.tcgetattr(fd)[0] & getattr(termios, "IUTF8", 0o40000):
    if len(sys.argv) == 3:
        sys.exit("lista did not set IUTF8 on a UTF-8 terminal")
    print("the emulator drops IUTF8: the Backspace over a letter is not checked")
else:
    escreve("insere_lista_final A 9 \"Zé".encode() + b"\x7f" + b"e\" 1 2 3\r")
    espera("1\r\n")
    espera("lista> ")
    esperados.append("Nome: Ze\r\n")
escreve(b"imprime_lista A\r")
tela = espera("lista> ")
for nome in esperados:
    if nome.encode() not in tela:
        sys.exit(f"the listing lacks {nome!r}:\n{tela!r}")
escreve(b"sair\r")
termina_com_zero(pid, "sair in a UTF-8 locale")
print("prompt, ajuda, a command, sair, the end of input and UTF-8 letters worked on a terminal")
