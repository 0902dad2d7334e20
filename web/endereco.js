// SPDX-License-Identifier: MIT
// The address: #script=…, exemplo=ID, lang=pt-BR or en, arquivo:NAME=…, arquivo64:NAME=…,
// sessao=…, bench; the session's lines as sessao= writes them; and the
// benchmark that bench runs.

// The imports run in this order: clang-format leaves them as they are.
// clang-format off
import { $ } from './elementos.js';
import { medePasso } from './medida_de_passo.js';
import { codifica, deBase64 } from './ponte.js';
import { t } from './textos.js';
// clang-format on

// The address's parameters. A part that is not valid URL encoding makes
// the whole address unreadable (`ilegivel`): nothing of it is run.
export function leEndereco()
{
    const parametros = {
        script: null,
        exemplo: null,
        sessao: null,
        arquivos: [],
        bench: false,
        idioma: null,
        ilegivel: null
    };
    for (const parte of location.hash.replace(/^#/, '').split('&')) {
        if (parte === '')
            continue;
        const igual = parte.indexOf('=');
        let chaveDoParametro;
        let valor;
        try {
            chaveDoParametro = decodeURIComponent(igual < 0 ? parte : parte.slice(0, igual));
            valor = igual < 0 ? '' : decodeURIComponent(parte.slice(igual + 1));
        } catch {
            parametros.ilegivel = 'link_mal_codificado';
            continue;
        }
        if (chaveDoParametro === 'script')
            parametros.script = valor;
        else if (chaveDoParametro === 'exemplo')
            parametros.exemplo = valor;
        else if (chaveDoParametro === 'sessao')
            parametros.sessao = valor;
        else if (chaveDoParametro === 'bench')
            parametros.bench = true;
        else if (chaveDoParametro === 'lang')
            parametros.idioma = valor;
        else if (chaveDoParametro.startsWith('arquivo:'))
            parametros.arquivos.push([chaveDoParametro.slice(8), codifica.encode(valor)]);
        else if (chaveDoParametro.startsWith('arquivo64:'))
            parametros.arquivos.push([chaveDoParametro.slice(10), deBase64(valor)]);
    }
    return parametros;
}

// The address's fragment with `lang=` set to `idioma`, the rest kept.
export function comIdioma(idioma)
{
    const resto = location.hash.replace(/^#/, '').split('&').filter((p) => p !== '' && !p.startsWith('lang='));
    return `#${[`lang=${idioma}`, ...resto].join('&')}`;
}

// The session's lines are written as "1.SUM.TEXT": the format's version,
// then the FNV-1a sum of the text's UTF-8 bytes in hexadecimal, then the
// lines, one after another with a line feed between them. The sum tells a
// link cut short or changed by hand from the one the page wrote.
const VERSAO_DA_SESSAO = '1';

function somaDoTexto(texto)
{
    let soma = 0x811c9dc5;
    for (const byte of codifica.encode(texto))
        soma = Math.imul(soma ^ byte, 0x01000193) >>> 0;
    return soma.toString(16).padStart(8, '0');
}

export const escreveSessao = (linhas) => {
    const texto = linhas.join('\n');
    return `${VERSAO_DA_SESSAO}.${somaDoTexto(texto)}.${texto}`;
};

// The lines of a session written by escreveSessao: { linhas }, or { erro }
// with the key of the page's words that say why they cannot be read.
export function leSessao(escrita)
{
    const [versao, soma] = escrita.split('.', 2);
    if (versao !== VERSAO_DA_SESSAO || soma === undefined)
        return { erro: 'link_de_outra_versao' };
    const texto = escrita.slice(versao.length + soma.length + 2);
    if (escrita.length < versao.length + soma.length + 2 || somaDoTexto(texto) !== soma)
        return { erro: 'link_cortado' };
    return { linhas: texto === '' ? [] : texto.split('\n') };
}

// The address's fragment with the session's lines in `sessao=` (none for a
// session with no line), and the rest kept but `bench`.
export function comSessao(linhas)
{
    const resto =
        location.hash.replace(/^#/, '').split('&').filter((p) => p !== '' && p !== 'bench' && !p.startsWith('sessao='));
    if (linhas.length > 0)
        resto.push(`sessao=${encodeURIComponent(escreveSessao(linhas))}`);
    return `#${resto.join('&')}`;
}

// A thousand commands on three lists: insertions of every kind, removals
// of every kind, lookups and queries.
function escreveRoteiroDeMedida()
{
    const linhas = ['cria_lista A', 'cria_lista B', 'cria_lista C'];
    const operacoes = [
        (i, l) => `insere_lista_ordenada ${l} ${(i * 37) % 101} "Aluno ${i}" 7.5 8 9.25`,
        (i, l) => `insere_lista_final ${l} ${i} Nome${i} 5 6 7`,
        (i, l) => `insere_lista_inicio ${l} ${i} "Nome ${i}" 1 2 3`,
        (i, l) => `consulta_lista_mat ${l} ${i - 3}`,
        (i, l) => `remove_lista_otimizado ${l} ${i - 4}`,
        (i, l) => `consulta_lista_pos ${l} ${(i % 50) + 1}`,
        (i, l) => `remove_lista ${l} ${(i * 37) % 101}`,
        (i, l) => `tamanho_lista ${l}`,
        (i, l) => (i % 40 === 0 ? `remove_lista_inicio ${l}` : `lista_cheia ${l}`),
        (i, l) => (i % 30 === 0 ? `remove_lista_final ${l}` : `lista_vazia ${l}`),
    ];
    for (let i = 0; linhas.length < 1000; ++i)
        linhas.push(operacoes[i % operacoes.length](i, 'ABC'[i % 3]));
    return linhas;
}

// Runs them in a new session (`novaSessao()`, then `executa(linhas)`), then
// one line step by step, and writes the timings, with when the page was
// ready, into #medidas.
export function mede({novaSessao, executa}, prontoMs, inicioDoScript)
{
    novaSessao();
    const linhas = escreveRoteiroDeMedida();
    const inicio = performance.now();
    executa(linhas);
    void document.body.offsetHeight;  // the layout of what was drawn
    const milMs = performance.now() - inicio;
    const passo = medePasso(executa);
    const medidas = $('medidas');
    medidas.dataset.prontoMs = prontoMs.toFixed(1);
    medidas.dataset.prontoDesdeOScriptMs = (prontoMs - inicioDoScript).toFixed(1);
    medidas.dataset.milMs = milMs.toFixed(1);
    medidas.dataset.linhas = String(linhas.length);
    medidas.dataset.passoMs = passo.medianaMs.toFixed(2);
    medidas.dataset.passoMaiorMs = passo.maiorMs.toFixed(2);
    medidas.textContent = `${
        t('medidas', prontoMs.toFixed(1), (prontoMs - inicioDoScript).toFixed(1), linhas.length,
          milMs.toFixed(1))} ${t('medidas_passo', passo.medianaMs.toFixed(2), passo.maiorMs.toFixed(2))}`;
    $('medicao').hidden = false;
}
