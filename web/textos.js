// SPDX-License-Identifier: MIT
// The page's own words, in English and in Brazilian Portuguese, and the
// language the page speaks. The console's messages are not here: the module
// translates those from the console's catalogue (ponte.js asks it to).
//
// Each entry is [English, Portuguese]; {1}, {2}… stand for values. An entry
// whose words depend on a count is { um: [...], varios: [...] }. In the page,
// an element with data-t="key" takes the entry as its content (entries may
// hold markup: they are the page's own), and data-t-placeholder, data-t-title
// and data-t-aria-label set those attributes.

const TEXTOS = {
    titulo: ['ListaSequencial playground', 'Playground da ListaSequencial'],
    carregando: ['Loading the module…', 'Carregando o módulo…'],
    modulo_falhou: ['The module could not be loaded: {1}', 'Não foi possível carregar o módulo: {1}'],
    pronto: ['Ready.', 'Pronto.'],

    // The chart of what each line cost (grafico.js).
    custos_titulo: ['What each line cost', 'O custo de cada linha'],
    custos_explica: [
        'One bar for each line that named a list and ran: the records it moved, and on top of them the records it ' +
            'examined; the mark across the bar is the size of its list before the line. The operations that shift ' +
            'records climb with the mark; the others stay near the floor.',
        'Uma barra para cada linha que usou uma lista e foi executada: os registros que ela moveu e, em cima deles, ' +
            'os que examinou; o traço sobre a barra é o tamanho da lista antes da linha. As operações que deslocam ' +
            'registros sobem junto com o traço; as outras ficam lá embaixo.',
    ],
    custos_movidos: ['moved', 'movidos'],
    custos_examinados: ['examined', 'examinados'],
    custos_tamanho: ['size of the list before the line', 'tamanho da lista antes da linha'],
    custos_vazio: [
        'No line has named a list yet: each one that runs adds a bar here.',
        'Nenhuma linha usou uma lista ainda: cada uma que for executada acrescenta uma barra aqui.',
    ],
    custos_ultimas: [
        'The chart and the table show the last {1} of the session\'s {2} lines.',
        'O gráfico e a tabela mostram as últimas {1} das {2} linhas da sessão.',
    ],
    custos_barra: [
        'line {1}: {2} {3} — {4} moved, {5} examined, list of {6} before it',
        'linha {1}: {2} {3} — movidos: {4}, examinados: {5}, tamanho da lista antes: {6}',
    ],
    custos_resumo: {
        um: [
            'Records moved and examined by 1 line, with the size of its list before it. Moved: {2}; examined: {3}; size: {4}.',
            'Registros movidos e examinados por 1 linha, com o tamanho da lista antes dela. Movidos: {2}; examinados: {3}; tamanho: {4}.',
        ],
        varios: [
            'Records moved and examined by each of {1} lines, with the size of its list before it. ' +
                'Moved in all: {2}; examined in all: {3}; the largest size: {4}.',
            'Registros movidos e examinados por cada uma de {1} linhas, com o tamanho da lista antes de cada uma. ' +
                'Total de movidos: {2}; total de examinados: {3}; maior tamanho: {4}.',
        ],
    },
    custos_eixo_registros: ['records', 'registros'],
    custos_eixo_linhas: ['line', 'linha'],
    custos_tabela: ['The chart as a table', 'O gráfico como tabela'],
    custos_coluna_linha: ['Line', 'Linha'],
    custos_coluna_operacao: ['Operation', 'Operação'],
    custos_coluna_lista: ['List', 'Lista'],
    custos_coluna_tamanho: ['Size before', 'Tamanho antes'],
    custos_coluna_movidos: ['Moved', 'Movidos'],
    custos_coluna_examinados: ['Examined', 'Examinados'],
};

export const IDIOMAS = { en: 'English', 'pt-BR': 'Português' };

// The language the address asks for (#lang=pt-BR or #lang=en), else the
// browser's: Portuguese for any pt, English otherwise.
export function idiomaPedido(pedidoNoEndereco, doNavegador) {
    const pedido = pedidoNoEndereco ?? doNavegador ?? '';
    return /^pt\b/i.test(pedido) ? 'pt-BR' : 'en';
}

export let idioma = 'en';
const ouvintes = [];

// Called again whenever the language changes, and once now.
export function aoMudarIdioma(funcao) {
    ouvintes.push(funcao);
    funcao(idioma);
}

export function usaIdioma(nome) {
    idioma = nome in IDIOMAS ? nome : 'en';
    document.documentElement.lang = idioma;
    for (const funcao of ouvintes) funcao(idioma);
}

const emUso = (par) => par[idioma === 'pt-BR' ? 1 : 0];

const preenche = (modelo, valores) => modelo.replace(/\{(\d)\}/g, (_, i) => String(valores[Number(i) - 1]));

// The entry `chave` in the page's language, with its values in place.
export function t(chave, ...valores) {
    const entrada = TEXTOS[chave];
    if (entrada === undefined) throw new Error(`no text "${chave}"`);
    return preenche(emUso(entrada), valores);
}

// The entry that counts `n` ({1} is n), in the page's language.
export function tn(chave, n, ...valores) {
    const entrada = TEXTOS[chave];
    if (entrada === undefined || !entrada.um) throw new Error(`no counted text "${chave}"`);
    return preenche(emUso(n === 1 ? entrada.um : entrada.varios), [n, ...valores]);
}

const ATRIBUTOS = { tPlaceholder: 'placeholder', tTitle: 'title', tAriaLabel: 'aria-label' };

// Every marked element under `raiz` in the page's language.
export function traduzPagina(raiz = document) {
    for (const elemento of raiz.querySelectorAll('[data-t]')) elemento.innerHTML = t(elemento.dataset.t);
    for (const [dado, atributo] of Object.entries(ATRIBUTOS)) {
        const seletor = `[data-${dado.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`)}]`;
        for (const elemento of raiz.querySelectorAll(seletor)) elemento.setAttribute(atributo, t(elemento.dataset[dado]));
    }
}

// Whether every entry has both languages (the unit test reads this).
export const entradas = () => TEXTOS;
