// SPDX-License-Identifier: MIT
// The steps an operation takes on a sequential list, as its plain C loop
// takes them: each record whose matricula it compares, each record it moves
// to another slot, each record it writes or takes out. The module does the
// same work with one memmove; these are what that memmove stands for.
//
// A list is an array of records, [matricula, nome, n1, n2, n3], in slot
// order. The steps come from the list before the line, the operation and its
// arguments, and the module's result (1 or 0); replaying them on the list
// before must give the list the module returned.

// The plain loop of each operation that scans or moves, as a textbook writes
// it: the lines the steps point at (`linha` in each step).
export const ALGORITMOS = {
    insere_lista_inicio: [
        'for (i = li->qtd - 1; i >= 0; i--)',
        '    li->dados[i + 1] = li->dados[i];',
        'li->dados[0] = al;',
        'li->qtd++;',
    ],
    insere_lista_final: ['li->dados[li->qtd] = al;', 'li->qtd++;'],
    insere_lista_ordenada: [
        'k = 0;',
        'while (k < li->qtd && li->dados[k].matricula < al.matricula)',
        '    k++;',
        'for (i = li->qtd - 1; i >= k; i--)',
        '    li->dados[i + 1] = li->dados[i];',
        'li->dados[k] = al;',
        'li->qtd++;',
    ],
    remove_lista: [
        'k = 0;',
        'while (k < li->qtd && li->dados[k].matricula != mat)',
        '    k++;',
        'if (k == li->qtd) return 0;',
        'for (i = k; i < li->qtd - 1; i++)',
        '    li->dados[i] = li->dados[i + 1];',
        'li->qtd--;',
    ],
    remove_lista_otimizado: [
        'k = 0;',
        'while (k < li->qtd && li->dados[k].matricula != mat)',
        '    k++;',
        'if (k == li->qtd) return 0;',
        'li->dados[k] = li->dados[li->qtd - 1];',
        'li->qtd--;',
    ],
    remove_lista_inicio: ['for (i = 0; i < li->qtd - 1; i++)', '    li->dados[i] = li->dados[i + 1];', 'li->qtd--;'],
    remove_lista_final: ['li->qtd--;'],
    consulta_lista_mat: [
        'k = 0;',
        'while (k < li->qtd && li->dados[k].matricula != mat)',
        '    k++;',
        'if (k == li->qtd) return 0;',
        '*al = li->dados[k];',
    ],
};

const examina = (pos, linha) => ({ tipo: 'examina', pos, linha });
const move = (de, para, linha) => ({ tipo: 'move', de, para, linha });
const escreve = (pos, registro, linha) => ({ tipo: 'escreve', pos, registro, linha });
const sai = (pos, linha) => ({ tipo: 'sai', pos, linha });

// The scan for a matricula, up to and including the match, or every record
// when none matches; the index found, or -1.
function procura(antes, mat, passos, linha)
{
    for (let k = 0; k < antes.length; ++k) {
        passos.push(examina(k, linha));
        if (antes[k][0] === mat)
            return k;
    }
    return -1;
}

// The steps of `operacao` on `antes` with the words after the list name
// (`argumentos`, as typed), given the module's `resultado` (1 or 0; null
// for the operations that return a count or nothing).
export function passosDe(operacao, antes, argumentos, resultado)
{
    const passos = [];
    const qtd = antes.length;
    const leInteiro = (palavra) => Number.parseInt(palavra, 10);
    const registro = () => [leInteiro(argumentos[0]), argumentos[1], ...argumentos.slice(2, 5)];
    switch (operacao) {
    case 'insere_lista_final':
        if (resultado === 1)
            passos.push(escreve(qtd, registro(), 0));
        break;
    case 'insere_lista_inicio':
        if (resultado !== 1)
            break;
        for (let i = qtd - 1; i >= 0; --i)
            passos.push(move(i, i + 1, 1));
        passos.push(escreve(0, registro(), 2));
        break;
    case 'insere_lista_ordenada': {
        if (resultado !== 1)
            break;
        const mat = leInteiro(argumentos[0]);
        let k = 0;
        // The loop compares each record up to the first that is not smaller.
        while (k < qtd) {
            passos.push(examina(k, 1));
            if (!(antes[k][0] < mat))
                break;
            ++k;
        }
        for (let i = qtd - 1; i >= k; --i)
            passos.push(move(i, i + 1, 4));
        passos.push(escreve(k, registro(), 5));
        break;
    }
    case 'remove_lista':
    case 'remove_lista_otimizado': {
        if (qtd === 0)
            break;  // refused before the scan
        const k = procura(antes, leInteiro(argumentos[0]), passos, 1);
        if (k < 0)
            break;
        passos.push(sai(k, operacao === 'remove_lista' ? 5 : 4));
        if (operacao === 'remove_lista') {
            for (let i = k; i < qtd - 1; ++i)
                passos.push(move(i + 1, i, 5));
        } else if (k !== qtd - 1) {
            passos.push(move(qtd - 1, k, 4));
        }
        break;
    }
    case 'remove_lista_inicio':
        if (qtd === 0)
            break;
        passos.push(sai(0, 1));
        for (let i = 0; i < qtd - 1; ++i)
            passos.push(move(i + 1, i, 1));
        break;
    case 'remove_lista_final':
        if (qtd > 0)
            passos.push(sai(qtd - 1, 0));
        break;
    case 'consulta_lista_mat': procura(antes, leInteiro(argumentos[0]), passos, 1); break;
    default: break;
    }
    return passos;
}

// What the steps cost: the records that end in another slot, and the
// records whose matricula was compared.
export function somaCusto(passos)
{
    return {
        movidos: passos.filter((p) => p.tipo === 'move').length,
        examinados: passos.filter((p) => p.tipo === 'examina').length,
    };
}

// The list after the steps, from the list before. A record written is
// compared by its matricula and name only (its grades, as typed, may be
// written otherwise by the module), so the slots are what is compared.
export function reproduz(antes, passos)
{
    const vagas = antes.slice();
    let qtd = antes.length;
    for (const p of passos) {
        if (p.tipo === 'move')
            vagas[p.para] = vagas[p.de];
        else if (p.tipo === 'escreve')
            vagas[p.pos] = p.registro;
        if (p.tipo === 'escreve')
            ++qtd;
        if (p.tipo === 'sai')
            --qtd;
    }
    return vagas.slice(0, qtd);
}

// Whether replaying gives the module's list, slot by slot: the matricula and
// the name of each record (the grades are the module's to round).
export function confere(antes, passos, depois)
{
    const obtida = reproduz(antes, passos);
    if (obtida.length !== depois.length)
        return false;
    return obtida.every((r, i) => r[0] === depois[i][0] && r[1] === depois[i][1]);
}
