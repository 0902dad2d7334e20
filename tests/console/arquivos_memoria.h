// SPDX-License-Identifier: MIT
// Files kept in memory, for tests and fuzzing: a map from path to content,
// and a switch that makes the next saves fail as a full disk would.
#pragma once

#include "arquivos.h"

#include <map>
#include <string>

namespace teste {

class ArquivosNaMemoria final : public console::Arquivos {
public:
    std::map<std::string, std::string> arquivos;
    bool disco_cheio = false;

    bool le(const std::string &caminho, std::string &conteudo, std::string &erro) override
    {
        const auto achado = arquivos.find(caminho);
        if (achado == arquivos.end()) {
            erro = "No such file or directory";
            return false;
        }
        conteudo = achado->second;
        return true;
    }

    bool grava(const std::string &caminho, std::string_view conteudo, std::string &erro) override
    {
        if (disco_cheio) {
            erro = "No space left on device";
            return false;
        }
        if (caminho.empty() || caminho.back() == '/') {
            erro = "Is a directory";
            return false;
        }
        arquivos[caminho] = std::string(conteudo);
        return true;
    }
};

}  // namespace teste
