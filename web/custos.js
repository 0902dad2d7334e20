// SPDX-License-Identifier: MIT
// What the session's lines cost, as the steps of their plain loops count
// it: every line that named a list and ran, in order (the chart draws
// them), and by list what the last line that named it cost (the picture
// shows that). Only the functions here change them.

// Each entry: { numero, operacao, lista, tamanho, movidos, examinados },
// `tamanho` being the size of the list before the line. A new session
// starts a new array, so a reader can tell it from the one it drew.
let porLinha = [];
const porLista = new Map();

export const custosDasLinhas = () => porLinha;

// By list's name: { movidos, examinados }.
export const custosPorLista = () => porLista;

export function registraCusto(entrada)
{
    porLinha.push(entrada);
    porLista.set(entrada.lista, { movidos: entrada.movidos, examinados: entrada.examinados });
}

// The list is gone: it has no cost to show any more.
export function esqueceCustoDaLista(nome)
{
    porLista.delete(nome);
}

export function recomecaCustos()
{
    porLinha = [];
    porLista.clear();
}
