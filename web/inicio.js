// SPDX-License-Identifier: MIT
// The playground page: runs console lines in the WebAssembly module, shows
// what they print, and draws every list's slots from snapshots that the
// module reads through consulta_lista_pos. This entry module starts it: it
// loads the module (from lista.wasm, or from the page itself in lista.html),
// wires every module to its elements and runs what the address asks for.

import { $, figura, instala, modulo } from './estado.js';
import { deBase64, Modulo } from './ponte.js';
import { Figura, ligaDica } from './figura.js';
import { Diario, estragaSombra, novaSessao } from './execucao.js';
import { ligaGrafico } from './grafico.js';
import { ligaPassoAPasso } from './passo_a_passo.js';
import { executaComando, ligaFormulario, ligaLinhaDeComando } from './comandos.js';
import { executaRoteiro, ligaRoteiros } from './roteiros.js';
import { adicionaArquivo, ligaArquivos } from './arquivos.js';
import { comIdioma, leEndereco, mede } from './endereco.js';
import { EXEMPLOS } from './exemplos.js';
import { aoMudarIdioma, idioma, idiomaPedido, t, traduzPagina, usaIdioma } from './textos.js';

// Every other module has been evaluated by now (they only declare things).
const inicioDoScript = performance.now();

// The module's bytes, where the page carries them (lista.html, base64 in a
// data block); otherwise its address beside the page.
function fonteDoModulo() {
    const embutido = $('lista-wasm');
    return embutido ? deBase64(embutido.textContent.trim()) : 'lista.wasm';
}

// The language switch: the page and the console's messages change at once,
// and the address keeps the choice for a reload.
function ligaIdiomas() {
    for (const botao of document.querySelectorAll('[data-idioma]')) {
        botao.disabled = false;
        botao.addEventListener('click', () => {
            usaIdioma(botao.dataset.idioma);
            history.replaceState(null, '', comIdioma(idioma));
        });
    }
    aoMudarIdioma((nome) => {
        traduzPagina();
        for (const botao of document.querySelectorAll('[data-idioma]'))
            botao.setAttribute('aria-pressed', String(botao.dataset.idioma === nome));
    });
}

async function comeca() {
    const parametros = leEndereco();
    usaIdioma(idiomaPedido(parametros.idioma, navigator.language));
    ligaIdiomas();
    const movimentoReduzido = matchMedia('(prefers-reduced-motion: reduce)');
    $('animar').checked = !movimentoReduzido.matches;
    movimentoReduzido.addEventListener('change', () => ($('animar').checked = !movimentoReduzido.matches));
    try {
        instala({
            modulo: await Modulo.carrega(fonteDoModulo()),
            figura: new Figura($('listas')),
            diario: new Diario($('linhas')),
        });
    } catch (erro) {
        delete $('estado').dataset.t;
        $('estado').textContent = t('modulo_falhou', erro);
        document.body.dataset.pronto = 'erro';
        return;
    }
    aoMudarIdioma((nome) => modulo.usaIdioma(nome));
    modulo.inicia();
    figura.desenha(modulo.fotografa(), null, false);
    void document.body.offsetHeight; // the page laid out: the first picture is drawn
    const prontoMs = performance.now();
    // Every control that needs the module (none of them does anything before).
    for (const id of ['comando', 'executar', 'reiniciar', 'f-executar', 'roteiro-tudo', 'roteiro-passo'])
        $(id).disabled = false;
    ligaLinhaDeComando();
    ligaDica($('listas'));
    ligaFormulario();
    ligaRoteiros();
    ligaArquivos();
    ligaGrafico();
    ligaPassoAPasso();
    $('reiniciar').addEventListener('click', novaSessao);
    $('estado').dataset.t = 'pronto';
    $('estado').textContent = t('pronto');

    for (const [nome, conteudo] of parametros.arquivos) adicionaArquivo(nome, conteudo);
    if (parametros.bench) mede(prontoMs, inicioDoScript);
    const exemplo = EXEMPLOS.find((e) => e.id === parametros.exemplo);
    const roteiro = parametros.script ?? exemplo?.roteiro ?? null;
    if (roteiro !== null) {
        $('roteiro').defaultValue = roteiro; // in the page's text too, as a saved page keeps it
        executaRoteiro(roteiro);
    }
    window.playground = {
        executa: executaComando, executaRoteiro, adicionaArquivo, leArquivo: (n) => modulo.leArquivo(n), estragaSombra,
    };
    document.body.dataset.pronto = '1';
}

comeca();
