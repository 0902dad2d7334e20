// SPDX-License-Identifier: MIT
// Files, which live in the module's memory: choosing one from the
// computer, showing each file a line saved with its download link, and a
// list's download as CSV.

// The imports run in this order: clang-format leaves them as they are.
// clang-format off
import { $ } from './elementos.js';
import { comoPalavra } from './palavras.js';
import { decodifica } from './ponte.js';
import { t } from './textos.js';
// clang-format on

const utf8Estrito = new TextDecoder('utf-8', { fatal: true });
const windows1252 = new TextDecoder('windows-1252');

// Whether `bytes` hold a UTF-8 sequence of more than one byte.
const temUtf8DeVariosBytes = (bytes) =>
    bytes.some((b, i) => b >= 0xc2 && b <= 0xf4 && i + 1 < bytes.length && (bytes[i + 1] & 0xc0) === 0x80);

const comecaComBom = (bytes) => bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf;

// A file's text as the console reads it: UTF-8 when it is; else, with no
// byte order mark and no UTF-8 beyond ASCII, Windows-1252 (as spreadsheets
// save CSV); else (a file the console refuses) its UTF-8, marks and all.
function comoOConsoleLe(bytes)
{
    try {
        return utf8Estrito.decode(bytes);
    } catch {
        if (!comecaComBom(bytes) && !temUtf8DeVariosBytes(bytes))
            return windows1252.decode(bytes);
        return decodifica.decode(bytes);
    }
}

export class Arquivos {
    // `modulo` (ponte.js) holds the files; `executaComando(linha)` runs a
    // line as if typed.
    constructor(modulo, executaComando)
    {
        this.modulo = modulo;
        this.executaComando = executaComando;
        this.maiorNome = modulo.maiorNomeDeLista();
        this.mostrados = new Map();  // by file name, its item in the list of files
    }

    // The line that loads a file as a list named after it (without its
    // extension, other characters as _, never starting with a digit, and no
    // longer than the console takes).
    escreveCarga(nome)
    {
        const lista = nome.replace(/\.[^.]*$/, '').replace(/[^A-Za-z0-9_]/g, '_').replace(/^(?=[0-9]|$)/, '_');
        return `carrega_lista ${lista.slice(0, this.maiorNome)} ${comoPalavra(nome)}`;
    }

    adiciona(nome, bytes)
    {
        this.modulo.poeArquivo(nome, bytes);
        this.mostra(nome);
    }

    mostra(nome)
    {
        const bytes = this.modulo.leArquivo(nome);
        if (bytes === null)
            return;
        let item = this.mostrados.get(nome);
        if (!item) {
            item = document.createElement('li');
            item.dataset.arquivo = nome;
            const titulo = document.createElement('code');
            titulo.textContent = nome;
            const carregar = document.createElement('button');
            carregar.type = 'button';
            carregar.dataset.t = 'carregar_como_lista';
            carregar.textContent = t('carregar_como_lista');
            carregar.addEventListener('click', () => {
                $('comando').value = this.escreveCarga(nome);
                $('comando').focus();
            });
            const baixar = document.createElement('a');
            baixar.dataset.t = 'baixar';
            baixar.textContent = t('baixar');
            baixar.setAttribute('download', nome.replace(/^.*\//, ''));
            const conteudo = document.createElement('pre');
            conteudo.className = 'conteudo';
            item.append(titulo, ' ', carregar, ' ', baixar, conteudo);
            $('lista-de-arquivos').append(item);
            this.mostrados.set(nome, item);
        }
        const link = item.querySelector('a');
        if (link.href.startsWith('blob:'))
            URL.revokeObjectURL(link.href);
        link.href = URL.createObjectURL(new Blob([bytes], { type: 'text/csv' }));
        item.querySelector('.conteudo').textContent = comoOConsoleLe(bytes);
    }

    // salva_lista through the console, then the browser's download of that file.
    baixaLista(nome)
    {
        const arquivo = `${nome}.csv`;
        this.executaComando(`salva_lista ${comoPalavra(nome)} ${comoPalavra(arquivo)}`);
        const item = this.mostrados.get(arquivo);
        if (item)
            item.querySelector('a').click();
    }

    liga()
    {
        // The browser's own file button speaks the browser's language: the
        // page's button, in the page's, opens the same chooser.
        $('escolhe-arquivo-botao').addEventListener('click', () => $('escolhe-arquivo').click());
        $('escolhe-arquivo').addEventListener('change', async (evento) => {
            for (const arquivo of evento.target.files) {
                this.adiciona(arquivo.name, new Uint8Array(await arquivo.arrayBuffer()));
                $('comando').value = this.escreveCarga(arquivo.name);
            }
            // Emptied, the chooser reads the same file again when it is chosen again.
            evento.target.value = '';
            $('comando').focus();
        });
    }
}
