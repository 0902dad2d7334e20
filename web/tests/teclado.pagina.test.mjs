// SPDX-License-Identifier: MIT
// The page served over HTTP, used from the keyboard: the command line and
// its history, the form, the slots and their tooltip, a download, a script
// a line at a time and New session halfway through it, a file chosen from
// the disk (and chosen again once edited); and a move animated unless the
// reader asks for reduced motion.

import assert from 'node:assert/strict';
import {mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {abrePagina, espera, fechaNavegador, servePasta} from './pagina.mjs';

let servidor = null;
let temporario = null;
before(async () => {
    servidor = await servePasta();
    temporario = mkdtempSync(path.join(os.tmpdir(), 'lista-teclado-'));
});
after(async () => {
    await fechaNavegador();
    await servidor?.fecha();
    if (temporario)
        rmSync(temporario, { recursive: true, force: true });
});

// Each filled slot: [position, matricula, name, classes], in `escopo`.
const vagas = (pagina, escopo = '') =>
    pagina.$$eval(`${escopo} .vaga[data-matricula]`.trim(),
                  (itens) => itens.map((v) => [v.dataset.pos, v.dataset.matricula, v.dataset.nome, v.className]));
const texto = (pagina, id) => pagina.evaluate((i) => document.getElementById(i).textContent, id);
const valor = (pagina, id) => pagina.evaluate((i) => document.getElementById(i).value, id);

// Types a line into the focused element and presses Enter.
async function linha(pagina, texto)
{
    await pagina.keyboard.sendCharacter(texto);
    await pagina.keyboard.press('Enter');
}

test('the page used from the keyboard alone', async () => {
    const pagina = await abrePagina({ url: servidor.url('index.html') });
    const desligados =
        await pagina.$$eval('button', (botoes) => botoes.filter((b) => b.disabled).map((b) => b.textContent));
    // Nothing done yet: nothing to undo or redo.
    assert.deepEqual(desligados, ['Undo', 'Redo'], 'buttons still disabled once the page is ready');

    // The command line, and its history.
    await pagina.focus('#comando');
    for (const l of ['cria_lista L', 'insere_lista_final L 7 "Ana Maria" 10 9.25 8',
                     'insere_lista_inicio L 3 Bia 1 2 3', 'tamanho_lista X'])
        await linha(pagina, l);
    assert.equal(await texto(pagina, 'transcript'), '1\n1\n');
    assert.equal(await texto(pagina, 'erros'), '<web>:4: no list named X (create it with cria_lista X)\n');
    // The refused query changed nothing, so L keeps the marks of the insertion at the front.
    assert.deepEqual(await vagas(pagina),
                     [['1', '3', 'Bia', 'vaga cheia mudou'], ['2', '7', 'Ana Maria', 'vaga cheia moveu fim']],
                     'the slots after an insertion at the front');
    await pagina.keyboard.press('ArrowUp');
    await pagina.keyboard.press('ArrowUp');
    assert.equal(await valor(pagina, 'comando'), 'insere_lista_inicio L 3 Bia 1 2 3', 'history, two back');
    await pagina.keyboard.press('ArrowDown');
    await pagina.keyboard.press('ArrowDown');
    assert.equal(await valor(pagina, 'comando'), '', 'history, back to the end');

    // The form: an ordered insertion, submitted with Enter.
    await pagina.evaluate(() => {
        const operacao = document.getElementById('f-operacao');
        operacao.value = 'insere_lista_ordenada';
        operacao.dispatchEvent(new Event('change'));
        document.getElementById('f-numero').value = '5';
        document.getElementById('f-nome').value = 'Carla "C" Souza';
        document.querySelector('#formulario button[type=submit]').focus();
    });
    await pagina.keyboard.press('Enter');
    assert.deepEqual((await vagas(pagina))[1], ['2', '5', 'Carla "C" Souza', 'vaga cheia mudou'],
                     'the form\'s ordered insertion');

    // The slots: the tooltip of the focused one, the arrow keys and End.
    await pagina.focus('.vaga[data-pos="1"]');
    assert.equal(await pagina.evaluate(
                     () => (document.getElementById('dica').hidden ? '' : document.getElementById('dica').textContent)),
                 '3 · Bia · 1 2 3', 'the tooltip of slot 1');
    await pagina.keyboard.press('ArrowRight');
    assert.equal(await pagina.evaluate(() => document.activeElement.dataset.pos), '2', 'the slot after an arrow key');
    await pagina.keyboard.press('End');
    assert.equal(await pagina.evaluate(() => document.activeElement.dataset.pos), '100', 'the slot after End');

    // A list's download.
    await pagina.focus('.lista[data-nome="L"] .baixar');
    await pagina.keyboard.press('Enter');
    assert.equal(
        await pagina.evaluate(
            () => document.querySelector('#lista-de-arquivos li[data-arquivo="L.csv"] pre')?.textContent ?? ''),
        'matricula,nome,n1,n2,n3\n3,Bia,1,2,3\n5,"Carla ""C"" Souza",8,7.5,9\n7,Ana Maria,10,9.25,8\n',
        'the downloaded L.csv');

    // A script a line at a time.
    await pagina.evaluate(() => {
        const roteiro = document.getElementById('roteiro');
        roteiro.value = 'cria_lista A\ninsere_lista_final A 1 a 1 2 3\nremove_lista_inicio A';
        roteiro.dispatchEvent(new Event('input'));
        document.getElementById('roteiro-passo').focus();
    });
    const passos = [];
    for (let i = 0; i < 4; ++i) {
        await pagina.keyboard.press('Enter');
        passos.push([
            await texto(pagina, 'transcript'),
            await pagina.$$eval('.vaga[data-matricula]',
                                (itens) => itens.map((v) => v.dataset.lista + v.dataset.matricula).join())
        ]);
    }
    assert.deepEqual(passos, [['', ''], ['1\n', 'A1'], ['1\n1\n', ''], ['', '']], 'a script a line at a time');
    // New session, halfway through (the fourth Enter ran line 1 again, this
    // one runs line 2): the script starts again at its first line.
    await pagina.keyboard.press('Enter');
    assert.equal(await texto(pagina, 'roteiro-posicao'), 'Line 2 of 3 ran; "Next line" runs the next.',
                 'halfway through the script');
    await pagina.evaluate(() => document.getElementById('reiniciar').click());
    assert.equal(await texto(pagina, 'roteiro-posicao'), '', 'the script\'s hint after New session');
    await pagina.evaluate(() => document.getElementById('roteiro-passo').click());
    assert.equal(await texto(pagina, 'roteiro-posicao'), 'Line 1 of 3 ran; "Next line" runs the next.',
                 'the line that Next line runs after New session');

    // A class from a file the user chooses: the chooser fills the command
    // line with carrega_lista, and Enter loads it.
    const turma = path.join(temporario, 'turma 1.csv');
    writeFileSync(turma, 'matricula,nome,n1,n2,n3\r\n4,"Souza, Ana",7,8,9\r\n2,Bruno,5,6.5,7\r\n');
    const escolha = await pagina.$('#escolhe-arquivo');
    await escolha.uploadFile(turma);
    assert.equal(await espera(pagina, () => document.getElementById('comando').value, (v) => v !== ''),
                 'carrega_lista turma_1 "turma 1.csv"', 'the command line after choosing a file');
    await pagina.keyboard.press('Enter');
    assert.deepEqual(await vagas(pagina, '.lista[data-nome=turma_1]'),
                     [['1', '4', 'Souza, Ana', 'vaga cheia mudou'], ['2', '2', 'Bruno', 'vaga cheia mudou fim']],
                     'the chosen file, loaded');
    assert.equal(await valor(pagina, 'f-lista'), 'turma_1', 'the form\'s List field after the load');
    // The same file, edited and chosen again, is read again.
    writeFileSync(turma, 'matricula,nome,n1,n2,n3\n9,Caio,1,2,3\n');
    await pagina.evaluate(() => (document.getElementById('comando').value = ''));
    await escolha.uploadFile(turma);
    assert.equal(await espera(pagina, () => document.getElementById('comando').value, (v) => v !== ''),
                 'carrega_lista turma_1 "turma 1.csv"', 'the command line after choosing the same file again');
    assert.ok((await pagina.$$eval('#lista-de-arquivos pre', (pres) => pres.map((p) => p.textContent).join()))
                  .includes('9,Caio'),
              'the file chosen again still shows its earlier content');
    await pagina.evaluate(() => (document.getElementById('comando').value = ''));

    // Moves are animated, unless the reader asks for reduced motion (in
    // the lists on screen: a tall window shows them all).
    await pagina.setViewport({ width: 1280, height: 3000 });
    await pagina.focus('#comando');
    for (const l of ['insere_lista_final A 1 a 1 2 3', 'insere_lista_inicio A 2 b 1 2 3'])
        await linha(pagina, l);
    const animacoes = () => document.getAnimations().length;
    assert.equal(await pagina.evaluate(animacoes), 1, 'the record that moved back is animated, alone');
    assert.equal(await espera(pagina, animacoes, (n) => n === 0), 0, 'the move did not end within 10 s');
    await pagina.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
    // The page hears of the change at its next rendering step.
    assert.equal(await espera(pagina, () => document.getElementById('animar').checked, (marcado) => marcado === false),
                 false, 'asking for reduced motion leaves the animation on');
    await linha(pagina, 'remove_lista_inicio A');
    assert.equal(await pagina.evaluate(animacoes), 0, 'a move is animated under reduced motion');
    assert.deepEqual(pagina.errosDaPagina, [], 'the page threw');
    await pagina.close();
});
