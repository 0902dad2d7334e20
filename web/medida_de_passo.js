// SPDX-License-Identifier: MIT
// The benchmark's step of a play: how long the page takes to show one step
// of a line played step by step, drawn and laid out, as a step control or
// the play's clock shows it.

// The imports run in this order: clang-format leaves them as they are.
// clang-format off
import { $ } from './elementos.js';
import { posicaoDoToque, vaiAoPasso } from './passo_a_passo.js';
// clang-format on

const TAMANHO = 60;

// Turns step by step on or off as its switch does.
function passoAPasso(ligado)
{
    const caixa = $('passo-a-passo');
    caixa.checked = ligado;
    caixa.dispatchEvent(new Event('change'));
}

// An insertion at the start of a list of TAMANHO records, played and shown
// one step at a time, then the list freed and step by step as it was:
// { medianaMs, maiorMs } over its steps. `executa(linhas, sozinha)` is
// the runner's.
export function medePasso(executa)
{
    const ligado = $('passo-a-passo').checked;
    passoAPasso(true);
    const enche = Array.from({ length: TAMANHO }, (_, i) => `insere_lista_final PASSOS ${i + 1} N${i + 1} 7 8 9`);
    executa(['cria_lista PASSOS', ...enche]);
    executa(['insere_lista_inicio PASSOS 0 Zero 7 8 9'], true);
    const tempos = [];
    for (let k = 1; k <= (posicaoDoToque()?.passos ?? 0); ++k) {
        const inicio = performance.now();
        vaiAoPasso(k);
        void document.body.offsetHeight;  // the layout of the step drawn
        tempos.push(performance.now() - inicio);
    }
    executa(['libera_lista PASSOS']);
    passoAPasso(ligado);
    tempos.sort((a, b) => a - b);
    return { medianaMs: tempos[Math.floor(tempos.length / 2)] ?? NaN, maiorMs: tempos[tempos.length - 1] ?? NaN };
}
