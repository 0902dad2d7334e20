// SPDX-License-Identifier: MIT
// The READMEs' pictures of the page: a step of step by step, paused, and
// the chart of a session's costs, in English and in Portuguese. Written to
// CAPTURAS (CTest gives the build's folder); copy them to web/ to update
// the READMEs. Beside them, demonstracao.png: the window of index.html,
// served over HTTP, at the demonstration's last step.

import assert from 'node:assert/strict';
import {mkdirSync, readFileSync, rmSync} from 'node:fs';
import path from 'node:path';
import {after, test} from 'node:test';

import {abrePagina, digita, fechaNavegador, servePasta} from './pagina.mjs';

after(fechaNavegador);

const pasta = process.env.CAPTURAS;
if (!pasta)
    throw new Error('CAPTURAS must name the folder for the pictures');
mkdirSync(pasta, { recursive: true });

const PNG = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const confereImagem = (arquivo) => assert.deepEqual(readFileSync(arquivo).subarray(0, 8), PNG, `${arquivo} is no PNG`);

const NOMES = ['Ana', 'Bruno', 'Carla', 'Davi', 'Eva', 'Fabio', 'Gina', 'Hugo'];
const OITO = NOMES.map((nome, i) => `insere_lista_final L ${(i + 1) * 10} ${nome} 7 8 9`);

// The region of the page that holds these elements.
const regiao = (pagina, seletores) => pagina.evaluate((lista) => {
    const caixas = lista.map((s) => document.querySelector(s).getBoundingClientRect());
    const x = Math.min(...caixas.map((c) => c.left)) - 8;
    const y = Math.min(...caixas.map((c) => c.top)) - 8;
    return {
        x: Math.max(0, x),
        y: Math.max(0, y + scrollY),
        width: Math.max(...caixas.map((c) => c.right)) - x + 8,
        height: Math.max(...caixas.map((c) => c.bottom)) - y + 8,
    };
}, seletores);

for (const [lang, sufixo] of [['en', ''], ['pt-BR', '-pt-BR']]) {
    test(`step by step, paused mid-way (${lang})`, async () => {
        const pagina = await abrePagina({
            largura: 1280,
            altura: 1000,
            hash: `#lang=${lang}&script=${encodeURIComponent(['cria_lista L', ...OITO].join('\n'))}`
        });
        await pagina.click('#passo-a-passo');
        await pagina.evaluate(() => {
            const velocidade = document.getElementById('passo-velocidade');
            velocidade.value = '4';
            velocidade.dispatchEvent(new Event('input', { bubbles: true }));
        });
        await digita(pagina, 'remove_lista L 30');
        // The tenth line passed: 40 moving from position 4 to 3.
        await pagina.waitForSelector('#algoritmo[data-passo="10"]');
        await pagina.click('#passo-pausa');
        assert.equal(await pagina.$eval('#algoritmo', (e) => e.dataset.tocando), '1');
        await new Promise((pronto) => setTimeout(pronto, 600));  // the step's slide ends
        const arquivo = path.join(pasta, `captura-passos${sufixo}.png`);
        await pagina.screenshot({ path: arquivo, clip: await regiao(pagina, ['#algoritmo', '.lista[data-nome="L"]']) });
        confereImagem(arquivo);
        await pagina.close();
    });

    test(`the chart of a session's costs (${lang})`, async () => {
        const roteiro = [
            'cria_lista L',
            'cria_lista F',
            ...NOMES.flatMap(
                (nome,
                 i) => [`insere_lista_inicio L ${i + 1} ${nome} 7 8 9`, `insere_lista_final F ${i + 1} ${nome} 7 8 9`]),
            'remove_lista L 8',
            'remove_lista_otimizado F 1',
            'consulta_lista_mat F 7',
            'insere_lista_ordenada L 4 Iara 9 9 9',
        ].join('\n');
        const pagina = await abrePagina(
            { largura: 1280, altura: 1000, hash: `#lang=${lang}&script=${encodeURIComponent(roteiro)}` });
        assert.equal(await pagina.$$eval('#custos-grafico .barra', (b) => b.length), 22);
        const arquivo = path.join(pasta, `captura-custos${sufixo}.png`);
        await pagina.screenshot({ path: arquivo, clip: await regiao(pagina, ['#custos']) });
        confereImagem(arquivo);
        await pagina.close();
    });
}

test('the demonstration\'s last step, in the window of the served page', async () => {
    const servidor = await servePasta();
    try {
        const pagina =
            await abrePagina({ url: `${servidor.url('index.html')}#exemplo=demonstracao`, largura: 1280, altura: 900 });
        const arquivo = path.join(pasta, 'demonstracao.png');
        rmSync(arquivo, { force: true });
        await pagina.screenshot({ path: arquivo });
        confereImagem(arquivo);
        await pagina.close();
    } finally {
        await servidor.fecha();
    }
});
