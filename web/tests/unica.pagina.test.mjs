// SPDX-License-Identifier: MIT
// lista.html, the page in one file, opened from a file:// address as a
// learner opens it: every transcript case the served page runs, with the
// same checks and expectations (casos.mjs), through #script= and
// arquivo64:; the demonstration through #exemplo=; a case's files given as
// text (arquivo:); nothing requested but the page itself (and data: or
// blob: URLs), and not index.html's notice for a file:// address. And
// index.html opened from a file:// address: at once, a notice naming
// lista.html and a static server, in the reader's language, with every
// control disabled.

import assert from 'node:assert/strict';
import {after, test} from 'node:test';

import {confereCaso, idiomaDaPagina, leCasos} from './casos.mjs';
import {
    abreAba,
    abrePagina,
    conferePedidos,
    domDe,
    enderecoDaPagina,
    fechaNavegador,
    fragmento,
    noDisco
} from './pagina.mjs';

after(fechaNavegador);

const endereco = (parametros) => enderecoDaPagina(fragmento(parametros));
const casos = leCasos();
const demo = casos.find((c) => c.nome === 'demo');
const eTexto = (bytes) => {
    try {
        new TextDecoder('utf-8', { fatal: true }).decode(bytes);
        return true;
    } catch {
        return false;
    }
};
// The first case with files, all of them UTF-8 text.
const comTexto = casos.find((c) => c.arquivos.length > 0 && c.arquivos.every(([, bytes]) => eTexto(bytes)));

test('the console\'s cases are there, the demonstration and one with text files among them', () => {
    assert.ok(casos.length >= 5, `only ${casos.length} console cases found`);
    assert.ok(demo, 'no demo case');
    assert.ok(comTexto, 'no case whose files are UTF-8 text');
});

for (const caso of casos) {
    test(`case ${caso.nome} in lista.html`, async () => {
        await confereCaso({...caso, nome: `${caso.nome} in lista.html` },
                          endereco({ script: caso.script, arquivos: caso.arquivos, idioma: idiomaDaPagina(caso) }),
                          caso, endereco);
    });
}

// A case's diagnostics numbered by the lines of `roteiro` that hold the
// same commands: the page's demonstration has comments of its own, and the
// same commands in the same order.
function nasLinhasDe(roteiro, caso)
{
    const comandos = (texto) => texto.split('\n').flatMap((l, i) => (/^\s*(#|$)/.test(l) ? [] : [i + 1]));
    const doCaso = comandos(caso.script);
    const doRoteiro = comandos(roteiro);
    return caso.stderr.replace(/^<web>:(\d+):/gm, (_, n) => `<web>:${doRoteiro[doCaso.indexOf(Number(n))]}:`);
}

test('the demonstration through exemplo= in lista.html prints what the console\'s demonstration case prints',
     async () => {
         const { roteiro } = await domDe(endereco({ exemplo: 'demonstracao' }));
         assert.notEqual(roteiro.trim(), '', '#exemplo=demonstracao put no script in the page');
         await confereCaso({ nome: 'example demonstracao in lista.html', script: roteiro, arquivos: [] },
                           endereco({ exemplo: 'demonstracao' }),
                           { stdout: demo.stdout, stderr: nasLinhasDe(roteiro, demo), status: 0, esperados: {} },
                           endereco);
     });

test('files given as text (arquivo:) in lista.html', async () => {
    await confereCaso(
        {...comTexto, nome: `${comTexto.nome} in lista.html, files as text` },
        endereco(
            { script: comTexto.script, arquivos: comTexto.arquivos, texto: true, idioma: idiomaDaPagina(comTexto) }),
        comTexto, endereco);
});

test('lista.html requests nothing but itself while it loads and saves files, and holds no notice for file://',
     async () => {
         const pagina = await abrePagina(
             { url: endereco({ script: comTexto.script, arquivos: comTexto.arquivos }), pedidos: true });
         conferePedidos(pagina.pedidos, enderecoDaPagina());
         assert.equal(await pagina.evaluate(() => document.getElementById('aviso-de-arquivo') === null), true,
                      'it still holds index.html\'s notice for a file:// address');
         await pagina.close();
     });

// A tab on index.html from a file:// address with `hash`, once its document
// is parsed, and no later: its notice must be there by then.
async function indiceComoArquivo(hash)
{
    const pagina = await abreAba();
    await pagina.goto(`${noDisco('index.html')}${hash}`, { waitUntil: 'domcontentloaded' });
    assert.equal(await pagina.evaluate(() => location.protocol), 'file:');
    return pagina;
}

test('index.html from a file says at once that lista.html or a static server is the way, and enables nothing',
     async () => {
         const pagina = await indiceComoArquivo('#exemplo=demonstracao');
         const aviso = await pagina.evaluate(() => document.getElementById('estado').textContent);
         assert.ok(aviso.includes('lista.html') && aviso.includes('python3 -m http.server'),
                   `the status reads ${JSON.stringify(aviso)}`);
         assert.equal(await pagina.evaluate(() => document.querySelector('#estado a')?.getAttribute('href') ?? ''),
                      'lista.html#exemplo=demonstracao', 'the status\'s link keeps the address\'s parameters');
         assert.deepEqual(
             await pagina.$$eval('button', (botoes) => botoes.filter((b) => !b.disabled).map((b) => b.textContent)), [],
             'buttons enabled without the module');
         await pagina.close();
     });

test('index.html from a file says it in Portuguese when the address asks for it', async () => {
    const pagina = await indiceComoArquivo('#lang=pt-BR');
    const aviso = await pagina.evaluate(
        () => `${document.documentElement.lang} ${document.getElementById('estado').textContent}`);
    assert.ok(aviso.startsWith('pt-BR ') && aviso.includes('Abra') && aviso.includes('lista.html'),
              `in Portuguese the status reads ${JSON.stringify(aviso)}`);
    await pagina.close();
});
