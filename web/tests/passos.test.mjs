// SPDX-License-Identifier: MIT
// The steps of each operation: their cost, counted as the plain loop counts
// it, and their replay, which must give the list the module gives.
//   node --test web/tests/passos.test.mjs
import assert from 'node:assert/strict';
import test from 'node:test';

import { confere, custo, passosDe, reproduz } from '../passos.js';

const lista = (...mats) => mats.map((m) => [m, `a${m}`, '1', '2', '3']);
const mats = (registros) => registros.map((r) => r[0]);

// Each row starts again from a list holding 10, 20, 30, 40, 50.
const casos = [
    ['insere_lista_final', ['60', 'x', '1', '2', '3'], 1, 0, 0, [10, 20, 30, 40, 50, 60]],
    ['insere_lista_inicio', ['5', 'x', '1', '2', '3'], 1, 5, 0, [5, 10, 20, 30, 40, 50]],
    ['insere_lista_ordenada', ['25', 'x', '1', '2', '3'], 1, 3, 3, [10, 20, 25, 30, 40, 50]],
    ['insere_lista_ordenada', ['99', 'x', '1', '2', '3'], 1, 0, 5, [10, 20, 30, 40, 50, 99]],
    ['insere_lista_ordenada', ['30', 'x', '1', '2', '3'], 1, 3, 3, [10, 20, 30, 30, 40, 50]],
    ['remove_lista', ['20'], 1, 3, 2, [10, 30, 40, 50]],
    ['remove_lista', ['77'], 0, 0, 5, [10, 20, 30, 40, 50]],
    ['remove_lista_otimizado', ['20'], 1, 1, 2, [10, 50, 30, 40]],
    ['remove_lista_otimizado', ['50'], 1, 0, 5, [10, 20, 30, 40]],
    ['remove_lista_inicio', [], 1, 4, 0, [20, 30, 40, 50]],
    ['remove_lista_final', [], 1, 0, 0, [10, 20, 30, 40]],
    ['consulta_lista_mat', ['40'], 1, 0, 4, [10, 20, 30, 40, 50]],
    ['consulta_lista_mat', ['41'], 0, 0, 5, [10, 20, 30, 40, 50]],
    ['consulta_lista_pos', ['3'], 1, 0, 0, [10, 20, 30, 40, 50]],
    ['tamanho_lista', [], null, 0, 0, [10, 20, 30, 40, 50]],
    ['imprime_lista', [], null, 0, 0, [10, 20, 30, 40, 50]],
];

test('each operation costs what its plain loop does, and its steps replay to the module\'s list', () => {
    for (const [operacao, argumentos, resultado, movidos, examinados, depois] of casos) {
        const antes = lista(10, 20, 30, 40, 50);
        const passos = passosDe(operacao, antes, argumentos, resultado);
        const linha = `${operacao} ${argumentos.join(' ')}`;
        assert.deepEqual(custo(passos), { movidos, examinados }, linha);
        assert.deepEqual(mats(reproduz(antes, passos)), depois, linha);
    }
});

test('an operation the module refuses before it scans costs nothing', () => {
    const cheia = lista(...Array.from({ length: 100 }, (_, i) => i + 1));
    for (const operacao of ['insere_lista_final', 'insere_lista_inicio', 'insere_lista_ordenada']) {
        assert.deepEqual(custo(passosDe(operacao, cheia, ['0', 'x', '1', '2', '3'], 0)), { movidos: 0, examinados: 0 });
    }
    for (const operacao of ['remove_lista', 'remove_lista_otimizado', 'remove_lista_inicio', 'remove_lista_final']) {
        assert.deepEqual(custo(passosDe(operacao, [], ['7'], 0)), { movidos: 0, examinados: 0 });
    }
});

test('the moves run in the order of the loop: from the last record first when shifting on', () => {
    const passos = passosDe('insere_lista_inicio', lista(1, 2, 3), ['0', 'x', '1', '2', '3'], 1);
    assert.deepEqual(passos.filter((p) => p.tipo === 'move').map((p) => [p.de, p.para]), [[2, 3], [1, 2], [0, 1]]);
    const removidos = passosDe('remove_lista', lista(1, 2, 3, 4), ['2'], 1);
    assert.deepEqual(removidos.map((p) => p.tipo), ['examina', 'examina', 'sai', 'move', 'move']);
});

test('a replay that differs from the module is caught, slot by slot', () => {
    const antes = lista(10, 20, 30);
    const passos = passosDe('remove_lista_otimizado', antes, ['10'], 1);
    assert.equal(confere(antes, passos, lista(30, 20)), true);
    // The module kept the order: the steps of the other removal do not give it.
    assert.equal(confere(antes, passos, lista(20, 30)), false);
    assert.equal(confere(antes, passos, lista(30)), false);
});
