// SPDX-License-Identifier: MIT
// Opens the playground in headless Chromium for the tests that drive it:
// lista.html, the page in one file, from a file:// address, as a learner
// opens it. PAGINA names the page's folder and CHROMIUM the browser (CTest
// sets both).

import path from 'node:path';
import {pathToFileURL} from 'node:url';
import puppeteer from 'puppeteer-core';

const pasta = process.env.PAGINA;
const executavel = process.env.CHROMIUM || '/usr/bin/chromium';
if (!pasta)
    throw new Error('PAGINA must name the page\'s folder (the web build\'s pagina/)');

export const enderecoDaPagina = (hash = '') => `${pathToFileURL(path.join(pasta, 'lista.html')).href}${hash}`;

let navegador = null;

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
// drawn). `hash` is the address's fragment (#lang=pt-BR&script=…);
// `esquema` 'light' or 'dark'; `largura` and `altura` the viewport;
// `idioma` the browser's language.
export async function abrePagina({hash = '', esquema = 'light', largura = 1280, altura = 900, idioma = 'en-US'} = {})
{
    const pagina = await (await abreNavegador()).newPage();
    const erros = [];
    pagina.on('pageerror', (erro) => erros.push(String(erro)));
    await pagina.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: esquema }]);
    await pagina.setViewport({ width: largura, height: altura, isMobile: largura < 600, hasTouch: largura < 600 });
    await pagina.evaluateOnNewDocument((lingua) => {
        Object.defineProperty(navigator, 'language', { get: () => lingua });
        Object.defineProperty(navigator, 'languages', { get: () => [lingua] });
    }, idioma);
    await pagina.goto(enderecoDaPagina(hash));
    await pagina.waitForSelector('body[data-pronto]');
    const pronto = await pagina.evaluate(() => document.body.dataset.pronto);
    if (pronto !== '1')
        throw new Error(`the page did not start: ${pronto}`);
    pagina.errosDaPagina = erros;
    return pagina;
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
