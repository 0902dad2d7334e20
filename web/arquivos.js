// SPDX-License-Identifier: MIT
// Files, which live in the module's memory: choosing one from the
// computer, showing each file a line saved with its download link, and a
// list's download as CSV.

import { $, modulo } from './estado.js';
import { decodifica } from './ponte.js';
import { comoPalavra, executaComando } from './comandos.js';
import { t } from './textos.js';

const conteudosMostrados = new Map();

// The line that loads a file as a list named after it (without its
// extension, other characters as _, never starting with a digit).
function carregaArquivo(nome) {
    const lista = nome.replace(/\.[^.]*$/, '').replace(/[^A-Za-z0-9_]/g, '_').replace(/^(?=[0-9]|$)/, '_');
    return `carrega_lista ${lista.slice(0, 31)} ${comoPalavra(nome)}`;
}

export function adicionaArquivo(nome, bytes) {
    modulo.poeArquivo(nome, bytes);
    mostraArquivo(nome);
}

export function mostraArquivo(nome) {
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
        carregar.dataset.t = 'carregar_como_lista';
        carregar.textContent = t('carregar_como_lista');
        carregar.addEventListener('click', () => {
            $('comando').value = carregaArquivo(nome);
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
        conteudosMostrados.set(nome, item);
    }
    const link = item.querySelector('a');
    if (link.href.startsWith('blob:')) URL.revokeObjectURL(link.href);
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'text/csv' }));
    item.querySelector('.conteudo').textContent = decodifica.decode(bytes);
    return link;
}

// salva_lista through the console, then the browser's download of that file.
export function baixaLista(nome) {
    const arquivo = `${nome}.csv`;
    executaComando(`salva_lista ${comoPalavra(nome)} ${comoPalavra(arquivo)}`);
    const item = conteudosMostrados.get(arquivo);
    if (item) item.querySelector('a').click();
}

export function ligaArquivos() {
    $('escolhe-arquivo').addEventListener('change', async (evento) => {
        for (const arquivo of evento.target.files) {
            adicionaArquivo(arquivo.name, new Uint8Array(await arquivo.arrayBuffer()));
            $('comando').value = carregaArquivo(arquivo.name);
        }
        // Emptied, the chooser reads the same file again when it is chosen again.
        evento.target.value = '';
        $('comando').focus();
    });
}
