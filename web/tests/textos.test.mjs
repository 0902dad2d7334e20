// SPDX-License-Identifier: MIT
// The page's words: every entry in both languages, with the same values.

import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {test} from 'node:test';

import {entradas, idiomaPedido, IDIOMAS_DAS_PALAVRAS} from '../textos.js';

const lugares = (texto) => [...texto.matchAll(/\{(\d)\}/g)].map((m) => m[1]).sort().join();
const marcas = (texto) => [...texto.matchAll(/<(\/?[a-z]+)/g)].map((m) => m[1]).join();

test('every entry has its English and its Portuguese, with the same values and markup', () => {
    for (const [chave, entrada] of Object.entries(entradas())) {
        const pares = entrada.um ? [entrada.um, entrada.varios] : [entrada];
        for (const [en, pt] of pares) {
            assert.ok(typeof en === 'string' && en !== '' && typeof pt === 'string' && pt !== '', chave);
            assert.equal(lugares(pt), lugares(en), `${chave}: the values differ`);
            assert.equal(marcas(pt), marcas(en), `${chave}: the markup differs`);
        }
    }
});

test('the address chooses the language before the browser does; any pt is Portuguese', () => {
    const casos = [
        [null, 'pt-BR', 'pt-BR'],
        [null, 'pt-PT', 'pt-BR'],
        [null, 'pt', 'pt-BR'],
        [null, 'en-US', 'en'],
        [null, 'es', 'en'],
        [null, undefined, 'en'],
        ['en', 'pt-BR', 'en'],
        ['pt-BR', 'en-US', 'pt-BR'],
        ['portugues', 'en', 'en'],
    ];
    for (const [endereco, navegador, esperado] of casos)
        assert.equal(idiomaPedido(endereco, navegador, IDIOMAS_DAS_PALAVRAS), esperado, `${endereco} / ${navegador}`);
});

test('the page has words in English and in each language of po/LINGUAS, and in no other', () => {
    const linguas = readFileSync(new URL('../../po/LINGUAS', import.meta.url), 'utf8')
                        .split('\n')
                        .filter((linha) => /^[a-zA-Z_]+$/.test(linha));
    assert.deepEqual(IDIOMAS_DAS_PALAVRAS, ['en', ...linguas.map((l) => l.replace('_', '-'))]);
});
