// SPDX-License-Identifier: MIT
// A record from its five texts, and a record's name and grades as texts.

#include "registro.h"

#include "codificacao.h"
#include "idioma.h"
#include "palavras.h"
#include "texto.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>

namespace console {

namespace {

// C0 (tab, CR and LF among them), DEL and C1: characters that a terminal
// or a spreadsheet takes as orders, not as text.
bool e_controle(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The first control character of UTF-8 text, if any.
std::optional<char32_t> primeiro_controle(std::string_view utf8)
{
    char32_t c = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n = sequencia_utf8(utf8, i, c);
        if (n == 0)
            return std::nullopt;  // not UTF-8: refused as such before
        if (e_controle(c))
            return c;
        i += n;
    }
    return std::nullopt;
}

// A character's code as Unicode writes it: U+001B.
std::string codigo_do_caractere(char32_t c)
{
    char codigo[16];
    std::snprintf(codigo, sizeof codigo, "U+%04X", static_cast<unsigned>(c));
    return codigo;
}

}  // namespace

bool registro_de(const CamposDoRegistro &campos, std::string_view rotulo_do_nome, MarcaDecimal marca, aluno &al,
                 std::string &motivo)
{
    // cppcheck-suppress memsetClassFloat
    std::memset(&al, 0, sizeof al);
    if (!le_inteiro32(campos[0], al.matricula)) {
        motivo = nao_e_inteiro(traduz("matricula"), campos[0]);
        return false;
    }
    const std::string_view nome = campos[1];
    if (nome.size() > maior_nome) {
        // Translators: {1} is "name" or "nome", {2} the name in quotes.
        motivo = formata(traduz("{1} {2} is {3} bytes ({4} characters); at most {5} bytes fit"),
                         {rotulo_do_nome, cita(nome), std::to_string(nome.size()), std::to_string(caracteres(nome)),
                          std::to_string(maior_nome)});
        return false;
    }
    // Class files are UTF-8: a name that is not could not be saved as it is.
    if (primeiro_byte_fora_do_utf8(nome) != std::string_view::npos) {
        motivo = formata(traduz("{1} {2} is not UTF-8 text"), {rotulo_do_nome, cita(nome)});
        return false;
    }
    if (const std::optional<char32_t> controle = primeiro_controle(nome)) {
        // Translators: {3} is a character's code, as U+001B.
        motivo = formata(traduz("{1} {2} holds the control character {3}; a name is plain text"),
                         {rotulo_do_nome, cita(nome), codigo_do_caractere(*controle)});
        return false;
    }
    std::memcpy(al.nome, nome.data(), nome.size());
    float *const notas[3] = {&al.n1, &al.n2, &al.n3};
    for (size_t k = 0; k < 3; ++k) {
        if (!le_nota(campos[2 + k], *notas[k], marca)) {
            motivo = formata(traduz("n{1} {2} is not a grade; a grade is a number, such as 8.5 or 8,5"),
                             {std::to_string(k + 1), cita(campos[2 + k])});
            return false;
        }
    }
    return true;
}

std::string nao_e_inteiro(std::string_view rotulo, std::string_view palavra)
{
    // Translators: {3} and {4} are the least and the greatest whole number
    // that fits.
    return formata(traduz("{1} {2} is not a whole number (such as 42 or -7, from {3} to {4})"),
                   {rotulo, cita(palavra), std::to_string(std::numeric_limits<int32_t>::min()),
                    std::to_string(std::numeric_limits<int32_t>::max())});
}

std::string_view nome_de(const aluno &al)
{
    const void *terminador = std::memchr(al.nome, '\0', sizeof al.nome);
    if (terminador == nullptr)
        return {al.nome, sizeof al.nome};
    return {al.nome, static_cast<size_t>(static_cast<const char *>(terminador) - al.nome)};
}

void acrescenta_nota(std::string &saida, float nota)
{
    char buffer[32];
    const auto resultado = std::to_chars(buffer, buffer + sizeof buffer, nota);
    saida.append(buffer, resultado.ptr);
}

std::string nota_curta(float nota)
{
    std::string saida;
    acrescenta_nota(saida, nota);
    return saida;
}

std::string nota_curta(float nota, std::string_view marca)
{
    std::string texto = nota_curta(nota);
    const std::size_t ponto = texto.find('.');
    if (ponto != std::string::npos)
        texto.replace(ponto, 1, marca);
    return texto;
}

}  // namespace console
