// SPDX-License-Identifier: MIT
// What each operation's plain loop does on a list that holds the
// matriculas 10, 20, 30, 40, 50, written from the loops themselves: the
// fixture that the steps' unit test, the step by step test and the chart's
// test all read.
//
// Each case gives the line (on list L); the module's result, as the page
// reads it (1 or 0; null for an operation that returns a count or
// nothing); what the line costs; and the list after it. The steps
// themselves are held to the loops written in C (lacos.test.mjs).

export const INICIAL = [10, 20, 30, 40, 50];

// The script that makes list L hold them.
export const CRIA_L = ['cria_lista L', ...INICIAL.map((m) => `insere_lista_final L ${m} a${m} 7 8 9`)];

export const CASOS = [
    {
        linha: 'insere_lista_final L 60 x 1 2 3',
        resultado: 1,
        custo: {movidos: 0, examinados: 0},
        depois: [10, 20, 30, 40, 50, 60],
    },
    {
        linha: 'insere_lista_inicio L 5 x 1 2 3',
        resultado: 1,
        custo: {movidos: 5, examinados: 0},
        depois: [5, 10, 20, 30, 40, 50],
    },
    {
        linha: 'insere_lista_ordenada L 25 x 1 2 3',
        resultado: 1,
        custo: {movidos: 3, examinados: 3},
        depois: [10, 20, 25, 30, 40, 50],
    },
    {
        // Past every record: each compared, none moved.
        linha: 'insere_lista_ordenada L 99 x 1 2 3',
        resultado: 1,
        custo: {movidos: 0, examinados: 5},
        depois: [10, 20, 30, 40, 50, 99],
    },
    {
        // Before the first record that is not smaller: an equal one.
        linha: 'insere_lista_ordenada L 30 x 1 2 3',
        resultado: 1,
        custo: {movidos: 3, examinados: 3},
        depois: [10, 20, 30, 30, 40, 50],
    },
    {
        // Before every record: one compared, all moved.
        linha: 'insere_lista_ordenada L 5 x 1 2 3',
        resultado: 1,
        custo: {movidos: 5, examinados: 1},
        depois: [5, 10, 20, 30, 40, 50],
    },
    {
        linha: 'remove_lista L 20',
        resultado: 1,
        custo: {movidos: 3, examinados: 2},
        depois: [10, 30, 40, 50],
    },
    {
        // The first record: every other shifts left.
        linha: 'remove_lista L 10',
        resultado: 1,
        custo: {movidos: 4, examinados: 1},
        depois: [20, 30, 40, 50],
    },
    {
        // The last record: nothing shifts.
        linha: 'remove_lista L 50',
        resultado: 1,
        custo: {movidos: 0, examinados: 5},
        depois: [10, 20, 30, 40],
    },
    {
        // None matches: every record compared.
        linha: 'remove_lista L 77',
        resultado: 0,
        custo: {movidos: 0, examinados: 5},
        depois: [10, 20, 30, 40, 50],
    },
    {
        linha: 'remove_lista_otimizado L 20',
        resultado: 1,
        custo: {movidos: 1, examinados: 2},
        depois: [10, 50, 30, 40],
    },
    {
        // The last record: no other takes its place.
        linha: 'remove_lista_otimizado L 50',
        resultado: 1,
        custo: {movidos: 0, examinados: 5},
        depois: [10, 20, 30, 40],
    },
    {
        linha: 'remove_lista_inicio L',
        resultado: 1,
        custo: {movidos: 4, examinados: 0},
        depois: [20, 30, 40, 50],
    },
    {
        linha: 'remove_lista_final L',
        resultado: 1,
        custo: {movidos: 0, examinados: 0},
        depois: [10, 20, 30, 40],
    },
    {
        linha: 'consulta_lista_mat L 40',
        resultado: 1,
        custo: {movidos: 0, examinados: 4},
        depois: [10, 20, 30, 40, 50],
    },
    {
        linha: 'consulta_lista_mat L 41',
        resultado: 0,
        custo: {movidos: 0, examinados: 5},
        depois: [10, 20, 30, 40, 50],
    },
    // Operations with no loop to scan or move records.
    {linha: 'consulta_lista_pos L 3', resultado: 1, custo: {movidos: 0, examinados: 0}, depois: INICIAL},
    {linha: 'tamanho_lista L', resultado: null, custo: {movidos: 0, examinados: 0}, depois: INICIAL},
    {linha: 'imprime_lista L', resultado: null, custo: {movidos: 0, examinados: 0}, depois: INICIAL},
];

// A case's operation, and the words after the list's name.
export function partesDe(caso)
{
    const [operacao, , ...argumentos] = caso.linha.split(' ');
    return { operacao, argumentos };
}
