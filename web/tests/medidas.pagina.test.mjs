// SPDX-License-Identifier: MIT
// The page's benchmark mode (#bench: a fresh page, then 1,000 commands in
// a new session, then one step of a play shown), in real time: five loads
// of index.html over HTTP and five of lista.html from a file:// address,
// which requests nothing but itself in any of them; before each load of
// lista.html, the floor: the same browser loading from a file:// address a
// static copy of lista.html, byte for byte the same size, whose scripts do
// not run. The median of each figure, and every load's, go to
// CAPTURAS/medidas.json (CI's web step prints it); the test fails only when
// a figure is missing or far out of bounds.

import assert from 'node:assert/strict';
import {mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {pathToFileURL} from 'node:url';

import {abreAba, abrePagina, conferePedidos, enderecoDaPagina, fechaNavegador, noDisco, servePasta} from './pagina.mjs';

const LIMITE_PRONTO_MS = 2000;
const LIMITE_MIL_MS = 2000;
const LIMITE_PASSO_MS = 500;
const VEZES = 5;

const pasta = process.env.CAPTURAS;
if (!pasta)
    throw new Error('CAPTURAS must name the folder for medidas.json');
const arquivo = path.join(pasta, 'medidas.json');

let servidor = null;
let chao = null;

// The floor: lista.html with its module script made inert (a type of the
// same length that no browser runs), written beside nothing else; its
// file:// address.
function escreveChao()
{
    const pagina = readFileSync(new URL(noDisco('lista.html')));
    const texto = pagina.toString('latin1');
    const inerte = texto.replace('<script type="module">', '<script type="inerte">');
    assert.notEqual(inerte, texto, 'lista.html has no module script to make inert');
    const arquivo = path.join(mkdtempSync(path.join(os.tmpdir(), 'chao-')), 'chao.html');
    writeFileSync(arquivo, Buffer.from(inerte, 'latin1'));
    assert.equal(readFileSync(arquivo).length, pagina.length);
    return { arquivo, url: pathToFileURL(arquivo).href };
}

// One load of the floor: when its load event ended, from the request.
async function medeChao()
{
    const aba = await abreAba({ esquema: 'light', largura: 1280, altura: 900, idioma: 'en-US', pedidos: false });
    await aba.goto(chao.url, { waitUntil: 'load' });
    const ms = await aba.evaluate(() => performance.getEntriesByType('navigation')[0].loadEventEnd);
    await aba.close();
    return ms;
}
const medidas = {
    servida: null,
    unica: null
};
before(async () => {
    mkdirSync(pasta, { recursive: true });
    chao = escreveChao();
    rmSync(arquivo, { force: true });  // no figures from an earlier run
    servidor = await servePasta();
});
after(async () => {
    await fechaNavegador();
    await servidor?.fecha();
    if (chao)
        rmSync(path.dirname(chao.arquivo), { recursive: true, force: true });
    if (medidas.servida)
        writeFileSync(arquivo, `${JSON.stringify({...medidas.servida, lista_html: medidas.unica }, null, 2)}\n`);
});

// The benchmark mode, VEZES loads of `url` (each tab, which keeps what it
// requested, given to `cadaUma` before it closes): the median of each
// figure, and every load's; with `comChao`, each load follows one of the
// floor's.
async function mede(t, url, cadaUma = null, comChao = false)
{
    const execucoes = [];
    for (let i = 0; i < VEZES; ++i) {
        const chaoMs = comChao ? { chaoMs: (await medeChao()).toFixed(1) } : {};
        const pagina = await abrePagina({ url, pedidos: cadaUma !== null });
        execucoes.push({...chaoMs, ...await pagina.$eval('#medidas', (m) => ({...m.dataset })) });
        cadaUma?.(pagina);
        await pagina.close();
    }
    assert.ok(execucoes.every((m) => 'milMs' in m),
              `the benchmark mode reported nothing: ${JSON.stringify(execucoes)}`);
    const mediana = (chave) => execucoes.map((m) => Number(m[chave])).sort((a, b) => a - b)[Math.floor(VEZES / 2)];
    const numeros = {
        pronto_ms: mediana('prontoMs'),
        pronto_desde_o_script_ms: mediana('prontoDesdeOScriptMs'),
        mil_comandos_ms: mediana('milMs'),
        passo_ms: mediana('passoMs'),
        passo_maior_ms: mediana('passoMaiorMs'),
        linhas: Number(execucoes[0].linhas),
        ...(comChao ? { chao_ms: mediana('chaoMs') } : {}),
        execucoes,
    };
    if (comChao)
        numeros.pronto_sobre_o_chao = Number((numeros.pronto_ms / numeros.chao_ms).toFixed(2));
    t.diagnostic(`median of ${VEZES} loads: ready ${numeros.pronto_ms} ms after the request ` +
                 `(${numeros.pronto_desde_o_script_ms} ms after the script started); ` +
                 `${numeros.linhas} commands run and drawn in ${numeros.mil_comandos_ms} ms; ` +
                 `a step of a play shown in ${numeros.passo_ms} ms (the longest ${numeros.passo_maior_ms} ms)` +
                 (comChao ? `; the floor ${numeros.chao_ms} ms, ready in ${numeros.pronto_sobre_o_chao}× it` : ''));
    assert.equal(numeros.linhas, 1000, 'the benchmark did not run 1000 commands');
    assert.ok(numeros.pronto_ms > 0 && numeros.pronto_ms < LIMITE_PRONTO_MS, `ready in ${numeros.pronto_ms} ms`);
    assert.ok(numeros.mil_comandos_ms > 0 && numeros.mil_comandos_ms < LIMITE_MIL_MS,
              `1000 commands in ${numeros.mil_comandos_ms} ms`);
    assert.ok(numeros.passo_ms > 0 && numeros.passo_maior_ms < LIMITE_PASSO_MS,
              `a step in ${numeros.passo_ms} ms, the longest ${numeros.passo_maior_ms} ms`);
    if (comChao)
        assert.ok(numeros.chao_ms > 0, `the floor in ${numeros.chao_ms} ms`);
    return numeros;
}

test('index.html over HTTP, in its benchmark mode',
     async (t) => { medidas.servida = await mede(t, `${servidor.url('index.html')}#bench`); });

test('lista.html from a file, in its benchmark mode, requesting nothing but itself, beside the floor', async (t) => {
    medidas.unica =
        await mede(t, enderecoDaPagina('#bench'), (pagina) => conferePedidos(pagina.pedidos, enderecoDaPagina()), true);
});
