// SPDX-License-Identifier: MIT
// Scripts and examples: a script run at once in a new session or a line at
// a time, and the examples' buttons.

// The imports run in this order: clang-format leaves them as they are.
// clang-format off
import { $ } from './elementos.js';
import { EXEMPLOS } from './exemplos.js';
import { divideLinhas } from './palavras.js';
import { aoMudarIdioma, t, traduzido } from './textos.js';
// clang-format on

// Given by ligaRoteiros: { executa(linhas, sozinha): the runner's,
// novaSessao(): the start of a new session }.
let sessao = null;

// The index of the script line that "Next line" runs; 0 before the script
// runs, or again from its start.
let seguinte = 0;

export function executaRoteiro(texto)
{
    sessao.novaSessao();
    seguinte = sessao.executa(divideLinhas(texto)).rodadas;
    mostraPosicao();
}

// Runs the script's next line; at the start, or past the end, in a new session.
function executaProximaLinha()
{
    const linhas = divideLinhas($('roteiro').value);
    if (linhas.length === 0)
        return;
    if (seguinte === 0 || seguinte >= linhas.length) {
        sessao.novaSessao();
        seguinte = 0;
    }
    const { recomecou } = sessao.executa([linhas[seguinte]], true);
    // sair ends the session, and so the script.
    seguinte = recomecou ? linhas.length : seguinte + 1;
    mostraPosicao();
}

function mostraPosicao()
{
    const total = divideLinhas($('roteiro').value).length;
    let texto = '';
    if (seguinte > 0 && seguinte < total)
        texto = t('posicao_no_roteiro', seguinte, total);
    else if (seguinte > 0)
        texto = t('roteiro_terminou');
    $('roteiro-posicao').textContent = texto;
}

// A new session: the script starts again from its first line.
export function esquecePosicao()
{
    seguinte = 0;
    $('roteiro-posicao').textContent = '';
}

// `chamadas`: { executa(linhas, sozinha), novaSessao() }.
export function ligaRoteiros(chamadas)
{
    sessao = chamadas;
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
    $('roteiro-passo').addEventListener('click', executaProximaLinha);
    aoMudarIdioma(mostraPosicao);
    $('roteiro').addEventListener('input', () => {
        seguinte = 0;
        mostraPosicao();
    });
}
