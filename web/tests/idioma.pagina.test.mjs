// SPDX-License-Identifier: MIT
// The page in Portuguese and in English: the languages it offers, how it
// chooses, its switch, its words, the console's messages and the form's
// decimal comma.

import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {after, test} from 'node:test';

import {abrePagina, digita, fechaNavegador} from './pagina.mjs';

after(fechaNavegador);

// The languages the build has catalogues for, as po/CMakeLists.txt reads them.
const LINGUAS = readFileSync(new URL('../../po/LINGUAS', import.meta.url), 'utf8')
                    .split('\n')
                    .filter((linha) => /^[a-zA-Z_]+$/.test(linha));

test('the switch offers the languages of the console\'s catalogues, then English, each named in itself', async () => {
    const nomes = { en: 'English', 'pt-BR': 'Português' };
    const pagina = await abrePagina();
    const botoes = await pagina.$$eval(
        'nav.idiomas button',
        (lista) =>
            lista.map((b) => ({ idioma: b.dataset.idioma, lang: b.lang, nome: b.textContent, ligado: !b.disabled })));
    const esperados = [...LINGUAS.map((l) => l.replace('_', '-')), 'en'];
    assert.deepEqual(botoes.map((b) => b.idioma), esperados);
    for (const b of botoes)
        assert.deepEqual(b, { idioma: b.idioma, lang: b.idioma, nome: nomes[b.idioma], ligado: true });
    for (const idioma of esperados) {
        await pagina.click(`[data-idioma="${idioma}"]`);
        assert.equal(await pagina.evaluate(() => document.documentElement.lang), idioma);
        assert.deepEqual(
            await pagina.$$eval('[data-idioma][aria-pressed="true"]', (l) => l.map((b) => b.dataset.idioma)), [idioma]);
    }
    await pagina.close();
});

const texto = (pagina, seletor) => pagina.$eval(seletor, (e) => e.textContent);

test('the browser\'s language chooses, and the address overrides it', async () => {
    const casos = [
        [{ idioma: 'pt-BR' }, 'pt-BR', 'As listas'],
        [{ idioma: 'pt-PT' }, 'pt-BR', 'As listas'],
        [{ idioma: 'en-US' }, 'en', 'The lists'],
        [{ idioma: 'pt-BR', hash: '#lang=en' }, 'en', 'The lists'],
        [{ idioma: 'en-US', hash: '#lang=pt-BR' }, 'pt-BR', 'As listas'],
    ];
    for (const [opcoes, lang, titulo] of casos) {
        const pagina = await abrePagina(opcoes);
        assert.equal(await pagina.evaluate(() => document.documentElement.lang), lang, JSON.stringify(opcoes));
        assert.equal(await texto(pagina, '#titulo-figura'), titulo);
        await pagina.close();
    }
});

// English words that a Portuguese page must not show outside code, the
// console's output and the language switch.
const INGLES = new RegExp(`\\b(${
        ['the',
         'and',
         'of',
         'slot',
         'slots',
         'list',
         'lists',
         'line',
         'lines',
         'Run',
         'Download',
         'Choose',
         'Files',
         'Errors',
         'moved',
         'examined',
         'step',
         'Pause',
         'Continue',
         'Position',
         'Grades',
         'Name',
].join('|')})\\b`);

test('in Portuguese every word the page shows is Portuguese, and switching back gives English', async () => {
    const pagina = await abrePagina({ idioma: 'pt-BR', hash: '#exemplo=remocoes' });
    await digita(pagina, 'consulta_lista_mat MANTEM 40');
    const inglesVisivel = () => pagina.evaluate((fonte) => {
        const padrao = new RegExp(fonte);
        const achados = [];
        const fora = 'code, pre, textarea, option, script, style, noscript, [data-idioma], #roteiro, .nome';
        const andador = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
        for (let no = andador.nextNode(); no; no = andador.nextNode()) {
            const pai = no.parentElement;
            if (pai.closest(fora) || pai.closest('[hidden]'))
                continue;
            if (padrao.test(no.textContent))
                achados.push(no.textContent.trim());
        }
        for (const e of document.querySelectorAll('[aria-label], [title], [placeholder]')) {
            if (e.closest(fora))
                continue;
            for (const a of ['aria-label', 'title', 'placeholder']) {
                const valor = e.getAttribute(a);
                if (valor && padrao.test(valor))
                    achados.push(`${a}: ${valor}`);
            }
        }
        return achados;
    }, INGLES.source);
    assert.deepEqual(await inglesVisivel(), []);
    await pagina.click('[data-idioma="en"]');
    assert.equal(await pagina.evaluate(() => document.documentElement.lang), 'en');
    assert.notDeepEqual(await inglesVisivel(), []);
    assert.equal(await texto(pagina, '#titulo-figura'), 'The lists');
    assert.match(await pagina.evaluate(() => location.hash), /(^#|&)lang=en(&|$)/);
    // Everything drawn in English is said again in Portuguese.
    await pagina.click('[data-idioma="pt-BR"]');
    assert.deepEqual(await inglesVisivel(), []);
    await pagina.close();
});

test('the console\'s messages follow the switch', async () => {
    const pagina = await abrePagina({ idioma: 'en-US' });
    await digita(pagina, 'tamanho_lista X');
    await pagina.click('[data-idioma="pt-BR"]');
    await digita(pagina, 'tamanho_lista X');
    const [ingles, portugues] = (await texto(pagina, '#erros')).trimEnd().split('\n');
    assert.match(ingles, /^<web>:1: /);
    assert.match(portugues, /^<web>:2: /);
    assert.notEqual(portugues.slice(9), ingles.slice(9));
    assert.match(portugues, /lista/);
    await pagina.close();
});

test('in Portuguese the form asks for the matrícula and takes grades with a decimal comma', async () => {
    const pagina = await abrePagina({ idioma: 'pt-BR', hash: `#script=${encodeURIComponent('cria_lista L\n')}` });
    assert.equal(await texto(pagina, '#f-numero-rotulo'), 'Matrícula');
    assert.equal(await pagina.$eval('#f-n2', (e) => e.value), '7,5');
    await pagina.evaluate(() => {
        document.getElementById('f-operacao').value = 'insere_lista_final';
        document.getElementById('f-operacao').dispatchEvent(new Event('change'));
        document.getElementById('f-numero').value = '7';
        document.getElementById('f-n1').value = '8,5';
        document.getElementById('formulario').requestSubmit();
    });
    await digita(pagina, 'imprime_lista L');
    const transcricao = await texto(pagina, '#transcript');
    assert.match(transcricao, /^1\n/);
    assert.match(transcricao, /Notas: 8\.500000 7\.500000 9\.000000\n/);
    await pagina.close();
    const inglesa = await abrePagina({ idioma: 'en-US' });
    assert.equal(await texto(inglesa, '#f-numero-rotulo'), 'Registration number');
    await inglesa.close();
});
