// SPDX-License-Identifier: MIT
// The page for every reader: no WCAG 2.1 A/AA fault that axe-core finds, in
// both colour schemes and both languages; the contrast of what axe does not
// measure (the slots' small numbers and marks, drawn by pseudo-elements, and
// the count bar, a box shadow); the slots' accessible names and the records
// a line took out; the status line's announcements; and the page on a phone.
//   PAGINA=build-web/pagina CHROMIUM=/usr/bin/chromium node --test web/tests/acessibilidade.pagina.test.mjs
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import {after, test} from 'node:test';

import {abrePagina, digita, fechaNavegador} from './pagina.mjs';

const require = createRequire(import.meta.url);
const AXE = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const TELEFONE = {
    largura: 390,
    altura: 844
};

after(fechaNavegador);

const script = (linhas) => `#script=${encodeURIComponent(linhas.join('\n'))}`;

// axe over the whole page: every list laid out (off screen they are not
// rendered at all), a slot's tooltip shown, the step panel open: no
// violation, and nothing left for a person to review.
const PAGINAS = [
    { nome: 'light', esquema: 'light', hash: '#exemplo=remocoes' },
    { nome: 'dark', esquema: 'dark', hash: '#exemplo=remocoes' },
    { nome: 'Portuguese, dark', esquema: 'dark', hash: '#lang=pt-BR&exemplo=remocoes' },
    { nome: 'phone, light', esquema: 'light', hash: '#exemplo=remocoes', ...TELEFONE },
];

for (const caso of PAGINAS) {
    test(`axe finds no WCAG 2.1 A or AA violation: ${caso.nome}`, async () => {
        const pagina = await abrePagina(caso);
        // The step panel open, after a line played to its end.
        await pagina.click('#passo-a-passo');
        await pagina.evaluate(() => window.playground.executa('consulta_lista_mat MANTEM 40'));
        await pagina.waitForFunction(() => document.body.dataset.tocando === undefined, { timeout: 10000 });
        // Every pane at its full height: a line scrolled out of a pane is not
        // on the screen, and axe cannot tell its contrast.
        await pagina.evaluate(() => {
            for (const lista of document.querySelectorAll('.lista'))
                lista.style.contentVisibility = 'visible';
            for (const id of ['linhas', 'transcript', 'erros'])
                document.getElementById(id).style.maxHeight = 'none';
        });
        await pagina.evaluate(AXE);
        // The page, then a slot's tooltip alone (what it covers is measured
        // without it). A digit alone is measured too, not left to review;
        // the chart's words, inside its SVG image, axe cannot measure: their
        // contrast is measured here after it.
        const violacoes = await pagina.evaluate(async () => {
            const opcoes = {
                runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
                checks: { 'color-contrast': { options: { ignoreLength: true } } },
            };
            const pagina =
                await window.axe.run({ include: [document], exclude: [['#custos-grafico svg text']] }, opcoes);
            document.querySelector('.vaga[data-pos="2"]').focus();
            const dica = await window.axe.run('#dica', opcoes);
            const resultado = {
                violations: [...pagina.violations, ...dica.violations],
                incomplete: [...pagina.incomplete, ...dica.incomplete],
            };
            const descreve = (v) =>
                `${v.id} (${v.impact}): ${v.help}\n` +
                v.nodes.slice(0, 5)
                    .map((n) => `    ${n.target.join(' ')}: ${(n.failureSummary ?? '').replace(/\n/g, ' ')}`)
                    .join('\n');
            return { violacoes: resultado.violations.map(descreve), revisar: resultado.incomplete.map(descreve) };
        });
        assert.deepEqual(pagina.errosDaPagina, []);
        assert.equal(violacoes.violacoes.length, 0, `axe found:\n${violacoes.violacoes.join('\n')}`);
        assert.equal(violacoes.revisar.length, 0, `axe left to review:\n${violacoes.revisar.join('\n')}`);
        const textos = await pagina.$$eval('#custos-grafico svg text', (elementos) => {
            const fundo = getComputedStyle(document.body).backgroundColor;
            return elementos.map((e) => [e.textContent, getComputedStyle(e).fill, fundo]);
        });
        assert.ok(textos.length > 0);
        for (const [texto, cor, fundo] of textos)
            assert.ok(razao(cor, fundo) >= 4.5, `the chart's "${texto}": ${cor} on ${fundo}`);
        await pagina.close();
    });
}

// Slots of every kind: A had 1 2 3 and lost 1 (2 and 3 moved forward, slot 3
// emptied, the count bar on a moved slot); B got 2 at its end (a changed
// slot with the bar); C is empty (the bar on its first, free slot).
const SLOTS = script([
    'cria_lista A',
    'insere_lista_final A 1 a 1 2 3',
    'insere_lista_final A 2 b 1 2 3',
    'insere_lista_final A 3 c 1 2 3',
    'remove_lista A 1',
    'cria_lista B',
    'insere_lista_final B 1 a 1 2 3',
    'insere_lista_final B 2 b 1 2 3',
    'cria_lista C',
]);

// [list, position, what is measured against the slot's background, least ratio]
const PARES = [
    ['B', 1, 'numero', 4.5], ['B', 1, 'texto', 4.5],                                              // filled
    ['B', 2, 'numero', 4.5], ['B', 2, 'texto', 4.5], ['B', 2, 'marca', 3], ['B', 2, 'barra', 3],  // changed, the end
    ['A', 1, 'numero', 4.5], ['A', 1, 'texto', 4.5], ['A', 1, 'marca', 3],                        // moved
    ['A', 2, 'barra', 3],                                                                         // moved, the end
    ['A', 3, 'numero', 4.5], ['A', 3, 'marca', 3],                                                // emptied
    ['A', 4, 'numero', 4.5],                                                                      // free
    ['C', 1, 'numero', 4.5], ['C', 1, 'barra', 3],  // the end of an empty list
];
const ESPERADAS = {
    B: ['cheia', 'cheia mudou fim'],
    A: ['cheia moveu', 'cheia moveu fim', 'mudou', ''],
    C: ['fim-vazia']
};

// WCAG's contrast ratio of two 'rgb(…)' or 'rgba(…)' colours, the first
// composed over the second.
function razao(frente, fundo)
{
    const le = (cor) => {
        const numeros = /rgba?\(([^)]*)\)/.exec(cor)?.[1].split(/[\s,/]+/).filter(Boolean).map(Number);
        if (!numeros)
            throw new Error(`not a colour: ${cor}`);
        return [...numeros.slice(0, 3), numeros[3] ?? 1];
    };
    const [f, b] = [le(frente), le(fundo)];
    assert.equal(b[3], 1, `a see-through background: ${fundo}`);
    const composta = f.slice(0, 3).map((c, i) => c * f[3] + b[i] * (1 - f[3]));
    const luz = (rgb) => rgb.map((c) => {
                                c /= 255;
                                return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
                            })
                             .reduce((soma, c, i) => soma + c * [0.2126, 0.7152, 0.0722][i], 0);
    const [clara, escura] = [luz(composta), luz(b.slice(0, 3))].sort((x, y) => y - x);
    const r = (clara + 0.05) / (escura + 0.05);
    assert.ok(Number.isFinite(r), `no ratio for ${frente} on ${fundo}`);
    return r;
}

for (const esquema of ['light', 'dark']) {
    test(`slot numbers, slot text, marks and the count bar are readable: ${esquema}`, async () => {
        const pagina = await abrePagina({ hash: SLOTS, esquema });
        const estilos = await pagina.evaluate(
            () => Object.fromEntries(
                [...document.querySelectorAll('.vaga')].filter((v) => Number(v.dataset.pos) <= 4).map((v) => {
                    const proprio = getComputedStyle(v);
                    const antes = getComputedStyle(v, '::before');
                    const depois = getComputedStyle(v, '::after');
                    return [
                        `${v.dataset.lista}${v.dataset.pos}`, {
                            classes: [...v.classList].filter((c) => c !== 'vaga').join(' '),
                            fundo: proprio.backgroundColor,
                            texto: proprio.color,
                            numero: antes.content === 'none' ? null : antes.color,
                            marca: depois.content === 'none' ? null : depois.color,
                            barra: proprio.boxShadow === 'none' ? null : proprio.boxShadow,
                        }
                    ];
                })));
        for (const [lista, classes] of Object.entries(ESPERADAS))
            classes.forEach((c, i) =>
                                assert.equal(estilos[`${lista}${i + 1}`].classes, c, `slot ${i + 1} of ${lista}`));
        const fracos = [];
        for (const [lista, pos, oQue, minimo] of PARES) {
            const vaga = estilos[`${lista}${pos}`];
            assert.ok(vaga[oQue], `slot ${pos} of ${lista} (${vaga.classes}) draws no ${oQue}`);
            const r = razao(vaga[oQue], vaga.fundo);
            if (r < minimo)
                fracos.push(`${oQue} of slot ${pos} of ${lista} (${vaga.classes}): ${r.toFixed(2)}:1 < ${minimo}:1`);
        }
        assert.deepEqual(fracos, []);
        await pagina.close();
    });
}

// Changed and moved slots differ by more than hue: by a mark, which the
// legend shows too.
test('changed and moved slots carry different marks, and so does the legend', async () => {
    const pagina = await abrePagina({ hash: SLOTS });
    const marcas = await pagina.evaluate(() => {
        const marca = (seletor) => getComputedStyle(document.querySelector(seletor), '::after').content;
        return {
            mudou: marca('.vaga[data-lista="B"][data-pos="2"]'),
            moveu: marca('.vaga[data-lista="A"][data-pos="1"]'),
            cheia: marca('.vaga[data-lista="B"][data-pos="1"]'),
            legendaMudou: marca('.legenda .amostra.mudou'),
            legendaMoveu: marca('.legenda .amostra.moveu'),
        };
    });
    assert.equal(marcas.cheia, 'none');
    assert.notEqual(marcas.mudou, 'none');
    assert.notEqual(marcas.moveu, 'none');
    assert.notEqual(marcas.mudou, marcas.moveu);
    assert.equal(marcas.legendaMudou, marcas.mudou);
    assert.equal(marcas.legendaMoveu, marcas.moveu);
    await pagina.close();
});

// What a reader of the slots hears: each slot's mark in its name, and the
// records the last change took out beside the list.
const NOMES = [
    {
        hash: '#exemplo=remocoes',
        linhas: [],
        vagas: [
            ['MANTEM', 1, 'Position 1: 10, Ana, grades 8 7 9'],
            ['MANTEM', 2, 'Position 2: 30, Carla, grades 9 9 9; moved from position 3'],
            ['MANTEM', 6, 'Position 6: free; emptied by the last operation on the list'],
            ['MANTEM', 7, 'Position 7: free'],
            ['PREENCHE', 2, 'Position 2: 60, Fabio, grades 4 6 8; moved from position 6']
        ],
        saidos: { MANTEM: 'Removed: 20 Bruno', PREENCHE: 'Removed: 20 Bruno' },
    },
    {
        hash: '#lang=pt-BR&exemplo=remocoes',
        linhas: [],
        vagas: [
            ['MANTEM', 2, 'Posição 2: 30, Carla, notas 9 9 9; veio da posição 3'],
            ['MANTEM', 6, 'Posição 6: livre; esvaziada pela última operação na lista']
        ],
        saidos: { MANTEM: 'Removido: 20 Bruno' },
    },
    {
        // An insertion at the front takes nothing out; a removal of the
        // first record takes 5 Zé out, and a new list forgets nothing.
        hash: '#exemplo=remocoes',
        linhas: ['insere_lista_inicio MANTEM 5 Zé 1 2 3', 'remove_lista_inicio PREENCHE'],
        vagas: [
            ['MANTEM', 1, 'Position 1: 5, Zé, grades 1 2 3; changed by the last operation on the list'],
            ['MANTEM', 2, 'Position 2: 10, Ana, grades 8 7 9; moved from position 1'],
            ['PREENCHE', 1, 'Position 1: 60, Fabio, grades 4 6 8; moved from position 2']
        ],
        saidos: { MANTEM: '', PREENCHE: 'Removed: 10 Ana' },
    },
];

for (const caso of NOMES) {
    test(`the slots' names and the records taken out: ${caso.hash.slice(0, 40)} ${caso.linhas.join('; ')}`,
         async () => {
             const pagina = await abrePagina({ hash: caso.hash });
             for (const linha of caso.linhas)
                 await digita(pagina, linha);
             const lido = await pagina.evaluate(
                 () => ({
                     rotulos: Object.fromEntries([...document.querySelectorAll('.vaga')].map(
                         (v) => [`${v.dataset.lista} ${v.dataset.pos}`, v.getAttribute('aria-label')])),
                     saidos: Object.fromEntries([...document.querySelectorAll('.lista')].map(
                         (l) => [l.dataset.nome,
                                 l.querySelector('.saidos').hidden ? '' : l.querySelector('.saidos').textContent])),
                 }));
             for (const [lista, pos, rotulo] of caso.vagas)
                 assert.equal(lido.rotulos[`${lista} ${pos}`], rotulo);
             for (const [lista, texto] of Object.entries(caso.saidos))
                 assert.equal(lido.saidos[lista], texto, `beside ${lista}`);
             await pagina.close();
         });
}

test('beside a list, the record its last change took out', async () => {
    const pagina = await abrePagina({
        hash: script(['cria_lista L', ...[1, 2, 3, 4, 5].map((m) => `insere_lista_final L ${m} n${m} 1 2 3`)]),
    });
    const saidos = () => pagina.evaluate(() => {
        const p = document.querySelector('.lista[data-nome="L"] .saidos');
        return p.hidden ? '' : p.textContent;
    });
    // [line, what is said beside L after it]
    for (const [linha, texto] of [
             ['remove_lista_final L', 'Removed: 5 n5'],
             ['remove_lista_otimizado L 2', 'Removed: 2 n2'],  // 4 n4 moved into the gap: it did not leave
             ['remove_lista L 99', ''],                        // a removal that found nothing took nothing out
             ['remove_lista_inicio L', 'Removed: 1 n1'],
             ['tamanho_lista L', 'Removed: 1 n1'],  // a query changes nothing
             ['insere_lista_final L 7 x 1 2 3', ''],
             ['insere_lista_final L 7 x 1 2 3', ''],
             ['remove_lista_final L', 'Removed: 7 x'],  // of two equal records, one left
    ]) {
        await digita(pagina, linha);
        assert.equal(await saidos(), texto, linha);
    }
    await pagina.close();
});

// The status line, a polite live region, says each command's result once.
const ANUNCIOS = [
    ['cria_lista L', 'cria_lista L: done'],
    ['insere_lista_final L 7 Ana 1 2 3', 'insere_lista_final L 7 Ana 1 2 3 → 1'],
    ['remove_lista L 99', 'remove_lista L 99 → 0'],
    ['tamanho_lista X', 'line 4 refused: no list named X (create it with cria_lista X)'],
    ['# a comment', 'line 5: nothing to run'],
    ['imprime_lista L', 'imprime_lista L → 4 lines printed'],
];

test('the status line announces each command once, and a script in sum', async () => {
    const pagina = await abrePagina();
    const estado = await pagina.evaluate(() => {
        const e = document.getElementById('estado');
        window.mudancasDoEstado = 0;
        new MutationObserver((registros) => (window.mudancasDoEstado += registros.length))
            .observe(e, { childList: true, characterData: true, subtree: true });
        return { papel: e.getAttribute('role'), vivo: e.getAttribute('aria-live') ?? 'polite' };
    });
    assert.deepEqual(estado, { papel: 'status', vivo: 'polite' });
    for (const [linha, anuncio] of ANUNCIOS) {
        const antes = await pagina.evaluate(() => window.mudancasDoEstado);
        await digita(pagina, linha);
        const [texto, mudancas] =
            await pagina.evaluate(() => [document.getElementById('estado').textContent, window.mudancasDoEstado]);
        assert.equal(texto, anuncio, linha);
        assert.equal(mudancas - antes, 1, `${linha}: announced ${mudancas - antes} times`);
    }
    await pagina.evaluate(
        () => window.playground.executaRoteiro('cria_lista L\nremove_lista_final X\ntamanho_lista L\nfoo'));
    assert.equal(await pagina.evaluate(() => document.getElementById('estado').textContent), '4 lines ran, 2 refused');
    await pagina.close();
});

// On a phone: a list of 100 in one screen, fingers' targets, and a tooltip
// that covers no control.
test('on a phone a full list fits in one screen height', async () => {
    const pagina = await abrePagina({ hash: '#exemplo=cheia', esquema: 'dark', ...TELEFONE });
    const altura =
        await pagina.evaluate(() => document.querySelector('.lista[data-nome="CHEIA"]').getBoundingClientRect().height);
    assert.ok(altura <= TELEFONE.altura, `the list of 100 is ${altura} px tall`);
    await pagina.close();
});

test('on a phone every control is at least 44 px square, or its label is', async () => {
    const pagina = await abrePagina({ hash: '#exemplo=remocoes', ...TELEFONE });
    await digita(pagina, 'salva_lista MANTEM m.csv');  // the files' list gets its buttons and links
    const pequenos = await pagina.evaluate(() => {
        const grande = (e) => {
            const c = e?.getBoundingClientRect();
            return c !== undefined && c.width >= 44 && c.height >= 44;
        };
        return [...document.querySelectorAll('button, input, select, textarea, summary, a[href]')]
            .filter((e) => {
                const c = e.getBoundingClientRect();
                return c.width > 0 && c.height > 0 && c.right > 0;  // on the page (the skip link waits off it)
            })
            .filter((e) => !grande(e) && !grande(e.closest('label')))
            .map((e) => {
                const c = e.getBoundingClientRect();
                return `${e.localName}${e.id ? `#${e.id}` : ''}.${e.className} "${
                           e.textContent.trim().slice(0, 30)}": ` +
                       `${Math.round(c.width)}×${Math.round(c.height)}`;
            });
    });
    assert.ok(await pagina.$('#lista-de-arquivos a[href]'), 'the saved file has no download link');
    assert.deepEqual(pequenos, []);
    await pagina.close();
});

// The slots beside the list's heading (its Download button) and those
// above the next list's heading.
const DUAS_LISTAS = script([
    'cria_lista A', ...Array.from({ length: 100 }, (_, i) => `insere_lista_final A ${i + 1} n 1 2 3`), 'cria_lista B',
    'insere_lista_final B 1 n 1 2 3'
]);
const DICAS = [
    { nome: 'phone, tapped', ...TELEFONE, acao: 'tap' },
    { nome: 'desktop, hovered', largura: 1280, altura: 900, acao: 'hover' },
];

for (const caso of DICAS) {
    test(`a slot's tooltip covers no control: ${caso.nome}`, async () => {
        const pagina = await abrePagina({ hash: DUAS_LISTAS, ...caso });
        const cobertos = [];
        for (const pos of [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 91, 95, 100]) {
            const vaga = await pagina.$(`.lista[data-nome="A"] .vaga[data-pos="${pos}"]`);
            await vaga[caso.acao]();
            const { visivel, sobre } = await pagina.evaluate(() => {
                const dica = document.getElementById('dica');
                const d = dica.getBoundingClientRect();
                const sobre = [...document.querySelectorAll('button, input, select, textarea, summary, a[href]')]
                                  .filter((e) => {
                                      const c = e.getBoundingClientRect();
                                      return c.width > 0 && c.left < d.right && d.left < c.right && c.top < d.bottom &&
                                             d.top < c.bottom;
                                  })
                                  .map((e) => e.textContent.trim() || e.id);
                return { visivel: !dica.hidden, sobre };
            });
            assert.ok(visivel, `no tooltip for slot ${pos}`);
            if (sobre.length > 0)
                cobertos.push(`slot ${pos}: over ${sobre.join(', ')}`);
        }
        assert.deepEqual(cobertos, []);
        await pagina.close();
    });
}
