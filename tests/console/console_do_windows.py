# SPDX-License-Identifier: MIT
"""lista.exe in a Windows console, under wine on a pseudo-terminal (wine
makes a console only there): the Portuguese messages and a name typed with
accents show as written, the name is stored as UTF-8, and the console's
code pages are the same after lista as before it (850, as wine starts a
console for pt_BR). (Wine's console drops a typed Ctrl-Z, which ends the
input in Windows' console.)
   console_do_windows.py LISTA PAGINAS_DE_CODIGO EMULATOR...
PAGINAS_DE_CODIGO prints the console's code pages."""
import fcntl
import os
import pty
import re
import select
import shutil
import struct
import sys
import tempfile
import termios
import time

lista, paginas = (os.path.abspath(p) for p in sys.argv[1:3])
emulador = sys.argv[3:]
pasta = tempfile.mkdtemp(prefix="lista-console-do-windows-")


def no_windows(caminho):
    """The path as wine's drive Z: names it."""
    return "Z:" + caminho.replace("/", "\\")


def inicia():
    """Runs the code pages' program, lista, and it again, in one console."""
    comando = f"{no_windows(paginas)} & {no_windows(lista)} & {no_windows(paginas)}"
    filho, terminal = pty.fork()
    if filho == 0:
        # A new pseudo-terminal has no size, and wine's console then shows
        # nothing past the first line; wide, so that no line wraps.
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 40, 200, 0, 0))
        for variavel in [v for v in os.environ if v.startswith("LC_") or v == "LANGUAGE"]:
            del os.environ[variavel]
        os.environ["LANG"] = "pt_BR.UTF-8"
        os.environ["TERM"] = "dumb"
        os.chdir(pasta)
        os.execvp(emulador[0], emulador + ["cmd", "/c", comando])
    return filho, terminal


lido = b""


def tela():
    """What the console showed: its text without the terminal's control
    sequences (a cursor moved right stands for blanks)."""
    texto = lido.decode("utf-8", "replace")
    texto = re.sub(r"\x1b\[(\d*)C", lambda m: " " * int(m.group(1) or 1), texto)
    return re.sub(r"\x1b\[[0-9;?]*[A-Za-z]", "", texto).replace("\r", "")


def espera(padrao, depois=0, segundos=30.0):
    """Reads until `padrao` (a regular expression) is on the screen past
    position `depois`; its match."""
    global lido
    limite = time.monotonic() + segundos
    while True:
        achado = re.compile(padrao).search(tela(), depois)
        if achado:
            return achado
        resta = limite - time.monotonic()
        if resta <= 0:
            sys.exit(f"waited for {padrao!r}; the console shows:\n{tela()}")
        pronto, _, _ = select.select([terminal], [], [], resta)
        if pronto:
            try:
                bloco = os.read(terminal, 4096)
            except OSError:
                bloco = b""
            if not bloco:
                sys.exit(f"the console closed before {padrao!r}; it showed:\n{tela()}")
            lido += bloco


def digita(linha, depois):
    """Types `linha` at the prompt that follows `depois`; where the screen
    is after it."""
    prompt = espera(r"lista> ", depois)
    # Wine's console reads the terminal raw only while a read waits: what
    # is typed before that is lost to the terminal's own line editing.
    time.sleep(0.5)
    os.write(terminal, linha.encode() + b"\r")
    return prompt.end()


def confere(condicao, mensagem):
    if not condicao:
        sys.exit(f"{mensagem}; the console shows:\n{tela()}")


filho, terminal = inicia()
try:
    antes = espera(r"code pages (\d+) (\d+)\n")
    confere(antes.groups() == ("850", "850"), "wine's console did not start at code pages 850")
    boas_vindas = espera(r"digite ajuda para ver os comandos", antes.end())
    aqui = digita("cria_lista A", boas_vindas.end())
    aqui = digita('insere_lista_final A 9 "José Conceição" 9.5 8 7', aqui)
    aqui = digita("mostra_lista A", aqui)
    tabela = espera(r"matrícula.*\n.*\n", aqui)
    confere("José Conceição" in tabela.group(0), "the name typed does not show as typed")
    aqui = digita("salva_lista A turma.csv rfc4180", tabela.end())
    aqui = digita("insere_lista_final A 10 Bia 1 2 3", aqui)
    aqui = digita("sem_tal_comando", aqui)
    espera(r"comando desconhecido", aqui)
    # A changed after its save: leaving is asked twice, with Windows' keys
    # for the end of input.
    aqui = digita("sair", aqui)
    aviso = espera(r"A tem alterações que não foram salvas .* sair ou Ctrl-Z Enter de novo sai sem salvá-las", aqui)
    aqui = digita("sair", aviso.end())
    depois = espera(r"code pages (\d+) (\d+)\n", aqui)
    confere(depois.groups() == antes.groups(), "the console's code pages changed")
    confere("Ã" not in tela() and "\ufffd" not in tela(), "a message shows UTF-8 bytes as code page characters")
    _, estado = os.waitpid(filho, 0)
    confere(os.WIFEXITED(estado), f"wine ended with wait status {estado}")
    with open(os.path.join(pasta, "turma.csv"), "rb") as arquivo:
        salvo = arquivo.read()
    confere("9,José Conceição,".encode() in salvo, f"turma.csv holds {salvo!r}, not the name in UTF-8")
finally:
    shutil.rmtree(pasta, ignore_errors=True)
