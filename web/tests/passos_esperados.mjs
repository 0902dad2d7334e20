// SPDX-License-Identifier: MIT
// What each operation's plain loop does on a list that holds the
// matriculas 10, 20, 30, 40, 50, written from the loops themselves: the
// fixture that the steps' unit test, the step by step test and the chart's
// test all read.
//
// Each case gives the line (on list L); the module's result, as the page
// reads it (1 or 0; null for an operation that returns a count or
// nothing); each step, in the words "examina P", "sai P", "move DE→PARA"
// or "escreve P" (positions from 1), with the index of the loop's line it
// runs (ALGORITMOS in passos.js); what the line costs; and the list after it.

export const INICIAL = [10, 20, 30, 40, 50];

// The script that makes list L hold them.
export const CRIA_L = ['cria_lista L', ...INICIAL.map((m) => `insere_lista_final L ${m} a${m} 7 8 9`)];

const examinaAte = (ultima, linha) => Array.from({ length: ultima }, (_, i) => [`examina ${i + 1}`, linha]);

export const CASOS = [
    {
        linha: 'insere_lista_final L 60 x 1 2 3',
        resultado: 1,
        passos: [['escreve 6', 0]],
        custo: {movidos: 0, examinados: 0},
        depois: [10, 20, 30, 40, 50, 60],
    },
    {
        linha: 'insere_lista_inicio L 5 x 1 2 3',
        resultado: 1,
        passos: [
            ['move 5→6', 1],
            ['move 4→5', 1],
            ['move 3→4', 1],
            ['move 2→3', 1],
            ['move 1→2', 1],
            ['escreve 1', 2],
        ],
        custo: {movidos: 5, examinados: 0},
        depois: [5, 10, 20, 30, 40, 50],
    },
    {
        linha: 'insere_lista_ordenada L 25 x 1 2 3',
        resultado: 1,
        passos: [...examinaAte(3, 1), ['move 5→6', 4], ['move 4→5', 4], ['move 3→4', 4], ['escreve 3', 5]],
        custo: {movidos: 3, examinados: 3},
        depois: [10, 20, 25, 30, 40, 50],
    },
    {
        // Past every record: each compared, none moved.
        linha: 'insere_lista_ordenada L 99 x 1 2 3',
        resultado: 1,
        passos: [...examinaAte(5, 1), ['escreve 6', 5]],
        custo: {movidos: 0, examinados: 5},
        depois: [10, 20, 30, 40, 50, 99],
    },
    {
        // Before the first record that is not smaller: an equal one.
        linha: 'insere_lista_ordenada L 30 x 1 2 3',
        resultado: 1,
        passos: [...examinaAte(3, 1), ['move 5→6', 4], ['move 4→5', 4], ['move 3→4', 4], ['escreve 3', 5]],
        custo: {movidos: 3, examinados: 3},
        depois: [10, 20, 30, 30, 40, 50],
    },
    {
        // Before every record: one compared, all moved.
        linha: 'insere_lista_ordenada L 5 x 1 2 3',
        resultado: 1,
        passos: [
            ['examina 1', 1],
            ['move 5→6', 4],
            ['move 4→5', 4],
            ['move 3→4', 4],
            ['move 2→3', 4],
            ['move 1→2', 4],
            ['escreve 1', 5],
        ],
        custo: {movidos: 5, examinados: 1},
        depois: [5, 10, 20, 30, 40, 50],
    },
    {
        linha: 'remove_lista L 20',
        resultado: 1,
        passos: [...examinaAte(2, 1), ['sai 2', 5], ['move 3→2', 5], ['move 4→3', 5], ['move 5→4', 5]],
        custo: {movidos: 3, examinados: 2},
        depois: [10, 30, 40, 50],
    },
    {
        // The first record: every other shifts left.
        linha: 'remove_lista L 10',
        resultado: 1,
        passos: [
            ['examina 1', 1],
            ['sai 1', 5],
            ['move 2→1', 5],
            ['move 3→2', 5],
            ['move 4→3', 5],
            ['move 5→4', 5],
        ],
        custo: {movidos: 4, examinados: 1},
        depois: [20, 30, 40, 50],
    },
    {
        // The last record: nothing shifts.
        linha: 'remove_lista L 50',
        resultado: 1,
        passos: [...examinaAte(5, 1), ['sai 5', 5]],
        custo: {movidos: 0, examinados: 5},
        depois: [10, 20, 30, 40],
    },
    {
        // None matches: every record compared.
        linha: 'remove_lista L 77',
        resultado: 0,
        passos: examinaAte(5, 1),
        custo: {movidos: 0, examinados: 5},
        depois: [10, 20, 30, 40, 50],
    },
    {
        linha: 'remove_lista_otimizado L 20',
        resultado: 1,
        passos: [...examinaAte(2, 1), ['sai 2', 4], ['move 5→2', 4]],
        custo: {movidos: 1, examinados: 2},
        depois: [10, 50, 30, 40],
    },
    {
        // The last record: no other takes its place.
        linha: 'remove_lista_otimizado L 50',
        resultado: 1,
        passos: [...examinaAte(5, 1), ['sai 5', 4]],
        custo: {movidos: 0, examinados: 5},
        depois: [10, 20, 30, 40],
    },
    {
        linha: 'remove_lista_inicio L',
        resultado: 1,
        passos: [['sai 1', 1], ['move 2→1', 1], ['move 3→2', 1], ['move 4→3', 1], ['move 5→4', 1]],
        custo: {movidos: 4, examinados: 0},
        depois: [20, 30, 40, 50],
    },
    {
        linha: 'remove_lista_final L',
        resultado: 1,
        passos: [['sai 5', 0]],
        custo: {movidos: 0, examinados: 0},
        depois: [10, 20, 30, 40],
    },
    {
        linha: 'consulta_lista_mat L 40',
        resultado: 1,
        passos: examinaAte(4, 1),
        custo: {movidos: 0, examinados: 4},
        depois: [10, 20, 30, 40, 50],
    },
    {
        linha: 'consulta_lista_mat L 41',
        resultado: 0,
        passos: examinaAte(5, 1),
        custo: {movidos: 0, examinados: 5},
        depois: [10, 20, 30, 40, 50],
    },
    // Operations with no loop to scan or move records.
    {linha: 'consulta_lista_pos L 3', resultado: 1, passos: [], custo: {movidos: 0, examinados: 0}, depois: INICIAL},
    {linha: 'tamanho_lista L', resultado: null, passos: [], custo: {movidos: 0, examinados: 0}, depois: INICIAL},
    {linha: 'imprime_lista L', resultado: null, passos: [], custo: {movidos: 0, examinados: 0}, depois: INICIAL},
];

// A case's operation, and the words after the list's name.
export function partesDe(caso)
{
    const [operacao, , ...argumentos] = caso.linha.split(' ');
    return { operacao, argumentos };
}
