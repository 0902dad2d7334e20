// SPDX-License-Identifier: MIT
// Where salva_lista and carrega_lista read and write. The program uses the
// host's file system (anfitriao/arquivos_do_sistema.h); the web playground
// keeps files in memory (arquivos_memoria.h).
#pragma once

#include "idioma.h"

#include <string>
#include <string_view>

#include <cstddef>

namespace console {

// The largest class file a load takes: a class is small, and anything larger
// is not one (reading, say, a growing log must end).
constexpr std::size_t maior_arquivo = std::size_t{1} << 20;

class Arquivos {
public:
    virtual ~Arquivos() = default;
    // Reads the whole file into `conteudo`. Only a regular file is read, and
    // reading gives up when an interruption is asked for (interrupcao.h). On
    // failure returns false and sets `erro` to the reason; `conteudo` is
    // then unspecified.
    virtual bool le(const std::string &caminho, std::string &conteudo, std::string &erro) = 0;
    // Replaces the file with `conteudo` atomically: either the whole new
    // content is in place, or the earlier file (if any) is exactly as it was
    // and no temporary file is left. A path that exists but is not a regular
    // file is refused, and so is a file the new one could not stand for
    // whole: one the user may not write, one whose owner or group the new
    // file could not keep, one with more than one name. On failure returns
    // false and sets `erro`; should the temporary file resist removal,
    // `erro` ends by naming it.
    virtual bool grava(const std::string &caminho, std::string_view conteudo, std::string &erro) = 0;
};

// Whether `caminho` can name a file. A NUL byte ends a name for the system,
// so a name holding one would name another file: every Arquivos refuses it,
// for loads and saves alike, and sets `erro`.
inline bool nome_de_arquivo_aceito(const std::string &caminho, std::string &erro)
{
    if (caminho.find('\0') == std::string::npos)
        return true;
    erro = traduz("the file name holds a NUL byte");
    return false;
}

}  // namespace console
