// SPDX-License-Identifier: MIT
// Files kept in memory: a map from path to content. The web playground keeps
// the user's files here, and the tests and the fuzzer use it in place of the
// disk. A save replaces the whole content at once, so a refused save never
// leaves half a file.
#pragma once

#include "arquivos.h"
#include "idioma.h"

#include <map>
#include <string>
#include <string_view>

namespace console {

class ArquivosNaMemoria : public Arquivos {
public:
    std::map<std::string, std::string> arquivos;

    bool le(const std::string &caminho, std::string &conteudo, std::string &erro) override
    {
        if (!nome_de_arquivo_aceito(caminho, erro))
            return false;
        const auto achado = arquivos.find(caminho);
        if (achado == arquivos.end()) {
            // The words of the C library's strerror(ENOENT), which the disk's
            // files give, translated as the C library translates them.
            erro = traduz("No such file or directory");
            return false;
        }
        conteudo = achado->second;
        return true;
    }

    bool grava(const std::string &caminho, std::string_view conteudo, std::string &erro) override
    {
        if (!nome_de_arquivo_aceito(caminho, erro))
            return false;
        if (caminho.empty() || caminho.back() == '/') {
            erro = traduz("Is a directory");
            return false;
        }
        arquivos[caminho] = std::string(conteudo);
        return true;
    }
};

}  // namespace console
