// SPDX-License-Identifier: MIT
// The chart of what each line cost: one bar per line that named a list and
// ran, with what the plain loop of its operation moves and examines (as
// passos_esperados.mjs writes it) and the size its list had before it,
// drawn to one scale, the same in its table,
// in both languages and both colour schemes, and empty again in a new session.
//   PAGINA=build-web/pagina CHROMIUM=/usr/bin/chromium node --test web/tests/grafico.pagina.test.mjs
import assert from 'node:assert/strict';
import {after, test} from 'node:test';

import {abrePagina, fechaNavegador} from './pagina.mjs';
import {CASOS, CRIA_L, INICIAL, partesDe} from './passos_esperados.mjs';

after(fechaNavegador);

const registro = (mat) => `${mat} Nome${mat} 5 6 7`;

// One case of the fixture for each operation, each on a list of its own
// (C0, C1…) made as the fixture's L is; among them, lines that are refused
// or name no list, which have no bar (marked false).
const UM_POR_OPERACAO =
    CASOS.filter((caso, i) => CASOS.findIndex((c) => partesDe(c).operacao === partesDe(caso).operacao) === i);
const naLista = (linha, k) => linha.replace(/^(\S+) L\b/, `$1 C${k}`);
const roteiro = [
    ...UM_POR_OPERACAO.flatMap((caso, k) => [...CRIA_L, caso.linha].map((linha) => [naLista(linha, k), true])),
    ['insere_lista_final Z 9 Nove 1 2 3', false],  // refused: no list Z
    ['remove_lista C0 abc', false],                // refused: not a matricula
    ['cria_lista C0', false],                      // refused: C0 exists
    ['tamanho_lista NULL', false],                 // runs, on the null handle
    ['listas', false],                             // runs, names no list
];

// The bars the chart must show: the fixture's cost for each case, on its
// list of the fixture's size; the lines that make the list cost what
// cria_lista and insere_lista_final do (nothing: they scan and move no
// record), on the list as it grows.
function esperado(linhas)
{
    const barras = [];
    const final = CASOS.find((c) => partesDe(c).operacao === 'insere_lista_final').custo;
    linhas.forEach(([linha, temBarra], i) => {
        if (!temBarra)
            return;
        const [operacao, lista] = linha.split(' ');
        const k = Number(lista.slice(1));
        const feitas = barras.filter((b) => b.lista === lista).length;  // cria_lista, then the insertions
        const caso = feitas === CRIA_L.length ? UM_POR_OPERACAO[k] : null;
        const custo = caso ? caso.custo : operacao === 'cria_lista' ? { movidos: 0, examinados: 0 } : final;
        const tamanho = caso ? INICIAL.length : Math.max(0, feitas - 1);
        barras.push({ linha: i + 1, operacao, lista, tamanho, ...custo });
    });
    return barras;
}

// Each bar's data and drawing, each row of the table.
const leGrafico = (pagina) => pagina.evaluate(() => {
    const numero = (e, a) => Number(e.getAttribute(a));
    const barras = [...document.querySelectorAll('#custos-grafico .barra')].map((g) => {
        const movidos = g.querySelector('rect.movidos');
        const examinados = g.querySelector('rect.examinados');
        const tamanho = /^M[-\d.]+ ([-\d.]+)h/.exec(g.querySelector('path.tamanho').getAttribute('d'));
        return {
            dados: {
                linha: Number(g.dataset.linha),
                operacao: g.dataset.operacao,
                lista: g.dataset.lista,
                tamanho: Number(g.dataset.tamanho),
                movidos: Number(g.dataset.movidos),
                examinados: Number(g.dataset.examinados),
            },
            base: numero(movidos, 'y') + numero(movidos, 'height'),
            alturaMovidos: numero(movidos, 'height'),
            alturaExaminados: numero(examinados, 'height'),
            topoExaminados: numero(examinados, 'y'),
            topoMovidos: numero(movidos, 'y'),
            yTamanho: Number(tamanho[1]),
            titulo: g.querySelector('title').textContent,
        };
    });
    const tabela = [...document.querySelectorAll('#tabela-custos tbody tr')].map((tr) => {
        const [linha, operacao, lista, tamanho, movidos, examinados] = [...tr.cells].map((c) => c.textContent);
        return {
            linha: Number(linha),
            operacao,
            lista,
            tamanho: Number(tamanho),
            movidos: Number(movidos),
            examinados: Number(examinados)
        };
    });
    const figura = Object.fromEntries(
        [...document.querySelectorAll('#listas [data-figura][data-movidos]')].map(
            (g) => [g.dataset.figura,
                    { movidos: Number(g.dataset.movidos), examinados: Number(g.dataset.examinados) },
    ]),
    );
    return {
        barras,
        tabela,
        figura,
        rotulo: document.querySelector('#custos-grafico svg')?.getAttribute('aria-label') ?? null,
        papel: document.querySelector('#custos-grafico svg')?.getAttribute('role') ?? null,
        vazio: !document.getElementById('custos-vazio').hidden,
        nota: document.getElementById('custos-nota').hidden ? null : document.getElementById('custos-nota').textContent,
    };
});

const abreCom = (linhas, opcoes = {}) =>
    abrePagina({...opcoes, hash: `#${opcoes.prefixo ?? ''}script=${encodeURIComponent(linhas.join('\n'))}` });

// The table is filled once it is opened, as a reader opens it.
async function abreTabela(pagina)
{
    await pagina.click('#custos-como-tabela summary');
    await pagina.waitForSelector('#tabela-custos tbody tr');
}

test('one bar per line that ran, with the cost its loop has and its list\'s size before it, to one scale', async () => {
    const pagina = await abreCom(roteiro.map(([linha]) => linha));
    await abreTabela(pagina);
    const { barras, tabela, figura, rotulo, papel, vazio } = await leGrafico(pagina);
    const dados = barras.map((b) => b.dados);
    assert.deepEqual(dados, esperado(roteiro));
    assert.equal(vazio, false);

    // Every height is the same number of units per record: moving 5 draws
    // five times what moving 1 does, and the size's mark sits on that scale.
    const base = barras[0].base;
    const comMovidos = barras.filter((b) => b.dados.movidos > 0);
    const porRegistro = comMovidos[0].alturaMovidos / comMovidos[0].dados.movidos;
    assert.ok(porRegistro > 0);
    assert.ok(comMovidos.some((b) => b.dados.movidos === 5) && comMovidos.some((b) => b.dados.movidos === 1));
    const perto = (a, b, texto) => assert.ok(Math.abs(a - b) < 0.05, `${texto}: ${a} is not ${b}`);
    for (const b of barras) {
        const { linha, movidos, examinados, tamanho } = b.dados;
        perto(b.base, base, `line ${linha}: base`);
        perto(b.alturaMovidos, movidos * porRegistro, `line ${linha}: moved`);
        perto(b.alturaExaminados, examinados * porRegistro, `line ${linha}: examined`);
        perto(b.topoExaminados + b.alturaExaminados, b.topoMovidos, `line ${linha}: examined sits on moved`);
        perto(base - b.yTamanho, tamanho * porRegistro, `line ${linha}: size`);
        assert.ok(b.titulo.startsWith(`line ${linha}: ${b.dados.operacao} ${b.dados.lista} — ${movidos} moved`),
                  b.titulo);
    }

    // The table holds what the bars do; each list's picture shows the cost of
    // the last line that named it, which is its last bar.
    assert.deepEqual(tabela, dados);
    assert.deepEqual(Object.keys(figura).sort(), UM_POR_OPERACAO.map((_, k) => `C${k}`).sort());
    for (const nome of Object.keys(figura)) {
        const ultima = dados.filter((d) => d.lista === nome).at(-1);
        assert.deepEqual(figura[nome], { movidos: ultima.movidos, examinados: ultima.examinados }, nome);
    }
    assert.equal(papel, 'img');
    assert.match(rotulo, new RegExp(`^Records moved and examined by each of ${dados.length} lines`));

    await pagina.click('#reiniciar');
    const depois = await leGrafico(pagina);
    assert.deepEqual([depois.barras.length, depois.tabela.length, depois.vazio], [0, 0, true]);
    await pagina.evaluate(() => window.playground.executa('cria_lista N'));
    const novo = await leGrafico(pagina);
    assert.deepEqual(novo.barras.map((b) => b.dados),
                     [{ linha: 1, operacao: 'cria_lista', lista: 'N', tamanho: 0, movidos: 0, examinados: 0 }]);

    // Lines that add no bar (one that names no list, a refused one) leave
    // the chart as it was drawn: the same elements, not drawn again.
    await pagina.evaluate(() => {
        window.desenhoAnterior = document.querySelector('#custos-grafico svg');
        window.playground.executa('listas');
        window.playground.executa('tamanho_lista NAO_EXISTE');
    });
    assert.ok(await pagina.evaluate(() => document.querySelector('#custos-grafico svg') === window.desenhoAnterior),
              'the chart was drawn again for lines that added no bar');
    assert.deepEqual(pagina.errosDaPagina, []);
    await pagina.close();
});

test('a long session draws its last lines, and says so', async () => {
    const linhas = ['cria_lista L', ...Array.from({ length: 149 }, (_, i) => `insere_lista_final L ${registro(i)}`)];
    const pagina = await abreCom(linhas);
    await abreTabela(pagina);
    const { barras, tabela, nota } = await leGrafico(pagina);
    assert.equal(barras.length, 100);
    // Past 100 records the list is full: those lines run and print 0.
    assert.deepEqual([barras[0].dados.linha, barras.at(-1).dados.linha, barras.at(-1).dados.tamanho], [51, 150, 100]);
    assert.deepEqual(tabela, barras.map((b) => b.dados));
    assert.equal(nota, 'The chart and the table show the last 100 of the session\'s 150 lines.');
    await pagina.close();
});

// Both languages, with the words the chart itself writes.
const idiomas = [
    {
        hash: 'lang=en&',
        titulo: 'What each line cost',
        tabela: 'The chart as a table',
        rotulo: /^Records moved and examined by each of 3 lines/,
        barra: 'line 3: insere_lista_inicio L — 1 moved, 0 examined, list of 1 before it',
        eixo: ['records', 'line']
    },
    {
        hash: 'lang=pt-BR&',
        titulo: 'O custo de cada linha',
        tabela: 'O gráfico como tabela',
        rotulo: /^Registros movidos e examinados por cada uma de 3 linhas/,
        barra: 'linha 3: insere_lista_inicio L — movidos: 1, examinados: 0, tamanho da lista antes: 1',
        eixo: ['registros', 'linha']
    },
];

test('the chart speaks the page\'s language', async () => {
    const linhas = ['cria_lista L', `insere_lista_inicio L ${registro(1)}`, `insere_lista_inicio L ${registro(2)}`];
    for (const caso of idiomas) {
        const pagina = await abreCom(linhas, { prefixo: caso.hash });
        const lido = await pagina.evaluate(
            () => ({
                titulo: document.getElementById('titulo-custos').textContent,
                tabela: document.querySelector('#custos-como-tabela summary').textContent,
                rotulo: document.querySelector('#custos-grafico svg').getAttribute('aria-label'),
                barra: document.querySelector('#custos-grafico .barra[data-linha="3"] title').textContent,
                eixo: [...document.querySelectorAll('#custos-grafico .titulo-eixo')].map((e) => e.textContent),
            }));
        assert.equal(lido.titulo, caso.titulo, caso.hash);
        assert.equal(lido.tabela, caso.tabela, caso.hash);
        assert.match(lido.rotulo, caso.rotulo, caso.hash);
        assert.equal(lido.barra, caso.barra, caso.hash);
        assert.deepEqual(lido.eixo, caso.eixo, caso.hash);
        await pagina.close();
    }
});

test('moved, examined and the size stand 3:1 against the background in both schemes, and differ by more than hue',
     async () => {
         for (const esquema of ['light', 'dark']) {
             const pagina = await abreCom(['cria_lista L', `insere_lista_final L ${registro(1)}`, 'remove_lista L 1'],
                                          { esquema });
             const cores = await pagina.evaluate(() => {
                 const estilo = (seletor) => getComputedStyle(document.querySelector(seletor));
                 return {
                     fundo: getComputedStyle(document.body).backgroundColor,
                     movidos: estilo('#custos-grafico rect.movidos').fill,
                     examinados: estilo('#custos-grafico rect.examinados').stroke,
                     hachura: estilo('#hachura-custos line').stroke,
                     tamanho: estilo('#custos-grafico path.tamanho').stroke,
                     preenchimentoExaminados: estilo('#custos-grafico rect.examinados').fill,
                 };
             });
             const luminancia = (cor) => {
                 const [r, g, b] = cor.match(/\d+(\.\d+)?/g).slice(0, 3).map((v) => {
                     const c = Number(v) / 255;
                     return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
                 });
                 return 0.2126 * r + 0.7152 * g + 0.0722 * b;
             };
             const contraste = (a, b) => {
                 const [x, y] = [luminancia(a), luminancia(b)].sort((p, q) => q - p);
                 return (x + 0.05) / (y + 0.05);
             };
             for (const parte of ['movidos', 'examinados', 'hachura', 'tamanho'])
                 assert.ok(contraste(cores[parte], cores.fundo) >= 3,
                           `${esquema} ${parte}: ${cores[parte]} on ${cores.fundo}`);
             // Moved is a solid colour, examined a hatched pattern.
             assert.match(cores.movidos, /^rgb/, esquema);
             assert.match(cores.preenchimentoExaminados, /^url\(.*#hachura-custos/, esquema);
             await pagina.close();
         }
     });

// The cost class of each operation, as a textbook states it.
const CLASSE = {
    insere_lista_final: 'O(1)',
    remove_lista_final: 'O(1)',
    consulta_lista_pos: 'O(1)',
    insere_lista_inicio: 'O(n)',
    insere_lista_ordenada: 'O(n)',
    remove_lista: 'O(n)',
    remove_lista_otimizado: 'O(n)',
    remove_lista_inicio: 'O(n)',
    consulta_lista_mat: 'O(n)',
};

test(
    'beside each bar, its operation\'s class and what it predicts for the list\'s size, and the same in the table',
    async () => {
        for (const [hash, qualquer, frase] of [
                 ['#lang=en', 'any n', (n) => new RegExp(`predicts work about the list's size: ${n} records`)],
                 ['#lang=pt-BR', 'todo n', (n) => new RegExp(`prevê um trabalho do tamanho da lista: ${n} registros`)],
        ]) {
            const pagina = await abrePagina({ hash });
            const linhas = [
                ...CRIA_L,
                ...Object.keys(CLASSE).map((op) => (op.startsWith('insere') ? `${op} L 33 x 1 2 3`
                                                    : op === 'consulta_lista_pos' ? `${op} L 2`
                                                    : op.endsWith('_final') || op.endsWith('_inicio') ? `${op} L`
                                                                                                      : `${op} L 20`))
            ];
            await pagina.evaluate((r) => window.playground.executaRoteiro(r), linhas.join('\n'));
            await pagina.click('#custos-como-tabela summary');
            await pagina.waitForSelector('#tabela-custos tbody tr');
            const lido = await pagina.evaluate(
                () => ({
                    barras: [...document.querySelectorAll('#custos-grafico g.barra')].map(
                        (g) => ({
                            linha: g.dataset.linha,
                            operacao: g.dataset.operacao,
                            tamanho: Number(g.dataset.tamanho),
                            rotulo: [
                                ...(document
                                        .querySelector(`#custos-grafico text.previsto[data-linha="${g.dataset.linha}"]`)
                                        ?.children ??
                                    [])
                            ].map((t) => t.textContent),
                        })),
                    tabela: Object.fromEntries([...document.querySelectorAll('#tabela-custos tbody tr')].map(
                        (tr) => [tr.dataset.linha, tr.cells[tr.cells.length - 1].textContent])),
                }));
            const comClasse = lido.barras.filter((b) => b.operacao in CLASSE);
            assert.equal(comClasse.length, Object.keys(CLASSE).length + INICIAL.length, hash);
            for (const b of comClasse) {
                const classe = CLASSE[b.operacao];
                const previsto = classe === 'O(n)' ? `~${b.tamanho}` : qualquer;
                assert.deepEqual(b.rotulo, [classe, previsto], `${hash} line ${b.linha} ${b.operacao}`);
                if (classe === 'O(n)')
                    assert.match(lido.tabela[b.linha], frase(b.tamanho), `${hash} line ${b.linha}`);
                else
                    assert.ok(lido.tabela[b.linha].includes('O(1)'), `${hash} line ${b.linha}`);
            }
            await pagina.close();
        }
    });
