// SPDX-License-Identifier: MIT
// Running lines as the console reads them, in the session's module: each
// line's number, what it cost its list, and what the page shows after the
// lines (the panes, the status line, the files saved, the chart and the
// picture, or a line's steps played one at a time).

// The imports run in this order: clang-format leaves them as they are.
// clang-format off
import { anunciaResultados } from './anuncios.js';
import { $ } from './elementos.js';
import { custosPorLista, esqueceCustoDaLista, recomecaCustos, registraCusto } from './custos.js';
import { segueALista } from './comandos.js';
import { desenhaCustos } from './grafico.js';
import { mostraDivergencia, mostraNaoTocada, terminaToque, tocaPassos } from './passo_a_passo.js';
import { passosDe, somaCusto } from './passos.js';
import { esquecePrevisao } from './previsao.js';
import { Sombras } from './sombras.js';
import { t } from './textos.js';
import { mostraALista } from './vista.js';
// clang-format on

export class Execucao {
    // `modulo` (ponte.js), `figura` (figura.js) and `paineis` (paineis.js) are
    // the page's; `mostraArquivo(nome)` shows a file that a line saved.
    constructor({ modulo, figura, paineis, mostraArquivo })
    {
        this.modulo = modulo;
        this.figura = figura;
        this.paineis = paineis;
        this.mostraArquivo = mostraArquivo;
        this.numero = 0;  // the last line number used in this session
        this.sombras = new Sombras((nome) => modulo.registros(nome));
        // The commands whose first argument is a list, from the console's table.
        this.sobreUmaLista = new Set(modulo.comandos().filter((c) => c.argumentos[0] === 'lista').map((c) => c.nome));
    }

    // A session with no list, no line run and no cost yet; what ran before
    // stays in the panes.
    recomeca()
    {
        this.modulo.inicia();
        this.numero = 0;
        esquecePrevisao();
        recomecaCustos();
        this.sombras.esvazia();
        this.figura.desenha([], null, false, custosPorLista());
        desenhaCustos();
    }

    // The operation, the list and the words after it of a line (as the module
    // read it) that names a list (not the null handle); else null.
    nomeiaUmaLista(lida)
    {
        if (lida === null)
            return null;
        const { palavras } = lida;
        if (palavras.length < 2 || !this.sobreUmaLista.has(palavras[0]) || palavras[1] === 'NULL')
            return null;
        return { operacao: palavras[0], nome: palavras[1], argumentos: palavras.slice(2) };
    }

    // What a line that ran cost its list, from the list before it and the
    // module's result, kept with that list's size; the steps it took, for
    // step by step, or null when the list is gone.
    contaCusto({ operacao, nome, argumentos }, saida, numero)
    {
        const antes = this.sombras.antesDaLinha(nome, operacao);
        const lido = /^(-?\d+)\n/.exec(saida);
        const passos = antes === null ? [] : passosDe(operacao, antes, argumentos, lido ? Number(lido[1]) : null);
        registraCusto({ numero, operacao, lista: nome, tamanho: antes?.length ?? 0, ...somaCusto(passos) });
        this.sombras.acompanha(nome, operacao, antes, passos);
        if (operacao === 'libera_lista' || antes === null) {
            esqueceCustoDaLista(nome);
            return null;
        }
        return { nome, operacao, passos };
    }

    // The steps replayed must give, slot by slot, the lists the module holds.
    confereSombras(fotografia)
    {
        for (const nome of this.sombras.divergentes(fotografia)) {
            this.paineis.acrescentaAviso(t('divergencia', this.numero, nome));
            mostraDivergencia(this.numero, nome);
            $('listas').dataset.divergencia = nome;
        }
    }

    // Says in the step panel why the last line (`linha`, read as `lida`,
    // with its `desfecho`) was not played; a line of no words leaves it.
    explicaNaoTocada(linha, lida, desfecho, sozinha)
    {
        const palavras = lida?.palavras ?? [];
        if (palavras.length === 0)
            return;
        let motivo = 'sem_laco';
        if (desfecho !== 'feito')
            motivo = 'recusada';
        else if (!sozinha)
            motivo = 'roteiro';
        else if (!$('passo-a-passo').checked)
            motivo = 'desligado';
        else if (palavras[1] === 'NULL')
            motivo = 'nulo';
        mostraNaoTocada(linha, palavras[0], motivo);
    }

    // Runs lines in order as the console reads them: each gets the next line
    // number, `sair` ends the session (as does a module that stops). In the
    // picture, each list shows what the last line that changed it did: its
    // records are read just before that line. A line run alone (`sozinha`)
    // is played step by step when that is on. How many lines ran, whether
    // the session started again after the last, and the steps of the last
    // line that named a list and ran (`contado`: { nome, operacao, passos }).
    executa(linhas, sozinha = false)
    {
        terminaToque();
        const lidas = linhas.map((linha) => this.modulo.leLinha(linha));
        const ultimaMudanca = new Map();
        lidas.forEach((lida, i) => {
            if (lida?.altera != null)
                ultimaMudanca.set(lida.altera, i);
        });
        const pontos = new Map();
        for (const [nome, i] of ultimaMudanca)
            pontos.set(i, [...(pontos.get(i) ?? []), nome]);
        const antes = new Map();
        let listaUsada = null;  // the list that the form follows, once the lines ran
        let contado = null;     // the steps of the last line, for step by step
        const resultados = [];
        let desfechoFinal = null;
        const termina = () => {
            if (listaUsada !== null)
                segueALista(listaUsada);
            anunciaResultados(resultados);
            this.paineis.mostra();
        };
        for (let i = 0; i < linhas.length; ++i) {
            if (pontos.has(i)) {
                const fotografia = this.modulo.fotografa();
                for (const nome of pontos.get(i))
                    antes.set(nome, fotografia.find((l) => l.nome === nome)?.registros ?? []);
            }
            const numero = ++this.numero;
            const nomeada = this.nomeiaUmaLista(lidas[i]);
            const { desfecho, saida, erro, gravou } = this.modulo.executa(linhas[i], numero);
            desfechoFinal = desfecho;
            if (nomeada !== null && desfecho === 'feito') {
                contado = this.contaCusto(nomeada, saida, numero);
                if (nomeada.operacao !== 'libera_lista')
                    listaUsada = nomeada.nome;
            }
            this.paineis.acrescentaLinha(numero, linhas[i], desfecho, erro, saida);
            resultados.push({ numero, linha: linhas[i], desfecho, saida, erro });
            if (gravou)
                for (const nome of this.modulo.retiraGravados())
                    this.mostraArquivo(nome);
            if (desfecho === 'sair' || desfecho === 'falhou') {
                this.paineis.acrescentaAviso(t(desfecho === 'sair' ? 'sessao_encerrada' : 'nova_sessao_comeca'));
                termina();
                this.recomeca();
                mostraNaoTocada(linhas[i], lidas[i]?.palavras?.[0] ?? linhas[i], 'encerrou');
                this.paineis.rolaParaOFim();
                return { rodadas: i + 1, recomecou: true };
            }
        }
        const fotografia = this.modulo.fotografa();
        this.confereSombras(fotografia);
        termina();
        desenhaCustos();  // before the picture, whose animation reads the laid-out page
        const ultima = linhas.length - 1;
        const tocou = sozinha && desfechoFinal === 'feito' && tocaPassos(contado, fotografia, antes);
        if (!tocou) {
            this.figura.desenha(fotografia, antes, $('animar').checked, custosPorLista());
            if (ultima >= 0)
                this.explicaNaoTocada(linhas[ultima], lidas[ultima], desfechoFinal, sozinha);
        }
        if (sozinha && listaUsada !== null)
            mostraALista(listaUsada);
        this.paineis.rolaParaOFim();
        return { rodadas: linhas.length, recomecou: false, contado };
    }
}
