// SPDX-License-Identifier: MIT
// A shadow copy of each list: its records as the steps of the lines that
// named it leave it (matricula and name are what the steps decide), kept
// beside the module's so that a line costs no read of the module, and
// checked against the module's lists after the lines. A list that a file
// filled is read from the module when next named.

// The imports run in this order: clang-format leaves them as they are.
// clang-format off
import { confere, reproduz } from './passos.js';
// clang-format on

export class Sombras {
    // `leRegistros(nome)`: the module's records of a list, or null when there
    // is no such list.
    constructor(leRegistros)
    {
        this.leRegistros = leRegistros;
        this.copias = new Map();
    }

    // The records of list `nome` before a line: none for the list that
    // cria_lista or carrega_lista makes; null when there is no such list.
    antesDaLinha(nome, operacao)
    {
        if (operacao === 'cria_lista' || operacao === 'carrega_lista')
            return [];
        return this.copias.get(nome) ?? this.leRegistros(nome);
    }

    // The list after a line that ran, from its records before it and the
    // steps the line took on them (null before: the list is gone).
    acompanha(nome, operacao, antes, passos)
    {
        if (operacao === 'libera_lista' || antes === null)
            this.copias.delete(nome);
        else if (operacao === 'carrega_lista')
            this.copias.set(nome, this.leRegistros(nome));  // the file's records
        else if (passos.some((p) => p.tipo !== 'examina'))
            this.copias.set(nome, reproduz(antes, passos));
        else
            this.copias.set(nome, antes);
    }

    // The names of the lists of `fotografia` (the module's) that their
    // copies do not give, slot by slot; those copies are dropped, and the
    // module's records read again when the list is next named.
    divergentes(fotografia)
    {
        const nomes = [];
        for (const lista of fotografia) {
            const copia = this.copias.get(lista.nome);
            if (copia === undefined || confere(copia, [], lista.registros))
                continue;
            nomes.push(lista.nome);
            this.copias.delete(lista.nome);
        }
        return nomes;
    }

    le(nome) { return this.copias.get(nome); }

    // For the page's tests, which plant a wrong copy.
    substitui(nome, registros) { this.copias.set(nome, registros); }

    esvazia() { this.copias.clear(); }
}
