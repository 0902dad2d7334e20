// SPDX-License-Identifier: MIT
#include "verificacao.h"

#include "ListaSequencial.h"
#include "idioma.h"
#include "interface.h"
#include "julgamento.h"
#include "palavras.h"
#include "registro.h"
#include "relato.h"
#include "sonda.h"
#include "texto.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace confere {

int Resultado::passam() const
{
    return static_cast<int>(std::count_if(std::begin(operacoes), std::end(operacoes),
                                          [](const Veredito &v) { return v.estado == Estado::passa; }));
}

int Resultado::status() const
{
    if (!nao_conferido.empty() || !compilou)
        return 2;
    const bool tudo = interface.estado == Estado::passa && demonstracao.estado == Estado::passa &&
                      memoria.estado == Estado::passa && passam() == kOperacoes;
    return tudo ? 0 : 1;
}

namespace {

using namespace std::string_literals;

// A file of the checker's own; what comes from the sandbox is read with
// le_o_comeco, in bounded memory.
std::string le_arquivo(const std::string &caminho)
{
    std::ifstream f(caminho, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// A copy of the file, empty ones too; false when it could not be read or
// written whole.
bool copia(const std::string &de, const std::string &para)
{
    std::ifstream f(de, std::ios::binary);
    std::ofstream t(para, std::ios::binary | std::ios::trunc);
    if (!f || !t)
        return false;
    char bloco[65536];
    while (f.read(bloco, sizeof bloco) || f.gcount() > 0) {
        if (!t.write(bloco, f.gcount()))
            return false;
    }
    t.close();
    return f.eof() && !t.fail();
}

bool e_pasta(const std::string &caminho)
{
    struct stat st {};
    return stat(caminho.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool existe(const std::string &caminho)
{
    return access(caminho.c_str(), R_OK) == 0;
}

std::string nome_de(const std::string &caminho)
{
    const size_t barra = caminho.rfind('/');
    return barra == std::string::npos ? caminho : caminho.substr(barra + 1);
}

// The module's source: the file given, when it is C or C++, or in a folder its
// ListaSequencial.c(pp), else its one C or C++ file.
std::string fonte_do_modulo(const std::string &caminho)
{
    if (!e_pasta(caminho))
        return e_fonte(nome_de(caminho)) ? caminho : "";
    std::vector<std::string> fontes;
    if (DIR *d = opendir(caminho.c_str())) {
        while (const dirent *e = readdir(d)) {
            if (e_fonte(e->d_name))
                fontes.emplace_back(e->d_name);
        }
        closedir(d);
    }
    std::sort(fontes.begin(), fontes.end());
    for (const std::string &f : fontes) {
        if (f.rfind("ListaSequencial.", 0) == 0)
            return std::string(caminho).append("/").append(f);
    }
    return fontes.size() == 1 ? caminho + "/" + fontes[0] : "";
}

const char *const kAsan =
    "ASAN_OPTIONS=detect_leaks=1:hard_rss_limit_mb=256:malloc_limit_mb=256:quarantine_size_mb=32:"
    "allocator_may_return_null=1:max_allocation_size_mb=256:halt_on_error=1:symbolize=1:exitcode=86";
// The exit status the sanitizers are given for a report, apart from any
// status the demonstration or the runner has of its own.
constexpr int kStatusDosSanitizadores = 86;
const char *const kUbsan = "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:exitcode=86";

// The checker's pieces that each sandbox gets a copy of; the expected
// outputs stay outside.
const char *const kPecas[] = {"executor.o", "demo.o", "demonstracao.o", "sem_memoria.o", "sonda.h", "sonda.cpp"};

// A number no one can guess, sent to the runner once its main has begun.
std::string nonce_novo()
{
    std::random_device r;
    std::string s;
    for (int i = 0; i < 4; ++i) {
        const unsigned v = r();
        s += protocolo::hexadecimal(&v, sizeof v);
    }
    return s;
}

// An #include of a file by a path that leaves the submission's folder.
std::string inclusao_de_fora(const std::string &fonte)
{
    static const std::regex inclusao(R"(^[ \t]*#[ \t]*include[ \t]*[<"]([^>"\n]*)[>"])");
    std::istringstream in(fonte);
    for (std::string linha; std::getline(in, linha);) {
        std::smatch m;
        if (!std::regex_search(linha, m, inclusao))
            continue;
        std::string caminho = m[1].str();
        if (!caminho.empty() &&
            (caminho[0] == '/' || caminho.rfind("../", 0) == 0 || caminho.find("/../") != std::string::npos))
            return caminho;
    }
    return "";
}

using protocolo::Leitura;
using protocolo::Lida;
using protocolo::Observacao;

// How much of a source file is read for its #include lines: a longer one
// is still held to its own files by the sandbox's view.
constexpr size_t kFonteLida = size_t{1} << 20;

// One submission's scratch folder and what runs in it.
class Bancada {
public:
    Bancada(const std::string &caminho, const Opcoes &opcoes)
        : o_(opcoes), caixa_(opcoes.caixa), caminho_(caminho), nonce_(nonce_novo())
    {
        r_.arquivo = fonte_do_modulo(caminho);
    }

    Resultado confere()
    {
        if (r_.arquivo.empty() || !existe(r_.arquivo)) {
            r_.sem_modulo = true;
            r_.arquivo = r_.arquivo.empty() ? caminho_ : r_.arquivo;
            return r_;
        }
        if (!prepara() || !compila())
            return r_;
        confere_interface();
        if (r_.interface.estado != Estado::passa) {
            nao_executa_o_resto(console::traduz("the interface is not the ListaSequencial module's"));
            return r_;
        }
        if (!liga()) {
            nao_executa_o_resto(console::traduz("the module does not link with the checker"));
            return r_;
        }
        r_.demonstracao = demonstracao();
        confere_operacoes();
        confere_memoria();
        return r_;
    }

private:
    std::string em(const std::string &nome) const { return caixa_.pasta + "/" + nome; }

    // The submission's files and the checker's pieces copied into the
    // scratch folder, owned by the sandbox's user when it has one of its
    // own; false, with why, when one could not be.
    bool prepara()
    {
        const std::string pasta_do_aluno = r_.arquivo.substr(0, r_.arquivo.size() - nome_de(r_.arquivo).size());
        nome_do_fonte_ = nome_de(r_.arquivo);
        const std::string cabecalho = pasta_do_aluno + "ListaSequencial.h";
        std::vector<std::pair<std::string, std::string>> copias = {
            {r_.arquivo, nome_do_fonte_},
            {existe(cabecalho) ? cabecalho : o_.dados.pasta + "/ListaSequencial.h", "ListaSequencial.h"}};
        for (const char *peca : kPecas)
            copias.emplace_back(o_.dados.pasta + "/" + peca, peca);
        const bool do_usuario = geteuid() == 0 && caixa_.usuario != 0;
        if (do_usuario && chown(caixa_.pasta.c_str(), caixa_.usuario, caixa_.grupo) != 0)
            return nao_preparou(caixa_.pasta);
        // The runner's file for what each step writes on standard error,
        // made before any student code runs, so that a full folder does not
        // keep the runner from starting.
        copias.emplace_back("/dev/null", "erros.passo");
        for (const auto &[de, para] : copias) {
            if (!copia(de, em(para)) || (do_usuario && chown(em(para).c_str(), caixa_.usuario, caixa_.grupo) != 0))
                return nao_preparou(de);
        }
        return true;
    }

    bool nao_preparou(const std::string &arquivo)
    {
        r_.nao_conferido = console::formata(console::traduz("{1} could not be copied into the scratch folder: {2}"),
                                            {arquivo, std::strerror(errno)});
        return false;
    }

    // What the runner's last step wrote on standard error, a sanitizer's
    // report among it.
    std::string relatos() const { return le_o_comeco(em("erros.passo")); }

    // The build's commands, each to its end.
    Fim roda(const std::vector<std::string> &comando, int milissegundos, const std::string &erros = "erros.txt")
    {
        return executa(caixa_, Limites{}, comando, em(erros), milissegundos, {kAsan, kUbsan});
    }

    // A program built with the sanitizers, started: it reserves its shadow
    // memory, so the sanitizers' own limits bound it, not the address
    // space's.
    std::unique_ptr<Processo> sanitizado(const std::string &programa, const std::string &erros)
    {
        Limites l;
        l.megabytes_de_memoria = 0;
        return std::make_unique<Processo>(caixa_, l, std::vector<std::string>{"./" + programa}, em(erros),
                                          std::vector<std::string>{kAsan, kUbsan});
    }

    bool compila()
    {
        for (const std::string &f : {nome_do_fonte_, std::string("ListaSequencial.h")}) {
            const std::string de_fora = inclusao_de_fora(le_o_comeco(em(f), kFonteLida));
            if (!de_fora.empty()) {
                r_.nao_conferido = console::formata(
                    console::traduz("{1} includes {2}, a file outside the submission; only its own files are built"),
                    {f, de_fora});
                return false;
            }
        }
        const bool c = nome_do_fonte_.size() > 2 && nome_do_fonte_.substr(nome_do_fonte_.size() - 2) == ".c";
        // "./" keeps a name that starts with "-" from being read as an option.
        const Fim f = roda({c ? o_.dados.cc : o_.dados.cxx, "-c", "-g", "-O1", "-fsanitize=address,undefined",
                            "-fno-sanitize-recover=all", "-fno-omit-frame-pointer", "-Wall", "-Wextra", "-I.",
                            "./" + nome_do_fonte_, "-o", "aluno.o"},
                           60000, "compilacao.txt");
        r_.mensagens_do_compilador = le_o_comeco(em("compilacao.txt"));
        if (!f.terminou)
            r_.mensagens_do_compilador += console::traduz("the build did not finish in its time limit") + "\n"s;
        r_.compilou = f.terminou && f.status == 0;
        return r_.compilou;
    }

    void confere_interface()
    {
        const Fim f = roda({o_.dados.cxx, "-std=c++17", "-I.", "sonda.cpp", "-o", "sonda"}, 60000, "sonda.txt");
        if (!f.terminou || f.status != 0) {
            r_.interface.estado = Estado::falha;
            const std::vector<std::string> erros = linhas_de(le_o_comeco(em("sonda.txt")));
            const auto erro = std::find_if(erros.begin(), erros.end(),
                                           [](const std::string &l) { return l.find("error") != std::string::npos; });
            r_.interface.motivo = erro == erros.end() ? console::traduz("the header does not compile") : *erro;
            return;
        }
        const Fim saida = roda({"./sonda"}, 10000);
        r_.diferencas_da_interface = diferencas_da_interface(sonda::descricao_da_interface(), saida.saida);
        r_.interface.estado = r_.diferencas_da_interface.empty() ? Estado::passa : Estado::falha;
    }

    // Fills in a reason for everything after the interface, leaving the interface's own verdict as
    // it was.
    void nao_executa_o_resto(const std::string &motivo)
    {
        for (Veredito *v : {&r_.demonstracao, &r_.memoria})
            *v = Veredito{Estado::nao_executado, motivo, {}, {}, {}};
        for (Veredito &v : r_.operacoes)
            v = Veredito{Estado::nao_executado, motivo, {}, {}, {}};
    }

    // The student's main set aside; operations defined with C++ linkage
    // given their C names.
    bool liga()
    {
        std::vector<std::string> objcopy = {"objcopy", "--weaken-symbol=main"};
        const Fim nm = roda({"nm", "--defined-only", "aluno.o"}, 20000);
        for (const std::string &linha : linhas_de(nm.saida)) {
            const std::string simbolo = linha.substr(linha.rfind(' ') + 1);
            for (const OperacaoDoModulo &op : operacoes_do_modulo) {
                const std::string prefixo = "_Z" + std::to_string(std::string(op.nome).size()) + op.nome;
                if (simbolo.rfind(prefixo, 0) == 0)
                    objcopy.push_back("--redefine-sym=" + simbolo + "=" + op.nome);
            }
        }
        objcopy.emplace_back("aluno.o");
        roda(objcopy, 20000);
        const std::string san = "-fsanitize=address,undefined";
        std::vector<std::string> sem_memoria = {o_.dados.cxx,    san,      "demonstracao.o", "demo.o",
                                                "sem_memoria.o", "aluno.o"};
        for (const std::string &opcao : linhas_de(le_arquivo(o_.dados.pasta + "/sem_memoria.opcoes")))
            sem_memoria.push_back(opcao);
        sem_memoria.insert(sem_memoria.end(), {"-o", "demo_sem_memoria"});
        const Fim a = roda({o_.dados.cxx, san, "executor.o", "aluno.o", "-o", "executor"}, 60000, "ligacao.txt");
        const Fim b =
            roda({o_.dados.cxx, san, "demonstracao.o", "demo.o", "aluno.o", "-o", "demo"}, 60000, "ligacao_demo.txt");
        const Fim c = roda(sem_memoria, 60000, "ligacao_demo_sem_memoria.txt");
        return a.status == 0 && b.status == 0 && c.status == 0;
    }

    // --- The demonstration -------------------------------------------------

    Veredito compara_demo(const std::string &programa, const std::string &esperado)
    {
        const std::unique_ptr<Processo> p = sanitizado(programa, "erros.txt");
        p->escreve_linha(nonce_);
        // The demonstration runs a few programs' worth of operations.
        const Fim f = p->espera(5 * o_.milissegundos_por_programa);
        Veredito v;
        if (f.disco_cheio) {
            disco_cheio_ = true;
            v.estado = Estado::falha;
            v.motivo = escreveu_demais();
            return v;
        }
        if (!f.terminou) {
            v.estado = Estado::nao_termina;
            return v;
        }
        const bool abortou = f.sinal != 0 || (f.status != 0 && f.status != 1);
        std::vector<std::string> o = linhas_de(f.saida);
        // Its first line is the nonce, unless it aborted before writing any.
        if (!o.empty() && o[0] == nonce_) {
            o.erase(o.begin());
        } else if (!abortou || !o.empty()) {
            v.estado = Estado::falha;
            v.motivo = console::traduz("the module wrote before the demonstration began (code that runs before "
                                       "main, such as a constructor)");
            return v;
        }
        const std::vector<std::string> e = linhas_de(le_arquivo(o_.dados.pasta + "/" + esperado));
        for (size_t i = 0; i < std::max(e.size(), o.size()); ++i) {
            if (i < e.size() && i < o.size() && e[i] == o[i])
                continue;
            v.estado = abortou ? Estado::trava : Estado::falha;
            v.motivo = console::formata(console::traduz("line {1} differs"), {std::to_string(i + 1)});
            v.referencia = linha_mostrada(e, i);
            v.do_aluno = linha_mostrada(o, i);
            anota_memoria(le_o_comeco(em("erros.txt")));
            return v;
        }
        // Every line as expected: a report at the end (a leak) is memory's.
        v.estado = f.status == 0 || f.status == kStatusDosSanitizadores ? Estado::passa : Estado::trava;
        if (f.status != 0)
            anota_memoria(le_o_comeco(em("erros.txt")));
        return v;
    }

    // The run without memory happens only after the normal one passes, so a reason that starts
    // with "without memory" means the usual demonstration was right.
    Veredito demonstracao()
    {
        Veredito v = compara_demo("demo", "demo.expected");
        if (v.estado != Estado::passa)
            return v;
        Veredito sem = compara_demo("demo_sem_memoria", "demo_sem_memoria.expected");
        if (sem.estado != Estado::passa)
            sem.motivo = console::traduz("without memory for the list: ") + sem.motivo;
        return sem;
    }

    // --- The runner --------------------------------------------------------

    // The runner, started and given the nonce: nothing when it is ready,
    // how it ended when what answered first was not its main.
    std::optional<Rodada> runner_que_nao_comecou(int milissegundos)
    {
        if (executor_ && executor_->comecou())
            return std::nullopt;
        executor_ = sanitizado("executor", "erros_executor.txt");
        std::string linha;
        bool esgotou = false;
        if (executor_->le_linha(linha, std::max(milissegundos, 5000), esgotou) && linha == "pronto" &&
            executor_->escreve_linha(nonce_))
            return std::nullopt;
        encerra_runner();
        Rodada r;
        r.tipo = esgotou ? Rodada::Tipo::nao_termina : Rodada::Tipo::canal;
        r.passo = kNuncaComecou;
        return r;
    }

    void encerra_runner()
    {
        if (executor_)
            executor_->encerra();
        executor_.reset();
    }

    // The runner's line for a program, read as it says.
    std::string pedido(const Programa &p, Leitura leitura) const
    {
        return std::string(1, static_cast<char>(leitura)) + " " +
               std::to_string(leitura == Leitura::memoria ? deslocamento_ : 0) + " " + (libera_ao_fim_ ? "1 " : "0 ") +
               protocolo::programa_em_texto(p);
    }

    Rodada roda_programa(const Programa &p, Leitura leitura, int milissegundos)
    {
        if (std::optional<Rodada> nao_comecou = runner_que_nao_comecou(milissegundos))
            return *nao_comecou;
        LeitorDeRespostas respostas(nonce_, p.size());
        std::string linha;
        bool esgotou = false;
        const bool escreveu = executor_->escreve_linha(pedido(p, leitura));
        bool encheu = false;
        while (escreveu && executor_->le_linha(linha, milissegundos, esgotou) && respostas.le(linha)) {
            encheu = executor_->encheu_o_disco();
            if (encheu)
                break;
        }
        if (respostas.acabou() && !encheu)
            return respostas.rodada();
        Rodada r = respostas.rodada();
        if (encheu)
            r.tipo = Rodada::Tipo::disco;
        if (!escreveu) {
            r.tipo = Rodada::Tipo::aborta;
            r.passo = 0;
        }
        if (r.tipo == Rodada::Tipo::completa)
            r.tipo = esgotou ? Rodada::Tipo::nao_termina : Rodada::Tipo::aborta;
        encerra_runner();
        if (r.tipo == Rodada::Tipo::aborta) {
            const std::string relato = relatos();
            r.relato = resumo_do_relato(relato);
            anota_memoria(relato);
        }
        return r;
    }

    // --- The operations ----------------------------------------------------

    Veredito &operacao(Op op) { return r_.operacoes[static_cast<size_t>(op)]; }

    bool tem_veredito(Op op) { return operacao(op).estado != Estado::nao_executado || !operacao(op).motivo.empty(); }

    // How long a program may take while a failure is shrunk: a hang needs
    // only to outlast what a right module takes by far.
    int tempo_para(Estado e) const { return e == Estado::nao_termina ? 300 : o_.milissegundos_por_programa; }

    // The verdict of a failing program, shrunk to a shortest one that fails
    // in the same way at the same operation.
    Veredito veredito_de(Programa p, Diferenca d, Leitura leitura)
    {
        const Op op = culpada(p, d);
        if (d.passo >= 0 && static_cast<size_t>(d.passo) < p.size())
            p.resize(static_cast<size_t>(d.passo) + 1);
        const Estado estado = d.estado;
        p = encolhe(
            p,
            [&](const Programa &menor) {
                const Diferenca m = compara(menor, roda_programa(menor, leitura, tempo_para(estado)), leitura);
                const bool igual = m.houve && m.estado == estado && culpada(menor, m) == op;
                if (igual)
                    d = m;
                return igual;
            },
            estado == Estado::nao_termina ? 12 : 200);
        if (d.passo >= 0 && static_cast<size_t>(d.passo) + 1 < p.size())
            p.resize(static_cast<size_t>(d.passo) + 1);
        Veredito v;
        v.estado = d.estado;
        v.motivo = d.motivo;
        v.referencia = d.referencia;
        v.do_aluno = d.do_aluno;
        v.caso = linhas_do_console(p, o_.marca_decimal);
        if (d.lista_mostrada >= 0)
            v.caso.push_back("imprime_lista " + nome_da_lista(d.lista_mostrada));
        if (d.passo == kNaLiberacao) {
            Replay modelo;
            for (const Passo &passo : p)
                modelo.passo(passo);
            for (int s = 0; s < protocolo::kListas; ++s) {
                if (modelo.existe(s))
                    v.caso.push_back("libera_lista " + nome_da_lista(s));
            }
        }
        return v;
    }

    // Runs `alvo`'s programs. A program that fails at another operation is
    // that one's verdict, if it has none yet, and is left out of this one's.
    void confere_operacao(Op alvo, Preparo preparo, Leitura leitura)
    {
        size_t cortados = 0;
        const std::vector<Programa> programas = programas_para(alvo, preparo);
        Op outra = alvo;
        for (const Programa &p : programas) {
            const Diferenca d = compara(p, roda_programa(p, leitura, o_.milissegundos_por_programa), leitura);
            if (!d.houve)
                continue;
            if (d.passo == kNuncaComecou) {
                runner_tomado();
                return;
            }
            const Op op = culpada(p, d);
            if (d.canal || d.disco) {
                para_por_causa_de(p, d, leitura);
                return;
            }
            if (op == alvo) {
                operacao(alvo) = veredito_de(p, d, leitura);
                return;
            }
            if (!tem_veredito(op))
                operacao(op) = veredito_de(p, d, leitura);
            // Every step ran as the model's did, and the release of the
            // lists at the end failed: the program checked its target, and
            // the next ones keep their lists.
            if (d.passo == kNaLiberacao) {
                libera_ao_fim_ = false;
                continue;
            }
            ++cortados;
            outra = op;
        }
        if (cortados == programas.size()) {
            operacao(alvo).motivo =
                console::formata(console::traduz("its tests need {1}, which fails"), {nome_da_operacao(outra)});
        } else if (!tem_veredito(alvo)) {
            operacao(alvo).estado = Estado::passa;
        }
    }

    // Where the list keeps its records, asked of the runner: 0 when it is
    // not a count followed by the records; `respondeu` false when the
    // runner ended or hung before it could say (the module's own doing, in
    // cria_lista or an insertion).
    size_t sonda_dos_dados(bool &respondeu)
    {
        respondeu = false;
        if (runner_que_nao_comecou(o_.milissegundos_por_programa) || !executor_->escreve_linha("sonda"))
            return 0;
        // Lines the module itself wrote into the answers are passed over
        // here: the programs will blame them on the operation that writes.
        std::string linha;
        std::string resto;
        bool esgotou = false;
        for (int lidas = 0; lidas < 64 && executor_->le_linha(linha, o_.milissegundos_por_programa, esgotou); ++lidas) {
            if (autentica(linha, "sonda", nonce_, resto)) {
                respondeu = true;
                const auto d = static_cast<size_t>(std::strtoul(resto.c_str(), nullptr, 10));
                return d == sizeof(int32_t) || d == 2 * sizeof(int32_t) ? d : 0;
            }
        }
        encerra_runner();
        return 0;
    }

    // Without the list's shape, lists are read through tamanho_lista and
    // consulta_lista_pos, which are checked first on their results alone.
    // The first difference of the readers' programs on lists made as
    // `preparo` says; false when there is none.
    bool leitores_falham(Preparo preparo, Programa &caso, Diferenca &d)
    {
        for (const Programa &p : programas_dos_leitores(preparo)) {
            d = compara(p, roda_programa(p, Leitura::nenhuma, o_.milissegundos_por_programa), Leitura::nenhuma);
            if (d.houve) {
                caso = p;
                return true;
            }
        }
        return false;
    }

    // Whether tamanho_lista and consulta_lista_pos read lists right, made
    // with insere_lista_final and then with insere_lista_inicio: when one
    // way gives what the model does, the readers are right and the other
    // insertion is at fault; `preparo_` is then the way that works.
    bool leitores_funcionam()
    {
        Programa caso_final;
        Programa caso_inicio;
        Diferenca final;
        Diferenca inicio;
        const bool falha_final = leitores_falham(Preparo::por_insercoes, caso_final, final);
        if (!falha_final)
            return true;
        const bool falha_inicio = leitores_falham(Preparo::por_insercoes_no_inicio, caso_inicio, inicio);
        if (falha_inicio) {
            operacao(culpada(caso_final, final)) = veredito_de(caso_final, final, Leitura::nenhuma);
            return false;
        }
        Veredito &v = operacao(Op::insere_final);
        v = veredito_de(caso_final, final, Leitura::nenhuma);
        v.motivo = console::formata(console::traduz("lists it makes read wrong, and those insere_lista_inicio makes "
                                                    "read right: {1}"),
                                    {v.motivo});
        preparo_ = Preparo::por_insercoes_no_inicio;
        return true;
    }

    // Every operation's row, when the runner never began: code of the
    // module that runs before main took the program over.
    void runner_tomado()
    {
        runner_tomado_ = true;
        const std::string motivo = console::traduz("the checker's runner never began: code of the module that "
                                                   "runs before main (a constructor) took the program over");
        for (Veredito &v : r_.operacoes)
            v = Veredito{Estado::falha, motivo, {}, {}, {}};
    }

    // The module writes into the checker's answers, or filled its scratch
    // folder: the operation that did is blamed, and no other can be checked
    // (each runner it starts, it writes again; no file can be written).
    void para_por_causa_de(const Programa &p, const Diferenca &d, Leitura leitura)
    {
        const Op op = culpada(p, d);
        operacao(op) = veredito_de(p, d, leitura);
        (d.canal ? canal_invadido_ : disco_cheio_) = true;
        nao_confere_o_resto(console::formata(
            d.canal ? console::traduz("{1} writes into the checker's answers, so no other operation can be checked")
                    : console::traduz("{1} filled the scratch folder, so no other operation can be checked"),
            {nome_da_operacao(op)}));
    }

    void nao_confere_o_resto(const std::string &motivo)
    {
        for (const OperacaoDoModulo &o : operacoes_do_modulo) {
            if (!tem_veredito(o.operacao))
                operacao(o.operacao).motivo = motivo;
        }
    }

    void confere_operacoes()
    {
        if (disco_cheio_) {
            nao_confere_o_resto(console::traduz("the demonstration filled the scratch folder"));
            return;
        }
        if (runner_que_nao_comecou(o_.milissegundos_por_programa)) {
            runner_tomado();
            return;
        }
        bool respondeu = false;
        deslocamento_ = sonda_dos_dados(respondeu);
        const bool pela_memoria = deslocamento_ != 0;
        preparo_ = Preparo::pela_memoria;
        const Leitura leitura = pela_memoria ? Leitura::memoria : Leitura::leitores;
        if (!pela_memoria) {
            if (respondeu) {
                r_.nota = console::traduz("the list is not a count followed by its records in one block, as the "
                                          "checker expects: each list is read through tamanho_lista and "
                                          "consulta_lista_pos");
            }
            preparo_ = Preparo::por_insercoes;
            if (!leitores_funcionam()) {
                nao_confere_o_resto(
                    operacao(Op::cria).estado != Estado::nao_executado
                        ? console::formata(console::traduz("its tests need {1}, which fails"),
                                           {nome_da_operacao(Op::cria)})
                        : console::traduz("its tests read lists through tamanho_lista and consulta_lista_pos, and "
                                          "insere_lista_final makes them: one of them fails"));
                return;
            }
        }
        for (const OperacaoDoModulo &o : operacoes_do_modulo) {
            if (!tem_veredito(o.operacao) && !canal_invadido_ && !disco_cheio_)
                confere_operacao(o.operacao, preparo_, leitura);
        }
    }

    // --- Memory ------------------------------------------------------------

    std::string resumo_do_relato(const std::string &relato) const
    {
        return confere::resumo_do_relato(relato, nome_do_fonte_);
    }

    // The first report found stays; later ones do not replace it. Text without a recognized report
    // has an empty summary and changes nothing, so callers may pass any error file.
    void anota_memoria(const std::string &relato)
    {
        const std::string resumo = resumo_do_relato(relato);
        if (!resumo.empty() && r_.memoria.estado != Estado::falha)
            r_.memoria = Veredito{Estado::falha, resumo, {}, {}, {}};
    }

    // Leaks show when the runner ends: a fresh one runs the programs that
    // create, fill and free lists, then ends.
    void confere_memoria()
    {
        encerra_runner();
        if (runner_tomado_ || canal_invadido_ || disco_cheio_) {
            r_.memoria.motivo = runner_tomado_    ? console::traduz("the checker's runner never began")
                                : canal_invadido_ ? console::traduz("the module writes into the checker's answers")
                                                  : console::traduz("the module filled the scratch folder");
            return;
        }
        const Preparo preparo = preparo_;
        const Leitura leitura = deslocamento_ != 0 ? Leitura::memoria : Leitura::leitores;
        bool terminou = true;
        bool canal = false;
        for (Op op : {Op::libera, Op::insere_final}) {
            for (const Programa &p : programas_para(op, preparo)) {
                const Rodada::Tipo t = roda_programa(p, leitura, o_.milissegundos_por_programa).tipo;
                terminou = terminou && t == Rodada::Tipo::completa;
                canal = t == Rodada::Tipo::canal;
                if (!terminou)
                    break;
            }
            if (!terminou)
                break;
        }
        if (terminou && executor_) {
            const Fim f = executor_->espera(10 * o_.milissegundos_por_programa);
            terminou = f.terminou;
            if (f.status != 0)
                anota_memoria(relatos());
        }
        executor_.reset();
        if (r_.memoria.estado == Estado::falha)
            return;
        r_.memoria.estado = terminou ? Estado::passa : Estado::nao_executado;
        if (!terminou) {
            r_.memoria.motivo = canal ? console::traduz("the module writes into the checker's answers")
                                      : console::traduz("the runs that look for leaks did not finish");
        }
    }

    const Opcoes &o_;
    Caixa caixa_;
    std::string caminho_;
    std::string nome_do_fonte_;
    std::string nonce_;
    size_t deslocamento_ = 0;
    Preparo preparo_ = Preparo::pela_memoria;  // how the programs make their lists
    bool libera_ao_fim_ = true;                // the runner releases a program's lists when it ends
    bool runner_tomado_ = false;               // code of the module took its runner over
    bool canal_invadido_ = false;              // the module wrote into the runner's answers
    bool disco_cheio_ = false;                 // the module filled its scratch folder
    Resultado r_;
    // Empty when no runner is alive. Being declared last, it is destroyed first, while the sandbox
    // settings still exist.
    std::unique_ptr<Processo> executor_;
};

}  // namespace

// Looks at the last dot only and minds case: "a.b.c" is a source, while "a.C" and "a.h" are not.
bool e_fonte(const std::string &nome)
{
    const size_t ponto = nome.rfind('.');
    if (ponto == std::string::npos)
        return false;
    const std::string ext = nome.substr(ponto);
    return ext == ".c" || ext == ".cpp" || ext == ".cc" || ext == ".cxx";
}

// Each call has its own Bancada, so calls share no results or runner. Parallel calls still need
// options with separate scratch folders, as file names inside the folder are fixed.
Resultado confere_submissao(const std::string &caminho, const Opcoes &opcoes)
{
    Bancada b(caminho, opcoes);
    return b.confere();
}

}  // namespace confere
