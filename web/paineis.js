// SPDX-License-Identifier: MIT
// What ran, as the panes show it: the lines pane (each line with its
// number and its result, a refused line with its reason under it, a note
// under the line it is about), the transcript of standard output and the
// errors of standard error.

// The imports run in this order: clang-format leaves them as they are.
// clang-format off
import { tn } from './textos.js';
// clang-format on

// Text for a pane goes in blocks of a few dozen lines that the browser lays
// out only when they are scrolled into view (a thousand lines would
// otherwise be laid out whole after every command).
const LINHAS_POR_BLOCO = 40;

function emBlocos(texto)
{
    const pedaco = document.createDocumentFragment();
    let inicio = 0;
    while (inicio < texto.length) {
        let fim = inicio;
        for (let n = 0; n < LINHAS_POR_BLOCO && fim < texto.length; ++n) {
            const quebra = texto.indexOf('\n', fim);
            fim = quebra < 0 ? texto.length : quebra + 1;
        }
        const bloco = document.createElement('span');
        bloco.className = 'bloco';
        bloco.textContent = texto.slice(inicio, fim);
        pedaco.append(bloco);
        inicio = fim;
    }
    return pedaco;
}

// What a line printed, as the lines pane shows it after the line: that
// line, when it printed one; else how many.
export function descreveSaida(saida)
{
    if (saida === '')
        return '';
    const linhas = saida.endsWith('\n') ? saida.slice(0, -1).split('\n') : saida.split('\n');
    return linhas.length === 1 ? ` → ${linhas[0]}` : ` → ${tn('linhas_impressas', linhas.length)}`;
}

// A diagnostic without its "<web>:N: ": its number is beside the line.
const semLugar = (erro) => erro.trimEnd().replace(/^<web>:\d+: /gm, '');

// What the console noted about a line that ran (why a result is 0, how a
// file was read), under the line.
function nota(erro)
{
    const elemento = document.createElement('span');
    elemento.className = 'nota';
    elemento.textContent = `↳ ${semLugar(erro)}\n`;
    return elemento;
}

export const foiRecusada = (desfecho) => desfecho === 'recusado' || desfecho === 'falhou';

export class Paineis {
    // The three panes' elements.
    constructor({ linhas, transcricao, erros })
    {
        this.linhas = linhas;
        this.transcricao = transcricao;
        this.erros = erros;
        this.pendentes = [];  // the lines not yet in the lines pane
        this.saida = '';      // what they printed on each stream, not yet shown
        this.saidaDeErros = '';
    }

    // A line that ran shows its result beside it; a refused one, its reason
    // under it. A long line wraps under its text, not under its number.
    acrescentaLinha(numero, linha, desfecho, erro, saida)
    {
        const rotulo = `${String(numero).padStart(4)}  `;
        const item = document.createElement('span');
        item.className = 'linha';
        if (!foiRecusada(desfecho)) {
            item.textContent = `${rotulo}${linha}${descreveSaida(saida)}\n`;
            if (erro !== '')
                item.append(nota(erro));
        } else {
            item.classList.add('recusada');
            item.dataset.linha = String(numero);
            const comando = document.createElement('span');
            comando.className = 'comando';
            comando.textContent = linha;
            const motivo = document.createElement('span');
            motivo.className = 'motivo';
            motivo.textContent = `${semLugar(erro)}\n`;
            item.append(rotulo, comando, motivo);
        }
        this.pendentes.push(item);
        this.saida += saida;
        this.saidaDeErros += erro;
    }

    acrescentaAviso(texto)
    {
        const item = document.createElement('span');
        item.className = 'linha aviso';
        item.textContent = `${texto}\n`;
        this.pendentes.push(item);
    }

    // What is pending into the panes, in blocks laid out only when in view.
    mostra()
    {
        const pedaco = document.createDocumentFragment();
        for (let i = 0; i < this.pendentes.length; i += LINHAS_POR_BLOCO) {
            const bloco = document.createElement('span');
            bloco.className = 'bloco';
            bloco.append(...this.pendentes.slice(i, i + LINHAS_POR_BLOCO));
            pedaco.append(bloco);
        }
        this.pendentes = [];
        this.linhas.append(pedaco);
        if (this.saida !== '')
            this.transcricao.append(emBlocos(this.saida));
        if (this.saidaDeErros !== '')
            this.erros.append(this.saidaDeErros);
        this.saida = '';
        this.saidaDeErros = '';
    }

    // The panes show their last lines (called once everything is drawn, so
    // that the page is laid out once).
    rolaParaOFim()
    {
        for (const painel of [this.linhas, this.transcricao])
            painel.scrollTop = painel.scrollHeight;
    }

    esvazia()
    {
        for (const painel of [this.linhas, this.transcricao, this.erros])
            painel.textContent = '';
        this.pendentes = [];
        this.saida = '';
        this.saidaDeErros = '';
    }
}
