// SPDX-License-Identifier: MIT
// lista-confere: checks a student's own implementation of the module
// against this one, in a sandbox, and reports in the user's language.
#include "argumentos.h"
#include "csv.h"
#include "formato.h"
#include "idioma.h"
#include "idioma_do_ambiente.h"
#include "limpeza.h"
#include "marca_decimal.h"
#include "programas.h"
#include "relatorio.h"
#include "texto.h"
#include "turma.h"
#include "verificacao.h"
#include "visivel.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <exception>
#include <grp.h>
#include <iterator>
#include <mutex>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#ifndef LISTA_CONFERE_DADOS
#define LISTA_CONFERE_DADOS ""
#endif
#ifndef LISTA_CONFERE_DADOS_INSTALADOS
#define LISTA_CONFERE_DADOS_INSTALADOS "../lib/listasequencial/confere"
#endif
#ifndef LISTA_CONFERE_PAGINA
#define LISTA_CONFERE_PAGINA "../share/listasequencial/lista.html"
#endif
#ifndef LISTA_CONFERE_CC
#define LISTA_CONFERE_CC "cc"
#endif
#ifndef LISTA_CONFERE_CXX
#define LISTA_CONFERE_CXX "c++"
#endif

namespace {

using confere::Argumentos;
using confere::Veredito;
using console::formata;
using console::traduz;

// Writes on standard output. A report holds text from the submission's
// side (what its module printed, its path): whatever in it a terminal takes
// as an order is shown escaped.
void escreve(const std::string &texto)
{
    std::fputs(confere::texto_visivel(texto).c_str(), stdout);
}

// What an option that only prints writes; its status says whether standard
// output took it all.
int so_escreve(const std::string &texto)
{
    escreve(texto);
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
}

// A case too long for the screen, whole in a file of the current folder's
// lista-confere-casos/, named after its operation: the file's path, or why
// it could not be written.
std::string escreve_o_caso(const std::string &operacao, const std::string &roteiro)
{
    const std::string pasta = "lista-confere-casos";
    std::string arquivo = pasta + "/" + operacao + ".lista";
    (void)mkdir(pasta.c_str(), 0755);
    std::FILE *f = std::fopen(arquivo.c_str(), "wb");
    const bool escreveu = f != nullptr && std::fwrite(roteiro.data(), 1, roteiro.size(), f) == roteiro.size();
    if (f == nullptr || std::fclose(f) != 0 || !escreveu)
        return formata(traduz("{1} could not be written: {2}"), {arquivo, std::strerror(errno)});
    return arquivo;
}

void escreve_veredito(const std::string &titulo, const Veredito &v, const std::string &pagina)
{
    escreve(console::alinha(titulo, 24) + confere::estado_dito(v.estado) + (v.motivo.empty() ? "" : ": " + v.motivo) +
            "\n");
    if (!v.referencia.empty() || !v.do_aluno.empty())
        escreve("    " + formata(traduz("the reference gave {1}; yours gave {2}"), {v.referencia, v.do_aluno}) + "\n");
    if (v.caso.empty())
        return;
    escreve("    " + std::string(traduz("shortest case, as lista lines:")) + "\n");
    std::string roteiro;
    for (const std::string &l : v.caso)
        roteiro += l + "\n";
    const std::vector<std::string> na_tela = confere::caso_na_tela(v.caso);
    for (const std::string &l : na_tela)
        escreve("      " + l + "\n");
    if (na_tela.size() != v.caso.size())
        escreve("    " + formata(traduz("the whole case: {1}"), {escreve_o_caso(titulo, roteiro)}) + "\n");
    if (pagina.empty())
        return;
    std::string codificado;
    for (const char ch : roteiro) {
        const auto c = static_cast<unsigned char>(ch);
        if ((std::isalnum(c) != 0) || std::strchr("-_.~", c) != nullptr) {
            codificado += static_cast<char>(c);
        } else {
            char b[4];
            std::snprintf(b, sizeof b, "%%%02X", c);
            codificado += b;
        }
    }
    escreve("    file://" + pagina + "#script=" + codificado + "\n");
}

void escreve_resultado(const confere::Resultado &r, const std::string &pagina)
{
    if (!r.mensagens_do_compilador.empty())
        std::fputs(confere::texto_visivel(r.mensagens_do_compilador).c_str(), stderr);
    if (!r.nao_conferido.empty() || r.sem_modulo) {
        escreve(formata(traduz("{1}: {2}; nothing was checked"), {r.arquivo, confere::resumo_da_submissao(r)}) + "\n");
        return;
    }
    if (!r.compilou) {
        escreve(formata(traduz("{1}: does not compile; nothing was checked"), {r.arquivo}) + "\n");
        return;
    }
    escreve_veredito(traduz("interface"), r.interface, "");
    for (const std::string &d : r.diferencas_da_interface)
        escreve("    " + d + "\n");
    escreve_veredito(traduz("demonstration"), r.demonstracao, "");
    for (size_t i = 0; i < std::size(confere::operacoes_do_modulo); ++i)
        escreve_veredito(confere::operacoes_do_modulo[i].nome, r.operacoes[i], pagina);
    escreve_veredito(traduz("memory"), r.memoria, "");
    if (!r.nota.empty())
        escreve(formata(traduz("note: {1}"), {r.nota}) + "\n");
    escreve(confere::resumo_da_submissao(r) + "\n");
}

// The folder of the running program.
std::string pasta_do_programa()
{
    char exe[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
        return "";
    const std::string caminho(exe, static_cast<size_t>(n));
    return caminho.substr(0, caminho.rfind('/'));
}

// The checker's pieces: installed beside the program (in lib/), else those
// of the build tree it was built in.
std::string pasta_dos_dados()
{
    std::string instalada = pasta_do_programa() + "/" + LISTA_CONFERE_DADOS_INSTALADOS;
    if (access((instalada + "/executor.o").c_str(), R_OK) == 0)
        return instalada;
    return LISTA_CONFERE_DADOS;
}

void remove_pasta(const std::string &pasta)
{
    confere::remove_pasta_de_trabalho(pasta);
}

// As root, each sandbox runs as a user of its own: a user id from a range
// far above any account's, that no account and no group has. RLIMIT_NPROC
// counts one user's processes, so no submission, and no teacher, shares its
// count with another.
uid_t usuario_livre()
{
    static std::mutex contas;  // getpwuid and getgrgid share a static buffer
    static unsigned proximo = 0;
    constexpr uid_t base = 1900000000U;
    const std::lock_guard<std::mutex> trava(contas);
    for (;;) {
        const auto uid =
            static_cast<uid_t>(base + (static_cast<unsigned>(getpid()) % 100000U) * 1000U + proximo++ % 1000U);
        if (getpwuid(uid) == nullptr && getgrgid(uid) == nullptr)
            return uid;
    }
}

// The sandbox of one submission: a scratch folder of its own, owned by the
// user that runs the code.
bool nova_caixa(const Argumentos &a, confere::Caixa &caixa)
{
    caixa = confere::Caixa{};
    caixa.sem_bwrap = a.sem_bwrap;
    if (geteuid() == 0) {
        caixa.usuario = usuario_livre();
        caixa.grupo = caixa.usuario;
    }
    if (!confere::nova_pasta_de_trabalho(caixa.usuario, caixa.grupo, caixa.pasta)) {
        std::perror("lista-confere");
        return false;
    }
    return true;
}

bool sandbox_funciona(const Argumentos &a)
{
    confere::Caixa caixa;
    if (a.sem_bwrap || !nova_caixa(a, caixa))
        return a.sem_bwrap;
    std::string motivo;
    const confere::Recusa recusa = confere::recusa_do_bwrap(caixa, motivo);
    remove_pasta(caixa.pasta);
    const std::string dito = confere::texto_visivel(motivo);
    const char *mensagem = nullptr;
    switch (recusa) {
    case confere::Recusa::nenhuma: return true;
    case confere::Recusa::falta:
        mensagem =
            console::para_traduzir("lista-confere: {1} is missing, and student code runs only in its sandbox "
                                   "(install the bubblewrap package, or pass --no-sandbox to run it unconfined)");
        break;
    case confere::Recusa::userns_restrito:
        mensagem = console::para_traduzir(
            "lista-confere: bwrap cannot make its sandbox: this system restricts unprivileged user namespaces "
            "(kernel.apparmor_restrict_unprivileged_userns=1), and bwrap said \"{1}\". Install the AppArmor "
            "profile for bwrap that comes with lista-confere, as lista-confere(1) shows, or pass --no-sandbox to "
            "run student code unconfined");
        break;
    case confere::Recusa::userns_desligado:
        mensagem = console::para_traduzir(
            "lista-confere: bwrap cannot make its sandbox: user namespaces are turned off here, and bwrap said "
            "\"{1}\". Turn them on (sysctl user.max_user_namespaces, kernel.unprivileged_userns_clone), or "
            "pass --no-sandbox to run student code unconfined");
        break;
    case confere::Recusa::outra:
        mensagem =
            console::para_traduzir("lista-confere: bwrap is installed but refuses to make its sandbox here: \"{1}\"");
        break;
    }
    std::fprintf(stderr, "%s\n", formata(traduz(mensagem), {dito}).c_str());
    return false;
}

confere::Resultado confere_em_caixa(const Argumentos &a, const std::string &caminho)
{
    confere::Opcoes opcoes;
    opcoes.dados = {pasta_dos_dados(), LISTA_CONFERE_CC, LISTA_CONFERE_CXX};
    opcoes.milissegundos_por_programa = a.milissegundos;
    opcoes.marca_decimal = console::marca_decimal_para_pessoas();
    confere::Resultado r;
    r.arquivo = caminho;
    if (!nova_caixa(a, opcoes.caixa)) {
        r.nao_conferido = traduz("its scratch folder could not be made");
        return r;
    }
    // The scratch folder goes whatever the check throws.
    struct Pasta {
        std::string caminho;
        ~Pasta() { remove_pasta(caminho); }
    } const pasta{opcoes.caixa.pasta};
    return confere::confere_submissao(caminho, opcoes);
}

// One submission, checked: whatever the check throws, it could not be
// checked, and why.
confere::Resultado confere_uma(const Argumentos &a)
{
    confere::Resultado r;
    r.arquivo = a.entrada;
    try {
        return confere_em_caixa(a, a.entrada);
    } catch (const std::exception &e) {
        r.nao_conferido = e.what();
    } catch (...) {
        r.nao_conferido = traduz("an error of the checker itself");
    }
    return r;
}

// The page, where it is installed: the cases link to it.
std::string pagina_instalada()
{
    const std::string pagina = pasta_do_programa() + "/" + LISTA_CONFERE_PAGINA;
    char real[PATH_MAX] = {};
    return access(pagina.c_str(), R_OK) == 0 && realpath(pagina.c_str(), real) != nullptr ? real : "";
}

// The teacher's dialect: the one whose decimal mark the teacher writes, as
// the console saves a list.
const console::Dialeto &dialeto_do_professor()
{
    const char marca = console::marca_decimal_do_ambiente();
    return *console::dialeto_com_a_marca((marca != '\0' ? marca : *console::marca_decimal_para_pessoas()) == ',' ? ','
                                                                                                                 : '.');
}

// Whether `pasta` is a folder that can be read; errno says why not.
bool pasta_legivel(const std::string &pasta)
{
    DIR *d = opendir(pasta.c_str());
    if (d == nullptr)
        return false;
    closedir(d);
    return true;
}

int confere_a_turma(const Argumentos &a)
{
    const std::vector<confere::Submissao> turma = confere::submissoes_da_turma(a.turma);
    if (turma.empty()) {
        const bool legivel = pasta_legivel(a.turma);
        const std::string porque = legivel ? traduz("no submissions") : std::strerror(errno);
        std::fprintf(stderr, "%s\n",
                     formata(traduz("lista-confere: {1}: {2}"), {confere::numa_linha(a.turma), porque}).c_str());
        return 2;
    }
    const unsigned nucleos = std::max(1U, std::thread::hardware_concurrency());
    const std::vector<confere::Resultado> resultados =
        confere::confere_em_paralelo(turma, a.trabalhadores != 0 ? a.trabalhadores : nucleos,
                                     [&a](const confere::Submissao &s) { return confere_em_caixa(a, s.caminho); });
    const std::string tabela =
        console::escreve_tabela(confere::tabela_da_turma(turma, resultados), dialeto_do_professor());
    std::FILE *f = std::fopen(a.csv.c_str(), "wb");
    const bool escreveu = f != nullptr && std::fwrite(tabela.data(), 1, tabela.size(), f) == tabela.size();
    if (f != nullptr && std::fclose(f) != 0) {
        std::perror(a.csv.c_str());
        return 2;
    }
    if (!escreveu) {
        std::perror(a.csv.c_str());
        return 2;
    }
    escreve(confere::resumo_da_turma(resultados) + "\n");
    escreve(formata(traduz("results table: {1}"), {a.csv}) + "\n");
    const bool todos_passam =
        std::all_of(resultados.begin(), resultados.end(), [](const confere::Resultado &r) { return r.status() == 0; });
    return todos_passam ? 0 : 1;
}

}  // namespace

int main(int argc, char **argv)
{
    confere::prepara_a_limpeza();
    // The system's reasons (strerror) in the user's language too; numbers
    // stay in the C locale.
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_MESSAGES, "");
    console::usa_idioma(console::idioma_do_ambiente());
    Argumentos a;
    const confere::Leitura leitura = confere::le_argumentos(argc, argv, a);
    switch (leitura.pedido) {
    case confere::Pedido::ajuda: return so_escreve(confere::ajuda());
    case confere::Pedido::versao: return so_escreve(confere::versao());
    case confere::Pedido::erro:
        if (!leitura.erro.empty())
            std::fprintf(stderr, "lista-confere: %s\n", leitura.erro.c_str());
        std::fputs(confere::uso().c_str(), stderr);
        return 2;
    case confere::Pedido::conferir: break;
    }
    if (!sandbox_funciona(a))
        return 2;
    if (!a.turma.empty())
        return confere_a_turma(a);
    const confere::Resultado r = confere_uma(a);
    escreve_resultado(r, pagina_instalada());
    return r.status();
}
