// SPDX-License-Identifier: MIT
// The step controls, in the page: first, previous, next and the end, by
// button and by key, while a line plays, paused, and after its play ended;
// every step reached by going back is the step as the play showed it, slot
// for slot and lit line for lit line; the keys act inside the step panel
// and nowhere else, so the command line keeps its caret and history and the
// slots their arrow keys; and axe finds nothing with the controls and the
// predict question on screen.
//   PAGINA=<build-web/pagina> CHROMIUM=<chromium> node --test web/tests/controles_de_passo.pagina.test.mjs
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import {after, test} from 'node:test';

import {passosDe} from '../passos.js';

import {abrePagina, digita, fechaNavegador} from './pagina.mjs';
import {CASOS, CRIA_L, INICIAL, partesDe} from './passos_esperados.mjs';

after(fechaNavegador);

const require = createRequire(import.meta.url);
const AXE = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const INICIO = CRIA_L.join('\n');

// The lines with more than one step to go through.
const LINHAS = CASOS
                   .filter((caso) => {
                       const { operacao, argumentos } = partesDe(caso);
                       const antes = INICIAL.map((m) => [m, `a${m}`, '7', '8', '9']);
                       return passosDe(operacao, antes, argumentos, caso.resultado).length > 1;
                   })
                   .map((caso) => caso.linha);

// Step by step on, at `velocidade` ('max' or 'min'), and a record of what the
// page shows each time the panel's step changes while a line plays.
async function preparaPagina(velocidade = 'max', opcoes = {})
{
    const pagina = await abrePagina(opcoes);
    await pagina.click('#passo-a-passo');
    await pagina.evaluate((qual) => {
        const controle = document.getElementById('passo-velocidade');
        controle.value = controle[qual];
        controle.dispatchEvent(new Event('input', { bubbles: true }));
        // Everything a step shows: its number and words, the lit line, and each slot of
        // L with its record, its classes and its accessible name.
        window.estadoDoPasso = () => {
            const painel = document.getElementById('algoritmo');
            return {
                passo: Number(painel.dataset.passo),
                contador: document.getElementById('algoritmo-contador').textContent,
                tocando: document.body.dataset.tocando === '1',
                linhas: [...painel.querySelectorAll('#algoritmo-codigo li.atual')].map((l) => l.textContent),
                vagas: [...document.querySelectorAll('ol.vagas[data-figura="L"] > li')].map(
                    (v) => [v.dataset.matricula ?? null, [...v.classList].sort().join(' '),
                            v.getAttribute('aria-label')]),
            };
        };
        window.estadosVistos = [];
        new MutationObserver(() => {
            const estado = window.estadoDoPasso();
            if (estado.tocando)
                window.estadosVistos.push(estado);
        }).observe(document.getElementById('algoritmo'), { attributes: true, attributeFilter: ['data-passo'] });
    }, velocidade);
    return pagina;
}

const estado = (pagina) => pagina.evaluate(() => window.estadoDoPasso());
const aoFim = (pagina) => pagina.waitForFunction(() => document.body.dataset.tocando === undefined);
const desabilitados = (pagina) =>
    pagina.$$eval('#passo-botoes button', (botoes) => botoes.map((b) => [b.id, b.getAttribute('aria-disabled')]));

// Presses `tecla` `vezes` times where the focus is.
async function tecla(pagina, nome, vezes = 1)
{
    for (let i = 0; i < vezes; ++i)
        await pagina.keyboard.press(nome);
}

test('going back shows each step exactly as the play showed it, by button and by key', async () => {
    const pagina = await preparaPagina();
    for (const linha of LINHAS) {
        await pagina.evaluate((roteiro) => window.playground.executaRoteiro(roteiro), INICIO);
        await pagina.evaluate(() => (window.estadosVistos.length = 0));
        await digita(pagina, linha);
        await aoFim(pagina);
        const tocados = await pagina.evaluate(() => window.estadosVistos);
        const n = tocados.length;
        assert.ok(n > 1, `${linha}: the play showed ${n} steps`);
        assert.deepEqual(tocados.map((e) => e.passo), Array.from({ length: n }, (_, i) => i + 1), linha);
        const fim = await estado(pagina);

        // Back from the end, one step at a time with the button: each step as played.
        for (let k = n; k >= 1; --k) {
            await pagina.click('#passo-anterior');
            assert.deepEqual(await estado(pagina), tocados[k - 1], `${linha}: back to step ${k}`);
        }
        assert.equal((await desabilitados(pagina)).filter(([, d]) => d === 'true').length, 2,
                     `${linha}: at the first step, first and previous have nowhere to go`);
        // On again from the first, and to the end, with the keys in the panel.
        await pagina.focus('#algoritmo');
        for (let k = 2; k <= n; ++k) {
            await tecla(pagina, 'ArrowRight');
            assert.deepEqual(await estado(pagina), tocados[k - 1], `${linha}: on to step ${k}`);
        }
        await tecla(pagina, 'ArrowRight');
        assert.deepEqual(await estado(pagina), fim, `${linha}: past the last step, the module's list`);
        await tecla(pagina, 'Home');
        assert.deepEqual(await estado(pagina), tocados[0], `${linha}: Home`);
        await tecla(pagina, 'End');
        assert.deepEqual(await estado(pagina), fim, `${linha}: End`);
    }
    assert.deepEqual(pagina.errosDaPagina, []);
    await pagina.close();
});

test('a step control pauses a play that is running; the controls end when another line runs', async () => {
    const pagina = await preparaPagina('min');
    await pagina.evaluate((roteiro) => window.playground.executaRoteiro(roteiro), INICIO);
    await digita(pagina, 'insere_lista_inicio L 5 x 1 2 3');
    assert.equal((await estado(pagina)).passo, 1);
    await pagina.click('#passo-seguinte');
    assert.equal((await estado(pagina)).passo, 2);
    assert.equal(await pagina.$eval('#passo-pausa', (b) => b.textContent), 'Continue');
    await new Promise((pronto) => setTimeout(pronto, 2500));  // more than one step's time at the lowest speed
    assert.equal((await estado(pagina)).passo, 2, 'the play went on after a step control');
    await pagina.click('#passo-ultimo');
    assert.equal((await estado(pagina)).tocando, false);
    await pagina.click('#passo-primeiro');
    assert.deepEqual([(await estado(pagina)).passo, (await estado(pagina)).tocando], [1, true]);

    await digita(pagina, 'tamanho_lista L');
    assert.deepEqual((await desabilitados(pagina)).map(([, d]) => d), ['true', 'true', 'true', 'true']);
    const depois = await estado(pagina);
    await pagina.focus('#algoritmo');
    await tecla(pagina, 'ArrowLeft');
    await tecla(pagina, 'Home');
    assert.deepEqual(await estado(pagina), depois, 'a step key acted on a line that another line followed');
    assert.deepEqual(pagina.errosDaPagina, []);
    await pagina.close();
});

test('the step keys act in the step panel only: the command line and the slots keep theirs', async () => {
    const pagina = await preparaPagina('min');
    await pagina.evaluate((roteiro) => window.playground.executaRoteiro(roteiro), INICIO);
    await digita(pagina, 'remove_lista L 20');
    await pagina.click('#passo-pausa');
    await pagina.click('#passo-seguinte');
    const parado = await estado(pagina);
    assert.equal(parado.passo, 2);

    // The command line: the caret moves, ↑ brings the last line back.
    await pagina.focus('#comando');
    await pagina.keyboard.type('abcd');
    await tecla(pagina, 'ArrowLeft', 2);
    await tecla(pagina, 'Home');
    await tecla(pagina, 'End');
    await tecla(pagina, 'ArrowLeft');
    const caret = await pagina.$eval('#comando', (e) => [e.selectionStart, e.value]);
    assert.deepEqual(caret, [3, 'abcd'], 'the command line\'s caret');
    await tecla(pagina, 'ArrowUp');
    assert.equal(await pagina.$eval('#comando', (e) => e.value), 'remove_lista L 20', 'the history');
    assert.deepEqual(await estado(pagina), parado, 'a key on the command line moved the steps');

    // The slots: the arrows move the focus between them.
    await pagina.focus('ol.vagas[data-figura="L"] > li[data-pos="1"]');
    await tecla(pagina, 'ArrowRight', 2);
    await tecla(pagina, 'End');
    await tecla(pagina, 'ArrowLeft');
    assert.equal(await pagina.evaluate(() => document.activeElement.dataset.pos), '99');
    assert.deepEqual(await estado(pagina), parado, 'a key on the slots moved the steps');

    // A step button and the panel: the keys act.
    await pagina.focus('#passo-seguinte');
    await tecla(pagina, 'ArrowLeft');
    assert.equal((await estado(pagina)).passo, 1, '← on a step button');
    await pagina.focus('#algoritmo');
    await tecla(pagina, 'ArrowRight', 2);
    assert.equal((await estado(pagina)).passo, 3, '→ in the step panel');
    assert.match(await pagina.$eval('#passo-teclas', (e) => e.textContent), /focus in this panel.*←.*→.*Home.*End/);
    assert.deepEqual(pagina.errosDaPagina, []);
    await pagina.close();
});

// axe with the step controls (a play paused) and the predict question and
// its verdict on screen.
const VISTAS = [
    { nome: 'light', esquema: 'light' },
    { nome: 'dark', esquema: 'dark' },
    { nome: 'phone, light', esquema: 'light', largura: 390, altura: 844 },
    { nome: 'Portuguese, phone, dark', esquema: 'dark', largura: 390, altura: 844, hash: '#lang=pt-BR' },
];

for (const vista of VISTAS) {
    test(`axe finds nothing with the step controls and predict first on screen: ${vista.nome}`, async () => {
        const pagina = await preparaPagina('min', vista);
        await pagina.evaluate((roteiro) => window.playground.executaRoteiro(roteiro), INICIO);
        await pagina.click('#prever');
        await digita(pagina, 'remove_lista L 20');
        await pagina.type('#previsao-movidos', '3');
        await pagina.type('#previsao-vaga', '2');
        await pagina.click('#previsao-confere');
        await pagina.click('#passo-pausa');
        await pagina.click('#passo-seguinte');
        await digita(pagina, 'insere_lista_inicio L 1 x 1 2 3');
        const vistos = await pagina.evaluate(() => ['#passo-botoes', '#previsao', '#previsao-resultado'].map(
                                                 (s) => document.querySelector(s).checkVisibility()));
        assert.deepEqual(vistos, [true, true, true]);
        await pagina.evaluate(AXE);
        // Every violation; and what axe leaves to review in the new controls
        // (the page's other panes are not theirs to answer for).
        const achados = await pagina.evaluate(async () => {
            const resultado = await window.axe.run(document, {
                runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
            });
            const nosControles = (n) => n.target.some((alvo) => document.querySelector(alvo)?.closest(
                                                          '#algoritmo, #previsao, #previsao-resultado, .controles'));
            const revisar = resultado.incomplete.map((v) => ({...v, nodes: v.nodes.filter(nosControles) }))
                                .filter((v) => v.nodes.length > 0);
            return [...resultado.violations, ...revisar].map(
                (v) => `${v.id}: ${v.help} — ${v.nodes.slice(0, 5).map((n) => n.target.join(' ')).join(', ')}`);
        });
        assert.deepEqual(achados, []);
        assert.deepEqual(pagina.errosDaPagina, []);
        await pagina.close();
    });
}
