# SPDX-License-Identifier: MIT
"""Interactive sessions of lista through a pseudo-terminal: the prompt
appears, `ajuda` lists the commands, a command runs; `sair` or the end of
input (Ctrl-D) with lists that have changes not saved names them and stays,
and leaves when asked again; Ctrl-C cancels the line being typed, and a load
that blocks, and the session goes on; in a UTF-8 locale and in the C locale,
accented letters are typed and kept, and a Backspace erases a whole letter,
not one of its bytes; a refusal or a note is the bare message, without
"<stdin>:N:"; --bail stops as sair does. Last, lista reading a pipe still
ends on SIGINT.
   interativo.py EDITED LISTA [EMULATOR...]
EDITED is 1 when lista reads the terminal through libedit, 0 when it reads
plain lines."""
import os
import pty
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import termios
import time

editado = sys.argv[1] == "1"
comando = sys.argv[3:] + [os.path.abspath(sys.argv[2])]
pasta = tempfile.mkdtemp(prefix="lista-interativo-")


def inicia(local="C", opcoes=()):
    """Starts lista with `opcoes` on a new pseudo-terminal, in the locale
    `local`, in a scratch folder."""
    global lido
    lido = b""
    filho, terminal = pty.fork()
    if filho == 0:
        os.environ["TERM"] = "dumb"
        for variavel in [v for v in os.environ if v.startswith("LC_") or v == "LANGUAGE"]:
            del os.environ[variavel]
        os.environ["LANG"] = local
        os.chdir(pasta)
        os.execvp(comando[0], comando + list(opcoes))
    return filho, terminal


def termina_com(filho, como, status=0):
    _, estado = os.waitpid(filho, 0)
    if not os.WIFEXITED(estado) or os.WEXITSTATUS(estado) != status:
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


def espera_o_fim():
    """Reads what is left on the terminal until lista closes it."""
    resto = lido
    while True:
        pronto, _, _ = select.select([fd], [], [], 20.0)
        if not pronto:
            sys.exit(f"lista did not end:\n{resto.decode(errors='replace')}")
        try:
            bloco = os.read(fd, 4096)
        except OSError:
            bloco = b""
        if not bloco:
            return resto
        resto += bloco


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


def continua_viva(filho, como):
    if os.waitpid(filho, os.WNOHANG)[0] != 0:
        sys.exit(f"lista ended after {como}")


def aviso_de_nao_salvas(nomes, verbo):
    return (f"{nomes} {verbo} changes that are not saved (salva_lista saves a list); "
            "sair or Ctrl-D again leaves without saving them\r\n")


pid, fd = inicia()
tela = espera("lista> ")
if b": type ajuda to see the commands and sair to end.\r\n" not in tela:
    sys.exit(f"the prompt was not greeted:\n{tela.decode(errors='replace')}")
escreve(b"ajuda\r")
tela = espera("  sair\r\n")
espera("lista> ")
for nome in ("cria_lista LIST", "carrega_lista LIST FILE", "mostra_lista LIST"):
    if nome.encode() not in tela:
        sys.exit(f"ajuda did not list {nome!r}:\n{tela.decode(errors='replace')}")
escreve(b"cria_lista A\r")
espera("lista> ")
escreve(b"insere_lista_final A 7 \"Ana Maria\" 10 9.25 8\r")
espera("1\r\n")
espera("lista> ")
# sair with a list not saved names it and stays; a line in between asks
# afresh; sair right after the warning leaves.
escreve(b"sair\r")
espera(aviso_de_nao_salvas("A", "has"))
espera("lista> ")
continua_viva(pid, "the first sair with a list not saved")
escreve(b"listas\r")
espera("A: 1 of 100 records\r\n")
espera("lista> ")
escreve(b"sair\r")
espera(aviso_de_nao_salvas("A", "has"))
espera("lista> ")
escreve(b"sair\r")
termina_com(pid, "sair twice")

pid, fd = inicia()
espera("lista> ")
escreve(b"\x04")
# What is left on the terminal must end the prompt's line, so that the
# shell's next prompt starts on a line of its own.
resto = espera_o_fim()
if not resto.endswith(b"\n"):
    sys.exit(f"at the end of input the prompt's line was left open: {resto!r}")
termina_com(pid, "the end of input")

# Only the lists whose records differ from those they were created, loaded
# or last saved with are named: not an empty new list (B), a saved one (C),
# one changed and changed back (D), one loaded (E).
pid, fd = inicia()
espera("lista> ")
for linha, resposta in [
    ("cria_lista A", None),
    ("insere_lista_final A 1 Ana 1 2 3", "1\r\n"),
    ("cria_lista B", None),
    ("cria_lista C", None),
    ("insere_lista_final C 2 Bia 4 5 6", "1\r\n"),
    ("salva_lista C c.csv", "1\r\n"),
    ("cria_lista D", None),
    ("insere_lista_final D 3 Caio 7 8 9", "1\r\n"),
    ("remove_lista_final D", "1\r\n"),
    ("carrega_lista E c.csv", "1\r\n"),
    ("cria_lista F", None),
    ("insere_lista_inicio F 4 Davi 1 1 1", "1\r\n"),
    ("cria_lista G", None),
    ("insere_lista_final G 5 Eva 2 2 2", "1\r\n"),
]:
    escreve(linha.encode() + b"\r")
    if resposta:
        espera(resposta)
    espera("lista> ")
escreve(b"\x04")
espera(aviso_de_nao_salvas("A, F and G", "have"))
espera("lista> ")
# The terminal is read again after its end; a line in between asks afresh.
escreve(b"tamanho_lista A\r")
espera("1\r\n")
espera("lista> ")
escreve(b"\x04")
espera(aviso_de_nao_salvas("A, F and G", "have"))
espera("lista> ")
continua_viva(pid, "Ctrl-D with lists not saved")
escreve(b"\x04")
espera_o_fim()
termina_com(pid, "Ctrl-D twice")

# At the prompt --bail stops at a refused line as sair does: it names the
# lists not saved and stays, and then sair leaves. With every list saved, it
# stops at once.
pid, fd = inicia(opcoes=["--bail"])
espera("lista> ")
escreve(b"cria_lista A\r")
espera("lista> ")
escreve(b"insere_lista_final A 1 Ana 1 2 3\r")
espera("lista> ")
escreve(b"listas A\r")
espera("listas takes 0 arguments")
espera(aviso_de_nao_salvas("A", "has"))
espera("lista> ")
continua_viva(pid, "a refused line with --bail and a list not saved")
escreve(b"salva_lista A a.csv\r")
espera("lista> ")
escreve(b"listas A\r")
espera("listas takes 0 arguments")
espera_o_fim()
termina_com(pid, "a refused line with --bail and every list saved", 1)

# Ctrl-C drops the line being typed, at the prompt and on a blank line, and
# the session goes on with its lists.
pid, fd = inicia()
espera("lista> ")
escreve(b"cria_lista A\r")
espera("lista> ")
# At the prompt the line was just typed: a refusal, and a note on a 0, say
# no stream's name nor line number.
escreve(b"listas A\r")
tela = espera("lista> ")
if b"\r\nlistas takes 0 arguments, not 1; usage: listas\r\n" not in tela or b"<stdin>" in tela:
    sys.exit(f"a refusal at the prompt is not the bare message:\n{tela.decode(errors='replace')}")
escreve(b"remove_lista_final A\r")
tela = espera("lista> ")
if b"\r\n0\r\nnote: the list is empty; nothing was removed\r\n" not in tela or b"<stdin>" in tela:
    sys.exit(f"a note at the prompt is not the bare message:\n{tela.decode(errors='replace')}")
escreve(b"cria_lista B")
espera("cria_lista B")
escreve(b"\x03")
espera("lista> ")
escreve(b"\x03")
espera("lista> ")
escreve(b"listas\r")
tela = espera("lista> ")
if b"A: 0 of 100 records\r\n" not in tela or b"B:" in tela:
    sys.exit(f"after Ctrl-C the lists are not A alone:\n{tela.decode(errors='replace')}")

# A load from a FIFO that no one writes is refused at once (a load opens
# only a regular file, without waiting), and leaves no list. What Ctrl-C does
# to a read that takes long is the file layer's own test.
fifo = os.path.join(pasta, "turma.csv")
os.mkfifo(fifo)
escreve(b"carrega_lista B turma.csv\r")
tela = espera("lista> ")
if b"cannot load turma.csv" not in tela:
    sys.exit(f"the load of a FIFO was not refused:\n{tela.decode(errors='replace')}")
os.unlink(fifo)
escreve(b"listas\r")
tela = espera("lista> ")
if b"A: 0 of 100 records\r\n" not in tela or b"B:" in tela:
    sys.exit(f"after a refused load the lists are not A alone:\n{tela.decode(errors='replace')}")
escreve(b"sair\r")
# The refused lines make the status 1.
termina_com(pid, "sair after Ctrl-C", 1)


def digita_letras(local):
    """"José Ñandú da Conceição" is typed and kept; "Zé" then Backspace and
    "e" must give "Ze": erasing one byte of "é" would leave "Z\\xc3e"."""
    global pid, fd
    pid, fd = inicia(local)
    espera("lista> ")
    escreve(b"cria_lista A\r")
    espera("lista> ")
    escreve("insere_lista_final A 8 \"José Ñandú da Conceição\" 8,5 7 6\r".encode())
    espera("1\r\n")
    espera("lista> ")
    esperados = ["Nome: José Ñandú da Conceição\r\n"]
    # Without libedit the terminal erases, as IUTF8 tells it. qemu-user does
    # not pass that flag on for every target; natively it must be set.
    if not editado and not termios.tcgetattr(fd)[0] & getattr(termios, "IUTF8", 0o40000):
        if len(sys.argv) == 3:
            sys.exit(f"lista did not set IUTF8 on a terminal in the locale {local}")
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
            sys.exit(f"in the locale {local} the listing lacks {nome!r}:\n{tela!r}")
    escreve(b"libera_lista A\r")
    espera("lista> ")
    escreve(b"sair\r")
    termina_com(pid, f"sair in the locale {local}")


# A UTF-8 locale that is not installed, and the C locale: the character type
# is taken as C.UTF-8 either way.
digita_letras("xx_XX.UTF-8")
digita_letras("C")

# In Portuguese: the greeting, a refusal and a note on a 0 at the prompt,
# and the warning on lists not saved.
em_portugues = subprocess.run(comando + ["--help"], env=dict(os.environ, LANG="pt_BR.UTF-8", LANGUAGE=""),
                              capture_output=True).stdout.startswith(b"Uso:")
if em_portugues:
    pid, fd = inicia("pt_BR.UTF-8")
    for texto, resposta in [
        (None, ": digite ajuda para ver os comandos e sair para encerrar.\r\n"),
        ("listas A", "\r\nlistas n\u00e3o recebe argumentos (recebeu 1); uso: listas\r\n"),
        ("cria_lista A", None),
        ("remove_lista A 7", "\r\n0\r\naviso: a lista est\u00e1 vazia; nada foi removido\r\n"),
        ("insere_lista_final A 7 Ana 1 2 3", "\r\n1\r\n"),
        ("sair", "A tem altera\u00e7\u00f5es que n\u00e3o foram salvas"),
    ]:
        if texto:
            escreve(texto.encode() + b"\r")
        tela = espera("lista> ")
        if resposta and (resposta.encode() not in tela or b"<stdin>" in tela):
            sys.exit(f"in Portuguese, {texto or 'the greeting'} did not give {resposta!r}:\n"
                     f"{tela.decode(errors='replace')}")
    escreve(b"sair\r")
    termina_com(pid, "sair twice in Portuguese", 1)
else:
    print("no Portuguese catalogue: the prompt in Portuguese is not checked")

# Reading a pipe, lista is no prompt: SIGINT ends it as it ends any program.
# A refused line shows, on stderr, which is not buffered, that lista has
# started and waits for the next line.
# A parent that ignores SIGINT (a shell's background job) would pass that on.
canal = subprocess.Popen(comando, stdin=subprocess.PIPE, stderr=subprocess.PIPE, cwd=pasta,
                         preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
canal.stdin.write(b"listas A\n")
canal.stdin.flush()
# Not at a prompt, a refusal names its place.
if not canal.stderr.readline().startswith(b"<stdin>:1: listas takes 0 arguments"):
    sys.exit("lista reading a pipe did not run its line, or did not name its place")
canal.send_signal(signal.SIGINT)
try:
    fim = canal.wait(20)
except subprocess.TimeoutExpired:
    canal.kill()
    sys.exit("lista reading a pipe went on after SIGINT")
if fim != -signal.SIGINT:
    sys.exit(f"lista reading a pipe ended with {fim} on SIGINT, not by the signal")

shutil.rmtree(pasta)
print("prompt, ajuda, a command, sair and Ctrl-D with lists not saved, Ctrl-C, UTF-8 letters worked on a terminal")
