// SPDX-License-Identifier: MIT
// Builds lista.html: the playground in one file, which works opened from a
// file:// address with nothing beside it, offline (from file:// a browser
// fetches neither module scripts nor lista.wasm). It is index.html with:
//   - its modules, from the entry module it loads, bundled by esbuild into
//     one script (an IIFE, in an inline <script type="module">, so that it
//     still runs once the document is parsed, in strict mode, as the
//     modules do in index.html);
//   - the style sheet it links, in a <style> element;
//   - lista.wasm in base64, in a data block (<script type=
//     "application/octet-stream" id="lista-wasm">), which the page decodes
//     and compiles instead of fetching lista.wasm;
//   - no preload links, and not the notice (<script id="aviso-de-arquivo">)
//     that index.html shows when it is opened as a file.
// The bundle must hold exactly the page's .js files, so that what index.html
// loads from the folder and what lista.html carries are the same modules.
// esbuild comes from web/tests/node_modules (npm ci --prefix web/tests).
// Usage:
//   node monta_pagina_unica.mjs --origem <web/> --wasm <lista.wasm>
//        --arquivos <the page's files, comma-separated> --saida <lista.html>

import {readFileSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';
import {parseArgs} from 'node:util';

function falha(texto)
{
    console.error(`lista.html: ${texto}`);
    process.exit(1);
}

const { values: opcoes } = parseArgs({
    options: {
        origem: { type: 'string' },
        wasm: { type: 'string' },
        arquivos: { type: 'string' },
        saida: { type: 'string' }
    },
});
for (const nome of ['origem', 'wasm', 'arquivos', 'saida'])
    if (opcoes[nome] === undefined)
        falha(`monta_pagina_unica.mjs needs --${nome}`);
const origem = path.resolve(opcoes.origem);
const arquivos = opcoes.arquivos.split(',');

let esbuild;
try {
    esbuild = createRequire(path.join(origem, 'tests', 'package.json'))('esbuild');
} catch {
    falha('esbuild, which bundles the modules, is not installed: run npm ci --prefix web/tests');
}

// Replaces the one occurrence of `antes` in `texto`; stops the build when
// there is none.
function troca(texto, antes, depois, onde)
{
    const i = texto.indexOf(antes);
    if (i < 0)
        falha(`${onde} has no ${antes}`);
    return texto.slice(0, i) + depois + texto.slice(i + antes.length);
}

let html = readFileSync(path.join(origem, 'index.html'), 'utf8');

// --- The modules ---------------------------------------------------------------

const entrada = html.match(/<script type="module" src="([^"]+)"><\/script>/);
if (!entrada)
    falha('index.html loads no module with <script type="module" src=…></script>');
const resultado = await esbuild
                      .build({
                          absWorkingDir: origem,  // the bundle's comments name each module as web/ does
                          entryPoints: [entrada[1]],
                          bundle: true,
                          format: 'iife',
                          platform: 'browser',
                          charset: 'utf8',  // the page's words as they are written, not as \u escapes
                          metafile: true,
                          write: false,
                          logLevel: 'error',
                      })
                      .catch(() => falha('esbuild could not bundle the modules (its errors are above)'));
const modulos = Object.keys(resultado.metafile.inputs);
for (const modulo of modulos)
    if (!arquivos.includes(modulo))
        falha(`${modulo} is imported but is not one of the page's files`);
for (const arquivo of arquivos)
    if (arquivo.endsWith('.js') && !modulos.includes(arquivo))
        falha(`${arquivo} is one of the page's files, but no module imports it`);
const js = resultado.outputFiles[0].text;
if (/<\/script/i.test(js))
    falha('the bundle holds `</script`, which would end the inline script');

// --- The page ------------------------------------------------------------------------

const folha = html.match(/<link rel="stylesheet" href="([^"]+)">/);
if (!folha)
    falha('index.html links no style sheet');
const css = readFileSync(path.join(origem, folha[1]), 'utf8');
if (/<\/style/i.test(css))
    falha(`${folha[1]} holds \`</style\`, which would end the inline style sheet`);
html = troca(html, folha[0], `<style>\n${css}</style>`, 'index.html');

html = html.replace(/\n<link rel="(modulepreload|preload)"[^\n]*/g, '');

const aviso = '<script id="aviso-de-arquivo">';
const inicioDoAviso = html.indexOf(aviso);
if (inicioDoAviso < 0)
    falha(`index.html has no ${aviso}`);
const fimDoAviso = html.indexOf('</script>\n', inicioDoAviso);
if (fimDoAviso < 0)
    falha(`index.html's ${aviso} does not end at the end of a line`);
html = html.slice(0, inicioDoAviso) + html.slice(fimDoAviso + '</script>\n'.length);

const wasm = readFileSync(opcoes.wasm).toString('base64');
html =
    troca(html, '\n</body>', `\n<script type="application/octet-stream" id="lista-wasm">\n${wasm}\n</script>\n</body>`,
          'index.html (at the start of a line)');
html = troca(html, '<!doctype html>\n',
             '<!doctype html>\n<!-- index.html with its style sheet, its modules ' +
                 '(bundled by esbuild) and lista.wasm inside (web/monta_pagina_unica.mjs) -->\n',
             'index.html');
html = troca(html, entrada[0], `<script type="module">\n${js}</script>`, 'index.html');
writeFileSync(opcoes.saida, html);
