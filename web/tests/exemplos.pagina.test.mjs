// SPDX-License-Identifier: MIT
// The page's examples, served over HTTP: each runs, marks what its last
// change on each list did, and prints what the native console prints for
// its script (without one, the demonstration prints what the console's
// demonstration case prints, and the others are held to their picture);
// a quoted list name is the same list to the picture; and each list's
// cost figures against a table.

import assert from 'node:assert/strict';
import {test} from 'node:test';

import {confereCaso, confereFigura, leCasos, LISTA, peloConsole, SEM_LISTA} from './casos.mjs';
import {abrePagina, domDe, servePastaNestesTestes} from './pagina.mjs';

const servidor = servePastaNestesTestes();
const endereco = servidor.endereco;

// How the examples must mark their last change on each list: the slots a
// record moved to, and those that changed (a new record, or emptied); every
// other slot is unmarked.
const DESTAQUES = {
    remocoes: {
        MANTEM: { moveu: [2, 3, 4, 5], mudou: [6] },  // the order kept: the tail moves forward
        PREENCHE: { moveu: [2], mudou: [6] },         // the last record jumps into the gap
    },
    ordenada: { T: { moveu: [2, 3, 4, 5, 6], mudou: [1] } },  // at the front: everything moves back
    cheia: { CHEIA: { moveu: [], mudou: [] } },               // the refused 101st insertion changes nothing
};

test('every example runs, marks its last changes, and prints what the console prints', async (t) => {
    const pagina = await abrePagina({ url: servidor.url('index.html') });
    const exemplos = await pagina.$$eval('#exemplos [data-exemplo]', (botoes) => botoes.map((b) => b.dataset.exemplo));
    await pagina.close();
    for (const id of Object.keys(DESTAQUES))
        assert.ok(exemplos.includes(id), `no example ${id} among ${exemplos}`);
    const demo = leCasos().find((c) => c.nome === 'demo');
    assert.ok(demo, 'no demo case among the console\'s cases');
    if (!LISTA)
        t.diagnostic(`${SEM_LISTA}; the examples but the demonstration are held to their picture only`);
    for (const exemplo of exemplos) {
        await t.test(`example ${exemplo}`, async () => {
            const dom = await domDe(endereco({ exemplo }));
            const caso = { nome: `example ${exemplo}`, script: dom.roteiro, arquivos: [] };
            assert.notEqual(caso.script.trim(), '', 'the example put no script in the page');
            for (const [lista, marcas] of Object.entries(DESTAQUES[exemplo] ?? {})) {
                const vagas = dom.vagas.filter((v) => v.lista === lista);
                for (const marca of ['moveu', 'mudou'])
                    assert.deepEqual(vagas.filter((v) => v.classes.includes(marca)).map((v) => Number(v.pos)),
                                     marcas[marca], `list ${lista}: the slots marked ${marca}`);
            }
            let esperado = null;
            if (LISTA)
                esperado = peloConsole(caso);
            else if (exemplo === 'demonstracao')
                esperado = { stdout: demo.stdout, stderr: '', status: 0, esperados: {} };
            if (esperado !== null) {
                await confereCaso(caso, endereco({ exemplo }), esperado, endereco);
            } else {
                assert.deepEqual(dom.errosDaPagina, [], 'the page threw');
                await confereFigura(caso, dom, endereco);
            }
        });
    }
});

// Only the record of the last line that changed Q is marked.
test('a quoted list name is the same list to the picture', async () => {
    const dom = await domDe(
        endereco({ script: 'cria_lista Q\ninsere_lista_final Q 1 a 1 2 3\ninsere_lista_final "Q" 2 b 1 2 3\n' }));
    const marcas = dom.vagas.filter((v) => v.lista === 'Q' && v.matricula !== null)
                       .map((v) => [v.pos, v.classes.includes('mudou')]);
    assert.deepEqual(marcas, [['1', false], ['2', true]],
                     'after a line that names its list in quotes, the slots (position, changed)');
});

// What each line costs the list it names, each from a list of 10, 20, 30,
// 40, 50: [line, records moved, records examined].
const CUSTOS = [
    ['insere_lista_final L 60 x 1 2 3', 0, 0],
    ['insere_lista_inicio L 5 x 1 2 3', 5, 0],
    ['insere_lista_ordenada L 25 x 1 2 3', 3, 3],
    ['insere_lista_ordenada L 99 x 1 2 3', 0, 5],
    ['remove_lista L 20', 3, 2],
    ['remove_lista L 77', 0, 5],
    ['remove_lista_otimizado L 20', 1, 2],
    ['remove_lista_otimizado L 50', 0, 5],
    ['remove_lista_inicio L', 4, 0],
    ['remove_lista_final L', 0, 0],
    ['consulta_lista_mat L 40', 0, 4],
    ['consulta_lista_pos L 3', 0, 0],
];

// A refused line leaves a figure as it is, and the steps replayed gave the
// module's list every time (no divergence is reported).
test('each list\'s figure carries the cost of the last line that named it', async () => {
    const linhas = [];
    CUSTOS.forEach(([linha], k) => {
        const nome = `C${k}`;
        linhas.push(`cria_lista ${nome}`,
                    ...[10, 20, 30, 40, 50].map((m) => `insere_lista_final ${nome} ${m} a${m} 1 2 3`));
        linhas.push(linha.replace(' L', ` ${nome}`));
    });
    linhas.push('remove_lista C1 abc', 'tamanho_lista C2 C3');  // refused: C1 and C2 keep their costs
    const dom = await domDe(endereco({ script: `${linhas.join('\n')}\n` }));
    assert.deepEqual(Object.keys(dom.custos).sort(), CUSTOS.map((_, k) => `C${k}`).sort(), 'the lists with a figure');
    CUSTOS.forEach(([linha, movidos, examinados], k) =>
                       assert.deepEqual(dom.custos[`C${k}`], [String(movidos), String(examinados)],
                                        `${linha}: the figure's (moved, examined)`));
    assert.equal(dom.avisos, 0, 'a line\'s steps did not give the list the module returned');
});
