// SPDX-License-Identifier: MIT
// A GNU .mo message catalogue read in place: a header, then two tables of
// lengths and offsets, the message ids in sorted order and their
// translations at the same index. msgfmt writes it in the byte order of the
// machine that ran it, which need not be the one that reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace console {

class Catalogo {
public:
    // Reads the catalogue in `mo` (not copied: it must outlive this). False
    // when it is not a well-formed .mo file, whose strings all lie inside it.
    bool abre(const unsigned char *mo, std::size_t tamanho);

    // The translation of `chave` (a context is "context\x04id"; for a plural
    // entry, its first form), or null when the catalogue has none.
    const char *procura(std::string_view chave) const;

    // The form of a plural translation for `n`: the first, or the second
    // after its NUL, as the catalogue's Plural-Forms rule says (n != 1, or
    // n > 1 as in Brazilian Portuguese).
    const char *forma(const char *traducao, std::size_t n) const;

private:
    uint32_t palavra_nativa(std::size_t onde) const;
    uint32_t palavra(std::size_t onde) const;
    bool tabela_cabe(uint32_t inicio) const;
    std::string_view texto(uint32_t tabela, uint32_t i) const;

    const unsigned char *mo_ = nullptr;
    std::size_t tamanho_ = 0;
    bool trocada_ = false;
    uint32_t total_ = 0;
    uint32_t originais_ = 0;
    uint32_t traducoes_ = 0;
    bool plural_maior_que_um_ = false;
};

}  // namespace console
