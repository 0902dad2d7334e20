// SPDX-License-Identifier: MIT
// What the page's modules share: its elements by id, the session's state, and
// the objects that start-up makes once (the module, the picture, the lines
// pane). The others read these live bindings; only `instala` sets them.

export const $ = (id) => document.getElementById(id);

export const estado = {
    numero: 0, // the last line number used in this session
    saida: '', // everything printed on standard output in this session
    erros: '',
    historico: [],
    noHistorico: 0,
    passo: 0, // the next script line for "Next line"
    custos: new Map(), // by list: what the last line that named it cost
    historicoDeCustos: [], // each line that named a list and ran: {numero, operacao, lista, tamanho, movidos, examinados}
};

export let modulo = null; // the WebAssembly module (ponte.js)
export let figura = null; // the picture of every list (figura.js)
export let diario = null; // the lines pane (execucao.js)

export function instala(partes) {
    ({ modulo, figura, diario } = partes);
}
