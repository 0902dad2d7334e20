// SPDX-License-Identifier: MIT
// The page's own words, in English and in Brazilian Portuguese, and the
// language the page speaks. The console's messages are not here: the module
// translates those from the console's catalogue (ponte.js asks it to), and
// the languages the page offers are those the module has messages in.
//
// Each entry is [English, Portuguese]; {1}, {2}… stand for values, and
// {capacidade} for a value of the module's that the page learns when it
// loads. An entry whose words depend on a count is { um: [...], varios:
// [...] }. In the page, an element with data-t="key" takes the entry as its
// content (entries may hold markup: they are the page's own), and
// data-t-placeholder, data-t-title and data-t-aria-label set those
// attributes.

const TEXTOS = {
    // The page's frame.
    titulo: ['ListaSequencial playground', 'ListaSequencial no navegador'],
    nome_do_idioma: ['English', 'Português'],  // each in itself, on the language switch
    // Each language's decimal mark, written here rather than asked of Intl,
    // whose first number format costs a page tens of milliseconds.
    marca_decimal: ['.', ','],
    idioma_da_pagina: ['Language of the page', 'Idioma da página'],
    pular: ['Skip to the command line', 'Pular para a linha de comando'],
    apresentacao: [
        'The list module and the <code>lista</code> console, compiled to WebAssembly and running in this page. ' +
            'Type a command, click an operation or load an example, and watch each list\'s {capacidade} slots change.',
        'O módulo da lista e o console <code>lista</code>, compilados para WebAssembly e rodando nesta página. ' +
            'Digite um comando, clique numa operação ou carregue um exemplo, ' +
            'e veja as {capacidade} vagas de cada lista mudarem.',
    ],
    carregando: ['Loading the module…', 'Carregando o módulo…'],
    modulo_falhou: ['The module could not be loaded: {1}', 'Não foi possível carregar o módulo: {1}'],
    pronto: ['Ready.', 'Pronto.'],
    rodape: [
        'Add <code>#script=</code> and a URL-encoded script to this page\'s address to run it on load; ' +
            '<code>#lang=pt-BR</code> or <code>#lang=en</code> chooses the language; ' +
            '<code>#bench</code> measures the page.',
        'Acrescente <code>#script=</code> e um roteiro codificado para URL ao endereço desta página ' +
            'para rodá-lo ao abrir; <code>#lang=pt-BR</code> ou <code>#lang=en</code> escolhe o idioma; ' +
            '<code>#bench</code> mede a página.',
    ],

    // The command line and the form.
    linha_de_comando: ['Command line', 'Linha de comando'],
    comando_rotulo: [
        'Command <span class="dica">(↑ and ↓ walk the history)</span>',
        'Comando <span class="dica">(↑ e ↓ percorrem o histórico)</span>'
    ],
    // The first line a newcomer may type: one that works in a new session.
    comando_exemplo: ['cria_lista L', 'cria_lista L'],
    executar: ['Run', 'Executar'],
    animar: ['Animate moves', 'Animar os movimentos'],
    nova_sessao: ['New session', 'Nova sessão'],
    desfazer: ['Undo', 'Desfazer'],
    refazer: ['Redo', 'Refazer'],
    desfazer_o_que: ['Undo: {1}', 'Desfazer: {1}'],
    refazer_o_que: ['Redo: {1}', 'Refazer: {1}'],
    desfeito: [
        'Undone: {1}. The lists are the module\'s after the lines before it.',
        'Desfeito: {1}. As listas são as do módulo depois das linhas anteriores.',
    ],
    refeito: ['Redone: {1}.', 'Refeito: {1}.'],
    sessao_do_link: ['the session of the link', 'a sessão do link'],
    formulario: ['Operations as a form', 'Operações num formulário'],
    operacao: ['Operation', 'Operação'],
    lista: ['List', 'Lista'],
    matricula: ['Registration number', 'Matrícula'],
    posicao: ['Position', 'Posição'],
    nome: ['Name', 'Nome'],
    notas: ['Grades', 'Notas'],
    nota1: ['First grade', 'Primeira nota'],
    nota2: ['Second grade', 'Segunda nota'],
    nota3: ['Third grade', 'Terceira nota'],
    arquivo: ['File', 'Arquivo'],
    f_executar: ['Write it on the command line and run it', 'Escrever na linha de comando e executar'],

    // The picture.
    as_listas: ['The lists', 'As listas'],
    legenda: [
        '<span class="amostra cheia"></span> filled slot ' +
            '<span class="amostra mudou"></span> changed by the last operation on that list ' +
            '<span class="amostra moveu"></span> moved there ' +
            '<span class="amostra fim"></span> the count: where the list ends. ' +
            'Above the slots, the records that the last operation took out. ' +
            'Hover over or focus a slot (arrow keys move between slots) for the name and grades.',
        '<span class="amostra cheia"></span> vaga ocupada ' +
            '<span class="amostra mudou"></span> mudada pela última operação nessa lista ' +
            '<span class="amostra moveu"></span> registro movido para lá ' +
            '<span class="amostra fim"></span> a contagem: onde a lista termina. ' +
            'Acima das vagas, os registros que a última operação tirou da lista. ' +
            'Passe o mouse sobre uma vaga ou dê foco a ela (as setas andam entre as vagas) para ver o nome e as notas.',
    ],
    nenhuma_lista:
        ['No list yet: try <code>cria_lista L</code>.', 'Nenhuma lista ainda: experimente <code>cria_lista L</code>.'],
    baixar_csv: ['Download as CSV', 'Baixar como CSV'],
    vagas_de: ['Slots of {1}', 'Vagas de {1}'],
    contagem: ['tamanho_lista = {1} of {2}', 'tamanho_lista = {1} de {2}'],
    custo: ['last line: {1}, {2}', 'última linha: {1}, {2}'],
    movidos: { um: ['{1} moved', '{1} movido'], varios: ['{1} moved', '{1} movidos'] },
    examinados: { um: ['{1} examined', '{1} examinado'], varios: ['{1} examined', '{1} examinados'] },
    vaga_cheia: ['Position {1}: {2}, {3}, grades {4}', 'Posição {1}: {2}, {3}, notas {4}'],
    vaga_livre: ['Position {1}: free', 'Posição {1}: livre'],
    sem_nome: ['(no name)', '(sem nome)'],

    // What ran.
    o_que_rodou: ['What ran', 'O que rodou'],
    linhas: ['Lines', 'Linhas'],
    transcricao: ['Transcript (standard output)', 'Transcrição (saída padrão)'],
    erros: ['Errors (standard error)', 'Erros (saída de erro)'],
    linhas_impressas:
        { um: ['{1} line printed', '{1} linha impressa'], varios: ['{1} lines printed', '{1} linhas impressas'] },
    sessao_encerrada: ['sair: the session ended; a new one starts.', 'sair: a sessão terminou; começa uma nova.'],
    nova_sessao_comeca: ['A new session starts.', 'Começa uma nova sessão.'],

    // Scripts and examples.
    roteiros_e_exemplos: ['Scripts and examples', 'Roteiros e exemplos'],
    roteiro: ['Script (one command per line)', 'Roteiro (um comando por linha)'],
    roteiro_tudo: ['Run it in a new session', 'Rodar numa sessão nova'],
    proxima_linha: ['Next line', 'Próxima linha'],
    posicao_no_roteiro: [
        'Line {1} of {2} ran; "Next line" runs the next.', 'A linha {1} de {2} rodou; "Próxima linha" roda a seguinte.'
    ],
    roteiro_terminou: [
        'The script ran to its end; "Next line" starts it again in a new session.',
        'O roteiro rodou até o fim; "Próxima linha" o começa de novo numa sessão nova.'
    ],

    // Files.
    arquivos: ['Files', 'Arquivos'],
    arquivos_explicacao: [
        'Files live in this page only. Choose a CSV file (header <code>matricula,nome,n1,n2,n3</code>), then load it ' +
            'with <code>carrega_lista</code>; <code>salva_lista</code> writes one that you can download.',
        'Os arquivos só existem nesta página. ' +
            'Escolha um arquivo CSV (cabeçalho <code>matricula,nome,n1,n2,n3</code>) e ' +
            'carregue-o com <code>carrega_lista</code>; <code>salva_lista</code> grava um que você pode baixar.',
    ],
    escolha_um_csv: ['Choose a CSV file', 'Escolha um arquivo CSV'],
    carregar_como_lista: ['Load as a list…', 'Carregar como lista…'],
    baixar: ['Download', 'Baixar'],

    // The session in a link and in a copy of the page (entrega.js).
    copiar_link: ['Copy link', 'Copiar link'],
    salvar_pagina: ['Save as a page that opens this session', 'Salvar como página que abre esta sessão'],
    link_rotulo: ['Link to this session', 'Link para esta sessão'],
    link_copiado: ['Copied.', 'Copiado.'],
    link_selecionado: [
        'Selected: copy it with Ctrl+C.',
        'Selecionado: copie com Ctrl+C.',
    ],
    link_sem_arquivos: [
        'The files you chose do not go in the link: whoever opens it chooses them again.',
        'Os arquivos que você escolheu não vão no link: quem abri-lo escolhe os arquivos de novo.',
    ],
    link_recusado: [
        'This link cannot be read ({1}): nothing from it ran.',
        'Não foi possível ler este link ({1}): nada dele foi executado.',
    ],
    link_mal_codificado: ['its text is not valid URL encoding', 'o texto dele não está codificado corretamente'],
    link_de_outra_versao: [
        'it was not written by this page',
        'ele não foi escrito por esta página',
    ],
    link_cortado: ['it was cut short or changed', 'ele foi cortado ou alterado'],
    escolha_de_novo: [
        'The file {1} does not travel in a link: choose it under Files, then run this line again.',
        'O arquivo {1} não vai junto no link: escolha-o em Arquivos e execute esta linha de novo.',
    ],

    // The benchmark.
    tempos: ['Timings', 'Tempos'],
    medidas: [
        'Ready {1} ms after the page was requested ({2} ms after its script started); ' +
            '{3} commands run and drawn in {4} ms.',
        'Pronta {1} ms depois do pedido da página ({2} ms depois do início do script); ' +
            '{3} comandos rodados e desenhados em {4} ms.',
    ],
    medidas_passo: [
        'One step of a play shown in {1} ms (the longest, {2} ms).',
        'Um passo mostrado em {1} ms (o mais longo, {2} ms).',
    ],

    // The chart of what each line cost (grafico.js).
    custos_titulo: ['What each line cost', 'O custo de cada linha'],
    custos_explica: [
        'One bar for each line that named a list and ran: the records it moved, and on top of them the records it ' +
            'examined; the mark across the bar is the size of its list before the line. The operations that shift ' +
            'records climb with the mark; the others stay near the floor.',
        'Uma barra para cada linha que usou uma lista e foi executada: os registros que ela moveu e, em cima deles, ' +
            'os que examinou; o traço sobre a barra é o tamanho da lista antes da linha. As operações que deslocam ' +
            'registros sobem junto com o traço; as outras ficam lá embaixo.',
    ],
    custos_movidos: ['moved', 'movidos'],
    custos_examinados: ['examined', 'examinados'],
    custos_tamanho: ['size of the list before the line', 'tamanho da lista antes da linha'],
    custos_vazio: [
        'No line has named a list yet: each one that runs adds a bar here.',
        'Nenhuma linha usou uma lista ainda: cada uma que for executada acrescenta uma barra aqui.',
    ],
    custos_ultimas: [
        'The chart and the table show the last {1} of the session\'s {2} lines.',
        'O gráfico e a tabela mostram as últimas {1} das {2} linhas da sessão.',
    ],
    custos_barra: [
        'line {1}: {2} {3} — {4} moved, {5} examined, list of {6} before it',
        'linha {1}: {2} {3} — movidos: {4}, examinados: {5}, tamanho da lista antes: {6}',
    ],
    previsto_n: [
        'Its class, O(n), predicts work about the list\'s size: {1} records.',
        'A classe dela, O(n), prevê um trabalho do tamanho da lista: {1} registros.',
    ],
    previsto_1: [
        'Its class, O(1), predicts the same work at any size.',
        'A classe dela, O(1), prevê o mesmo trabalho em qualquer tamanho.',
    ],
    previsto_1_curto: ['any n', 'todo n'],
    custos_coluna_previsto: ['What its class predicts', 'O que a classe prevê'],
    custos_resumo: {
        um: [
            'Records moved and examined by 1 line, with the size of its list before it. ' +
                'Moved: {2}; examined: {3}; size: {4}.',
            'Registros movidos e examinados por 1 linha, com o tamanho da lista antes dela. ' +
                'Movidos: {2}; examinados: {3}; tamanho: {4}.',
        ],
        varios: [
            'Records moved and examined by each of {1} lines, with the size of its list before it. ' +
                'Moved in all: {2}; examined in all: {3}; the largest size: {4}.',
            'Registros movidos e examinados por cada uma de {1} linhas, com o tamanho da lista antes de cada uma. ' +
                'Total de movidos: {2}; total de examinados: {3}; maior tamanho: {4}.',
        ],
    },
    custos_eixo_registros: ['records', 'registros'],
    custos_eixo_linhas: ['line', 'linha'],
    custos_tabela: ['The chart as a table', 'O gráfico como tabela'],
    custos_coluna_linha: ['Line', 'Linha'],
    custos_coluna_operacao: ['Operation', 'Operação'],
    custos_coluna_lista: ['List', 'Lista'],
    custos_coluna_tamanho: ['Size before', 'Tamanho antes'],
    custos_coluna_movidos: ['Moved', 'Movidos'],
    custos_coluna_examinados: ['Examined', 'Examinados'],

    // Step by step (passo_a_passo.js).
    passo_a_passo: ['Step by step', 'Passo a passo'],
    passo_velocidade: ['Speed', 'Velocidade'],
    passo_velocidade_valor: ['{1} steps a second', '{1} passos por segundo'],
    passo_pausa: ['Pause', 'Pausar'],
    passo_continua: ['Continue', 'Continuar'],
    passo_dica: [
        'Step by step plays a line run alone: from the command line, the form or <em>Next line</em>. ' +
            'A script run at once is not played.',
        'O passo a passo mostra uma linha executada sozinha: pela linha de comando, pelo formulário ' +
            'ou por <em>Próxima linha</em>. Um roteiro executado de uma vez não é mostrado passo a passo.',
    ],
    algoritmo_titulo: [
        'The plain C function, with the loop that the module\'s <code>memmove</code> does the work of',
        'A função simples em C, com o laço que faz o mesmo trabalho que o <code>memmove</code> do módulo',
    ],
    passo_nenhum: [
        'Run an operation that scans or moves records to see its steps here.',
        'Execute uma operação que percorre ou move registros para ver os passos dela aqui.',
    ],
    passo_de: ['Step {1} of {2} ({3}, {4} so far):', 'Passo {1} de {2} ({3}, {4} até aqui):'],
    passos: { um: ['{1} step', '{1} passo'], varios: ['{1} steps', '{1} passos'] },
    passo_fim: [
        'Done: {1}, {2}, {3}. The slots are the module\'s.',
        'Fim: {1}, {2}, {3}. As vagas são as do módulo.',
    ],
    passo_examina: ['compares the matricula at position {1} ({2}).', 'compara a matrícula da posição {1} ({2}).'],
    passo_move: ['moves {1} from position {2} to position {3}.', 'move {1} da posição {2} para a posição {3}.'],
    passo_escreve: ['writes {1} at position {2}.', 'escreve {1} na posição {2}.'],
    passo_sai: [
        'the count drops to {1}: position {2} is no longer in the list.',
        'a contagem cai para {1}: a posição {2} não faz mais parte da lista.',
    ],
    passo_conta: ['the count grows to {1}.', 'a contagem sobe para {1}.'],
    passo_linha: ['runs {1}', 'executa {1}'],
    nao_tocada: ['Not played: {1}', 'Não mostrada passo a passo: {1}'],
    motivo_recusada: [
        'the console refused this line (see Errors), so no function ran.',
        'o console recusou esta linha (veja Erros), então nenhuma função rodou.',
    ],
    motivo_nulo: [
        'it names the null handle, which the function turns down before touching any record.',
        'ela usa o ponteiro nulo, que a função recusa antes de tocar em qualquer registro.',
    ],
    motivo_sem_laco: [
        '{1} runs no loop over the records.',
        '{1} não percorre os registros com um laço.',
    ],
    motivo_encerrou: [
        'it ended the session; a new one starts with no list.',
        'ela encerrou a sessão; uma nova começa sem nenhuma lista.',
    ],
    motivo_desligado: [
        'step by step was off when it ran.',
        'o passo a passo estava desligado quando ela rodou.',
    ],
    motivo_roteiro: [
        'it ran in a script run at once, which is not played.',
        'ela rodou num roteiro executado de uma vez, que não é mostrado passo a passo.',
    ],
    classe_de: ['Cost class {1}: {2}', 'Classe de custo {1}: {2}'],
    classe_n: ['O(n)', 'O(n)'],
    classe_1: ['O(1)', 'O(1)'],
    porque_insere_lista_inicio: [
        'every record moves one slot on to free the first, so the work grows with the list.',
        'cada registro anda uma vaga para liberar a primeira, então o trabalho cresce com a lista.',
    ],
    porque_insere_lista_final: [
        'the new record goes in the slot after the last, whatever the list\'s size.',
        'o registro novo entra na vaga depois da última, seja qual for o tamanho da lista.',
    ],
    porque_insere_lista_ordenada: [
        'the scan and the shift together pass each record once, so the work grows with the list.',
        'a busca e o deslocamento juntos passam por cada registro uma vez, então o trabalho cresce com a lista.',
    ],
    porque_remove_lista: [
        'the scan may compare every record and the records after the gap each move back one slot.',
        'a busca pode comparar todos os registros, e os que ficam depois do buraco voltam uma vaga cada um.',
    ],
    porque_remove_lista_otimizado: [
        'the scan may compare every record; then only the last record moves, into the gap.',
        'a busca pode comparar todos os registros; depois só o último registro se move, para o buraco.',
    ],
    porque_remove_lista_inicio: [
        'every record after the first moves back one slot, so the work grows with the list.',
        'cada registro depois do primeiro volta uma vaga, então o trabalho cresce com a lista.',
    ],
    porque_remove_lista_final: [
        'only the count changes, whatever the list\'s size.',
        'só a contagem muda, seja qual for o tamanho da lista.',
    ],
    porque_consulta_lista_mat: [
        'the scan may compare every record before it finds the number or gives up.',
        'a busca pode comparar todos os registros até achar o número ou desistir.',
    ],
    porque_consulta_lista_pos: [
        'a position leads straight to its slot, whatever the list\'s size.',
        'uma posição leva direto à vaga dela, seja qual for o tamanho da lista.',
    ],
    passo_botoes: ['Step controls', 'Controles dos passos'],
    passo_primeiro: ['First step', 'Primeiro passo'],
    passo_anterior: ['Previous step', 'Passo anterior'],
    passo_seguinte: ['Next step', 'Próximo passo'],
    passo_ultimo: ['To the end', 'Até o fim'],
    passo_teclas: [
        'With the focus in this panel, ← and → go one step back or on, Home to the first step, End to the end. ' +
            'Stepping pauses the play; the controls work on the last line played until another line runs.',
        'Com o foco neste painel, ← e → voltam ou avançam um passo, Home vai ao primeiro passo e End ao fim. ' +
            'Andar pelos passos pausa a reprodução; os controles valem para a última linha mostrada ' +
            'até outra linha ser executada.',
    ],
    efeito_examinada: ['examined now', 'examinada agora'],
    efeito_saindo: ['leaving', 'saindo'],
    efeito_escrita: ['written now', 'escrita agora'],
    efeito_movida: ['moved here now', 'movida para cá agora'],
    efeito_origem: ['moved from here now', 'movida daqui agora'],
    divergencia: [
        'Line {1}: replaying its steps does not give list {2} as the module holds it, slot by slot. ' +
            'The picture shows the module\'s list.',
        'Linha {1}: os passos refeitos não dão a lista {2} que o módulo guarda, vaga por vaga. ' +
            'A figura mostra a lista do módulo.',
    ],

    // Predict first (previsao.js).
    prever: ['Predict first', 'Prever antes'],
    previsao_antes: ['Before running', 'Antes de executar'],
    previsao_pergunta_insere: [
        'how many records will move to another slot, and which slot will the new record take?',
        'quantos registros vão mudar de vaga, e qual vaga o novo registro vai ocupar?',
    ],
    previsao_pergunta_remove: [
        'how many records will move to another slot, and which slot will the removed record leave?',
        'quantos registros vão mudar de vaga, e de qual vaga o registro removido vai sair?',
    ],
    previsao_movidos: ['Records moved', 'Registros movidos'],
    previsao_vaga_insere: ['Slot of the new record', 'Vaga do novo registro'],
    previsao_vaga_remove: ['Slot of the removed record', 'Vaga do registro removido'],
    previsao_nenhuma: [
        'No record goes in or out (the line is refused)',
        'Nenhum registro entra nem sai (a linha é recusada)',
    ],
    previsao_confere: ['Check and run', 'Conferir e executar'],
    previsao_nenhuma_vaga: ['none', 'nenhuma'],
    previsao_acertou: ['Right.', 'Acertou.'],
    previsao_errou: ['Not this time.', 'Não foi desta vez.'],
    previsao_movidos_resposta: [
        'Records moved: you said {1}, the run moved {2}.',
        'Registros movidos: você disse {1}, a execução moveu {2}.',
    ],
    previsao_vaga_resposta: ['Slot: you said {1}, it was {2}.', 'Vaga: você disse {1}, foi {2}.'],
    previsao_placar: {
        um: ['Score this session: {2} of 1 line right.', 'Placar desta sessão: {2} de 1 linha certa.'],
        varios: ['Score this session: {2} of {1} lines right.', 'Placar desta sessão: {2} de {1} linhas certas.'],
    },

    // The marks in the slots' names, the records taken out, the announcements.
    marca_mudou: ['; changed by the last operation on the list', '; mudada pela última operação na lista'],
    marca_moveu: ['; moved from position {1}', '; veio da posição {1}'],
    marca_esvaziada: ['; emptied by the last operation on the list', '; esvaziada pela última operação na lista'],
    saidos: { um: ['Removed: {2}', 'Removido: {2}'], varios: ['Removed ({1}): {2}', 'Removidos ({1}): {2}'] },
    anuncio_feito: ['{1}: done', '{1}: feito'],
    anuncio_nada: ['line {1}: nothing to run', 'linha {1}: nada a executar'],
    anuncio_recusada: ['line {1} refused: {2}', 'linha {1} recusada: {2}'],
    anuncio_linhas: { um: ['1 line ran', '1 linha executada'], varios: ['{1} lines ran', '{1} linhas executadas'] },
    anuncio_recusadas: { um: [', 1 refused', ', 1 recusada'], varios: [', {1} refused', ', {1} recusadas'] },
};

// The languages the page's words are written in: each entry holds its words
// in each, in this order.
export const IDIOMAS_DAS_PALAVRAS = ['en', 'pt-BR'];

// The language the address asks for (#lang=pt-BR or #lang=en), else the
// browser's, among `idiomas`: the one it names, else one of the same
// language in another country (any pt is pt-BR), else English.
export function idiomaPedido(pedidoNoEndereco, doNavegador, idiomas)
{
    const pedido = (pedidoNoEndereco ?? doNavegador ?? '').toLowerCase();
    const lingua = (nome) => nome.toLowerCase().split('-')[0];
    return (idiomas.find((nome) => nome.toLowerCase() === pedido) ??
            idiomas.find((nome) => lingua(nome) === lingua(pedido)) ?? 'en');
}

export let idioma = 'en';
// The languages the page offers: those of its words until the module says
// which it has messages in.
let oferecidos = IDIOMAS_DAS_PALAVRAS;
const ouvintes = [];

// The languages of the console's messages (ponte.js), those the page has
// words in: the ones it offers. Its language stays, if it is one of them.
export function ofereceIdiomas(idiomasDasMensagens)
{
    oferecidos = idiomasDasMensagens.filter((nome) => IDIOMAS_DAS_PALAVRAS.includes(nome));
    return oferecidos;
}

// Called again whenever the language changes, and once now.
export function aoMudarIdioma(funcao)
{
    ouvintes.push(funcao);
    funcao(idioma);
}

export function usaIdioma(nome)
{
    idioma = oferecidos.includes(nome) ? nome : 'en';
    document.documentElement.lang = idioma;
    for (const funcao of ouvintes)
        funcao(idioma);
}

const emUso = (par) => par[Math.max(0, IDIOMAS_DAS_PALAVRAS.indexOf(idioma))];

// A pair [English, Portuguese] kept beside what it describes (an example's
// title), in the page's language.
export const traduzido = emUso;

// The name of a language, in that language.
export const nomeDoIdioma = (nome) => TEXTOS.nome_do_idioma[IDIOMAS_DAS_PALAVRAS.indexOf(nome)] ?? nome;

// The module's values that the words name, once the page has them.
const valoresDoModulo = {};

// {1}, {2}… from `valores`, {capacidade}… from the module's values.
const preenche = (modelo, valores) => modelo.replace(/\{(\d)\}/g, (_, i) => String(valores[Number(i) - 1]))
                                          .replace(/\{([a-z]+)\}/g, (_, nome) => String(valoresDoModulo[nome]));

// Whether the words name a value of the module's that the page lacks yet.
const faltaValor = (modelo) => [...modelo.matchAll(/\{([a-z]+)\}/g)].some(([, nome]) => !(nome in valoresDoModulo));

// The entry `chave` in the page's language, with its values in place.
export function t(chave, ...valores)
{
    const entrada = TEXTOS[chave];
    if (entrada === undefined)
        throw new Error(`no text "${chave}"`);
    return preenche(emUso(entrada), valores);
}

// The entry that counts `n` ({1} is n), in the page's language.
export function tn(chave, n, ...valores)
{
    const entrada = TEXTOS[chave];
    if (entrada === undefined || !entrada.um)
        throw new Error(`no counted text "${chave}"`);
    return preenche(emUso(n === 1 ? entrada.um : entrada.varios), [n, ...valores]);
}

// A grade as the module writes it (8.5), with the page's decimal mark.
export const escreveNota = (texto) => String(texto).replace('.', emUso(TEXTOS.marca_decimal));

const ATRIBUTOS = {
    tPlaceholder: 'placeholder',
    tTitle: 'title',
    tAriaLabel: 'aria-label'
};

// Every marked element under `raiz` in the page's language (those whose
// words name a value of the module's once the page has it).
export function traduzPagina(raiz = document)
{
    for (const elemento of raiz.querySelectorAll('[data-t]')) {
        if (!faltaValor(emUso(TEXTOS[elemento.dataset.t] ?? [''])))
            elemento.innerHTML = t(elemento.dataset.t);
    }
    for (const [dado, atributo] of Object.entries(ATRIBUTOS)) {
        const seletor = `[data-${dado.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`)}]`;
        for (const elemento of raiz.querySelectorAll(seletor))
            elemento.setAttribute(atributo, t(elemento.dataset[dado]));
    }
}

// The module's values the words name ({ capacidade }); the elements whose
// words name them take those words now.
export function conheceValoresDoModulo(valores)
{
    Object.assign(valoresDoModulo, valores);
    for (const elemento of document.querySelectorAll('[data-t]')) {
        if (/\{[a-z]+\}/.test(emUso(TEXTOS[elemento.dataset.t] ?? [''])))
            elemento.innerHTML = t(elemento.dataset.t);
    }
}

// Whether every entry has both languages (the unit test reads this).
export const entradas = () => TEXTOS;
