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
    vaga_cheia: ['Position {1}: {2}, {3}, grades {4} {5} {6}', 'Posição {1}: {2}, {3}, notas {4} {5} {6}'],
    vaga_livre: ['Position {1}: free', 'Posição {1}: livre'],
    marca_mudou: ['; changed by the last change', '; alterada pela última mudança'],
    marca_moveu: ['; moved from position {1}', '; veio da posição {1}'],
    marca_esvaziada: ['; emptied by the last change', '; esvaziada pela última mudança'],
    legenda_saidos: ['Above the slots, the records that the last change took out.',
        'Acima das vagas, os registros que a última mudança tirou da lista.'],
    saidos: { um: ['Removed: {2}', 'Removido: {2}'], varios: ['Removed ({1}): {2}', 'Removidos ({1}): {2}'] },
    anuncio_saida: ['{1} → {2}', '{1} → {2}'],
    anuncio_feito: ['{1}: done', '{1}: feito'],
    anuncio_nada: ['line {1}: nothing to run', 'linha {1}: nada a executar'],
    anuncio_impressas: { um: ['{2} → {1} line printed', '{2} → {1} linha impressa'],
        varios: ['{2} → {1} lines printed', '{2} → {1} linhas impressas'] },
    anuncio_recusada: ['line {1} refused: {2}', 'linha {1} recusada: {2}'],
    anuncio_sair: ['sair: the session ended; a new one starts.', 'sair: a sessão terminou; uma nova começa.'],
    anuncio_linhas: { um: ['1 line ran', '1 linha executada'], varios: ['{1} lines ran', '{1} linhas executadas'] },
    anuncio_recusadas: { um: [', 1 refused', ', 1 recusada'], varios: [', {1} refused', ', {1} recusadas'] },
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
