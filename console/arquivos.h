// SPDX-License-Identifier: MIT
// Where salva_lista and carrega_lista read and write. The program uses the
// host's file system; the web playground keeps files in memory.
#pragma once

#include <string>
#include <string_view>

namespace console {

class Arquivos {
public:
    virtual ~Arquivos() = default;
    // Reads the whole file into `conteudo`. On failure returns false and sets
    // `erro` to the system's reason; `conteudo` is then unspecified.
    virtual bool le(const std::string &caminho, std::string &conteudo, std::string &erro) = 0;
    // Replaces the file with `conteudo` atomically: either the whole new
    // content is in place, or the earlier file (if any) is exactly as it was
    // and no temporary file is left. A path that exists but is not a regular
    // file is refused. On failure returns false and sets `erro`; should the
    // temporary file resist removal, `erro` ends by naming it.
    virtual bool grava(const std::string &caminho, std::string_view conteudo, std::string &erro) = 0;
};

// The host's file system (POSIX, or Windows through the C runtime).
Arquivos &arquivos_do_sistema();

}  // namespace console
