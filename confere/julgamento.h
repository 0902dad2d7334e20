// SPDX-License-Identifier: MIT
// The verdict of one program, made outside the sandbox: the runner's answers
// read (only what it says it saw, each line tagged with the nonce), then
// compared step by step with the model, and the difference blamed on the
// operation of the step where it first shows.
#pragma once

#include "programas.h"
#include "verificacao.h"

#include <string>
#include <utility>
#include <vector>

namespace confere {

using protocolo::Leitura;
using protocolo::Lida;
using protocolo::Observacao;

// The step of a program that ended before the runner began, and the
// release of its lists after its last step.
constexpr int kNuncaComecou = -2;
constexpr int kNaLiberacao = -1;

// What one program did in the runner.
struct Rodada {
    // canal: it wrote into the answers; disco: it filled its scratch folder.
    enum class Tipo { completa, aborta, nao_termina, canal, disco } tipo = Tipo::completa;
    int passo = 0;  // the step under way when it ended, or kNaLiberacao
    std::vector<Observacao> observacoes;
    std::string relato;  // the sanitizers' report, said in words, when it aborted
};

// The first difference between the module and the model in one program.
struct Diferenca {
    bool houve = false;
    int passo = -1;
    Estado estado = Estado::falha;
    std::string motivo, referencia, do_aluno;
    int lista_mostrada = -1;  // the list whose contents differ: the case ends by printing it
    bool canal = false;       // the module wrote into the runner's answers
    bool disco = false;       // the module filled its scratch folder
};

// What a module that filled its scratch folder is told.
std::string escreveu_demais();

// The runner's answers to one program, read a line at a time.
class LeitorDeRespostas {
public:
    LeitorDeRespostas(std::string nonce, size_t passos) : nonce_(std::move(nonce)), passos_(passos) {}
    // Takes the next line; false once the program's answers are over: all
    // of them read (acabou()), or a line the runner does not write (then
    // the rodada's tipo is canal).
    bool le(const std::string &linha);
    bool acabou() const { return acabou_; }
    Rodada &rodada() { return r_; }

private:
    std::string nonce_;
    size_t passos_;
    bool acabou_ = false;
    Rodada r_;
};

// A tagged answer of the runner: its text after the tag, or false.
bool autentica(const std::string &linha, const std::string &tipo, const std::string &nonce, std::string &resto);

// The first difference of a program that ran, or of how it ended.
Diferenca compara(const Programa &p, const Rodada &r, Leitura leitura);

// The operation a difference is the fault of: the one at its step (a
// define step writes a list cria_lista made; the release at the end is
// libera_lista's).
Op culpada(const Programa &p, const Diferenca &d);

// A line of a listing as the report shows it.
std::string linha_mostrada(const std::vector<std::string> &linhas, size_t i);

// The lines of a text, without their line ends.
std::vector<std::string> linhas_de(const std::string &texto);

// The name the console lines give list slot `s`.
std::string nome_da_lista(int s);

}  // namespace confere
