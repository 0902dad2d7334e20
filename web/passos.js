// SPDX-License-Identifier: MIT
// The steps an operation takes on a sequential list, as its plain C
// function takes them: each line it passes, and on it the record whose
// matricula it compares, the record it moves to another slot or writes, or
// the count it changes. The module does the same work with one memmove;
// these are what that memmove stands for.
//
// A list is an array of records, [matricula, nome, n1, n2, n3], in slot
// order. The steps come from the list before the line, the operation and its
// arguments, and the module's result (1 or 0); replaying them on the list
// before must give the list the module returned.

// The plain function of each operation that scans or moves, as a textbook
// writes it, from its first check on: the lines the steps point at (`linha`
// in each step). Every step is one line passed, in the order the C code
// passes them, a loop's head once for each time its condition is tested.
export const ALGORITMOS = {
    insere_lista_inicio: [
        'if (li->qtd == MAX) return 0;',
        'for (i = li->qtd - 1; i >= 0; i--)',
        '    li->dados[i + 1] = li->dados[i];',
        'li->dados[0] = al;',
        'li->qtd++;',
        'return 1;',
    ],
    insere_lista_final: ['if (li->qtd == MAX) return 0;', 'li->dados[li->qtd] = al;', 'li->qtd++;', 'return 1;'],
    insere_lista_ordenada: [
        'if (li->qtd == MAX) return 0;',
        'k = 0;',
        'while (k < li->qtd && li->dados[k].matricula < al.matricula)',
        '    k++;',
        'for (i = li->qtd - 1; i >= k; i--)',
        '    li->dados[i + 1] = li->dados[i];',
        'li->dados[k] = al;',
        'li->qtd++;',
        'return 1;',
    ],
    remove_lista: [
        'if (li->qtd == 0) return 0;',
        'k = 0;',
        'while (k < li->qtd && li->dados[k].matricula != mat)',
        '    k++;',
        'if (k == li->qtd) return 0;',
        'for (i = k; i < li->qtd - 1; i++)',
        '    li->dados[i] = li->dados[i + 1];',
        'li->qtd--;',
        'return 1;',
    ],
    remove_lista_otimizado: [
        'if (li->qtd == 0) return 0;',
        'k = 0;',
        'while (k < li->qtd && li->dados[k].matricula != mat)',
        '    k++;',
        'if (k == li->qtd) return 0;',
        'li->dados[k] = li->dados[li->qtd - 1];',
        'li->qtd--;',
        'return 1;',
    ],
    remove_lista_inicio: [
        'if (li->qtd == 0) return 0;',
        'for (i = 0; i < li->qtd - 1; i++)',
        '    li->dados[i] = li->dados[i + 1];',
        'li->qtd--;',
        'return 1;',
    ],
    remove_lista_final: ['if (li->qtd == 0) return 0;', 'li->qtd--;', 'return 1;'],
    consulta_lista_mat: [
        'k = 0;',
        'while (k < li->qtd && li->dados[k].matricula != mat)',
        '    k++;',
        'if (k == li->qtd) return 0;',
        '*al = li->dados[k];',
        'return 1;',
    ],
};

// How the work of each operation grows with the list's size n: 'n' when
// its loop may pass every record, '1' when it never loops.
export const CLASSES = {
    insere_lista_inicio: 'n',
    insere_lista_final: '1',
    insere_lista_ordenada: 'n',
    remove_lista: 'n',
    remove_lista_otimizado: 'n',
    remove_lista_inicio: 'n',
    remove_lista_final: '1',
    consulta_lista_mat: 'n',
    consulta_lista_pos: '1',
};

// The kinds of step: a record compared, a record moved to another slot, a
// record written, the count grown (`conta`, the slot `pos` now inside the
// list) or shrunk (`sai`, the slot `pos` freed; `de`, the slot the removed
// record was taken from), or a line passed that touches no slot.
const examina = (pos, linha) => ({ tipo: 'examina', pos, linha });
const move = (de, para, linha) => ({ tipo: 'move', de, para, linha });
const escreve = (pos, registro, linha) => ({ tipo: 'escreve', pos, registro, linha });
const conta = (pos, linha) => ({ tipo: 'conta', pos, linha });
const sai = (pos, linha, de) => ({ tipo: 'sai', pos, linha, de });
const passa = (linha) => ({ tipo: 'linha', linha });

// The lines of a scan `k = 0; while (k < qtd && continua(k)) k++;` starting
// at line `primeira`: the index it stops at.
function varre(qtd, continua, passos, primeira)
{
    passos.push(passa(primeira));
    let k = 0;
    for (;;) {
        if (k >= qtd) {
            passos.push(passa(primeira + 1));
            return k;
        }
        passos.push(examina(k, primeira + 1));
        if (!continua(k))
            return k;
        passos.push(passa(primeira + 2));
        ++k;
    }
}

// The lines of `for (i = de; i >= ate; i--) dados[i + 1] = dados[i];` with
// its head at line `cabeca`.
function empurra(de, ate, passos, cabeca)
{
    for (let i = de; i >= ate; --i)
        passos.push(passa(cabeca), move(i, i + 1, cabeca + 1));
    passos.push(passa(cabeca));
}

// The lines of `for (i = de; i < ate; i++) dados[i] = dados[i + 1];`.
function puxa(de, ate, passos, cabeca)
{
    for (let i = de; i < ate; ++i)
        passos.push(passa(cabeca), move(i + 1, i, cabeca + 1));
    passos.push(passa(cabeca));
}

function insere(operacao, antes, mat, registro, passos)
{
    const qtd = antes.length;
    passos.push(passa(0));
    let k = 0;
    let depois = 1;  // the line after the loop that makes room
    if (operacao === 'insere_lista_inicio') {
        empurra(qtd - 1, 0, passos, 1);
        depois = 3;
    } else if (operacao === 'insere_lista_ordenada') {
        k = varre(qtd, (j) => antes[j][0] < mat, passos, 1);
        empurra(qtd - 1, k, passos, 4);
        depois = 6;
    }
    passos.push(escreve(operacao === 'insere_lista_final' ? qtd : k, registro, depois), conta(qtd, depois + 1),
                passa(depois + 2));
}

function remove(operacao, antes, mat, passos)
{
    const qtd = antes.length;
    passos.push(passa(0));
    if (qtd === 0)
        return;
    if (operacao === 'remove_lista_final') {
        passos.push(sai(qtd - 1, 1, qtd - 1), passa(2));
        return;
    }
    let k = 0;
    let depois = 3;  // the line after the loop that closes the gap
    if (operacao === 'remove_lista_inicio') {
        puxa(0, qtd - 1, passos, 1);
    } else {
        k = varre(qtd, (j) => antes[j][0] !== mat, passos, 1);
        passos.push(passa(4));
        if (k === qtd)
            return;
        if (operacao === 'remove_lista') {
            puxa(k, qtd - 1, passos, 5);
            depois = 7;
        } else {
            // The last record onto itself stays where it is.
            passos.push(k === qtd - 1 ? passa(5) : move(qtd - 1, k, 5));
            depois = 6;
        }
    }
    passos.push(sai(qtd - 1, depois, k), passa(depois + 1));
}

function consulta(antes, mat, passos)
{
    const k = varre(antes.length, (j) => antes[j][0] !== mat, passos, 0);
    passos.push(passa(3));
    if (k < antes.length)
        passos.push(passa(4), passa(5));
}

// The steps of `operacao` on `antes` with the words after the list name
// (`argumentos`, as typed), given the module's `resultado` (1 or 0; null
// for the operations that return a count or nothing). An insertion the
// module refused found the list full at its first line.
export function passosDe(operacao, antes, argumentos, resultado)
{
    const passos = [];
    const leInteiro = (palavra) => Number.parseInt(palavra, 10);
    const mat = leInteiro(argumentos[0]);
    switch (operacao) {
    case 'insere_lista_final':
    case 'insere_lista_inicio':
    case 'insere_lista_ordenada':
        if (resultado === 1)
            insere(operacao, antes, mat, [mat, argumentos[1], ...argumentos.slice(2, 5)], passos);
        else
            passos.push(passa(0));
        break;
    case 'remove_lista':
    case 'remove_lista_otimizado':
    case 'remove_lista_inicio':
    case 'remove_lista_final': remove(operacao, antes, mat, passos); break;
    case 'consulta_lista_mat': consulta(antes, mat, passos); break;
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

// What a step does to the slots `vagas` (the records moved or written).
export function aplica(vagas, passo)
{
    if (passo.tipo === 'move')
        vagas[passo.para] = vagas[passo.de];
    else if (passo.tipo === 'escreve')
        vagas[passo.pos] = passo.registro;
}

// The count after a step, from the count before it.
export function contagemApos(passo, qtd)
{
    if (passo.tipo === 'conta')
        return qtd + 1;
    return passo.tipo === 'sai' ? qtd - 1 : qtd;
}

// The list after the steps, from the list before. A record written is
// compared by its matricula and name only (its grades, as typed, may be
// written otherwise by the module), so the slots are what is compared.
export function reproduz(antes, passos)
{
    const vagas = antes.slice();
    let qtd = antes.length;
    for (const p of passos) {
        aplica(vagas, p);
        qtd = contagemApos(p, qtd);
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
