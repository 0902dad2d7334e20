// SPDX-License-Identifier: MIT
// Predict first, in the page: a line that inserts or removes a record waits
// for the answer before it runs; the answer is checked against the run
// (each kind of line of the steps' fixture, answered right and wrong), the
// right one is shown, and the score counts the session's answers and starts
// again with a new session; in both languages.
//   PAGINA=<build-web/pagina> CHROMIUM=<chromium> node --test web/tests/previsao.pagina.test.mjs
import assert from 'node:assert/strict';
import {after, test} from 'node:test';

import {abrePagina, digita, fechaNavegador} from './pagina.mjs';
import {CASOS, CRIA_L, INICIAL, partesDe} from './passos_esperados.mjs';

after(fechaNavegador);

const INICIO = CRIA_L.join('\n');

// The lines asked about, with the answer the operation's definition gives
// on INICIAL: the records moved (the fixture's cost), and the slot (1 on)
// the record goes in or comes out of (null when none does).
function vagaEsperada(operacao, matricula)
{
    const achada = INICIAL.indexOf(matricula);
    switch (operacao) {
    case 'insere_lista_final': return INICIAL.length + 1;
    case 'insere_lista_inicio': return 1;
    case 'insere_lista_ordenada': {
        const k = INICIAL.findIndex((m) => m >= matricula);
        return (k === -1 ? INICIAL.length : k) + 1;
    }
    case 'remove_lista_inicio': return 1;
    case 'remove_lista_final': return INICIAL.length;
    default: return achada === -1 ? null : achada + 1;
    }
}
const PERGUNTADAS = CASOS.filter((caso) => /^(insere|remove)_/.test(partesDe(caso).operacao)).map((caso) => {
    const { operacao, argumentos } = partesDe(caso);
    return { linha: caso.linha, movidos: caso.custo.movidos, vaga: vagaEsperada(operacao, Number(argumentos[0])) };
});

const matriculas = (pagina) => pagina.$$eval('ol.vagas[data-figura="L"] > li[data-matricula]',
                                             (vagas) => vagas.map((v) => Number(v.dataset.matricula)));

// Whether the Lines pane holds `linha`.
const rodou = (pagina, linha) => pagina.$eval('#linhas', (e, l) => e.textContent.includes(l), linha);

// Answers the question on screen: `vaga` null ticks "no record goes in or out".
async function responde(pagina, { movidos, vaga })
{
    await pagina.type('#previsao-movidos', String(movidos));
    if (vaga === null)
        await pagina.click('#previsao-nenhuma');
    else
        await pagina.type('#previsao-vaga', String(vaga));
    await pagina.click('#previsao-confere');
}

const resultado = (pagina) =>
    pagina.evaluate(() => ({
                        pergunta: !document.getElementById('previsao').hidden,
                        acertou: document.getElementById('previsao-resultado').dataset.acertou,
                        veredito: document.getElementById('previsao-veredito').textContent,
                        placar: document.getElementById('previsao-placar').textContent,
                    }));

test('each kind of line waits for the answer, and is checked against the run, right and wrong', async () => {
    const pagina = await abrePagina();
    await pagina.click('#prever');
    assert.ok(PERGUNTADAS.length >= 8, 'the fixture\'s insertions and removals');
    for (const certa of PERGUNTADAS) {
        for (const erro of [0, 1]) {
            await pagina.evaluate((roteiro) => window.playground.executaRoteiro(roteiro), INICIO);
            assert.equal((await resultado(pagina)).pergunta, false, 'a script run at once asked');
            await digita(pagina, certa.linha);
            const perguntada = await resultado(pagina);
            assert.equal(perguntada.pergunta, true, `${certa.linha}: no question`);
            assert.equal(await pagina.evaluate(() => document.activeElement.id), 'previsao-movidos');
            assert.deepEqual([await matriculas(pagina), await rodou(pagina, certa.linha)], [INICIAL, false],
                             `${certa.linha} ran before the answer`);
            const resposta = { movidos: certa.movidos + erro, vaga: certa.vaga };
            await responde(pagina, resposta);
            const visto = await resultado(pagina);
            assert.equal(visto.pergunta, false);
            assert.equal(visto.acertou, String(erro === 0), `${certa.linha}, answered ${JSON.stringify(resposta)}`);
            const vaga = certa.vaga ?? 'none';
            assert.ok(visto.veredito.includes(`you said ${resposta.movidos}, the run moved ${certa.movidos}.`) &&
                          visto.veredito.includes(`Slot: you said ${vaga}, it was ${vaga}.`),
                      `${certa.linha}: ${visto.veredito}`);
            assert.equal(visto.placar, `Score this session: ${1 - erro} of 1 line right.`);
            assert.equal(await rodou(pagina, certa.linha), true, `${certa.linha} did not run after the answer`);
        }
    }
    assert.deepEqual(pagina.errosDaPagina, []);
    await pagina.close();
});

test('the score counts the session\'s answers, a wrong slot is wrong, a new session starts it again', async () => {
    const pagina = await abrePagina({ hash: '#lang=pt-BR' });
    await pagina.click('#prever');
    await pagina.evaluate((roteiro) => window.playground.executaRoteiro(roteiro), INICIO);
    const respostas = [
        ['insere_lista_inicio L 5 x 1 2 3', { movidos: 5, vaga: 1 }, 'true', '1 de 1 linha certa'],
        ['remove_lista L 30', { movidos: 2, vaga: 3 }, 'false', '1 de 2 linhas certas'],  // 30 is at slot 4 now
        ['remove_lista L 99', { movidos: 0, vaga: null }, 'true', '2 de 3 linhas certas'],
        ['remove_lista_final L', { movidos: 0, vaga: 5 }, 'true', '3 de 4 linhas certas'],
    ];
    for (const [linha, resposta, acertou, placar] of respostas) {
        await digita(pagina, linha);
        await responde(pagina, resposta);
        const visto = await resultado(pagina);
        assert.equal(visto.acertou, acertou, linha);
        assert.equal(visto.placar, `Placar desta sessão: ${placar}.`, linha);
    }
    assert.match((await resultado(pagina)).veredito, /^Acertou\. Registros movidos: você disse 0/);
    assert.deepEqual(await matriculas(pagina), [5, 10, 20, 40]);

    // A line that does not insert or remove is not asked about; a new session forgets the score.
    await digita(pagina, 'tamanho_lista L');
    assert.equal((await resultado(pagina)).pergunta, false);
    await pagina.click('#reiniciar');
    assert.equal(await pagina.$eval('#previsao-resultado', (e) => e.hidden), true);
    await pagina.evaluate((roteiro) => window.playground.executaRoteiro(roteiro), INICIO);
    await digita(pagina, 'remove_lista_inicio L');
    await responde(pagina, { movidos: 4, vaga: 1 });
    assert.equal((await resultado(pagina)).placar, 'Placar desta sessão: 1 de 1 linha certa.');

    // Turned off while a line waits: the line runs, unscored.
    await digita(pagina, 'remove_lista_inicio L');
    await pagina.click('#prever');
    assert.deepEqual([(await resultado(pagina)).pergunta, await matriculas(pagina)], [false, [30, 40, 50]]);
    assert.equal((await resultado(pagina)).placar, 'Placar desta sessão: 1 de 1 linha certa.');
    assert.deepEqual(pagina.errosDaPagina, []);
    await pagina.close();
});

test('the question is asked on the lists as the module holds them, a play of an earlier line ended', async () => {
    const pagina = await abrePagina();
    await pagina.click('#passo-a-passo');
    await pagina.evaluate((roteiro) => {
        const velocidade = document.getElementById('passo-velocidade');
        velocidade.value = velocidade.min;
        velocidade.dispatchEvent(new Event('input', { bubbles: true }));
        window.playground.executaRoteiro(roteiro);
        window.playground.executa('remove_lista L 10');
    }, INICIO);
    assert.equal(await pagina.evaluate(() => document.body.dataset.tocando), '1');
    await pagina.click('#prever');
    await digita(pagina, 'insere_lista_inicio L 5 x 1 2 3');
    assert.equal((await resultado(pagina)).pergunta, true);
    const vista = await pagina.evaluate(
        () => ({
            tocando: document.body.dataset.tocando ?? null,
            marcadas: document.querySelectorAll('.vaga.examinada, .vaga.saindo, .vaga.movida, .vaga.escrita').length,
        }));
    assert.deepEqual(vista, { tocando: null, marcadas: 0 });
    assert.deepEqual(await matriculas(pagina), INICIAL.slice(1));
    assert.deepEqual(pagina.errosDaPagina, []);
    await pagina.close();
});

test('a line run after its answer is one step of the history and of the address, and undo takes it back', async () => {
    const pagina = await abrePagina();
    await pagina.click('#prever');
    await pagina.evaluate((roteiro) => window.playground.executaRoteiro(roteiro), INICIO);
    const certa = PERGUNTADAS[0];
    // How many times the session's lines in the address hold the line asked about.
    const vezesNoEndereco = () =>
        pagina.evaluate((linha) => decodeURIComponent(location.hash).split(linha).length - 1, certa.linha);
    const antes = await vezesNoEndereco();
    await digita(pagina, certa.linha);
    assert.equal(await vezesNoEndereco(), antes, 'a line waiting for its answer is in the address');
    await responde(pagina, certa);
    assert.equal(await rodou(pagina, certa.linha), true);
    const depois = await matriculas(pagina);
    assert.notDeepEqual(depois, INICIAL);
    assert.equal(await vezesNoEndereco(), antes + 1, 'the answered line is not in the address');
    await pagina.click('#desfazer');
    assert.deepEqual(await matriculas(pagina), INICIAL, 'undo did not take the answered line back');
    await pagina.click('#refazer');
    assert.deepEqual(await matriculas(pagina), depois);
    assert.deepEqual(pagina.errosDaPagina, []);
    await pagina.close();
});
