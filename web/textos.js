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
    passo_a_passo: ['Step by step', 'Passo a passo'],
    passo_velocidade: ['Speed', 'Velocidade'],
    passo_velocidade_valor: ['{1} steps a second', '{1} passos por segundo'],
    passo_pausa: ['Pause', 'Pausar'],
    passo_continua: ['Continue', 'Continuar'],
    passo_dica: [
        'Step by step plays a line run alone: from the command line, the form or <em>Next line</em>. A script run at once is not played.',
        'O passo a passo mostra uma linha executada sozinha: pela linha de comando, pelo formulário ou por <em>Próxima linha</em>. Um roteiro executado de uma vez não é mostrado passo a passo.',
    ],
    algoritmo_titulo: [
        'The plain loop that the module\'s <code>memmove</code> does the work of',
        'O laço simples que faz o mesmo trabalho que o <code>memmove</code> do módulo',
    ],
    passo_nenhum: [
        'Run an operation that scans or moves records to see its steps here.',
        'Execute uma operação que percorre ou move registros para ver os passos dela aqui.',
    ],
    passo_de: ['Step {1} of {2} ({3} moved, {4} examined so far):', 'Passo {1} de {2} ({3} movidos, {4} examinados até aqui):'],
    passo_fim: [
        'Done: {1} steps, {2} moved, {3} examined. The slots are the module\'s.',
        'Fim: {1} passos, {2} movidos, {3} examinados. As vagas são as do módulo.',
    ],
    passo_examina: ['compares the matricula at position {1} ({2}).', 'compara a matrícula da posição {1} ({2}).'],
    passo_move: ['moves {1} from position {2} to position {3}.', 'move {1} da posição {2} para a posição {3}.'],
    passo_escreve: ['writes {1} at position {2}.', 'escreve {1} na posição {2}.'],
    passo_sai: ['{1} leaves position {2}.', '{1} sai da posição {2}.'],
    efeito_examinada: ['examined now', 'examinada agora'],
    efeito_saindo: ['leaving', 'saindo'],
    efeito_escrita: ['written now', 'escrita agora'],
    efeito_movida: ['moved here now', 'movida para cá agora'],
    efeito_origem: ['moved from here now', 'movida daqui agora'],
    divergencia: [
        'Line {1}: replaying its steps does not give list {2} as the module holds it, slot by slot. The picture shows the module\'s list.',
        'Linha {1}: os passos refeitos não dão a lista {2} que o módulo guarda, vaga por vaga. A figura mostra a lista do módulo.',
    ],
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
