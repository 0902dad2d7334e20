// SPDX-License-Identifier: MIT
// The page's benchmark mode (#bench: a fresh page, then 1,000 commands in
// a new session), in real time: five loads of index.html over HTTP and five
// of lista.html from a file:// address, which requests nothing but itself
// in any of them. The median of each figure, and every load's, go to
// CAPTURAS/medidas.json (CI's web step prints it); the test fails only when
// a figure is missing or far out of bounds.

import assert from 'node:assert/strict';
import {mkdirSync, rmSync, writeFileSync} from 'node:fs';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {abrePagina, conferePedidos, enderecoDaPagina, fechaNavegador, servePasta} from './pagina.mjs';

const LIMITE_PRONTO_MS = 2000;
const LIMITE_MIL_MS = 2000;
const VEZES = 5;

const pasta = process.env.CAPTURAS;
if (!pasta)
    throw new Error('CAPTURAS must name the folder for medidas.json');
const arquivo = path.join(pasta, 'medidas.json');

let servidor = null;
const medidas = {
    servida: null,
    unica: null
};
before(async () => {
    mkdirSync(pasta, { recursive: true });
    rmSync(arquivo, { force: true });  // no figures from an earlier run
    servidor = await servePasta();
});
after(async () => {
    await fechaNavegador();
    await servidor?.fecha();
    if (medidas.servida)
        writeFileSync(arquivo, `${JSON.stringify({...medidas.servida, lista_html: medidas.unica }, null, 2)}\n`);
});

// The benchmark mode, VEZES loads of `url` (each tab, which keeps what it
// requested, given to `cadaUma` before it closes): the median of each
// figure, and every load's.
async function mede(t, url, cadaUma = null)
{
    const execucoes = [];
    for (let i = 0; i < VEZES; ++i) {
        const pagina = await abrePagina({ url, pedidos: cadaUma !== null });
        execucoes.push(await pagina.$eval('#medidas', (m) => ({...m.dataset })));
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
        linhas: Number(execucoes[0].linhas),
        execucoes,
    };
    t.diagnostic(`median of ${VEZES} loads: ready ${numeros.pronto_ms} ms after the request ` +
                 `(${numeros.pronto_desde_o_script_ms} ms after the script started); ` +
                 `${numeros.linhas} commands run and drawn in ${numeros.mil_comandos_ms} ms`);
    assert.equal(numeros.linhas, 1000, 'the benchmark did not run 1000 commands');
    assert.ok(numeros.pronto_ms > 0 && numeros.pronto_ms < LIMITE_PRONTO_MS, `ready in ${numeros.pronto_ms} ms`);
    assert.ok(numeros.mil_comandos_ms > 0 && numeros.mil_comandos_ms < LIMITE_MIL_MS,
              `1000 commands in ${numeros.mil_comandos_ms} ms`);
    return numeros;
}

test('index.html over HTTP, in its benchmark mode',
     async (t) => { medidas.servida = await mede(t, `${servidor.url('index.html')}#bench`); });

test('lista.html from a file, in its benchmark mode, requesting nothing but itself', async (t) => {
    medidas.unica =
        await mede(t, enderecoDaPagina('#bench'), (pagina) => conferePedidos(pagina.pedidos, enderecoDaPagina()));
});
