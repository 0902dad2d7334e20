// SPDX-License-Identifier: MIT
// The steps of each operation: their cost (passos_esperados.mjs writes it),
// and their replay, which must give the list the module gives; the lines
// they pass are held to the loops in C by lacos.test.mjs.
//   node --test web/tests/passos.test.mjs
import assert from 'node:assert/strict';
import test from 'node:test';

import {confere, passosDe, reproduz, somaCusto} from '../passos.js';

import {CASOS, INICIAL, partesDe} from './passos_esperados.mjs';

const lista = (...mats) => mats.map((m) => [m, `a${m}`, '1', '2', '3']);
const mats = (registros) => registros.map((r) => r[0]);

test('each operation costs what its plain loop costs, and replays to the module\'s list', () => {
    for (const caso of CASOS) {
        const { operacao, argumentos } = partesDe(caso);
        const antes = lista(...INICIAL);
        const passos = passosDe(operacao, antes, argumentos, caso.resultado);
        assert.deepEqual(somaCusto(passos), caso.custo, caso.linha);
        assert.deepEqual(mats(reproduz(antes, passos)), caso.depois, caso.linha);
    }
});

test('an operation the module refuses before it scans costs nothing', () => {
    const cheia = lista(...Array.from({ length: 100 }, (_, i) => i + 1));
    for (const operacao of ['insere_lista_final', 'insere_lista_inicio', 'insere_lista_ordenada']) {
        assert.deepEqual(somaCusto(passosDe(operacao, cheia, ['0', 'x', '1', '2', '3'], 0)),
                         { movidos: 0, examinados: 0 });
    }
    for (const operacao of ['remove_lista', 'remove_lista_otimizado', 'remove_lista_inicio', 'remove_lista_final']) {
        assert.deepEqual(somaCusto(passosDe(operacao, [], ['7'], 0)), { movidos: 0, examinados: 0 });
    }
});

test('the moves run in the order of the loop: from the last record first when shifting on', () => {
    const passos = passosDe('insere_lista_inicio', lista(1, 2, 3), ['0', 'x', '1', '2', '3'], 1);
    assert.deepEqual(passos.filter((p) => p.tipo === 'move').map((p) => [p.de, p.para]), [[2, 3], [1, 2], [0, 1]]);
    const removidos = passosDe('remove_lista', lista(1, 2, 3, 4), ['2'], 1);
    assert.deepEqual(removidos.filter((p) => p.tipo !== 'linha').map((p) => p.tipo),
                     ['examina', 'examina', 'move', 'move', 'sai']);
});

test('a replay that differs from the module is caught, slot by slot', () => {
    const antes = lista(10, 20, 30);
    const passos = passosDe('remove_lista_otimizado', antes, ['10'], 1);
    assert.equal(confere(antes, passos, lista(30, 20)), true);
    // The module kept the order: the steps of the other removal do not give it.
    assert.equal(confere(antes, passos, lista(20, 30)), false);
    assert.equal(confere(antes, passos, lista(30)), false);
});
