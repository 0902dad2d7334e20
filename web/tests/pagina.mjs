// SPDX-License-Identifier: MIT
// Opens the playground in headless Chromium for the tests that drive it:
// lista.html, the page in one file, from a file:// address, as a learner
// opens it; or index.html from the folder served over HTTP on 127.0.0.1, as
// a static host serves it. PAGINA names the page's folder and CHROMIUM the
// browser (CTest sets both).

import assert from 'node:assert/strict';
import {readFile} from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';
import {after, before} from 'node:test';
import {pathToFileURL} from 'node:url';
import puppeteer from 'puppeteer-core';

const pasta = process.env.PAGINA && path.resolve(process.env.PAGINA);
const executavel = process.env.CHROMIUM || '/usr/bin/chromium';
if (!pasta)
    throw new Error('PAGINA must name the page\'s folder (the web build\'s pagina/)');

// A file of the page's folder as a file:// address.
export const noDisco = (arquivo) => pathToFileURL(path.join(pasta, arquivo)).href;

export const enderecoDaPagina = (hash = '') => `${noDisco('lista.html')}${hash}`;

// The address's fragment the page reads on load: `arquivos` ([name, bytes]
// pairs) go as text (arquivo:NAME=…) with `texto`, else in base64
// (arquivo64:NAME=…); then exemplo=, script=, bench and lang=.
export function fragmento({script, exemplo, arquivos = [], bench = false, texto = false, idioma} = {})
{
    const partes = arquivos.map(
        ([nome, bytes]) =>
            (texto ? `arquivo:${encodeURIComponent(nome)}=${encodeURIComponent(Buffer.from(bytes).toString('utf8'))}`
                   : `arquivo64:${encodeURIComponent(nome)}=${
                         encodeURIComponent(Buffer.from(bytes).toString('base64'))}`));
    if (exemplo !== undefined)
        partes.push(`exemplo=${encodeURIComponent(exemplo)}`);
    if (script !== undefined)
        partes.push(`script=${encodeURIComponent(script)}`);
    if (bench)
        partes.push('bench');
    if (idioma !== undefined)
        partes.push(`lang=${idioma}`);
    return `#${partes.join('&')}`;
}

// What a static host sends each of the page's files as.
const TIPOS = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
};

// The page's folder served on 127.0.0.1 and a free port, with Node's own
// http module: `url(file)` is a file's address, `fecha()` stops it.
export async function servePasta()
{
    const servidor = http.createServer(async (pedido, resposta) => {
        if (pedido.method !== 'GET' && pedido.method !== 'HEAD') {
            resposta.writeHead(405).end();
            return;
        }
        try {
            const caminho = decodeURIComponent(new URL(pedido.url, 'http://127.0.0.1').pathname);
            const arquivo = path.join(pasta, path.normalize(caminho === '/' ? '/index.html' : caminho));
            if (!arquivo.startsWith(pasta + path.sep))
                throw new Error('outside the page\'s folder');
            const conteudo = await readFile(arquivo);
            resposta.writeHead(200, {
                'Content-Type': TIPOS[path.extname(arquivo)] ?? 'application/octet-stream',
                'Content-Length': conteudo.length,
            });
            resposta.end(pedido.method === 'HEAD' ? undefined : conteudo);
        } catch {
            resposta.writeHead(404).end();
        }
    });
    await new Promise((pronto, falhou) => {
        servidor.once('error', falhou);
        servidor.listen(0, '127.0.0.1', pronto);
    });
    const { port } = servidor.address();
    return {
        url: (arquivo) => `http://127.0.0.1:${port}/${arquivo}`,
        fecha: () => new Promise((pronto) => {
            servidor.closeAllConnections();
            servidor.close(pronto);
        }),
    };
}

let navegador = null;

// The page's folder served for the tests of one file: started before them,
// stopped after them with the browser. `url(file)` is a file's address,
// `endereco(parameters)` index.html's with the address parameters.
export function servePastaNestesTestes()
{
    let servidor = null;
    before(async () => { servidor = await servePasta(); });
    after(async () => {
        await fechaNavegador();
        await servidor?.fecha();
    });
    return {
        url: (arquivo) => servidor.url(arquivo),
        endereco: (parametros) => `${servidor.url('index.html')}${fragmento(parametros)}`,
    };
}

export async function abreNavegador()
{
    navegador ??= await puppeteer.launch({
        executablePath: executavel,
        args: ['--no-sandbox', '--disable-gpu'],
    });
    return navegador;
}

export async function fechaNavegador()
{
    await navegador?.close();
    navegador = null;
}

// A new tab on the page, ready (the module compiled, the first picture
// drawn). `url` is the page's address (lista.html from a file by default),
// `hash` the address's fragment (#lang=pt-BR&script=…); `esquema` 'light'
// or 'dark'; `largura` and `altura` the viewport; `idioma` the browser's
// language. With `pedidos`, the tab keeps every URL it requested, from the
// page itself on, in `pagina.pedidos`.
export async function abrePagina({
    url = enderecoDaPagina(),
    hash = '',
    esquema = 'light',
    largura = 1280,
    altura = 900,
    idioma = 'en-US',
    pedidos = false,
} = {})
{
    const pagina = await abreAba({ esquema, largura, altura, idioma, pedidos });
    await pagina.goto(`${url}${hash}`);
    await pagina.waitForSelector('body[data-pronto]');
    const pronto = await pagina.evaluate(() => document.body.dataset.pronto);
    if (pronto !== '1')
        throw new Error(`the page did not start: ${pronto}`);
    return pagina;
}

// A new tab, set up as abrePagina sets it up, on no page yet.
export async function abreAba({esquema = 'light', largura = 1280, altura = 900, idioma = 'en-US', pedidos = false} = {})
{
    const pagina = await (await abreNavegador()).newPage();
    const erros = [];
    pagina.on('pageerror', (erro) => erros.push(String(erro)));
    pagina.errosDaPagina = erros;
    if (pedidos) {
        pagina.pedidos = [];
        pagina.on('request', (pedido) => pagina.pedidos.push(pedido.url()));
    }
    await pagina.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: esquema }]);
    await pagina.setViewport({ width: largura, height: altura, isMobile: largura < 600, hasTouch: largura < 600 });
    await pagina.evaluateOnNewDocument((lingua) => {
        Object.defineProperty(navigator, 'language', { get: () => lingua });
        Object.defineProperty(navigator, 'languages', { get: () => [lingua] });
    }, idioma);
    return pagina;
}

// The URLs a tab requested hold the page itself, so that its requests were
// seen at all, and nothing else but data: and blob: URLs.
export function conferePedidos(pedidos, pagina)
{
    const semFragmento = pedidos.map((u) => u.split('#')[0]);
    assert.ok(semFragmento.includes(pagina),
              `no request for ${pagina} itself was seen among ${JSON.stringify(pedidos)}`);
    const outros = semFragmento.filter((u) => u !== pagina && !u.startsWith('data:') && !u.startsWith('blob:'));
    assert.deepEqual(outros, [], 'what it requested besides itself');
}

// Runs one console line as if typed on the command line and submitted.
export async function digita(pagina, linha)
{
    await pagina.evaluate((l) => {
        const entrada = document.getElementById('comando');
        entrada.value = l;
        document.getElementById('linha-de-comando').requestSubmit();
    }, linha);
}

// Evaluates `funcao` in the page until `pronto` holds for its value or
// `segundos` have passed; the last value.
export async function espera(pagina, funcao, pronto, segundos = 10)
{
    const prazo = Date.now() + segundos * 1000;
    for (;;) {
        const valor = await pagina.evaluate(funcao);
        if (pronto(valor) || Date.now() > prazo)
            return valor;
        await new Promise((passou) => setTimeout(passou, 50));
    }
}

// What the checks read of a page: whether it is ready, the panes' text,
// every slot, each list's cost figures, the files it shows, the refused
// lines' numbers and the number of notices in the lines pane.
export const leDom = (pagina) => pagina.evaluate(() => {
    const texto = (id) => document.getElementById(id)?.textContent ?? '';
    return {
        pronto: document.body.dataset.pronto ?? null,
        transcript: texto('transcript'),
        erros: texto('erros'),
        roteiro: texto('roteiro'),
        vagas: [...document.querySelectorAll('li.vaga')].map((v) => ({
                                                                 lista: v.dataset.lista ?? null,
                                                                 pos: v.dataset.pos ?? null,
                                                                 matricula: v.dataset.matricula ?? null,
                                                                 nome: v.dataset.nome ?? null,
                                                                 classes: [...v.classList],
                                                             })),
        custos: Object.fromEntries([...document.querySelectorAll('ol[data-figura]')].map(
            (o) => [o.dataset.figura, [o.dataset.movidos ?? null, o.dataset.examinados ?? null]])),
        arquivos: Object.fromEntries([...document.querySelectorAll('li[data-arquivo]')].map(
            (item) => [item.dataset.arquivo, item.querySelector('pre.conteudo')?.textContent ?? null])),
        recusadas: [...document.querySelectorAll('span.recusada')].map((s) => Number(s.dataset.linha)),
        avisos: document.querySelectorAll('span.aviso').length,
    };
});

// The page at `url` once ready, read (leDom), its tab closed; with the
// errors it threw (errosDaPagina).
export async function domDe(url, opcoes = {})
{
    const pagina = await abrePagina({ url, ...opcoes });
    try {
        const dom = await leDom(pagina);
        dom.errosDaPagina = pagina.errosDaPagina;
        return dom;
    } finally {
        await pagina.close();
    }
}
