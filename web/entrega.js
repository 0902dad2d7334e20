// SPDX-License-Identifier: MIT
// Handing a session out: the address follows the session's lines (a reload
// brings them back), Copy link shows and copies that address, and Save as a
// page downloads a copy of the page in one file that opens with the
// session. A session from the address or from such a copy runs only as the
// console's lines; one that cannot be read is refused, and nothing of it
// runs. The files chosen in the page travel in neither.

// The imports run in this order: clang-format leaves them as they are.
// clang-format off
import { $ } from './elementos.js';
import { comSessao, escreveSessao, leSessao } from './endereco.js';
import { comoPalavra } from './palavras.js';
import { t } from './textos.js';
// clang-format on

// Where a copy of the page keeps the session it starts with, and the name
// the copy is downloaded as.
const ID_DA_SESSAO_ENTREGUE = 'sessao-entregue';
const NOME_DA_COPIA = 'lista-sessao.html';

// The page in one file as it was loaded, before its script changed
// anything: the language it starts in and the markup of its body but the
// data blocks (they do not change, and are long to copy), which the copy
// takes from the page as it is, with its head; null in the page of many
// files, which cannot be copied whole.
let paginaComoVeio = null;

const BLOCOS = ['lista-wasm', ID_DA_SESSAO_ENTREGUE];

const escapa = (texto) => texto.replace(/[&<>]/g, (c) => `&#${c.charCodeAt(0)};`);

function comoVeio(no)
{
    if (no.nodeType === Node.ELEMENT_NODE)
        return no.outerHTML;
    if (no.nodeType === Node.COMMENT_NODE)
        return `<!--${no.data}-->`;
    return escapa(no.textContent);
}

// Called first thing, in the page in one file (it carries its module).
export function guardaAPagina()
{
    paginaComoVeio = {
        idioma: document.documentElement.getAttribute('lang'),
        corpo: [...document.body.childNodes].filter((no) => !BLOCOS.includes(no.id)).map(comoVeio).join(''),
    };
}

// The session a copy of the page starts with, as escreveSessao wrote it and
// percent-encoded; undefined when the page is no such copy.
export function sessaoEntregue()
{
    const bloco = document.getElementById(ID_DA_SESSAO_ENTREGUE);
    if (bloco === null)
        return undefined;
    try {
        return decodeURIComponent(bloco.textContent.trim());
    } catch {
        return null;
    }
}

// The lines of a session written in the address or in a copy (null for one
// that is not valid URL encoding), or null when they cannot be read: the
// page says why above its command line.
export function leSessaoRecebida(escrita)
{
    const { linhas, erro } = escrita === null ? { erro: 'link_mal_codificado' } : leSessao(escrita);
    if (erro !== undefined) {
        recusa(erro);
        return null;
    }
    return linhas;
}

// A link that cannot be read, nothing of it run.
export function recusa(motivo)
{
    const aviso = $('link-recusado');
    aviso.textContent = t('link_recusado', t(motivo));
    aviso.hidden = false;
}

// The files that the lines `carrega_lista L FILE` of a received session
// ask for and the page lacks: each such line runs on its own, with a note
// under it that says to choose the file again. `modulo` and `paineis` are
// the page's.
export function cargasSemArquivo(modulo, paineis)
{
    const arquivoDaCarga = (linha) => {
        const palavras = modulo.leLinha(linha)?.palavras ?? [];
        return palavras[0] === 'carrega_lista' && palavras.length === 3 ? palavras[2] : null;
    };
    let faltava = null;
    return {
        separa(linha) {
            const arquivo = arquivoDaCarga(linha);
            faltava = arquivo !== null && modulo.leArquivo(arquivo) === null ? arquivo : null;
            return arquivo !== null;
        },
        depois() {
            if (faltava !== null)
                paineis.acrescentaAviso(t('escolha_de_novo', comoPalavra(faltava)));
            paineis.mostra();
        },
    };
}

// The address follows `linhas`, the session's lines, without a new entry in
// the browser's history.
export function segueASessao(linhas)
{
    history.replaceState(null, '', comSessao(linhas));
}

// The page with the session's lines in a data block, which it runs when
// opened (the copy of a copy keeps only the newer session).
function copiaComASessao(linhas)
{
    // Percent-encoded, the session holds no "<" that could end the block.
    const sessao =
        `<script type="text/plain" id="${ID_DA_SESSAO_ENTREGUE}">${encodeURIComponent(escreveSessao(linhas))}</script>`;
    return `<!doctype html>\n<html lang="${paginaComoVeio.idioma}">\n${document.head.outerHTML}\n<body>${
        paginaComoVeio.corpo}${$('lista-wasm').outerHTML}\n${sessao}\n</body>\n</html>\n`;
}

// `linhasDaSessao()`: the session's lines now.
export function ligaEntrega(linhasDaSessao)
{
    $('copia-link').addEventListener('click', async () => {
        const campo = $('link-da-sessao');
        campo.value = location.href;
        $('link-mostrado').hidden = false;
        campo.select();
        try {
            await navigator.clipboard.writeText(campo.value);
            $('link-copiado').textContent = t('link_copiado');
        } catch {
            $('link-copiado').textContent = t('link_selecionado');
        }
    });
    const salva = $('salva-pagina');
    salva.hidden = paginaComoVeio === null;
    salva.addEventListener('click', () => {
        const baixar = $('pagina-baixada');
        if (baixar.href.startsWith('blob:'))
            URL.revokeObjectURL(baixar.href);
        baixar.href = URL.createObjectURL(new Blob([copiaComASessao(linhasDaSessao())], { type: 'text/html' }));
        baixar.download = NOME_DA_COPIA;
        baixar.click();
    });
}
