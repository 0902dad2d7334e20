// SPDX-License-Identifier: MIT
// What a newcomer meets first: the command line's example and the form as
// they come work in a new session; on a phone, the list a line used comes
// into view with the step panel just under it, unless the learner scrolled
// away by hand; a file saved in Windows-1252 shows its text as the console
// reads it; and the file button speaks the page's language.
//   PAGINA=build-web/pagina CHROMIUM=/usr/bin/chromium node --test web/tests/primeiro_contato.pagina.test.mjs
import assert from 'node:assert/strict';
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import {after, test} from 'node:test';

import {abrePagina, fechaNavegador, fragmento} from './pagina.mjs';

after(fechaNavegador);

const TELEFONE = {
    largura: 390,
    altura: 844
};

const texto = (pagina, id) => pagina.$eval(id, (e) => e.textContent);

// Types `linha` on the command line, as a learner does, and sends it.
async function escreve(pagina, linha)
{
    await pagina.focus('#comando');
    await pagina.keyboard.type(linha);
    await pagina.keyboard.press('Enter');
}

for (const hash of ['#lang=en', '#lang=pt-BR']) {
    test(`the command line's example and the form as they come work in a new session (${hash})`, async () => {
        let pagina = await abrePagina({ hash });
        const exemplo = await pagina.$eval('#comando', (e) => e.placeholder);
        await escreve(pagina, exemplo);
        assert.equal(await texto(pagina, '#erros'), '', `${exemplo}: refused`);
        assert.equal(await pagina.$$eval('.lista', (l) => l.length), 1);
        await pagina.close();

        pagina = await abrePagina({ hash });
        // The form says what it will run: the list's creation first.
        assert.match(await texto(pagina, '#f-uso'), /^cria_lista L\ninsere_lista_final L 1 Ana /);
        await pagina.click('#f-executar');
        assert.equal(await texto(pagina, '#erros'), '', 'the form as it comes: refused');
        const linhas = await texto(pagina, '#linhas');
        assert.match(linhas, /cria_lista L\b/);
        assert.match(linhas, /insere_lista_final L 1 Ana/);
        assert.deepEqual(await pagina.$$eval('ol.vagas[data-figura="L"] > li[data-matricula]',
                                             (v) => v.map((e) => e.dataset.matricula)),
                         ['1']);
        // Once the list is there, the form runs its line alone.
        await pagina.click('#f-executar');
        assert.equal((await texto(pagina, '#linhas')).match(/cria_lista/g).length, 1);
        assert.deepEqual(pagina.errosDaPagina, []);
        await pagina.close();
    });
}

// Where list L and the step panel are on the screen.
const lugares = (pagina) => pagina.evaluate(() => {
    const caixa = (e) => {
        const r = e.getBoundingClientRect();
        return { topo: r.top, baixo: r.bottom };
    };
    const grade = document.querySelector('ol.vagas[data-figura="L"]');
    return {
        lista: caixa(grade.closest('section')),
        grade: caixa(grade),
        painel: caixa(document.getElementById('algoritmo')),
        tela: innerHeight,
        rolagem: scrollY,
    };
});

test('on a phone the list a line used comes into view, the step panel just under it', async () => {
    const pagina = await abrePagina(TELEFONE);
    await pagina.click('#passo-a-passo');
    await escreve(pagina, 'cria_lista L');
    for (const m of [10, 20, 30])
        await escreve(pagina, `insere_lista_final L ${m} a 1 2 3`);
    await escreve(pagina, 'remove_lista L 10');
    const vistos = await lugares(pagina);
    assert.ok(vistos.lista.topo >= -1 && vistos.lista.topo < vistos.tela / 4,
              `the list starts at y=${vistos.lista.topo}`);
    assert.ok(vistos.grade.baixo <= vistos.tela, `its slots end at y=${vistos.grade.baixo}`);
    assert.ok(vistos.painel.topo >= vistos.grade.baixo - 1 && vistos.painel.baixo <= vistos.tela + 1,
              `the panel at y=${vistos.painel.topo}–${vistos.painel.baixo}, the slots end at ${vistos.grade.baixo}`);
    assert.deepEqual(pagina.errosDaPagina, []);
    await pagina.close();
});

test('on a phone a learner who scrolled away by hand is left where they went', async () => {
    const pagina = await abrePagina(TELEFONE);
    await escreve(pagina, 'cria_lista L');
    await pagina.focus('#comando');
    await pagina.keyboard.type('insere_lista_final L 7 a 1 2 3');
    // Down to the panes by hand, the line still on the command line.
    await pagina.mouse.move(200, 400);
    await pagina.mouse.wheel({ deltaY: 2500 });
    await pagina.waitForFunction(() => scrollY > 1500);
    // What is on the screen stays there (the page grows above it by the new
    // list, and the browser keeps the view on what the learner looks at).
    const emVista = await pagina.evaluate(() => ['saidas', 'custos', 'roteiros', 'arquivos'].find((id) => {
        const r = document.getElementById(id).getBoundingClientRect();
        return r.top < innerHeight && r.bottom > 0;
    }));
    const ondeEsta = () =>
        pagina.evaluate((id) => Math.round(document.getElementById(id).getBoundingClientRect().top), emVista);
    const antes = await ondeEsta();
    await pagina.evaluate(() => document.getElementById('linha-de-comando').requestSubmit());
    assert.equal(await texto(pagina, '#erros'), '');
    assert.equal(await ondeEsta(), antes);
    const lista = await lugares(pagina);
    assert.ok(lista.lista.baixo < 0, `the list was brought to y=${lista.lista.topo}`);
    await pagina.close();
});

// A CSV file as a spreadsheet on Windows saves it: Windows-1252, no BOM.
const WINDOWS_1252 = Buffer.from('matricula,nome,n1,n2,n3\r\n1,Jo\xe3o,1,2,3\r\n2,Con\xe7\xe3o,4,5,6\r\n', 'latin1');

test('a Windows-1252 file shows its text as the console reads it', async () => {
    const pagina = await abrePagina({ hash: fragmento({ arquivos: [['turma.csv', WINDOWS_1252]] }) });
    await pagina.waitForSelector('#lista-de-arquivos [data-arquivo="turma.csv"] .conteudo');
    const previa = await pagina.$eval('#lista-de-arquivos [data-arquivo="turma.csv"] .conteudo', (e) => e.textContent);
    assert.match(previa, /^1,João,1,2,3$/m);
    assert.match(previa, /^2,Conção,4,5,6$/m);
    assert.doesNotMatch(previa, /\uFFFD/);
    assert.deepEqual(pagina.errosDaPagina, []);
    await pagina.close();
});

for (const [hash, rotulo] of [['#lang=en', 'Choose a CSV file'], ['#lang=pt-BR', 'Escolha um arquivo CSV']]) {
    test(`the file button speaks the page's language and opens the chooser (${hash})`, async () => {
        const pagina = await abrePagina({ hash });
        const vistos = await pagina.evaluate(() => [...document.querySelectorAll('#arquivos button, #arquivos input')]
                                                       .filter((e) => e.checkVisibility())
                                                       .map((e) => [e.localName, e.type, e.textContent]));
        assert.deepEqual(vistos, [['button', 'button', rotulo]]);
        const pasta = await fs.mkdtemp(path.join(os.tmpdir(), 'lista-arquivo-'));
        const arquivo = path.join(pasta, 'turma.csv');
        await fs.writeFile(arquivo, WINDOWS_1252);
        const [escolha] = await Promise.all([pagina.waitForFileChooser(), pagina.click('#escolhe-arquivo-botao')]);
        await escolha.accept([arquivo]);
        await pagina.waitForSelector('#lista-de-arquivos [data-arquivo="turma.csv"]');
        assert.equal(await pagina.$eval('#comando', (e) => e.value), 'carrega_lista turma turma.csv');
        await fs.rm(pasta, { recursive: true });
        await pagina.close();
    });
}
