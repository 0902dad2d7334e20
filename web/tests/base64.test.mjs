// SPDX-License-Identifier: MIT
// The page's base64 decoder (lista.html's module, the address's arquivo64:
// files): its own loop gives the bytes Node.js encoded, at every length a
// padding can take; and where the browser has a decoder, that one is used.

import assert from 'node:assert/strict';
import {test} from 'node:test';

import {deBase64} from '../ponte.js';

// Every byte value, at every length from 0 to 260 (each of base64's three
// endings many times over).
const AMOSTRAS = Array.from({ length: 261 }, (_, n) => Uint8Array.from({ length: n }, (_, i) => (i * 97 + n) % 256));

test('the loop decodes what Node.js encodes, at every length', (t) => {
    const nativo = Object.getOwnPropertyDescriptor(Uint8Array, 'fromBase64');
    delete Uint8Array.fromBase64;
    t.after(() => nativo && Object.defineProperty(Uint8Array, 'fromBase64', nativo));
    for (const bytes of AMOSTRAS)
        assert.deepEqual(deBase64(Buffer.from(bytes).toString('base64')), bytes, `${bytes.length} bytes`);
});

test('the browser\'s own decoder is used where there is one', (t) => {
    const nativo = Object.getOwnPropertyDescriptor(Uint8Array, 'fromBase64');
    const pedidos = [];
    Uint8Array.fromBase64 = (texto) => {
        pedidos.push(texto);
        return new Uint8Array(Buffer.from(texto, 'base64'));
    };
    t.after(() => (nativo ? Object.defineProperty(Uint8Array, 'fromBase64', nativo) : delete Uint8Array.fromBase64));
    assert.deepEqual(deBase64('AAEC/w=='), Uint8Array.from([0, 1, 2, 255]));
    assert.deepEqual(pedidos, ['AAEC/w==']);
});
