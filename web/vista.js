// SPDX-License-Identifier: MIT
// On a narrow screen, the list that a line used comes to the top of the
// screen after the line runs, with the step panel under the lists
// (estilo.css), unless the learner scrolled the page by hand since they last
// came to a control to act: then the view stays where they put it.

// The imports run in this order: clang-format leaves them as they are.
// clang-format off
import { $ } from './elementos.js';
// clang-format on

// The width up to which the page lays its parts in one column (estilo.css).
const UMA_COLUNA = '(max-width: 44rem)';

// The keys that scroll the page when no control takes them.
const TECLAS_QUE_ROLAM = new Set(['PageUp', 'PageDown', 'Home', 'End', 'ArrowUp', 'ArrowDown', ' ']);

let rolouAMao = false;

const tomaATecla = (alvo) => alvo instanceof Element && alvo.closest('input, textarea, select, button, ol.vagas');

export function ligaVista()
{
    const aMao = () => { rolouAMao = true; };
    addEventListener('wheel', aMao, { passive: true });
    addEventListener('touchmove', aMao, { passive: true });
    addEventListener('keydown', (evento) => {
        if (TECLAS_QUE_ROLAM.has(evento.key) && !tomaATecla(evento.target))
            aMao();
    });
    // Back at a control that runs lines: the next line may move the view again.
    const voltaAAgir = () => { rolouAMao = false; };
    for (const id of ['console', 'roteiros']) {
        $(id).addEventListener('focusin', voltaAAgir);
        $(id).addEventListener('pointerdown', voltaAAgir);
    }
}

// Brings list `nome` into view on a narrow screen, when it is not there
// already and the learner has not scrolled away.
export function mostraALista(nome)
{
    if (rolouAMao || !matchMedia(UMA_COLUNA).matches)
        return;
    const secao = document.querySelector(`ol.vagas[data-figura="${CSS.escape(nome)}"]`)?.closest('section');
    if (!secao)
        return;
    const caixa = secao.getBoundingClientRect();
    if (caixa.top >= 0 && caixa.bottom <= innerHeight)
        return;
    secao.scrollIntoView({ block: 'start' });
}
