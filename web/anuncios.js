// SPDX-License-Identifier: MIT
// The status line (#estado), a polite live region: whether the module is
// ready, or could not be loaded, and then once what the lines just run did
// (one line's result, or how many lines ran and were refused) or what undo
// or redo did. What it says last is said again in the other language when
// the language changes.

// The imports run in this order: clang-format leaves them as they are.
// clang-format off
import { $ } from './elementos.js';
import { descreveSaida, foiRecusada } from './paineis.js';
import { aoMudarIdioma, t, tn } from './textos.js';
// clang-format on

// Writes the last announcement in the page's language; null before the first.
let escreveAnuncio = null;

const motivoCurto = (erro) => erro.trim().split('\n')[0].replace(/^<[^>]*>:\d+:\s*/, '');

function descreveResultados(resultados)
{
    if (resultados.length > 1) {
        const recusadas = resultados.filter((r) => foiRecusada(r.desfecho)).length;
        return tn('anuncio_linhas', resultados.length) + (recusadas > 0 ? tn('anuncio_recusadas', recusadas) : '');
    }
    const [{ numero, linha, desfecho, saida, erro }] = resultados;
    if (foiRecusada(desfecho))
        return t('anuncio_recusada', numero, motivoCurto(erro));
    if (desfecho === 'sair')
        return t('sessao_encerrada');
    if (saida !== '')
        return `${linha.trim()}${descreveSaida(saida)}`;  // as the lines pane shows it
    if (/^\s*(#|$)/.test(linha))
        return t('anuncio_nada', numero);
    return t('anuncio_feito', linha.trim());
}

// Says what `escreve()` writes in the page's language, now and again when
// the language changes.
export function anuncia(escreve)
{
    escreveAnuncio = escreve;
    delete $('estado').dataset.t;  // no longer "Ready."
    $('estado').textContent = escreveAnuncio();
}

// `resultados`: for each line, { numero, linha, desfecho, saida, erro }.
export function anunciaResultados(resultados)
{
    if (resultados.length > 0)
        anuncia(() => descreveResultados(resultados));
}

// Ready: the page's words put it back in each language (data-t).
export function anunciaPronto()
{
    $('estado').dataset.t = 'pronto';
    $('estado').textContent = t('pronto');
}

export function anunciaFalha(erro)
{
    anuncia(() => t('modulo_falhou', erro));
}

export function ligaAnuncios()
{
    aoMudarIdioma(() => escreveAnuncio && ($('estado').textContent = escreveAnuncio()));
}
