// SPDX-License-Identifier: MIT
// Step by step, in the page: each operation is played as its plain loop
// takes it, one slot at a time, beside that loop with the running line lit,
// and ends on the module's list; pause holds the steps, a new line ends the
// play at once, a script run at once is not played; and a replay that does
// not give the module's list is shown as an error.
//   PAGINA=<build-web/pagina> CHROMIUM=<chromium> node --test web/tests/passo_a_passo.pagina.test.mjs
import assert from 'node:assert/strict';
import {after, test} from 'node:test';

import {ALGORITMOS} from '../passos.js';

import {abrePagina, digita, fechaNavegador} from './pagina.mjs';
import {CASOS, CRIA_L, INICIAL, partesDe} from './passos_esperados.mjs';

after(fechaNavegador);

const INICIO = CRIA_L.join('\n');

// What the steps of each operation with a loop to play are, and the text of
// the loop's line each runs.
const TOCADOS = CASOS.filter((caso) => caso.passos.length > 0).map((caso) => {
    const { operacao } = partesDe(caso);
    return [caso.linha, caso.passos.map(([passo, linha]) => [passo, ALGORITMOS[operacao][linha]]), caso.depois];
});

// Step by step on, at its highest speed, and a record of what the page
// shows each time the panel's step changes: the lit slots of list L, the
// lit line of the loop, the slots' matriculas.
async function preparaPagina(opcoes)
{
    const pagina = await abrePagina(opcoes);
    await pagina.click('#passo-a-passo');
    await pagina.evaluate(() => {
        const velocidade = document.getElementById('passo-velocidade');
        velocidade.value = velocidade.max;
        velocidade.dispatchEvent(new Event('input', { bubbles: true }));
        const painel = document.getElementById('algoritmo');
        window.passosVistos = [];
        new MutationObserver(() => {
            const vagas = [...document.querySelectorAll('ol.vagas[data-figura="L"] > li')];
            const com = (classe) => vagas.filter((v) => v.classList.contains(classe)).map((v) => Number(v.dataset.pos));
            const atuais = [...painel.querySelectorAll('[aria-current="step"]')];
            const matriculas =
                vagas.map((v) => (v.dataset.matricula === undefined ? null : Number(v.dataset.matricula)));
            while (matriculas.length > 0 && matriculas[matriculas.length - 1] === null)
                matriculas.pop();
            window.passosVistos.push({
                passo: Number(painel.dataset.passo),
                passos: Number(painel.dataset.passos),
                tocando: painel.dataset.tocando === '1' && document.body.dataset.tocando === '1',
                operacao: painel.dataset.operacao,
                linhas: atuais.map((l) => l.textContent),
                acesas: atuais.filter((l) => l.classList.contains('atual')).length,
                examinada: com('examinada'),
                saindo: com('saindo'),
                escrita: com('escrita'),
                movida: com('movida'),
                origem: com('origem'),
                matriculas,
            });
        }).observe(painel, { attributes: true, attributeFilter: ['data-passo', 'data-tocando'] });
    });
    return pagina;
}

// The step that a record shows, in the words of the table.
function comoPasso(visto)
{
    if (visto.escrita.length > 0)
        return `escreve ${visto.escrita.join()}`;
    if (visto.movida.length > 0)
        return `move ${visto.origem.join()}→${visto.movida.join()}`;
    if (visto.saindo.length > 0)
        return `sai ${visto.saindo.join()}`;
    if (visto.examinada.length > 0)
        return `examina ${visto.examinada.join()}`;
    return 'nothing lit';
}

// Runs `linha` from the command line and waits for its play to end; what
// the page showed at each step.
async function tocaAteOFim(pagina, linha)
{
    await pagina.evaluate(() => (window.passosVistos.length = 0));
    await digita(pagina, linha);
    await pagina.waitForFunction(() => document.body.dataset.tocando === undefined &&
                                       window.passosVistos.some((v) => !v.tocando));
    return pagina.evaluate(() => window.passosVistos);
}

// The module's list L, as imprime_lista prints it.
async function impressa(pagina)
{
    const antes = await pagina.$eval('#transcript', (e) => e.textContent.length);
    await digita(pagina, 'imprime_lista L');
    const texto = await pagina.$eval('#transcript', (e, de) => e.textContent.slice(de), antes);
    return [...texto.matchAll(/^Matr[ií]cula: (\d+)$/gm)].map((m) => Number(m[1]));
}

const vagasDaFigura = (pagina) => pagina.$$eval('ol.vagas[data-figura="L"] > li[data-matricula]',
                                                (vagas) => vagas.map((v) => Number(v.dataset.matricula)));

test('each operation is played step by step as its plain loop takes it, and ends on the module\'s list', async () => {
    const pagina = await preparaPagina();
    for (const [linha, esperados, depois] of TOCADOS) {
        await pagina.evaluate((roteiro) => window.playground.executaRoteiro(roteiro), INICIO);
        const vistos = await tocaAteOFim(pagina, linha);
        const passos = vistos.filter((v) => v.tocando);
        const fim = vistos[vistos.length - 1];
        assert.deepEqual(passos.map(comoPasso), esperados.map(([passo]) => passo), linha);
        assert.deepEqual(passos.map((v) => v.linhas), esperados.map(([, c]) => [c]), `${linha}: the lit line`);
        passos.forEach((v, i) => {
            assert.equal(v.passo, i + 1, `${linha}: the counter`);
            assert.equal(v.acesas, 1, `${linha}: one line lit`);
        });
        assert.equal(fim.passos, esperados.length, linha);
        assert.equal(fim.operacao, linha.split(' ')[0]);
        // The record moved or written is in its slot at its step.
        passos.forEach((v, i) => {
            const anterior = i === 0 ? INICIAL : passos[i - 1].matriculas;
            if (v.movida.length > 0)
                assert.equal(v.matriculas[v.movida[0] - 1], anterior[v.origem[0] - 1], `${linha}: step ${i + 1}`);
            if (v.escrita.length > 0)
                assert.equal(v.matriculas[v.escrita[0] - 1], Number(linha.split(' ')[2]), linha);
        });
        // At the end nothing is lit and the slots are the module's.
        assert.deepEqual([fim.linhas, comoPasso(fim)], [[], 'nothing lit'], linha);
        assert.deepEqual(fim.matriculas, depois, linha);
        assert.deepEqual(await vagasDaFigura(pagina), await impressa(pagina), linha);
    }
    assert.deepEqual(pagina.errosDaPagina, []);
    await pagina.close();
});

test('pause holds the steps and continue goes on; a new line ends a play at once; a script run at once is not played',
     async () => {
         const pagina = await preparaPagina();
         const texto = (id) => pagina.$eval(id, (e) => e.textContent);
         await pagina.evaluate((roteiro) => window.playground.executaRoteiro(roteiro), INICIO);
         assert.deepEqual(await pagina.evaluate(() => window.passosVistos), [], 'the script was played');
         assert.equal(await pagina.$eval('#passo-pausa', (b) => b.getAttribute('aria-disabled')), 'true');

         // Paused at once, in the page: at the highest speed a step is shorter than a round trip.
         const rotuloTocando = await pagina.evaluate(() => {
             window.playground.executa('insere_lista_inicio L 5 x 1 2 3');
             const botao = document.getElementById('passo-pausa');
             const rotulo = [botao.textContent, botao.getAttribute('aria-disabled')];
             botao.click();
             return rotulo;
         });
         assert.deepEqual(rotuloTocando, ['Pause', 'false']);
         const parado = await pagina.$eval('#algoritmo', (p) => p.dataset.passo);
         assert.equal(parado, '1');
         assert.equal(await texto('#passo-pausa'), 'Continue');
         await new Promise((pronto) => setTimeout(pronto, 400));  // eight steps' time at the highest speed
         assert.equal(await pagina.$eval('#algoritmo', (p) => p.dataset.passo), parado,
                      'the steps went on while paused');
         assert.equal(await pagina.evaluate(() => document.body.dataset.tocando), '1');
         await pagina.click('#passo-pausa');
         assert.equal(await texto('#passo-pausa'), 'Pause');
         await pagina.waitForFunction(() => document.body.dataset.tocando === undefined, { timeout: 3000 });
         assert.equal(await pagina.$eval('#algoritmo', (p) => p.dataset.passo), '6');
         assert.equal(await pagina.$eval('#passo-pausa', (b) => b.getAttribute('aria-disabled')), 'true');

         // Slowest speed: a new line ends the play on the module's list before it runs.
         await pagina.evaluate(() => {
             const velocidade = document.getElementById('passo-velocidade');
             velocidade.value = velocidade.min;
             velocidade.dispatchEvent(new Event('input', { bubbles: true }));
             window.playground.executa('remove_lista_inicio L');
         });
         assert.equal(await pagina.evaluate(() => document.body.dataset.tocando), '1');
         assert.deepEqual(await vagasDaFigura(pagina), [5, 10, 20, 30, 40, 50],
                          'the play starts from the list before the line');
         const impressas = await impressa(pagina);
         assert.equal(await pagina.evaluate(() => document.body.dataset.tocando), undefined);
         assert.deepEqual(impressas, [10, 20, 30, 40, 50]);
         assert.deepEqual(await vagasDaFigura(pagina), impressas);
         assert.deepEqual(pagina.errosDaPagina, []);
         await pagina.close();
     });

// Each language: the page's address, and the words the error must say.
const IDIOMAS = [
    ['#lang=en', /^Line 7: .*list L\b/],
    ['#lang=pt-BR', /^Linha 7: .*lista L\b/],
];

test('a replay that does not give the module\'s list is shown as an error, in the page\'s language', async () => {
    for (const [hash, palavras] of IDIOMAS) {
        for (const estraga of [false, true]) {
            const pagina = await abrePagina({ hash });
            await pagina.evaluate((roteiro) => window.playground.executaRoteiro(roteiro), INICIO);
            if (estraga)
                assert.equal(await pagina.evaluate(() => window.playground.estragaSombra('L')), true);
            await digita(pagina, 'tamanho_lista L');
            const aviso = await pagina.$eval('#divergencia', (e) => ({
                                                                 papel: e.getAttribute('role'),
                                                                 visivel: e.checkVisibility(),
                                                                 texto: e.textContent,
                                                             }));
            if (estraga) {
                assert.equal(aviso.papel, 'alert');
                assert.equal(aviso.visivel, true, hash);
                assert.match(aviso.texto, palavras);
            } else {
                assert.deepEqual([aviso.visivel, aviso.texto], [false, ''], `${hash}: an error without a fault`);
            }
            await pagina.close();
        }
    }
});
