// SPDX-License-Identifier: MIT
// The message catalogues built into the program: each language's GNU .mo
// file, made by msgfmt from po/ at build time.
#pragma once

#include <cstddef>

namespace console {

struct CatalogoEmbutido {
    const char *idioma;       // "pt_BR"
    const unsigned char *mo;  // the .mo file's bytes
    std::size_t tamanho;
};

// Every catalogue of the build, and how many there are (none when the build
// had no msgfmt).
extern const CatalogoEmbutido catalogos_embutidos[];
extern const std::size_t total_de_catalogos;

}  // namespace console
