// SPDX-License-Identifier: MIT
// Step by step: a line run alone (the command line, the form, a script's
// "Next line") is played on its list one line of its plain C function at a
// time, beside that function with the running line lit, at a chosen speed,
// with pause and continue; or the panel says why the last line was not.
// The play starts from the list before the line and ends on the module's
// lists as they are. Also here: the visible notice that the steps replayed
// did not give a list as the module holds it.

// The imports run in this order: clang-format leaves them as they are.
// clang-format off
import { custosPorLista } from './custos.js';
import { $ } from './elementos.js';
import { ALGORITMOS, CLASSES, aplica, contagemApos, somaCusto } from './passos.js';
import { aoMudarIdioma, escreveNota, t, tn } from './textos.js';
// clang-format on

// The picture (figura.js), given by ligaPassoAPasso.
let figura = null;

// The play running, or the last one (kept so the panel can be re-worded);
// null before the first.
let toque = null;
// The last line when it was not played ({ linha, operacao, motivo }), else null.
let naoTocada = null;
let relogio = null;
// The slots that the current step marked, with the accessible names they had.
let marcadas = [];
// Called with the play's position whenever it changes (ouvePassos).
const ouvintes = [];

const ligado = () => $('passo-a-passo').checked;
const passosPorSegundo = () => Number($('passo-velocidade').value);

const vagaDe = (nome, indice) =>
    document.querySelector(`ol.vagas[data-figura="${CSS.escape(nome)}"] > li[data-pos="${indice + 1}"]`);

// What a step does, in words, with the record it concerns: `vagas` are the
// slots before it, `qtd` the count after it.
function descreve(passo, vagas, qtd, operacao)
{
    const matricula = (i) => vagas[i]?.[0] ?? '';
    switch (passo.tipo) {
    case 'examina': return t('passo_examina', passo.pos + 1, matricula(passo.pos));
    case 'move': return t('passo_move', matricula(passo.de), passo.de + 1, passo.para + 1);
    case 'escreve': return t('passo_escreve', passo.registro[0], passo.pos + 1);
    case 'conta': return t('passo_conta', qtd);
    case 'sai': return t('passo_sai', qtd, passo.pos + 1);
    default: return t('passo_linha', ALGORITMOS[operacao][passo.linha].trim());
    }
}

// The effect of a step on one slot, for its class and its accessible name.
const EFEITOS = {
    examina: 'examinada',
    sai: 'saindo',
    escreve: 'escrita',
    para: 'movida',
    de: 'origem'
};

function marca(vaga, efeito)
{
    if (!vaga)
        return;
    marcadas.push({ vaga, efeito, rotulo: vaga.getAttribute('aria-label') });
    vaga.classList.add(EFEITOS[efeito]);
    vaga.setAttribute('aria-label', `${vaga.getAttribute('aria-label')} (${t(`efeito_${EFEITOS[efeito]}`)})`);
}

function desmarca()
{
    for (const { vaga, efeito, rotulo } of marcadas) {
        vaga.classList.remove(EFEITOS[efeito]);
        if (rotulo !== null)
            vaga.setAttribute('aria-label', rotulo);
    }
    marcadas = [];
}

// The panel: the operation's loop, the line of the step lit.
function montaAlgoritmo(operacao)
{
    const painel = $('algoritmo');
    painel.dataset.operacao = operacao;
    const codigo = $('algoritmo-codigo');
    codigo.replaceChildren(
        ...ALGORITMOS[operacao].map((texto, i) => {
            const item = document.createElement('li');
            item.dataset.linha = String(i);
            const linha = document.createElement('code');
            linha.textContent = texto;
            item.append(linha);
            return item;
        }),
    );
    $('algoritmo-operacao').textContent = operacao;
    mostraClasse(operacao);
}

// How the operation's work grows with the list's size, and why, beside its
// loop; nothing for an operation the page has no class for.
function mostraClasse(operacao)
{
    const classe = $('algoritmo-classe');
    classe.hidden = !(operacao in CLASSES);
    classe.dataset.classe = CLASSES[operacao] ?? '';
    classe.textContent =
        operacao in CLASSES ? t('classe_de', t(`classe_${CLASSES[operacao]}`), t(`porque_${operacao}`)) : '';
}

// The panel for a last line that was not played: no loop lit, and why.
// `motivo`: 'recusada' (the console refused it), 'nulo' (the null handle),
// 'sem_laco' (its operation runs no loop), 'roteiro' (run with a script),
// 'desligado' (step by step was off) or 'encerrou' (it ended the session).
export function mostraNaoTocada(linha, operacao, motivo)
{
    toque = null;
    naoTocada = { linha, operacao, motivo };
    const painel = $('algoritmo');
    painel.dataset.operacao = operacao;
    painel.dataset.naoTocada = motivo;
    delete painel.dataset.passo;
    delete painel.dataset.passos;
    $('algoritmo-codigo').replaceChildren();
    $('algoritmo-operacao').textContent = linha;
    mostraClasse(operacao);
    mostraContador();
    mostraBotao();
}

function acendeLinha(linha)
{
    for (const item of $('algoritmo-codigo').children) {
        const atual = item.dataset.linha === String(linha);
        item.classList.toggle('atual', atual);
        if (atual)
            item.setAttribute('aria-current', 'step');
        else
            item.removeAttribute('aria-current');
    }
}

// The counter and the words of the step shown, in the page's language.
function mostraContador()
{
    avisaOuvintes();
    const contador = $('algoritmo-contador');
    if (toque === null) {
        contador.textContent = naoTocada === null
                                   ? t('passo_nenhum')
                                   : t('nao_tocada', t(`motivo_${naoTocada.motivo}`, naoTocada.operacao));
        return;
    }
    const { passos, k, fim } = toque;
    const { movidos, examinados } = somaCusto(passos.slice(0, k));
    if (fim)
        contador.textContent =
            t('passo_fim', tn('passos', passos.length), tn('movidos', movidos), tn('examinados', examinados));
    else
        contador.textContent =
            `${t('passo_de', k, passos.length, tn('movidos', movidos), tn('examinados', examinados))} ${
                toque.descricao()}`;
}

function mostraBotao()
{
    const botao = $('passo-pausa');
    const tocando = toque !== null && !toque.fim;
    // Disabled until the module is there, like every button of the page; then
    // kept focusable when there is nothing to pause, so that the focus stays
    // on it as a play ends.
    botao.disabled = false;
    botao.setAttribute('aria-disabled', String(!tocando));
    botao.textContent = t(tocando && toque.pausado ? 'passo_continua' : 'passo_pausa');
    $('passo-velocidade-valor').textContent = t('passo_velocidade_valor', escreveNota(String(passosPorSegundo())));
}

// The lists as the module holds them, with `nome` replaced by `registros`.
const comALista = (fotografia, nome, registros, qtd) =>
    fotografia.map((l) => (l.nome === nome ? { nome, registros, qtd } : l));

// The slots and the loop's count after the first `k` steps, from the
// records before the line.
function estadoApos(k)
{
    const vagas = toque.inicio.slice();
    let qtd = toque.inicio.length;
    for (const passo of toque.passos.slice(0, k)) {
        aplica(vagas, passo);
        qtd = contagemApos(passo, qtd);
    }
    return { vagas, qtd };
}

// Shows step k (1 to the number of steps): its effect on the slots and on
// the count, its line in the loop, what the steps so far cost. The slots are
// worked out again from the list before the line, so that going back shows
// them as they were; a move slides only when it follows the step shown
// before.
function mostraPasso(k)
{
    const passo = toque.passos[k - 1];
    const { nome, operacao } = toque;
    const seguido = k === toque.k + 1 && !toque.fim;
    desmarca();
    const antesDoPasso = estadoApos(k - 1).vagas;
    const { vagas: agora, qtd } = estadoApos(k);
    toque.qtd = qtd;
    toque.descricao = () => descreve(passo, antesDoPasso, qtd, operacao);
    toque.k = k;
    // Drawn against itself: the marks are the step's only; its list shows
    // what the steps so far cost, and its count is the loop's, which may
    // leave a slot written or not yet freed outside the list.
    const custos = new Map(custosPorLista()).set(nome, somaCusto(toque.passos.slice(0, k)));
    figura.desenha(comALista(toque.fotografia, nome, agora, qtd), new Map([[nome, agora]]), false, custos);
    if (passo.tipo === 'move') {
        const de = vagaDe(nome, passo.de);
        const para = vagaDe(nome, passo.para);
        marca(de, 'de');
        marca(para, 'para');
        if (seguido && $('animar').checked && de && para)
            figura.anima([{ de, para: { vaga: para } }]);
    } else if (passo.tipo in EFEITOS) {
        marca(vagaDe(nome, passo.pos), passo.tipo);
    }
    acendeLinha(passo.linha);
    const painel = $('algoritmo');
    painel.dataset.passo = String(k);
    mostraContador();
}

function agenda()
{
    clearTimeout(relogio);
    relogio = setTimeout(avanca, 1000 / passosPorSegundo());
}

function avanca()
{
    relogio = null;
    if (toque === null || toque.fim || toque.pausado)
        return;
    if (toque.k < toque.passos.length) {
        mostraPasso(toque.k + 1);
        agenda();
    } else {
        chegaAoFim();
    }
}

// The play at its end, on the module's lists; the learner may still step
// back into it.
function chegaAoFim()
{
    clearTimeout(relogio);
    relogio = null;
    desmarca();
    toque.fim = true;
    toque.k = toque.passos.length;
    figura.desenha(toque.fotografia, toque.antes, false, custosPorLista());
    acendeLinha(-1);
    $('algoritmo').dataset.passo = String(toque.k);
    delete $('algoritmo').dataset.tocando;
    delete document.body.dataset.tocando;
    delete $('algoritmo').dataset.pausado;
    mostraContador();
    mostraBotao();
}

// Ends the play at once, on the module's lists, for good: a new line, a new
// session or step by step turned off do that.
export function terminaToque()
{
    clearTimeout(relogio);
    relogio = null;
    if (toque === null || toque.fechado)
        return;
    if (!toque.fim)
        chegaAoFim();
    toque.fechado = true;
    avisaOuvintes();
}

// Where the play is: { k, passos (their number), fim, pausado }; null when
// there is none to step through.
export function posicaoDoToque()
{
    if (toque === null || toque.fechado)
        return null;
    const { k, passos, fim, pausado } = toque;
    return { k, passos: passos.length, fim, pausado };
}

// Shows step k of the play (1 to the number of steps), paused there; past
// the last step, the play's end. Back from its end, the play is paused on
// its last step.
export function vaiAoPasso(k)
{
    if (posicaoDoToque() === null)
        return;
    const n = toque.passos.length;
    const destino = Math.max(1, Math.min(n + 1, k));
    if (destino > n) {
        if (!toque.fim)
            chegaAoFim();
        return;
    }
    clearTimeout(relogio);
    relogio = null;
    if (toque.fim) {
        toque.fim = false;
        $('algoritmo').dataset.tocando = '1';
        document.body.dataset.tocando = '1';
    }
    toque.pausado = true;
    $('algoritmo').dataset.pausado = '1';
    mostraPasso(destino);
    mostraBotao();
}

// `funcao(posicaoDoToque())` is called whenever the play's position changes.
export function ouvePassos(funcao)
{
    ouvintes.push(funcao);
}

function avisaOuvintes()
{
    for (const funcao of ouvintes)
        funcao(posicaoDoToque());
}

// Plays the steps of the line that just ran, when step by step is on and
// its operation has a loop to show: `contado` is what its cost was
// counted from ({ nome, operacao, passos }), `fotografia` the module's
// lists after the line and `antes` their records before it, by name (the
// lists that the line changed). Whether it plays (else the caller draws).
export function tocaPassos(contado, fotografia, antes)
{
    if (!ligado() || !contado || contado.passos.length === 0 || !(contado.operacao in ALGORITMOS))
        return false;
    const { nome, operacao, passos } = contado;
    const lista = fotografia.find((l) => l.nome === nome);
    if (!lista)
        return false;
    // The records the module held before the line: the steps decide where
    // each goes (and were checked to give the module's list).
    const inicio = antes.get(nome) ?? lista.registros;
    naoTocada = null;
    delete $('algoritmo').dataset.naoTocada;
    toque = {
        nome,
        operacao,
        passos,
        fotografia,
        antes,
        inicio: inicio.slice(),
        qtd: inicio.length,
        k: 0,
        fim: false,
        fechado: false,
        pausado: false,
        descricao: () => ''
    };
    montaAlgoritmo(operacao);
    $('algoritmo').dataset.passos = String(passos.length);
    $('algoritmo').dataset.tocando = '1';
    document.body.dataset.tocando = '1';
    mostraPasso(1);
    mostraBotao();
    agenda();
    return true;
}

function pausaOuContinua()
{
    if (toque === null || toque.fim)
        return;
    toque.pausado = !toque.pausado;
    if (toque.pausado) {
        clearTimeout(relogio);
        relogio = null;
        $('algoritmo').dataset.pausado = '1';
    } else {
        delete $('algoritmo').dataset.pausado;
        agenda();
    }
    mostraBotao();
}

// The lines whose steps did not give their list as the module holds it.
const divergencias = [];

function mostraDivergencias()
{
    const aviso = $('divergencia');
    aviso.hidden = divergencias.length === 0;
    aviso.replaceChildren(
        ...divergencias.map(({ numero, nome }) => {
            const item = document.createElement('p');
            item.textContent = t('divergencia', numero, nome);
            return item;
        }),
    );
}

export function mostraDivergencia(numero, nome)
{
    divergencias.push({ numero, nome });
    mostraDivergencias();
}

export function esqueceDivergencias()
{
    divergencias.length = 0;
    mostraDivergencias();
}

// `figuraDaPagina`: the picture the steps are played on.
export function ligaPassoAPasso(figuraDaPagina)
{
    figura = figuraDaPagina;
    const caixa = $('passo-a-passo');
    const mostraControles = () => {
        $('passo-controles').hidden = !ligado();
        $('algoritmo').hidden = !ligado();
        $('passo-dica').hidden = !ligado();
        if (!ligado())
            terminaToque();
    };
    caixa.addEventListener('change', mostraControles);
    mostraControles();
    $('passo-velocidade').addEventListener('input', () => {
        mostraBotao();
        if (relogio !== null)
            agenda();
    });
    $('passo-pausa').addEventListener('click', pausaOuContinua);
    aoMudarIdioma(() => {
        if ($('algoritmo').dataset.operacao)
            mostraClasse($('algoritmo').dataset.operacao);
        mostraContador();
        mostraBotao();
        mostraDivergencias();
    });
}
