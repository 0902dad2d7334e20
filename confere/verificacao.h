// SPDX-License-Identifier: MIT
// The check of one submission: its build, its interface, the
// demonstration, each operation against the model, and its memory.
#pragma once

#include "caixa.h"
#include "programas.h"

#include <string>
#include <vector>

namespace confere {

// Where the checker's own pieces are: the harness's runner, the
// demonstration and the test allocator as objects, the probe's sources, the
// specified header and the demonstration's expected outputs.
struct Dados {
    std::string pasta;
    std::string cc;   // compiles a C module
    std::string cxx;  // compiles a C++ module and links
};

enum class Estado { passa, falha, trava, nao_termina, nao_executado };

struct Veredito {
    Estado estado = Estado::nao_executado;
    std::string motivo;                // what differed, or why it did not run
    std::vector<std::string> caso;     // the shortest case, as console lines
    std::string referencia, do_aluno;  // what each gave, when they differ in a value
};

struct Resultado {
    // Why the tool itself could not check it (its own failure, not the
    // submission's verdict); empty when it was checked.
    std::string nao_conferido;
    bool compilou = false;
    bool sem_modulo = false;  // the path given holds no C or C++ file of the module
    std::string arquivo;      // the module's file name
    std::string mensagens_do_compilador;
    Veredito interface;
    std::vector<std::string> diferencas_da_interface;
    Veredito demonstracao;
    Veredito operacoes[kOperacoes];
    Veredito memoria;
    std::string nota;  // how the checker read the lists, when not from their memory

    int passam() const;
    // 0: every check ran and passed; 1: something failed or did not run; 2:
    // nothing could be checked.
    int status() const;
};

struct Opcoes {
    Dados dados;
    Caixa caixa;  // its folder is the scratch folder of this submission
    int milissegundos_por_programa = 1000;
    std::string marca_decimal = ".";  // the cases' grades, as the user writes them
};

Resultado confere_submissao(const std::string &caminho, const Opcoes &opcoes);

// Whether a file so named is a C or C++ source that may hold a module.
bool e_fonte(const std::string &nome);

}  // namespace confere
