// SPDX-License-Identifier: MIT
// A new session (for the history, historico.js: New session, a script run
// at once, a state rebuilt by undo or redo; and for the benchmark): a play
// of steps ends, the notices of replays that went wrong and the panes are
// emptied, a script starts again from its first line, and the module
// starts a session with no list.

// The imports run in this order: clang-format leaves them as they are.
// clang-format off
import { esqueceDivergencias, terminaToque } from './passo_a_passo.js';
import { esquecePosicao } from './roteiros.js';
// clang-format on

// Given by ligaSessao: the runner (execucao.js) and the panes (paineis.js).
let execucao = null;
let paineis = null;

export function novaSessao()
{
    terminaToque();
    esqueceDivergencias();
    esquecePosicao();
    paineis.esvazia();
    execucao.recomeca();
}

export function ligaSessao(execucaoDaPagina, paineisDaPagina)
{
    execucao = execucaoDaPagina;
    paineis = paineisDaPagina;
}
