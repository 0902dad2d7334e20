// SPDX-License-Identifier: MIT
// Running lines as the console reads them, in the session's module: the
// transcript and the errors they print, the lines pane (the `Diario`), the
// files they save and the picture after them.

import { $, diario, estado, figura, modulo } from './estado.js';
import { mostraArquivo } from './arquivos.js';
import { confere, custo, passosDe, reproduz } from './passos.js';
import { aoMudarIdioma, t, tn } from './textos.js';

function animacaoLigada() {
    return $('animar').checked;
}

export function novaSessao() {
    modulo.inicia();
    estado.numero = 0;
    estado.passo = 0; // a script run a line at a time starts again
    $('roteiro-posicao').textContent = '';
    estado.custos.clear();
    sombras.clear();
    estado.saida = '';
    estado.erros = '';
    $('transcript').textContent = '';
    $('erros').textContent = '';
    $('linhas').textContent = '';
    figura.desenha([], null, false);
}

// The lines pane: plain numbered text for lines that ran, an element for
// each refused line with its error beside it.
export class Diario {
    constructor(raiz) {
        this.raiz = raiz;
        this.pedaco = document.createDocumentFragment();
        this.texto = '';
    }

    linha(numero, linha, desfecho, erro) {
        const rotulo = `${String(numero).padStart(4)}  `;
        if (desfecho !== 'recusado' && desfecho !== 'falhou') {
            this.texto += `${rotulo}${linha}\n`;
            return;
        }
        this.fecha();
        const item = document.createElement('span');
        item.className = 'recusada';
        item.dataset.linha = String(numero);
        const comando = document.createElement('span');
        comando.className = 'comando';
        comando.textContent = linha;
        const motivo = document.createElement('span');
        motivo.className = 'motivo';
        motivo.textContent = erro.trimEnd();
        item.append(rotulo, comando, '  ', motivo, '\n');
        this.pedaco.append(item);
    }

    aviso(texto) {
        this.fecha();
        const item = document.createElement('span');
        item.className = 'aviso';
        item.textContent = `${texto}\n`;
        this.pedaco.append(item);
    }

    fecha() {
        if (this.texto !== '') this.pedaco.append(this.texto);
        this.texto = '';
    }

    mostra() {
        this.fecha();
        this.raiz.append(this.pedaco);
        this.pedaco = document.createDocumentFragment();
        this.raiz.scrollTop = this.raiz.scrollHeight;
    }
}

// The commands whose first argument is a list, from the console's table.
let sobreUmaLista = null;

// The operation, the list and the words after it of a line that names a
// list (not the null handle); else null.
function listaNomeada(linha) {
    sobreUmaLista ??= new Set(modulo.comandos().filter((c) => c.argumentos[0] === 'lista').map((c) => c.nome));
    const primeira = /^\s*([a-z_]+)\s/.exec(linha);
    if (primeira === null || !sobreUmaLista.has(primeira[1])) return null;
    const palavras = modulo.palavras(linha);
    if (palavras === null || palavras.length < 2 || palavras[0] !== primeira[1] || palavras[1] === 'NULL') return null;
    return { operacao: palavras[0], nome: palavras[1], argumentos: palavras.slice(2) };
}

// Each list as the steps of the lines that named it leave it (matricula and
// name are what the steps decide), kept beside the module's so that a line
// costs no read of the module; checked against the module's lists after the
// lines. A list that a file filled is read from the module when next named.
const sombras = new Map();

// What a line that ran cost its list, from the list before it and the
// module's result.
function registraCusto(nomeada, saida) {
    const { operacao, nome, argumentos } = nomeada;
    if (operacao === 'libera_lista' || operacao === 'carrega_lista') sombras.delete(nome);
    if (operacao === 'cria_lista') sombras.set(nome, []);
    let antes = sombras.get(nome);
    if (antes === undefined) {
        antes = modulo.registros(nome);
        if (antes === null) {
            estado.custos.delete(nome);
            return;
        }
    }
    const lido = /^(-?\d+)\n/.exec(saida);
    const passos = passosDe(operacao, antes, argumentos, lido ? Number(lido[1]) : null);
    estado.custos.set(nome, custo(passos));
    sombras.set(nome, passos.some((p) => p.tipo !== 'examina') ? reproduz(antes, passos) : antes);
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
        diario.aviso(`line ${numero}: the steps do not give list ${lista.nome} as the module holds it`);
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
    if (desfecho === 'sair') return t('anuncio_sair');
    const impressas = saida.trimEnd() === '' ? [] : saida.trimEnd().split('\n');
    if (impressas.length === 0 && /^\s*(#|$)/.test(linha)) return t('anuncio_nada', numero);
    if (impressas.length === 0) return t('anuncio_feito', linha.trim());
    if (impressas.length === 1) return t('anuncio_saida', linha.trim(), impressas[0]);
    return tn('anuncio_impressas', impressas.length, linha.trim());
}

// Runs lines in order as the console reads them: each gets the next line
// number, `sair` ends the session. In the picture, each list shows what the
// last line that changed it did: its records are read just before that line.
export function executaLinhas(linhas) {
    const ultimaMudanca = new Map();
    linhas.forEach((linha, i) => {
        const nome = modulo.listaAlterada(linha);
        if (nome !== null) ultimaMudanca.set(nome, i);
    });
    const pontos = new Map();
    for (const [nome, i] of ultimaMudanca) pontos.set(i, [...(pontos.get(i) ?? []), nome]);
    const antes = new Map();
    let saidaNova = '';
    let errosNovos = '';
    const resultados = [];
    const termina = () => {
        anuncia(resultados);
        estado.saida += saidaNova;
        estado.erros += errosNovos;
        diario.mostra();
        $('transcript').textContent = estado.saida;
        $('erros').textContent = estado.erros;
        $('transcript').scrollTop = $('transcript').scrollHeight;
    };
    for (let i = 0; i < linhas.length; ++i) {
        if (pontos.has(i)) {
            const fotografia = modulo.fotografa();
            for (const nome of pontos.get(i)) antes.set(nome, fotografia.find((l) => l.nome === nome)?.registros ?? []);
        }
        const numero = ++estado.numero;
        const nomeada = listaNomeada(linhas[i]);
        const { desfecho, saida, erro, gravou } = modulo.executa(linhas[i], numero);
        if (nomeada !== null && desfecho === 'feito') {
            registraCusto(nomeada, saida);
            if (nomeada.operacao !== 'libera_lista') segueALista(nomeada.nome);
        }
        saidaNova += saida;
        errosNovos += erro;
        diario.linha(numero, linhas[i], desfecho, erro);
        resultados.push({ numero, linha: linhas[i], desfecho, saida, erro });
        if (gravou) for (const nome of modulo.gravados()) mostraArquivo(nome);
        if (desfecho === 'sair' || desfecho === 'falhou') {
            diario.aviso(desfecho === 'sair' ? 'sair: the session ended; a new one starts.' : 'A new session starts.');
            termina();
            modulo.inicia();
            estado.numero = 0;
            estado.custos.clear();
            sombras.clear();
            figura.desenha([], null, false);
            return i + 1;
        }
    }
    const fotografia = modulo.fotografa();
    confereSombras(fotografia, estado.numero);
    termina();
    figura.desenha(fotografia, antes, animacaoLigada());
    return linhas.length;
}

// A script's lines, with or without carriage returns, and no empty last line.
export const divide = (texto) => {
    const linhas = texto.split('\n').map((l) => (l.endsWith('\r') ? l.slice(0, -1) : l));
    if (linhas.length > 0 && linhas[linhas.length - 1] === '') linhas.pop();
    return linhas;
};
