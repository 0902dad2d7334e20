// SPDX-License-Identifier: MIT
// The page's side of the module: a console session whose output the page
// captures (stdout and stderr reach the page's WASI shim through fd_write),
// files kept in memory, and snapshots of every list for the picture.
//
// The page and this file share one exchange buffer: the page writes a line or
// a file into it, and reads results from it. Every exported function is
// called from the page's script only.

#include "arquivos_memoria.h"
#include "catalogos.h"
#include "comandos.h"
#include "idioma.h"
#include "palavras.h"
#include "registro.h"
#include "sessao.h"

#include "ListaSequencial.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#define EXPORTA(nome) extern "C" __attribute__((export_name(nome)))

namespace {

// Files the user chose or the session saved, by name; the saves are noted,
// so the page can offer each for download.
class ArquivosDaPagina final : public console::ArquivosNaMemoria {
public:
    bool grava(const std::string &caminho, std::string_view conteudo, std::string &erro) override
    {
        if (!console::ArquivosNaMemoria::grava(caminho, conteudo, erro))
            return false;
        gravados_.push_back(caminho);
        return true;
    }

    const std::string *acha(const std::string &caminho) const
    {
        const auto it = arquivos.find(caminho);
        return it == arquivos.end() ? nullptr : &it->second;
    }
    bool gravou() const { return !gravados_.empty(); }
    // Names saved since the last call, in order, each once.
    std::vector<std::string> retira_gravados()
    {
        std::vector<std::string> nomes;
        for (auto &nome : gravados_) {
            bool repetido = false;
            for (const auto &visto : nomes)
                repetido = repetido || visto == nome;
            if (!repetido)
                nomes.push_back(std::move(nome));
        }
        gravados_.clear();
        return nomes;
    }

private:
    std::vector<std::string> gravados_;
};

ArquivosDaPagina &arquivos()
{
    static ArquivosDaPagina unico;
    return unico;
}

std::unique_ptr<console::Sessao> &sessao()
{
    static std::unique_ptr<console::Sessao> unica;
    return unica;
}

// What the page writes (a line, a file name and content) and what it reads
// back (a snapshot, a file).
std::vector<char> &entrada()
{
    static std::vector<char> buffer;
    return buffer;
}

std::string &saida()
{
    static std::string texto;
    return texto;
}

std::string_view lido(uint32_t inicio, uint32_t tamanho)
{
    const std::vector<char> &buffer = entrada();
    if (inicio > buffer.size() || tamanho > buffer.size() - inicio)
        return {};
    return {buffer.data() + inicio, tamanho};
}

// JSON text for bytes that are meant to be UTF-8: quotes, backslashes and
// control characters escaped; the page's decoder replaces invalid sequences.
void acrescenta_texto(std::string &json, std::string_view texto)
{
    static const char digitos[] = "0123456789abcdef";
    json += '"';
    for (const char c : texto) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20) {
            json += "\\u00";
            json += digitos[byte >> 4U];
            json += digitos[byte & 0xFU];
        } else {
            json += c;
        }
    }
    json += '"';
}

void acrescenta_inteiro(std::string &json, long valor)
{
    char texto[24];
    const auto resultado = std::to_chars(texto, texto + sizeof texto, valor);
    json.append(texto, resultado.ptr);
}

// A list's records in order, read through the module's own operations:
// [matricula, name, n1, n2, n3], the grades in their shortest form.
void acrescenta_registros(std::string &json, const Lista *li)
{
    json += '[';
    bool primeiro = true;
    for (const aluno &al : console::registros_de(li)) {
        if (!primeiro)
            json += ',';
        primeiro = false;
        json += '[';
        acrescenta_inteiro(json, al.matricula);
        json += ',';
        acrescenta_texto(json, console::nome_de(al));
        for (const float nota : {al.n1, al.n2, al.n3}) {
            json += ',';
            acrescenta_texto(json, console::nota_curta(nota));
        }
        json += ']';
    }
    json += ']';
}

void flush_saidas()
{
    (void)std::fflush(stdout);
    (void)std::fflush(stderr);
}

}  // namespace

// A buffer of at least `tamanho` bytes for the page to write into; its address.
EXPORTA("web_entrada") char *web_entrada(uint32_t tamanho)
{
    entrada().resize(tamanho);
    return entrada().data();
}

// The result of the last call that produced one (snapshot, file, names).
EXPORTA("web_saida") const char *web_saida()
{
    return saida().data();
}

// A new session: every list released, the files kept.
EXPORTA("web_inicia") void web_inicia()
{
    sessao().reset();
    sessao() = std::make_unique<console::Sessao>("<web>", arquivos());
    flush_saidas();
}

// Makes the language named in the first `tamanho` bytes of the buffer
// ("pt_BR", or empty for English) that of every message from now on; 1 when
// its catalogue is there, else 0 (and English).
EXPORTA("web_usa_idioma") int32_t web_usa_idioma(uint32_t tamanho)
{
    return console::usa_idioma(lido(0, tamanho)) ? 1 : 0;
}

// Runs the line held in the first `tamanho` bytes of the buffer as line
// `numero`. Returns 0 when it ran, 1 when it was refused, 2 for `sair`;
// plus 4 when it saved a file (web_gravados names it).
EXPORTA("web_executa") int32_t web_executa(uint32_t tamanho, int32_t numero)
{
    if (!sessao())
        web_inicia();
    const console::Desfecho desfecho = sessao()->executa(lido(0, tamanho), numero);
    flush_saidas();
    const int32_t gravou = arquivos().gravou() ? 4 : 0;
    switch (desfecho) {
    case console::Desfecho::feito: return gravou;
    case console::Desfecho::recusado: return 1 | gravou;
    case console::Desfecho::sair: return 2 | gravou;
    }
    return 1 | gravou;
}

// Every list, read through the module's own operations: for each, its name,
// its size and its records in order. JSON; returns its length.
EXPORTA("web_fotografa") uint32_t web_fotografa()
{
    std::string &json = saida();
    json.clear();
    json += '[';
    if (sessao()) {
        bool primeira = true;
        for (const auto &[nome, li] : sessao()->listas()) {
            if (!primeira)
                json += ',';
            primeira = false;
            json += "{\"nome\":";
            acrescenta_texto(json, nome);
            json += ",\"tamanho\":";
            acrescenta_inteiro(json, tamanho_lista(li));
            json += ",\"registros\":";
            acrescenta_registros(json, li);
            json += '}';
        }
    }
    json += ']';
    return static_cast<uint32_t>(json.size());
}

// The records of the list named by the first `tamanho_nome` bytes of the
// buffer, as web_fotografa writes them, into the result; its length, or -1
// when there is no such list.
EXPORTA("web_registros") int32_t web_registros(uint32_t tamanho_nome)
{
    if (!sessao())
        return -1;
    const std::string_view nome = lido(0, tamanho_nome);
    for (const auto &[lista, li] : sessao()->listas()) {
        if (lista == nome) {
            std::string &json = saida();
            json.clear();
            acrescenta_registros(json, li);
            return static_cast<int32_t>(json.size());
        }
    }
    return -1;
}

// The line in the first `tamanho` bytes of the buffer as the console reads
// it, as JSON into the result: {"palavras": its words, "altera": the list it
// would change, or null}. Its length, or -1 for a line the console cannot
// split.
EXPORTA("web_le_linha") int32_t web_le_linha(uint32_t tamanho)
{
    console::Palavras palavras;
    std::string erro;
    if (!console::divide_palavras(lido(0, tamanho), palavras, erro))
        return -1;
    std::string &json = saida();
    json.assign("{\"palavras\":[");
    for (std::size_t i = 0; i < palavras.size(); ++i) {
        if (i > 0)
            json += ',';
        acrescenta_texto(json, palavras[i]);
    }
    json += "],\"altera\":";
    const std::string_view alterada = console::lista_alterada(palavras);
    if (alterada.empty())
        json += "null";
    else
        acrescenta_texto(json, alterada);
    json += '}';
    return static_cast<int32_t>(json.size());
}

// Stores a file: its name is the first `tamanho_nome` bytes of the buffer,
// its content the next `tamanho_conteudo`.
EXPORTA("web_poe_arquivo") void web_poe_arquivo(uint32_t tamanho_nome, uint32_t tamanho_conteudo)
{
    arquivos().arquivos[std::string(lido(0, tamanho_nome))] = std::string(lido(tamanho_nome, tamanho_conteudo));
}

// Reads the file named by the first `tamanho_nome` bytes of the buffer into
// the result; its length, or -1 when there is no such file.
EXPORTA("web_le_arquivo") int32_t web_le_arquivo(uint32_t tamanho_nome)
{
    const std::string *conteudo = arquivos().acha(std::string(lido(0, tamanho_nome)));
    if (conteudo == nullptr)
        return -1;
    saida() = *conteudo;
    return static_cast<int32_t>(saida().size());
}

// The files saved since the last call, as a JSON array of names; its length.
EXPORTA("web_gravados") uint32_t web_gravados()
{
    std::string &json = saida();
    json.clear();
    json += '[';
    for (const auto &nome : arquivos().retira_gravados()) {
        if (json.size() > 1)
            json += ',';
        acrescenta_texto(json, nome);
    }
    json += ']';
    return static_cast<uint32_t>(json.size());
}

// The console's commands, as a JSON array in the order `ajuda` lists them:
// for each, its name, usage, argument kinds, how many of them are required,
// its help line (as `ajuda` gives it) and whether it changes the list it
// names first. Its length.
EXPORTA("web_comandos") uint32_t web_comandos()
{
    std::string &json = saida();
    json.clear();
    json += '[';
    for (const console::Comando &c : console::comandos()) {
        if (json.size() > 1)
            json += ',';
        json += "{\"nome\":";
        acrescenta_texto(json, c.nome);
        json += ",\"uso\":";
        acrescenta_texto(json, console::uso_de(c));
        json += ",\"argumentos\":[";
        for (std::size_t i = 0; i < c.total; ++i) {
            if (i > 0)
                json += ',';
            acrescenta_texto(json, console::nome_do_argumento(c.argumentos[i]));
        }
        json += "],\"obrigatorios\":";
        acrescenta_inteiro(json, static_cast<long>(c.obrigatorios));
        json += ",\"ajuda\":";
        acrescenta_texto(json, console::ajuda_de(c));
        json += ",\"altera\":";
        json += c.altera_lista ? "true" : "false";
        json += '}';
    }
    json += ']';
    return static_cast<uint32_t>(json.size());
}

// The records a list holds at most: the module's CAPACIDADE_LISTA.
EXPORTA("web_capacidade") int32_t web_capacidade()
{
    return CAPACIDADE_LISTA;
}

// The longest list name the console takes, in characters.
EXPORTA("web_maior_nome_de_lista") int32_t web_maior_nome_de_lista()
{
    return static_cast<int32_t>(console::maior_nome_de_lista);
}

// The languages of the message catalogues built into the console, as a
// JSON array of their names ("pt_BR"), in the order of po/LINGUAS; English,
// the messages' own language, is not among them. Its length.
EXPORTA("web_idiomas") uint32_t web_idiomas()
{
    std::string &json = saida();
    json.assign("[");
    for (std::size_t i = 0; i < console::total_de_catalogos; ++i) {
        if (i > 0)
            json += ',';
        acrescenta_texto(json, console::catalogos_embutidos[i].idioma);
    }
    json += ']';
    return static_cast<uint32_t>(json.size());
}
