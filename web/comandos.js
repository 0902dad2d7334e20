// SPDX-License-Identifier: MIT
// The command line (its history on ↑ and ↓) and the form that builds a
// command from an operation and its fields, from the console's own table.

// The imports run in this order: clang-format leaves them as they are.
// clang-format off
import { $ } from './elementos.js';
import { comoPalavra } from './palavras.js';
import { aoMudarIdioma, escreveNota, t } from './textos.js';
// clang-format on

// Runs lines (the runner's executa): given by ligaLinhaDeComando.
let executa = null;

// The lines typed, and which of them ↑ and ↓ have reached (its length:
// past the last, an empty line).
const historico = [];
let noHistorico = 0;

// A line from the reader: into the history (not twice in a row), then run.
export function executaComando(linha)
{
    if (linha.trim() !== '' && historico[historico.length - 1] !== linha)
        historico.push(linha);
    noHistorico = historico.length;
    executa([linha], true);
}

// `executa(linhas, sozinha)` runs lines in the session.
export function ligaLinhaDeComando(executaLinhas)
{
    executa = executaLinhas;
    const entrada = $('comando');
    $('linha-de-comando').addEventListener('submit', (evento) => {
        evento.preventDefault();
        executaComando(entrada.value);
        entrada.value = '';
    });
    entrada.addEventListener('keydown', (evento) => {
        if (evento.key !== 'ArrowUp' && evento.key !== 'ArrowDown')
            return;
        evento.preventDefault();
        const sentido = evento.key === 'ArrowUp' ? -1 : 1;
        noHistorico = Math.min(historico.length, Math.max(0, noHistorico + sentido));
        entrada.value = historico[noHistorico] ?? '';
    });
}

// The form's inputs for each argument kind after the list: a matricula and
// a position share one, whose label says which the operation takes.
const ENTRADAS = {
    matricula: ['f-numero'],
    posicao: ['f-numero'],
    nome: ['f-nome'],
    nota: ['f-n1', 'f-n2', 'f-n3'],
    arquivo: ['f-arquivo'],
};

// The operations the form offers: every command that acts on one list, each
// with the kinds of its arguments after the list, in order, each kind once.
const operacoes = new Map();

// The form's List field names the list that the last line created or used.
export function segueALista(nome)
{
    const campo = $('f-lista');
    if (campo.value === nome)
        return;
    campo.value = nome;
    campo.dispatchEvent(new Event('input', { bubbles: true }));
}

// The operations that make their list: the form never creates one first.
const CRIAM = new Set(['cria_lista', 'carrega_lista']);

// `comandos`: the console's command table (ponte.js); `existe(nome)`:
// whether the session holds list `nome`. On a list that does not exist yet,
// the form creates it first, with a line of its own.
export function ligaFormulario(comandos, existe)
{
    for (const c of comandos) {
        if (c.argumentos[0] === 'lista')
            operacoes.set(c.nome, [...new Set(c.argumentos.slice(1))]);
    }
    const escolha = $('f-operacao');
    for (const nome of operacoes.keys())
        escolha.append(new Option(nome, nome));
    escolha.value = 'insere_lista_final';
    const mostraCampos = () => {
        const usadas = new Set(operacoes.get(escolha.value).flatMap((tipo) => ENTRADAS[tipo] ?? []));
        for (const rotulo of document.querySelectorAll('#formulario [data-campo]')) {
            const entradas = [...rotulo.querySelectorAll('input')];
            rotulo.hidden = rotulo.dataset.campo !== 'lista' && !entradas.some((e) => usadas.has(e.id));
        }
        $('f-numero-rotulo').textContent =
            t(operacoes.get(escolha.value).includes('posicao') ? 'posicao' : 'matricula');
        $('f-uso').textContent = linhasDoFormulario(existe).join('\n');
    };
    escolha.addEventListener('change', mostraCampos);
    aoMudarIdioma(() => {
        escreveNotasComAMarca();
        mostraCampos();
    });
    $('formulario').addEventListener('input', mostraCampos);
    $('formulario').addEventListener('submit', (evento) => {
        evento.preventDefault();
        const linhas = linhasDoFormulario(existe);
        const linha = linhas[linhas.length - 1];
        $('comando').value = linha;
        if (linhas.length > 1)
            executaComando(linhas[0]);
        executaComando(linha);
        $('comando').value = '';
        $('f-uso').textContent = linha;
    });
    mostraCampos();
}

// The grades in the form written with the page's decimal mark (the console
// takes either on a command line).
function escreveNotasComAMarca()
{
    for (const id of ENTRADAS.nota) {
        const campo = $(id);
        if (/^\d+[.,]\d+$/.test(campo.value))
            campo.value = escreveNota(campo.value.replace(',', '.'));
    }
}

// The lines the form runs: its command, after `cria_lista` when its list
// does not exist yet.
function linhasDoFormulario(existe)
{
    const linha = escreveComando();
    const lista = $('f-lista').value.trim();
    if (CRIAM.has($('f-operacao').value) || lista === '' || lista === 'NULL' || existe(lista))
        return [linha];
    return [`cria_lista ${comoPalavra(lista)}`, linha];
}

// The command of the form's operation and fields, as the console reads it.
function escreveComando()
{
    const operacao = $('f-operacao').value;
    const partes = [operacao, comoPalavra($('f-lista').value.trim())];
    for (const tipo of operacoes.get(operacao)) {
        for (const id of ENTRADAS[tipo] ?? []) {
            // A name and a file name are taken as typed, blanks and all.
            const valor = tipo === 'nome' || tipo === 'arquivo' ? $(id).value : $(id).value.trim();
            partes.push(comoPalavra(valor));
        }
    }
    return partes.join(' ');
}
