// SPDX-License-Identifier: MIT
// The commands and their adapters over the module. Each checks its whole
// line first, then acts, so a refused line changes nothing.

#include "comandos.h"

#include "arquivos.h"
#include "csv.h"
#include "formato.h"
#include "idioma.h"
#include "palavras.h"
#include "registro.h"
#include "sugestao.h"
#include "texto.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>

namespace console {

namespace {

bool recusa(std::string &motivo, std::string texto)
{
    motivo = std::move(texto);
    return false;
}

// --- list names and arguments -------------------------------------------------

bool letra(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool nome_de_lista_valido(std::string_view nome)
{
    if (nome.empty() || nome.size() > maior_nome_de_lista || !letra(nome[0]))
        return false;
    return std::all_of(nome.begin() + 1, nome.end(), [](char c) { return letra(c) || (c >= '0' && c <= '9'); });
}

bool nome_invalido(const std::string &nome, std::string &motivo)
{
    return recusa(motivo, formata(traduz("{1} is not a list name (use only letters without accents, digits and _, "
                                         "and do not start with a digit; at most {2} characters)"),
                                  {cita(nome), std::to_string(maior_nome_de_lista)}));
}

// The handle a list name stands for: NULL is the null handle.
bool lista(Estado &e, const std::string &nome, Lista *&li, std::string &motivo)
{
    if (nome == lista_nula) {
        li = nullptr;
        return true;
    }
    if (!nome_de_lista_valido(nome))
        return nome_invalido(nome, motivo);
    const auto achada = e.listas.find(nome);
    if (achada == e.listas.end())
        return recusa(motivo, formata(traduz("no list named {1} (create it with cria_lista {1})"), {nome}));
    li = achada->second;
    return true;
}

// A list that must exist (not the null handle), for the console's own
// commands.
bool lista_existente(Estado &e, const std::string &comando, const std::string &nome, Lista *&li, std::string &motivo)
{
    if (nome == lista_nula)
        return recusa(motivo, formata(traduz("{1} needs a list; NULL is the null handle"), {comando}));
    return lista(e, nome, li, motivo);
}

// A name that is free for a new list.
bool nome_livre(const Estado &e, const std::string &comando, const std::string &nome, std::string &motivo)
{
    if (nome == lista_nula)
        return recusa(motivo, formata(traduz("{1} NULL: NULL is the null handle, not a name for a list"), {comando}));
    if (!nome_de_lista_valido(nome))
        return nome_invalido(nome, motivo);
    if (e.listas.find(nome) != e.listas.end()) {
        return recusa(motivo,
                      formata(traduz("a list named {1} already exists (libera_lista {1} frees the name)"), {nome}));
    }
    return true;
}

// Room for one more list in the session.
bool cabe_mais_uma(const Estado &e, const std::string &comando, std::string &motivo)
{
    if (e.listas.size() < maximo_de_listas)
        return true;
    return recusa(motivo, formata(traduz("{1}: a session holds at most {2} lists (libera_lista LIST frees one)"),
                                  {comando, std::to_string(maximo_de_listas)}));
}

// `o_que` names the argument in a refusal: a message id, translated here.
bool inteiro(const char *o_que, const std::string &palavra, int32_t &valor, std::string &motivo)
{
    if (le_inteiro32(palavra, valor))
        return true;
    return recusa(motivo, nao_e_inteiro(traduz(o_que), palavra));
}

// MATRICULA NAME N1 N2 N3 from the words after the list.
bool registro(const Palavras &p, aluno &al, std::string &motivo)
{
    return registro_de({p[2], p[3], p[4], p[5], p[6]}, traduz("name"), MarcaDecimal::qualquer, al, motivo);
}

std::string sem_memoria(const std::string &comando, const std::string &nome)
{
    return formata(traduz("{1} {2}: out of memory (the module returned the null handle)"), {comando, nome});
}

// --- the fifteen operations ---------------------------------------------------

bool cria(Estado &e, const Palavras &p, std::string &motivo)
{
    if (!nome_livre(e, p[0], p[1], motivo) || !cabe_mais_uma(e, p[0], motivo))
        return false;
    Lista *li = cria_lista();
    if (li == nullptr)
        return recusa(motivo, sem_memoria(p[0], p[1]));
    e.listas.emplace(p[1], li);
    e.guardadas.insert_or_assign(p[1], std::vector<aluno>());
    return true;
}

bool libera(Estado &e, const Palavras &p, std::string &motivo)
{
    Lista *li = nullptr;
    if (!lista(e, p[1], li, motivo))
        return false;
    libera_lista(li);
    if (li != nullptr) {
        e.listas.erase(p[1]);
        e.dialetos.erase(p[1]);
        e.guardadas.erase(p[1]);
    }
    return true;
}

// --- why a result is 0 ---------------------------------------------------------

// The reason a module operation on a list gave 0, for a note: its words and
// the list as it is after the operation (which changed nothing).
using Porque = std::string (*)(const Palavras &p, const Lista *li);

std::string cheia(const Palavras &, const Lista *)
{
    return formata(traduz("note: the list is full ({1} records); nothing was inserted"),
                   {std::to_string(CAPACIDADE_LISTA)});
}

std::string vazia_nada_removido(const Palavras &, const Lista *)
{
    return traduz("note: the list is empty; nothing was removed");
}

std::string matricula_ausente_nada_removido(const Palavras &p, const Lista *li)
{
    if (tamanho_lista(li) == 0)
        return vazia_nada_removido(p, li);
    return formata(traduz("note: no record with matricula {1}; nothing was removed"), {p[2]});
}

std::string matricula_ausente(const Palavras &p, const Lista *)
{
    return formata(traduz("note: no record with matricula {1}"), {p[2]});
}

std::string posicao_fora(const Palavras &p, const Lista *li)
{
    const int tamanho = tamanho_lista(li);
    int32_t posicao = 0;
    le_inteiro32(p[2], posicao);
    if (posicao < 1)
        return formata(traduz("note: positions start at 1; there is no position {1}"), {p[2]});
    if (tamanho == 0)
        return formata(traduz("note: position {1} is past the end (the list is empty)"), {p[2]});
    return formata(traduz_plural("note: position {1} is past the end (the list has {2} record)",
                                 "note: position {1} is past the end (the list has {2} records)",
                                 static_cast<size_t>(tamanho)),
                   {p[2], std::to_string(tamanho)});
}

// Leaves in the session's note why `resultado` is what it is, when it
// needs saying: the null handle's, or a 0 that `porque` explains.
void explica(Estado &e, const Palavras &p, const Lista *li, int resultado, Porque porque)
{
    if (li == nullptr) {
        e.aviso = formata(traduz("note: NULL is the null handle (no list), so {1} returns {2}"),
                          {p[0], std::to_string(resultado)});
    } else if (resultado == 0 && porque != nullptr) {
        e.aviso = porque(p, li);
    }
}

// An operation on the list alone (a query or a removal) and its result.
template <auto operacao, Porque porque = nullptr> bool sobre_a_lista(Estado &e, const Palavras &p, std::string &motivo)
{
    Lista *li = nullptr;
    if (!lista(e, p[1], li, motivo))
        return false;
    const int resultado = operacao(li);
    imprime_inteiro(resultado);
    explica(e, p, li, resultado, porque);
    return true;
}

template <int (*insere)(Lista *, aluno)> bool insercao(Estado &e, const Palavras &p, std::string &motivo)
{
    Lista *li = nullptr;
    aluno al;
    if (!lista(e, p[1], li, motivo) || !registro(p, al, motivo))
        return false;
    const int resultado = insere(li, al);
    imprime_inteiro(resultado);
    explica(e, p, li, resultado, cheia);
    return true;
}

template <int (*remove)(Lista *, int32_t)> bool remocao(Estado &e, const Palavras &p, std::string &motivo)
{
    Lista *li = nullptr;
    int32_t mat = 0;
    if (!lista(e, p[1], li, motivo) || !inteiro(para_traduzir("matricula"), p[2], mat, motivo))
        return false;
    const int resultado = remove(li, mat);
    imprime_inteiro(resultado);
    explica(e, p, li, resultado, matricula_ausente_nada_removido);
    return true;
}

template <int (*consulta)(const Lista *, int32_t, aluno *), Porque porque>
bool busca(Estado &e, const Palavras &p, const char *o_que, std::string &motivo)
{
    Lista *li = nullptr;
    int32_t chave = 0;
    if (!lista(e, p[1], li, motivo) || !inteiro(o_que, p[2], chave, motivo))
        return false;
    aluno al;
    // cppcheck-suppress memsetClassFloat
    std::memset(&al, 0, sizeof al);  // padding included, as carrega_lista does
    const int resultado = consulta(li, chave, &al);
    if (!imprime_consulta(resultado, al)) {
        return recusa(motivo,
                      formata(traduz("{1} {2}: out of memory (no list to print the record through)"), {p[0], p[1]}));
    }
    explica(e, p, li, resultado, porque);
    return true;
}

bool consulta_pos(Estado &e, const Palavras &p, std::string &motivo)
{
    return busca<consulta_lista_pos, posicao_fora>(e, p, para_traduzir("position"), motivo);
}

bool consulta_mat(Estado &e, const Palavras &p, std::string &motivo)
{
    return busca<consulta_lista_mat, matricula_ausente>(e, p, para_traduzir("matricula"), motivo);
}

bool imprime(Estado &e, const Palavras &p, std::string &motivo)
{
    Lista *li = nullptr;
    if (!lista(e, p[1], li, motivo))
        return false;
    imprime_lista(li);
    return true;
}

// --- the console's own --------------------------------------------------------

bool mostra(Estado &e, const Palavras &p, std::string &motivo)
{
    Lista *li = nullptr;
    if (!lista_existente(e, p[0], p[1], li, motivo))
        return false;
    imprime_tabela(p[1], li);
    return true;
}

// cppcheck-suppress constParameterCallback
bool listas(Estado &e, const Palavras &, std::string &)
{
    imprime_listas(e.listas);
    return true;
}

// The dialect for a list saved without one that was not loaded from a file:
// the one whose decimal mark the user writes, so that a spreadsheet in the
// user's language reads its grades as numbers.
const Dialeto &dialeto_do_usuario(const Estado &e)
{
    const char marca = e.marca_decimal != '\0' ? e.marca_decimal : *marca_decimal_para_pessoas();
    return *dialeto_com_a_marca(marca == ',' ? ',' : '.');
}

// The dialects' names, as salva_lista's help and refusal give them.
std::string nomes_dos_dialetos()
{
    std::vector<std::string_view> nomes;
    std::transform(std::begin(dialetos_com_nome), std::end(dialetos_com_nome), std::back_inserter(nomes),
                   [](const DialetoComNome &d) { return d.nome; });
    return alternativas(nomes);
}

std::string nota_do_dialeto_escolhido(const Palavras &p, const Dialeto &dialeto)
{
    const std::string nome = como_palavra(p[1]);
    const std::string arquivo = como_palavra(p[2]);
    const bool com_virgula = dialeto.marca_decimal == ',';
    const std::string_view escolhido = nome_do_dialeto(dialeto);
    const std::string_view alternativo = nome_do_dialeto(*dialeto_com_a_marca(com_virgula ? '.' : ','));
    // Translators: {4} is the dialect the list was saved in, {5} the other
    // one, with the other decimal mark.
    if (com_virgula) {
        return formata(traduz("note: {1} was saved as {4}, with the decimal comma of your language "
                              "(to save it with a decimal point: salva_lista {2} {3} {5})"),
                       {p[2], nome, arquivo, escolhido, alternativo});
    }
    return formata(traduz("note: {1} was saved as {4}, with the decimal point of your language "
                          "(to save it with a decimal comma: salva_lista {2} {3} {5})"),
                   {p[2], nome, arquivo, escolhido, alternativo});
}

bool salva(Estado &e, const Palavras &p, std::string &motivo)
{
    Lista *li = nullptr;
    if (!lista_existente(e, p[0], p[1], li, motivo))
        return false;
    // The dialect named, else the one the list was loaded in, else the user's.
    const Dialeto *dialeto = nullptr;
    const auto carregado = e.dialetos.find(p[1]);
    if (p.size() > 3) {
        dialeto = dialeto_chamado(p[3]);
        if (dialeto == nullptr) {
            // Translators: {2} is the dialects, as "rfc4180 or br".
            return recusa(motivo, formata(traduz("unknown dialect {1} ({2})"), {cita(p[3]), nomes_dos_dialetos()}));
        }
    } else if (carregado != e.dialetos.end()) {
        dialeto = &carregado->second;
    }
    const bool escolhido = dialeto == nullptr;
    if (escolhido)
        dialeto = &dialeto_do_usuario(e);
    const std::vector<aluno> registros = registros_de(li);
    std::string erro;
    if (!e.arquivos.grava(p[2], escreve_csv(registros, *dialeto), erro))
        return recusa(motivo, formata(traduz("cannot save {1}: {2}"), {p[2], erro}));
    if (escolhido)
        e.aviso = nota_do_dialeto_escolhido(p, *dialeto);
    imprime_inteiro(static_cast<int>(registros.size()));
    return true;
}

bool carrega(Estado &e, const Palavras &p, std::string &motivo)
{
    if (!nome_livre(e, p[0], p[1], motivo) || !cabe_mais_uma(e, p[0], motivo))
        return false;
    std::string conteudo;
    std::string erro;
    if (!e.arquivos.le(p[2], conteudo, erro))
        return recusa(motivo, formata(traduz("cannot load {1}: {2}"), {p[2], erro}));
    std::vector<aluno> registros;
    FalhaCsv falha;
    LeituraCsv leitura;
    if (!le_csv(conteudo, registros, falha, &leitura)) {
        if (falha.coluna > 0) {
            return recusa(motivo,
                          formata(traduz("{1}:{2}:{3}: {4} (nothing loaded)"),
                                  {p[2], std::to_string(falha.linha), std::to_string(falha.coluna), falha.motivo}));
        }
        return recusa(motivo, formata(traduz("{1}:{2}: {3} (nothing loaded)"),
                                      {p[2], std::to_string(falha.linha), falha.motivo}));
    }
    Lista *li = cria_lista();
    if (li == nullptr)
        return recusa(motivo, sem_memoria(p[0], p[1]));
    for (const aluno &al : registros)
        insere_lista_final(li, al);
    e.listas.emplace(p[1], li);
    e.guardadas.insert_or_assign(p[1], registros);
    // Saved again, it is UTF-8: with a BOM, so that a spreadsheet that wrote
    // Windows-1252 does not read it in its own code page.
    Dialeto dialeto = leitura.dialeto;
    dialeto.bom = dialeto.bom || leitura.windows_1252;
    e.dialetos.insert_or_assign(p[1], dialeto);
    if (leitura.windows_1252) {
        e.aviso = formata(traduz("note: {1} was in Windows-1252 (as spreadsheets often save CSV); "
                                 "its accented letters were read correctly (the first on line {2}) and will be "
                                 "saved as UTF-8"),
                          {p[2], std::to_string(leitura.linha_convertida)});
    }
    imprime_inteiro(static_cast<int>(registros.size()));
    return true;
}

bool desconhecido(const std::string &palavra, std::string &motivo);

// The most characters on a line of ajuda: an 80-column terminal's width,
// less its last column, where some terminals wrap at once.
constexpr std::size_t largura_da_ajuda = 79;

// `texto` broken at its blanks into lines that fit the width after
// `recuo`, which starts every line but the first.
std::string quebra_em_linhas(std::string_view texto, std::string_view recuo)
{
    const std::size_t largura = largura_da_ajuda - caracteres(recuo);
    std::string saida;
    std::size_t coluna = 0;
    while (!texto.empty()) {
        const std::size_t fim = std::min(texto.find(' '), texto.size());
        const std::string_view palavra = texto.substr(0, fim);
        texto.remove_prefix(std::min(fim + 1, texto.size()));
        const std::size_t n = caracteres(palavra);
        if (coluna > 0 && coluna + 1 + n > largura) {
            saida.append("\n").append(recuo);
            coluna = 0;
        } else if (coluna > 0) {
            saida += ' ';
            ++coluna;
        }
        saida.append(palavra);
        coluna += n;
    }
    return saida;
}

bool ajuda(Estado &, const Palavras &p, std::string &motivo)
{
    if (p.size() == 2) {
        const Comando *c = procura_comando(p[1]);
        if (c == nullptr)
            return desconhecido(p[1], motivo);
        const std::string texto = quebra_em_linhas(ajuda_de(*c), "  ");
        std::fputs(formata(traduz("usage: {1}\n  {2}\n"), {uso_de(*c), texto}).c_str(), stdout);
        return true;
    }
    std::puts(traduz("Commands, one a line. LIST is a list's name (NULL is the null handle).\n"
                     "A record is MATRICULA NAME N1 N2 N3; put a NAME that has spaces in double\n"
                     "quotes. For example: insere_lista_final turma 3 \"Ana Souza\" 8.5 7 9"));
    // Each usage on a line of its own, its help under it, indented further.
    for (const Comando &c : comandos())
        std::printf("  %s\n    %s\n", uso_de(c).c_str(), quebra_em_linhas(ajuda_de(c), "    ").c_str());
    return true;
}

bool sair(Estado &, const Palavras &, std::string &)
{
    return true;
}

// --- the table ----------------------------------------------------------------

constexpr Argumento so_a_lista[] = {Argumento::lista};
constexpr Argumento lista_e_registro[] = {Argumento::lista, Argumento::matricula, Argumento::nome,
                                          Argumento::nota,  Argumento::nota,      Argumento::nota};
constexpr Argumento lista_e_matricula[] = {Argumento::lista, Argumento::matricula};
constexpr Argumento lista_e_posicao[] = {Argumento::lista, Argumento::posicao};
constexpr Argumento lista_e_arquivo[] = {Argumento::lista, Argumento::arquivo};
constexpr Argumento lista_arquivo_e_dialeto[] = {Argumento::lista, Argumento::arquivo, Argumento::dialeto};
constexpr Argumento um_comando[] = {Argumento::comando};

// The entry of a command whose arguments are all required, or whose last
// `opcionais` may be left out.
template <size_t n> constexpr Comando comando(std::string_view nome, const Argumento (&argumentos)[n],
                                              const char *texto, bool altera, Comando::Executor executor,
                                              size_t opcionais = 0)
{
    return {nome, argumentos, n, n - opcionais, texto, altera, executor};
}

constexpr Comando sem_argumentos(std::string_view nome, const char *texto, Comando::Executor executor)
{
    return {nome, nullptr, 0, 0, texto, false, executor};
}

constexpr bool altera = true;
constexpr bool consulta = false;

constexpr Comando tabela[] = {
    comando("cria_lista", so_a_lista, para_traduzir("create an empty list named LIST"), altera, cria),
    comando("libera_lista", so_a_lista, para_traduzir("release LIST; its name is free again"), altera, libera),
    comando("tamanho_lista", so_a_lista, para_traduzir("print the number of records (-1 for NULL)"), consulta,
            sobre_a_lista<tamanho_lista>),
    // Translators: {1} is the most records a list holds (100).
    comando("lista_cheia", so_a_lista, para_traduzir("print 1 when LIST holds {1} records, else 0 (-1 for NULL)"),
            consulta, sobre_a_lista<lista_cheia>),
    comando("lista_vazia", so_a_lista, para_traduzir("print 1 when LIST holds no record, else 0 (-1 for NULL)"),
            consulta, sobre_a_lista<lista_vazia>),
    comando("insere_lista_final", lista_e_registro, para_traduzir("append a record; print 1, or 0 when full"), altera,
            insercao<insere_lista_final>),
    comando("insere_lista_inicio", lista_e_registro, para_traduzir("insert a record at position 1; print 1 or 0"),
            altera, insercao<insere_lista_inicio>),
    comando("insere_lista_ordenada", lista_e_registro,
            para_traduzir("insert a record in MATRICULA order: before the first record with a MATRICULA "
                          "greater or equal; print 1 or 0"),
            altera, insercao<insere_lista_ordenada>),
    comando("remove_lista", lista_e_matricula,
            para_traduzir("remove the first record with MATRICULA, keeping the order; print 1 or 0"), altera,
            remocao<remove_lista>),
    comando("remove_lista_otimizado", lista_e_matricula,
            para_traduzir("remove the first record with MATRICULA and move the last record into its "
                          "place; print 1 or 0"),
            altera, remocao<remove_lista_otimizado>),
    comando("remove_lista_inicio", so_a_lista, para_traduzir("remove the record at position 1; print 1 or 0"), altera,
            sobre_a_lista<remove_lista_inicio, vazia_nada_removido>),
    comando("remove_lista_final", so_a_lista, para_traduzir("remove the last record; print 1 or 0"), altera,
            sobre_a_lista<remove_lista_final, vazia_nada_removido>),
    comando("consulta_lista_pos", lista_e_posicao, para_traduzir("print 1 and the record at POSITION (from 1), or 0"),
            consulta, consulta_pos),
    comando("consulta_lista_mat", lista_e_matricula, para_traduzir("print 1 and the first record with MATRICULA, or 0"),
            consulta, consulta_mat),
    comando("imprime_lista", so_a_lista, para_traduzir("print every record as the module does"), consulta, imprime),
    comando("mostra_lista", so_a_lista,
            // Translators: {1} is the most records a list holds (100).
            para_traduzir("print LIST as a table, and how many of its {1} places are taken"), consulta, mostra),
    sem_argumentos("listas", para_traduzir("print the lists that exist, with their sizes"), listas),
    comando("salva_lista", lista_arquivo_e_dialeto,
            // Translators: {2} is the dialects, as "rfc4180 or br".
            para_traduzir("save LIST in the CSV file FILE; print the number of records. DIALECT ({2}) "
                          "sets the separator and the decimal mark; without it, the list is saved as it was "
                          "loaded or, if it was not loaded, with your language's decimal mark"),
            consulta, salva, 1),
    comando("carrega_lista", lista_e_arquivo,
            para_traduzir("create LIST from the CSV file FILE; print the number of records"), altera, carrega),
    comando("ajuda", um_comando, para_traduzir("list the commands, or describe one (also: help)"), consulta, ajuda, 1),
    comando("help", um_comando, para_traduzir("the same as ajuda"), consulta, ajuda, 1),
    sem_argumentos("sair", para_traduzir("end the session (so does the end of the input)"), sair),
};

// Words people type from other shells, and the command they mean.
constexpr std::pair<std::string_view, std::string_view> sinonimos[] = {{"quit", "sair"}, {"exit", "sair"}};

bool desconhecido(const std::string &palavra, std::string &motivo)
{
    std::string parecido;
    for (const auto &[sinonimo, nome] : sinonimos) {
        if (palavra == sinonimo)
            parecido = nome;
    }
    if (parecido.empty()) {
        std::vector<std::string_view> nomes;
        std::transform(std::begin(tabela), std::end(tabela), std::back_inserter(nomes),
                       [](const Comando &c) { return c.nome; });
        parecido = sugestao(palavra, nomes);
    }
    if (parecido.empty())
        return recusa(motivo, formata(traduz("unknown command {1} (type ajuda to see the commands)"), {cita(palavra)}));
    return recusa(motivo, formata(traduz("unknown command {1}; did you mean {2}?"), {cita(palavra), parecido}));
}

// The placeholder of the argument at `indice` of `c`.
std::string marcador(const Comando &c, size_t indice)
{
    switch (c.argumentos[indice]) {
    // Translators: the placeholders of a usage line, in capitals.
    case Argumento::lista: return traduz("LIST");
    case Argumento::matricula: return traduz("MATRICULA");
    case Argumento::posicao: return traduz("POSITION");
    case Argumento::nome: return traduz("NAME");
    case Argumento::nota: {
        const auto anteriores = std::count(c.argumentos, c.argumentos + indice, Argumento::nota);
        std::string marca = "N";
        marca += std::to_string(anteriores + 1);
        return marca;
    }
    case Argumento::arquivo: return traduz("FILE");
    case Argumento::dialeto: return traduz("DIALECT");
    case Argumento::comando: return traduz("COMMAND");
    }
    return "?";  // GCOVR_EXCL_LINE: every kind is named above
}

bool numero_certo(const Comando &c, size_t n, std::string &motivo)
{
    if (n >= c.obrigatorios && n <= c.total)
        return true;
    const std::string nome(c.nome);
    const std::string dado = std::to_string(n);
    const std::string uso = uso_de(c);
    if (c.total == 0)
        return recusa(motivo, formata(traduz("{1} takes 0 arguments, not {2}; usage: {3}"), {nome, dado, uso}));
    if (c.obrigatorios == c.total) {
        return recusa(motivo, formata(traduz_plural("{1} takes {2} argument, not {3}; usage: {4}",
                                                    "{1} takes {2} arguments, not {3}; usage: {4}", c.total),
                                      {nome, std::to_string(c.total), dado, uso}));
    }
    return recusa(motivo, formata(traduz("{1} takes {2} or {3} arguments, not {4}; usage: {5}"),
                                  {nome, std::to_string(c.obrigatorios), std::to_string(c.total), dado, uso}));
}

// --- a word with blanks left unquoted ------------------------------------------

// The kinds of argument whose text may hold blanks.
bool pode_ter_brancos(Argumento a)
{
    return a == Argumento::nome || a == Argumento::arquivo;
}

// Whether `palavra` is one an argument of kind `a` takes, as far as the word
// alone tells; a NAME is told by its record, in cabem_no_comando.
bool serve_para(Argumento a, const std::string &palavra)
{
    int32_t numero = 0;
    float nota = 0;
    switch (a) {
    case Argumento::lista: return palavra == lista_nula || nome_de_lista_valido(palavra);
    case Argumento::matricula:
    case Argumento::posicao: return le_inteiro32(palavra, numero);
    case Argumento::nota: return le_nota(palavra, nota, MarcaDecimal::qualquer);
    case Argumento::dialeto: return dialeto_chamado(palavra) != nullptr;
    case Argumento::comando: return procura_comando(palavra) != nullptr;
    case Argumento::nome: return true;
    case Argumento::arquivo: return !palavra.empty();
    }
    return false;  // GCOVR_EXCL_LINE: every kind is named above
}

// Whether the words are as many as `c` takes and each of the kind it takes.
bool cabem_no_comando(const Comando &c, const Palavras &p)
{
    const size_t n = p.size() - 1;
    if (n < c.obrigatorios || n > c.total)
        return false;
    for (size_t k = 0; k < n; ++k) {
        if (!serve_para(c.argumentos[k], p[k + 1]))
            return false;
    }
    aluno al;
    std::string ignorado;
    const bool tem_registro = std::find(c.argumentos, c.argumentos + n, Argumento::nome) != c.argumentos + n;
    return !tem_registro || registro(p, al, ignorado);
}

// Whether the `quantas` words from p[inicio] on look like the parts of one
// NAME or FILE: a name does not go on with a grade ("3 Caio 1 2 3 4" has a
// grade too many, not a name "Caio 1"), and a file name does not go on
// after its extension ("outro.csv excel" names a dialect too).
bool parecem_uma(Argumento alvo, const Palavras &p, size_t inicio, size_t quantas)
{
    const auto primeira = p.begin() + static_cast<std::ptrdiff_t>(inicio);
    const auto fim = primeira + static_cast<std::ptrdiff_t>(quantas);
    if (alvo == Argumento::arquivo) {
        return std::none_of(primeira, fim - 1,
                            [](const std::string &palavra) { return palavra.find('.') != std::string::npos; });
    }
    float nota = 0;
    return std::none_of(primeira + 1, fim,
                        [&nota](const std::string &palavra) { return le_nota(palavra, nota, MarcaDecimal::qualquer); });
}

// The words with the `quantas` from p[inicio] on joined into one, a blank
// between each two.
Palavras juntando(const Palavras &p, size_t inicio, size_t quantas)
{
    Palavras juntas(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(inicio));
    std::string uma = p[inicio];
    for (size_t k = 1; k < quantas; ++k)
        uma += ' ' + p[inicio + k];
    juntas.push_back(std::move(uma));
    juntas.insert(juntas.end(), p.begin() + static_cast<std::ptrdiff_t>(inicio + quantas), p.end());
    return juntas;
}

std::string como_linha(const Palavras &p)
{
    std::string linha;
    for (const std::string &palavra : p) {
        if (!linha.empty())
            linha += ' ';
        linha += como_palavra(palavra);
    }
    return linha;
}

// The refusal of a line that does not fit `c`, with the line as it should
// be when the words after its NAME or FILE, joined into it in quotes, make
// it fit: "insere_lista_final turma 7 Ana Paula 8 9 10" is one word short of
// a quote. Else `motivo` alone.
std::string com_dica_de_aspas(const Comando &c, const Palavras &p, const std::string &motivo)
{
    const Argumento *alvo = std::find_if(c.argumentos, c.argumentos + c.total, pode_ter_brancos);
    if (alvo == c.argumentos + c.total || cabem_no_comando(c, p))
        return motivo;
    const size_t indice = 1 + static_cast<size_t>(alvo - c.argumentos);
    const size_t dados = p.size() - 1;
    if (dados <= indice)
        return motivo;  // no word after it to join
    for (size_t certos = std::min(c.total, dados - 1); certos >= std::max(c.obrigatorios, indice); --certos) {
        const size_t juntas = dados - certos + 1;
        if (!parecem_uma(*alvo, p, indice, juntas))
            continue;
        const Palavras corrigida = juntando(p, indice, juntas);
        if (!cabem_no_comando(c, corrigida))
            continue;
        if (*alvo == Argumento::nome)
            return formata(traduz("{1}; a name with blanks goes in quotes: {2}"), {motivo, como_linha(corrigida)});
        return formata(traduz("{1}; a file name with blanks goes in quotes: {2}"), {motivo, como_linha(corrigida)});
    }
    return motivo;
}

}  // namespace

TabelaDeComandos comandos()
{
    return {std::begin(tabela), std::end(tabela)};
}

const Comando *procura_comando(std::string_view nome)
{
    const Comando *achado =
        std::find_if(std::begin(tabela), std::end(tabela), [nome](const Comando &c) { return c.nome == nome; });
    return achado == std::end(tabela) ? nullptr : achado;
}

std::string uso_de(const Comando &comando)
{
    std::string texto(comando.nome);
    for (size_t k = 0; k < comando.total; ++k) {
        const bool opcional = k >= comando.obrigatorios;
        texto += opcional ? " [" : " ";
        texto += marcador(comando, k);
        if (opcional)
            texto += ']';
    }
    return texto;
}

std::string ajuda_de(const Comando &comando)
{
    return formata(traduz(comando.ajuda), {std::to_string(CAPACIDADE_LISTA), nomes_dos_dialetos()});
}

std::string_view nome_do_argumento(Argumento argumento)
{
    switch (argumento) {
    case Argumento::lista: return "lista";
    case Argumento::matricula: return "matricula";
    case Argumento::posicao: return "posicao";
    case Argumento::nome: return "nome";
    case Argumento::nota: return "nota";
    case Argumento::arquivo: return "arquivo";
    case Argumento::dialeto: return "dialeto";
    case Argumento::comando: return "comando";
    }
    return "?";  // GCOVR_EXCL_LINE: every kind is named above
}

Desfecho executa_comando(Estado &estado, const Palavras &palavras, std::string &motivo)
{
    const Comando *c = procura_comando(palavras[0]);
    if (c == nullptr)
        return desconhecido(palavras[0], motivo), Desfecho::recusado;
    if (!numero_certo(*c, palavras.size() - 1, motivo) || !c->executa(estado, palavras, motivo)) {
        motivo = com_dica_de_aspas(*c, palavras, motivo);
        return Desfecho::recusado;
    }
    if (c->executa == salva) {
        // What the file now holds is what the list holds: nothing is unsaved.
        const Lista *salva_agora = estado.listas.find(palavras[1])->second;
        estado.guardadas.insert_or_assign(palavras[1], registros_de(salva_agora));
    }
    return c->executa == sair ? Desfecho::sair : Desfecho::feito;
}

std::string_view lista_alterada(const Palavras &palavras)
{
    if (palavras.empty())
        return {};
    const Comando *c = procura_comando(palavras[0]);
    std::string ignorado;
    if (c == nullptr || !c->altera_lista || !numero_certo(*c, palavras.size() - 1, ignorado))
        return {};
    return palavras[1];
}

}  // namespace console
