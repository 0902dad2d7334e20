// SPDX-License-Identifier: MIT
// The playground page: runs console lines in the WebAssembly module, shows
// what they print, and draws every list's slots from snapshots that the
// module reads through consulta_lista_pos. This entry module starts it: it
// loads the module (from lista.wasm, or from the page itself in lista.html),
// makes the parts of the page, hands each what it calls and runs what the
// address asks for.

// The imports run in this order: clang-format leaves them as they are.
// clang-format off
import { anunciaFalha, anunciaPronto, ligaAnuncios } from './anuncios.js';
import { Arquivos } from './arquivos.js';
import { executaComando, ligaFormulario, ligaLinhaDeComando } from './comandos.js';
import { ligaControlesDePasso } from './controles_de_passo.js';
import { custosPorLista } from './custos.js';
import { $ } from './elementos.js';
import { comIdioma, leEndereco, mede } from './endereco.js';
import { cargasSemArquivo, guardaAPagina, leSessaoRecebida, ligaEntrega } from './entrega.js';
import { recusa, segueASessao, sessaoEntregue } from './entrega.js';
import { Execucao } from './execucao.js';
import { EXEMPLOS } from './exemplos.js';
import { Figura, ligaDica } from './figura.js';
import { instalaGancho } from './gancho_de_teste.js';
import { ligaGrafico } from './grafico.js';
import { Historico, ligaHistorico } from './historico.js';
import { Paineis } from './paineis.js';
import { ligaPassoAPasso } from './passo_a_passo.js';
import { deBase64, Modulo } from './ponte.js';
import { ligaPrevisao, perguntaAntes } from './previsao.js';
import { executaRoteiro, ligaRoteiros, posicaoNoRoteiro, voltaAoRoteiro } from './roteiros.js';
import { ligaSessao, novaSessao } from './sessao.js';
import { aoMudarIdioma, conheceValoresDoModulo, idioma, idiomaPedido, IDIOMAS_DAS_PALAVRAS } from './textos.js';
import { nomeDoIdioma, ofereceIdiomas, traduzPagina, usaIdioma } from './textos.js';
import { ligaVista } from './vista.js';
// clang-format on

// Every other module has been evaluated by now (they only declare things).
const inicioDoScript = performance.now();

// The module's bytes, where the page carries them (lista.html, base64 in a
// data block); otherwise its address beside the page.
function fonteDoModulo()
{
    const embutido = $('lista-wasm');
    return embutido ? deBase64(embutido.textContent.trim()) : 'lista.wasm';
}

// The page's words follow its language; the language switch offers
// `idiomas` (the translations first, then English), each named in itself.
// A choice changes the page and the console's messages at once, and the
// address keeps it for a reload.
function ligaIdiomas(idiomas)
{
    const seletor = document.querySelector('nav.idiomas');
    for (const nome of [...idiomas.filter((i) => i !== 'en'), 'en']) {
        const botao = document.createElement('button');
        botao.type = 'button';
        botao.dataset.idioma = nome;
        botao.lang = nome;
        botao.textContent = nomeDoIdioma(nome);
        botao.addEventListener('click', () => {
            usaIdioma(nome);
            history.replaceState(null, '', comIdioma(idioma));
        });
        seletor.append(botao);
    }
    aoMudarIdioma((nome) => {
        for (const botao of seletor.querySelectorAll('[data-idioma]'))
            botao.setAttribute('aria-pressed', String(botao.dataset.idioma === nome));
    });
}

// What the address or the page's copy asks to run on load (a session's
// lines, else a script or an example, which the script's box shows), run
// after the files it adds; an address that cannot be read runs nothing.
function executaOPedido(parametros, { arquivos, historico, restaura })
{
    if (parametros.ilegivel !== null) {
        recusa(parametros.ilegivel);
        return;
    }
    for (const [nome, conteudo] of parametros.arquivos)
        arquivos.adiciona(nome, conteudo);
    const exemplo = EXEMPLOS.find((e) => e.id === parametros.exemplo);
    const roteiro = parametros.script ?? exemplo?.roteiro ?? null;
    if (roteiro !== null)
        $('roteiro').defaultValue = roteiro;  // in the page's text too, as a saved page keeps it
    const escrita = parametros.sessao ?? sessaoEntregue();
    if (escrita !== undefined) {
        const linhas = leSessaoRecebida(escrita);
        if (linhas !== null)
            historico.restaura(linhas, restaura);
    } else if (roteiro !== null) {
        executaRoteiro(roteiro);
    }
}

async function comeca()
{
    if ($('lista-wasm'))
        guardaAPagina();
    const parametros = leEndereco();
    const pedido = (idiomas) => idiomaPedido(parametros.idioma, navigator.language, idiomas);
    usaIdioma(pedido(IDIOMAS_DAS_PALAVRAS));
    aoMudarIdioma(() => traduzPagina());
    ligaAnuncios();
    const movimentoReduzido = matchMedia('(prefers-reduced-motion: reduce)');
    $('animar').checked = !movimentoReduzido.matches;
    movimentoReduzido.addEventListener('change', () => ($('animar').checked = !movimentoReduzido.matches));
    let modulo;
    try {
        modulo = await Modulo.carrega(fonteDoModulo());
    } catch (erro) {
        anunciaFalha(erro);
        document.body.dataset.pronto = 'erro';
        return;
    }
    // The languages the module has messages in: the page speaks one of them.
    const idiomas = ofereceIdiomas(modulo.idiomas());
    if (!idiomas.includes(idioma))
        usaIdioma(pedido(idiomas));
    ligaIdiomas(idiomas);
    aoMudarIdioma((nome) => modulo.usaIdioma(nome));
    const capacidade = modulo.capacidade();
    conheceValoresDoModulo({ capacidade });
    modulo.inicia();

    const paineis = new Paineis({ linhas: $('linhas'), transcricao: $('transcript'), erros: $('erros') });
    // The picture, the files and the runner call each other: each is handed
    // the others' calls.
    let execucao = null;
    const executa = (linhas, sozinha) => execucao.executa(linhas, sozinha);
    const arquivos = new Arquivos(modulo, executaComando);
    const figura = new Figura($('listas'), { capacidade, aoBaixar: (nome) => arquivos.baixaLista(nome) });
    execucao = new Execucao({ modulo, figura, paineis, mostraArquivo: (nome) => arquivos.mostra(nome) });
    ligaSessao(execucao, paineis);
    const historico = new Historico({
        recomeca: novaSessao,
        executa,
        posicaoNoRoteiro,
        voltaAoRoteiro,
        aoMudar: segueASessao,
    });
    // What the learner runs: asked first in predict mode, kept in the history
    // once it runs.
    const executaNoHistorico = (linhas, sozinha) =>
        perguntaAntes(linhas, sozinha) ?? historico.executa(linhas, sozinha);
    figura.desenha(modulo.fotografa(), null, false, custosPorLista());
    void document.body.offsetHeight;  // the page laid out: the first picture is drawn
    const prontoMs = performance.now();
    // Every control that needs the module (none of them does anything before).
    for (const id of ['comando', 'executar', 'reiniciar', 'f-executar', 'roteiro-tudo', 'roteiro-passo', 'copia-link',
                      'salva-pagina', 'escolhe-arquivo-botao'])
        $(id).disabled = false;
    ligaLinhaDeComando(executaNoHistorico);
    ligaDica($('listas'));
    ligaFormulario(modulo.comandos(), (nome) => modulo.registros(nome) !== null);
    ligaRoteiros({
        executa: executaNoHistorico,
        executaEmNovaSessao: (linhas, sozinha) => historico.executaEmNovaSessao(linhas, sozinha),
        marcaPosicao: (posicao) => historico.marcaPosicao(posicao),
    });
    arquivos.liga();
    ligaGrafico();
    ligaPassoAPasso(figura);
    ligaVista();
    ligaControlesDePasso();
    ligaPrevisao({
        executa: (linhas, sozinha) => historico.executa(linhas, sozinha),
        lePedido: (linha) => {
            const pedido = execucao.nomeiaUmaLista(modulo.leLinha(linha));
            return pedido !== null && modulo.fotografa().some((l) => l.nome === pedido.nome) ? pedido : null;
        },
    });
    $('reiniciar').addEventListener('click', () => historico.novaSessao());
    ligaHistorico(historico);
    ligaEntrega(() => historico.linhas);
    anunciaPronto();

    // The benchmark's lines are the runner's: not kept in the history or the address.
    if (parametros.bench)
        mede({ novaSessao, executa }, prontoMs, inicioDoScript);
    executaOPedido(parametros, { arquivos, historico, restaura: cargasSemArquivo(modulo, paineis) });
    instalaGancho({
        executa: executaComando,
        executaRoteiro,
        adicionaArquivo: (nome, bytes) => arquivos.adiciona(nome, bytes),
        leArquivo: (nome) => modulo.leArquivo(nome),
        sombras: execucao.sombras,
    });
    document.body.dataset.pronto = '1';
}

comeca();
