// SPDX-License-Identifier: MIT
#include "interface.h"

#include "idioma.h"
#include "texto.h"

#include <cstdlib>
#include <map>
#include <sstream>

namespace confere {

namespace {

using console::formata;
using console::traduz;

// A line of the description: what it describes ("struct aluno", "field
// nome", "function cria_lista") and the rest of it.
struct Linha {
    std::string chave;
    std::string resto;
};

// Cuts the line at its second blank, since a key is two words: "field nome offset 4 size 30" gives
// the key "field nome" and the rest "offset 4 size 30". With fewer than two blanks the whole line
// is the key and the rest is empty.
Linha linha_lida(const std::string &texto)
{
    const size_t primeiro = texto.find(' ');
    const size_t segundo = primeiro == std::string::npos ? std::string::npos : texto.find(' ', primeiro + 1);
    if (segundo == std::string::npos)
        return {texto, ""};
    return {texto.substr(0, segundo), texto.substr(segundo + 1)};
}

std::vector<Linha> linhas_lidas(const std::string &descricao)
{
    std::vector<Linha> linhas;
    std::istringstream s(descricao);
    for (std::string l; std::getline(s, l);) {
        // Blank lines are dropped, so a text of nothing but line ends counts as describing
        // nothing.
        if (!l.empty())
            linhas.push_back(linha_lida(l));
    }
    return linhas;
}

// The name after the kind: "nome" of "field nome".
std::string nome_em(const std::string &chave)
{
    // With no blank in the key, find gives npos, npos + 1 wraps to 0, and the whole key comes
    // back.
    return chave.substr(chave.find(' ') + 1);
}

// A field as "offset N size N type TYPE".
struct Campo {
    std::string deslocamento;
    std::string tamanho;
    std::string tipo;
};

bool campo_lido(const std::string &resto, Campo &c)
{
    std::istringstream s(resto);
    std::string deslocamento;
    std::string tamanho;
    std::string tipo;
    // The three labels are read and checked too, so a rest in another order or with a word missing
    // is refused. A refusal may leave `c` partly filled: use it only after true.
    if (!(s >> deslocamento >> c.deslocamento >> tamanho >> c.tamanho >> tipo) || deslocamento != "offset" ||
        tamanho != "size" || tipo != "type")
        return false;
    // The type is the remainder of the line because it may hold blanks, as "unsigned int" does.
    // With nothing after "type" the read fails and c.tipo stays as the caller passed it, so the
    // caller must pass a fresh Campo.
    std::getline(s >> std::ws, c.tipo);
    return !c.tipo.empty();
}

// The type a student reads: as C writes it, or, for one the probe does not
// name, its size.
std::string tipo_dito(const Campo &c)
{
    if (c.tipo != "?")
        return c.tipo;
    // The number only picks the singular or plural sentence; the text shown is the one the probe
    // wrote.
    const auto bytes = static_cast<size_t>(std::strtoul(c.tamanho.c_str(), nullptr, 10));
    return formata(console::traduz_plural("a type of {1} byte", "a type of {1} bytes", bytes), {c.tamanho});
}

std::string diferenca_do_tamanho(const std::string &esperado, const std::string &encontrado)
{
    const auto bytes = static_cast<size_t>(std::strtoul(encontrado.c_str(), nullptr, 10));
    // The plural follows the size found, since only its unit changes between the two sentences.
    return formata(console::traduz_plural("struct aluno should be {1} bytes; in your module it is {2} byte",
                                          "struct aluno should be {1} bytes; in your module it is {2} bytes", bytes),
                   {esperado, encontrado});
}

std::string diferenca_do_campo(const std::string &nome, const std::string &esperado, const std::string &encontrado)
{
    // Tested before the parsing, which would refuse "missing" and blame an unreadable header
    // instead.
    if (encontrado == "missing")
        return formata(traduz("struct aluno has no field {1}"), {nome});
    Campo e;
    Campo a;
    if (!campo_lido(esperado, e) || !campo_lido(encontrado, a))
        return formata(traduz("the field {1} of struct aluno could not be read from your header"), {nome});
    // Offsets, sizes and types are compared as text. Two types given as "?" therefore agree when
    // their sizes and offsets do.
    if (e.deslocamento == a.deslocamento && e.tamanho == a.tamanho && e.tipo == a.tipo)
        return "";
    return formata(traduz("the field {1} of struct aluno should be {2} at offset {3}; in your module it is {4} at "
                          "offset {5}"),
                   {nome, tipo_dito(e), e.deslocamento, tipo_dito(a), a.deslocamento});
}

// A declaration as "compatible SPECIFIED" or "incompatible SPECIFIED;
// declared DECLARED".
std::string diferenca_da_funcao(const std::string &nome, const std::string &esperado, const std::string &encontrado)
{
    const std::string compativel = "compatible ";
    if (encontrado.compare(0, compativel.size(), compativel) == 0)
        return "";
    // Drops the first word, the verdict: "compatible int f(void)" leaves "int f(void)".
    const std::string declaracao = esperado.substr(esperado.find(' ') + 1);
    const std::string marca = "; declared ";
    const size_t onde = encontrado.find(marca);
    // An absent mark and a "?" written by the probe both end in the sentence that quotes no
    // declaration.
    const std::string declarada = onde == std::string::npos ? "?" : encontrado.substr(onde + marca.size());
    if (declarada == "?")
        return formata(traduz("{1} should be {2}; your header declares it with another type"), {nome, declaracao});
    return formata(traduz("{1} should be {2}; your header declares {3}"), {nome, declaracao, declarada});
}

}  // namespace

std::vector<std::string> diferencas_da_interface(const std::string &esperada, const std::string &encontrada)
{
    // Indexed by key so that the order of the two descriptions need not match. For a repeated key,
    // emplace keeps the first line.
    std::map<std::string, std::string> do_aluno;
    for (const Linha &l : linhas_lidas(encontrada))
        do_aluno.emplace(l.chave, l.resto);
    if (do_aluno.empty())
        return {traduz("the probe built with your header described nothing")};
    std::vector<std::string> diferencas;
    // Walks the expected lines only: their order is the order of the sentences, and a key found
    // only in the student's description is not reported.
    for (const Linha &l : linhas_lidas(esperada)) {
        const auto achada = do_aluno.find(l.chave);
        const std::string nome = nome_em(l.chave);
        if (achada == do_aluno.end()) {
            diferencas.push_back(formata(traduz("the probe built with your header did not describe {1}"), {nome}));
            continue;
        }
        std::string diferenca;
        if (l.chave == "struct aluno") {
            // nome_em serves here to drop the first word of the rest, so "size 48" is shown as
            // "48".
            if (achada->second != l.resto)
                diferenca = diferenca_do_tamanho(nome_em(l.resto), nome_em(achada->second));
        } else if (l.chave.compare(0, 6, "field ") == 0) {
            diferenca = diferenca_do_campo(nome, l.resto, achada->second);
        } else {
            // Any key that is neither the struct nor a field is taken as a function's declaration.
            diferenca = diferenca_da_funcao(nome, l.resto, achada->second);
        }
        // The helpers answer with an empty sentence when the two sides agree.
        if (!diferenca.empty())
            diferencas.push_back(diferenca);
    }
    return diferencas;
}

}  // namespace confere
