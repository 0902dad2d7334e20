// SPDX-License-Identifier: MIT
// The console's transcript cases (CASOS names tests/console/casos), the
// native console they can be run through (LISTA_NATIVO, optional), and the
// checks that hold the page to them: its transcript, its errors, the lines
// it refused, the files it saved and the picture of the final lists.

import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {
    accessSync,
    constants,
    existsSync,
    mkdtempSync,
    readdirSync,
    readFileSync,
    rmSync,
    statSync,
    writeFileSync
} from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {domDe} from './pagina.mjs';

export const CAPACIDADE = 100;

const pastaDosCasos = process.env.CASOS;
if (!pastaDosCasos)
    throw new Error('CASOS must name the console\'s transcript cases (tests/console/casos)');

// A native lista whose output every script is compared with; without one,
// the committed transcripts are the reference.
export const LISTA = (() => {
    const lista = process.env.LISTA_NATIVO;
    if (!lista)
        return null;
    try {
        accessSync(lista, constants.X_OK);
        return path.resolve(lista);  // it runs in a scratch folder
    } catch {
        return null;
    }
})();
export const SEM_LISTA = `no native lista${process.env.LISTA_NATIVO ? ` at ${process.env.LISTA_NATIVO}` : ''}: ` +
                         'the page is compared with the committed transcripts only';

// Case files that describe the case rather than belong to the script.
const DESCRICAO = new Set(['script.lista', 'stdout', 'stderr', 'status', 'args', 'lang']);

const texto = (bytes) => new TextDecoder('utf-8', { fatal: true, ignoreBOM: true }).decode(bytes);
// The text of a file the page shows: a BOM is not a character of it.
const textoSemBom = (bytes) => new TextDecoder('utf-8', { fatal: true }).decode(bytes);

// A transcript case of the console: its script, files and expectations;
// null for one that needs a real file system (a folder to refuse).
function leCaso(pasta)
{
    const arquivos = [];
    const esperados = {};
    for (const nome of readdirSync(pasta).sort()) {
        if (DESCRICAO.has(nome))
            continue;
        const item = path.join(pasta, nome);
        if (statSync(item).isDirectory())
            return null;
        if (nome.endsWith('.expected'))
            esperados[nome.slice(0, -'.expected'.length)] = readFileSync(item);
        else
            arquivos.push([nome, readFileSync(item)]);
    }
    const ler = (nome) => (existsSync(path.join(pasta, nome)) ? texto(readFileSync(path.join(pasta, nome))) : '');
    return {
        nome: path.basename(pasta),
        script: ler('script.lista'),
        arquivos,
        stdout: ler('stdout'),
        stderr: ler('stderr').replaceAll('script.lista:', '<web>:'),
        status: Number(ler('status').trim() || '0'),
        esperados,
        lang: ler('lang').trim() || null,
    };
}

// The cases that run a script file (no arguments of their own), in order.
export function leCasos()
{
    return readdirSync(pastaDosCasos)
        .sort()
        .map((nome) => path.join(pastaDosCasos, nome))
        .filter((p) => existsSync(path.join(p, 'script.lista')) && !existsSync(path.join(p, 'args')))
        .map(leCaso)
        .filter((c) => c !== null);
}

// The page's language for a case's locale (pt_BR.UTF-8 gives pt-BR).
export const idiomaDaPagina = (caso) => ((caso.lang ?? '').startsWith('pt') ? 'pt-BR' : undefined);

// Runs the case's script through the native console in a scratch folder:
// what it prints, its exit status, and the files it saved (new, or changed).
export function peloConsole(caso)
{
    const pasta = mkdtempSync(path.join(os.tmpdir(), 'lista-caso-'));
    try {
        writeFileSync(path.join(pasta, 'script.lista'), caso.script);
        for (const [nome, conteudo] of caso.arquivos)
            writeFileSync(path.join(pasta, nome), conteudo);
        const antes = new Set(readdirSync(pasta));
        const ambiente =
            Object.fromEntries(Object.entries(process.env).filter(([k]) => k !== 'LANGUAGE' && !k.startsWith('LC_')));
        ambiente.LANG = caso.lang || 'C';  // English, unless the case asks for a locale
        const r = spawnSync(LISTA, ['script.lista'],
                            { cwd: pasta, env: ambiente, stdio: ['ignore', 'pipe', 'pipe'], timeout: 60_000 });
        if (r.error)
            throw r.error;
        const dados = new Map(caso.arquivos);
        const esperados = {};
        for (const nome of readdirSync(pasta)) {
            if (nome === 'script.lista')
                continue;
            const conteudo = readFileSync(path.join(pasta, nome));
            if (!antes.has(nome) || (dados.has(nome) && !conteudo.equals(dados.get(nome))))
                esperados[nome] = conteudo;
        }
        return {
            stdout: texto(r.stdout),
            stderr: texto(r.stderr).replaceAll('script.lista:', '<web>:'),
            status: r.status,
            esperados,
        };
    } finally {
        rmSync(pasta, { recursive: true, force: true });
    }
}

// A line of `listas`, in English or in Portuguese: (name, size).
const LINHA_DE_LISTAS = /^(\w+): (\d+) (?:of|de) 100 (?:records|registros)$/gm;

// Records of an imprime_lista listing: [matricula, name] pairs.
const listagem =
    (saida) => [...saida.matchAll(/Matricula: (-?\d+)\nNome: (.*)\nNotas: .*\n-{31}\n/g)].map((m) => [m[1], m[2]]);

// The page, opened at `url` for `caso`, against `esperado` (a case, or what
// the native console did): #transcript is what the console prints on
// standard output and #erros what it prints on standard error; a line was
// refused exactly when the console exits with 1, and beside each line it
// names; the files it saved hold what the console saves; and the picture
// shows the final lists (confereFigura). `endereco(parameters)` gives the
// address of the same page with other parameters. The page read.
export async function confereCaso(caso, url, esperado, endereco)
{
    const dom = await domDe(url);
    assert.deepEqual(dom.errosDaPagina, [], 'the page threw');
    assert.equal(dom.transcript, esperado.stdout, '#transcript');
    assert.equal(dom.erros, esperado.stderr, '#erros');
    assert.equal(
        dom.recusadas.length > 0 ? 1 : 0, esperado.status,
        `refused lines in the page ${JSON.stringify(dom.recusadas)}, but the console exits with ${esperado.status}`);
    // A note (a file read as Windows-1252) is not a refusal.
    const erros = [...esperado.stderr.matchAll(/^<web>:(\d+): (?!note: |aviso: )/gm)].map((m) => Number(m[1]));
    assert.deepEqual(dom.recusadas, erros, 'the lines the page refused, against the lines the errors name');
    for (const [arquivo, conteudo] of Object.entries(esperado.esperados)) {
        assert.ok(arquivo in dom.arquivos, `the page shows no file ${arquivo}`);
        assert.equal(dom.arquivos[arquivo], textoSemBom(conteudo), `file ${arquivo}`);
    }
    await confereFigura(caso, dom, endereco);
    return dom;
}

// The picture equals the final lists: every list has its 100 slots in
// order, the filled ones are exactly positions 1..size, and their
// data-matricula and names are those imprime_lista prints at the end (a
// second run of the script with `listas` and one imprime_lista for each
// list appended). After sair nothing is left.
export async function confereFigura(caso, dom, endereco)
{
    const porLista = new Map();
    for (const vaga of dom.vagas) {
        if (!porLista.has(vaga.lista))
            porLista.set(vaga.lista, []);
        porLista.get(vaga.lista).push(vaga);
    }
    const posicoes = Array.from({ length: CAPACIDADE }, (_, i) => String(i + 1));
    for (const [lista, vagas] of porLista)
        assert.deepEqual(vagas.map((v) => v.pos), posicoes,
                         `list ${lista}: the slots are not positions 1..100 in order`);
    const nomes = [...porLista.keys()].sort();
    if (dom.avisos > 0) {  // the script ended its session with sair
        assert.deepEqual(nomes, [], 'after sair the picture still shows lists');
        return;
    }
    const sufixo = `\nlistas\n${nomes.map((l) => `imprime_lista ${l}\n`).join('')}`;
    const depois = await domDe(endereco(
        { script: caso.script.replace(/\n+$/, '') + sufixo, arquivos: caso.arquivos, idioma: idiomaDaPagina(caso) }));
    assert.ok(depois.transcript.startsWith(dom.transcript), 'the second run printed something else first');
    const resto = depois.transcript.slice(dom.transcript.length);
    const linhasDeListas = [...resto.matchAll(LINHA_DE_LISTAS)].map((m) => [m[1], Number(m[2])]);
    assert.deepEqual(linhasDeListas.map(([l]) => l).sort(), nomes,
                     'the lists in the picture, against those of the session');
    const ultima = linhasDeListas.length > 0 ? [...resto.matchAll(LINHA_DE_LISTAS)].at(-1) : null;
    let registros = listagem(ultima ? resto.slice(ultima.index + ultima[0].length + 1) : resto);
    for (const [lista, tamanho] of linhasDeListas) {
        const finais = registros.slice(0, tamanho);
        registros = registros.slice(tamanho);
        const vagas = porLista.get(lista) ?? [];
        assert.deepEqual(vagas.map((v) => v.matricula !== null), posicoes.map((_, p) => p < tamanho),
                         `list ${lista}: filled slots are not exactly positions 1..${tamanho}`);
        assert.deepEqual(vagas.filter((v) => v.matricula !== null).map((v) => [v.matricula, v.nome]), finais,
                         `list ${lista}: the slots against the records imprime_lista lists`);
    }
}
