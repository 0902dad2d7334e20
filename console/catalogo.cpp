// SPDX-License-Identifier: MIT
// The .mo reader: every offset checked once when the catalogue is opened,
// then a binary search over the sorted ids.

#include "catalogo.h"

#include <cstring>

namespace console {

namespace {

constexpr uint32_t magica = 0x950412deU;
constexpr uint32_t magica_trocada = 0xde120495U;
constexpr std::size_t cabecalho = 28;  // magic, revision, count, two tables, hash size and offset

}  // namespace

bool Catalogo::abre(const unsigned char *mo, std::size_t tamanho)
{
    *this = Catalogo();
    mo_ = mo;
    tamanho_ = tamanho;
    if (tamanho < cabecalho)
        return false;
    const uint32_t lida = palavra_nativa(0);
    if (lida != magica && lida != magica_trocada)
        return false;
    trocada_ = lida == magica_trocada;
    total_ = palavra(8);
    originais_ = palavra(12);
    traducoes_ = palavra(16);
    if (!tabela_cabe(originais_) || !tabela_cabe(traducoes_)) {
        total_ = 0;
        return false;
    }
    const char *cabecalho_traduzido = procura("");
    plural_maior_que_um_ = cabecalho_traduzido != nullptr &&
                           std::string_view(cabecalho_traduzido).find("plural=(n > 1)") != std::string_view::npos;
    return true;
}

const char *Catalogo::procura(std::string_view chave) const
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

const char *Catalogo::forma(const char *traducao, std::size_t n) const
{
    const bool segunda = plural_maior_que_um_ ? n > 1 : n != 1;
    if (!segunda)
        return traducao;
    const char *depois = traducao + std::strlen(traducao) + 1;
    return depois < reinterpret_cast<const char *>(mo_) + tamanho_ ? depois : traducao;
}

uint32_t Catalogo::palavra_nativa(std::size_t onde) const
{
    uint32_t valor = 0;
    std::memcpy(&valor, mo_ + onde, sizeof valor);
    return valor;
}

uint32_t Catalogo::palavra(std::size_t onde) const
{
    const uint32_t valor = palavra_nativa(onde);
    if (!trocada_)
        return valor;
    return (valor >> 24U) | ((valor >> 8U) & 0xff00U) | ((valor << 8U) & 0xff0000U) | (valor << 24U);
}

// A table of `total_` (length, offset) pairs inside the file, whose strings,
// with their terminating NUL, lie in the file too.
bool Catalogo::tabela_cabe(uint32_t inicio) const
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

std::string_view Catalogo::texto(uint32_t tabela, uint32_t i) const
{
    return {reinterpret_cast<const char *>(mo_) + palavra(tabela + 8U * i + 4), palavra(tabela + 8U * i)};
}

}  // namespace console
