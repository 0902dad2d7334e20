// SPDX-License-Identifier: MIT
// The picture: every list's slots (as many as a list holds) drawn from the
// module's snapshots, marked with what the last line that changed the list
// did; the tooltip of a slot, and the keyboard inside a list's slots.

// The imports run in this order: clang-format leaves them as they are.
// clang-format off
import { aoMudarIdioma, escreveNota, t, tn } from './textos.js';
// clang-format on

const DURACAO_MOVIMENTO_MS = 450;

// A record as the page compares it: every field.
const chave = (r) => JSON.stringify(r);

// For each filled slot after a line: 'igual', 'mudou' (a record that was not
// in the list before, or another record in its place) or 'moveu' (the same
// record, from the position `de`). Equal records are paired nearest first;
// the records of `antes` left unpaired are those the line took out (`saidos`).
function compara(antes, depois)
{
    const livres = new Map();
    antes.forEach((r, i) => {
        const k = chave(r);
        if (!livres.has(k))
            livres.set(k, new Set());
        livres.get(k).add(i);
    });
    const resultado = depois.map(() => ({ tipo: 'mudou', de: -1 }));
    depois.forEach((r, i) => {
        const k = chave(r);
        if (i < antes.length && chave(antes[i]) === k) {
            resultado[i].tipo = 'igual';
            livres.get(k).delete(i);
        }
    });
    depois.forEach((r, i) => {
        if (resultado[i].tipo === 'igual')
            return;
        const candidatos = livres.get(chave(r));
        if (!candidatos || candidatos.size === 0)
            return;
        let melhor = -1;
        for (const j of candidatos)
            if (melhor < 0 || Math.abs(j - i) < Math.abs(melhor - i))
                melhor = j;
        candidatos.delete(melhor);
        resultado[i] = { tipo: 'moveu', de: melhor };
    });
    const saidos = [...livres.values()].flatMap((posicoes) => [...posicoes]).sort((a, b) => a - b).map((i) => antes[i]);
    return { vagas: resultado, saidos };
}

export class Figura {
    // `capacidade`: the slots of a list; `aoBaixar(nome)` downloads list
    // `nome`, from its button.
    constructor(raiz, { capacidade, aoBaixar })
    {
        this.raiz = raiz;
        this.capacidade = capacidade;
        this.aoBaixar = aoBaixar;
        this.desenhos = new Map();
        this.anterior = new Map();
        aoMudarIdioma(() => this.retraduz());
    }

    // Every word of the picture again, in the page's language, its marks kept.
    retraduz()
    {
        for (const [nome, desenho] of this.desenhos) {
            desenho.baixar.textContent = t('baixar_csv');
            desenho.grade.setAttribute('aria-label', t('vagas_de', nome));
            if (desenho.tamanho >= 0)
                desenho.contagem.textContent = t('contagem', desenho.tamanho, this.capacidade);
            escreveCusto(desenho);
            desenho.vagas.forEach((v, i) => {
                if (v.registro)
                    v.vaga.dataset.notas = escreveNotas(v.registro);
                rotula(v, i);
            });
            mostraSaidos(desenho);
        }
    }

    // Draws `fotografia` (every list's records), marking in each list what
    // differs from its records in `antes` (a Map by name), or from what is
    // drawn when `antes` does not hold it; beside each list, its cost in
    // `custos` (a Map by name of { movidos, examinados }), else none.
    desenha(fotografia, antes, animar, custos)
    {
        const base = new Map(this.anterior);
        if (antes)
            for (const [nome, registros] of antes)
                base.set(nome, registros);
        const vivas = new Set(fotografia.map((l) => l.nome));
        for (const [nome, desenho] of this.desenhos) {
            if (!vivas.has(nome)) {
                desenho.secao.remove();
                this.desenhos.delete(nome);
            }
        }
        const movimentos = [];
        let seguinte = null;
        for (let i = fotografia.length - 1; i >= 0; --i) {
            const lista = fotografia[i];
            let desenho = this.desenhos.get(lista.nome);
            if (!desenho) {
                desenho = this.cria(lista.nome);
                this.desenhos.set(lista.nome, desenho);
            }
            if (desenho.secao.nextElementSibling !== seguinte || !desenho.secao.isConnected)
                this.raiz.insertBefore(desenho.secao, seguinte);
            seguinte = desenho.secao;
            // A list the lines did not change keeps the marks of its own last change.
            const intacta = !(antes && antes.has(lista.nome)) && this.anterior.has(lista.nome) &&
                            chave(this.anterior.get(lista.nome)) === chave(lista.registros);
            if (!intacta)
                this.atualiza(desenho, lista, base.get(lista.nome) ?? [], movimentos);
            this.mostraCusto(desenho, custos.get(lista.nome) ?? { movidos: 0, examinados: 0 });
        }
        const vazio = this.raiz.querySelector('.vazio');
        if (vazio)
            vazio.hidden = fotografia.length > 0;
        this.anterior = new Map(fotografia.map((l) => [l.nome, l.registros]));
        if (animar && movimentos.length > 0)
            this.anima(movimentos);
    }

    cria(nome)
    {
        const secao = document.createElement('section');
        secao.className = 'lista';
        secao.dataset.nome = nome;
        const cabecalho = document.createElement('h3');
        const titulo = document.createElement('span');
        titulo.className = 'nome';
        titulo.textContent = nome;
        const contagem = document.createElement('span');
        contagem.className = 'contagem';
        const baixar = document.createElement('button');
        baixar.type = 'button';
        baixar.className = 'baixar';
        baixar.textContent = t('baixar_csv');
        baixar.addEventListener('click', () => this.aoBaixar(nome));
        const custo = document.createElement('span');
        custo.className = 'custo';
        cabecalho.append(titulo, ' ', contagem, ' ', custo, ' ', baixar);
        const grade = document.createElement('ol');
        grade.className = 'vagas';
        grade.dataset.figura = nome;
        grade.setAttribute('aria-label', t('vagas_de', nome));
        const vagas = [];
        for (let pos = 1; pos <= this.capacidade; ++pos) {
            const vaga = document.createElement('li');
            vaga.className = 'vaga';
            vaga.dataset.lista = nome;
            vaga.dataset.pos = String(pos);
            vaga.tabIndex = pos === 1 ? 0 : -1;
            vagas.push({ vaga, texto: null, registro: null, marca: null });
            grade.append(vaga);
        }
        grade.addEventListener('keydown', (evento) => andaNaGrade(evento, vagas));
        const saidos = document.createElement('p');
        saidos.className = 'saidos';
        saidos.hidden = true;
        secao.append(cabecalho, saidos, grade);
        return { secao, contagem, custo, baixar, grade, vagas, tamanho: -1, saidos, registrosSaidos: [] };
    }

    // What the last line that named the list cost: on the figure, for
    // programs, and beside the list, in words.
    mostraCusto(desenho, { movidos, examinados })
    {
        if (desenho.grade.dataset.movidos === String(movidos) &&
            desenho.grade.dataset.examinados === String(examinados))
            return;
        desenho.grade.dataset.movidos = String(movidos);
        desenho.grade.dataset.examinados = String(examinados);
        escreveCusto(desenho);
    }

    // `lista.qtd`, when given, is the count drawn (a play's, which may leave a
    // record outside the list); else the list holds every record.
    atualiza(desenho, lista, antes, movimentos)
    {
        const { registros } = lista;
        const tamanho = lista.qtd ?? registros.length;
        const { vagas: comparacao, saidos } = compara(antes, registros);
        desenho.registrosSaidos = saidos;
        mostraSaidos(desenho);
        if (desenho.tamanho !== tamanho) {
            desenho.contagem.textContent = t('contagem', tamanho, this.capacidade);
            desenho.tamanho = tamanho;
        }
        for (let i = 0; i < this.capacidade; ++i) {
            const v = desenho.vagas[i];
            const r = registros[i];
            const texto = r ? chave(r) : null;
            let rotular = false;
            if (v.texto !== texto) {
                v.texto = texto;
                v.registro = r ?? null;
                rotular = true;
                if (r) {
                    const [matricula, nome] = r;
                    v.vaga.textContent = String(matricula);
                    v.vaga.dataset.matricula = String(matricula);
                    v.vaga.dataset.nome = nome;
                    v.vaga.dataset.notas = escreveNotas(r);
                } else {
                    v.vaga.textContent = '';
                    delete v.vaga.dataset.matricula;
                    delete v.vaga.dataset.nome;
                    delete v.vaga.dataset.notas;
                }
            }
            const tipo = r ? comparacao[i].tipo : i < antes.length ? 'mudou' : 'igual';
            const marca = tipo === 'moveu' ? `moveu:${comparacao[i].de}` : tipo;
            if (rotular || v.marca !== marca) {
                v.marca = marca;
                rotula(v, i);
            }
            v.vaga.classList.toggle('cheia', Boolean(r));
            v.vaga.classList.toggle('mudou', tipo === 'mudou');
            v.vaga.classList.toggle('moveu', tipo === 'moveu');
            v.vaga.classList.toggle('fora', Boolean(r) && i >= tamanho);
            v.vaga.classList.toggle('fim', i === tamanho - 1);
            v.vaga.classList.toggle('fim-vazia', tamanho === 0 && i === 0);
            if (tipo === 'moveu')
                movimentos.push({ de: desenho.vagas[comparacao[i].de].vaga, para: v });
        }
    }

    // Each moved record slides from its old slot to its new one, in the
    // lists on screen (the others are not laid out at all).
    anima(movimentos)
    {
        // Slots sit on a regular grid: three boxes per list on screen give
        // every slot's place, from its position, without a read per slot.
        const grades = new Map();
        const medeGradeDe = (vaga) => {
            const lista = vaga.parentElement;
            if (!grades.has(lista)) {
                // The list's section: its slots are not laid out while off screen.
                const caixa = lista.parentElement.getBoundingClientRect();
                grades.set(lista, caixa.bottom > 0 && caixa.top < innerHeight ? medeGrade(lista) : null);
            }
            return grades.get(lista);
        };
        // Every read first, then every animation: one layout of the page.
        const deslocamentos = [];
        for (const { de, para } of movimentos) {
            const g = medeGradeDe(para.vaga);
            if (g === null)
                continue;
            const [x0, y0] = g.lugar(Number(de.dataset.pos) - 1);
            const [x1, y1] = g.lugar(Number(para.vaga.dataset.pos) - 1);
            deslocamentos.push([para.vaga, x0 - x1, y0 - y1]);
        }
        for (const [vaga, dx, dy] of deslocamentos) {
            vaga.animate([{ transform: `translate(${dx}px, ${dy}px)`, zIndex: 1 }, { transform: 'none', zIndex: 1 }],
                         { duration: DURACAO_MOVIMENTO_MS, easing: 'ease-in-out' });
        }
    }
}

// A record's grades as the tooltip and the slot's name show them, with the
// page's decimal mark.
const escreveNotas = ([, , n1, n2, n3]) => `${escreveNota(n1)} ${escreveNota(n2)} ${escreveNota(n3)}`;

// A slot's accessible name: its position, its record and the mark of the
// last change (changed, moved from another slot, or emptied).
function rotula(v, i)
{
    let texto;
    if (v.registro) {
        const [matricula, nome] = v.registro;
        texto = t('vaga_cheia', i + 1, matricula, nome, escreveNotas(v.registro));
    } else {
        texto = t('vaga_livre', i + 1);
    }
    if (v.marca === 'mudou')
        texto += t(v.registro ? 'marca_mudou' : 'marca_esvaziada');
    else if (v.marca?.startsWith('moveu:'))
        texto += t('marca_moveu', Number(v.marca.slice(6)) + 1);
    v.vaga.setAttribute('aria-label', texto);
}

// Beside the list, in words, the cost its figure carries.
function escreveCusto({ grade, custo })
{
    custo.textContent =
        t('custo', tn('movidos', Number(grade.dataset.movidos)), tn('examinados', Number(grade.dataset.examinados)));
}

// Beside the list, the records that the last line that changed it took out.
function mostraSaidos(desenho)
{
    const saidos = desenho.registrosSaidos;
    desenho.saidos.hidden = saidos.length === 0;
    if (saidos.length === 0) {
        desenho.saidos.textContent = '';
        return;
    }
    desenho.saidos.textContent =
        tn('saidos', saidos.length, saidos.map(([matricula, nome]) => `${matricula} ${nome}`).join(', '));
}

// Where each slot of a grid of slots is, from the boxes of its first slot,
// the next one in its row and the first of its second row.
function medeGrade(lista)
{
    const [primeira, segunda] = [lista.children[0], lista.children[1]].map((v) => v.getBoundingClientRect());
    let colunas = 1;
    while (colunas < lista.children.length && lista.children[colunas].offsetTop === lista.children[0].offsetTop)
        ++colunas;
    const linha2 = colunas < lista.children.length ? lista.children[colunas].getBoundingClientRect().top : primeira.top;
    const entreColunas = segunda.left - primeira.left;
    const entreLinhas = linha2 - primeira.top;
    return { lugar: (i) => [(i % colunas) * entreColunas, Math.floor(i / colunas) * entreLinhas] };
}

// One tooltip for every slot: the record's name and grades, on hover or focus.
export function ligaDica(raiz)
{
    const dica = document.createElement('div');
    dica.id = 'dica';
    dica.setAttribute('role', 'tooltip');
    dica.hidden = true;
    document.body.append(dica);
    const mostra = (evento) => {
        const vaga = evento.target.closest?.('.vaga');
        if (!vaga || vaga.dataset.matricula === undefined) {
            dica.hidden = true;
            return;
        }
        dica.textContent = `${vaga.dataset.matricula} · ${vaga.dataset.nome || t('sem_nome')} · ${vaga.dataset.notas}`;
        dica.hidden = false;
        const caixa = vaga.getBoundingClientRect();
        const largura = dica.offsetWidth;
        const altura = dica.offsetHeight;
        const esquerda = Math.max(4, Math.min(innerWidth - largura - 4, caixa.left + caixa.width / 2 - largura / 2));
        // Above the slot, unless there it leaves the window or covers a
        // control (the list's heading holds a button): then below it.
        const acima = caixa.top - altura - 6;
        const abaixo = caixa.bottom + 6;
        const estorva = (topo) =>
            topo < 0 || cobreControle({ left: esquerda, right: esquerda + largura, top: topo, bottom: topo + altura });
        const topo = estorva(acima) && !estorva(abaixo) ? abaixo : acima;
        dica.style.left = `${esquerda + scrollX}px`;
        dica.style.top = `${topo + scrollY}px`;
    };
    const esconde = () => (dica.hidden = true);
    raiz.addEventListener('mouseover', mostra);
    raiz.addEventListener('focusin', mostra);
    raiz.addEventListener('mouseleave', esconde);
    raiz.addEventListener('focusout', esconde);
    document.addEventListener('keydown', (evento) => evento.key === 'Escape' && esconde());
}

const CONTROLES = 'button, input, select, textarea, summary, a[href], label';

// Whether the box (in the window's coordinates) overlaps a control on screen.
function cobreControle(caixa)
{
    for (const controle of document.querySelectorAll(CONTROLES)) {
        const c = controle.getBoundingClientRect();
        if (c.width === 0 || c.height === 0)
            continue;
        if (c.left < caixa.right && caixa.left < c.right && c.top < caixa.bottom && caixa.top < c.bottom)
            return true;
    }
    return false;
}

// Arrow keys, Home and End move the focus inside one list's slots.
function andaNaGrade(evento, vagas)
{
    const atual = vagas.findIndex((v) => v.vaga === document.activeElement);
    if (atual < 0)
        return;
    const colunas = Math.max(1, Math.round(evento.currentTarget.clientWidth / vagas[0].vaga.offsetWidth));
    const destinos = {
        ArrowRight: atual + 1,
        ArrowLeft: atual - 1,
        ArrowDown: atual + colunas,
        ArrowUp: atual - colunas,
        Home: 0,
        End: vagas.length - 1,
    };
    if (!(evento.key in destinos))
        return;
    evento.preventDefault();
    const destino = Math.min(vagas.length - 1, Math.max(0, destinos[evento.key]));
    vagas[atual].vaga.tabIndex = -1;
    vagas[destino].vaga.tabIndex = 0;
    vagas[destino].vaga.focus();
}
