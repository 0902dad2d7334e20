// SPDX-License-Identifier: MIT
// Step by step, in the page: each operation is played as its plain loop
// takes it, one slot at a time, beside that loop with the running line lit,
// and ends on the module's list; pause holds the steps, a new line ends the
// play at once, a script run at once is not played; and a replay that does
// not give the module's list is shown as an error.
//   PAGINA=<build-web/pagina> CHROMIUM=<chromium> node --test web/tests/passo_a_passo.pagina.test.mjs
import assert from 'node:assert/strict';
import {after, test} from 'node:test';

import {ALGORITMOS, contagemApos, passosDe} from '../passos.js';

import {abrePagina, digita, fechaNavegador} from './pagina.mjs';
import {CASOS, CRIA_L, INICIAL, partesDe} from './passos_esperados.mjs';

after(fechaNavegador);

const INICIO = CRIA_L.join('\n');

// The lines played, each from the list it starts from: the fixture's, then
// a list of one record (loops that run zero times), an empty list and a
// full one.
const CHEIA = Array.from({ length: 100 }, (_, i) => i + 1);
const JOGADAS = [
    ...CASOS.filter((caso) => partesDe(caso).operacao in ALGORITMOS)
        .map((caso) => ({ inicio: INICIAL, linha: caso.linha, resultado: caso.resultado })),
    { inicio: [10], linha: 'remove_lista_inicio L', resultado: 1 },
    { inicio: [10], linha: 'remove_lista L 10', resultado: 1 },
    { inicio: [10], linha: 'remove_lista_otimizado L 10', resultado: 1 },
    { inicio: [], linha: 'remove_lista L 7', resultado: 0 },
    { inicio: [], linha: 'remove_lista_final L', resultado: 0 },
    { inicio: [], linha: 'insere_lista_ordenada L 7 x 1 2 3', resultado: 1 },
    { inicio: [], linha: 'consulta_lista_mat L 7', resultado: 0 },
    { inicio: CHEIA, linha: 'insere_lista_inicio L 101 x 1 2 3', resultado: 0 },
    { inicio: CHEIA, linha: 'remove_lista L 100', resultado: 1 },
];

// The script that makes list L hold `matriculas`.
const criaL =
    (matriculas) => ['cria_lista L', ...matriculas.map((m) => `insere_lista_final L ${m} a${m} 7 8 9`)].join('\n');

// What the page must show at each step of `linha` on `inicio`: the line lit,
// the count, and the slot each kind of step marks.
function esperadosDe({ inicio, linha, resultado })
{
    const [operacao, , ...argumentos] = linha.split(' ');
    const antes = inicio.map((m) => [m, `a${m}`, '7', '8', '9']);
    let qtd = antes.length;
    return passosDe(operacao, antes, argumentos, resultado).map((p) => {
        qtd = contagemApos(p, qtd);
        const marca = { examina: 'examina', move: 'move', escreve: 'escreve', sai: 'sai' }[p.tipo];
        const onde = p.tipo === 'move' ? `${p.de + 1}→${p.para + 1}` : `${p.pos + 1}`;
        return { linha: ALGORITMOS[operacao][p.linha], qtd, passo: marca ? `${marca} ${onde}` : 'nothing lit' };
    });
}

// Step by step on, at its highest speed, and a record of what the page
// shows each time the panel's step changes: the lit slots of list L, the
// lit line of the loop, the slots' matriculas.
async function preparaPagina(opcoes)
{
    const pagina = await abrePagina(opcoes);
    await pagina.click('#passo-a-passo');
    await pagina.evaluate(() => {
        const velocidade = document.getElementById('passo-velocidade');
        // Faster than a learner may choose: the steps are the same.
        velocidade.max = '1000';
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
                contagem: vagas.findIndex((v) => v.classList.contains('fim')) + 1,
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

test('each operation is played line by line as its C function passes them, and ends on the module\'s list',
     async () => {
         const pagina = await preparaPagina();
         for (const jogada of JOGADAS) {
             const { linha } = jogada;
             const esperados = esperadosDe(jogada);
             await pagina.evaluate((roteiro) => window.playground.executaRoteiro(roteiro), criaL(jogada.inicio));
             const vistos = await tocaAteOFim(pagina, linha);
             const passos = vistos.filter((v) => v.tocando);
             const fim = vistos[vistos.length - 1];
             assert.deepEqual(passos.map(comoPasso), esperados.map((e) => e.passo), linha);
             assert.deepEqual(passos.map((v) => v.linhas), esperados.map((e) => [e.linha]), `${linha}: the lit line`);
             assert.deepEqual(passos.map((v) => v.contagem), esperados.map((e) => e.qtd), `${linha}: the count`);
             passos.forEach((v, i) => {
                 assert.equal(v.passo, i + 1, `${linha}: the counter`);
                 assert.equal(v.acesas, 1, `${linha}: one line lit`);
             });
             assert.equal(fim.passos, esperados.length, linha);
             assert.equal(fim.operacao, linha.split(' ')[0]);
             // The record moved or written is in its slot at its step.
             passos.forEach((v, i) => {
                 const anterior = i === 0 ? jogada.inicio : passos[i - 1].matriculas;
                 if (v.movida.length > 0)
                     assert.equal(v.matriculas[v.movida[0] - 1], anterior[v.origem[0] - 1], `${linha}: step ${i + 1}`);
                 if (v.escrita.length > 0)
                     assert.equal(v.matriculas[v.escrita[0] - 1], Number(linha.split(' ')[2]), linha);
             });
             // At the end nothing is lit and the slots are the module's.
             assert.deepEqual([fim.linhas, comoPasso(fim)], [[], 'nothing lit'], linha);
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
         const todos = passosDe('insere_lista_inicio', INICIAL.map((m) => [m, `a${m}`]), ['5', 'x', '1', '2', '3'], 1);
         assert.equal(await pagina.$eval('#algoritmo', (p) => p.dataset.passo), String(todos.length));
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

// What the panel says of the last line: its operation or line, the loop's
// lines, why it was not played, and its cost class.
const painel = (pagina) => pagina.evaluate(() => ({
                                               operacao: document.getElementById('algoritmo-operacao').textContent,
                                               codigo: document.getElementById('algoritmo-codigo').children.length,
                                               motivo: document.getElementById('algoritmo').dataset.naoTocada ?? null,
                                               contador: document.getElementById('algoritmo-contador').textContent,
                                               classe: document.getElementById('algoritmo-classe').textContent,
                                           }));

test('the panel always describes the last line: its loop, or that it was not played and why', async () => {
    const pagina = await preparaPagina();
    await pagina.evaluate((roteiro) => window.playground.executaRoteiro(roteiro), INICIO);
    let visto = await painel(pagina);
    assert.equal(visto.motivo, 'roteiro', 'a script run at once');
    assert.match(visto.contador, /^Not played: it ran in a script run at once/);
    await tocaAteOFim(pagina, 'consulta_lista_mat L 40');
    visto = await painel(pagina);
    assert.deepEqual([visto.operacao, visto.codigo, visto.motivo],
                     ['consulta_lista_mat', ALGORITMOS.consulta_lista_mat.length, null]);
    assert.match(visto.classe, /^Cost class O\(n\): /);
    for (const [linha, motivo, palavras] of [['consulta_lista_pos L 3', 'sem_laco', /consulta_lista_pos runs no loop/],
                                             ['remove_lista X 3', 'recusada', /refused this line/],
                                             ['remove_lista NULL 3', 'nulo', /null handle/],
                                             ['tamanho_lista L', 'sem_laco', /tamanho_lista runs no loop/],
    ]) {
        await digita(pagina, linha);
        visto = await painel(pagina);
        assert.deepEqual([visto.operacao, visto.codigo, visto.motivo], [linha, 0, motivo], linha);
        assert.match(visto.contador, palavras, linha);
        assert.doesNotMatch(visto.contador, /\d+ moved|examined/, `${linha}: the old cost`);
    }
    assert.match((await painel(pagina)).classe, /^$/, 'tamanho_lista has no class shown');
    await digita(pagina, 'consulta_lista_pos L 3');
    assert.match((await painel(pagina)).classe, /^Cost class O\(1\): /);
    await digita(pagina, 'sair');
    visto = await painel(pagina);
    assert.deepEqual([visto.operacao, visto.codigo, visto.motivo], ['sair', 0, 'encerrou']);
    assert.match(visto.contador, /^Not played: it ended the session/);
    assert.deepEqual(pagina.errosDaPagina, []);
    await pagina.close();
});

test('each operation\'s cost class stands beside its loop, in both languages', async () => {
    for (const [hash, rotulo] of [['#lang=en', 'Cost class'], ['#lang=pt-BR', 'Classe de custo']]) {
        const pagina = await preparaPagina({ hash });
        for (const [linha, classe] of [['insere_lista_final L 60 x 1 2 3', 'O(1)'],
                                       ['insere_lista_inicio L 5 x 1 2 3', 'O(n)'],
                                       ['insere_lista_ordenada L 25 x 1 2 3', 'O(n)'],
                                       ['remove_lista L 20', 'O(n)'],
                                       ['remove_lista_otimizado L 20', 'O(n)'],
                                       ['remove_lista_inicio L', 'O(n)'],
                                       ['remove_lista_final L', 'O(1)'],
                                       ['consulta_lista_mat L 40', 'O(n)'],
        ]) {
            await pagina.evaluate((roteiro) => window.playground.executaRoteiro(roteiro), INICIO);
            await tocaAteOFim(pagina, linha);
            const visto = await painel(pagina);
            assert.ok(visto.classe.startsWith(`${rotulo} ${classe}: `), `${hash} ${linha}: ${visto.classe}`);
            // One sentence after the class, that says why.
            assert.match(visto.classe.slice(rotulo.length + classe.length + 3), /^[^.]{20,}\.$/, linha);
        }
        await pagina.close();
    }
});
