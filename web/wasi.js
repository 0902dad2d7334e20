// SPDX-License-Identifier: MIT
// The few WASI calls the module makes, for a page. Standard output and
// standard error are handed to the page (one callback each) as the module
// writes them; there are no arguments, no environment and no files, since
// the session keeps its files in the module's memory.

const SUCESSO = 0;
const EBADF = 8;
const EINVAL = 28;
const ENOSYS = 52;
const ESPIPE = 70;

// Raised by proc_exit so that the call into the module stops there.
export class FimDoProcesso extends Error {
    constructor(codigo)
    {
        super(`the module exited with status ${codigo}`);
        this.codigo = codigo;
    }
}

export class Wasi {
    // escreve(fd, bytes) receives each write to fd 1 or 2.
    constructor(escreve)
    {
        this.escreve = escreve;
        this.memoria = null;
    }

    dados() { return new DataView(this.memoria.buffer); }

    // The import object for a module: the calls below, and ENOSYS for any
    // other WASI function the module names but never reaches.
    importacoes(modulo)
    {
        const chamadas = {
            fd_write: (fd, iovs, quantos, escritos) => {
                if (fd !== 1 && fd !== 2)
                    return EBADF;
                const dados = this.dados();
                let total = 0;
                for (let i = 0; i < quantos; ++i) {
                    const inicio = dados.getUint32(iovs + 8 * i, true);
                    const tamanho = dados.getUint32(iovs + 8 * i + 4, true);
                    if (tamanho > 0)
                        this.escreve(fd, new Uint8Array(this.memoria.buffer, inicio, tamanho));
                    total += tamanho;
                }
                dados.setUint32(escritos, total, true);
                return SUCESSO;
            },
            fd_fdstat_get: (fd, fdstat) => {
                if (fd > 2)
                    return EBADF;
                const dados = this.dados();
                // Of unknown kind, so not a terminal: the C library buffers
                // the output fully, and the module flushes it after each line.
                dados.setUint8(fdstat, 0);
                dados.setUint16(fdstat + 2, 0, true);
                dados.setBigUint64(fdstat + 8, 0n, true);
                dados.setBigUint64(fdstat + 16, 0n, true);
                return SUCESSO;
            },
            fd_seek: () => ESPIPE,
            fd_close: (fd) => (fd > 2 ? EBADF : SUCESSO),
            fd_read: () => EBADF,
            proc_exit: (codigo) => { throw new FimDoProcesso(codigo); },
            args_sizes_get: (quantos, bytes) => this.escreveZeros(quantos, bytes),
            args_get: () => SUCESSO,
            environ_sizes_get: (quantos, bytes) => this.escreveZeros(quantos, bytes),
            environ_get: () => SUCESSO,
            clock_res_get: (_relogio, resolucao) => {
                this.dados().setBigUint64(resolucao, 1000n, true);
                return SUCESSO;
            },
            clock_time_get: (relogio, _precisao, tempo) => {
                // 0 is the wall clock; the others count from the page's start.
                const ms = relogio === 0 ? Date.now() : performance.now();
                this.dados().setBigUint64(tempo, BigInt(Math.round(ms * 1e6)), true);
                return SUCESSO;
            },
            random_get: (inicio, tamanho) => {
                if (tamanho < 0)
                    return EINVAL;
                for (let feito = 0; feito < tamanho; feito += 65536) {
                    const pedaco = Math.min(65536, tamanho - feito);
                    crypto.getRandomValues(new Uint8Array(this.memoria.buffer, inicio + feito, pedaco));
                }
                return SUCESSO;
            },
        };
        const wasi = {};
        for (const { module: origem, name, kind } of WebAssembly.Module.imports(modulo)) {
            if (origem === 'wasi_snapshot_preview1' && kind === 'function')
                wasi[name] = chamadas[name] ?? (() => ENOSYS);
        }
        return { wasi_snapshot_preview1: wasi };
    }

    escreveZeros(quantos, bytes)
    {
        const dados = this.dados();
        dados.setUint32(quantos, 0, true);
        dados.setUint32(bytes, 0, true);
        return SUCESSO;
    }

    // Called once the instance exists: a reactor module starts here.
    inicia(instancia)
    {
        this.memoria = instancia.exports.memory;
        if (instancia.exports._initialize)
            instancia.exports._initialize();
    }
}
