// SPDX-License-Identifier: MIT
// Fuzz target: a class folder's names into the teacher's table. After a
// first byte whose bits say which names are files (a C or C++ source may
// be either), the input is the folder's names, split at '/' and NUL (which
// no name holds), the first 40 of them. Each becomes a submission as the class folder's reader
// names it, the table is made with a default result for each, written in
// every dialect and read back. A name is as turma.h says (a file's
// extension dropped, the digits before a first '-' its matrícula, '_' a
// blank), with every character a terminal or a spreadsheet takes as an
// order escaped as \xNN; every cell comes back as it was, but for the
// single quote that guards a cell a spreadsheet would evaluate, which no
// unguarded cell begins as; and the console's class-file reader reads back
// every name that fits a record.

#include "codificacao.h"
#include "csv.h"
#include "registro.h"
#include "turma.h"
#include "verificacao.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The names of an input that are looked at: a class's worth, as many as
// fit a class file, so that each input is checked quickly.
constexpr size_t kNomes = 40;
static_assert(kNomes <= CAPACIDADE_LISTA, "every name fits one class file");

[[noreturn]] void falha(const std::string &o_que, std::string_view nome)
{
    std::fprintf(stderr, "%s: \"%s\"\n", o_que.c_str(), console::visivel(nome).c_str());
    std::abort();
}

// A name as turma.h describes it, before its controls are escaped.
confere::Submissao esperada(std::string nome, bool arquivo)
{
    confere::Submissao s;
    const size_t ponto = nome.rfind('.');
    if (arquivo && ponto != std::string::npos && ponto > 0)
        nome.erase(ponto);
    const size_t traco = nome.find('-');
    if (traco != std::string::npos && traco > 0 && nome.find_first_not_of("0123456789") == traco) {
        s.matricula = nome.substr(0, traco);
        nome.erase(0, traco + 1);
    }
    std::replace(nome.begin(), nome.end(), '_', ' ');
    s.nome = nome;
    return s;
}

// A character a terminal or a spreadsheet takes as an order: C0 (the tab and
// the line end too), DEL, C1, and the bidirectional overrides and isolates.
bool ordem(char32_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

bool so_texto(std::string_view nome)
{
    for (size_t i = 0; i < nome.size();) {
        char32_t c = 0;
        const size_t n = console::sequencia_utf8(nome, i, c);
        if (n == 0 || ordem(c))
            return false;
        i += n;
    }
    return true;
}

int hexadecimal(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Each \xNN back to its byte.
std::string sem_escapes(std::string_view nome)
{
    std::string s;
    for (size_t i = 0; i < nome.size(); ++i) {
        if (nome.compare(i, 2, "\\x") == 0 && i + 3 < nome.size() && hexadecimal(nome[i + 2]) >= 0 &&
            hexadecimal(nome[i + 3]) >= 0) {
            s += static_cast<char>(hexadecimal(nome[i + 2]) * 16 + hexadecimal(nome[i + 3]));
            i += 3;
        } else {
            s += nome[i];
        }
    }
    return s;
}

void confere_nome(const confere::Submissao &s, const std::string &nome, bool arquivo)
{
    const confere::Submissao e = esperada(nome, arquivo);
    if (s.caminho != "turma/" + nome)
        falha("the path is not the folder's and the name's", nome);
    if (s.matricula != e.matricula)
        falha("the matricula is not the digits before the first '-'", nome);
    if (!so_texto(s.nome))
        falha("the name shown holds a character a terminal takes as an order", nome);
    // A name that holds a backslash may hold what reads as an escape.
    if (e.nome.find('\\') == std::string::npos && sem_escapes(s.nome) != e.nome)
        falha("the name shown is not the folder's name, its controls escaped", nome);
}

struct Celula {
    std::string texto;
    bool entre_aspas = false;
};

// The table's text as RFC 4180 reads it in `d`, strictly: false when it is
// not so written.
bool le_tabela(std::string_view t, const console::Dialeto &d, std::vector<std::vector<Celula>> &linhas)
{
    constexpr std::string_view bom = "\xef\xbb\xbf";
    if (d.bom != (t.substr(0, bom.size()) == bom))
        return false;
    t.remove_prefix(d.bom ? bom.size() : 0);
    const std::string_view fim = d.crlf ? "\r\n" : "\n";
    size_t i = 0;
    while (i < t.size()) {
        linhas.emplace_back();
        for (bool mais = true; mais;) {
            Celula c;
            if (i < t.size() && t[i] == '"') {
                c.entre_aspas = true;
                for (++i;; ++i) {
                    if (i >= t.size())
                        return false;
                    if (t[i] == '"' && t.compare(i, 2, "\"\"") != 0)
                        break;
                    if (t[i] == '"')
                        ++i;
                    c.texto += t[i];
                }
                ++i;
            } else {
                const size_t fim_da_celula =
                    std::min(t.find_first_of(std::string{d.separador, '\r', '\n'}, i), t.size());
                c.texto = t.substr(i, fim_da_celula - i);
                i = fim_da_celula;
                if (c.texto.find_first_of(",;\"") != std::string::npos)
                    return false;
            }
            linhas.back().push_back(c);
            mais = i < t.size() && t[i] == d.separador;
            if (!mais && t.compare(i, fim.size(), fim) != 0)
                return false;
            i += mais ? 1 : fim.size();
        }
    }
    return true;
}

// The beginnings a spreadsheet evaluates, as csv.h lists them.
bool formula(std::string_view celula)
{
    constexpr std::string_view inicios[] = {
        "=", "+", "-", "@", "\t", "\r", "\xEF\xBC\x9D", "\xEF\xBC\x8B", "\xEF\xBC\x8D", "\xEF\xBC\xA0"};
    return std::any_of(std::begin(inicios), std::end(inicios),
                       [celula](std::string_view i) { return celula.substr(0, i.size()) == i; });
}

void confere_tabela(const std::vector<std::vector<std::string>> &tabela, const console::DialetoComNome &d)
{
    const std::string texto = console::escreve_tabela(tabela, *d.dialeto);
    std::vector<std::vector<Celula>> lidas;
    if (!le_tabela(texto, *d.dialeto, lidas))
        falha("the table is not CSV", d.nome);
    if (lidas.size() != tabela.size())
        falha("the table read back has another number of rows", d.nome);
    for (size_t i = 0; i < tabela.size(); ++i) {
        if (lidas[i].size() != tabela[i].size())
            falha("a row read back has another number of cells", tabela[i][1]);
        for (size_t j = 0; j < tabela[i].size(); ++j) {
            const Celula &c = lidas[i][j];
            const bool guardada = c.entre_aspas && !c.texto.empty() && c.texto[0] == '\'';
            if (formula(c.texto))
                falha("a cell a spreadsheet evaluates is not guarded", c.texto);
            if ((guardada ? c.texto.substr(1) : c.texto) != tabela[i][j])
                falha(std::string("a cell did not come back from ") + std::string(d.nome), tabela[i][j]);
        }
    }
}

// The names that fit a record, in a class file that escreve_tabela writes,
// read back by the console's own reader.
void confere_no_leitor_do_console(const std::vector<confere::Submissao> &turma, const console::DialetoComNome &d)
{
    std::vector<std::string> cabecalho;
    const std::string palavras = console::cabecalho(',');
    for (size_t i = 0; i <= palavras.size();) {
        const size_t virgula = std::min(palavras.find(',', i), palavras.size());
        cabecalho.push_back(palavras.substr(i, virgula - i));
        i = virgula + 1;
    }
    std::vector<std::vector<std::string>> arquivo = {cabecalho};
    std::vector<std::string> nomes;
    for (const confere::Submissao &s : turma) {
        if (s.nome.size() <= console::maior_nome) {
            arquivo.push_back({"1", s.nome, "0", "0", "0"});
            nomes.push_back(s.nome);
        }
    }
    std::vector<aluno> registros;
    console::FalhaCsv motivo;
    if (!console::le_csv(console::escreve_tabela(arquivo, *d.dialeto), registros, motivo)) {
        falha("the console's reader refuses the names: line " + std::to_string(motivo.linha) + ": " + motivo.motivo,
              d.nome);
    }
    for (size_t i = 0; i < nomes.size(); ++i) {
        if (i >= registros.size() || console::nome_de(registros[i]) != nomes[i])
            falha("a name did not come back from the console's reader", nomes[i]);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t n)
{
    if (n == 0)
        return 0;
    const unsigned arquivos = dados[0];
    const std::string_view texto(reinterpret_cast<const char *>(dados) + 1, n - 1);
    std::vector<std::string> nomes;
    for (size_t i = 0; i <= texto.size() && nomes.size() < kNomes;) {
        const size_t fim = std::min(texto.find_first_of(std::string_view("/\0", 2), i), texto.size());
        const std::string nome(texto.substr(i, fim - i));
        // What the folder's reader passes over: nothing, and hidden entries.
        if (!nome.empty() && nome[0] != '.')
            nomes.push_back(nome);
        i = fim + 1;
    }
    std::sort(nomes.begin(), nomes.end());
    std::vector<confere::Submissao> turma;
    for (size_t k = 0; k < nomes.size(); ++k) {
        const bool arquivo = (arquivos >> (k % 8) & 1U) != 0 && confere::e_fonte(nomes[k]);
        turma.push_back(confere::submissao_chamada("turma", nomes[k], arquivo));
        confere_nome(turma.back(), nomes[k], arquivo);
    }
    const std::vector<std::vector<std::string>> tabela =
        confere::tabela_da_turma(turma, std::vector<confere::Resultado>(turma.size()));
    if (tabela.size() != turma.size() + 1)
        falha("the table has another number of rows than the class", "");
    for (size_t k = 0; k < turma.size(); ++k) {
        const std::vector<std::string> &linha = tabela[k + 1];
        if (linha.size() != tabela[0].size() || linha[0] != turma[k].matricula || linha[1] != turma[k].nome)
            falha("a row is not its submission's", turma[k].nome);
    }
    for (const console::DialetoComNome &d : console::dialetos_com_nome) {
        confere_tabela(tabela, d);
        confere_no_leitor_do_console(turma, d);
    }
    return 0;
}
