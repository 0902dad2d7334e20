// SPDX-License-Identifier: MIT
// Running lines as the console reads them, in the session's module: the
// transcript and the errors they print, the lines pane (the `Diario`), the
// files they save and the picture after them.

import { $, diario, estado, figura, modulo } from './estado.js';
import { mostraArquivo } from './arquivos.js';
import { confere, custo, passosDe, reproduz } from './passos.js';
import { aoMudarIdioma, t, tn } from './textos.js';
import { desenhaCustos } from './grafico.js';
import { esqueceDivergencias, mostraDivergencia, terminaToque, tocaPassos } from './passo_a_passo.js';

function animacaoLigada() {
    return $('animar').checked;
}

// A session with no list, no line run and no cost yet; what ran before
// stays in the panes.
function recomecaSessao() {
    modulo.inicia();
    estado.numero = 0;
    estado.custos.clear();
    estado.historicoDeCustos = [];
    sombras.clear();
    figura.desenha([], null, false);
    desenhaCustos();
}

export function novaSessao() {
    terminaToque();
    esqueceDivergencias();
    estado.passo = 0; // a script run a line at a time starts again
    $('roteiro-posicao').textContent = '';
    estado.saida = '';
    estado.erros = '';
    $('transcript').textContent = '';
    $('erros').textContent = '';
    $('linhas').textContent = '';
    recomecaSessao();
}

// Text for a pane, in blocks of a few dozen lines that the browser lays out
// only when they are scrolled into view (a thousand lines would otherwise be
// laid out whole after every command).
const LINHAS_POR_BLOCO = 40;
function emBlocos(texto) {
    const pedaco = document.createDocumentFragment();
    let inicio = 0;
    while (inicio < texto.length) {
        let fim = inicio;
        for (let n = 0; n < LINHAS_POR_BLOCO && fim < texto.length; ++n) {
            const quebra = texto.indexOf('\n', fim);
            fim = quebra < 0 ? texto.length : quebra + 1;
        }
        const bloco = document.createElement('span');
        bloco.className = 'bloco';
        bloco.textContent = texto.slice(inicio, fim);
        pedaco.append(bloco);
        inicio = fim;
    }
    return pedaco;
}

// What a line printed, as the lines pane shows it after the line.
function resultado(saida) {
    if (saida === '') return '';
    const linhas = saida.endsWith('\n') ? saida.slice(0, -1).split('\n') : saida.split('\n');
    return linhas.length === 1 ? ` → ${linhas[0]}` : ` → ${tn('linhas_impressas', linhas.length)}`;
}

// The lines pane: plain numbered text for lines that ran, each with its
// result; an element for each refused line, with its error under it.
export class Diario {
    constructor(raiz) {
        this.raiz = raiz;
        this.pendentes = []; // the lines not yet in the pane
    }

    // A line that ran shows its result beside it (what it printed, when
    // that is one line; else how many lines); a refused one, its reason
    // under it. A long line wraps under its text, not under its number.
    linha(numero, linha, desfecho, erro, saida) {
        const rotulo = `${String(numero).padStart(4)}  `;
        const item = document.createElement('span');
        item.className = 'linha';
        if (desfecho !== 'recusado' && desfecho !== 'falhou') {
            item.textContent = `${rotulo}${linha}${resultado(saida)}\n`;
        } else {
            item.classList.add('recusada');
            item.dataset.linha = String(numero);
            const comando = document.createElement('span');
            comando.className = 'comando';
            comando.textContent = linha;
            const motivo = document.createElement('span');
            motivo.className = 'motivo';
            motivo.textContent = `${erro.trimEnd().replace(/^<web>:\d+: /, '')}\n`; // its number is beside the line
            item.append(rotulo, comando, motivo);
        }
        this.pendentes.push(item);
    }

    aviso(texto) {
        const item = document.createElement('span');
        item.className = 'linha aviso';
        item.textContent = `${texto}\n`;
        this.pendentes.push(item);
    }

    // The pending lines into the pane, in blocks laid out only when in view.
    mostra() {
        const pedaco = document.createDocumentFragment();
        for (let i = 0; i < this.pendentes.length; i += LINHAS_POR_BLOCO) {
            const bloco = document.createElement('span');
            bloco.className = 'bloco';
            bloco.append(...this.pendentes.slice(i, i + LINHAS_POR_BLOCO));
            pedaco.append(bloco);
        }
        this.pendentes = [];
        this.raiz.append(pedaco);
    }
}

// The commands whose first argument is a list, from the console's table.
let sobreUmaLista = null;

// The operation, the list and the words after it of a line (as the module
// read it) that names a list (not the null handle); else null.
function listaNomeada(lida) {
    sobreUmaLista ??= new Set(modulo.comandos().filter((c) => c.argumentos[0] === 'lista').map((c) => c.nome));
    if (lida === null) return null;
    const { palavras } = lida;
    if (palavras.length < 2 || !sobreUmaLista.has(palavras[0]) || palavras[1] === 'NULL') return null;
    return { operacao: palavras[0], nome: palavras[1], argumentos: palavras.slice(2) };
}

// Each list as the steps of the lines that named it leave it (matricula and
// name are what the steps decide), kept beside the module's so that a line
// costs no read of the module; checked against the module's lists after the
// lines. A list that a file filled is read from the module when next named.
const sombras = new Map();

// What a line that ran cost its list, from the list before it (its shadow;
// empty for the list that cria_lista or carrega_lista makes) and the
// module's result; the session's history keeps it with that list's size.
// The steps it took, for step by step; null when the list is gone.
function registraCusto(nomeada, saida, numero) {
    const { operacao, nome, argumentos } = nomeada;
    const nova = operacao === 'cria_lista' || operacao === 'carrega_lista';
    const antes = nova ? [] : (sombras.get(nome) ?? modulo.registros(nome));
    const lido = /^(-?\d+)\n/.exec(saida);
    const passos = antes === null ? [] : passosDe(operacao, antes, argumentos, lido ? Number(lido[1]) : null);
    const gasto = custo(passos);
    estado.historicoDeCustos.push({ numero, operacao, lista: nome, tamanho: antes?.length ?? 0, ...gasto });
    if (operacao === 'libera_lista' || antes === null) {
        sombras.delete(nome);
        estado.custos.delete(nome);
        return null;
    }
    estado.custos.set(nome, gasto);
    if (operacao === 'carrega_lista') sombras.set(nome, modulo.registros(nome)); // the file's records
    else if (passos.some((p) => p.tipo !== 'examina')) sombras.set(nome, reproduz(antes, passos));
    else sombras.set(nome, antes);
    return { nome, operacao, passos };
}

// The form's List field names the list that the last line created or used.
function segueALista(nome) {
    const campo = $('f-lista');
    if (campo.value === nome) return;
    campo.value = nome;
    campo.dispatchEvent(new Event('input', { bubbles: true }));
}

// The steps replayed must give, slot by slot, the lists the module holds.
function confereSombras(fotografia, numero) {
    for (const lista of fotografia) {
        const sombra = sombras.get(lista.nome);
        if (sombra === undefined || confere(sombra, [], lista.registros)) continue;
        diario.aviso(t('divergencia', numero, lista.nome));
        mostraDivergencia(numero, lista.nome);
        $('listas').dataset.divergencia = lista.nome;
        sombras.delete(lista.nome);
    }
}

// The status line, a polite live region, says once what the lines just run
// did: one line's result, or how many lines ran and were refused. The last
// announcement is said again in the other language when it changes.
let anuncio = null;
aoMudarIdioma(() => anuncio && ($('estado').textContent = anuncio()));

function anuncia(resultados) {
    if (resultados.length === 0) return;
    anuncio = () => comoAnuncio(resultados);
    delete $('estado').dataset.t; // no longer "Ready."
    $('estado').textContent = anuncio();
}

const motivoCurto = (erro) => erro.trim().split('\n')[0].replace(/^<[^>]*>:\d+:\s*/, '');

function comoAnuncio(resultados) {
    if (resultados.length > 1) {
        const recusadas = resultados.filter((r) => r.desfecho === 'recusado' || r.desfecho === 'falhou').length;
        return tn('anuncio_linhas', resultados.length) + (recusadas > 0 ? tn('anuncio_recusadas', recusadas) : '');
    }
    const [{ numero, linha, desfecho, saida, erro }] = resultados;
    if (desfecho === 'recusado' || desfecho === 'falhou') return t('anuncio_recusada', numero, motivoCurto(erro));
    if (desfecho === 'sair') return t('sessao_encerrada');
    if (saida !== '') return `${linha.trim()}${resultado(saida)}`; // as the lines pane shows it
    if (/^\s*(#|$)/.test(linha)) return t('anuncio_nada', numero);
    return t('anuncio_feito', linha.trim());
}

// Runs lines in order as the console reads them: each gets the next line
// number, `sair` ends the session. In the picture, each list shows what the
// last line that changed it did: its records are read just before that line.
// A line run alone (`sozinha`) is played step by step when that is on.
export function executaLinhas(linhas, sozinha = false) {
    terminaToque();
    const lidas = linhas.map((linha) => modulo.leLinha(linha));
    const ultimaMudanca = new Map();
    lidas.forEach((lida, i) => {
        if (lida?.altera != null) ultimaMudanca.set(lida.altera, i);
    });
    const pontos = new Map();
    for (const [nome, i] of ultimaMudanca) pontos.set(i, [...(pontos.get(i) ?? []), nome]);
    const antes = new Map();
    let listaUsada = null; // the list that the form follows, once the lines ran
    let registrado = null; // the steps of the last line, for step by step
    let saidaNova = '';
    let errosNovos = '';
    const resultados = [];
    const termina = () => {
        if (listaUsada !== null) segueALista(listaUsada);
        anuncia(resultados);
        estado.saida += saidaNova;
        estado.erros += errosNovos;
        diario.mostra();
        if (saidaNova !== '') $('transcript').append(emBlocos(saidaNova));
        if (errosNovos !== '') $('erros').append(errosNovos);
    };
    for (let i = 0; i < linhas.length; ++i) {
        if (pontos.has(i)) {
            const fotografia = modulo.fotografa();
            for (const nome of pontos.get(i)) antes.set(nome, fotografia.find((l) => l.nome === nome)?.registros ?? []);
        }
        const numero = ++estado.numero;
        const nomeada = listaNomeada(lidas[i]);
        const { desfecho, saida, erro, gravou } = modulo.executa(linhas[i], numero);
        if (nomeada !== null && desfecho === 'feito') {
            registrado = registraCusto(nomeada, saida, numero);
            if (nomeada.operacao !== 'libera_lista') listaUsada = nomeada.nome;
        }
        saidaNova += saida;
        errosNovos += erro;
        diario.linha(numero, linhas[i], desfecho, erro, saida);
        resultados.push({ numero, linha: linhas[i], desfecho, saida, erro });
        if (gravou) for (const nome of modulo.gravados()) mostraArquivo(nome);
        if (desfecho === 'sair' || desfecho === 'falhou') {
            diario.aviso(t(desfecho === 'sair' ? 'sessao_encerrada' : 'nova_sessao_comeca'));
            termina();
            recomecaSessao();
            rolaParaOFim();
            return i + 1;
        }
    }
    const fotografia = modulo.fotografa();
    confereSombras(fotografia, estado.numero);
    termina();
    desenhaCustos(); // before the picture, whose animation reads the laid-out page
    if (!(sozinha && tocaPassos(registrado, fotografia, antes))) figura.desenha(fotografia, antes, animacaoLigada());
    rolaParaOFim();
    return linhas.length;
}

// The panes show their last lines; once everything is drawn, so that the
// page is laid out once.
function rolaParaOFim() {
    for (const painel of [$('linhas'), $('transcript')]) painel.scrollTop = painel.scrollHeight;
}

// A script's lines, with or without carriage returns, and no empty last line.
export const divide = (texto) => {
    const linhas = texto.split('\n').map((l) => (l.endsWith('\r') ? l.slice(0, -1) : l));
    if (linhas.length > 0 && linhas[linhas.length - 1] === '') linhas.pop();
    return linhas;
};

// For the page's tests: list `nome`'s shadow copy with its first matricula
// changed, as a wrong step would leave it; whether there was one to change.
export function estragaSombra(nome) {
    const sombra = sombras.get(nome);
    if (sombra === undefined || sombra.length === 0) return false;
    sombras.set(nome, [[sombra[0][0] + 1, ...sombra[0].slice(1)], ...sombra.slice(1)]);
    return true;
}
