// SPDX-License-Identifier: MIT
// The playground page: runs console lines in the WebAssembly module, shows
// what they print, and draws every list's slots from snapshots that the
// module reads through consulta_lista_pos.

import { EXEMPLOS } from './exemplos.js';
import { FimDoProcesso, Wasi } from './wasi.js';

const inicioDoScript = performance.now();
const CAPACIDADE = 100;
const DURACAO_MOVIMENTO_MS = 450;

const $ = (id) => document.getElementById(id);
const codifica = new TextEncoder();
const decodifica = new TextDecoder();

// --- The module -------------------------------------------------------------------

class Modulo {
    static async carrega(url) {
        const wasi = new Wasi((fd, bytes) => modulo.recebe(fd, bytes));
        const modulo = new Modulo(wasi);
        const resposta = fetch(url);
        let compilado;
        try {
            compilado = await WebAssembly.compileStreaming(resposta);
        } catch {
            // A host that serves .wasm with another type: compile the bytes.
            compilado = await WebAssembly.compile(await (await fetch(url)).arrayBuffer());
        }
        const instancia = await WebAssembly.instantiate(compilado, wasi.importacoes(compilado));
        wasi.inicia(instancia);
        modulo.f = instancia.exports;
        return modulo;
    }

    constructor(wasi) {
        this.wasi = wasi;
        this.pedacos = { 1: [], 2: [] };
    }

    recebe(fd, bytes) {
        this.pedacos[fd].push(bytes.slice());
    }

    texto(fd) {
        const pedacos = this.pedacos[fd];
        this.pedacos[fd] = [];
        if (pedacos.length === 0) return '';
        if (pedacos.length === 1) return decodifica.decode(pedacos[0]);
        const total = pedacos.reduce((soma, p) => soma + p.length, 0);
        const junto = new Uint8Array(total);
        let onde = 0;
        for (const p of pedacos) {
            junto.set(p, onde);
            onde += p.length;
        }
        return decodifica.decode(junto);
    }

    // Copies bytes into the module's exchange buffer.
    entrega(...partes) {
        const total = partes.reduce((soma, p) => soma + p.length, 0);
        const inicio = this.f.web_entrada(total);
        const memoria = new Uint8Array(this.f.memory.buffer, inicio, total);
        let onde = 0;
        for (const p of partes) {
            memoria.set(p, onde);
            onde += p.length;
        }
    }

    saida(tamanho) {
        return decodifica.decode(new Uint8Array(this.f.memory.buffer, this.f.web_saida(), tamanho));
    }

    inicia() {
        this.f.web_inicia();
        this.texto(1);
        this.texto(2);
    }

    // Runs one line; what it printed on each stream and how it ended.
    executa(linha, numero) {
        // UTF-8 takes at most three bytes for each UTF-16 unit.
        const inicio = this.f.web_entrada(linha.length * 3);
        const { written: tamanho } = codifica.encodeInto(linha, new Uint8Array(this.f.memory.buffer, inicio, linha.length * 3));
        let codigo;
        try {
            codigo = this.f.web_executa(tamanho, numero);
        } catch (erro) {
            const motivo = erro instanceof FimDoProcesso ? erro.message : `the module stopped: ${erro}`;
            return { desfecho: 'falhou', saida: this.texto(1), erro: this.texto(2) + motivo + '\n', gravou: false };
        }
        const desfecho = ['feito', 'recusado', 'sair'][codigo & 3];
        return { desfecho, saida: this.texto(1), erro: this.texto(2), gravou: (codigo & 4) !== 0 };
    }

    fotografa() {
        return JSON.parse(this.saida(this.f.web_fotografa()));
    }

    poeArquivo(nome, conteudo) {
        const bytesDoNome = codifica.encode(nome);
        this.entrega(bytesDoNome, conteudo);
        this.f.web_poe_arquivo(bytesDoNome.length, conteudo.length);
    }

    leArquivo(nome) {
        const bytesDoNome = codifica.encode(nome);
        this.entrega(bytesDoNome);
        const tamanho = this.f.web_le_arquivo(bytesDoNome.length);
        if (tamanho < 0) return null;
        return new Uint8Array(this.f.memory.buffer, this.f.web_saida(), tamanho).slice();
    }

    gravados() {
        return JSON.parse(this.saida(this.f.web_gravados()));
    }

    // The console's command table: name, usage, argument kinds, help.
    comandos() {
        return JSON.parse(this.saida(this.f.web_comandos()));
    }

    // The list that a line would change, read as the console reads it; or null.
    listaAlterada(linha) {
        const bytes = codifica.encode(linha);
        this.entrega(bytes);
        const tamanho = this.f.web_lista_alterada(bytes.length);
        return tamanho < 0 ? null : this.saida(tamanho);
    }
}

// --- The picture -----------------------------------------------------------------------

// A record as the page compares it: every field.
const chave = (r) => JSON.stringify(r);

// For each filled slot after a line: 'igual', 'mudou' (a record that was not
// in the list before, or another record in its place) or 'moveu' (the same
// record, from the position `de`). Equal records are paired nearest first.
function compara(antes, depois) {
    const livres = new Map();
    antes.forEach((r, i) => {
        const k = chave(r);
        if (!livres.has(k)) livres.set(k, new Set());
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
        if (resultado[i].tipo === 'igual') return;
        const candidatos = livres.get(chave(r));
        if (!candidatos || candidatos.size === 0) return;
        let melhor = -1;
        for (const j of candidatos) if (melhor < 0 || Math.abs(j - i) < Math.abs(melhor - i)) melhor = j;
        candidatos.delete(melhor);
        resultado[i] = { tipo: 'moveu', de: melhor };
    });
    return resultado;
}

class Figura {
    constructor(raiz) {
        this.raiz = raiz;
        this.desenhos = new Map();
        this.anterior = new Map();
    }

    // Draws `fotografia` (every list's records), marking in each list what
    // differs from its records in `antes` (a Map by name), or from what is
    // drawn when `antes` does not hold it.
    desenha(fotografia, antes, animar) {
        const base = new Map(this.anterior);
        if (antes) for (const [nome, registros] of antes) base.set(nome, registros);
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
            if (!intacta) this.atualiza(desenho, lista, base.get(lista.nome) ?? [], movimentos);
        }
        const vazio = this.raiz.querySelector('.vazio');
        if (vazio) vazio.hidden = fotografia.length > 0;
        this.anterior = new Map(fotografia.map((l) => [l.nome, l.registros]));
        if (animar && movimentos.length > 0) this.anima(movimentos);
    }

    cria(nome) {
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
        baixar.textContent = 'Download as CSV';
        baixar.addEventListener('click', () => baixaLista(nome));
        cabecalho.append(titulo, ' ', contagem, ' ', baixar);
        const grade = document.createElement('ol');
        grade.className = 'vagas';
        grade.setAttribute('aria-label', `Slots of ${nome}`);
        const vagas = [];
        for (let pos = 1; pos <= CAPACIDADE; ++pos) {
            const vaga = document.createElement('li');
            vaga.className = 'vaga';
            vaga.dataset.lista = nome;
            vaga.dataset.pos = String(pos);
            vaga.tabIndex = pos === 1 ? 0 : -1;
            vagas.push({ vaga, texto: null });
            grade.append(vaga);
        }
        grade.addEventListener('keydown', (evento) => andaNaGrade(evento, vagas));
        secao.append(cabecalho, grade);
        return { secao, contagem, vagas, tamanho: -1 };
    }

    atualiza(desenho, lista, antes, movimentos) {
        const { registros } = lista;
        const comparacao = compara(antes, registros);
        if (desenho.tamanho !== registros.length) {
            desenho.contagem.textContent = `tamanho_lista = ${registros.length} of ${CAPACIDADE}`;
            desenho.tamanho = registros.length;
        }
        for (let i = 0; i < CAPACIDADE; ++i) {
            const v = desenho.vagas[i];
            const r = registros[i];
            const texto = r ? chave(r) : null;
            if (v.texto !== texto) {
                v.texto = texto;
                if (r) {
                    const [matricula, nome, n1, n2, n3] = r;
                    v.vaga.textContent = String(matricula);
                    v.vaga.dataset.matricula = String(matricula);
                    v.vaga.dataset.nome = nome;
                    v.vaga.dataset.notas = `${n1} ${n2} ${n3}`;
                    v.vaga.setAttribute('aria-label', `Position ${i + 1}: ${matricula}, ${nome}, grades ${n1} ${n2} ${n3}`);
                } else {
                    v.vaga.textContent = '';
                    delete v.vaga.dataset.matricula;
                    delete v.vaga.dataset.nome;
                    delete v.vaga.dataset.notas;
                    v.vaga.setAttribute('aria-label', `Position ${i + 1}: free`);
                }
            }
            const tipo = r ? comparacao[i].tipo : i < antes.length ? 'mudou' : 'igual';
            v.vaga.classList.toggle('cheia', Boolean(r));
            v.vaga.classList.toggle('mudou', tipo === 'mudou');
            v.vaga.classList.toggle('moveu', tipo === 'moveu');
            v.vaga.classList.toggle('fim', i === registros.length - 1);
            v.vaga.classList.toggle('fim-vazia', registros.length === 0 && i === 0);
            if (tipo === 'moveu') movimentos.push({ de: desenho.vagas[comparacao[i].de].vaga, para: v });
        }
    }

    // Each moved record slides from its old slot to its new one, in the
    // lists on screen (the others are not laid out at all).
    anima(movimentos) {
        const naTela = new Map();
        const visivel = (vaga) => {
            const secao = vaga.closest('.lista');
            if (!naTela.has(secao)) {
                const caixa = secao.getBoundingClientRect();
                naTela.set(secao, caixa.bottom > 0 && caixa.top < innerHeight);
            }
            return naTela.get(secao);
        };
        const visiveis = movimentos.filter(({ para }) => visivel(para.vaga));
        const caixas = visiveis.map(({ de, para }) => [de.getBoundingClientRect(), para.vaga.getBoundingClientRect()]);
        visiveis.forEach(({ para }, i) => {
            const [de, ate] = caixas[i];
            para.vaga.animate([{ transform: `translate(${de.left - ate.left}px, ${de.top - ate.top}px)`, zIndex: 1 },
                { transform: 'none', zIndex: 1 }], { duration: DURACAO_MOVIMENTO_MS, easing: 'ease-in-out' });
        });
    }
}

// One tooltip for every slot: the record's name and grades, on hover or focus.
function ligaDica(raiz) {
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
        dica.textContent = `${vaga.dataset.matricula} · ${vaga.dataset.nome || '(no name)'} · ${vaga.dataset.notas}`;
        dica.hidden = false;
        const caixa = vaga.getBoundingClientRect();
        const largura = dica.offsetWidth;
        dica.style.left = `${Math.max(4, Math.min(innerWidth - largura - 4, caixa.left + caixa.width / 2 - largura / 2)) + scrollX}px`;
        dica.style.top = `${caixa.top + scrollY - dica.offsetHeight - 6}px`;
    };
    const esconde = () => (dica.hidden = true);
    raiz.addEventListener('mouseover', mostra);
    raiz.addEventListener('focusin', mostra);
    raiz.addEventListener('mouseleave', esconde);
    raiz.addEventListener('focusout', esconde);
    document.addEventListener('keydown', (evento) => evento.key === 'Escape' && esconde());
}

// Arrow keys, Home and End move the focus inside one list's slots.
function andaNaGrade(evento, vagas) {
    const atual = vagas.findIndex((v) => v.vaga === document.activeElement);
    if (atual < 0) return;
    const colunas = Math.max(1, Math.round(evento.currentTarget.clientWidth / vagas[0].vaga.offsetWidth));
    const destinos = {
        ArrowRight: atual + 1,
        ArrowLeft: atual - 1,
        ArrowDown: atual + colunas,
        ArrowUp: atual - colunas,
        Home: 0,
        End: CAPACIDADE - 1,
    };
    if (!(evento.key in destinos)) return;
    evento.preventDefault();
    const destino = Math.min(CAPACIDADE - 1, Math.max(0, destinos[evento.key]));
    vagas[atual].vaga.tabIndex = -1;
    vagas[destino].vaga.tabIndex = 0;
    vagas[destino].vaga.focus();
}

// --- Running lines ------------------------------------------------------------------------

let modulo = null;
const figura = new Figura($('listas'));
const estado = {
    numero: 0, // the last line number used in this session
    saida: '', // everything printed on standard output in this session
    erros: '',
    historico: [],
    noHistorico: 0,
    passo: 0, // the next script line for "Next line"
};

function animacaoLigada() {
    return $('animar').checked;
}

function novaSessao() {
    modulo.inicia();
    estado.numero = 0;
    estado.saida = '';
    estado.erros = '';
    $('transcript').textContent = '';
    $('erros').textContent = '';
    $('linhas').textContent = '';
    figura.desenha([], null, false);
}

// The lines pane: plain numbered text for lines that ran, an element for
// each refused line with its error beside it.
class Diario {
    constructor(raiz) {
        this.raiz = raiz;
        this.pedaco = document.createDocumentFragment();
        this.texto = '';
    }

    linha(numero, linha, desfecho, erro) {
        const rotulo = `${String(numero).padStart(4)}  `;
        if (desfecho !== 'recusado' && desfecho !== 'falhou') {
            this.texto += `${rotulo}${linha}\n`;
            return;
        }
        this.fecha();
        const item = document.createElement('span');
        item.className = 'recusada';
        item.dataset.linha = String(numero);
        const comando = document.createElement('span');
        comando.className = 'comando';
        comando.textContent = linha;
        const motivo = document.createElement('span');
        motivo.className = 'motivo';
        motivo.textContent = erro.trimEnd();
        item.append(rotulo, comando, '  ', motivo, '\n');
        this.pedaco.append(item);
    }

    aviso(texto) {
        this.fecha();
        const item = document.createElement('span');
        item.className = 'aviso';
        item.textContent = `${texto}\n`;
        this.pedaco.append(item);
    }

    fecha() {
        if (this.texto !== '') this.pedaco.append(this.texto);
        this.texto = '';
    }

    mostra() {
        this.fecha();
        this.raiz.append(this.pedaco);
        this.pedaco = document.createDocumentFragment();
        this.raiz.scrollTop = this.raiz.scrollHeight;
    }
}

const diario = new Diario($('linhas'));

// Runs lines in order as the console reads them: each gets the next line
// number, `sair` ends the session. In the picture, each list shows what the
// last line that changed it did: its records are read just before that line.
function executaLinhas(linhas) {
    const ultimaMudanca = new Map();
    linhas.forEach((linha, i) => {
        const nome = modulo.listaAlterada(linha);
        if (nome !== null) ultimaMudanca.set(nome, i);
    });
    const pontos = new Map();
    for (const [nome, i] of ultimaMudanca) pontos.set(i, [...(pontos.get(i) ?? []), nome]);
    const antes = new Map();
    let saidaNova = '';
    let errosNovos = '';
    const termina = () => {
        estado.saida += saidaNova;
        estado.erros += errosNovos;
        diario.mostra();
        $('transcript').textContent = estado.saida;
        $('erros').textContent = estado.erros;
        $('transcript').scrollTop = $('transcript').scrollHeight;
    };
    for (let i = 0; i < linhas.length; ++i) {
        if (pontos.has(i)) {
            const fotografia = modulo.fotografa();
            for (const nome of pontos.get(i)) antes.set(nome, fotografia.find((l) => l.nome === nome)?.registros ?? []);
        }
        const numero = ++estado.numero;
        const { desfecho, saida, erro, gravou } = modulo.executa(linhas[i], numero);
        saidaNova += saida;
        errosNovos += erro;
        diario.linha(numero, linhas[i], desfecho, erro);
        if (gravou) for (const nome of modulo.gravados()) mostraArquivo(nome);
        if (desfecho === 'sair' || desfecho === 'falhou') {
            diario.aviso(desfecho === 'sair' ? 'sair: the session ended; a new one starts.' : 'A new session starts.');
            termina();
            modulo.inicia();
            estado.numero = 0;
            figura.desenha([], null, false);
            return i + 1;
        }
    }
    termina();
    figura.desenha(modulo.fotografa(), antes, animacaoLigada());
    return linhas.length;
}

const divide = (texto) => {
    const linhas = texto.split('\n').map((l) => (l.endsWith('\r') ? l.slice(0, -1) : l));
    if (linhas.length > 0 && linhas[linhas.length - 1] === '') linhas.pop();
    return linhas;
};

// --- The command line and the form ----------------------------------------------------------

function executaComando(linha) {
    if (linha.trim() !== '' && estado.historico[estado.historico.length - 1] !== linha) estado.historico.push(linha);
    estado.noHistorico = estado.historico.length;
    executaLinhas([linha]);
}

function ligaLinhaDeComando() {
    const entrada = $('comando');
    $('linha-de-comando').addEventListener('submit', (evento) => {
        evento.preventDefault();
        executaComando(entrada.value);
        entrada.value = '';
    });
    entrada.addEventListener('keydown', (evento) => {
        if (evento.key !== 'ArrowUp' && evento.key !== 'ArrowDown') return;
        evento.preventDefault();
        const passo = evento.key === 'ArrowUp' ? -1 : 1;
        estado.noHistorico = Math.min(estado.historico.length, Math.max(0, estado.noHistorico + passo));
        entrada.value = estado.historico[estado.noHistorico] ?? '';
    });
}

// A word written so that the console reads it back as it is: quoted when it
// holds blanks, quotes or backslashes, or starts a comment.
function comoPalavra(palavra) {
    if (palavra !== '' && !/[\s"\\]/.test(palavra) && !palavra.startsWith('#')) return palavra;
    return `"${palavra.replace(/[\\"]/g, (c) => `\\${c}`)}"`;
}

// The form's fields for each argument kind after the list.
const CAMPOS = { matricula: 'numero', posicao: 'posicao', nome: 'nome', nota: 'notas', arquivo: 'arquivo' };

// The operations the form offers: every command that acts on one list, each
// with its fields after the list, in the order of its arguments.
let operacoes = new Map();
function leOperacoes() {
    operacoes = new Map();
    for (const c of modulo.comandos()) {
        if (c.argumentos[0] !== 'lista') continue;
        const campos = [...new Set(c.argumentos.slice(1).map((a) => CAMPOS[a]))];
        operacoes.set(c.nome, campos);
    }
}

function ligaFormulario() {
    const escolha = $('f-operacao');
    leOperacoes();
    for (const nome of operacoes.keys()) escolha.append(new Option(nome, nome));
    escolha.value = 'insere_lista_final';
    const mostraCampos = () => {
        const campos = operacoes.get(escolha.value);
        for (const rotulo of document.querySelectorAll('#formulario [data-campo]')) {
            const campo = rotulo.dataset.campo;
            rotulo.hidden = campo !== 'lista' && !campos.includes(campo) && !(campo === 'numero' && campos.includes('posicao'));
        }
        $('f-numero-rotulo').textContent = campos.includes('posicao') ? 'Position' : 'Number';
        $('f-uso').textContent = montaComando();
    };
    escolha.addEventListener('change', mostraCampos);
    $('formulario').addEventListener('input', mostraCampos);
    $('formulario').addEventListener('submit', (evento) => {
        evento.preventDefault();
        const linha = montaComando();
        $('comando').value = linha;
        executaComando(linha);
        $('comando').value = '';
        $('f-uso').textContent = linha;
    });
    mostraCampos();
}

function montaComando() {
    const operacao = $('f-operacao').value;
    const partes = [operacao, comoPalavra($('f-lista').value.trim())];
    for (const campo of operacoes.get(operacao)) {
        if (campo === 'numero' || campo === 'posicao') partes.push(comoPalavra($('f-numero').value.trim()));
        if (campo === 'nome') partes.push(comoPalavra($('f-nome').value));
        if (campo === 'notas') for (const id of ['f-n1', 'f-n2', 'f-n3']) partes.push(comoPalavra($(id).value.trim()));
        if (campo === 'arquivo') partes.push(comoPalavra($('f-arquivo').value));
    }
    return partes.join(' ');
}

// --- Scripts and examples -----------------------------------------------------------------------

function executaRoteiro(texto) {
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
    executaLinhas([linhas[estado.passo]]);
    // sair ends the session, and so the script.
    estado.passo = estado.numero === 0 ? linhas.length : estado.passo + 1;
    mostraPosicao();
}

function mostraPosicao() {
    const total = divide($('roteiro').value).length;
    let texto = '';
    if (estado.passo > 0 && estado.passo < total) texto = `Line ${estado.passo} of ${total} ran; "Next line" runs the next.`;
    else if (estado.passo > 0) texto = 'The script ran to its end; "Next line" starts it again in a new session.';
    $('roteiro-posicao').textContent = texto;
}

function ligaRoteiros() {
    const lugar = $('exemplos');
    for (const exemplo of EXEMPLOS) {
        const botao = document.createElement('button');
        botao.type = 'button';
        botao.dataset.exemplo = exemplo.id;
        botao.title = exemplo.descricao;
        botao.textContent = exemplo.titulo;
        botao.addEventListener('click', () => {
            $('roteiro').value = exemplo.roteiro;
            executaRoteiro(exemplo.roteiro);
        });
        lugar.append(botao);
    }
    $('roteiro-tudo').addEventListener('click', () => executaRoteiro($('roteiro').value));
    $('roteiro-passo').addEventListener('click', proximaLinha);
    $('roteiro').addEventListener('input', () => {
        estado.passo = 0;
        mostraPosicao();
    });
}

// --- Files ------------------------------------------------------------------------------------------

const conteudosMostrados = new Map();

// The line that loads a file as a list named after it (without its
// extension, other characters as _, never starting with a digit).
function carregaArquivo(nome) {
    const lista = nome.replace(/\.[^.]*$/, '').replace(/[^A-Za-z0-9_]/g, '_').replace(/^(?=[0-9]|$)/, '_');
    return `carrega_lista ${lista.slice(0, 31)} ${comoPalavra(nome)}`;
}

function adicionaArquivo(nome, bytes) {
    modulo.poeArquivo(nome, bytes);
    mostraArquivo(nome);
}

function mostraArquivo(nome) {
    const bytes = modulo.leArquivo(nome);
    if (bytes === null) return;
    let item = conteudosMostrados.get(nome);
    if (!item) {
        item = document.createElement('li');
        item.dataset.arquivo = nome;
        const titulo = document.createElement('code');
        titulo.textContent = nome;
        const carregar = document.createElement('button');
        carregar.type = 'button';
        carregar.textContent = 'Load as a list…';
        carregar.addEventListener('click', () => {
            $('comando').value = carregaArquivo(nome);
            $('comando').focus();
        });
        const baixar = document.createElement('a');
        baixar.textContent = 'Download';
        baixar.setAttribute('download', nome.replace(/^.*\//, ''));
        const conteudo = document.createElement('pre');
        conteudo.className = 'conteudo';
        item.append(titulo, ' ', carregar, ' ', baixar, conteudo);
        $('lista-de-arquivos').append(item);
        conteudosMostrados.set(nome, item);
    }
    const link = item.querySelector('a');
    if (link.href.startsWith('blob:')) URL.revokeObjectURL(link.href);
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'text/csv' }));
    item.querySelector('.conteudo').textContent = decodifica.decode(bytes);
    return link;
}

// salva_lista through the console, then the browser's download of that file.
function baixaLista(nome) {
    const arquivo = `${nome}.csv`;
    executaComando(`salva_lista ${comoPalavra(nome)} ${comoPalavra(arquivo)}`);
    const item = conteudosMostrados.get(arquivo);
    if (item) item.querySelector('a').click();
}

function ligaArquivos() {
    $('escolhe-arquivo').addEventListener('change', async (evento) => {
        for (const arquivo of evento.target.files) {
            adicionaArquivo(arquivo.name, new Uint8Array(await arquivo.arrayBuffer()));
            $('comando').value = carregaArquivo(arquivo.name);
        }
        $('comando').focus();
    });
}

// --- The address: #script=…, exemplo=ID, arquivo:NAME=…, arquivo64:NAME=…, bench -------------------------------------------------

// Bytes from base64 text.
const deBase64 = (texto) => Uint8Array.from(atob(texto), (c) => c.charCodeAt(0));

function leEndereco() {
    const parametros = { script: null, exemplo: null, arquivos: [], bench: false };
    for (const parte of location.hash.replace(/^#/, '').split('&')) {
        if (parte === '') continue;
        const igual = parte.indexOf('=');
        const chaveDoParametro = decodeURIComponent(igual < 0 ? parte : parte.slice(0, igual));
        const valor = igual < 0 ? '' : decodeURIComponent(parte.slice(igual + 1));
        if (chaveDoParametro === 'script') parametros.script = valor;
        else if (chaveDoParametro === 'exemplo') parametros.exemplo = valor;
        else if (chaveDoParametro === 'bench') parametros.bench = true;
        else if (chaveDoParametro.startsWith('arquivo:'))
            parametros.arquivos.push([chaveDoParametro.slice(8), codifica.encode(valor)]);
        else if (chaveDoParametro.startsWith('arquivo64:'))
            parametros.arquivos.push([chaveDoParametro.slice(10), deBase64(valor)]);
    }
    return parametros;
}

// A thousand commands on three lists: insertions of every kind, removals
// of every kind, lookups and queries.
function roteiroDeMedida() {
    const linhas = ['cria_lista A', 'cria_lista B', 'cria_lista C'];
    const operacoes = [
        (i, l) => `insere_lista_ordenada ${l} ${(i * 37) % 101} "Aluno ${i}" 7.5 8 9.25`,
        (i, l) => `insere_lista_final ${l} ${i} Nome${i} 5 6 7`,
        (i, l) => `insere_lista_inicio ${l} ${i} "Nome ${i}" 1 2 3`,
        (i, l) => `consulta_lista_mat ${l} ${i - 3}`,
        (i, l) => `remove_lista_otimizado ${l} ${i - 4}`,
        (i, l) => `consulta_lista_pos ${l} ${(i % 50) + 1}`,
        (i, l) => `remove_lista ${l} ${(i * 37) % 101}`,
        (i, l) => `tamanho_lista ${l}`,
        (i, l) => (i % 40 === 0 ? `remove_lista_inicio ${l}` : `lista_cheia ${l}`),
        (i, l) => (i % 30 === 0 ? `remove_lista_final ${l}` : `lista_vazia ${l}`),
    ];
    for (let i = 0; linhas.length < 1000; ++i) linhas.push(operacoes[i % operacoes.length](i, 'ABC'[i % 3]));
    return linhas;
}

function mede(prontoMs) {
    novaSessao();
    const linhas = roteiroDeMedida();
    const inicio = performance.now();
    executaLinhas(linhas);
    void document.body.offsetHeight; // the layout of what was drawn
    const milMs = performance.now() - inicio;
    const medidas = $('medidas');
    medidas.dataset.prontoMs = prontoMs.toFixed(1);
    medidas.dataset.prontoDesdeOScriptMs = (prontoMs - inicioDoScript).toFixed(1);
    medidas.dataset.milMs = milMs.toFixed(1);
    medidas.dataset.linhas = String(linhas.length);
    medidas.textContent =
        `Ready ${prontoMs.toFixed(1)} ms after the page was requested ` +
        `(${(prontoMs - inicioDoScript).toFixed(1)} ms after its script started); ` +
        `${linhas.length} commands run and drawn in ${milMs.toFixed(1)} ms.`;
    $('medicao').hidden = false;
}

// --- Start ----------------------------------------------------------------------------------------------------

async function comeca() {
    const movimentoReduzido = matchMedia('(prefers-reduced-motion: reduce)');
    $('animar').checked = !movimentoReduzido.matches;
    movimentoReduzido.addEventListener('change', () => ($('animar').checked = !movimentoReduzido.matches));
    try {
        modulo = await Modulo.carrega('lista.wasm');
    } catch (erro) {
        $('estado').textContent = `The module could not be loaded: ${erro}`;
        document.body.dataset.pronto = 'erro';
        return;
    }
    modulo.inicia();
    figura.desenha(modulo.fotografa(), null, false);
    void document.body.offsetHeight; // the page laid out: the first picture is drawn
    const prontoMs = performance.now();
    for (const id of ['comando', 'executar', 'roteiro-tudo', 'roteiro-passo']) $(id).disabled = false;
    ligaLinhaDeComando();
    ligaDica($('listas'));
    ligaFormulario();
    ligaRoteiros();
    ligaArquivos();
    $('reiniciar').addEventListener('click', novaSessao);
    $('estado').textContent = 'Ready.';

    const parametros = leEndereco();
    for (const [nome, conteudo] of parametros.arquivos) adicionaArquivo(nome, conteudo);
    if (parametros.bench) mede(prontoMs);
    const exemplo = EXEMPLOS.find((e) => e.id === parametros.exemplo);
    const roteiro = parametros.script ?? exemplo?.roteiro ?? null;
    if (roteiro !== null) {
        $('roteiro').defaultValue = roteiro; // in the page's text too, as a saved page keeps it
        executaRoteiro(roteiro);
    }
    window.playground = { executa: executaComando, executaRoteiro, adicionaArquivo, leArquivo: (n) => modulo.leArquivo(n) };
    document.body.dataset.pronto = '1';
}

comeca();
