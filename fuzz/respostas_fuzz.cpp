// SPDX-License-Identifier: MIT
// Fuzz target: what comes out of the sandbox into the verdict. The input's
// first line is a program as the checker sends it to the runner (its
// steps as protocolo::programa_em_texto writes them; a fixed program when
// the line is not one), the other lines what came back on the runner's
// channel. Each line goes to the answers' reader, keyed by a fixed nonce;
// the rodada it makes, and, when the lines ran out before the end, the same
// rodada ended by an abort and by a hang, is compared with the model under
// each way of reading the lists, and the difference is blamed on an
// operation. Nothing may throw, crash or read out of bounds, the reader
// keeps no more than the program's steps, and what it accepts holds
// together (see confere_rodada and confere_veredito).
//
// A tag written "*" is replaced by the line's right tag, as the runner
// would write it, so that what libFuzzer makes of an answer reaches the
// observation's parser and the comparison, not only the tag's check.

#include "julgamento.h"
#include "pecas/protocolo.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using confere::Programa;
using confere::Rodada;
using protocolo::Op;
using protocolo::Passo;

const std::string &nonce()
{
    static const std::string n = "0123456789abcdef0123456789abcdef";
    return n;
}

[[noreturn]] void falha(const std::string &o_que)
{
    std::fprintf(stderr, "%s\n", o_que.c_str());
    std::abort();
}

Passo passo(Op op, int lista, int32_t valor = 0)
{
    Passo p;
    p.op = op;
    p.lista = lista;
    p.valor = valor;
    p.registro.matricula = valor;
    p.registro.nome[0] = 'r';
    p.registro.n1 = 7.5f;
    return p;
}

// Every operation once or twice, on a, b and the null handle.
Programa programa_fixo()
{
    Programa p = {passo(Op::cria, 0),
                  passo(Op::cria, 1),
                  passo(Op::insere_final, 0, 5),
                  passo(Op::insere_inicio, 0, 3),
                  passo(Op::insere_ordenada, 1, 4),
                  passo(Op::consulta_pos, 0, 1),
                  passo(Op::consulta_mat, 0, 5),
                  passo(Op::imprime, 0),
                  passo(Op::tamanho, 0),
                  passo(Op::cheia, 1),
                  passo(Op::vazia, 3),
                  passo(Op::remove, 0, 5),
                  passo(Op::remove_otimizado, 0, 3),
                  passo(Op::remove_inicio, 1),
                  passo(Op::remove_final, 1),
                  passo(Op::define, 1),
                  passo(Op::libera, 1)};
    p[15].estado = {p[2].registro, p[3].registro};
    return p;
}

// "f * REST" as the runner writes it: "f TAG REST".
std::string com_etiqueta(const std::string &linha)
{
    for (const char *tipo : {"f", "e"}) {
        const std::string marca = std::string(tipo) + " * ";
        if (linha.rfind(marca, 0) == 0) {
            const std::string resto = linha.substr(marca.size());
            std::string etiquetada(tipo);
            etiquetada.append(" ").append(protocolo::etiqueta(nonce(), std::string(tipo) + " " + resto));
            return etiquetada.append(" ").append(resto);
        }
    }
    return linha;
}

// What the reader kept is what the runner could have said, and the end it
// reports is the one the lines made.
void confere_rodada(confere::LeitorDeRespostas &leitor, const Programa &p, bool recusou)
{
    Rodada &r = leitor.rodada();
    if (r.observacoes.size() > p.size())
        falha("the reader kept more observations than the program has steps");
    for (size_t k = 0; k < r.observacoes.size(); ++k) {
        const protocolo::Observacao &o = r.observacoes[k];
        if (o.passo != static_cast<int>(k))
            falha("observation " + std::to_string(k) + " is of step " + std::to_string(o.passo));
        const std::string texto = protocolo::observacao_em_texto(o);
        protocolo::Observacao relida;
        if (!protocolo::observacao_de_texto(texto, relida) || protocolo::observacao_em_texto(relida) != texto)
            falha("an observation the reader kept does not come back from its own text: " + texto.substr(0, 200));
    }
    if (leitor.acabou() && (r.observacoes.size() != p.size() || r.tipo != Rodada::Tipo::completa))
        falha("the answers ended before every step did");
    if (recusou && !leitor.acabou() && r.tipo != Rodada::Tipo::canal)
        falha("a line was refused and the rodada does not say the channel was written into");
    if (!recusou && r.tipo != Rodada::Tipo::completa)
        falha("every line was taken, and the rodada is not complete");
}

// A difference is at a step the program has, or at its beginning or end,
// on one of the module's operations, and says what differed.
void confere_veredito(const Programa &p, const Rodada &r)
{
    for (const protocolo::Leitura leitura :
         {protocolo::Leitura::memoria, protocolo::Leitura::leitores, protocolo::Leitura::nenhuma}) {
        const confere::Diferenca d = confere::compara(p, r, leitura);
        if (!d.houve) {
            if (r.tipo != Rodada::Tipo::completa)
                falha("a program that did not end as it should shows no difference");
            continue;
        }
        if (d.passo < confere::kNuncaComecou || d.passo > static_cast<int>(p.size()))
            falha("a difference at step " + std::to_string(d.passo) + " of a program of " + std::to_string(p.size()));
        if (d.lista_mostrada < -1 || d.lista_mostrada >= protocolo::kListas)
            falha("a difference shows list " + std::to_string(d.lista_mostrada));
        if (d.estado == confere::Estado::falha &&
            (d.motivo.empty() ||
             (r.tipo != Rodada::Tipo::canal && static_cast<size_t>(d.passo) >= r.observacoes.size())))
            falha("a difference in what the module did, without a reason or at a step not observed");
        const Op op = confere::culpada(p, d);
        if (static_cast<int>(op) >= protocolo::kOperacoesDoModulo)
            falha("a difference blamed on the checker's own step");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t n)
{
    const std::string_view texto(reinterpret_cast<const char *>(dados), n);
    size_t inicio = texto.find('\n');
    Programa p;
    if (inicio == std::string_view::npos || !protocolo::programa_de_texto(std::string(texto.substr(0, inicio)), p)) {
        p = programa_fixo();
        inicio = 0;
    } else {
        ++inicio;
    }
    confere::LeitorDeRespostas leitor(nonce(), p.size());
    bool recusou = false;
    while (inicio < texto.size() && !recusou) {
        size_t fim = texto.find('\n', inicio);
        if (fim == std::string_view::npos)
            fim = texto.size();
        recusou = !leitor.le(com_etiqueta(std::string(texto.substr(inicio, fim - inicio))));
        inicio = fim + 1;
    }
    confere_rodada(leitor, p, recusou);
    Rodada r = leitor.rodada();
    confere_veredito(p, r);
    if (r.tipo == Rodada::Tipo::completa && !leitor.acabou()) {
        // The lines ran out: the runner ended, or stopped answering.
        r.relato = "SEGV on unknown address";
        for (const Rodada::Tipo fim : {Rodada::Tipo::aborta, Rodada::Tipo::nao_termina}) {
            r.tipo = fim;
            confere_veredito(p, r);
        }
    }
    return 0;
}
