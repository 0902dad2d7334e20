// SPDX-License-Identifier: MIT
// The console's commands: each checks its whole line first, then acts, so a
// refused line changes nothing.

#include "sessao.h"

#include "arquivos.h"
#include "csv.h"
#include "palavras.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstring>
#include <iterator>

namespace console {

namespace {

constexpr size_t maior_nome_lista = 31;
constexpr std::string_view nulo = "NULL";

bool letra(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool nome_de_lista_valido(std::string_view nome)
{
    if (nome.empty() || nome.size() > maior_nome_lista || !letra(nome[0]))
        return false;
    return std::all_of(nome.begin() + 1, nome.end(), [](char c) { return letra(c) || (c >= '0' && c <= '9'); });
}

void imprime_inteiro(int valor)
{
    char buffer[16];
    auto resultado = std::to_chars(buffer, buffer + sizeof buffer - 1, valor);
    *resultado.ptr++ = '\n';
    std::fwrite(buffer, 1, static_cast<size_t>(resultado.ptr - buffer), stdout);
}

// The record in the four lines of imprime_lista.
void imprime_registro(const aluno &al)
{
    std::printf("Matricula: %" PRId32 "\n", al.matricula);
    std::printf("Nome: %.*s\n", static_cast<int>(sizeof al.nome), al.nome);
    std::printf("Notas: %f %f %f\n", static_cast<double>(al.n1), static_cast<double>(al.n2),
                static_cast<double>(al.n3));
    std::puts("-------------------------------");
}

std::vector<aluno> registros_de(const Lista *li)
{
    std::vector<aluno> registros;
    const int n = tamanho_lista(li);
    for (int32_t pos = 1; pos <= n; ++pos) {
        aluno al;
        if (consulta_lista_pos(li, pos, &al) == 1)
            registros.push_back(al);
    }
    return registros;
}

// Columns a UTF-8 text takes: one per character (continuation bytes do not
// count).
size_t colunas(std::string_view texto)
{
    return static_cast<size_t>(std::count_if(texto.begin(), texto.end(),
                                             [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }));
}

// The edit distance between a word and a command name (at most 31
// characters, so one row fits on the stack).
size_t distancia(std::string_view a, std::string_view b)
{
    constexpr size_t maior = 32;
    if (b.size() >= maior)
        return a.size() + b.size();  // GCOVR_EXCL_LINE: no command name is that long
    size_t linha[maior];
    for (size_t j = 0; j <= b.size(); ++j)
        linha[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = linha[0];
        linha[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t acima = linha[j];
            const size_t troca = diagonal + (a[i - 1] == b[j - 1] ? 0 : 1);
            linha[j] = std::min({acima + 1, linha[j - 1] + 1, troca});
            diagonal = acima;
        }
    }
    return linha[b.size()];
}

}  // namespace

// The commands. A command receives the words of its line (the name first)
// with their number already checked.
struct Execucao {
    using Executor = bool (*)(Sessao &, const std::vector<std::string> &);

    struct Comando {
        std::string_view nome;
        std::string_view argumentos;
        std::string_view descricao;
        size_t minimo;  // arguments after the name
        size_t maximo;
        Executor executor;
    };

    static const Comando comandos[];
    static const size_t total;

    static const Comando *procura(std::string_view nome)
    {
        for (size_t k = 0; k < total; ++k) {
            if (comandos[k].nome == nome)
                return &comandos[k];
        }
        return nullptr;
    }

    static bool recusa(Sessao &s, const std::string &mensagem)
    {
        // Results already written come first when both streams share a
        // terminal or a file.
        std::fflush(stdout);
        std::fprintf(s.erros_, "%s:%ld: %s\n", s.fonte_.c_str(), s.linha_, mensagem.c_str());
        return false;
    }

    static std::string uso(const Comando &c)
    {
        std::string texto(c.nome);
        if (!c.argumentos.empty()) {
            texto += ' ';
            texto += c.argumentos;
        }
        return texto;
    }

    static std::string sugestao(std::string_view palavra)
    {
        if (palavra == "quit" || palavra == "exit")
            return "sair";
        std::vector<std::string_view> comecam;
        if (palavra.size() >= 3) {
            for (size_t k = 0; k < total; ++k) {
                if (comandos[k].nome.substr(0, palavra.size()) == palavra)
                    comecam.push_back(comandos[k].nome);
            }
        }
        if (!comecam.empty() && comecam.size() <= 3) {
            std::string texto(comecam[0]);
            for (size_t k = 1; k < comecam.size(); ++k) {
                texto += k + 1 == comecam.size() ? " or " : ", ";
                texto += comecam[k];
            }
            return texto;
        }
        // A word much longer than any command is like none of them (and
        // would make the distance slow to compute).
        if (palavra.size() > 40)
            return std::string();  // GCOVR_EXCL_LINE: a shortcut; the answer is the same without it, only slower
        size_t melhor = palavra.size() / 3 + 1;
        std::string_view achado;
        for (size_t k = 0; k < total; ++k) {
            const std::string_view nome = comandos[k].nome;
            // The distance is at least the difference of the lengths.
            const size_t diferenca =
                nome.size() > palavra.size() ? nome.size() - palavra.size() : palavra.size() - nome.size();
            if (diferenca >= melhor)
                continue;
            const size_t d = distancia(palavra, nome);
            if (d < melhor) {
                melhor = d;
                achado = comandos[k].nome;
            }
        }
        return std::string(achado);
    }

    static bool nome_invalido(Sessao &s, const std::string &nome)
    {
        return recusa(s, cita(nome) + " is not a list name (a letter or _, then letters, digits or _; at most " +
                             std::to_string(maior_nome_lista) + " characters)");
    }

    // The handle a list name stands for: NULL is the null handle.
    static bool lista(Sessao &s, const std::string &nome, Lista *&li)
    {
        if (nome == nulo) {
            li = nullptr;
            return true;
        }
        if (!nome_de_lista_valido(nome))
            return nome_invalido(s, nome);
        const auto achada = s.listas_.find(nome);
        if (achada == s.listas_.end())
            return recusa(s, "no list named " + nome + " (cria_lista " + nome + " creates it)");
        li = achada->second;
        return true;
    }

    // A list that must exist (not the null handle) for the console's own
    // commands.
    static bool lista_existente(Sessao &s, const std::string &comando, const std::string &nome, Lista *&li)
    {
        if (nome == nulo)
            return recusa(s, comando + " needs a list; NULL is the null handle");
        return lista(s, nome, li);
    }

    // A name that is free for a new list.
    static bool nome_livre(Sessao &s, const std::string &comando, const std::string &nome)
    {
        if (nome == nulo)
            return recusa(s, comando + " NULL: NULL is the null handle, not a name for a list");
        if (!nome_de_lista_valido(nome))
            return nome_invalido(s, nome);
        if (s.listas_.find(nome) != s.listas_.end())
            return recusa(s, "a list named " + nome + " already exists (libera_lista " + nome + " frees the name)");
        return true;
    }

    static bool inteiro(Sessao &s, const std::string &o_que, const std::string &palavra, int32_t &valor)
    {
        if (le_inteiro32(palavra, valor))
            return true;
        return recusa(s, o_que + " " + cita(palavra) + " is not a decimal signed 32-bit integer");
    }

    // MATRICULA NAME N1 N2 N3 from p[2...6].
    static bool registro(Sessao &s, const std::vector<std::string> &p, aluno &al)
    {
        std::string motivo;
        return registro_de(&p[2], "name", al, motivo) || recusa(s, motivo);
    }

    // --- the fifteen operations ---------------------------------------------

    static bool cria(Sessao &s, const std::vector<std::string> &p)
    {
        if (!nome_livre(s, "cria_lista", p[1]))
            return false;
        Lista *li = cria_lista();
        if (li == nullptr)
            return recusa(s, "cria_lista " + p[1] + ": out of memory (the module returned the null handle)");
        s.listas_.emplace(p[1], li);
        return true;
    }

    static bool libera(Sessao &s, const std::vector<std::string> &p)
    {
        Lista *li = nullptr;
        if (!lista(s, p[1], li))
            return false;
        libera_lista(li);
        if (li != nullptr)
            s.listas_.erase(p[1]);
        return true;
    }

    // An operation on the list alone (a query or a removal) and its result.
    template <auto operacao> static bool sobre_a_lista(Sessao &s, const std::vector<std::string> &p)
    {
        Lista *li = nullptr;
        if (!lista(s, p[1], li))
            return false;
        imprime_inteiro(operacao(li));
        return true;
    }

    template <int (*insere)(Lista *, aluno)> static bool insercao(Sessao &s, const std::vector<std::string> &p)
    {
        Lista *li = nullptr;
        aluno al;
        if (!lista(s, p[1], li) || !registro(s, p, al))
            return false;
        imprime_inteiro(insere(li, al));
        return true;
    }

    template <int (*remove)(Lista *, int32_t)> static bool remocao_de(Sessao &s, const std::vector<std::string> &p)
    {
        Lista *li = nullptr;
        int32_t mat = 0;
        if (!lista(s, p[1], li) || !inteiro(s, "matricula", p[2], mat))
            return false;
        imprime_inteiro(remove(li, mat));
        return true;
    }

    template <int (*consulta)(const Lista *, int32_t, aluno *)>
    static bool busca(Sessao &s, const std::vector<std::string> &p, const char *o_que)
    {
        Lista *li = nullptr;
        int32_t chave = 0;
        if (!lista(s, p[1], li) || !inteiro(s, o_que, p[2], chave))
            return false;
        aluno al;
        // cppcheck-suppress memsetClassFloat
        std::memset(&al, 0, sizeof al);  // padding included, as carrega_lista does
        const int resultado = consulta(li, chave, &al);
        imprime_inteiro(resultado);
        if (resultado == 1)
            imprime_registro(al);
        return true;
    }

    static bool consulta_pos(Sessao &s, const std::vector<std::string> &p)
    {
        return busca<consulta_lista_pos>(s, p, "position");
    }

    static bool consulta_mat(Sessao &s, const std::vector<std::string> &p)
    {
        return busca<consulta_lista_mat>(s, p, "matricula");
    }

    static bool imprime(Sessao &s, const std::vector<std::string> &p)
    {
        Lista *li = nullptr;
        if (!lista(s, p[1], li))
            return false;
        imprime_lista(li);
        return true;
    }

    // --- the console's own -----------------------------------------------------

    static bool mostra(Sessao &s, const std::vector<std::string> &p)
    {
        Lista *li = nullptr;
        if (!lista_existente(s, "mostra_lista", p[1], li))
            return false;
        const std::vector<aluno> registros = registros_de(li);
        const char *estado = registros.empty() ? " (empty)" : lista_cheia(li) == 1 ? " (full)" : "";
        std::printf("%s: %zu of %d records%s\n", p[1].c_str(), registros.size(), CAPACIDADE_LISTA, estado);
        if (registros.empty())
            return true;
        std::printf("%4s %11s  %-29s %-10s %-10s %s\n", "pos", "matricula", "nome", "n1", "n2", "n3");
        size_t pos = 0;
        for (const aluno &al : registros) {
            const std::string_view nome = nome_de(al);
            const size_t largura = colunas(nome);
            const std::string espacos(largura < 29 ? 29 - largura : 0, ' ');
            std::printf("%4zu %11" PRId32 "  %.*s%s %-10s %-10s %s\n", ++pos, al.matricula,
                        static_cast<int>(nome.size()), nome.data(), espacos.c_str(), nota_curta(al.n1).c_str(),
                        nota_curta(al.n2).c_str(), nota_curta(al.n3).c_str());
        }
        return true;
    }

    static bool listas(Sessao &s, const std::vector<std::string> &)
    {
        if (s.listas_.empty())
            std::puts("no lists");
        for (const auto &[nome, li] : s.listas_)
            std::printf("%s: %d of %d records\n", nome.c_str(), tamanho_lista(li), CAPACIDADE_LISTA);
        return true;
    }

    static bool salva(Sessao &s, const std::vector<std::string> &p)
    {
        Lista *li = nullptr;
        if (!lista_existente(s, "salva_lista", p[1], li))
            return false;
        const std::vector<aluno> registros = registros_de(li);
        std::string erro;
        if (!s.arquivos_.grava(p[2], escreve_csv(registros), erro))
            return recusa(s, "cannot save " + p[2] + ": " + erro);
        imprime_inteiro(static_cast<int>(registros.size()));
        return true;
    }

    static bool carrega(Sessao &s, const std::vector<std::string> &p)
    {
        if (!nome_livre(s, "carrega_lista", p[1]))
            return false;
        std::string conteudo;
        std::string erro;
        if (!s.arquivos_.le(p[2], conteudo, erro))
            return recusa(s, "cannot load " + p[2] + ": " + erro);
        std::vector<aluno> registros;
        FalhaCsv falha;
        if (!le_csv(conteudo, registros, falha))
            return recusa(s, p[2] + ":" + std::to_string(falha.linha) + ": " + falha.motivo + " (nothing loaded)");
        Lista *li = cria_lista();
        if (li == nullptr)
            return recusa(s, "carrega_lista " + p[1] + ": out of memory (the module returned the null handle)");
        for (const aluno &al : registros)
            insere_lista_final(li, al);
        s.listas_.emplace(p[1], li);
        imprime_inteiro(static_cast<int>(registros.size()));
        return true;
    }

    static bool ajuda(Sessao &s, const std::vector<std::string> &p)
    {
        if (p.size() == 2) {
            const Comando *c = procura(p[1]);
            if (c == nullptr)
                return desconhecido(s, p[1]);
            std::printf("usage: %s\n  %.*s\n", uso(*c).c_str(), static_cast<int>(c->descricao.size()),
                        c->descricao.data());
            return true;
        }
        std::puts("Commands, one a line. LIST is a list's name (NULL is the null handle); a record is\n"
                  "MATRICULA NAME N1 N2 N3, with a NAME holding blanks in double quotes.");
        for (size_t k = 0; k < total; ++k) {
            const std::string u = uso(comandos[k]);
            std::printf("  %-52s %.*s\n", u.c_str(), static_cast<int>(comandos[k].descricao.size()),
                        comandos[k].descricao.data());
        }
        return true;
    }

    static bool sair(Sessao &, const std::vector<std::string> &) { return true; }

    static bool desconhecido(Sessao &s, const std::string &palavra)
    {
        const std::string parecido = sugestao(palavra);
        if (parecido.empty())
            return recusa(s, "unknown command " + cita(palavra) + " (ajuda lists the commands)");
        return recusa(s, "unknown command " + cita(palavra) + "; did you mean " + parecido + "?");
    }

    static Desfecho executa(Sessao &s, const std::vector<std::string> &p)
    {
        const Comando *c = procura(p[0]);
        if (c == nullptr)
            return desconhecido(s, p[0]), Desfecho::recusado;
        const size_t n = p.size() - 1;
        if (n < c->minimo || n > c->maximo) {
            const std::string esperado = c->minimo == c->maximo
                                             ? std::to_string(c->minimo)
                                             : std::to_string(c->minimo) + " or " + std::to_string(c->maximo);
            recusa(s, std::string(c->nome) + " takes " + esperado + (c->maximo == 1 ? " argument" : " arguments") +
                          ", not " + std::to_string(n) + "; usage: " + uso(*c));
            return Desfecho::recusado;
        }
        if (!c->executor(s, p))
            return Desfecho::recusado;
        return c->executor == &Execucao::sair ? Desfecho::sair : Desfecho::feito;
    }
};

const Execucao::Comando Execucao::comandos[] = {
    {"cria_lista", "LIST", "create an empty list named LIST", 1, 1, &Execucao::cria},
    {"libera_lista", "LIST", "release LIST; its name is free again", 1, 1, &Execucao::libera},
    {"tamanho_lista", "LIST", "print the number of records (-1 for NULL)", 1, 1,
     &Execucao::sobre_a_lista<tamanho_lista>},
    {"lista_cheia", "LIST", "print 1 when LIST holds 100 records, else 0 (-1 for NULL)", 1, 1,
     &Execucao::sobre_a_lista<lista_cheia>},
    {"lista_vazia", "LIST", "print 1 when LIST holds no record, else 0 (-1 for NULL)", 1, 1,
     &Execucao::sobre_a_lista<lista_vazia>},
    {"insere_lista_final", "LIST MATRICULA NAME N1 N2 N3", "append a record; print 1, or 0 when full", 6, 6,
     &Execucao::insercao<insere_lista_final>},
    {"insere_lista_inicio", "LIST MATRICULA NAME N1 N2 N3", "insert a record at position 1; print 1 or 0", 6, 6,
     &Execucao::insercao<insere_lista_inicio>},
    {"insere_lista_ordenada", "LIST MATRICULA NAME N1 N2 N3", "insert before the first MATRICULA not smaller; 1 or 0",
     6, 6, &Execucao::insercao<insere_lista_ordenada>},
    {"remove_lista", "LIST MATRICULA", "remove the first record with MATRICULA, keeping the order; 1 or 0", 2, 2,
     &Execucao::remocao_de<remove_lista>},
    {"remove_lista_otimizado", "LIST MATRICULA", "remove it and move the last record into its place; 1 or 0", 2, 2,
     &Execucao::remocao_de<remove_lista_otimizado>},
    {"remove_lista_inicio", "LIST", "remove the record at position 1; print 1 or 0", 1, 1,
     &Execucao::sobre_a_lista<remove_lista_inicio>},
    {"remove_lista_final", "LIST", "remove the last record; print 1 or 0", 1, 1,
     &Execucao::sobre_a_lista<remove_lista_final>},
    {"consulta_lista_pos", "LIST POSITION", "print 1 and the record at POSITION (from 1), or 0", 2, 2,
     &Execucao::consulta_pos},
    {"consulta_lista_mat", "LIST MATRICULA", "print 1 and the first record with MATRICULA, or 0", 2, 2,
     &Execucao::consulta_mat},
    {"imprime_lista", "LIST", "print every record as the module does", 1, 1, &Execucao::imprime},
    {"mostra_lista", "LIST", "print LIST as a table, and how full it is", 1, 1, &Execucao::mostra},
    {"listas", "", "print the lists that exist, with their sizes", 0, 0, &Execucao::listas},
    {"salva_lista", "LIST FILE", "write LIST to the CSV file FILE; print the number of records", 2, 2,
     &Execucao::salva},
    {"carrega_lista", "LIST FILE", "create LIST from the CSV file FILE; print the number of records", 2, 2,
     &Execucao::carrega},
    {"ajuda", "[COMMAND]", "list the commands, or describe one (also: help)", 0, 1, &Execucao::ajuda},
    {"help", "[COMMAND]", "the same as ajuda", 0, 1, &Execucao::ajuda},
    {"sair", "", "end the session (so does the end of the input)", 0, 0, &Execucao::sair},
};
const size_t Execucao::total = sizeof Execucao::comandos / sizeof Execucao::comandos[0];

Sessao::Sessao(std::string fonte, Arquivos &arquivos) : fonte_(std::move(fonte)), arquivos_(arquivos), erros_(stderr) {}

Sessao::~Sessao()
{
    for (const auto &entrada : listas_)
        libera_lista(entrada.second);
}

Desfecho Sessao::executa(std::string_view linha, long numero)
{
    linha_ = numero;
    if (!linha.empty() && linha.back() == '\r')
        linha.remove_suffix(1);
    if (!divide_palavras(linha, palavras_, erro_)) {
        Execucao::recusa(*this, erro_);
        return Desfecho::recusado;
    }
    if (palavras_.empty())
        return Desfecho::feito;
    return Execucao::executa(*this, palavras_);
}

std::vector<std::pair<std::string, const Lista *>> Sessao::listas() const
{
    std::vector<std::pair<std::string, const Lista *>> todas;
    todas.reserve(listas_.size());
    std::transform(listas_.begin(), listas_.end(), std::back_inserter(todas), [](const auto &entrada) {
        return std::make_pair(entrada.first, static_cast<const Lista *>(entrada.second));
    });
    return todas;
}

}  // namespace console
