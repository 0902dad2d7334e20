// SPDX-License-Identifier: MIT
// The verdict of a program, made outside the sandbox: the runner's answers
// are taken only when tagged with the nonce and in the order the runner
// writes them; and a difference is blamed on the operation of the step
// after which the module's lists, results or output differ from the model's.

#include "julgamento.h"
#include "lista_teste.h"
#include "passos.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using confere::Diferenca;
using confere::Programa;
using confere::Rodada;
using protocolo::Leitura;
using protocolo::Lida;
using protocolo::Observacao;
using protocolo::Op;
using protocolo::Passo;

// Shared by both ends: `responde` tags with it unless told otherwise, and the readers below are
// built with it.
constexpr const char *nonce = "00112233445566778899aabbccddeeff";

// A tagged answer, as the runner writes it with `chave` for its nonce.
std::string responde(const std::string &tipo, const std::string &resto, const std::string &chave = nonce)
{
    // The tag is computed over the type and the rest together, so the text of an `f` answer sent
    // as an `e` would not match its tag. The line is type, tag and rest, one space apart.
    return tipo + " " + protocolo::etiqueta(chave, tipo + " " + resto) + " " + resto;
}

std::string fim_do(int passo)
{
    // Apart from the step number the observation keeps its defaults, which is enough for the
    // reader's tests: they look at order and tags, not at what a step did.
    Observacao o;
    o.passo = passo;
    return responde("f", protocolo::observacao_em_texto(o));
}

// The runner's lines for a program of two steps, each answered.
std::vector<std::string> conversa()
{
    // Each `i` line announces what begins and carries no tag; the `f` and `e` answers are tagged.
    // The number in `e` is the count of steps, and has to agree with the 2 given to the reader.
    return {"i 0", fim_do(0), "i 1", fim_do(1), "i fim", responde("e", "2")};
}

TEST(ConfereRespostas, TaggedAnswersInTheirOrderAreTakenToTheEnd)
{
    const std::string chave = nonce;
    confere::LeitorDeRespostas leitor(chave, 2);
    const std::vector<std::string> linhas = conversa();
    // `le` returns true while more lines are due, so the loop stops one short of the last. Writing
    // k + 1 on the left avoids subtracting from an unsigned size.
    for (size_t k = 0; k + 1 < linhas.size(); ++k)
        EXPECT_TRUE(leitor.le(linhas[k])) << linhas[k];
    // False is returned both at the proper end and on a refusal; `acabou` is what tells them
    // apart.
    EXPECT_FALSE(leitor.le(linhas.back()));
    EXPECT_TRUE(leitor.acabou());
    const Rodada &r = leitor.rodada();
    EXPECT_EQ(r.tipo, Rodada::Tipo::completa);
    ASSERT_EQ(r.observacoes.size(), 2U);
    EXPECT_EQ(r.observacoes[1].passo, 1);
}

struct Conversa {
    const char *o_que;
    std::vector<std::string> linhas;  // one of them, at the latest the last, is refused
    size_t observacoes;               // kept before it
};

std::ostream &operator<<(std::ostream &s, const Conversa &c)
{
    return s << c.o_que;
}

std::vector<Conversa> conversas()
{
    // The reader in the test expects two steps, and the number in each case counts the `f` answers
    // taken before the refused line. For the step number that skips, `i 0` and its answer are
    // taken and `i 2` is refused because step 1 is due, which leaves one observation. For the step
    // past the program both steps are answered before `i 2`, which leaves two.
    return {
        {"a tag of another nonce",
         {"i 0", responde("f", "0 0 0 - 0 - - -1 n n n", "ffeeddccbbaa99887766554433221100")},
         0},
        {"a short line", {"i 0", "ok"}, 0},
        {"a lone letter", {"i 0", "f"}, 0},
        {"an empty line", {"i 0", ""}, 0},
        {"an untagged end", {"i 0", fim_do(0), "i 1", fim_do(1), "i fim", "e 2"}, 2},
        {"the answer of a later step first", {"i 0", fim_do(1)}, 0},
        {"a step number that skips", {"i 0", fim_do(0), "i 2"}, 1},
        {"an answer without its step begun", {"i 0", fim_do(0), fim_do(1)}, 1},
        {"an answer given twice", {"i 0", fim_do(0), fim_do(0)}, 1},
        {"the end before every step ended", {"i 0", fim_do(0), "i fim", responde("e", "2")}, 1},
        {"the end of another number of steps", {"i 0", fim_do(0), "i 1", fim_do(1), "i fim", responde("e", "3")}, 2},
        {"a step past the program", {"i 0", fim_do(0), "i 1", fim_do(1), "i 2", fim_do(2)}, 2},
    };
}

class ConfereRespostaRecusada : public ::testing::TestWithParam<Conversa> {};

TEST_P(ConfereRespostaRecusada, MakesTheRodadaAWriteIntoTheChannel)
{
    const Conversa &c = GetParam();
    const std::string chave = nonce;
    confere::LeitorDeRespostas leitor(chave, 2);
    size_t tomadas = 0;
    // The size is tested before the line is read, and the first refusal stops the loop, so
    // `tomadas` ends as the index of the refused line.
    while (tomadas < c.linhas.size() && leitor.le(c.linhas[tomadas]))
        ++tomadas;
    // Without this check a conversation that was accepted whole would look like one refused at its
    // end.
    EXPECT_LT(tomadas, c.linhas.size()) << "every line was taken";
    EXPECT_FALSE(leitor.acabou());
    EXPECT_EQ(leitor.rodada().tipo, Rodada::Tipo::canal);
    // A refusal does not throw away the answers taken before it.
    EXPECT_EQ(leitor.rodada().observacoes.size(), c.observacoes);
}

// googletest allows only letters, digits and underscores in these names, and they must be unique,
// so the index is used. The phrase in `o_que` still reaches the failure message through
// operator<<.
INSTANTIATE_TEST_SUITE_P(Answers, ConfereRespostaRecusada, ::testing::ValuesIn(conversas()),
                         [](const ::testing::TestParamInfo<Conversa> &c) { return "case_" + std::to_string(c.index); });

// --- Attribution -------------------------------------------------------------

aluno r7()
{
    // The grades of both records are exact in binary, so their six decimals in `listagem` involve
    // no rounding.
    return teste::faz_aluno(7, "Ana", 7.5f, 8.0f, 9.0f);
}

aluno r3()
{
    return teste::faz_aluno(3, "Bia", 10.0f, 0.5f, 6.25f);
}

using teste::passo;

Lida lista(std::vector<aluno> registros)
{
    Lida l;
    l.existe = true;
    // The size is taken before the vector is moved from on the next line; the other way round the
    // count would be lost.
    l.qtd = static_cast<int32_t>(registros.size());
    l.registros = std::move(registros);
    return l;
}

// Leaving out `b` puts a default Lida in slot 1, as in step 0 below, when the second list has not
// been made yet.
Observacao observacao(int passo, int32_t resultado, Lida a, Lida b = Lida{})
{
    Observacao o;
    o.passo = passo;
    o.resultado = resultado;
    o.listas[0] = std::move(a);
    o.listas[1] = std::move(b);
    return o;
}

// Two lists, an insertion at each end of one, a lookup, its listing and a
// removal from the other, empty.
Programa programa()
{
    // The cases below name steps by their position here, so a step inserted or moved shifts their
    // numbers and those in `certas`. List 0 ends as r3, r7; list 1 stays empty, which is why its
    // removal has to return 0.
    return {
        passo(Op::cria, 0),
        passo(Op::cria, 1),
        passo(Op::insere_final, 0, 0, r7()),
        passo(Op::insere_inicio, 0, 0, r3()),
        passo(Op::consulta_mat, 0, 7),
        passo(Op::imprime, 0),
        passo(Op::remove_final, 1),
    };
}

const char *const listagem = "Matricula: 3\nNome: Bia\nNotas: 10.000000 0.500000 6.250000\n"
                             "-------------------------------\n"
                             "Matricula: 7\nNome: Ana\nNotas: 7.500000 8.000000 9.000000\n"
                             "-------------------------------\n";

// What a right module answers to it, each list read whole.
std::vector<Observacao> certas()
{
    std::vector<Observacao> o = {
        observacao(0, 1, lista({})),
        observacao(1, 1, lista({}), lista({})),
        observacao(2, 1, lista({r7()}), lista({})),
        observacao(3, 1, lista({r3(), r7()}), lista({})),
        observacao(4, 1, lista({r3(), r7()}), lista({})),
        observacao(5, 0, lista({r3(), r7()}), lista({})),
        observacao(6, 0, lista({r3(), r7()}), lista({})),
    };
    o[4].tem_registro = true;
    o[4].registro = r7();
    o[5].saida = listagem;
    // The byte count is a field of its own because it can exceed the text that was kept; here
    // nothing was cut, so the two agree.
    o[5].bytes_de_saida = o[5].saida.size();
    return o;
}

Rodada completa(std::vector<Observacao> observacoes)
{
    Rodada r;
    r.observacoes = std::move(observacoes);
    return r;
}

TEST(ConfereAtribuicao, ARightModulesAnswersShowNoDifference)
{
    // Each deviation below starts from these same answers, so a difference already present here
    // would make the blame in those cases meaningless.
    for (const Leitura leitura : {Leitura::memoria, Leitura::leitores, Leitura::nenhuma})
        EXPECT_FALSE(confere::compara(programa(), completa(certas()), leitura).houve) << static_cast<char>(leitura);
}

// One change to the right answers and the blame it should bring. `motivo` is just a part of the
// expected phrase. Where `passo` is -1 the test returns before it reads `culpada` or `motivo`.
struct Desvio {
    const char *o_que;
    Leitura leitura;
    std::function<void(std::vector<Observacao> &)> muda;
    int passo;  // -1: no difference
    Op culpada;
    const char *motivo;
};

std::ostream &operator<<(std::ostream &s, const Desvio &d)
{
    return s << d.o_que;
}

std::vector<Desvio> desvios()
{
    // The same stale count is tried under the three readings: from memory it is the field qtd that
    // differs, through the readers it is what tamanho_lista gives, and with results alone it goes
    // unnoticed, since step 2 still returned 1. In the listing that was cut, the text stays equal
    // and the byte count alone grows by one, which has to be enough for a difference, though no
    // line can be named.
    return {
        {"a wrong result", Leitura::memoria, [](auto &o) { o[2].resultado = 0; }, 2, Op::insere_final,
         "insere_lista_final returned a different result"},
        {"a count left as it was, in memory", Leitura::memoria, [](auto &o) { o[2].listas[0] = lista({}); }, 2,
         Op::insere_final, "the count (qtd) of list a is a different one"},
        {"a count left as it was, through the readers", Leitura::leitores, [](auto &o) { o[2].listas[0] = lista({}); },
         2, Op::insere_final, "tamanho_lista gives a different size for list a"},
        {"a count left as it was, results alone", Leitura::nenhuma, [](auto &o) { o[2].listas[0] = lista({}); }, -1,
         Op::cria, ""},
        {"a record that differs after its name's end", Leitura::memoria,
         [](auto &o) { o[3].listas[0].registros[0].nome[20] = 'x'; }, 3, Op::insere_inicio,
         "record 1 of list a has other bytes after the end of its name"},
        {"a record that differs", Leitura::memoria, [](auto &o) { o[3].listas[0].registros[1].n3 = 0.0f; }, 3,
         Op::insere_inicio, "record 2 of list a is a different one"},
        {"the other list changed, its count the same", Leitura::memoria,
         [](auto &o) {
             // The two records change places and the count stays 2. Once summarised, the list has
             // a hash to compare and no records, so the reason cannot say which record differs.
             // The step removes from list 1, yet it is blamed for the change in list a, because
             // that is where the change first shows.
             o[6].listas[0] = lista({r7(), r3()});
             protocolo::resume(o[6].listas[0]);
         },
         6, Op::remove_final, "list a differs from the reference's"},
        {"output from an insertion", Leitura::memoria,
         [](auto &o) {
             // Text and count are set together, as in a real answer: "oi" and its newline are 3
             // bytes.
             o[2].saida = "oi\n";
             o[2].bytes_de_saida = 3;
         },
         2, Op::insere_final, "insere_lista_final wrote on standard output"},
        {"output on standard error from a lookup", Leitura::nenhuma,
         [](auto &o) {
             // Standard error is checked even when lists are not read; the word and its newline
             // make 5 bytes.
             o[4].erros = "erro\n";
             o[4].bytes_de_erros = 5;
         },
         4, Op::consulta_mat, "consulta_lista_mat wrote on standard error"},
        {"a listing with a line more", Leitura::nenhuma,
         [](auto &o) {
             // The count is taken after the append, so both the text and its length speak of the
             // longer listing.
             o[5].saida += "\n";
             o[5].bytes_de_saida = o[5].saida.size();
         },
         5, Op::imprime, "imprime_lista wrote a different listing: line 9 differs"},
        {"a listing cut where the runner stops sending it", Leitura::nenhuma, [](auto &o) { o[5].bytes_de_saida += 1; },
         5, Op::imprime, "imprime_lista wrote a different listing"},
        {"a lookup that leaves another record", Leitura::nenhuma, [](auto &o) { o[4].registro = r3(); }, 4,
         Op::consulta_mat, "consulta_lista_mat left a different record in the caller's variable"},
        {"a list made again where another one is", Leitura::memoria, [](auto &o) { o[1].mesma_que = 0; }, 1, Op::cria,
         "cria_lista returned the list that list a still uses"},
        {"a list not made", Leitura::nenhuma, [](auto &o) { o[1].resultado = 0; }, 1, Op::cria,
         "cria_lista returned NULL"},
        {"a removal from an empty list that says it removed", Leitura::nenhuma, [](auto &o) { o[6].resultado = 1; }, 6,
         Op::remove_final, "remove_lista_final returned a different result"},
    };
}

class ConfereDesvio : public ::testing::TestWithParam<Desvio> {};

TEST_P(ConfereDesvio, IsBlamedOnTheOperationOfItsStep)
{
    const Desvio &d = GetParam();
    std::vector<Observacao> o = certas();
    // `o` is this case's own copy, so a change made here does not reach the next case.
    d.muda(o);
    const Diferenca diferenca = confere::compara(programa(), completa(o), d.leitura);
    // Has to agree in both directions: a deviation that should show and does not fails here, and
    // so does one that should pass unnoticed and is reported.
    ASSERT_EQ(diferenca.houve, d.passo >= 0) << diferenca.motivo;
    if (!diferenca.houve)
        return;
    EXPECT_EQ(diferenca.passo, d.passo);
    EXPECT_EQ(diferenca.estado, confere::Estado::falha);
    EXPECT_EQ(confere::culpada(programa(), diferenca), d.culpada);
    // Looks for a part of the reason, so the text around it may change without breaking the case.
    EXPECT_NE(diferenca.motivo.find(d.motivo), std::string::npos) << diferenca.motivo;
}

INSTANTIATE_TEST_SUITE_P(Attribution, ConfereDesvio, ::testing::ValuesIn(desvios()),
                         [](const ::testing::TestParamInfo<Desvio> &d) { return "case_" + std::to_string(d.index); });

struct Fim {
    const char *o_que;
    Rodada::Tipo tipo;
    int passo;
    size_t observacoes;  // answered before it ended
    confere::Estado estado;
    Op culpada;
};

std::ostream &operator<<(std::ostream &s, const Fim &f)
{
    return s << f.o_que;
}

std::vector<Fim> fins()
{
    // Steps count from 0, so a program that stops in step 3 leaves three observations, those of
    // steps 0 to 2. At the release the seven steps are answered and `passo` is kNaLiberacao, which
    // stands for no step of the program; the blame then goes to Op::libera, an operation the
    // program does not contain.
    return {
        {"an abort at the release of the lists", Rodada::Tipo::aborta, confere::kNaLiberacao, 7, confere::Estado::trava,
         Op::libera},
        {"an abort in a step", Rodada::Tipo::aborta, 3, 3, confere::Estado::trava, Op::insere_inicio},
        {"a step that does not end", Rodada::Tipo::nao_termina, 6, 6, confere::Estado::nao_termina, Op::remove_final},
        {"a write into the answers in a step", Rodada::Tipo::canal, 4, 4, confere::Estado::falha, Op::consulta_mat},
        {"a write into the answers at the release", Rodada::Tipo::canal, confere::kNaLiberacao, 7,
         confere::Estado::falha, Op::libera},
    };
}

class ConfereFim : public ::testing::TestWithParam<Fim> {};

TEST_P(ConfereFim, IsBlamedOnTheStepUnderWay)
{
    const Fim &f = GetParam();
    std::vector<Observacao> o = certas();
    // The answers that remain are right ones, so the difference can come from nothing but the way
    // the run ended.
    o.resize(f.observacoes);
    Rodada r = completa(o);
    r.tipo = f.tipo;
    r.passo = f.passo;
    const Diferenca d = confere::compara(programa(), r, Leitura::memoria);
    ASSERT_TRUE(d.houve);
    EXPECT_EQ(d.passo, f.passo);
    EXPECT_EQ(d.estado, f.estado);
    EXPECT_EQ(confere::culpada(programa(), d), f.culpada);
}

INSTANTIATE_TEST_SUITE_P(Attribution, ConfereFim, ::testing::ValuesIn(fins()),
                         [](const ::testing::TestParamInfo<Fim> &f) { return "case_" + std::to_string(f.index); });

// A list just made holds whatever its block held; when the next step
// writes it whole, it is not compared until then.
struct Escrita {
    const char *o_que;
    Programa programa;
    std::vector<Observacao> observacoes;
    int passo;  // -1: no difference
};

std::ostream &operator<<(std::ostream &s, const Escrita &e)
{
    return s << e.o_que;
}

Lida lixo()
{
    Lida l = lista({});
    // A count of 12345 beside no records cannot pass for the empty list of the model, so comparing
    // it too early shows up as a difference.
    l.qtd = 12345;
    return l;
}

Lida resumida(std::vector<aluno> registros)
{
    Lida l = lista(std::move(registros));
    // Summarising comes after the records are in place, because the hash is made from them.
    protocolo::resume(l);
    return l;
}

Passo define(std::vector<aluno> estado)
{
    Passo p = passo(Op::define, 0);
    // The whole content of the list travels in `estado`; the single `registro` is left at its
    // default.
    p.estado = std::move(estado);
    return p;
}

std::vector<Escrita> escritas()
{
    // In the first case step 1 overwrites list 0, so the 12345 seen after step 0 is not held
    // against the module, and the hash of r7 then matches. In the second, step 1 reads the list
    // instead, so the same 12345 is a difference at step 0. In the third the write comes next, but
    // the hash read back is that of an empty list, so the difference is at step 1.
    return {
        {"written at the next step",
         {passo(Op::cria, 0), define({r7()}), passo(Op::tamanho, 0)},
         {observacao(0, 1, lixo()), observacao(1, 0, resumida({r7()})), observacao(2, 1, lista({r7()}))},
         -1},
        {"read at the next step",
         {passo(Op::cria, 0), passo(Op::tamanho, 0)},
         {observacao(0, 1, lixo()), observacao(1, 0, lista({}))},
         0},
        {"written, and not holding what was written",
         {passo(Op::cria, 0), define({r7()}), passo(Op::tamanho, 0)},
         {observacao(0, 1, lixo()), observacao(1, 0, resumida({})), observacao(2, 1, lista({r7()}))},
         1},
    };
}

class ConfereListaNova : public ::testing::TestWithParam<Escrita> {};

TEST_P(ConfereListaNova, IsComparedOnceItHoldsWhatTheModelSpeaksOf)
{
    const Escrita &e = GetParam();
    const Diferenca d = confere::compara(e.programa, completa(e.observacoes), Leitura::memoria);
    ASSERT_EQ(d.houve, e.passo >= 0) << d.motivo;
    if (d.houve) {
        EXPECT_EQ(d.passo, e.passo);
        // In the third case the difference lies in a `define` step, and the blame still goes to
        // cria, the step that made the list. `culpada` therefore does more than return the
        // operation found at `passo`.
        EXPECT_EQ(confere::culpada(e.programa, d), Op::cria);
    }
}

INSTANTIATE_TEST_SUITE_P(Attribution, ConfereListaNova, ::testing::ValuesIn(escritas()),
                         [](const ::testing::TestParamInfo<Escrita> &e) { return "case_" + std::to_string(e.index); });

}  // namespace
