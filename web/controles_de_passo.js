// SPDX-License-Identifier: MIT
// The step controls: first, previous, next and last step of the line being
// played, or of the last one played until another line runs, by button and
// by key. The keys act only while the focus is inside the step panel, so
// that the command line keeps its caret and history and the slots their
// arrow keys.

// The imports run in this order: clang-format leaves them as they are.
// clang-format off
import { $ } from './elementos.js';
import { ouvePassos, posicaoDoToque, vaiAoPasso } from './passo_a_passo.js';
// clang-format on

// Each control: its button, its key, and the step it goes to from where
// the play is ({ k, passos, fim }); past the last step is the play's end.
const CONTROLES = [
    { botao: 'passo-primeiro', tecla: 'Home', destino: () => 1 },
    { botao: 'passo-anterior', tecla: 'ArrowLeft', destino: ({ k, fim }) => (fim ? k : k - 1) },
    { botao: 'passo-seguinte', tecla: 'ArrowRight', destino: ({ k }) => k + 1 },
    { botao: 'passo-ultimo', tecla: 'End', destino: ({ passos }) => passos + 1 },
];

// Where a control leads from `posicao`, or null when it would stay put.
function destinoDe(controle, posicao)
{
    if (posicao === null)
        return null;
    const alvo = Math.max(1, Math.min(posicao.passos + 1, controle.destino(posicao)));
    const agora = posicao.fim ? posicao.passos + 1 : posicao.k;
    return alvo === agora ? null : alvo;
}

function usa(controle)
{
    const alvo = destinoDe(controle, posicaoDoToque());
    if (alvo !== null)
        vaiAoPasso(alvo);
}

// A control with nowhere to go stays focusable, so that the focus is not
// lost when it reaches the first or the last step.
function mostraControles(posicao)
{
    for (const controle of CONTROLES)
        $(controle.botao).setAttribute('aria-disabled', String(destinoDe(controle, posicao) === null));
}

function aoTeclar(evento)
{
    if (evento.altKey || evento.ctrlKey || evento.metaKey || evento.shiftKey)
        return;
    const controle = CONTROLES.find((c) => c.tecla === evento.key);
    if (!controle || evento.target.closest('input, select, textarea'))
        return;
    evento.preventDefault();
    usa(controle);
}

export function ligaControlesDePasso()
{
    // Disabled until the module is there, like every button of the page.
    for (const controle of CONTROLES) {
        $(controle.botao).disabled = false;
        $(controle.botao).addEventListener('click', () => usa(controle));
    }
    $('algoritmo').addEventListener('keydown', aoTeclar);
    ouvePassos(mostraControles);
    mostraControles(posicaoDoToque());
}
