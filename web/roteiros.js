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

// Given by ligaRoteiros: { executa(linhas, sozinha) and
// executaEmNovaSessao(linhas, sozinha): the history's, marcaPosicao(n): the
// script's position after what the history keeps last }.
let sessao = null;

// The index of the script line that "Next line" runs; 0 before the script
// runs, or again from its start.
let seguinte = 0;

export function executaRoteiro(texto)
{
    seguinte = sessao.executaEmNovaSessao(divideLinhas(texto)).rodadas;
    sessao.marcaPosicao(seguinte);
    mostraPosicao();
}

// Runs the script's next line; at the start, or past the end, in a new session.
function executaProximaLinha()
{
    const linhas = divideLinhas($('roteiro').value);
    if (linhas.length === 0)
        return;
    const doComeco = seguinte === 0 || seguinte >= linhas.length;
    if (doComeco)
        seguinte = 0;
    const linha = [linhas[seguinte]];
    const { recomecou } = doComeco ? sessao.executaEmNovaSessao(linha, true) : sessao.executa(linha, true);
    // sair ends the session, and so the script.
    seguinte = recomecou ? linhas.length : seguinte + 1;
    sessao.marcaPosicao(seguinte);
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

export const posicaoNoRoteiro = () => seguinte;

// Back or forth in the history: "Next line" runs the script's line `n` next.
export function voltaAoRoteiro(n)
{
    seguinte = n;
    mostraPosicao();
}

// `chamadas`: { executa, executaEmNovaSessao, marcaPosicao }, as above.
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
