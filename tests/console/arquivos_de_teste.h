// SPDX-License-Identifier: MIT
// Files kept in memory, for tests and fuzzing: the console's own in-memory
// store, and a switch that makes the next saves fail as a full disk would.
#pragma once

#include "arquivos_memoria.h"

#include <string>
#include <string_view>

namespace teste {

class DiscoQueEnche final : public console::ArquivosNaMemoria {
public:
    bool disco_cheio = false;

    bool grava(const std::string &caminho, std::string_view conteudo, std::string &erro) override
    {
        if (disco_cheio) {
            erro = "No space left on device";
            return false;
        }
        return console::ArquivosNaMemoria::grava(caminho, conteudo, erro);
    }
};

}  // namespace teste
