// SPDX-License-Identifier: MIT
#include "verificacao.h"

#include "ListaSequencial.h"
#include "idioma.h"
#include "sonda.h"
#include "texto.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <memory>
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
                      memoria.estado == Estado::passa && passam() == 15;
    return tudo ? 0 : 1;
}

namespace {

using namespace std::string_literals;

std::string le_arquivo(const std::string &caminho)
{
    std::ifstream f(caminho, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

bool copia(const std::string &de, const std::string &para)
{
    std::ifstream f(de, std::ios::binary);
    std::ofstream t(para, std::ios::binary);
    t << f.rdbuf();
    return f.good() && static_cast<bool>(t);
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

// The module's source: the file given, or in a folder its
// ListaSequencial.c(pp), else its one C or C++ file.
std::string fonte_do_modulo(const std::string &caminho)
{
    if (!e_pasta(caminho))
        return caminho;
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

std::vector<std::string> linhas_de(const std::string &texto)
{
    std::vector<std::string> linhas;
    std::istringstream s(texto);
    for (std::string l; std::getline(s, l);)
        linhas.push_back(l);
    return linhas;
}

const char *const kAsan =
    "ASAN_OPTIONS=detect_leaks=1:hard_rss_limit_mb=256:malloc_limit_mb=256:"
    "allocator_may_return_null=1:max_allocation_size_mb=256:halt_on_error=1:symbolize=1:exitcode=86";
// The exit status the sanitizers are given for a report, apart from any
// status the demonstration or the runner has of its own.
constexpr int kStatusDosSanitizadores = 86;
const char *const kUbsan = "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:exitcode=86";

// One submission's scratch folder and what runs in it.
class Bancada {
public:
    Bancada(const std::string &caminho, const Opcoes &opcoes) : o_(opcoes), caixa_(opcoes.caixa), caminho_(caminho)
    {
        caixa_.leituras.push_back(o_.dados.pasta);
        r_.arquivo = fonte_do_modulo(caminho);
    }

    Resultado confere()
    {
        if (r_.arquivo.empty() || !existe(r_.arquivo)) {
            r_.sem_modulo = true;
            r_.arquivo = r_.arquivo.empty() ? caminho_ : r_.arquivo;
            return r_;
        }
        prepara();
        if (!compila())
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

    void prepara()
    {
        const std::string pasta_do_aluno = r_.arquivo.substr(0, r_.arquivo.size() - nome_de(r_.arquivo).size());
        nome_do_fonte_ = nome_de(r_.arquivo);
        copia(r_.arquivo, em(nome_do_fonte_));
        const std::string cabecalho = pasta_do_aluno + "ListaSequencial.h";
        copia(existe(cabecalho) ? cabecalho : o_.dados.pasta + "/ListaSequencial.h", em("ListaSequencial.h"));
        copia(o_.dados.pasta + "/sonda.h", em("sonda.h"));
        copia(o_.dados.pasta + "/sonda.cpp", em("sonda.cpp"));
        if (geteuid() == 0 && caixa_.usuario != 0) {
            for (const char *f : {"", "/ListaSequencial.h", "/sonda.h", "/sonda.cpp"})
                (void)chown((caixa_.pasta + f).c_str(), caixa_.usuario, caixa_.grupo);
            (void)chown(em(nome_do_fonte_).c_str(), caixa_.usuario, caixa_.grupo);
        }
    }

    // A sanitized program reserves its shadow memory: the sanitizers' own
    // limits bound it, not the address space's.
    Fim roda(const std::vector<std::string> &comando, int milissegundos, const std::string &erros = "erros.txt",
             bool sanitizado = false)
    {
        Limites l;
        if (sanitizado)
            l.megabytes_de_memoria = 0;
        return executa(caixa_, l, comando, em(erros), milissegundos, {kAsan, kUbsan});
    }

    bool compila()
    {
        const bool c = nome_do_fonte_.size() > 2 && nome_do_fonte_.substr(nome_do_fonte_.size() - 2) == ".c";
        const Fim f = roda({c ? o_.dados.cc : o_.dados.cxx, "-c", "-g", "-O1", "-fsanitize=address,undefined",
                            "-fno-sanitize-recover=all", "-fno-omit-frame-pointer", "-Wall", "-Wextra", "-I.",
                            nome_do_fonte_, "-o", "aluno.o"},
                           60000, "compilacao.txt");
        r_.mensagens_do_compilador = le_arquivo(em("compilacao.txt"));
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
            const std::vector<std::string> erros = linhas_de(le_arquivo(em("sonda.txt")));
            const auto erro = std::find_if(erros.begin(), erros.end(),
                                           [](const std::string &l) { return l.find("error") != std::string::npos; });
            r_.interface.motivo = erro == erros.end() ? console::traduz("the header does not compile") : *erro;
            return;
        }
        const Fim saida = roda({"./sonda"}, 10000);
        const std::vector<std::string> esperado = linhas_de(sonda::descricao_da_interface());
        const std::vector<std::string> obtido = linhas_de(saida.saida);
        for (size_t i = 0; i < esperado.size(); ++i) {
            if (i >= obtido.size() || obtido[i] != esperado[i]) {
                r_.diferencas_da_interface.push_back(
                    console::formata(console::traduz("expected \"{1}\", found \"{2}\""),
                                     {esperado[i], i < obtido.size() ? obtido[i] : ""}));
            }
        }
        r_.interface.estado = r_.diferencas_da_interface.empty() ? Estado::passa : Estado::falha;
    }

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
        const std::string d = o_.dados.pasta + "/";
        const std::vector<std::string> san = {"-fsanitize=address,undefined"};
        const Fim a = roda({o_.dados.cxx, san[0], d + "executor.o", "aluno.o", "-o", "executor"}, 60000, "ligacao.txt");
        const Fim b = roda({o_.dados.cxx, san[0], d + "demo.o", "aluno.o", "-o", "demo"}, 60000, "ligacao_demo.txt");
        const Fim c = roda({o_.dados.cxx, san[0], d + "demo.o", d + "alocador.o", "aluno.o", "-Wl,--wrap=malloc",
                            "-Wl,--wrap=free", "-o", "demo_sem_memoria"},
                           60000, "ligacao_demo_sem_memoria.txt");
        return a.status == 0 && b.status == 0 && c.status == 0;
    }

    static std::string linha_mostrada(const std::vector<std::string> &linhas, size_t i)
    {
        if (i >= linhas.size())
            return console::traduz("(no line)");
        return linhas[i].empty() ? console::traduz("(an empty line)") : "\"" + linhas[i] + "\"";
    }

    Veredito compara_demo(const std::string &programa, const std::string &esperado)
    {
        // The demonstration runs a few programs' worth of operations.
        const Fim f = roda({"./" + programa}, 5 * o_.milissegundos_por_programa, "erros.txt", true);
        Veredito v;
        if (!f.terminou) {
            v.estado = Estado::nao_termina;
            return v;
        }
        const std::vector<std::string> e = linhas_de(le_arquivo(o_.dados.pasta + "/" + esperado));
        const std::vector<std::string> o = linhas_de(f.saida);
        for (size_t i = 0; i < std::max(e.size(), o.size()); ++i) {
            if (i < e.size() && i < o.size() && e[i] == o[i])
                continue;
            v.estado = f.sinal != 0 || (f.status != 0 && f.status != 1) ? Estado::trava : Estado::falha;
            v.motivo = console::formata(console::traduz("line {1} differs"), {std::to_string(i + 1)});
            v.referencia = linha_mostrada(e, i);
            v.do_aluno = linha_mostrada(o, i);
            anota_memoria(le_arquivo(em("erros.txt")));
            return v;
        }
        // Every line as expected: a report at the end (a leak) is memory's.
        v.estado = f.status == 0 || f.status == kStatusDosSanitizadores ? Estado::passa : Estado::trava;
        if (f.status != 0)
            anota_memoria(le_arquivo(em("erros.txt")));
        return v;
    }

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

    // --- The operations --------------------------------------------------

    enum class Tipo { ok, dif, trava, nao_termina };
    struct Resposta {
        Tipo tipo;
        std::string texto;
    };

    Resposta pergunta(const Programa &p, bool so_resultados, int milissegundos)
    {
        if (!executor_ || !executor_->comecou()) {
            Limites l;
            l.megabytes_de_memoria = 0;
            executor_ = std::make_unique<Processo>(caixa_, l, std::vector<std::string>{"./executor"},
                                                   em("erros_executor.txt"), std::vector<std::string>{kAsan, kUbsan});
        }
        std::string linha;
        bool esgotou = false;
        if (executor_->escreve_linha((so_resultados ? "r " : "") + em_hexadecimal(bytes_de(p))) &&
            executor_->le_linha(linha, milissegundos, esgotou)) {
            if (linha == "ok")
                return {Tipo::ok, ""};
            return {Tipo::dif, linha.substr(4)};
        }
        executor_->encerra();
        executor_.reset();
        if (esgotou)
            return {Tipo::nao_termina, ""};
        const std::string erros = le_arquivo(em("erros_executor.txt"));
        anota_memoria(erros);
        return {Tipo::trava, resumo_do_relato(erros)};
    }

    // The kind of a sanitizer's report and the first place in the student's
    // file, as "kind (file:line)".
    std::string resumo_do_relato(const std::string &relato) const
    {
        static const std::regex tipo_asan("(AddressSanitizer|LeakSanitizer): ([A-Za-z -]+?)( on | \\(|\n)");
        static const std::regex tipo_ubsan(":[0-9]+:[0-9]+: runtime error: ([^\n]*)");
        std::smatch m;
        std::string tipo;
        if (std::regex_search(relato, m, tipo_asan)) {
            tipo = m[2].str() == "detected memory leaks" ? "memory leak" : m[2].str();
        } else if (std::regex_search(relato, m, tipo_ubsan)) {
            tipo = m[1].str();
        }
        if (tipo.empty())
            return "";
        const std::regex lugar(
            "(" + std::regex_replace(nome_do_fonte_, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") + "):([0-9]+)");
        if (std::regex_search(relato, m, lugar))
            tipo += " (" + m[1].str() + ":" + m[2].str() + ")";
        return tipo;
    }

    void anota_memoria(const std::string &relato)
    {
        const std::string resumo = resumo_do_relato(relato);
        if (!resumo.empty() && r_.memoria.estado != Estado::falha)
            r_.memoria = Veredito{Estado::falha, resumo, {}, {}, {}};
    }

    static int passo_da_diferenca(const std::string &texto)
    {
        if (texto.rfind("step ", 0) != 0)
            return -1;
        return static_cast<int>(std::strtol(texto.c_str() + 5, nullptr, 10));
    }

    static Operacao operacao_culpada(const Programa &p, const Resposta &r)
    {
        const int passo = r.tipo == Tipo::dif ? passo_da_diferenca(r.texto) : static_cast<int>(p.size()) - 1;
        if (passo < 0 || passo >= static_cast<int>(p.size()))
            return p.back().operacao;
        const Operacao op = p[static_cast<size_t>(passo)].operacao;
        if (op == diferencial::ENCHE)
            return diferencial::INSERE_FINAL;
        if (op == diferencial::ESVAZIA)
            return diferencial::REMOVE_FINAL;
        return op;
    }

    // The harness's description of a difference, in the user's language;
    // the values the module and the model returned go into `v`.
    static std::string diferenca_descrita(const std::string &texto, Veredito &v)
    {
        static const std::regex devolveu(
            R"(^step [0-9]+: ([a-z_]+) on list ([0-9]) returned (-?[0-9]+), model (-?[0-9]+)$)");
        static const std::regex registro_do_chamador(R"(^step [0-9]+: ([a-z_]+) left a different record)");
        static const std::regex tamanho(R"(^step [0-9]+: size differs from the model on list ([0-9])$)");
        static const std::regex registro(R"(^step [0-9]+: record ([0-9]+) differs on list ([0-9])$)");
        static const std::regex nulo(R"(^step [0-9]+: cria_lista returned NULL$)");
        std::smatch m;
        if (std::regex_search(texto, m, devolveu)) {
            v.do_aluno = m[3].str();
            v.referencia = m[4].str();
            return console::formata(console::traduz("{1} returned a different result"), {m[1].str()});
        }
        if (std::regex_search(texto, m, registro_do_chamador)) {
            return console::formata(console::traduz("{1} left a different record in the caller's variable"),
                                    {m[1].str()});
        }
        if (std::regex_search(texto, m, tamanho)) {
            return console::formata(console::traduz("afterwards, tamanho_lista gives a different size for list {1}"),
                                    {nome_da_lista(m[1].str())});
        }
        if (std::regex_search(texto, m, registro)) {
            return console::formata(console::traduz("afterwards, record {1} of list {2} is a different one"),
                                    {m[1].str(), nome_da_lista(m[2].str())});
        }
        if (std::regex_search(texto, m, nulo))
            return console::traduz("cria_lista returned NULL");
        return texto;
    }

    // The name the console lines give the harness's list `s`.
    static std::string nome_da_lista(const std::string &s)
    {
        return std::string(1, static_cast<char>('a' + std::strtol(s.c_str(), nullptr, 10)));
    }

    Veredito veredito_de(const Programa &p, const Resposta &r) const
    {
        Veredito v;
        v.caso = linhas_do_console(p);
        if (r.tipo == Tipo::nao_termina) {
            v.estado = Estado::nao_termina;
            return v;
        }
        if (r.tipo == Tipo::trava) {
            v.estado = Estado::trava;
            v.motivo = r.texto;
            return v;
        }
        v.estado = Estado::falha;
        v.motivo = diferenca_descrita(r.texto, v);
        return v;
    }

    // How long a program may take while a failure is shrunk: a hang needs
    // only to outlast what a right module takes by far.
    int tempo_para(Tipo tipo) const { return tipo == Tipo::nao_termina ? 300 : o_.milissegundos_por_programa; }

    // The shortest start of `p` that still fails as `tipo` does: a crash or
    // a hang happens at the last step of it.
    Programa inicio_que_falha(const Programa &p, Tipo tipo, bool so_resultados, Resposta &r)
    {
        size_t curto = 1;
        size_t longo = p.size();
        while (curto < longo) {
            const size_t meio = (curto + longo) / 2;
            const Programa inicio(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(meio));
            const Resposta m = pergunta(inicio, so_resultados, tempo_para(tipo));
            if (m.tipo == tipo) {
                longo = meio;
                r = m;
            } else {
                curto = meio + 1;
            }
        }
        return Programa(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(longo));
    }

    // Runs the programs; the first that fails is returned shrunk to a
    // shortest one that fails in the same way at the same operation.
    bool primeira_falha(const std::vector<Programa> &programas, bool so_resultados, Programa &caso, Resposta &resposta)
    {
        for (const Programa &p : programas) {
            Resposta r = pergunta(p, so_resultados, o_.milissegundos_por_programa);
            if (r.tipo == Tipo::ok)
                continue;
            const Tipo tipo = r.tipo;
            Programa inicio = p;
            const int passo = passo_da_diferenca(r.texto);
            if (tipo == Tipo::dif && passo >= 0 && static_cast<size_t>(passo) < p.size()) {
                inicio.resize(static_cast<size_t>(passo) + 1);
            } else if (tipo != Tipo::dif) {
                inicio = inicio_que_falha(p, tipo, so_resultados, r);
            }
            const Operacao culpada = operacao_culpada(inicio, r);
            caso = encolhe(
                inicio,
                [&](const Programa &menor) {
                    if (menor.empty())
                        return false;
                    const Resposta m = pergunta(menor, so_resultados, tempo_para(tipo));
                    const bool igual = m.tipo == tipo && operacao_culpada(menor, m) == culpada;
                    if (igual)
                        r = m;
                    return igual;
                },
                tipo == Tipo::nao_termina ? 6 : 150);
            const int ultimo = passo_da_diferenca(r.texto);
            if (tipo == Tipo::dif && ultimo >= 0 && static_cast<size_t>(ultimo) < caso.size())
                caso.resize(static_cast<size_t>(ultimo) + 1);
            resposta = r;
            return true;
        }
        return false;
    }

    Veredito &operacao(Operacao op)
    {
        for (size_t i = 0; i < 15; ++i) {
            if (operacoes_do_modulo[i].operacao == op)
                return r_.operacoes[i];
        }
        return r_.operacoes[0];
    }

    bool tem_veredito(Operacao op)
    {
        return operacao(op).estado != Estado::nao_executado || !operacao(op).motivo.empty();
    }

    void confere_leitores()
    {
        Programa caso;
        Resposta resposta;
        if (!primeira_falha(programas_dos_leitores(), true, caso, resposta))
            return;
        operacao(operacao_culpada(caso, resposta)) = veredito_de(caso, resposta);
    }

    void confere_operacoes()
    {
        using namespace diferencial;
        confere_leitores();
        std::vector<std::string_view> leitores_que_falham;
        for (Operacao leitor : {CRIA, TAMANHO, CONSULTA_POS}) {
            if (tem_veredito(leitor))
                leitores_que_falham.emplace_back(nome_da_operacao(leitor));
        }
        const std::vector<Operacao> apoio = {INSERE_FINAL, TAMANHO, CONSULTA_POS, LIBERA, ENCHE};
        for (const OperacaoDoModulo &o : operacoes_do_modulo) {
            if (tem_veredito(o.operacao))
                continue;
            if (!leitores_que_falham.empty()) {
                operacao(o.operacao).motivo =
                    console::formata(console::traduz("its programs make and read lists with {1}, which fails"),
                                     {console::alternativas(leitores_que_falham)});
                continue;
            }
            std::vector<Operacao> mistura = apoio;
            if (o.operacao == REMOVE_FINAL)
                mistura.push_back(ESVAZIA);
            Programa caso;
            Resposta resposta;
            if (!primeira_falha(programas_para(o.operacao, mistura), false, caso, resposta)) {
                operacao(o.operacao).estado = Estado::passa;
                continue;
            }
            const Operacao culpada = operacao_culpada(caso, resposta);
            if (culpada != o.operacao && !tem_veredito(culpada))
                operacao(culpada) = veredito_de(caso, resposta);
            if (culpada == o.operacao) {
                operacao(o.operacao) = veredito_de(caso, resposta);
            } else {
                operacao(o.operacao).motivo = console::formata(console::traduz("its programs need {1}, which fails"),
                                                               {nome_da_operacao(culpada)});
            }
        }
    }

    // Leaks show when the runner ends: a fresh one runs the programs that
    // create, fill and free lists, then ends.
    void confere_memoria()
    {
        executor_.reset();
        bool terminou = true;
        for (Operacao op : {diferencial::LIBERA, diferencial::INSERE_FINAL}) {
            for (const Programa &p : programas_para(op, {})) {
                const Tipo t = pergunta(p, false, o_.milissegundos_por_programa).tipo;
                terminou = terminou && t != Tipo::trava && t != Tipo::nao_termina;
                if (!terminou)
                    break;
            }
        }
        if (terminou && executor_) {
            const Fim f = executor_->espera(10 * o_.milissegundos_por_programa);
            terminou = f.terminou;
            if (f.status != 0)
                anota_memoria(le_arquivo(em("erros_executor.txt")));
        }
        executor_.reset();
        if (r_.memoria.estado == Estado::falha)
            return;
        r_.memoria.estado = terminou ? Estado::passa : Estado::nao_executado;
        if (!terminou)
            r_.memoria.motivo = console::traduz("the runs that look for leaks did not finish");
    }

    const Opcoes &o_;
    Caixa caixa_;
    std::string caminho_;
    std::string nome_do_fonte_;
    Resultado r_;
    std::unique_ptr<Processo> executor_;
};

}  // namespace

bool e_fonte(const std::string &nome)
{
    const size_t ponto = nome.rfind('.');
    if (ponto == std::string::npos)
        return false;
    const std::string ext = nome.substr(ponto);
    return ext == ".c" || ext == ".cpp" || ext == ".cc" || ext == ".cxx";
}

Resultado confere_submissao(const std::string &caminho, const Opcoes &opcoes)
{
    Bancada b(caminho, opcoes);
    return b.confere();
}

}  // namespace confere
