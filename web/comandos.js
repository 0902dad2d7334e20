// SPDX-License-Identifier: MIT
// The command line (its history on ↑ and ↓) and the form that builds a
// command from an operation and its fields, from the console's own table.

import { $, estado, modulo } from './estado.js';
import { executaLinhas } from './execucao.js';
import { aoMudarIdioma, nota, t } from './textos.js';

// A line from the reader: into the history (not twice in a row), then run.
export function executaComando(linha) {
    if (linha.trim() !== '' && estado.historico[estado.historico.length - 1] !== linha) estado.historico.push(linha);
    estado.noHistorico = estado.historico.length;
    executaLinhas([linha], true);
}

export function ligaLinhaDeComando() {
    const entrada = $('comando');
    $('linha-de-comando').addEventListener('submit', (evento) => {
        evento.preventDefault();
        executaComando(entrada.value);
        entrada.value = '';
    });
    entrada.addEventListener('keydown', (evento) => {
        if (evento.key !== 'ArrowUp' && evento.key !== 'ArrowDown') return;
        evento.preventDefault();
        const passo = evento.key === 'ArrowUp' ? -1 : 1;
        estado.noHistorico = Math.min(estado.historico.length, Math.max(0, estado.noHistorico + passo));
        entrada.value = estado.historico[estado.noHistorico] ?? '';
    });
}

// A word written so that the console reads it back as it is: quoted when it
// holds blanks, quotes or backslashes, or starts a comment.
export function comoPalavra(palavra) {
    if (palavra !== '' && !/[\s"\\]/.test(palavra) && !palavra.startsWith('#')) return palavra;
    return `"${palavra.replace(/[\\"]/g, (c) => `\\${c}`)}"`;
}

// The form's fields for each argument kind after the list.
const CAMPOS = { matricula: 'numero', posicao: 'posicao', nome: 'nome', nota: 'notas', arquivo: 'arquivo' };

// The operations the form offers: every command that acts on one list, each
// with its fields after the list, in the order of its arguments.
let operacoes = new Map();
function leOperacoes() {
    operacoes = new Map();
    for (const c of modulo.comandos()) {
        if (c.argumentos[0] !== 'lista') continue;
        const campos = [...new Set(c.argumentos.slice(1).map((a) => CAMPOS[a]))];
        operacoes.set(c.nome, campos);
    }
}

export function ligaFormulario() {
    const escolha = $('f-operacao');
    leOperacoes();
    for (const nome of operacoes.keys()) escolha.append(new Option(nome, nome));
    escolha.value = 'insere_lista_final';
    const mostraCampos = () => {
        const campos = operacoes.get(escolha.value);
        for (const rotulo of document.querySelectorAll('#formulario [data-campo]')) {
            const campo = rotulo.dataset.campo;
            rotulo.hidden = campo !== 'lista' && !campos.includes(campo) && !(campo === 'numero' && campos.includes('posicao'));
        }
        $('f-numero-rotulo').textContent = t(campos.includes('posicao') ? 'posicao' : 'matricula');
        $('f-uso').textContent = montaComando();
    };
    escolha.addEventListener('change', mostraCampos);
    aoMudarIdioma(() => {
        escreveNotasComAMarca();
        mostraCampos();
    });
    $('formulario').addEventListener('input', mostraCampos);
    $('formulario').addEventListener('submit', (evento) => {
        evento.preventDefault();
        const linha = montaComando();
        $('comando').value = linha;
        executaComando(linha);
        $('comando').value = '';
        $('f-uso').textContent = linha;
    });
    mostraCampos();
}

// The grades in the form written with the page's decimal mark (the console
// takes either on a command line).
function escreveNotasComAMarca() {
    for (const id of ['f-n1', 'f-n2', 'f-n3']) {
        const campo = $(id);
        if (/^\d+[.,]\d+$/.test(campo.value)) campo.value = nota(campo.value.replace(',', '.'));
    }
}

function montaComando() {
    const operacao = $('f-operacao').value;
    const partes = [operacao, comoPalavra($('f-lista').value.trim())];
    for (const campo of operacoes.get(operacao)) {
        if (campo === 'numero' || campo === 'posicao') partes.push(comoPalavra($('f-numero').value.trim()));
        if (campo === 'nome') partes.push(comoPalavra($('f-nome').value));
        if (campo === 'notas') for (const id of ['f-n1', 'f-n2', 'f-n3']) partes.push(comoPalavra($(id).value.trim()));
        if (campo === 'arquivo') partes.push(comoPalavra($('f-arquivo').value));
    }
    return partes.join(' ');
}
