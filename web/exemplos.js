// SPDX-License-Identifier: MIT
// The examples the page loads with one click. Each is a console script,
// whose comments, title and description are in the page's language.

// The imports run in this order: clang-format leaves them as they are.
// clang-format off
import { traduzido } from './textos.js';
// clang-format on

// A comment line of a script: [English, Portuguese].
const c = (en, pt) => `# ${traduzido([en, pt])}`;

function lista_cheia()
{
    const linhas = [
        c('A full list refuses an insertion: 100 records, then one more.',
          'Uma lista cheia recusa uma inserção: 100 registros, e depois mais um.'),
        'cria_lista CHEIA',
    ];
    for (let i = 1; i <= 100; ++i)
        linhas.push(`insere_lista_final CHEIA ${i} "Aluno ${i}" 5 6 7`);
    linhas.push('lista_cheia CHEIA', 'insere_lista_final CHEIA 101 "Sem lugar" 1 2 3', 'tamanho_lista CHEIA');
    return linhas.join('\n');
}

export const EXEMPLOS = [
    {
        id: 'demonstracao',
        titulo: ['The demonstration', 'A demonstração'],
        descricao: [
            'lista_demo as a script: four ordered insertions, then five gap-filling removals.',
            'O lista_demo como roteiro: quatro inserções ordenadas e depois cinco remoções que tapam o buraco.'
        ],
        get roteiro() {
            return `${
                c('lista_demo: four ordered insertions and a listing,',
                  'lista_demo: quatro inserções ordenadas e uma listagem,')}
${
                c('then five gap-filling removals (0 is absent), each followed by a listing.',
                  'depois cinco remoções que tapam o buraco (0 não está lá), cada uma seguida de uma listagem.')}
cria_lista L
insere_lista_ordenada L 2 Tomeo 9.5 7.8 8.5
insere_lista_ordenada L 4 Velmiro 7.5 8.7 6.8
insere_lista_ordenada L 1 Dalvia 9.7 6.7 8.4
insere_lista_ordenada L 3 Ilu 5.7 6.1 7.4
imprime_lista L
remove_lista_otimizado L 0
imprime_lista L
remove_lista_otimizado L 1
imprime_lista L
remove_lista_otimizado L 2
imprime_lista L
remove_lista_otimizado L 3
imprime_lista L
remove_lista_otimizado L 4
imprime_lista L`;
        },
    },
    {
        id: 'ordenada',
        titulo: ['Ordered insertion, equal numbers', 'Inserção ordenada, matrículas iguais'],
        descricao: [
            'insere_lista_ordenada puts a record before the first one whose number is not smaller.',
            'O insere_lista_ordenada põe o registro antes do primeiro cuja matrícula não é menor.'
        ],
        get roteiro() {
            return `${
                c('An ordered insertion lands before any record with the same number.',
                  'Uma inserção ordenada entra antes de qualquer registro com a mesma matrícula.')}
cria_lista T
insere_lista_ordenada T 5 Ana 8 7 9
insere_lista_ordenada T 3 Bruno 6 7 8
insere_lista_ordenada T 5 Carla 9 9 9
insere_lista_ordenada T 8 Davi 5 5 5
insere_lista_ordenada T 5 Eva 7 7 7
insere_lista_ordenada T 1 Fabio 4 6 8
imprime_lista T
consulta_lista_mat T 5`;
        },
    },
    {
        id: 'remocoes',
        titulo: ['remove_lista against remove_lista_otimizado', 'remove_lista contra remove_lista_otimizado'],
        descricao: [
            'The same list twice: one removal keeps the order, the other fills the gap with the last record.',
            'A mesma lista duas vezes: uma remoção mantém a ordem, a outra tapa o buraco com o último registro.'
        ],
        get roteiro() {
            return `${
                c('Two equal lists; the same number removed from each.',
                  'Duas listas iguais; a mesma matrícula removida de cada uma.')}
cria_lista MANTEM
cria_lista PREENCHE
insere_lista_final MANTEM 10 Ana 8 7 9
insere_lista_final PREENCHE 10 Ana 8 7 9
insere_lista_final MANTEM 20 Bruno 6 7 8
insere_lista_final PREENCHE 20 Bruno 6 7 8
insere_lista_final MANTEM 30 Carla 9 9 9
insere_lista_final PREENCHE 30 Carla 9 9 9
insere_lista_final MANTEM 40 Davi 5 5 5
insere_lista_final PREENCHE 40 Davi 5 5 5
insere_lista_final MANTEM 50 Eva 7 7 7
insere_lista_final PREENCHE 50 Eva 7 7 7
insere_lista_final MANTEM 60 Fabio 4 6 8
insere_lista_final PREENCHE 60 Fabio 4 6 8
${
                c('Every record after the gap moves one place forward:',
                  'Cada registro depois do buraco anda uma vaga para a frente:')}
remove_lista MANTEM 20
${c('The last record jumps into the gap:', 'O último registro pula para o buraco:')}
remove_lista_otimizado PREENCHE 20`;
        },
    },
    {
        id: 'cheia',
        titulo: ['A full list refuses an insertion', 'Uma lista cheia recusa uma inserção'],
        descricao: [
            'One hundred records, then a hundred and first that the list refuses (0).',
            'Cem registros, e depois um centésimo primeiro que a lista recusa (0).'
        ],
        get roteiro() { return lista_cheia();},
    },
    {
        id: 'nulo',
        titulo: ['The null handle', 'O ponteiro nulo'],
        descricao: [
            'NULL stands for the null handle: the queries give -1, the others 0, and nothing breaks.',
            'NULL é o ponteiro nulo: as consultas dão -1, as outras operações 0, e nada quebra.'
        ],
        get roteiro() {
            return `${
                c('NULL is the null handle that cria_lista returns when memory runs out.',
                  'NULL é o ponteiro nulo que cria_lista devolve quando falta memória.')}
tamanho_lista NULL
lista_cheia NULL
lista_vazia NULL
insere_lista_final NULL 1 Ana 8 7 9
insere_lista_inicio NULL 1 Ana 8 7 9
insere_lista_ordenada NULL 1 Ana 8 7 9
remove_lista NULL 1
remove_lista_otimizado NULL 1
remove_lista_inicio NULL
remove_lista_final NULL
consulta_lista_pos NULL 1
consulta_lista_mat NULL 1
imprime_lista NULL
libera_lista NULL
${c('The name is reserved: this line is refused.', 'O nome é reservado: esta linha é recusada.')}
cria_lista NULL`;
        },
    },
    {
        id: 'recusas',
        titulo: ['Refused lines', 'Linhas recusadas'],
        descricao: [
            'Each kind of bad line is refused with its line number, and changes nothing.',
            'Cada tipo de linha errada é recusado com o número da linha, e não muda nada.'
        ],
        get roteiro() {
            return `cria_lista A
insere_lista_final A 1 Ana 8 7 9
insere_lsta_final A 2 Bruno 6 7 8
insere_lista_final A 2 Bruno 6 7
insere_lista_final B 2 Bruno 6 7 8
insere_lista_final A 2x Bruno 6 7 8
insere_lista_final A 2147483648 Bruno 6 7 8
insere_lista_final A 2 "um nome longo demais para caber no campo" 6 7 8
insere_lista_final A 2 Bruno nan 7 8
insere_lista_final A 2 Bruno 6 1e999 8
insere_lista_final A 2 "Bruno 6 7 8
cria_lista A
imprime_lista A`;
        },
    },
];
