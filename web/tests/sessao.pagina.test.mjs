// SPDX-License-Identifier: MIT
// Undo and redo, and the session handed out: undo across sair, New session
// and a script run in a new session, each state rebuilt in the module;
// redo; the files chosen kept through both; the address following the
// lines, a reload and a link bringing back a session of every kind of line
// in both languages; a link that cannot be read refused with nothing run;
// a session's lines that are never more than console lines; the copy of
// the page that opens with its session; axe with the new controls shown.
//   PAGINA=build-web/pagina CHROMIUM=/usr/bin/chromium node --test web/tests/sessao.pagina.test.mjs
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {mkdtemp, rm, writeFile} from 'node:fs/promises';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';
import {after, test} from 'node:test';
import {pathToFileURL} from 'node:url';

import {abrePagina, digita, fechaNavegador, leDom, servePastaNestesTestes} from './pagina.mjs';

const require = createRequire(import.meta.url);
const AXE = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const servidor = servePastaNestesTestes();
after(fechaNavegador);

// What a session shows: the panes (the lines pane as text), the slots and
// the files.
async function estado(pagina)
{
    const { transcript, erros, vagas, arquivos } = await leDom(pagina);
    const linhas = await pagina.evaluate(() => document.getElementById('linhas').textContent);
    return { linhas, transcript, erros, vagas, arquivos };
}

const clica = (pagina, id) => pagina.evaluate((i) => document.getElementById(i).click(), id);
const botoes = (pagina) => pagina.evaluate(
    () => ['desfazer', 'refazer'].map(
        (id) => ({ ativo: !document.getElementById(id).disabled, titulo: document.getElementById(id).title })));

const ANTES = ['cria_lista L', 'insere_lista_final L 10 Ana 1 2 3', 'insere_lista_inicio L 20 Bia 4 5 6'];

async function digitaTodas(pagina, linhas)
{
    for (const linha of linhas)
        await digita(pagina, linha);
}

test('undo brings the lists back across sair, New session and a script run in a new session; redo', async () => {
    const pagina = await abrePagina();
    assert.deepEqual(await botoes(pagina), [{ ativo: false, titulo: '' }, { ativo: false, titulo: '' }]);
    await digitaTodas(pagina, ANTES);
    const antes = await estado(pagina);
    assert.equal(antes.vagas.filter((v) => v.matricula !== null).length, 2, 'two records before');

    await digita(pagina, 'sair');
    assert.equal((await estado(pagina)).vagas.length, 0, 'sair leaves no list');
    assert.deepEqual((await botoes(pagina))[0], { ativo: true, titulo: 'Undo: sair' });
    await clica(pagina, 'desfazer');
    assert.deepEqual(await estado(pagina), antes, 'undoing sair');
    const anuncio = () => pagina.evaluate(() => document.getElementById('estado').textContent);
    assert.match(await anuncio(), /^Undone: sair\./);
    // What undo said is said again in the other language.
    await pagina.click('[data-idioma="pt-BR"]');
    assert.match(await anuncio(), /^Desfeito: sair\./);
    await pagina.click('[data-idioma="en"]');

    await clica(pagina, 'reiniciar');
    assert.equal((await estado(pagina)).vagas.length, 0, 'New session leaves no list');
    await clica(pagina, 'desfazer');
    assert.deepEqual(await estado(pagina), antes, 'undoing New session');
    await clica(pagina, 'refazer');
    assert.equal((await estado(pagina)).vagas.length, 0, 'redoing New session');
    await clica(pagina, 'desfazer');

    await pagina.evaluate(() => {
        document.getElementById('roteiro').value = 'cria_lista M';
        document.getElementById('roteiro-tudo').click();
    });
    assert.deepEqual([...new Set((await estado(pagina)).vagas.map((v) => v.lista))], ['M'], 'the script\'s list');
    assert.deepEqual((await botoes(pagina))[0], { ativo: true, titulo: 'Undo: Run it in a new session' });
    await clica(pagina, 'desfazer');
    assert.deepEqual(await estado(pagina), antes, 'undoing the script');

    // Ctrl+Z outside a field of text undoes, Ctrl+Shift+Z redoes.
    await digita(pagina, 'remove_lista_inicio L');
    await pagina.evaluate(() => document.activeElement.blur());
    await pagina.keyboard.down('Control');
    await pagina.keyboard.press('z');
    assert.deepEqual(await estado(pagina), antes, 'Ctrl+Z');
    await pagina.keyboard.down('Shift');
    await pagina.keyboard.press('z');
    await pagina.keyboard.up('Shift');
    await pagina.keyboard.up('Control');
    assert.deepEqual((await estado(pagina)).vagas.filter((v) => v.matricula !== null).map((v) => v.matricula), ['10'],
                     'Ctrl+Shift+Z');
    await clica(pagina, 'desfazer');

    // The lists are the module's: it prints them.
    await digita(pagina, 'imprime_lista L');
    const registro = (m, nome, notas) => `Matricula: ${m}\nNome: ${nome}\nNotas: ${notas}\n${'-'.repeat(31)}\n`;
    assert.ok((await estado(pagina))
                  .transcript.endsWith(registro(20, 'Bia', '4.000000 5.000000 6.000000') +
                                       registro(10, 'Ana', '1.000000 2.000000 3.000000')),
              'imprime_lista after the undo');
    assert.deepEqual(pagina.errosDaPagina, []);
    await pagina.close();
});

test('Next line goes back with an undo; the files chosen stay through undo and redo', async () => {
    const pagina = await abrePagina();
    await pagina.evaluate(() => {
        const roteiro = document.getElementById('roteiro');
        roteiro.value = 'cria_lista A\ninsere_lista_final A 1 a 1 2 3\ninsere_lista_final A 2 b 1 2 3';
        roteiro.dispatchEvent(new Event('input'));
        for (let i = 0; i < 3; ++i)
            document.getElementById('roteiro-passo').click();
        document.getElementById('desfazer').click();
        document.getElementById('roteiro-passo').click();
    });
    const matriculas = (e) => e.vagas.filter((v) => v.matricula !== null).map((v) => v.matricula);
    assert.deepEqual(matriculas(await estado(pagina)), ['1', '2'], 'Next line runs the undone line again');

    const csv = 'matricula,nome,n1,n2,n3\n7,Fulano de Tal,1,2,3\n8,Beltrana,4,5,6\n';
    await pagina.evaluate((texto) => window.playground.adicionaArquivo('turma.csv', new TextEncoder().encode(texto)),
                          csv);
    await clica(pagina, 'reiniciar');
    await digitaTodas(pagina, ['carrega_lista T turma.csv', 'remove_lista_final T']);
    await clica(pagina, 'desfazer');
    assert.deepEqual(matriculas(await estado(pagina)), ['7', '8'], 'the file loaded again');
    await clica(pagina, 'desfazer');
    await clica(pagina, 'desfazer');
    assert.deepEqual(matriculas(await estado(pagina)), ['1', '2'], 'the script\'s list A, back');
    await clica(pagina, 'refazer');
    await clica(pagina, 'refazer');
    await clica(pagina, 'refazer');
    const depois = await estado(pagina);
    assert.deepEqual(matriculas(depois), ['7'], 'redone to the end');
    assert.equal(depois.arquivos['turma.csv'], csv, 'the file chosen is still in the page');
    assert.deepEqual(pagina.errosDaPagina, []);
    await pagina.close();
});

// A session of every kind of line: every command, a refused line, a
// comment, a blank line, quotes, accents, a file saved and loaded again,
// sair in the middle.
const SESSAO = [
    'cria_lista L',
    'insere_lista_final L 7 "Ana \\"Nica\\" Souza" 10 9.25 8',
    'insere_lista_inicio L 3 João 1 2 3',
    'insere_lista_ordenada L 5 "Zé da Silva" 8,5 7 6',
    '# a comment',
    '',
    'consulta_lista_pos L 2',
    'consulta_lista_mat L 7',
    'tamanho_lista L',
    'lista_cheia L',
    'lista_vazia L',
    'imprime_lista L',
    'mostra_lista L',
    'listas',
    'salva_lista L turma.csv',
    'remove_lista_otimizado L 3',
    'remove_lista L 99',
    'insere_lista_final L x y',
    'sair',
    'carrega_lista K turma.csv',
    'remove_lista K 5',
    'remove_lista_inicio K',
    'remove_lista_final K',
    'salva_lista K vazio.csv br',
    'ajuda remove_lista',
    'help',
    'libera_lista K',
    'consulta_lista_pos NULL 1',
];

test('the session covers every command of the console', async () => {
    const pagina = await abrePagina();
    const daTabela =
        await pagina.evaluate(() => [...document.querySelectorAll('#f-operacao option')].map((o) => o.value));
    const usados = new Set(SESSAO.map((l) => l.split(' ')[0]));
    for (const comando of [...daTabela, 'listas', 'ajuda', 'help', 'sair'])
        assert.ok(usados.has(comando), `the session has no ${comando} line`);
    await pagina.close();
});

for (const idioma of ['en', 'pt-BR']) {
    test(`the address follows the lines: a reload and the link bring the session back (${idioma})`, async () => {
        const pagina = await abrePagina({ hash: `#lang=${idioma}` });
        await digitaTodas(pagina, SESSAO);
        const feito = await estado(pagina);
        assert.match(feito.erros, /:18: /, 'the refused line');
        assert.ok('vazio.csv' in feito.arquivos, 'the file saved after sair');
        const link = await pagina.evaluate(() => location.href);
        assert.match(link, new RegExp(`#lang=${idioma}&sessao=`));

        await clica(pagina, 'copia-link');
        assert.equal(await pagina.evaluate(() => document.getElementById('link-da-sessao').value), link, 'Copy link');

        await pagina.reload();
        await pagina.waitForSelector('body[data-pronto]');
        assert.deepEqual(await estado(pagina), feito, 'after a reload');
        await pagina.close();

        // Another tab, with the files of neither.
        const outra = await abrePagina({ url: link, idioma: idioma === 'en' ? 'pt-BR' : 'en-US' });
        assert.deepEqual(await estado(outra), feito, 'from the link');
        assert.equal(await outra.evaluate(() => document.documentElement.lang), idioma);
        assert.deepEqual(outra.errosDaPagina, []);
        await outra.close();
    });
}

test('a file chosen does not travel in a link: its carrega_lista line says to choose it again', async () => {
    const pagina = await abrePagina();
    await pagina.evaluate(
        () => window.playground.adicionaArquivo(
            'notas da turma.csv', new TextEncoder().encode('matricula,nome,n1,n2,n3\n7,Fulano de Tal,1,2,3\n')));
    await digitaTodas(pagina, ['carrega_lista T "notas da turma.csv"', 'tamanho_lista T']);
    const link = await pagina.evaluate(() => location.href);
    assert.ok(!link.includes('Fulano'), 'a student\'s name in the address');
    await pagina.close();

    for (const [idioma,
                aviso] of [['en', 'The file "notas da turma.csv" does not travel in a link: choose it under Files'],
                           ['pt-BR', 'O arquivo "notas da turma.csv" não vai junto no link: escolha-o em Arquivos'],
    ]) {
        const outra = await abrePagina({ url: link.replace('#', `#lang=${idioma}&`) });
        const linhas = await outra.evaluate(
            () => [...document.querySelectorAll('#linhas .linha')].map((l) => l.textContent.trim()));
        assert.equal(linhas.length, 3, JSON.stringify(linhas));
        assert.match(linhas[0], /^1 {2}carrega_lista T "notas da turma.csv"/);
        assert.ok(linhas[1].startsWith(aviso), `the note under it: ${linhas[1]}`);
        assert.match(linhas[2], /^2 {2}tamanho_lista T/);
        await outra.close();
    }
});

// A session as the page writes it in sessao=: version, FNV-1a of the
// UTF-8 text, the text.
function escrita(linhas)
{
    const texto = linhas.join('\n');
    let soma = 0x811c9dc5;
    for (const byte of Buffer.from(texto, 'utf8'))
        soma = Math.imul(soma ^ byte, 0x01000193) >>> 0;
    return `1.${soma.toString(16).padStart(8, '0')}.${texto}`;
}

const sessao = (linhas) => `sessao=${encodeURIComponent(escrita(linhas))}`;

test('a link that cannot be read is refused, and nothing of it runs', async () => {
    const boa = sessao(['cria_lista L', 'insere_lista_final L 1 a 1 2 3']);
    const casos = [
        ['cut short', `#${boa.slice(0, boa.lastIndexOf('%20'))}`, 'cut short or changed'],
        ['changed', `#${boa.replace('a%201', 'a%202')}`, 'cut short or changed'],
        ['another version', `#${boa.replace('sessao=1.', 'sessao=2.')}`, 'not written by this page'],
        ['no sum', '#sessao=cria_lista%20L', 'not written by this page'],
        ['bad encoding', '#sessao=1.00000000.cria_lista%E0%A4%A', 'not valid URL encoding'],
        ['bad encoding beside a script', '#script=cria_lista%20L&arquivo:x.csv=%ZZ', 'not valid URL encoding'],
    ];
    for (const [nome, hash, motivo] of casos) {
        const pagina = await abrePagina({ hash });
        const lido = await pagina.evaluate(() => ({
                                               aviso: document.getElementById('link-recusado').hidden
                                                          ? null
                                                          : document.getElementById('link-recusado').textContent,
                                               linhas: document.getElementById('linhas').textContent,
                                               listas: document.querySelectorAll('.lista').length,
                                               arquivos: document.querySelectorAll('li[data-arquivo]').length,
                                               desfazer: document.getElementById('desfazer').disabled,
                                           }));
        assert.ok(lido.aviso?.includes(motivo), `${nome}: the notice ${lido.aviso}`);
        assert.match(lido.aviso, /nothing from it ran/);
        assert.deepEqual({...lido, aviso: null }, { aviso: null, linhas: '', listas: 0, arquivos: 0, desfazer: true },
                         `${nome}: something ran`);
        assert.deepEqual(pagina.errosDaPagina, [], nome);
        await pagina.close();
    }
    const emPortugues = await abrePagina({ hash: `#lang=pt-BR&${boa.slice(0, boa.lastIndexOf('%20'))}` });
    assert.equal(await emPortugues.evaluate(() => document.getElementById('link-recusado').textContent),
                 'Não foi possível ler este link (ele foi cortado ou alterado): nada dele foi executado.');
    await emPortugues.close();
});

// Markup and script in a session's lines are console lines, refused as such.
const INVASORAS = [
    '<img src=x onerror="window.invadiu=1">',
    '</script><script>window.invadiu=2</script>',
    'cria_lista "<b onmouseover=window.invadiu=3>"',
];

test('a session\'s lines run as console lines and nothing else', async () => {
    const pagina = await abrePagina({ hash: `#${sessao(INVASORAS)}` });
    const lido = await pagina.evaluate(() => ({
                                           invadiu: window.invadiu ?? null,
                                           marcas: document.querySelectorAll('main img, main b, main script').length,
                                           recusadas: document.querySelectorAll('#linhas .recusada').length,
                                       }));
    assert.deepEqual(lido, { invadiu: null, marcas: 0, recusadas: 3 });
    await pagina.close();
});

// The copy Save as a page downloads, written where a learner would keep it.
async function copiaBaixada(pagina, pasta)
{
    const html = await pagina.evaluate(async () => {
        document.getElementById('salva-pagina').click();
        const link = document.getElementById('pagina-baixada');
        return { nome: link.download, texto: await (await fetch(link.href)).text() };
    });
    assert.equal(html.nome, 'lista-sessao.html');
    const arquivo = path.join(pasta, html.nome);
    await writeFile(arquivo, html.texto);
    return { url: pathToFileURL(arquivo).href, texto: html.texto };
}

test('Save as a page: a copy of lista.html that opens with the session, and the copy of a copy', async () => {
    const pasta = await mkdtemp(path.join(os.tmpdir(), 'lista-copia-'));
    try {
        const pagina = await abrePagina({ hash: '#lang=pt-BR' });
        await digitaTodas(pagina, [...ANTES, 'salva_lista L l.csv', 'sair', 'carrega_lista M l.csv', ...INVASORAS]);
        const feito = await estado(pagina);
        const primeira = await copiaBaixada(pagina, pasta);
        await pagina.close();

        const aberta = await abrePagina({ url: primeira.url, idioma: 'pt-BR' });
        assert.deepEqual(await estado(aberta), feito, 'the copy, opened');
        assert.equal(await aberta.evaluate(() => window.invadiu ?? null), null);
        await digita(aberta, 'remove_lista_final M');
        const depois = await estado(aberta);
        const segunda = await copiaBaixada(aberta, pasta);
        await aberta.close();
        assert.equal(segunda.texto.match(/id="sessao-entregue"/g).length, 1, 'one session in the copy of a copy');

        const outra = await abrePagina({ url: segunda.url, idioma: 'pt-BR' });
        assert.deepEqual(await estado(outra), depois, 'the copy of the copy');
        assert.deepEqual(outra.errosDaPagina, []);
        await outra.close();
    } finally {
        await rm(pasta, { recursive: true, force: true });
    }
});

test('index.html, which is many files, offers no copy of itself; its link works', async () => {
    const pagina = await abrePagina({ url: servidor.url('index.html') });
    assert.equal(await pagina.evaluate(() => document.getElementById('salva-pagina').hidden), true);
    await digitaTodas(pagina, ANTES);
    const feito = await estado(pagina);
    const link = await pagina.evaluate(() => location.href);
    await pagina.close();
    const outra = await abrePagina({ url: link });
    assert.deepEqual(await estado(outra), feito);
    await outra.close();
});

for (const caso of [{ nome: 'light', esquema: 'light' },
                    { nome: 'dark', esquema: 'dark' },
                    { nome: 'phone, Portuguese', esquema: 'light', largura: 390, altura: 844, hash: '#lang=pt-BR' },
]) {
    test(`axe finds nothing with the undo, redo and link controls shown: ${caso.nome}`, async () => {
        const ruim = `&${sessao(['cria_lista L']).replace('sessao=1.', 'sessao=1.0')}`;
        const pagina = await abrePagina({...caso, hash: `${caso.hash ?? '#lang=en'}${ruim}` });
        await digitaTodas(pagina, ANTES);
        await clica(pagina, 'desfazer');
        await clica(pagina, 'copia-link');
        await pagina.evaluate(AXE);
        const achados = await pagina.evaluate(async () => {
            const resultado = await window.axe.run(document, {
                runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
            });
            const descreve = (v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`;
            return { violacoes: resultado.violations.map(descreve), revisar: resultado.incomplete.map(descreve) };
        });
        const visiveis = await pagina.evaluate(
            () => ['link-recusado', 'link-mostrado'].map((id) => !document.getElementById(id).hidden));
        assert.deepEqual(visiveis, [true, true], 'the notice and the link shown');
        assert.deepEqual(achados.violacoes, [], 'violations');
        // What axe leaves to review, on the controls for undo and the link.
        const NOSSOS = /#(desfazer|refazer|copia-link|salva-pagina|link-[a-z-]+|pagina-baixada)\b/;
        assert.deepEqual(achados.revisar.filter((a) => NOSSOS.test(a)), [], 'to review');
        await pagina.close();
    });
}
