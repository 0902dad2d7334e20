// SPDX-License-Identifier: MIT
// Files kept in memory, for tests and fuzzing: the console's own in-memory
// store, a switch that makes the next saves fail as a full disk would, and
// a picture of what a session holds.
#pragma once

#include "arquivos_memoria.h"
#include "registro.h"
#include "sessao.h"

#include <map>
#include <utility>
#include <vector>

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

// Everything a line of a session could change: each list's records, byte
// for byte, and the files.
struct Retrato {
    std::vector<std::pair<std::string, std::string>> listas;
    std::map<std::string, std::string> arquivos;
    bool operator==(const Retrato &outro) const { return listas == outro.listas && arquivos == outro.arquivos; }
};

inline Retrato retrato_de(const console::Sessao &sessao, const console::ArquivosNaMemoria &disco)
{
    Retrato r;
    for (const auto &[nome, li] : sessao.listas()) {
        std::string bytes;
        for (const aluno &al : console::registros_de(li))
            bytes.append(reinterpret_cast<const char *>(&al), sizeof al);
        r.listas.emplace_back(nome, bytes);
    }
    r.arquivos = disco.arquivos;
    return r;
}

}  // namespace teste
