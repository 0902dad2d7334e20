// SPDX-License-Identifier: MIT
// The page's steps against the textbook's functions written in C
// (tests/lacos_com_traco.c), built natively and run with a trace of every
// line they pass: for each run, the page's steps must pass the same lines in
// the same order, with the same count, the same record compared and the
// same slots after each line.
//   LACOS_COM_TRACO=path/to/lacos_com_traco node --test web/tests/lacos.test.mjs
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import test from 'node:test';

import {ALGORITMOS, aplica, contagemApos, passosDe} from '../passos.js';

const programa = process.env.LACOS_COM_TRACO;
const traco = programa ? JSON.parse(execFileSync(programa, { encoding: 'utf8' })) : null;
const semPrograma = programa ? false : 'LACOS_COM_TRACO names no program';

const registro = (m) => [m, `a${m}`, '1', '2', '3'];

// What the page's steps show after each one, as the trace records a line.
function comoOTraco(operacao, execucao)
{
    const antes = execucao.antes.map(registro);
    const argumentos = [String(execucao.mat), 'x', '1', '2', '3'];
    const vistas = execucao.passos.length > 0 ? execucao.passos[0].vagas.length : 0;
    const vagas = antes.slice();
    let qtd = antes.length;
    return passosDe(operacao, antes, argumentos, execucao.resultado).map((passo) => {
        aplica(vagas, passo);
        qtd = contagemApos(passo, qtd);
        return {
            linha: passo.linha,
            qtd,
            examinada: passo.tipo === 'examina' ? passo.pos : -1,
            vagas: Array.from({ length: vistas }, (_, i) => vagas[i]?.[0] ?? 0),
        };
    });
}

test('the page shows the loops the C program runs, line for line', { skip: semPrograma },
     () => { assert.deepEqual(traco.texto, ALGORITMOS); });

test('each step passes the line the C program passes, with its count and slots', { skip: semPrograma }, () => {
    for (const execucao of traco.execucoes) {
        const nome = `${execucao.operacao} ${execucao.mat} on [${execucao.antes.slice(0, 6).join(',')}${
            execucao.antes.length > 6 ? ',…' : ''}] (${execucao.antes.length})`;
        const obtidos = comoOTraco(execucao.operacao, execucao);
        assert.equal(obtidos.length, execucao.passos.length, `${nome}: the number of lines passed`);
        obtidos.forEach((obtido, i) => assert.deepEqual(obtido, execucao.passos[i], `${nome}: line passed ${i + 1}`));
    }
});

test('the trace covers every operation on a full, an empty and a one-record list', { skip: semPrograma }, () => {
    for (const operacao of Object.keys(ALGORITMOS)) {
        const tamanhos = new Set(traco.execucoes.filter((e) => e.operacao === operacao).map((e) => e.antes.length));
        assert.deepEqual([...tamanhos].sort((a, b) => a - b), [0, 1, 5, 100], operacao);
    }
});
