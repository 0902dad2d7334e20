// SPDX-License-Identifier: MIT
#include "julgamento.h"

#include "caixa.h"

#include "comparacao.h"
#include "formato.h"
#include "idioma.h"
#include "palavras.h"
#include "registro.h"
#include "texto.h"

#include <algorithm>
#include <sstream>

namespace confere {

// A line end at the very end adds no empty line, but one in the middle counts: "a\n\nb\n" gives
// "a", "" and "b". An empty text gives no lines.
std::vector<std::string> linhas_de(const std::string &texto)
{
    std::vector<std::string> linhas;
    std::istringstream s(texto);
    for (std::string l; std::getline(s, l);)
        linhas.push_back(l);
    return linhas;
}

namespace {

// A record as lista shows it, for the report.
std::string registro_mostrado(const aluno &al)
{
    const char *marca = console::marca_decimal_para_pessoas();
    return std::to_string(al.matricula) + " " + console::visivel(console::nome_de(al)) + " " +
           console::nota_curta(al.n1, marca) + " " + console::nota_curta(al.n2, marca) + " " +
           console::nota_curta(al.n3, marca);
}

// Compares what a printed record can tell, the name through nome_de and the grades through their
// bits. Called on records already found unequal, it separates a difference the reader can see from
// one hidden after the end of the name.
bool mesmos_campos_visiveis(const aluno &a, const aluno &b)
{
    return a.matricula == b.matricula && console::nome_de(a) == console::nome_de(b) &&
           referencia::bits(a.n1) == referencia::bits(b.n1) && referencia::bits(a.n2) == referencia::bits(b.n2) &&
           referencia::bits(a.n3) == referencia::bits(b.n3);
}

// Text in double quotes, appended a part at a time: GCC 12 misreads
// "\"" + std::string under C++20 as an overlapping copy (-Wrestrict).
std::string entre_aspas(const std::string &texto)
{
    std::string s = "\"";
    s.append(texto).append("\"");
    return s;
}

// `total` is the length of all that was written, of which `texto` may hold only the start, so it
// is `total` that decides between "nothing", the plain quote and the note of the size. With a
// total of 5000, the first 200 bytes are quoted and "(5000 bytes in all)" follows.
std::string texto_mostrado(const std::string &texto, size_t total)
{
    if (total == 0)
        return console::traduz("nothing");
    std::string s = entre_aspas(console::visivel(texto.substr(0, 200)));
    if (total > 200)
        s.append(" ").append(console::formata(console::traduz("({1} bytes in all)"), {std::to_string(total)}));
    return s;
}

// Builds a difference with `estado` left at falha and no list to print; callers that need another
// state or a list set it afterwards.
Diferenca diferenca(int passo, std::string motivo, std::string referencia = "", std::string do_aluno = "")
{
    Diferenca d;
    d.houve = true;
    d.passo = passo;
    d.motivo = std::move(motivo);
    d.referencia = std::move(referencia);
    d.do_aluno = std::move(do_aluno);
    return d;
}

// Goes from the coarsest check to the finest: a readable block, then the summary, then the count,
// then each record. The first that fails is the answer, and a Diferenca with `houve` false means
// the list agrees.
Diferenca compara_lista(int passo, int s, const Lida &lida, const std::vector<aluno> &dados, Leitura leitura)
{
    const std::string lista = nome_da_lista(s);
    if (!lida.legivel) {
        return diferenca(passo, console::traduz("the block cria_lista gave is smaller than a list (qtd and "
                                                "100 records)"));
    }
    const auto qtd = static_cast<int32_t>(dados.size());
    // A summarised list is judged by its count and hash alone, so the sentence can say that it
    // differs but not which record does.
    if (lida.resumida && (lida.qtd != qtd || lida.hash != protocolo::hash_da_lista(dados, {}))) {
        Diferenca d = diferenca(passo, console::formata(console::traduz("afterwards, list {1} differs from the "
                                                                        "reference's"),
                                                        {lista}));
        d.lista_mostrada = s;
        return d;
    }
    if (lida.resumida)
        return Diferenca{};
    // `leitura` changes only the wording: a count read from memory is called qtd, otherwise it is
    // what tamanho_lista answered.
    if (lida.qtd != qtd) {
        Diferenca d = diferenca(
            passo,
            console::formata(leitura == Leitura::memoria
                                 ? console::traduz("afterwards, the count (qtd) of list {1} is a different one")
                                 : console::traduz("afterwards, tamanho_lista gives a different size for list {1}"),
                             {lista}),
            std::to_string(qtd), std::to_string(lida.qtd));
        d.lista_mostrada = s;
        return d;
    }
    // Bounded by both sizes, because fewer records may have been read than the model holds.
    for (size_t k = 0; k < dados.size() && k < lida.registros.size(); ++k) {
        const std::string posicao = std::to_string(k + 1);
        // `falhas` holds positions counted from 1, as the student's functions count them, so index
        // 0 is looked up as 1. This comes before the comparison, as a record that was not found
        // has no contents to judge.
        if (std::find(lida.falhas.begin(), lida.falhas.end(), static_cast<int>(k + 1)) != lida.falhas.end()) {
            return diferenca(passo, console::formata(console::traduz("afterwards, consulta_lista_pos finds no record "
                                                                     "{1} in list {2}"),
                                                     {posicao, lista}));
        }
        if (referencia::iguais(lida.registros[k], dados[k]))
            continue;
        Diferenca d;
        // Only bytes after the name's end differ here. `lista_mostrada` stays at -1, since
        // printing the list would show nothing wrong.
        if (mesmos_campos_visiveis(lida.registros[k], dados[k])) {
            d = diferenca(passo, console::formata(console::traduz("afterwards, record {1} of list {2} has other "
                                                                  "bytes after the end of its name: a record is "
                                                                  "copied whole, all 30 characters of nome "
                                                                  "(lista cannot show those bytes)"),
                                                  {posicao, lista}));
        } else {
            d = diferenca(passo,
                          console::formata(console::traduz("afterwards, record {1} of list {2} is a different one"),
                                           {posicao, lista}),
                          registro_mostrado(dados[k]), registro_mostrado(lida.registros[k]));
            d.lista_mostrada = s;
        }
        return d;
    }
    return Diferenca{};
}

// Judges one step: `o` is what the module did, `e` what the model expects, and `modelo` must
// already have taken this step. The checks run from the direct result to the side effects (result,
// output, errors, caller's record, then the lists), and the first difference hides the later ones.
Diferenca compara_passo(const Passo &p, const Passo *seguinte, const Observacao &o, const Esperado &e,
                        const Replay &modelo, Leitura leitura)
{
    const std::string nome = p.op == Op::define ? "" : nome_da_operacao(p.op);
    const int k = o.passo;
    // A slot number of kListas or more stands for the NULL list, for which a zero result is not
    // reported.
    if (p.op == Op::cria && p.lista < protocolo::kListas && o.resultado == 0)
        return diferenca(k, console::traduz("cria_lista returned NULL"));
    if (p.op == Op::cria && o.mesma_que >= 0) {
        return diferenca(k, console::formata(console::traduz("cria_lista returned the list that list {1} still "
                                                             "uses: each list needs a block of its own"),
                                             {nome_da_lista(o.mesma_que)}));
    }
    // These operations have no result to compare here; cria_lista's was judged just above.
    const bool tem_resultado = p.op != Op::cria && p.op != Op::libera && p.op != Op::imprime && p.op != Op::define;
    if (tem_resultado && o.resultado != e.resultado) {
        return diferenca(k, console::formata(console::traduz("{1} returned a different result"), {nome}),
                         std::to_string(e.resultado), std::to_string(o.resultado));
    }
    // `o.saida` may be only the start of the output, so it is matched against as much of the
    // expected text, while the byte count covers the full length. A longer output fails on the
    // count.
    if (o.bytes_de_saida != e.saida.size() || o.saida != e.saida.substr(0, o.saida.size())) {
        if (p.op != Op::imprime) {
            return diferenca(k,
                             console::formata(console::traduz("{1} wrote on standard output, which only "
                                                              "imprime_lista does"),
                                              {nome}),
                             texto_mostrado("", 0), texto_mostrado(o.saida, o.bytes_de_saida));
        }
        const std::vector<std::string> esperadas = linhas_de(e.saida);
        const std::vector<std::string> lidas = linhas_de(o.saida);
        size_t i = 0;
        while (i < esperadas.size() && i < lidas.size() && esperadas[i] == lidas[i])
            ++i;
        return diferenca(k,
                         console::formata(console::traduz("imprime_lista wrote a different listing: line {1} "
                                                          "differs"),
                                          {std::to_string(i + 1)}),
                         linha_mostrada(esperadas, i), linha_mostrada(lidas, i));
    }
    if (o.bytes_de_erros != 0) {
        return diferenca(k, console::formata(console::traduz("{1} wrote on standard error"), {nome}),
                         texto_mostrado("", 0), texto_mostrado(o.erros, o.bytes_de_erros));
    }
    // Compared even when the operation failed, as it must then leave the caller's record alone.
    // Only a result of 1 has a record to show; otherwise the expectation is worded as untouched,
    // and so is a module's record that still looks like the sentinel.
    if (e.tem_registro && (!o.tem_registro || !referencia::iguais(o.registro, e.registro))) {
        return diferenca(
            k, console::formata(console::traduz("{1} left a different record in the caller's variable"), {nome}),
            e.resultado == 1 ? registro_mostrado(e.registro) : console::traduz("the record untouched"),
            mesmos_campos_visiveis(o.registro, protocolo::sentinela()) ? console::traduz("the record untouched")
                                                                       : registro_mostrado(o.registro));
    }
    if (leitura == Leitura::nenhuma)
        return Diferenca{};
    // Looks at every slot, not just the step's own, so an operation that spoils another list is
    // caught at the step that did it.
    for (int s = 0; s < protocolo::kListas; ++s) {
        // A list just made, which the next step writes whole, holds
        // nothing yet that the model speaks of.
        const bool escrita_a_seguir = p.op == Op::cria && seguinte != nullptr && seguinte->op == Op::define &&
                                      seguinte->lista == s && p.lista == s;
        // A list is compared only when both the model and the module have it.
        if (!modelo.existe(s) || !o.listas[s].existe || escrita_a_seguir)
            continue;
        Diferenca d = compara_lista(k, s, o.listas[s], modelo.dados(s), leitura);
        if (d.houve)
            return d;
    }
    return Diferenca{};
}

}  // namespace

std::string nome_da_lista(int s)
{
    // Slots become letters, 0 being "a"; a number past the last slot is the NULL list.
    return s < protocolo::kListas ? std::string(1, static_cast<char>('a' + s)) : "NULL";
}

std::string linha_mostrada(const std::vector<std::string> &linhas, size_t i)
{
    // A missing line and an empty one get different words, or the report could not tell a short
    // listing from one with a blank line.
    if (i >= linhas.size())
        return console::traduz("(no line)");
    return linhas[i].empty() ? console::traduz("(an empty line)") : entre_aspas(console::visivel(linhas[i]));
}

// A tagged answer of the runner: its text after the tag, or false.
bool autentica(const std::string &linha, const std::string &tipo, const std::string &nonce, std::string &resto)
{
    // The line is "TYPE TAG TEXT". Searching backwards from position 0 tests the prefix alone.
    if (linha.rfind(tipo + " ", 0) != 0)
        return false;
    const size_t espaco = linha.find(' ', tipo.size() + 1);
    if (espaco == std::string::npos)
        return false;
    // `resto` is set before the tag is checked, so it must not be used when the answer is false.
    resto = linha.substr(espaco + 1);
    // The tag is recomputed from the nonce and from type and text together, so the type is covered
    // as well. In "f AB 3" the blank is at 4, and the 2 characters from position 2, "AB", are what
    // is compared.
    return linha.compare(tipo.size() + 1, espaco - tipo.size() - 1, protocolo::etiqueta(nonce, tipo + " " + resto)) ==
           0;
}

std::string escreveu_demais()
{
    return console::formata(console::traduz("it wrote too much: it filled its scratch folder, which holds {1} MiB "
                                            "and {2} files"),
                            {std::to_string(kMegabytesDaPasta), std::to_string(kArquivosDaPasta)});
}

// Accepts the answers in one order only. For two steps: "i 0", a tagged "f" for step 0, "i 1", a
// tagged "f" for step 1, "i fim", then a tagged "e" with the text 2. The number of observations
// read so far says which step may come next, and `r_.passo` remembers the one under way if the
// program stops there.
bool LeitorDeRespostas::le(const std::string &linha)
{
    std::string resto;
    // The release begins only once every step has ended: a line that says
    // it earlier is not the runner's.
    if (linha == "i fim" && r_.observacoes.size() == passos_) {
        r_.passo = kNaLiberacao;
        return true;
    }
    if (linha == "i " + std::to_string(r_.observacoes.size())) {
        r_.passo = static_cast<int>(r_.observacoes.size());
        return true;
    }
    Observacao o;
    // The step must be both the one announced and the next one due, so a repeated, skipped or late
    // observation is refused even with a good tag. After "i fim" the step is kNaLiberacao, which
    // matches no index.
    if (autentica(linha, "f", nonce_, resto) && protocolo::observacao_de_texto(resto, o) && o.passo == r_.passo &&
        static_cast<size_t>(o.passo) == r_.observacoes.size() && r_.observacoes.size() < passos_) {
        r_.observacoes.push_back(o);
        return true;
    }
    // The end counts only after the release began and with all steps observed. It returns false
    // like a bad line does; acabou() tells the two apart.
    if (autentica(linha, "e", nonce_, resto) && resto == std::to_string(passos_) && r_.passo == kNaLiberacao &&
        r_.observacoes.size() == passos_) {
        acabou_ = true;
        return false;
    }
    // `passo` is left as it was, so the difference falls on the step during which the stray line
    // came.
    r_.tipo = Rodada::Tipo::canal;
    return false;
}

// The first difference of a program that ran, or of how it ended.
Diferenca compara(const Programa &p, const Rodada &r, Leitura leitura)
{
    Replay modelo;
    // The model keeps its lists from step to step, so it must take each step in order from the
    // first. Steps without an observation are not compared. A wrong answer at an earlier step is
    // reported before the way the program ended, since a later crash may be only its consequence.
    for (size_t k = 0; k < r.observacoes.size() && k < p.size(); ++k) {
        const Esperado e = modelo.passo(p[k]);
        // The following step is passed so that a list just made and about to be written whole is
        // not compared; the last step has none.
        Diferenca d = compara_passo(p[k], k + 1 < p.size() ? &p[k + 1] : nullptr, r.observacoes[k], e, modelo, leitura);
        if (d.houve)
            return d;
    }
    if (r.tipo == Rodada::Tipo::completa)
        return Diferenca{};
    Diferenca d = diferenca(r.passo, "");
    if (r.tipo == Rodada::Tipo::disco) {
        d.disco = true;
        d.motivo = escreveu_demais();
    } else if (r.tipo == Rodada::Tipo::canal) {
        // Both cases came as stray answers, but a program that never began is not flagged as
        // having written into the runner's.
        d.canal = r.passo != kNuncaComecou;
        d.motivo = r.passo == kNuncaComecou
                       ? console::traduz("the module's code answered before the checker's runner "
                                         "began (code that runs before main, such as a constructor)")
                       : console::traduz("the module wrote into the checker's answers");
    } else {
        // A program that did not finish carries no reason text: its state alone tells what
        // happened.
        d.estado = r.tipo == Rodada::Tipo::aborta ? Estado::trava : Estado::nao_termina;
        d.motivo = r.tipo == Rodada::Tipo::aborta ? r.relato : "";
    }
    return d;
}

// The operation a difference is the fault of: the one at its step (a
// define step writes a list cria_lista made; the release at the end is
// libera_lista's).
Op culpada(const Programa &p, const Diferenca &d)
{
    // Must come before the range test, because kNaLiberacao is negative too and would be blamed on
    // cria_lista.
    if (d.passo == kNaLiberacao)
        return Op::libera;
    // A program that ended before its first step, or a step outside the program, has no operation
    // of its own and falls to cria_lista.
    if (d.passo < 0 || static_cast<size_t>(d.passo) >= p.size())
        return Op::cria;
    const Op op = p[static_cast<size_t>(d.passo)].op;
    return op == Op::define ? Op::cria : op;
}

}  // namespace confere
