# SPDX-License-Identifier: MIT
"""The playground in headless Chromium, against the console.

Serves the page's folder on 127.0.0.1 (a free port, `python3 -m http.server`
started and stopped here), loads it with `--dump-dom` for a table of scripts
and checks, for each:
  - #transcript equals what the console prints on standard output, and
    #erros what it prints on standard error (with "<web>" as the source);
  - a line was refused in the page exactly when the console exits with 1;
  - the files the script saved hold what the console saves;
  - the picture equals the final lists: every list has 100 slots with
    data-lista and data-pos, the filled ones are exactly positions 1..size,
    and their data-matricula and names are those that `imprime_lista`
    prints at the end (a second run of the script with `listas` and one
    `imprime_lista` per list appended).
The scripts: the console's transcript cases that run a script file (tests/
console/casos; a case in pt_BR runs in the page with #lang=pt-BR), and the
page's own examples; with --lista, every script also runs through that
native console, which the page must match, and every case with a refused
line runs again in Portuguese against that console under LANG=pt_BR.UTF-8.
Then it saves a screenshot of the demonstration's last step, and reads the
page's benchmark mode in real time through the DevTools protocol on a pipe
(virtual time, which --dump-dom needs to wait for the page, stops the
clock).
The same cases then run in lista.html, the page in one file, opened from a
file:// address, with the same checks; an example and a file given as text
run there too, and its benchmark mode is read as the folder's is. Through
the protocol's Network events, it requests nothing but itself (and data:
or blob: URLs). Opened from a file:// address, index.html says at once that
lista.html or a static server is the way, and leaves its controls disabled.
Python 3 standard library only.
"""

import argparse
import base64
import html.parser
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.parse
import urllib.request
from pathlib import Path

CAPACIDADE = 100
# How the page's examples must mark their last change on each list: the
# slots where a record moved to, and those that changed (a new record, or
# emptied); every other slot is unmarked.
DESTAQUES = {
    "remocoes": {"MANTEM": {"moveu": [2, 3, 4, 5], "mudou": [6]},  # the order kept: the tail moves forward
                 "PREENCHE": {"moveu": [2], "mudou": [6]}},  # the last record jumps into the gap
    "ordenada": {"T": {"moveu": [2, 3, 4, 5, 6], "mudou": [1]}},  # at the front: everything moves back
    "cheia": {"CHEIA": {"moveu": [], "mudou": []}},  # the refused 101st insertion changes nothing
}
# Case files that describe the case rather than belong to the script.
DESCRICAO = {"script.lista", "stdout", "stderr", "status", "args", "lang"}


class Dom(html.parser.HTMLParser):
    """The parts of the dumped page the checks read."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.textos = {"transcript": [], "erros": [], "roteiro": []}
        self.pilha = []  # open elements whose text is collected: (tag, key)
        self.vagas = []
        self.custos = {}  # by list: (data-movidos, data-examinados)
        self.arquivos = {}
        self.arquivo_atual = None
        self.pronto = None
        self.recusadas = []
        self.avisos = 0
        self.medidas = None

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        classes = (a.get("class") or "").split()
        chave = None
        if tag == "body":
            self.pronto = a.get("data-pronto")
        if a.get("id") in self.textos:
            chave = a["id"]
        if tag == "ol" and "data-figura" in a:
            self.custos[a["data-figura"]] = (a.get("data-movidos"), a.get("data-examinados"))
        if tag == "li" and "vaga" in classes:
            self.vagas.append({"lista": a.get("data-lista"), "pos": a.get("data-pos"),
                               "matricula": a.get("data-matricula"), "nome": a.get("data-nome"), "classes": classes})
        if tag == "li" and "data-arquivo" in a:
            self.arquivo_atual = a["data-arquivo"]
        if tag == "pre" and "conteudo" in classes and self.arquivo_atual is not None:
            chave = "arquivo"
            self.arquivos[self.arquivo_atual] = []
        if tag == "span" and "recusada" in classes:
            self.recusadas.append(int(a["data-linha"]))
        if tag == "span" and "aviso" in classes:
            self.avisos += 1
        if tag == "output" and a.get("id") == "medidas":
            self.medidas = a
        if chave is not None or (self.pilha and tag not in ("br", "img", "input")):
            self.pilha.append((tag, chave))

    def handle_endtag(self, tag):
        while self.pilha:
            aberta, _ = self.pilha.pop()
            if aberta == tag:
                break

    def handle_data(self, data):
        for _, chave in reversed(self.pilha):
            if chave == "arquivo":
                self.arquivos[self.arquivo_atual].append(data)
                return
            if chave is not None:
                self.textos[chave].append(data)
                return

    def texto(self, chave):
        return "".join(self.textos[chave])


class Servidor:
    """`python3 -m http.server` on 127.0.0.1 and a free port; stopped by its pid.
    Its page is index.html."""

    pagina = "index.html"

    def __init__(self, pasta):
        with socket.socket() as s:
            s.bind(("127.0.0.1", 0))
            self.porta = s.getsockname()[1]
        self.processo = subprocess.Popen(
            [sys.executable, "-m", "http.server", str(self.porta), "--bind", "127.0.0.1", "--directory", str(pasta)],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        prazo = time.monotonic() + 10
        while True:
            try:
                with urllib.request.urlopen(self.url("index.html"), timeout=1):
                    break
            except OSError:
                if self.processo.poll() is not None or time.monotonic() > prazo:
                    raise RuntimeError("the static server did not start")
                time.sleep(0.05)

    def url(self, caminho):
        return f"http://127.0.0.1:{self.porta}/{caminho}"

    def para(self):
        os.kill(self.processo.pid, signal.SIGTERM)
        self.processo.wait(timeout=10)


class NoDisco:
    """The page's folder through file:// addresses; its page is lista.html."""

    pagina = "lista.html"

    def __init__(self, pasta):
        self.pasta = Path(pasta).resolve()

    def url(self, caminho):
        return (self.pasta / caminho).as_uri()


class Cdp:
    """Chromium's DevTools protocol over --remote-debugging-pipe: commands
    on the child's fd 3, replies on its fd 4, each message ending in NUL."""

    def __init__(self, comando):
        self.ler, escreve_filho = os.pipe()
        le_filho, self.escrever = os.pipe()

        def no_filho():
            # dup first: dup2 onto the same number would keep close-on-exec.
            entrada, saida = os.dup(le_filho), os.dup(escreve_filho)
            os.dup2(entrada, 3)
            os.dup2(saida, 4)

        self.processo = subprocess.Popen(comando, preexec_fn=no_filho, close_fds=False,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(le_filho)
        os.close(escreve_filho)
        self.ultimo = 0
        self.recebido = b""
        self.eventos = []  # every event received, in order

    def envia(self, metodo, sessao=None, **parametros):
        self.ultimo += 1
        mensagem = {"id": self.ultimo, "method": metodo, "params": parametros}
        if sessao is not None:
            mensagem["sessionId"] = sessao
        os.write(self.escrever, json.dumps(mensagem).encode() + b"\0")
        while True:
            while b"\0" not in self.recebido:
                pedaco = os.read(self.ler, 65536)
                if not pedaco:
                    raise RuntimeError(f"chromium closed the DevTools pipe during {metodo}")
                self.recebido += pedaco
            texto, self.recebido = self.recebido.split(b"\0", 1)
            resposta = json.loads(texto)
            if "method" in resposta:
                self.eventos.append(resposta)
            if resposta.get("id") == self.ultimo:
                if "error" in resposta:
                    raise RuntimeError(f"{metodo}: {resposta['error']}")
                return resposta["result"]

    def carrega(self, url, rede=False):
        """A new tab on `url`, once the page is ready: (target, session).
        With `rede`, the tab reports its requests from the first one on
        (see `pedidos`)."""
        alvo = self.envia("Target.createTarget", url="about:blank" if rede else url)["targetId"]
        sessao = self.envia("Target.attachToTarget", targetId=alvo, flatten=True)["sessionId"]
        if rede:
            self.envia("Network.enable", sessao)
            self.envia("Page.navigate", sessao, url=url)
        if self.espera(sessao, "document.body && document.body.dataset.pronto", lambda v: v == "1", 60) != "1":
            raise RuntimeError(f"{url} never got ready")
        return alvo, sessao

    def pedidos(self, sessao):
        """The URLs that a tab loaded with `rede` requested, in order."""
        return [e["params"]["request"]["url"] for e in self.eventos
                if e.get("sessionId") == sessao and e["method"] == "Network.requestWillBeSent"]

    def tecla(self, sessao, tecla):
        codigos = {"Enter": 13, "ArrowUp": 38, "ArrowDown": 40, "ArrowRight": 39, "ArrowLeft": 37, "End": 35}
        texto = {"text": "\r"} if tecla == "Enter" else {}
        for tipo in ("keyDown" if texto else "rawKeyDown", "keyUp"):
            self.envia("Input.dispatchKeyEvent", sessao, type=tipo, key=tecla, code=tecla,
                       windowsVirtualKeyCode=codigos[tecla], **(texto if tipo == "keyDown" else {}))

    def digita(self, sessao, texto):
        self.envia("Input.insertText", sessao, text=texto)

    def avalia(self, sessao, expressao):
        return self.envia("Runtime.evaluate", sessao, expression=expressao, returnByValue=True)["result"].get("value")

    def espera(self, sessao, expressao, pronto, segundos=10.0):
        """Evaluates `expressao` until `pronto` holds for its value or
        `segundos` have passed; the last value."""
        prazo = time.monotonic() + segundos
        while True:
            valor = self.avalia(sessao, expressao)
            if pronto(valor) or time.monotonic() > prazo:
                return valor
            time.sleep(0.05)


class Navegador:
    def __init__(self, chromium, temporario):
        self.chromium = chromium
        self.temporario = temporario
        self.execucoes = 0

    def _comando(self, extras):
        self.execucoes += 1
        perfil = Path(self.temporario) / f"perfil-{self.execucoes}"
        comando = [self.chromium, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                   "--disable-background-networking", "--disable-component-update", "--disable-sync",
                   "--disable-extensions", f"--user-data-dir={perfil}"]
        if os.geteuid() == 0:
            comando.append("--no-sandbox")  # Chromium refuses to run as root with its sandbox
        return comando + extras, perfil

    def _roda(self, extras):
        comando, perfil = self._comando(extras)
        try:
            return subprocess.run(comando, capture_output=True, timeout=120, check=False)
        finally:
            shutil.rmtree(perfil, ignore_errors=True)

    def dom(self, url):
        resultado = self._roda(["--virtual-time-budget=20000", "--dump-dom", url])
        dom = Dom()
        dom.feed(resultado.stdout.decode("utf-8", "replace"))
        return dom

    def abre(self, comando_extra=()):
        """A browser driven through the DevTools protocol on a pipe."""
        comando, perfil = self._comando(list(comando_extra) + ["--remote-debugging-pipe", "about:blank"])
        cdp = Cdp(comando)
        cdp.perfil = perfil
        return cdp

    def fecha(self, cdp):
        try:
            cdp.envia("Browser.close")
            cdp.processo.wait(timeout=30)
        finally:
            if cdp.processo.poll() is None:
                os.kill(cdp.processo.pid, signal.SIGKILL)
                cdp.processo.wait()
            shutil.rmtree(cdp.perfil, ignore_errors=True)

    def medidas(self, url, vezes, pedidos=None):
        """Loads the page `vezes` times in real time (no virtual time, which
        would stop performance.now()) and returns each run's #medidas data;
        into the list `pedidos`, when given, each run's requested URLs."""
        cdp = self.abre()
        try:
            resultados = []
            for _ in range(vezes):
                alvo, sessao = cdp.carrega(url, rede=pedidos is not None)
                resultados.append(json.loads(cdp.avalia(
                    sessao, "JSON.stringify(document.getElementById('medidas').dataset)")))
                if pedidos is not None:
                    pedidos.append(cdp.pedidos(sessao))
                cdp.envia("Target.closeTarget", targetId=alvo)
            return resultados
        finally:
            self.fecha(cdp)

    def captura(self, url, arquivo):
        self._roda(["--virtual-time-budget=20000", "--hide-scrollbars", "--window-size=1280,900",
                    f"--screenshot={arquivo}", url])


def endereco(origem, script=None, exemplo=None, arquivos=(), bench=False, texto=False, idioma=None):
    """The address of the origin's page with these parameters; with `texto`,
    the files go as text (arquivo:NAME=…), otherwise in base64; `idioma` is
    the page's language (lang=pt-BR)."""
    if texto:
        partes = [f"arquivo:{urllib.parse.quote(nome, safe='')}={urllib.parse.quote(b.decode(), safe='')}"
                  for nome, b in arquivos]
    else:
        partes = [f"arquivo64:{urllib.parse.quote(nome, safe='')}={urllib.parse.quote(base64.b64encode(b).decode())}"
                  for nome, b in arquivos]
    if exemplo is not None:
        partes.append(f"exemplo={urllib.parse.quote(exemplo)}")
    if script is not None:
        partes.append("script=" + urllib.parse.quote(script, safe=""))
    if bench:
        partes.append("bench")
    if idioma is not None:
        partes.append(f"lang={idioma}")
    return origem.url(origem.pagina) + "#" + "&".join(partes)


# A line of `listas`, in English or in Portuguese: (name, size).
LINHA_DE_LISTAS = r"^(\w+): (\d+) (?:of|de) 100 (?:records|registros)$"


def listagem(texto):
    """Records of an imprime_lista listing: (matricula, name) pairs."""
    registros = []
    for bloco in re.finditer(r"Matricula: (-?\d+)\nNome: (.*)\nNotas: .*\n-{31}\n", texto):
        registros.append((bloco.group(1), bloco.group(2)))
    return registros


class Verificacao:
    def __init__(self):
        self.falhas = []
        self.casos = 0

    def confere(self, caso, condicao, mensagem):
        if not condicao:
            self.falhas.append(f"{caso}: {mensagem}")
        return condicao

    def iguais(self, caso, o_que, obtido, esperado):
        if obtido == esperado:
            return True
        linhas_o, linhas_e = obtido.splitlines(True), esperado.splitlines(True)
        onde = next((i for i, (o, e) in enumerate(zip(linhas_o, linhas_e)) if o != e), min(len(linhas_o), len(linhas_e)))
        self.falhas.append(f"{caso}: {o_que} differs at line {onde + 1}: "
                           f"page {linhas_o[onde] if onde < len(linhas_o) else '<end>'!r}, "
                           f"expected {linhas_e[onde] if onde < len(linhas_e) else '<end>'!r}")
        return False


def le_caso(pasta):
    """A transcript case of the console: its script, files and expectations."""
    arquivos, esperados = [], {}
    for item in sorted(pasta.iterdir()):
        if item.name in DESCRICAO:
            continue
        if item.is_dir():
            return None  # needs a real file system (a folder to refuse)
        if item.name.endswith(".expected"):
            esperados[item.name[: -len(".expected")]] = item.read_bytes()
        else:
            arquivos.append((item.name, item.read_bytes()))
    ler = lambda nome: (pasta / nome).read_bytes().decode() if (pasta / nome).exists() else ""
    return {
        "nome": pasta.name,
        "script": (pasta / "script.lista").read_bytes().decode(),
        "arquivos": arquivos,
        "stdout": ler("stdout"),
        "stderr": ler("stderr").replace("script.lista:", "<web>:"),
        "status": int(ler("status").strip() or "0"),
        "esperados": esperados,
        "lang": ler("lang").strip() or None,
    }


def pelo_console(lista, caso, temporario):
    """Runs the case's script through a native console in a scratch folder."""
    pasta = Path(tempfile.mkdtemp(dir=temporario))
    (pasta / "script.lista").write_bytes(caso["script"].encode())
    for nome, conteudo in caso["arquivos"]:
        (pasta / nome).write_bytes(conteudo)
    antes = {p.name for p in pasta.iterdir()}
    ambiente = {k: v for k, v in os.environ.items() if k != "LANGUAGE" and not k.startswith("LC_")}
    ambiente["LANG"] = caso.get("lang") or "C"  # English, unless the case asks for a locale
    r = subprocess.run([lista, "script.lista"], cwd=pasta, capture_output=True, stdin=subprocess.DEVNULL, timeout=60,
                       env=ambiente)
    dados = dict(caso["arquivos"])
    salvos = {p.name: p.read_bytes() for p in pasta.iterdir()
              if p.name not in antes or (p.name in dados and p.read_bytes() != dados[p.name])}
    return {"stdout": r.stdout.decode(), "stderr": r.stderr.decode().replace("script.lista:", "<web>:"),
            "status": r.returncode, "esperados": {n: b for n, b in salvos.items() if n != "script.lista"}}


def confere_caso(v, navegador, origem, caso, url, esperado):
    nome = caso["nome"]
    v.casos += 1
    dom = navegador.dom(url)
    if not v.confere(nome, dom.pronto == "1", f"the page never got ready (data-pronto={dom.pronto!r})"):
        return dom
    v.iguais(nome, "#transcript", dom.texto("transcript"), esperado["stdout"])
    v.iguais(nome, "#erros", dom.texto("erros"), esperado["stderr"])
    recusou = 1 if dom.recusadas else 0
    v.confere(nome, recusou == esperado["status"],
              f"refused lines in the page {dom.recusadas}, but the console exits with {esperado['status']}")
    # A note (a file read as Windows-1252) is not a refusal.
    erros = [int(m) for m in re.findall(r"^<web>:(\d+): (?!note: |aviso: )", esperado["stderr"], re.M)]
    v.confere(nome, dom.recusadas == erros, f"errors beside lines {dom.recusadas}, expected {erros}")
    for arquivo, conteudo in esperado["esperados"].items():
        obtido = dom.arquivos.get(arquivo)
        if v.confere(nome, obtido is not None, f"the page shows no file {arquivo}"):
            # The page shows the file's text: a BOM is not a character of it.
            v.iguais(nome, f"file {arquivo}", "".join(obtido), conteudo.decode("utf-8-sig"))
    confere_figura(v, navegador, origem, caso, dom)
    return dom


def confere_figura(v, navegador, origem, caso, dom):
    nome = caso["nome"]
    por_lista = {}
    for vaga in dom.vagas:
        por_lista.setdefault(vaga["lista"], []).append(vaga)
    for lista, vagas in por_lista.items():
        v.confere(nome, [x["pos"] for x in vagas] == [str(p) for p in range(1, CAPACIDADE + 1)],
                  f"list {lista}: the slots are not positions 1..100 in order")
    if dom.avisos:  # the script ended its session with sair: nothing is left
        v.confere(nome, not por_lista, f"after sair the picture still shows {sorted(por_lista)}")
        return
    # The final lists, as the module lists them after the same script.
    sufixo = "\nlistas\n" + "".join(f"imprime_lista {lista}\n" for lista in por_lista)
    depois = navegador.dom(endereco(origem, script=caso["script"].rstrip("\n") + sufixo, arquivos=caso["arquivos"],
                                    idioma=idioma_da_pagina(caso)))
    transcricao = depois.texto("transcript")
    inicio = dom.texto("transcript")
    if not v.confere(nome, transcricao.startswith(inicio), "the second run printed something else first"):
        return
    resto = transcricao[len(inicio):]
    linhas_listas = re.findall(LINHA_DE_LISTAS, resto, re.M)
    v.confere(nome, sorted(l for l, _ in linhas_listas) == sorted(por_lista),
              f"the picture shows lists {sorted(por_lista)}, the session has {[l for l, _ in linhas_listas]}")
    blocos = re.split(LINHA_DE_LISTAS + "\n", resto, flags=re.M)[-1]
    registros = listagem(blocos)
    for lista, tamanho in linhas_listas:
        finais, registros = registros[: int(tamanho)], registros[int(tamanho):]
        vagas = por_lista.get(lista, [])
        cheias = [(x["matricula"], x["nome"]) for x in vagas if x["matricula"] is not None]
        v.confere(nome, [x["matricula"] is not None for x in vagas] == [p < int(tamanho) for p in range(CAPACIDADE)],
                  f"list {lista}: filled slots are not exactly positions 1..{tamanho}")
        v.confere(nome, cheias == finais, f"list {lista}: the slots show {cheias[:5]}…, the list holds {finais[:5]}…")


# What each line costs the list it names, each from a list of 10, 20, 30,
# 40, 50: (line, records moved, records examined).
CUSTOS = [
    ("insere_lista_final L 60 x 1 2 3", 0, 0),
    ("insere_lista_inicio L 5 x 1 2 3", 5, 0),
    ("insere_lista_ordenada L 25 x 1 2 3", 3, 3),
    ("insere_lista_ordenada L 99 x 1 2 3", 0, 5),
    ("remove_lista L 20", 3, 2),
    ("remove_lista L 77", 0, 5),
    ("remove_lista_otimizado L 20", 1, 2),
    ("remove_lista_otimizado L 50", 0, 5),
    ("remove_lista_inicio L", 4, 0),
    ("remove_lista_final L", 0, 0),
    ("consulta_lista_mat L 40", 0, 4),
    ("consulta_lista_pos L 3", 0, 0),
]


def confere_custos(v, navegador, origem):
    """Each list's figure carries the cost of the last line that named it; a
    refused line leaves it as it is, and the steps replayed gave the module's
    list every time (no divergence is reported)."""
    linhas = []
    for k, (linha, _, _) in enumerate(CUSTOS):
        nome = f"C{k}"
        linhas += [f"cria_lista {nome}"] + [f"insere_lista_final {nome} {m} a{m} 1 2 3" for m in (10, 20, 30, 40, 50)]
        linhas.append(linha.replace(" L", f" {nome}", 1))
    linhas += ["remove_lista C1 abc", "tamanho_lista C2 C3"]  # refused: C1 and C2 keep their costs
    dom = navegador.dom(endereco(origem, script="\n".join(linhas) + "\n"))
    v.confere("costs", len(dom.custos) == len(CUSTOS), f"the page shows the figures of {sorted(dom.custos)}")
    for k, (linha, movidos, examinados) in enumerate(CUSTOS):
        v.confere("costs", dom.custos.get(f"C{k}") == (str(movidos), str(examinados)),
                  f"{linha}: the figure says (moved, examined) {dom.custos.get(f'C{k}')}, expected {(movidos, examinados)}")
    v.confere("costs", dom.avisos == 0, "a line's steps did not give the list the module returned")


def confere_interacao(v, navegador, origem):
    """The page used from the keyboard: the command line and its history,
    the form, the slots and their tooltip, the download, a script a line at
    a time."""
    caso = "keyboard"
    cdp = navegador.abre()
    try:
        _, s = cdp.carrega(endereco(origem))
        avalia = lambda expressao: cdp.avalia(s, expressao)
        desligados = avalia("[...document.querySelectorAll('button')].filter(b => b.disabled).map(b => b.textContent)")
        v.confere(caso, desligados == [], f"buttons still disabled once the page is ready: {desligados}")
        vagas = ("JSON.stringify([...document.querySelectorAll('.vaga[data-matricula]')]"
                 ".map(v => [v.dataset.pos, v.dataset.matricula, v.dataset.nome, v.className]))")
        avalia("document.getElementById('comando').focus()")
        for linha in ("cria_lista L", 'insere_lista_final L 7 "Ana Maria" 10 9.25 8', "insere_lista_inicio L 3 Bia 1 2 3",
                      "tamanho_lista X"):
            cdp.digita(s, linha)
            cdp.tecla(s, "Enter")
        v.iguais(caso, "#transcript", avalia("document.getElementById('transcript').textContent"), "1\n1\n")
        v.iguais(caso, "#erros", avalia("document.getElementById('erros').textContent"),
                 "<web>:4: no list named X (cria_lista X creates it)\n")
        # The refused query changed nothing, so L keeps the marks of the insertion at the front.
        v.confere(caso, json.loads(avalia(vagas)) == [["1", "3", "Bia", "vaga cheia mudou"],
                                                      ["2", "7", "Ana Maria", "vaga cheia moveu fim"]],
                  f"after an insertion at the front the slots are {avalia(vagas)}")
        cdp.tecla(s, "ArrowUp")
        cdp.tecla(s, "ArrowUp")
        v.iguais(caso, "history, two back", avalia("document.getElementById('comando').value"),
                 "insere_lista_inicio L 3 Bia 1 2 3")
        cdp.tecla(s, "ArrowDown")
        cdp.tecla(s, "ArrowDown")
        v.iguais(caso, "history, back to the end", avalia("document.getElementById('comando').value"), "")

        avalia("""(() => { const o = document.getElementById('f-operacao'); o.value = 'insere_lista_ordenada';
                   o.dispatchEvent(new Event('change'));
                   document.getElementById('f-numero').value = '5';
                   document.getElementById('f-nome').value = 'Carla "C" Souza';
                   document.querySelector('#formulario button[type=submit]').focus(); })()""")
        cdp.tecla(s, "Enter")
        v.confere(caso, json.loads(avalia(vagas))[1] == ["2", "5", 'Carla "C" Souza', "vaga cheia mudou"],
                  f"the form's ordered insertion gave the slots {avalia(vagas)}")

        avalia("document.querySelector('.vaga[data-pos=\"1\"]').focus()")
        v.iguais(caso, "the tooltip of slot 1", avalia("document.getElementById('dica').hidden ? '' : "
                                                        "document.getElementById('dica').textContent"), "3 · Bia · 1 2 3")
        cdp.tecla(s, "ArrowRight")
        v.iguais(caso, "the slot after an arrow key", avalia("document.activeElement.dataset.pos"), "2")
        cdp.tecla(s, "End")
        v.iguais(caso, "the slot after End", avalia("document.activeElement.dataset.pos"), "100")

        avalia("document.querySelector('.lista[data-nome=\"L\"] .baixar').focus()")
        cdp.tecla(s, "Enter")
        v.iguais(caso, "the downloaded L.csv",
                 avalia("document.querySelector('#lista-de-arquivos li[data-arquivo=\"L.csv\"] pre')?.textContent ?? ''"),
                 'matricula,nome,n1,n2,n3\n3,Bia,1,2,3\n5,"Carla ""C"" Souza",8,7.5,9\n7,Ana Maria,10,9.25,8\n')

        avalia("""(() => { const r = document.getElementById('roteiro');
                   r.value = 'cria_lista A\\ninsere_lista_final A 1 a 1 2 3\\nremove_lista_inicio A';
                   r.dispatchEvent(new Event('input')); document.getElementById('roteiro-passo').focus(); })()""")
        passos = []
        for _ in range(4):
            cdp.tecla(s, "Enter")
            passos.append([avalia("document.getElementById('transcript').textContent"),
                           avalia("[...document.querySelectorAll('.vaga[data-matricula]')].map(v => v.dataset.lista + "
                                  "v.dataset.matricula).join()")])
        v.confere(caso, passos == [["", ""], ["1\n", "A1"], ["1\n1\n", ""], ["", ""]],
                  f"a script a line at a time gave {passos}")
        # New session, halfway through: the script starts again at its first line.
        cdp.tecla(s, "Enter")
        cdp.tecla(s, "Enter")
        avalia("document.getElementById('reiniciar').click()")
        v.iguais(caso, "the script's hint after New session", avalia("document.getElementById('roteiro-posicao').textContent"), "")
        avalia("document.getElementById('roteiro-passo').click()")
        v.iguais(caso, "the line that Next line runs after New session",
                 avalia("document.getElementById('roteiro-posicao').textContent"),
                 'Line 1 of 3 ran; "Next line" runs the next.')

        # A class from a file the user chooses: the chooser fills the command
        # line with carrega_lista, and Enter loads it.
        turma = Path(navegador.temporario) / "turma 1.csv"
        turma.write_bytes(b'matricula,nome,n1,n2,n3\r\n4,"Souza, Ana",7,8,9\r\n2,Bruno,5,6.5,7\r\n')
        raiz = cdp.envia("DOM.getDocument", s)["root"]["nodeId"]
        escolha = cdp.envia("DOM.querySelector", s, nodeId=raiz, selector="#escolhe-arquivo")["nodeId"]
        cdp.envia("DOM.setFileInputFiles", s, files=[str(turma)], nodeId=escolha)
        v.iguais(caso, "the command line after choosing a file",
                 cdp.espera(s, "document.getElementById('comando').value", lambda valor: valor != ""),
                 'carrega_lista turma_1 "turma 1.csv"')
        cdp.tecla(s, "Enter")
        carregadas = avalia(vagas.replace("'.vaga[data-matricula]'", "'.lista[data-nome=turma_1] .vaga[data-matricula]'"))
        v.confere(caso, json.loads(carregadas) == [["1", "4", "Souza, Ana", "vaga cheia mudou"],
                                                   ["2", "2", "Bruno", "vaga cheia mudou fim"]],
                  f"the chosen file loaded as the slots {carregadas}")
        v.iguais(caso, "the form's List field after the load", avalia("document.getElementById('f-lista').value"),
                 "turma_1")
        # The same file, edited and chosen again, is read again.
        turma.write_bytes(b'matricula,nome,n1,n2,n3\n9,Caio,1,2,3\n')
        avalia("document.getElementById('comando').value = ''")
        cdp.envia("DOM.setFileInputFiles", s, files=[str(turma)], nodeId=escolha)
        v.iguais(caso, "the command line after choosing the same file again",
                 cdp.espera(s, "document.getElementById('comando').value", lambda valor: valor != ""),
                 'carrega_lista turma_1 "turma 1.csv"')
        v.confere(caso, "9,Caio" in avalia("[...document.querySelectorAll('#lista-de-arquivos pre')].map(p => p.textContent).join()"),
                  "the file chosen again still shows its earlier content")
        avalia("document.getElementById('comando').value = ''")

        # Moves are animated, unless the reader asks for reduced motion (in
        # the lists on screen: a tall window shows them all).
        cdp.envia("Emulation.setDeviceMetricsOverride", s, width=1280, height=3000, deviceScaleFactor=1, mobile=False)
        avalia("document.getElementById('comando').focus()")
        for linha in ("insere_lista_final A 1 a 1 2 3", "insere_lista_inicio A 2 b 1 2 3"):
            cdp.digita(s, linha)
            cdp.tecla(s, "Enter")
        v.confere(caso, avalia("document.getAnimations().length") == 1, "the record that moved back is not animated")
        v.confere(caso, cdp.espera(s, "document.getAnimations().length", lambda n: n == 0) == 0,
                  "the move did not end within 10 s")
        cdp.envia("Emulation.setEmulatedMedia", s, features=[{"name": "prefers-reduced-motion", "value": "reduce"}])
        # The page hears of the change at its next rendering step.
        v.confere(caso, cdp.espera(s, "document.getElementById('animar').checked", lambda marcado: marcado is False)
                  is False, "asking for reduced motion leaves the animation on")
        cdp.digita(s, "remove_lista_inicio A")
        cdp.tecla(s, "Enter")
        v.confere(caso, avalia("document.getAnimations().length") == 0, "a move is animated under reduced motion")
    finally:
        navegador.fecha(cdp)


def mede_pagina(v, navegador, url, caso, args, pedidos=None):
    """The page's benchmark mode, five times: the median of each figure, and
    every run's (None when the page reported nothing)."""
    execucoes = navegador.medidas(url, 5, pedidos)
    if not v.confere(caso, all("milMs" in m for m in execucoes), "the benchmark mode reported nothing"):
        return None
    mediana = lambda chave: sorted(float(m[chave]) for m in execucoes)[len(execucoes) // 2]
    numeros = {"pronto_ms": mediana("prontoMs"), "pronto_desde_o_script_ms": mediana("prontoDesdeOScriptMs"),
               "mil_comandos_ms": mediana("milMs"), "linhas": int(execucoes[0]["linhas"]),
               "execucoes": execucoes}
    print(f"{'timings' if caso == 'bench' else caso + ': timings'}, median of {len(execucoes)} loads: "
          f"ready {numeros['pronto_ms']} ms after the request "
          f"({numeros['pronto_desde_o_script_ms']} ms after the script started); "
          f"{numeros['linhas']} commands run and drawn in {numeros['mil_comandos_ms']} ms")
    v.confere(caso, numeros["linhas"] == 1000, "the benchmark did not run 1000 commands")
    v.confere(caso, 0 < numeros["pronto_ms"] < args.limite_pronto_ms, f"ready in {numeros['pronto_ms']} ms")
    v.confere(caso, 0 < numeros["mil_comandos_ms"] < args.limite_mil_ms,
              f"1000 commands in {numeros['mil_comandos_ms']} ms")
    return numeros


def confere_pedidos(v, caso, pagina, pedidos):
    """`pedidos` (a tab's requested URLs) hold `pagina` itself, so that its
    requests were seen at all, and nothing else but data: and blob: URLs."""
    sem_fragmento = [u.split("#", 1)[0] for u in pedidos]
    v.confere(caso, pagina in sem_fragmento, f"no request for {pagina} itself was seen among {pedidos}")
    outros = [u for u in sem_fragmento if u != pagina and not u.startswith(("data:", "blob:"))]
    v.confere(caso, not outros, f"it requested {outros}")


def abre_indice_como_arquivo(cdp, disco, fragmento):
    """A tab on index.html from a file:// address with `fragmento`, once its
    document is parsed (the tab's first document is about:blank, already
    complete), and no later: its notice must be there by then. The session."""
    alvo = cdp.envia("Target.createTarget", url=disco.url("index.html") + fragmento)["targetId"]
    s = cdp.envia("Target.attachToTarget", targetId=alvo, flatten=True)["sessionId"]
    cdp.espera(s, "location.protocol + document.readyState",
               lambda estado: estado in ("file:interactive", "file:complete"))
    return s


def confere_aviso_de_arquivo(v, navegador, disco):
    """index.html opened as a file: as soon as the document is parsed, the
    status names lista.html (a link that keeps the address's parameters)
    and a static server, and no button is enabled."""
    caso = "index.html from a file"
    cdp = navegador.abre()
    try:
        s = abre_indice_como_arquivo(cdp, disco, "#exemplo=demonstracao")
        aviso = cdp.avalia(s, "document.getElementById('estado').textContent")
        v.confere(caso, "lista.html" in aviso and "python3 -m http.server" in aviso, f"the status reads {aviso!r}")
        v.iguais(caso, "the status's link",
                 cdp.avalia(s, "document.querySelector('#estado a')?.getAttribute('href') ?? ''"),
                 "lista.html#exemplo=demonstracao")
        ligados = cdp.avalia(s, "[...document.querySelectorAll('button')].filter(b => !b.disabled)"
                                ".map(b => b.textContent)")
        v.confere(caso, ligados == [], f"buttons enabled without the module: {ligados}")
    finally:
        navegador.fecha(cdp)
    # In Portuguese when the address asks for it, as the page would be.
    cdp = navegador.abre()
    try:
        s = abre_indice_como_arquivo(cdp, disco, "#lang=pt-BR")
        aviso = cdp.avalia(s, "document.documentElement.lang + ' ' + document.getElementById('estado').textContent")
        v.confere(caso, aviso.startswith("pt-BR ") and "Abra" in aviso and "lista.html" in aviso,
                  f"in Portuguese the status reads {aviso!r}")
    finally:
        navegador.fecha(cdp)


def texto_utf8(conteudo):
    try:
        conteudo.decode("utf-8")
        return True
    except UnicodeDecodeError:
        return False


def idioma_da_pagina(caso):
    """The page's language for a case's locale (pt_BR.UTF-8 gives pt-BR)."""
    return "pt-BR" if (caso.get("lang") or "").startswith("pt") else None


def exemplos_da_pagina(pasta):
    texto = (Path(pasta) / "exemplos.js").read_text()
    return re.findall(r"^\s*id: '(\w+)'", texto, re.M)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pasta", required=True, help="the page's folder")
    parser.add_argument("--chromium", default="chromium")
    parser.add_argument("--casos", required=True, help="the console's transcript cases")
    parser.add_argument("--lista", default="", help="a native lista to compare with (optional)")
    parser.add_argument("--saida", required=True, help="where the screenshot and the timings go")
    parser.add_argument("--limite-pronto-ms", type=float, default=2000.0)
    parser.add_argument("--limite-mil-ms", type=float, default=2000.0)
    args = parser.parse_args()
    # The web preset names the README's build; without it, the committed
    # transcripts are the reference.
    if args.lista and not os.access(args.lista, os.X_OK):
        print(f"no native lista at {args.lista}: the page is compared with the committed transcripts only")
        args.lista = ""
    elif args.lista:
        print(f"every script is compared with the native lista at {args.lista}")

    saida = Path(args.saida)
    saida.mkdir(parents=True, exist_ok=True)
    v = Verificacao()
    temporario = tempfile.mkdtemp(prefix="navegador-")
    servidor = Servidor(args.pasta)
    try:
        navegador = Navegador(args.chromium, temporario)
        # The console's own cases: the page must print what they expect; a
        # case in Portuguese runs in the page in Portuguese.
        casos = [c for c in (le_caso(p) for p in sorted(Path(args.casos).iterdir()) if (p / "script.lista").exists()
                             and not (p / "args").exists()) if c is not None]
        v.confere("cases", len(casos) >= 5, f"only {len(casos)} console cases found in {args.casos}")
        for caso in casos:
            esperado = caso
            if args.lista:
                nativo = pelo_console(args.lista, caso, temporario)
                v.iguais(caso["nome"], "the native console's stdout", nativo["stdout"], caso["stdout"])
            confere_caso(v, navegador, servidor, caso, endereco(servidor, script=caso["script"], arquivos=caso["arquivos"],
                                                                idioma=idioma_da_pagina(caso)), esperado)
            print(f"case {caso['nome']}: checked", flush=True)

        # Every case with a refused line, in Portuguese: the page's errors
        # are what the native console prints under pt_BR, message for message.
        if args.lista:
            for caso in casos:
                if caso["status"] != 1 or caso["lang"]:
                    continue
                em_portugues = {**caso, "nome": f"{caso['nome']} in Portuguese", "lang": "pt_BR.UTF-8"}
                esperado = pelo_console(args.lista, em_portugues, temporario)
                v.confere(em_portugues["nome"], esperado["stderr"] != caso["stderr"],
                          "the native console printed the same errors under pt_BR as in English")
                confere_caso(v, navegador, servidor, em_portugues,
                             endereco(servidor, script=caso["script"], arquivos=caso["arquivos"], idioma="pt-BR"), esperado)
                print(f"case {em_portugues['nome']}: checked", flush=True)
        else:
            print("no native lista: the refused lines in Portuguese are checked in the pt_BR cases only")

        # The page's examples: the demonstration prints what the console's
        # demonstration case prints; with a native console, every example
        # prints what it prints.
        demo = next((c for c in casos if c["nome"] == "demo"), None)
        for exemplo in exemplos_da_pagina(args.pasta):
            dom = navegador.dom(endereco(servidor, exemplo=exemplo))
            script = dom.texto("roteiro")
            caso = {"nome": f"example {exemplo}", "script": script, "arquivos": []}
            if args.lista:
                esperado = pelo_console(args.lista, caso, temporario)
            elif exemplo == "demonstracao" and demo is not None:
                esperado = {"stdout": demo["stdout"], "stderr": "", "status": 0, "esperados": {}}
            else:
                esperado = None
            for lista, marcas in DESTAQUES.get(exemplo, {}).items():
                vagas = [x for x in dom.vagas if x["lista"] == lista]
                for marca in ("moveu", "mudou"):
                    obtidas = [int(x["pos"]) for x in vagas if marca in x["classes"]]
                    v.confere(caso["nome"], obtidas == marcas[marca],
                              f"list {lista}: slots marked {marca} are {obtidas}, expected {marcas[marca]}")
            if esperado is not None:
                confere_caso(v, navegador, servidor, caso, endereco(servidor, exemplo=exemplo), esperado)
            else:
                v.casos += 1
                v.confere(caso["nome"], dom.pronto == "1" and script.strip() != "", "did not run")
                confere_figura(v, navegador, servidor, caso, dom)
            print(f"{caso['nome']}: checked{'' if esperado else ' (the picture only: no native console given)'}",
                  flush=True)

        # A quoted list name is the same list to the console, and so to the
        # picture: only the record of the last line that changed Q is marked.
        dom = navegador.dom(endereco(servidor, script='cria_lista Q\ninsere_lista_final Q 1 a 1 2 3\n'
                                                        'insere_lista_final "Q" 2 b 1 2 3\n'))
        marcas = [(x["pos"], "mudou" in x["classes"]) for x in dom.vagas if x["lista"] == "Q" and x["matricula"]]
        v.confere("quoted list name", marcas == [("1", False), ("2", True)],
                  f"after a line that names its list in quotes the slots (position, changed) are {marcas}")

        confere_custos(v, navegador, servidor)

        confere_interacao(v, navegador, servidor)
        print("keyboard: checked", flush=True)

        captura = saida / "demonstracao.png"
        if captura.exists():
            captura.unlink()
        navegador.captura(endereco(servidor, exemplo="demonstracao"), captura)
        v.confere("screenshot", captura.exists() and captura.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n",
                  f"no PNG at {captura}")
        print(f"screenshot of the demonstration's last step: {captura}")

        # The page's benchmark mode, five times; the median of each figure.
        numeros = mede_pagina(v, navegador, endereco(servidor, bench=True), "bench", args)

        # lista.html, the page in one file, from a file:// address: the same
        # cases with the same expectations, through #script= and arquivo64:.
        disco = NoDisco(args.pasta)
        for caso in casos:
            confere_caso(v, navegador, disco, {**caso, "nome": f"{caso['nome']} in lista.html"},
                         endereco(disco, script=caso["script"], arquivos=caso["arquivos"], idioma=idioma_da_pagina(caso)),
                         caso)
        print("the cases in lista.html: checked", flush=True)
        # #exemplo= and files given as text (arquivo:) there too: the
        # demonstration prints what the console's demonstration case prints.
        script = navegador.dom(endereco(disco, exemplo="demonstracao")).texto("roteiro")
        if v.confere("lista.html", demo is not None and script.strip() != "",
                     "no demo case, or #exemplo=demonstracao put no script in the page"):
            confere_caso(v, navegador, disco, {"nome": "example demonstracao in lista.html", "script": script,
                                               "arquivos": []}, endereco(disco, exemplo="demonstracao"),
                         {"stdout": demo["stdout"], "stderr": "", "status": 0, "esperados": {}})
        com_texto = next((c for c in casos if c["arquivos"] and all(texto_utf8(b) for _, b in c["arquivos"])), None)
        if v.confere("lista.html", com_texto is not None, "no case whose files are UTF-8 text"):
            confere_caso(v, navegador, disco, {**com_texto, "nome": f"{com_texto['nome']} in lista.html, files as text"},
                         endereco(disco, script=com_texto["script"], arquivos=com_texto["arquivos"], texto=True,
                                  idioma=idioma_da_pagina(com_texto)),
                         com_texto)
        print("an example and files as text in lista.html: checked", flush=True)

        # What lista.html requests: itself, and nothing else but data: and
        # blob: URLs, while it runs a case that loads and saves files and in
        # its benchmark mode.
        if com_texto is not None:
            cdp = navegador.abre()
            try:
                _, s = cdp.carrega(endereco(disco, script=com_texto["script"], arquivos=com_texto["arquivos"]), rede=True)
                confere_pedidos(v, "lista.html's requests", disco.url(disco.pagina), cdp.pedidos(s))
                # index.html's notice for file:// is not for lista.html.
                v.confere("lista.html", cdp.avalia(s, "document.getElementById('aviso-de-arquivo') === null"),
                          "it still holds index.html's notice for a file:// address")
            finally:
                navegador.fecha(cdp)
        pedidos = []
        unico = mede_pagina(v, navegador, endereco(disco, bench=True), "lista.html's bench", args, pedidos)
        for cada in pedidos:
            confere_pedidos(v, "lista.html's requests in its benchmark mode", disco.url(disco.pagina), cada)
        print("lista.html's requests: checked", flush=True)
        if numeros is not None:
            (saida / "medidas.json").write_text(json.dumps({**numeros, "lista_html": unico}, indent=2) + "\n")

        confere_aviso_de_arquivo(v, navegador, disco)
        print("index.html from a file: checked", flush=True)
    finally:
        servidor.para()
        shutil.rmtree(temporario, ignore_errors=True)
        # Before the traceback, when a step could not go on.
        for falha in v.falhas:
            print("FAIL", falha)
    print(f"{v.casos} scripts checked in the browser, {len(v.falhas)} failures")
    return 1 if v.falhas else 0


if __name__ == "__main__":
    sys.exit(main())
