// SPDX-License-Identifier: MIT
// lista-confere: checks a student's own implementation of the module
// against this one, in a sandbox, and reports in the user's language.
#include "idioma.h"
#include "texto.h"
#include "verificacao.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <pwd.h>
#include <string>
#include <unistd.h>

#ifndef LISTA_CONFERE_DADOS
#define LISTA_CONFERE_DADOS ""
#endif
#ifndef LISTA_CONFERE_CC
#define LISTA_CONFERE_CC "cc"
#endif
#ifndef LISTA_CONFERE_CXX
#define LISTA_CONFERE_CXX "c++"
#endif

namespace {

using confere::Estado;
using confere::Veredito;
using console::formata;
using console::traduz;

void escreve(const std::string &texto)
{
    std::fputs(texto.c_str(), stdout);
}

std::string estado(const Veredito &v)
{
    switch (v.estado) {
    case Estado::passa: return traduz("passes");
    case Estado::falha: return traduz("fails");
    case Estado::trava: return traduz("crashes");
    case Estado::nao_termina: return traduz("does not finish");
    case Estado::nao_executado: break;
    }
    return traduz("not run");
}

void escreve_veredito(const std::string &titulo, const Veredito &v, const std::string &pagina)
{
    escreve(console::alinha(titulo, 24) + estado(v) + (v.motivo.empty() ? "" : ": " + v.motivo) + "\n");
    if (!v.referencia.empty() || !v.do_aluno.empty())
        escreve("    " + formata(traduz("the reference gave {1}; yours gave {2}"), {v.referencia, v.do_aluno}) + "\n");
    if (v.caso.empty())
        return;
    escreve("    " + std::string(traduz("shortest case, as lista lines:")) + "\n");
    std::string roteiro;
    for (const std::string &l : v.caso) {
        escreve("      " + l + "\n");
        roteiro += l + "\n";
    }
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
        std::fputs(r.mensagens_do_compilador.c_str(), stderr);
    if (!r.compilou) {
        escreve(formata(traduz("{1}: does not compile; nothing was checked"), {r.arquivo}) + "\n");
        return;
    }
    escreve_veredito(traduz("interface"), r.interface, "");
    for (const std::string &d : r.diferencas_da_interface)
        escreve("    " + d + "\n");
    escreve_veredito(traduz("demonstration"), r.demonstracao, "");
    for (size_t i = 0; i < 15; ++i)
        escreve_veredito(confere::operacoes_do_modulo[i].nome, r.operacoes[i], pagina);
    escreve_veredito(traduz("memory"), r.memoria, "");
    escreve(formata(traduz("{1} of 15 operations pass"), {std::to_string(r.passam())}) + "\n");
}

std::string pasta_dos_dados()
{
    char exe[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0) {
        std::string pasta(exe, static_cast<size_t>(n));
        pasta = pasta.substr(0, pasta.rfind('/'));
        std::string instalada = pasta + "/../share/listasequencial/confere";
        if (access((instalada + "/executor.o").c_str(), R_OK) == 0)
            return instalada;
    }
    return LISTA_CONFERE_DADOS;
}

int remove_entrada(const char *caminho, const struct stat *, int, struct FTW *)
{
    return remove(caminho);
}

void uso()
{
    std::fputs(traduz("usage: lista-confere [--no-sandbox] FILE-OR-FOLDER\n"), stderr);
}

}  // namespace

int main(int argc, char **argv)
{
    console::usa_idioma(console::idioma_pedido(
        {std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")}));
    confere::Opcoes opcoes;
    std::string entrada;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--no-sandbox") {
            opcoes.caixa.sem_bwrap = true;
        } else if (!a.empty() && a[0] != '-' && entrada.empty()) {
            entrada = a;
        } else {
            uso();
            return 2;
        }
    }
    while (entrada.size() > 1 && entrada.back() == '/')
        entrada.pop_back();
    if (entrada.empty()) {
        uso();
        return 2;
    }
    opcoes.dados = {pasta_dos_dados(), LISTA_CONFERE_CC, LISTA_CONFERE_CXX};
    if (geteuid() == 0) {
        const passwd *nobody = getpwnam("nobody");
        opcoes.caixa.usuario = nobody != nullptr ? nobody->pw_uid : 65534;
        opcoes.caixa.grupo = nobody != nullptr ? nobody->pw_gid : 65534;
    }
    const char *tmp = std::getenv("TMPDIR");
    std::string modelo = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/lista-confere.XXXXXX";
    if (mkdtemp(modelo.data()) == nullptr) {
        std::perror("lista-confere");
        return 2;
    }
    opcoes.caixa.pasta = modelo;
    if (geteuid() == 0)
        (void)chown(modelo.c_str(), opcoes.caixa.usuario, opcoes.caixa.grupo);
    std::string falta;
    if (!opcoes.caixa.sem_bwrap && !confere::bwrap_funciona(opcoes.caixa, falta)) {
        std::fputs(formata(traduz("lista-confere: {1} is missing, and student code runs only in its sandbox "
                                  "(install the bubblewrap package, or pass --no-sandbox to run it unconfined)"),
                           {falta})
                       .c_str(),
                   stderr);
        std::fputs("\n", stderr);
        nftw(modelo.c_str(), remove_entrada, 16, FTW_DEPTH | FTW_PHYS);
        return 2;
    }
    const std::string pagina = opcoes.dados.pasta + "/../lista.html";
    const confere::Resultado r = confere::confere_submissao(entrada, opcoes);
    escreve_resultado(r, access(pagina.c_str(), R_OK) == 0 ? pagina : "");
    nftw(modelo.c_str(), remove_entrada, 16, FTW_DEPTH | FTW_PHYS);
    return r.status();
}
