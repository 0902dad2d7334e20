// SPDX-License-Identifier: MIT
// Every slot shows its whole matricula, up to -2147483648, at a size that
// can be read: at 1280 px with and without the step panel beside the
// lists, and at a phone's 390 px.
//   PAGINA=build-web/pagina CHROMIUM=/usr/bin/chromium node --test web/tests/vagas.pagina.test.mjs
import assert from 'node:assert/strict';
import {after, test} from 'node:test';

import {abrePagina, fechaNavegador} from './pagina.mjs';

after(fechaNavegador);

// The longest matriculas there are, a student's, short ones, and a full
// list of seven digits after them.
const MATRICULAS = [-2147483648, 2147483647, 2024001, -1, 123, 7];
const preenche = Array.from({ length: 100 - MATRICULAS.length }, (_, i) => 2024100 + i);
const ROTEIRO = ['cria_lista L', ...[...MATRICULAS, ...preenche].map((m) => `insere_lista_final L ${m} a 1 2 3`)];

const LARGURAS = [
    { nome: '1280 px', largura: 1280, passoAPasso: false },
    { nome: '1280 px with the step panel', largura: 1280, passoAPasso: true },
    { nome: '390 px', largura: 390, altura: 844, passoAPasso: false },
];

// For each slot of L: its matricula, whether every character of it lies
// inside the slot's box, and the size of its text.
const leVagas = (pagina) =>
    pagina.$$eval('ol.vagas[data-figura="L"] > li[data-matricula]', (vagas) => vagas.map((v) => {
        const caixa = v.getBoundingClientRect();
        const intervalo = document.createRange();
        intervalo.selectNodeContents(v);
        const dentro =
            [...intervalo.getClientRects()].every((r) => r.left >= caixa.left - 0.5 && r.right <= caixa.right + 0.5 &&
                                                         r.top >= caixa.top - 0.5 && r.bottom <= caixa.bottom + 0.5);
        const linhas = new Set([...intervalo.getClientRects()].map((r) => Math.round(r.top))).size;
        return {
            matricula: v.dataset.matricula,
            linhas,
            texto: v.textContent,
            dentro,
            largura: caixa.width,
            fonte: Number.parseFloat(getComputedStyle(v).fontSize),
            excede: v.scrollWidth > v.clientWidth || v.scrollHeight > v.clientHeight,
        };
    }));

for (const caso of LARGURAS) {
    test(`every slot shows its whole matricula: ${caso.nome}`, async () => {
        const pagina = await abrePagina({ largura: caso.largura, altura: caso.altura ?? 900 });
        if (caso.passoAPasso)
            await pagina.click('#passo-a-passo');
        await pagina.evaluate((roteiro) => window.playground.executaRoteiro(roteiro), ROTEIRO.join('\n'));
        await pagina.evaluate(() => {
            for (const lista of document.querySelectorAll('.lista'))
                lista.style.contentVisibility = 'visible';
        });
        if (caso.passoAPasso) {
            // The panel beside the lists, as a learner sees it after a played line.
            await pagina.evaluate(() => window.playground.executa('consulta_lista_mat L 7'));
            const lado = await pagina.evaluate(() => {
                const painel = document.getElementById('algoritmo').getBoundingClientRect();
                return painel.left >= document.getElementById('listas').getBoundingClientRect().right;
            });
            assert.equal(lado, true, 'the panel is beside the lists');
        }
        const vagas = await leVagas(pagina);
        assert.equal(vagas.length, 100);
        for (const v of vagas) {
            assert.equal(v.texto, v.matricula);
            assert.ok(v.dentro && !v.excede, `${caso.nome}: ${v.matricula} is cut in a slot ${v.largura} px wide`);
            assert.ok(v.fonte >= 8, `${caso.nome}: ${v.matricula} at ${v.fonte} px`);
            assert.ok(v.linhas <= 3, `${caso.nome}: ${v.matricula} on ${v.linhas} lines`);
        }
        assert.deepEqual(pagina.errosDaPagina, []);
        await pagina.close();
    });
}
