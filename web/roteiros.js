// SPDX-License-Identifier: MIT
// Scripts and examples: a script run at once in a new session or a line at
// a time, and the examples' buttons.

import { EXEMPLOS } from './exemplos.js';
import { $, estado } from './estado.js';
import { divide, executaLinhas, novaSessao } from './execucao.js';
import { aoMudarIdioma, t, traduzido } from './textos.js';

export function executaRoteiro(texto) {
    novaSessao();
    estado.passo = executaLinhas(divide(texto));
    mostraPosicao();
}

// Runs the script's next line; at the start, or past the end, in a new session.
function proximaLinha() {
    const linhas = divide($('roteiro').value);
    if (linhas.length === 0) return;
    if (estado.passo === 0 || estado.passo >= linhas.length) {
        novaSessao();
        estado.passo = 0;
    }
    executaLinhas([linhas[estado.passo]], true);
    // sair ends the session, and so the script.
    estado.passo = estado.numero === 0 ? linhas.length : estado.passo + 1;
    mostraPosicao();
}

function mostraPosicao() {
    const total = divide($('roteiro').value).length;
    let texto = '';
    if (estado.passo > 0 && estado.passo < total) texto = t('posicao_no_roteiro', estado.passo, total);
    else if (estado.passo > 0) texto = t('roteiro_terminou');
    $('roteiro-posicao').textContent = texto;
}

export function ligaRoteiros() {
    const lugar = $('exemplos');
    for (const exemplo of EXEMPLOS) {
        const botao = document.createElement('button');
        botao.type = 'button';
        botao.dataset.exemplo = exemplo.id;
        aoMudarIdioma(() => {
            botao.title = traduzido(exemplo.descricao);
            botao.textContent = traduzido(exemplo.titulo);
        });
        botao.addEventListener('click', () => {
            $('roteiro').value = exemplo.roteiro;
            executaRoteiro(exemplo.roteiro);
        });
        lugar.append(botao);
    }
    $('roteiro-tudo').addEventListener('click', () => executaRoteiro($('roteiro').value));
    $('roteiro-passo').addEventListener('click', proximaLinha);
    aoMudarIdioma(mostraPosicao);
    $('roteiro').addEventListener('input', () => {
        estado.passo = 0;
        mostraPosicao();
    });
}
