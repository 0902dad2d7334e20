// SPDX-License-Identifier: MIT
// The module's limits, as the page learns them from it: a list's capacity
// (the header's CAPACIDADE_LISTA) in the picture and the page's words, and
// the longest list name the console takes in the line that loads a file.
//   PAGINA=build-web/pagina CHROMIUM=/usr/bin/chromium node --test web/tests/limites.pagina.test.mjs
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {after, test} from 'node:test';

import {abrePagina, digita, fechaNavegador} from './pagina.mjs';

after(fechaNavegador);

const cabecalho = readFileSync(new URL('../../src/ListaSequencial.h', import.meta.url), 'utf8');
const CAPACIDADE = Number(/^#define CAPACIDADE_LISTA (\d+)$/m.exec(cabecalho)[1]);

test('a list has as many slots as the module holds, and the page says so', async () => {
    for (const [lang, contagem, apresentacao] of [
             ['en', `tamanho_lista = 0 of ${CAPACIDADE}`, `each list's ${CAPACIDADE} slots change`],
             ['pt-BR', `tamanho_lista = 0 de ${CAPACIDADE}`, `as ${CAPACIDADE} vagas de cada lista`],
    ]) {
        const pagina = await abrePagina({ hash: `#lang=${lang}&script=${encodeURIComponent('cria_lista L')}` });
        const lido =
            await pagina.evaluate(() => ({
                                      vagas: document.querySelectorAll('ol.vagas[data-figura="L"] > li').length,
                                      contagem: document.querySelector('.lista[data-nome="L"] .contagem').textContent,
                                      apresentacao: document.querySelector('[data-t="apresentacao"]').textContent,
                                  }));
        assert.equal(lido.vagas, CAPACIDADE, lang);
        assert.equal(lido.contagem, contagem, lang);
        assert.ok(lido.apresentacao.includes(apresentacao), `${lang}: ${lido.apresentacao}`);
        // End goes to the last slot.
        await pagina.focus('ol.vagas[data-figura="L"] > li[data-pos="1"]');
        await pagina.keyboard.press('End');
        assert.equal(await pagina.evaluate(() => document.activeElement.dataset.pos), String(CAPACIDADE), lang);
        assert.deepEqual(pagina.errosDaPagina, []);
        await pagina.close();
    }
});

test('a file loads as a list named after it, cut to the longest name the console takes', async () => {
    const pagina = await abrePagina();
    const arquivo = `${'a'.repeat(40)}.csv`;
    const linha = await pagina.evaluate((nome) => {
        window.playground.adicionaArquivo(nome, new TextEncoder().encode('matricula,nome,n1,n2,n3\n7,Ana,8,7,9\n'));
        document.querySelector(`#lista-de-arquivos li[data-arquivo="${nome}"] button`).click();
        return document.getElementById('comando').value;
    }, arquivo);
    const [, lista] = linha.split(' ');
    assert.ok(lista.length < 40, `the list name was not cut: ${linha}`);
    await digita(pagina, linha);
    await digita(pagina, `cria_lista ${lista}x`);
    const erros = (await pagina.$eval('#erros', (e) => e.textContent)).trimEnd().split('\n');
    // The load ran; one character more is a name the console refuses.
    assert.deepEqual(erros.map((e) => e.slice(0, 9)), ['<web>:2: '], erros.join('\n'));
    assert.match(erros[0], new RegExp(`${lista}x`));
    assert.equal(await pagina.$eval(`.lista[data-nome="${lista}"] .contagem`, (e) => e.textContent),
                 `tamanho_lista = 1 of ${CAPACIDADE}`);
    await pagina.close();
});
