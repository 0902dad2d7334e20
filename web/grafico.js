// SPDX-License-Identifier: MIT
// The chart of what each line cost: for every line that named a list and
// ran, the records it moved (a solid bar) and, stacked on them, the records
// it examined (a hatched bar), with a mark at the size its list had before
// the line, all on one scale. The operations that shift records climb with
// that mark; the others stay near the floor. It is inline SVG, drawn once
// after each batch of lines, with the same numbers in a table beside it.

// The imports run in this order: clang-format leaves them as they are.
// clang-format off
import { custosDasLinhas } from './custos.js';
import { $ } from './elementos.js';
import { CLASSES } from './passos.js';
import { aoMudarIdioma, t, tn } from './textos.js';
// clang-format on

// A long session shows its last lines only: the chart stays readable, and
// drawing it stays cheap however many lines ran.
export const MAXIMO_DE_BARRAS = 100;

// The drawing's own units (the SVG scales to its box).
const LARGURA = 720;
const ALTURA = 260;
const MARGEM = {
    esquerda: 46,
    direita: 10,
    topo: 36,
    baixo: 38
};
// Slots for at least this many bars: a few lines do not make giant bars.
const VAGAS_MINIMAS = 12;
const ROTULOS_DE_LINHA = 12;  // at most this many line numbers under the bars

const escapa = (texto) => String(texto).replace(/[&<>"]/g, (c) => `&#${c.charCodeAt(0)};`);
const arredonda = (v) => Math.round(v * 100) / 100;

// A round interval between the marks of the records' axis: 1, 2 or 5 times
// a power of ten, and at least one record, so that `maximo` spans at most
// `quantos` of them.
function intervaloDoEixo(maximo, quantos = 5)
{
    const bruto = maximo / quantos;
    const potencia = 10 ** Math.floor(Math.log10(bruto));
    const intervalo = [1, 2, 5, 10].map((m) => m * potencia).find((p) => p >= bruto);
    return Math.max(1, intervalo);
}

// What the cost class of a bar's operation predicts for the size its list
// had: work about that size (O(n)), or the same at any size (O(1)); null
// for an operation without a class.
function previsao(b)
{
    const classe = CLASSES[b.operacao];
    if (classe === undefined)
        return null;
    return classe === 'n' ? { classe: 'O(n)', valor: `~${b.tamanho}`, texto: t('previsto_n', b.tamanho) }
                          : { classe: 'O(1)', valor: t('previsto_1_curto'), texto: t('previsto_1') };
}

// The words of one bar: its tooltip, and the chart's accessible name.
const intitulaBarra = (b) => t('custos_barra', b.numero, b.operacao, b.lista, b.movidos, b.examinados, b.tamanho);

// Beside each bar, when the bars are few enough to leave room for it, its
// class and what the class predicts, above the bar and the size's mark.
const ROTULOS_DE_CLASSE = 24;

function rotulaClasse(b, centro, topo)
{
    const prevista = previsao(b);
    if (prevista === null)
        return '';
    return `<text class="previsto" data-linha="${b.numero}" data-classe="${prevista.classe}" x="${
               arredonda(centro)}" y="${arredonda(topo - 16)}" text-anchor="middle">` +
           `<tspan x="${arredonda(centro)}">${prevista.classe}</tspan>` +
           `<tspan x="${arredonda(centro)}" dy="10">${escapa(prevista.valor)}</tspan></text>`;
}

function resumeBarras(barras)
{
    let movidos = 0;
    let examinados = 0;
    let maior = 0;
    for (const b of barras) {
        movidos += b.movidos;
        examinados += b.examinados;
        maior = Math.max(maior, b.tamanho);
    }
    return tn('custos_resumo', barras.length, movidos, examinados, maior);
}

// The SVG of `barras` (the lines' costs, in order).
function desenhaSvg(barras)
{
    const maximo = Math.max(1, ...barras.map((b) => Math.max(b.movidos + b.examinados, b.tamanho)));
    const intervalo = intervaloDoEixo(maximo);
    const topo = Math.ceil(maximo / intervalo) * intervalo;
    const larguraUtil = LARGURA - MARGEM.esquerda - MARGEM.direita;
    const alturaUtil = ALTURA - MARGEM.topo - MARGEM.baixo;
    const porRegistro = alturaUtil / topo;
    const base = MARGEM.topo + alturaUtil;
    const vaga = larguraUtil / Math.max(barras.length, VAGAS_MINIMAS);
    const larguraDaBarra = vaga * 0.64;
    const direita = LARGURA - MARGEM.direita;
    const partes = [];
    for (let v = 0; v <= topo; v += intervalo) {
        const y = arredonda(base - v * porRegistro);
        if (v > 0)
            partes.push(`<line class="grade" x1="${MARGEM.esquerda}" x2="${direita}" y1="${y}" y2="${y}"/>`);
        partes.push(`<text class="marca" x="${MARGEM.esquerda - 6}" y="${y + 4}" text-anchor="end">${v}</text>`);
    }
    const cada = Math.ceil(barras.length / ROTULOS_DE_LINHA);
    barras.forEach((b, i) => {
        const centro = MARGEM.esquerda + (i + 0.5) * vaga;
        const x = arredonda(centro - larguraDaBarra / 2);
        const largura = arredonda(larguraDaBarra);
        const alturaMovidos = arredonda(b.movidos * porRegistro);
        const alturaExaminados = arredonda(b.examinados * porRegistro);
        const yTamanho = arredonda(base - b.tamanho * porRegistro);
        partes.push(
            `<g class="barra" data-linha="${b.numero}" data-operacao="${b.operacao}" data-lista="${escapa(b.lista)}"` +
                ` data-movidos="${b.movidos}" data-examinados="${b.examinados}" data-tamanho="${b.tamanho}">` +
                `<title>${escapa(intitulaBarra(b))}</title>` +
                `<rect class="movidos" x="${x}" y="${arredonda(base - alturaMovidos)}" width="${largura}" height="${
                    alturaMovidos}"/>` +
                `<rect class="examinados" x="${x}" y="${arredonda(base - alturaMovidos - alturaExaminados)}"` +
                ` width="${largura}" height="${alturaExaminados}"/>` +
                `<path class="tamanho" d="M${arredonda(centro - vaga * 0.45)} ${yTamanho}h${
                    arredonda(vaga * 0.9)}"/></g>`,
        );
        if (barras.length <= ROTULOS_DE_CLASSE)
            partes.push(rotulaClasse(b, centro, Math.min(yTamanho, base - alturaMovidos - alturaExaminados)));
        if (i % cada === 0)
            partes.push(`<text class="marca" x="${arredonda(centro)}" y="${base + 14}" text-anchor="middle">${
                b.numero}</text>`);
    });
    return (
        `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${LARGURA} ${ALTURA}" role="img" aria-label="${
            escapa(resumeBarras(barras))}">` +
        '<defs><pattern id="hachura-custos" width="4" height="4" patternUnits="userSpaceOnUse"' +
        ' patternTransform="rotate(45)">' +
        '<line x1="1" y1="0" x2="1" y2="4"/></pattern></defs>' + partes.join('') +
        `<line class="eixo" x1="${MARGEM.esquerda}" x2="${MARGEM.esquerda}" y1="${MARGEM.topo}" y2="${base}"/>` +
        `<line class="eixo" x1="${MARGEM.esquerda}" x2="${direita}" y1="${base}" y2="${base}"/>` +
        `<text class="titulo-eixo" x="12" y="${MARGEM.topo + alturaUtil / 2}" text-anchor="middle"` +
        ` transform="rotate(-90 12 ${MARGEM.topo + alturaUtil / 2})">${escapa(t('custos_eixo_registros'))}</text>` +
        `<text class="titulo-eixo" x="${MARGEM.esquerda + larguraUtil / 2}" y="${ALTURA - 4}" text-anchor="middle">` +
        `${escapa(t('custos_eixo_linhas'))}</text></svg>`);
}

const escreveLinhaDaTabela = (b) =>
    `<tr data-linha="${b.numero}"><td>${b.numero}</td><td><code>${b.operacao}</code></td><td>${escapa(b.lista)}</td>` +
    `<td>${b.tamanho}</td><td>${b.movidos}</td><td>${b.examinados}</td><td>${
        escapa(previsao(b)?.texto ?? '')}</td></tr>`;

// The lines' costs drawn last, and how many they were: lines that added
// nothing to them leave the chart as it is.
let desenhada = null;
let barrasDesenhadas = -1;

// Draws what the session's lines cost (custos.js): the chart and its table,
// or the note that nothing ran yet. Unless `sempre`, only when a line was
// added, or a session started, since it was last drawn.
export function desenhaCustos(sempre = false)
{
    const todas = custosDasLinhas();
    if (!sempre && todas === desenhada && todas.length === barrasDesenhadas)
        return;
    desenhada = todas;
    barrasDesenhadas = todas.length;
    const barras = todas.slice(-MAXIMO_DE_BARRAS);
    const vazio = barras.length === 0;
    $('custos-vazio').hidden = !vazio;
    $('custos-grafico').hidden = vazio;
    $('custos-como-tabela').hidden = vazio;
    const observacao = $('custos-nota');
    observacao.hidden = todas.length <= barras.length;
    observacao.textContent = observacao.hidden ? '' : t('custos_ultimas', barras.length, todas.length);
    $('custos-grafico').innerHTML = vazio ? '' : desenhaSvg(barras);
    tabelaEmDia = false;
    if ($('custos-como-tabela').open)
        preencheTabela();
}

// The table is filled when it is open, or opened: closed, it costs nothing
// at each line.
let tabelaEmDia = false;

function preencheTabela()
{
    if (tabelaEmDia)
        return;
    $('tabela-custos').tBodies[0].innerHTML =
        custosDasLinhas().slice(-MAXIMO_DE_BARRAS).map(escreveLinhaDaTabela).join('');
    tabelaEmDia = true;
}

// The chart's words follow the page's language.
export function ligaGrafico()
{
    $('custos-como-tabela').addEventListener('toggle', () => {
        if ($('custos-como-tabela').open)
            preencheTabela();
    });
    aoMudarIdioma(() => desenhaCustos(true));
}
