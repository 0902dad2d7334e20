// SPDX-License-Identifier: MIT
// Undo and redo of what the learner did: a line run, a new session, a
// script run in a new session (sair is a line like any other). Each leaves
// the lines that rebuild its session: those run since the panes were last
// emptied, sair and all. Going back or forth rebuilds that state in the
// module itself: a new session, then those lines run again, so the lists
// are the module's, never a copy kept by the page. The files in the page
// stay as they are.

// The imports run in this order: clang-format leaves them as they are.
// clang-format off
import { anuncia } from './anuncios.js';
import { $ } from './elementos.js';
import { aoMudarIdioma, t } from './textos.js';
// clang-format on

export class Historico {
    // `recomeca()` starts a new session and empties the panes;
    // `executa(linhas, sozinha)` is the runner's; `posicaoNoRoteiro()` and
    // `voltaAoRoteiro(n)` read and set the script line that "Next line" runs;
    // `aoMudar(linhas)` hears the session's lines after every change.
    constructor({ recomeca, executa, posicaoNoRoteiro, voltaAoRoteiro, aoMudar })
    {
        Object.assign(this, { recomeca, executaNoModulo: executa, posicaoNoRoteiro, voltaAoRoteiro, aoMudar });
        // Each state: the session's lines, the script's position, and what
        // led to it (to name it on the buttons), the first with nothing.
        this.estados = [{ linhas: [], posicao: 0, feito: null }];
        this.atual = 0;
    }

    get linhas() { return this.estados[this.atual].linhas; }

    // Lines run in the session as it is; what the runner returns.
    executa(linhas, sozinha = false)
    {
        const resultado = this.executaNoModulo(linhas, sozinha);
        this.guarda([...this.linhas, ...linhas.slice(0, resultado.rodadas)], feitoPor(linhas));
        return resultado;
    }

    // Lines run in a new session, as one thing done.
    executaEmNovaSessao(linhas, sozinha = false)
    {
        this.recomeca();
        const resultado = this.executaNoModulo(linhas, sozinha);
        this.guarda(linhas.slice(0, resultado.rodadas), sozinha ? feitoPor(linhas) : { chave: 'roteiro_tudo' });
        return resultado;
    }

    novaSessao()
    {
        this.recomeca();
        this.guarda([], { chave: 'nova_sessao' });
    }

    // The script's position changed after the last thing done.
    marcaPosicao(posicao) { this.estados[this.atual].posicao = posicao; }

    guarda(linhas, feito)
    {
        this.estados.length = this.atual + 1;
        this.estados.push({ linhas, posicao: this.posicaoNoRoteiro(), feito });
        this.atual += 1;
        this.mudou();
    }

    podeDesfazer() { return this.atual > 0; }

    podeRefazer() { return this.atual + 1 < this.estados.length; }

    desfaz()
    {
        if (!this.podeDesfazer())
            return;
        const desfeito = this.estados[this.atual].feito;
        this.vaiPara(this.atual - 1);
        anuncia(() => t('desfeito', descreve(desfeito)));
    }

    refaz()
    {
        if (!this.podeRefazer())
            return;
        this.vaiPara(this.atual + 1);
        const refeito = this.estados[this.atual].feito;
        anuncia(() => t('refeito', descreve(refeito)));
    }

    vaiPara(indice)
    {
        this.atual = indice;
        this.reconstroi(this.linhas);
        this.voltaAoRoteiro(this.estados[indice].posicao);
        this.mudou();
    }

    // A session from its lines (an address's or a hand-out's), as one thing
    // done. `avulsas`, when given, picks lines to run on their own
    // (`avulsas.separa(linha)`), each followed by `avulsas.depois(linha)`.
    restaura(linhas, avulsas)
    {
        this.reconstroi(linhas, avulsas);
        this.guarda(linhas, { chave: 'sessao_do_link' });
    }

    // A new session, then `linhas` run again: at sair, the session starts
    // again and the lines after it run in the next one, as they first did.
    reconstroi(linhas, avulsas = null)
    {
        this.recomeca();
        let resto = linhas;
        while (resto.length > 0) {
            const proxima = avulsas === null ? -1 : resto.findIndex((linha) => avulsas.separa(linha));
            const avulsa = proxima === 0;
            const { rodadas } = this.executaNoModulo(resto.slice(0, avulsa ? 1 : proxima < 0 ? resto.length : proxima));
            if (avulsa)
                avulsas.depois(resto[0]);
            resto = resto.slice(rodadas);
        }
    }

    mudou()
    {
        mostraBotoes(this);
        this.aoMudar(this.linhas);
    }
}

// A line run alone is named by itself; anything else by the page's words.
const feitoPor = (linhas) => (linhas.length === 1 ? linhas[0] : { chave: 'roteiro_tudo' });
const descreve = (feito) => (typeof feito === 'string' ? feito : t(feito.chave));

function mostraBotoes(historico)
{
    const { atual, estados } = historico;
    $('desfazer').disabled = !historico.podeDesfazer();
    $('refazer').disabled = !historico.podeRefazer();
    $('desfazer').title = historico.podeDesfazer() ? t('desfazer_o_que', descreve(estados[atual].feito)) : '';
    $('refazer').title = historico.podeRefazer() ? t('refazer_o_que', descreve(estados[atual + 1].feito)) : '';
}

// The buttons, and Ctrl+Z and Ctrl+Shift+Z (or Ctrl+Y) anywhere but in a
// field of text, where they undo the typing.
export function ligaHistorico(historico)
{
    $('desfazer').addEventListener('click', () => historico.desfaz());
    $('refazer').addEventListener('click', () => historico.refaz());
    aoMudarIdioma(() => mostraBotoes(historico));
    document.addEventListener('keydown', (evento) => {
        const emTexto = evento.target.closest?.('input, textarea, select, [contenteditable]');
        if (emTexto || !(evento.ctrlKey || evento.metaKey) || evento.altKey)
            return;
        const tecla = evento.key.toLowerCase();
        if (tecla === 'z' || tecla === 'y') {
            evento.preventDefault();
            if (tecla === 'z' && !evento.shiftKey)
                historico.desfaz();
            else
                historico.refaz();
        }
    });
}
