// SPDX-License-Identifier: MIT
// The bridge to the WebAssembly module: loading it with the WASI shim, and
// the calls the page makes into it (a line to run, a snapshot of the lists,
// files in and out, the console's command table), bytes and text both ways.

// The imports run in this order: clang-format leaves them as they are.
// clang-format off
import { FimDoProcesso, Wasi } from './wasi.js';
// clang-format on

export const codifica = new TextEncoder();
export const decodifica = new TextDecoder();

// Bytes from base64 text: the browser's own decoder where it has one (a
// fifteenth of the time of the loop for lista.html's 150 KB of module), else
// a plain loop (five times as fast as Uint8Array.from with a function).
export function deBase64(texto)
{
    if (typeof Uint8Array.fromBase64 === 'function')
        return Uint8Array.fromBase64(texto);
    const binario = atob(texto);
    const bytes = new Uint8Array(binario.length);
    for (let i = 0; i < binario.length; ++i)
        bytes[i] = binario.charCodeAt(i);
    return bytes;
}

export class Modulo {
    // `fonte` is the module's URL, or its bytes (lista.html carries them in itself).
    static async carrega(fonte)
    {
        const wasi = new Wasi((fd, bytes) => modulo.recebe(fd, bytes));
        const modulo = new Modulo(wasi);
        const compilado = fonte instanceof Uint8Array ? await WebAssembly.compile(fonte) : await Modulo.busca(fonte);
        const instancia = await WebAssembly.instantiate(compilado, wasi.importacoes(compilado));
        wasi.inicia(instancia);
        modulo.f = instancia.exports;
        return modulo;
    }

    // Compiled as it arrives, where the host serves it as application/wasm.
    static async busca(url)
    {
        const resposta = fetch(url);
        try {
            return await WebAssembly.compileStreaming(resposta);
        } catch {
            // A host that serves .wasm with another type: compile the bytes.
            return await WebAssembly.compile(await (await fetch(url)).arrayBuffer());
        }
    }

    constructor(wasi)
    {
        this.wasi = wasi;
        this.pedacos = { 1: [], 2: [] };
    }

    recebe(fd, bytes) { this.pedacos[fd].push(bytes.slice()); }

    // What the module wrote on `fd` since the last call, as text.
    retiraTexto(fd)
    {
        const pedacos = this.pedacos[fd];
        this.pedacos[fd] = [];
        if (pedacos.length === 0)
            return '';
        if (pedacos.length === 1)
            return decodifica.decode(pedacos[0]);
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
    entrega(...partes)
    {
        const total = partes.reduce((soma, p) => soma + p.length, 0);
        const inicio = this.f.web_entrada(total);
        const memoria = new Uint8Array(this.f.memory.buffer, inicio, total);
        let onde = 0;
        for (const p of partes) {
            memoria.set(p, onde);
            onde += p.length;
        }
    }

    // The module's result of the last call, `tamanho` bytes of text.
    leSaida(tamanho) { return decodifica.decode(new Uint8Array(this.f.memory.buffer, this.f.web_saida(), tamanho)); }

    inicia()
    {
        this.f.web_inicia();
        this.retiraTexto(1);
        this.retiraTexto(2);
    }

    // The languages of the console's messages, as the page names them
    // ('pt-BR'): English, their own, then those whose catalogue the module
    // carries ('pt_BR').
    idiomas()
    {
        const catalogos = JSON.parse(this.leSaida(this.f.web_idiomas()));
        return ['en', ...catalogos.map((c) => c.replace('_', '-'))];
    }

    // The records a list holds at most.
    capacidade() { return this.f.web_capacidade(); }

    // The longest list name the console takes.
    maiorNomeDeLista() { return this.f.web_maior_nome_de_lista(); }

    // The console's messages in `idioma` (one of idiomas()), from its
    // catalogue; whether there is one (English needs none).
    usaIdioma(idioma)
    {
        const bytes = codifica.encode(idioma === 'en' ? '' : idioma.replace('-', '_'));
        this.entrega(bytes);
        return this.f.web_usa_idioma(bytes.length) === 1;
    }

    // Runs one line; what it printed on each stream and how it ended.
    executa(linha, numero)
    {
        // UTF-8 takes at most three bytes for each UTF-16 unit.
        const inicio = this.f.web_entrada(linha.length * 3);
        const { written: tamanho } =
            codifica.encodeInto(linha, new Uint8Array(this.f.memory.buffer, inicio, linha.length * 3));
        let codigo;
        try {
            codigo = this.f.web_executa(tamanho, numero);
        } catch (erro) {
            const motivo = erro instanceof FimDoProcesso ? erro.message : `the module stopped: ${erro}`;
            return {
                desfecho: 'falhou',
                saida: this.retiraTexto(1),
                erro: this.retiraTexto(2) + motivo + '\n',
                gravou: false
            };
        }
        const desfecho = ['feito', 'recusado', 'sair'][codigo & 3];
        return { desfecho, saida: this.retiraTexto(1), erro: this.retiraTexto(2), gravou: (codigo & 4) !== 0 };
    }

    fotografa() { return JSON.parse(this.leSaida(this.f.web_fotografa())); }

    poeArquivo(nome, conteudo)
    {
        const bytesDoNome = codifica.encode(nome);
        this.entrega(bytesDoNome, conteudo);
        this.f.web_poe_arquivo(bytesDoNome.length, conteudo.length);
    }

    leArquivo(nome)
    {
        const bytesDoNome = codifica.encode(nome);
        this.entrega(bytesDoNome);
        const tamanho = this.f.web_le_arquivo(bytesDoNome.length);
        if (tamanho < 0)
            return null;
        return new Uint8Array(this.f.memory.buffer, this.f.web_saida(), tamanho).slice();
    }

    // The files that lines saved since the last call, by name.
    retiraGravados() { return JSON.parse(this.leSaida(this.f.web_gravados())); }

    // The console's command table: name, usage, argument kinds, help.
    comandos() { return JSON.parse(this.leSaida(this.f.web_comandos())); }

    // A line as the console reads it: { palavras: its words, altera: the
    // list it would change, or null }; null for a line it cannot split.
    leLinha(linha)
    {
        const bytes = codifica.encode(linha);
        this.entrega(bytes);
        const tamanho = this.f.web_le_linha(bytes.length);
        return tamanho < 0 ? null : JSON.parse(this.leSaida(tamanho));
    }

    // The records of the list `nome`, or null when there is none.
    registros(nome)
    {
        const bytes = codifica.encode(nome);
        this.entrega(bytes);
        const tamanho = this.f.web_registros(bytes.length);
        return tamanho < 0 ? null : JSON.parse(this.leSaida(tamanho));
    }
}
