// SPDX-License-Identifier: MIT
// The page printed: the lists, the chart and the lines, whole and in the
// light scheme, with no control of the page on paper (the step panel, the
// predict question and every button, field and switch left out).
//   PAGINA=<build-web/pagina> CHROMIUM=<chromium> node --test web/tests/impressao.pagina.test.mjs
import assert from 'node:assert/strict';
import {after, test} from 'node:test';

import {abrePagina, digita, fechaNavegador} from './pagina.mjs';

after(fechaNavegador);

// What the page shows: the controls seen (by their tag and id), whether the
// lists, the chart and the Lines pane are seen, whether the Lines pane shows
// every line (nothing scrolled out of it), and the page's background.
const vista = (pagina) => pagina.evaluate(() => {
    const visto = (e) => e !== null && e.checkVisibility();
    const linhas = document.getElementById('linhas');
    return {
        controles: [
            ...document.querySelectorAll('button, input, select, textarea, summary, [role="group"]')
        ].filter(visto).map((e) => `${e.tagName.toLowerCase()}#${e.id}`),
        listas:
            document.querySelectorAll('ol.vagas').length > 0 && [...document.querySelectorAll('ol.vagas')].every(visto),
        grafico: visto(document.querySelector('#custos-grafico svg')),
        linhas: visto(linhas) && linhas.textContent.includes('remove_lista MANTEM 30'),
        inteiras: linhas.scrollHeight <= linhas.clientHeight + 1,
        fundo: getComputedStyle(document.body).backgroundColor,
    };
});

for (const esquema of ['light', 'dark']) {
    test(`printed, the page keeps the lists, the chart and the lines and drops its controls: ${esquema}`, async () => {
        const pagina = await abrePagina({ hash: '#exemplo=remocoes', esquema });
        // Controls of every kind on screen: the step panel and a predict question.
        await pagina.click('#passo-a-passo');
        await digita(pagina, 'remove_lista MANTEM 30');
        await pagina.evaluate(() => {
            for (let i = 0; i < 40; ++i)
                window.playground.executa(`consulta_lista_pos MANTEM ${i}`);
        });
        await pagina.click('#prever');
        await digita(pagina, 'remove_lista MANTEM 40');
        const naTela = await vista(pagina);
        assert.ok(naTela.controles.includes('form#previsao') || naTela.controles.includes('input#previsao-movidos'),
                  'the predict question is not on screen');
        assert.ok(naTela.controles.includes('button#passo-seguinte'), 'the step controls are not on screen');
        assert.equal(naTela.inteiras, false, 'the Lines pane scrolls on screen');

        await pagina.emulateMediaType('print');
        const impressa = await vista(pagina);
        assert.deepEqual(impressa.controles, [], 'controls on paper');
        assert.deepEqual([impressa.listas, impressa.grafico, impressa.linhas], [true, true, true],
                         'the lists, the chart and the lines on paper');
        assert.equal(impressa.inteiras, true, 'the Lines pane is cut on paper');
        assert.equal(impressa.fundo, 'rgb(255, 255, 255)', 'the background on paper');
        assert.deepEqual(pagina.errosDaPagina, []);
        await pagina.close();
    });
}
