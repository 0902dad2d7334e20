// SPDX-License-Identifier: MIT
// The language of the messages: choosing it as GNU gettext does (but for
// Portuguese), and looking messages up in its catalogue.

#include "idioma.h"

#include "catalogo.h"
#include "catalogos.h"

#include <algorithm>
#include <iterator>

namespace console {

namespace {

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

// The catalogue that speaks to any Portuguese without one of its own.
constexpr std::string_view portugues_do_brasil = "pt_BR";

// The catalogue that serves `candidato`, an entry without codeset: its
// own, else the Brazilian one for Portuguese; empty for none.
std::string_view catalogo_que_serve(std::string_view candidato)
{
    if (candidato.empty())
        return {};
    if (embutido(candidato) != nullptr)
        return candidato;
    const bool portugues = candidato.substr(0, candidato.find('_')) == "pt";
    if (portugues && embutido(portugues_do_brasil) != nullptr)
        return portugues_do_brasil;
    return {};
}

}  // namespace

std::string idioma_pedido(const VariaveisDeIdioma &v)
{
    const char *const locais[] = {v.lc_all, v.lc_messages, v.lang, v.idioma_da_interface};
    const char *const *escolhido = std::find_if(std::begin(locais), std::end(locais), definida);
    const char *local = escolhido != std::end(locais) ? *escolhido : nullptr;
    if (!definida(local))
        return {};
    const std::string_view base = sem_codificacao(local);
    if (base == "C" || base == "POSIX")
        return {};
    std::string_view lista = definida(v.language) ? v.language : local;
    while (true) {
        const std::size_t fim = lista.find(':');
        const std::string_view servido = catalogo_que_serve(sem_codificacao(lista.substr(0, fim)));
        if (!servido.empty())
            return std::string(servido);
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

}  // namespace console
