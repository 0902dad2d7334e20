// SPDX-License-Identifier: MIT
// A record from its five texts, and a record's name and grades as texts.

#include "registro.h"

#include "palavras.h"

#include <charconv>
#include <cstring>

namespace console {

namespace {

constexpr size_t maior_nome = sizeof(aluno{}.nome) - 1;

}  // namespace

bool registro_de(const CamposDoRegistro &campos, std::string_view rotulo_do_nome, aluno &al, std::string &motivo)
{
    // cppcheck-suppress memsetClassFloat
    std::memset(&al, 0, sizeof al);
    if (!le_inteiro32(campos[0], al.matricula)) {
        motivo = "matricula " + cita(campos[0]) + " is not a decimal signed 32-bit integer";
        return false;
    }
    const std::string_view nome = campos[1];
    if (nome.size() > maior_nome) {
        motivo = std::string(rotulo_do_nome) + " " + cita(nome) + " is " + std::to_string(nome.size()) +
                 " bytes long; at most " + std::to_string(maior_nome) + " fit";
        return false;
    }
    if (nome.find_first_of(std::string_view("\0\r\n", 3)) != std::string_view::npos) {
        motivo = std::string(rotulo_do_nome) + " " + cita(nome) + " holds a NUL, CR or LF";
        return false;
    }
    std::memcpy(al.nome, nome.data(), nome.size());
    float *const notas[3] = {&al.n1, &al.n2, &al.n3};
    for (size_t k = 0; k < 3; ++k) {
        if (!le_nota(campos[2 + k], *notas[k])) {
            // Built piece by piece: g++ 12 at C++20 warns wrongly (-Wrestrict)
            // about a chain of + that starts from a literal here.
            motivo = "n";
            motivo += std::to_string(k + 1);
            motivo += ' ';
            motivo += cita(campos[2 + k]);
            motivo += " is not a finite number that single precision holds";
            return false;
        }
    }
    return true;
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

}  // namespace console
