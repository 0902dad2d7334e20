// SPDX-License-Identifier: MIT
// Predict first: with it on, a line run alone that inserts or removes a
// record waits, before it runs, for the learner to say how many records
// will move and which slot the new or removed record takes. Then it runs,
// and the page compares the answer with the steps of the real run, shows
// the right one and keeps the session's score.

// The imports run in this order: clang-format leaves them as they are.
// clang-format off
import { $ } from './elementos.js';
import { terminaToque } from './passo_a_passo.js';
import { ALGORITMOS, somaCusto } from './passos.js';
import { aoMudarIdioma, t, tn } from './textos.js';
// clang-format on

// Given by ligaPrevisao: { executa(linhas, sozinha), lePedido(linha) }.
let chamadas = null;

// The line waiting for an answer ({ linha, operacao, nome }), and the
// element that had the focus when it was asked; null when none waits.
let pendente = null;
let focoAntes = null;
// The last answer checked ({ resposta, certa, acertou }), kept to word it
// again in another language.
let ultimo = null;
const placar = {
    certas: 0,
    linhas: 0
};

const ligado = () => $('prever').checked;
const insere = (operacao) => operacao.startsWith('insere_');

// The operations asked about: those with a loop that puts a record in or
// takes one out.
const perguntaSobre = (operacao) => operacao in ALGORITMOS && /^(insere|remove)_/.test(operacao);

// What the steps of the run say: the records moved, and the slot (1 on)
// the new record was written in or the removed one was taken from, null
// when the line put no record in and took none out.
export function respostaCerta(passos)
{
    const movidos = somaCusto(passos).movidos;
    const escrita = passos.find((p) => p.tipo === 'escreve');
    if (escrita)
        return { movidos, vaga: escrita.pos + 1 };
    const saida = passos.find((p) => p.tipo === 'sai');
    return { movidos, vaga: saida ? saida.de + 1 : null };
}

const escreveVaga = (vaga) => (vaga === null ? t('previsao_nenhuma_vaga') : String(vaga));

function mostraPergunta()
{
    const { linha, operacao } = pendente;
    const codigo = document.createElement('code');
    codigo.textContent = linha;
    $('previsao-pergunta')
        .replaceChildren(`${t('previsao_antes')} `, codigo,
                         `: ${t(insere(operacao) ? 'previsao_pergunta_insere' : 'previsao_pergunta_remove')}`);
    $('previsao-vaga-rotulo').textContent = t(insere(operacao) ? 'previsao_vaga_insere' : 'previsao_vaga_remove');
}

function mostraResultado()
{
    const caixa = $('previsao-resultado');
    caixa.hidden = ultimo === null;
    if (ultimo === null)
        return;
    const { resposta, certa, acertou } = ultimo;
    $('previsao-veredito').textContent = [
        t(acertou ? 'previsao_acertou' : 'previsao_errou'),
        t('previsao_movidos_resposta', resposta.movidos, certa.movidos),
        t('previsao_vaga_resposta', escreveVaga(resposta.vaga), escreveVaga(certa.vaga)),
    ].join(' ');
    $('previsao-placar').textContent = tn('previsao_placar', placar.linhas, placar.certas);
    caixa.dataset.acertou = String(acertou);
}

// The question is about the lists as the module holds them: a play that
// still shows an earlier line's steps ends first.
function pergunta(linha, pedido)
{
    terminaToque();
    pendente = { linha, ...pedido };
    focoAntes = document.activeElement;
    const formulario = $('previsao');
    formulario.reset();
    $('previsao-vaga').disabled = false;
    mostraPergunta();
    formulario.hidden = false;
    formulario.dataset.linha = linha;
    $('previsao-movidos').focus();
}

function escondePergunta()
{
    pendente = null;
    $('previsao').hidden = true;
    delete $('previsao').dataset.linha;
}

// The line that waits runs now, with no answer and no score.
function rodaPendente()
{
    if (pendente === null)
        return;
    const { linha } = pendente;
    escondePergunta();
    chamadas.executa([linha], true);
}

function confere(evento)
{
    evento.preventDefault();
    if (pendente === null)
        return;
    const resposta = {
        movidos: Number($('previsao-movidos').value),
        vaga: $('previsao-nenhuma').checked ? null : Number($('previsao-vaga').value),
    };
    const { linha } = pendente;
    escondePergunta();
    // A line refused before it reached its loop moved nothing and put no record in.
    const { contado } = chamadas.executa([linha], true);
    const certa = respostaCerta(contado?.passos ?? []);
    const acertou = resposta.movidos === certa.movidos && resposta.vaga === certa.vaga;
    placar.linhas += 1;
    placar.certas += acertou ? 1 : 0;
    ultimo = { resposta, certa, acertou };
    mostraResultado();
    if (focoAntes?.isConnected && !focoAntes.closest('#previsao'))
        focoAntes.focus();
}

// Lines on their way to the runner: those that wait for an answer are held
// (and reported as run, so that a script's next line is the one after);
// the line that waited runs first. Null when the runner is to run them.
export function perguntaAntes(linhas, sozinha)
{
    rodaPendente();
    if (!ligado() || !sozinha || linhas.length !== 1)
        return null;
    const pedido = chamadas.lePedido(linhas[0]);
    if (pedido === null || !perguntaSobre(pedido.operacao))
        return null;
    pergunta(linhas[0], pedido);
    return { rodadas: 1, recomecou: false };
}

// A new session: no line waits, and the score starts again.
export function esquecePrevisao()
{
    escondePergunta();
    ultimo = null;
    placar.certas = 0;
    placar.linhas = 0;
    mostraResultado();
}

// `executa(linhas, sozinha)` is the runner's (it returns the steps of the
// line run alone, `contado`); `lePedido(linha)` gives the operation and
// the list of a line that names a list the session holds, else null.
export function ligaPrevisao(chamadasDaPagina)
{
    chamadas = chamadasDaPagina;
    $('previsao-confere').disabled = false;
    $('previsao').addEventListener('submit', confere);
    $('previsao-nenhuma')
        .addEventListener('change', (evento) => { $('previsao-vaga').disabled = evento.target.checked; });
    $('prever').addEventListener('change', () => {
        if (!ligado())
            rodaPendente();
    });
    aoMudarIdioma(() => {
        if (pendente !== null)
            mostraPergunta();
        mostraResultado();
    });
}
