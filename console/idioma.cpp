// SPDX-License-Identifier: MIT
// The language of the messages: choosing it as GNU gettext does, and reading
// a GNU .mo catalogue (a header, then two tables of lengths and offsets: the
// message ids in sorted order, and their translations at the same index).

#include "idioma.h"

#include "catalogos.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace console {

namespace {

// A .mo catalogue in memory. msgfmt writes it in the byte order of the
// machine that ran it, which need not be the one that reads it.
class Catalogo {
public:
    bool abre(const unsigned char *mo, std::size_t tamanho)
    {
        mo_ = mo;
        tamanho_ = tamanho;
        if (tamanho < 28)
            return false;
        const uint32_t magica = palavra_nativa(0);
        if (magica == 0x950412deU) {
            trocada_ = false;
        } else if (magica == 0xde120495U) {
            trocada_ = true;
        } else {
            return false;
        }
        total_ = palavra(8);
        originais_ = palavra(12);
        traducoes_ = palavra(16);
        if (!tabela_cabe(originais_) || !tabela_cabe(traducoes_))
            return false;
        plural_maior_que_um_ = std::string_view(procura("")).find("plural=(n > 1)") != std::string_view::npos;
        return true;
    }

    // The translation of `chave` (for a plural entry, its first form), or
    // null when the catalogue has none.
    const char *procura(std::string_view chave) const
    {
        uint32_t baixo = 0;
        uint32_t alto = total_;
        while (baixo < alto) {
            const uint32_t meio = baixo + (alto - baixo) / 2;
            const std::string_view original = texto(originais_, meio);
            // A plural entry's id is "singular\0plural": the singular is the key.
            const int ordem = original.substr(0, original.find('\0')).compare(chave);
            if (ordem == 0)
                return texto(traducoes_, meio).data();
            if (ordem < 0) {
                baixo = meio + 1;
            } else {
                alto = meio;
            }
        }
        return nullptr;
    }

    // The translation's form for `n`: the first, or the second after its NUL.
    const char *forma(const char *traducao, std::size_t n) const
    {
        const bool segunda = plural_maior_que_um_ ? n > 1 : n != 1;
        if (!segunda)
            return traducao;
        const char *depois = traducao + std::strlen(traducao) + 1;
        return depois < reinterpret_cast<const char *>(mo_) + tamanho_ ? depois : traducao;
    }

private:
    uint32_t palavra_nativa(std::size_t onde) const
    {
        uint32_t valor = 0;
        std::memcpy(&valor, mo_ + onde, sizeof valor);
        return valor;
    }

    uint32_t palavra(std::size_t onde) const
    {
        const uint32_t valor = palavra_nativa(onde);
        if (!trocada_)
            return valor;
        return (valor >> 24U) | ((valor >> 8U) & 0xff00U) | ((valor << 8U) & 0xff0000U) | (valor << 24U);
    }

    // A table of `total_` (length, offset) pairs whose strings, with their
    // terminating NUL, lie in the file.
    bool tabela_cabe(uint32_t inicio) const
    {
        if (inicio > tamanho_ || (tamanho_ - inicio) / 8 < total_)
            return false;
        for (uint32_t i = 0; i < total_; ++i) {
            const uint32_t comprimento = palavra(inicio + 8U * i);
            const uint32_t onde = palavra(inicio + 8U * i + 4);
            if (onde > tamanho_ || comprimento >= tamanho_ - onde || mo_[onde + comprimento] != '\0')
                return false;
        }
        return true;
    }

    std::string_view texto(uint32_t tabela, uint32_t i) const
    {
        return {reinterpret_cast<const char *>(mo_) + palavra(tabela + 8U * i + 4), palavra(tabela + 8U * i)};
    }

    const unsigned char *mo_ = nullptr;
    std::size_t tamanho_ = 0;
    bool trocada_ = false;
    uint32_t total_ = 0;
    uint32_t originais_ = 0;
    uint32_t traducoes_ = 0;
    bool plural_maior_que_um_ = false;
};

struct Escolha {
    std::string idioma;  // empty: English
    Catalogo catalogo;
};

Escolha &escolha()
{
    static Escolha unica;
    return unica;
}

const CatalogoEmbutido *embutido(std::string_view idioma)
{
    for (std::size_t i = 0; i < total_de_catalogos; ++i) {
        if (catalogos_embutidos[i].idioma == idioma)
            return &catalogos_embutidos[i];
    }
    return nullptr;
}

bool definida(const char *valor)
{
    return valor != nullptr && *valor != '\0';
}

// "pt_BR.UTF-8@euro" without its codeset and modifier: "pt_BR".
std::string_view sem_codificacao(std::string_view nome)
{
    return nome.substr(0, nome.find_first_of(".@"));
}

}  // namespace

std::string idioma_pedido(const VariaveisDeIdioma &v)
{
    const char *local = definida(v.lc_all) ? v.lc_all : definida(v.lc_messages) ? v.lc_messages : v.lang;
    if (!definida(local))
        return {};
    const std::string_view base = sem_codificacao(local);
    if (base == "C" || base == "POSIX")
        return {};
    std::string_view lista = definida(v.language) ? v.language : local;
    while (true) {
        const std::size_t fim = lista.find(':');
        const std::string_view candidato = sem_codificacao(lista.substr(0, fim));
        if (!candidato.empty() && embutido(candidato) != nullptr)
            return std::string(candidato);
        if (fim == std::string_view::npos)
            return {};
        lista.remove_prefix(fim + 1);
    }
}

bool usa_idioma(std::string_view idioma)
{
    Escolha &e = escolha();
    e.idioma.clear();
    e.catalogo = Catalogo();
    if (idioma.empty())
        return true;
    const CatalogoEmbutido *c = embutido(idioma);
    if (c == nullptr || !e.catalogo.abre(c->mo, c->tamanho)) {
        e.catalogo = Catalogo();
        return false;
    }
    e.idioma = std::string(idioma);
    return true;
}

const std::string &idioma_em_uso()
{
    return escolha().idioma;
}

const char *traduz(const char *id)
{
    if (escolha().idioma.empty() || *id == '\0')
        return id;
    const char *traducao = escolha().catalogo.procura(id);
    return traducao != nullptr && *traducao != '\0' ? traducao : id;
}

const char *traduz_no_contexto(const char *contexto, const char *id)
{
    if (escolha().idioma.empty())
        return id;
    // A catalogue keys an entry with a context as "context\x04id".
    std::string chave(contexto);
    chave += '\x04';
    chave += id;
    const char *traducao = escolha().catalogo.procura(chave);
    return traducao != nullptr && *traducao != '\0' ? traducao : id;
}

const char *traduz_plural(const char *singular, const char *plural, std::size_t n)
{
    const char *ingles = n == 1 ? singular : plural;
    if (escolha().idioma.empty())
        return ingles;
    const char *traducao = escolha().catalogo.procura(singular);
    if (traducao == nullptr || *traducao == '\0')
        return ingles;
    return escolha().catalogo.forma(traducao, n);
}

std::string formata(std::string_view modelo, std::initializer_list<std::string_view> argumentos)
{
    std::string texto;
    texto.reserve(modelo.size());
    for (std::size_t i = 0; i < modelo.size(); ++i) {
        if (modelo[i] == '{' && i + 2 < modelo.size() && modelo[i + 1] >= '1' && modelo[i + 1] <= '9' &&
            modelo[i + 2] == '}') {
            const auto indice = static_cast<std::size_t>(modelo[i + 1] - '1');
            if (indice < argumentos.size()) {
                texto += *(argumentos.begin() + indice);
                i += 2;
                continue;
            }
        }
        texto += modelo[i];
    }
    return texto;
}

std::size_t caracteres(std::string_view texto)
{
    return static_cast<std::size_t>(std::count_if(
        texto.begin(), texto.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U; }));
}

std::string alinha(std::string_view texto, std::size_t largura)
{
    std::string saida(texto);
    const std::size_t n = caracteres(texto);
    if (n < largura)
        saida.append(largura - n, ' ');
    return saida;
}

std::string alinha_a_direita(std::string_view texto, std::size_t largura)
{
    const std::size_t n = caracteres(texto);
    std::string saida(n < largura ? largura - n : 0, ' ');
    saida += texto;
    return saida;
}

}  // namespace console
