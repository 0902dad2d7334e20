// SPDX-License-Identifier: MIT
// What ran, as the panes show it: each line with its result, a refused
// line's reason under it and never cut off, a note under the line it is
// about, and ajuda in its columns.

import assert from 'node:assert/strict';
import {after, test} from 'node:test';

import {abrePagina, fechaNavegador} from './pagina.mjs';

after(fechaNavegador);

const ROTEIRO = [
    'cria_lista L',
    'insere_lista_final L 10 "Maria da Conceição Silva" 7 8 9',
    'remove_lista L 99',
    'tamanho_lista L',
    'consulta_lista_mat L 10',
    'insere_lista_final L 1',
    '# a comment',
    'insere_lista_final NAO_EXISTE 2 "Um nome bem comprido para o painel" 1 2 3',
].join('\n');

// Each line of the pane: its number, the line, and what it printed.
const ESPERADAS = [
    '   1  cria_lista L',
    '   2  insere_lista_final L 10 "Maria da Conceição Silva" 7 8 9 → 1',
    '   3  remove_lista L 99 → 0',
    '   4  tamanho_lista L → 1',
    '   5  consulta_lista_mat L 10 → 5 lines printed',
    '   6  insere_lista_final L 1',
    '   7  # a comment',
    '   8  insere_lista_final NAO_EXISTE 2 "Um nome bem comprido para o painel" 1 2 3',
];

for (const largura of [1280, 390]) {
    test(`at ${largura} px each line shows its result, and a refused line its whole reason under it`, async () => {
        const pagina = await abrePagina({ largura, altura: 900, hash: `#script=${encodeURIComponent(ROTEIRO)}` });
        const linhas = await pagina.$$eval(
            '#linhas .linha', (itens) => itens.map((item) => [...item.childNodes]
                                                                 .filter((n) => !n.classList?.contains('motivo') &&
                                                                                !n.classList?.contains('nota'))
                                                                 .map((n) => n.textContent)
                                                                 .join('')
                                                                 .trimEnd()));
        assert.deepEqual(linhas, ESPERADAS);
        const motivos = await pagina.$$eval('#linhas .recusada', (itens) => itens.map((item) => {
            const motivo = item.querySelector('.motivo');
            const painel = document.getElementById('linhas').getBoundingClientRect();
            const caixa = motivo.getBoundingClientRect();
            return {
                linha: item.dataset.linha,
                texto: motivo.textContent.trim(),
                abaixo: caixa.top >= item.querySelector('.comando').getBoundingClientRect().bottom - 1,
                dentro: caixa.right <= painel.right + 0.5 && motivo.scrollWidth <= motivo.clientWidth + 1,
            };
        }));
        assert.deepEqual(motivos.map((m) => m.linha), ['6', '8']);
        for (const m of motivos) {
            assert.match(m.texto, /^(?!<web>)\S/, `line ${m.linha}: the reason, without the source and line`);
            assert.ok(m.abaixo, `line ${m.linha}: the reason is not under the line`);
            assert.ok(m.dentro, `line ${m.linha}: the reason is cut off`);
        }
        const notas = await pagina.$$eval('#linhas .linha', (itens) => itens.map((item) => {
            const nota = item.querySelector('.nota');
            return nota === null ? null : {
                texto: nota.textContent.trim(),
                abaixo: nota.getBoundingClientRect().top >= item.getBoundingClientRect().top + 1,
            };
        }));
        assert.deepEqual(
            notas.map((n) => n?.texto ?? null),
            [null, null, '↳ note: no record with matricula 99; nothing was removed', null, null, null, null, null]);
        assert.ok(notas[2].abaixo, 'the note is not under its line');
        const transborda = await pagina.$eval('#linhas', (e) => e.scrollWidth > e.clientWidth + 1);
        assert.equal(transborda, false, 'the lines pane scrolls sideways');
        await pagina.close();
    });
}

test('ajuda keeps its columns: one screen line for each line it prints', async () => {
    const pagina = await abrePagina({ largura: 1280, hash: `#script=${encodeURIComponent('ajuda\n')}` });
    const { linhas, altura, porLinha } = await pagina.$eval('#transcript', (e) => {
        const estilo = getComputedStyle(e);
        const alcance = document.createRange();
        alcance.selectNodeContents(e);
        return {
            linhas: e.textContent.trimEnd().split('\n').length,
            altura: alcance.getBoundingClientRect().height,
            porLinha: parseFloat(estilo.lineHeight),
        };
    });
    assert.ok(linhas > 20, `ajuda printed ${linhas} lines`);
    assert.ok(Math.abs(altura - linhas * porLinha) < porLinha,
              `${linhas} lines take ${altura / porLinha} screen lines`);
    await pagina.close();
});
