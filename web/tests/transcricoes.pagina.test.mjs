// SPDX-License-Identifier: MIT
// The page served over HTTP (index.html, as a static host serves the
// folder) against the console: each of the console's transcript cases that
// runs a script file (tests/console/casos) prints in the page what the
// console prints, refuses the lines it refuses, saves the files it saves,
// and draws the lists it ends with (casos.mjs says how). A case in pt_BR
// runs in the page with #lang=pt-BR. With a native lista (LISTA_NATIVO),
// every case runs through it too, which must print its transcript, and
// every case with a refused line runs again in Portuguese against that
// console under LANG=pt_BR.UTF-8, message for message.

import assert from 'node:assert/strict';
import {test} from 'node:test';

import {confereCaso, idiomaDaPagina, leCasos, LISTA, peloConsole, SEM_LISTA} from './casos.mjs';
import {servePastaNestesTestes} from './pagina.mjs';

const servidor = servePastaNestesTestes();
const endereco = servidor.endereco;
const casos = leCasos();
const comRecusa = casos.filter((c) => c.status === 1 && !c.lang);

test('the console\'s cases are there: some in Portuguese, some with refused lines', () => {
    assert.ok(casos.length >= 5, `only ${casos.length} console cases found`);
    assert.ok(casos.some((c) => idiomaDaPagina(c) === 'pt-BR'), 'no case in pt_BR');
    assert.ok(comRecusa.length > 0, 'no case in English with a refused line');
});

for (const caso of casos) {
    test(`case ${caso.nome}`, async (t) => {
        if (LISTA)
            assert.equal(peloConsole(caso).stdout, caso.stdout, 'the native console\'s stdout');
        else
            t.diagnostic(SEM_LISTA);
        await confereCaso(caso,
                          endereco({ script: caso.script, arquivos: caso.arquivos, idioma: idiomaDaPagina(caso) }),
                          caso, endereco);
    });
}

// The page's errors in Portuguese are what the native console prints under
// pt_BR; without that console, the pt_BR cases above are the only check.
for (const caso of comRecusa) {
    test(`case ${caso.nome} in Portuguese, against the native console`, { skip: LISTA ? false : SEM_LISTA },
         async () => {
             const emPortugues = {...caso, nome: `${caso.nome} in Portuguese`, lang: 'pt_BR.UTF-8' };
             const esperado = peloConsole(emPortugues);
             assert.notEqual(esperado.stderr, caso.stderr,
                             'the native console printed the same errors under pt_BR as in English');
             await confereCaso(emPortugues, endereco({ script: caso.script, arquivos: caso.arquivos, idioma: 'pt-BR' }),
                               esperado, endereco);
         });
}
