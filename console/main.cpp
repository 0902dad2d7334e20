// SPDX-License-Identifier: MIT
// lista: a console over the list module, interactive on a terminal and
// scriptable everywhere else. Every line goes through console::Sessao.

#include "ListaSequencial.h"
#include "arquivos.h"
#include "idioma.h"
#include "marca_decimal.h"
#include "sessao.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#define LISTA_READ _read
#define LISTA_CLOSE _close
#define LISTA_ISATTY _isatty
#else
#include <fcntl.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#define LISTA_READ ::read
#define LISTA_CLOSE ::close
#define LISTA_ISATTY ::isatty
#endif

#ifdef LISTA_COM_LIBEDIT
#include <editline/readline.h>
#endif

namespace {

constexpr int status_ok = 0;
constexpr int status_recusa = 1;
constexpr int status_uso = 2;

const char prompt[] = "lista> ";

void mostra_ajuda()
{
    std::fputs(console::traduz("Usage: lista [--bail] [--echo] [SCRIPT]\n"
                               "A console over the ListaSequencial list of student records: it runs the\n"
                               "module's fifteen operations on named lists, one command a line, and\n"
                               "loads and saves classes as CSV files.\n"
                               "\n"
                               "Reads SCRIPT, or standard input when SCRIPT is absent or '-'. On a terminal,\n"
                               "with no SCRIPT, it prompts for commands; type 'ajuda' to list them and\n"
                               "'sair' to leave.\n"
                               "\n"
                               "  --bail     stop at the first refused line\n"
                               "  --echo     print each line before what it prints\n"
                               "  --help     display this help and exit\n"
                               "  --version  output version information and exit\n"
                               "\n"
                               "Exit status: 0 when no line was refused, 1 when a line was refused or\n"
                               "standard output could not be written, 2 for a usage error (a bad option,\n"
                               "an unreadable SCRIPT).\n"),
               stdout);
}

void mostra_versao()
{
    std::fputs("lista (ListaSequencial) " LISTASEQUENCIAL_VERSION "\n", stdout);
    std::fputs(console::traduz("License: MIT.\n"), stdout);
}

int erro_de_uso(const std::string &mensagem)
{
    std::fprintf(stderr, "lista: %s\n%s\n", mensagem.c_str(),
                 console::traduz("Try 'lista --help' for more information."));
    return status_uso;
}

// The locale's character type and message language, from the environment;
// numbers stay in the C locale, so that grades read and print alike
// everywhere. When the named locale is not installed but asks for UTF-8,
// C.UTF-8 gives the character type, so that a line editor still reads
// UTF-8 letters.
void usa_o_local_do_ambiente()
{
    if (std::setlocale(LC_CTYPE, "") == nullptr) {
        const char *pedido = std::getenv("LC_ALL");
        if (pedido == nullptr || *pedido == '\0')
            pedido = std::getenv("LC_CTYPE");
        if (pedido == nullptr || *pedido == '\0')
            pedido = std::getenv("LANG");
        if (pedido != nullptr && (std::strstr(pedido, "UTF-8") != nullptr || std::strstr(pedido, "utf8") != nullptr))
            std::setlocale(LC_CTYPE, "C.UTF-8");
    }
#ifdef LC_MESSAGES
    std::setlocale(LC_MESSAGES, "");
#endif
    console::usa_idioma(console::idioma_pedido(
        {std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")}));
}

#ifndef _WIN32
// On a terminal that reads UTF-8, the terminal's own line editing (used
// without libedit) erases a whole character with Backspace when IUTF8 is
// set; the earlier setting comes back at exit.
struct TerminalUtf8 {
    termios antes{};
    bool mudou = false;

    TerminalUtf8()
    {
        const char *codificacao = nl_langinfo(CODESET);
        if (codificacao == nullptr || std::strcmp(codificacao, "UTF-8") != 0 || tcgetattr(0, &antes) != 0 ||
            (antes.c_iflag & IUTF8) != 0)
            return;
        termios depois = antes;
        depois.c_iflag |= IUTF8;
        mudou = tcsetattr(0, TCSANOW, &depois) == 0;
    }
    ~TerminalUtf8()
    {
        if (mudou)
            tcsetattr(0, TCSANOW, &antes);
    }
    TerminalUtf8(const TerminalUtf8 &) = delete;
    TerminalUtf8 &operator=(const TerminalUtf8 &) = delete;
};
#endif

// Lines from a file descriptor. read() returns what has arrived, so lines
// from a pipe are run as they come; a NUL byte stays inside its line, where
// the session refuses it.
class LeitorDeLinhas {
public:
    explicit LeitorDeLinhas(int fd) : fd_(fd) {}

    // False at the end of the input (a last line without LF is returned
    // first); `erro` is set when reading failed.
    bool linha(std::string &saida, int &erro)
    {
        saida.clear();
        while (true) {
            if (inicio_ < fim_) {
                const char *de = buffer_ + inicio_;
                const void *lf = std::memchr(de, '\n', fim_ - inicio_);
                if (lf != nullptr) {
                    const auto n = static_cast<size_t>(static_cast<const char *>(lf) - de);
                    saida.append(de, n);
                    inicio_ += n + 1;
                    return true;
                }
                saida.append(de, fim_ - inicio_);
                inicio_ = fim_;
            }
            if (acabou_)
                return !saida.empty();
            const auto n = LISTA_READ(fd_, buffer_, sizeof buffer_);
            if (n < 0 && errno == EINTR)
                continue;  // GCOVR_EXCL_LINE: only an interrupted read reaches this
            if (n <= 0) {
                if (n < 0)
                    erro = errno;  // GCOVR_EXCL_LINE: only a failing read reaches this
                acabou_ = true;
                continue;
            }
            inicio_ = 0;
            fim_ = static_cast<size_t>(n);
        }
    }

private:
    int fd_;
    char buffer_[1 << 16] = {};
    size_t inicio_ = 0;
    size_t fim_ = 0;
    bool acabou_ = false;
};

// A line as it was read, on standard output, so that a script's output reads
// with each command above what it printed.
void ecoa(const std::string &linha)
{
    std::fwrite(linha.data(), 1, linha.size(), stdout);
    std::putchar('\n');
}

#ifdef LISTA_COM_LIBEDIT
// One line from libedit, with history; false at the end of the input.
bool linha_editada(std::string &saida)
{
    char *lida = readline(prompt);
    if (lida == nullptr)
        return false;
    saida = lida;
    if (!saida.empty())
        add_history(lida);
    std::free(lida);  // readline allocates the line with malloc
    return true;
}
#endif

}  // namespace

int main(int argc, char **argv)
{
    usa_o_local_do_ambiente();
    bool bail = false;
    bool eco = false;
    const char *script = nullptr;
    bool fim_das_opcoes = false;
    for (int k = 1; k < argc; ++k) {
        const std::string_view arg = argv[k];
        if (!fim_das_opcoes && arg == "--") {
            fim_das_opcoes = true;
        } else if (!fim_das_opcoes && arg == "--help") {
            mostra_ajuda();
            return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? status_ok : status_recusa;
        } else if (!fim_das_opcoes && arg == "--version") {
            mostra_versao();
            return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? status_ok : status_recusa;
        } else if (!fim_das_opcoes && arg == "--bail") {
            bail = true;
        } else if (!fim_das_opcoes && arg == "--echo") {
            eco = true;
        } else if (!fim_das_opcoes && arg.size() > 1 && arg[0] == '-') {
            return erro_de_uso(console::formata(console::traduz("unrecognized option '{1}'"), {arg}));
        } else if (script != nullptr) {
            return erro_de_uso(
                console::formata(console::traduz("more than one script ('{1}' and '{2}')"), {script, arg}));
        } else {
            script = argv[k];
        }
    }
    if (script != nullptr && std::string_view(script) == "-")
        script = nullptr;

    int fd = 0;
    if (script != nullptr) {
#ifdef _WIN32
        fd = _open(script, _O_RDONLY | _O_BINARY);
#else
        fd = ::open(script, O_RDONLY | O_CLOEXEC);
#endif
        if (fd < 0) {
            return erro_de_uso(
                console::formata(console::traduz("cannot open '{1}': {2}"), {script, std::strerror(errno)}));
        }
#ifndef _WIN32
        struct stat info;
        if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
            LISTA_CLOSE(fd);
            return erro_de_uso(
                console::formata(console::traduz("cannot read '{1}': {2}"), {script, std::strerror(EISDIR)}));
        }
#endif
    } else {
#ifdef _WIN32
        _setmode(0, _O_BINARY);
#endif
    }
    const bool interativo = script == nullptr && LISTA_ISATTY(0) != 0;
#ifndef _WIN32
    std::optional<TerminalUtf8> terminal;
    if (interativo)
        terminal.emplace();
#endif

    int status = status_ok;
    {
        console::Sessao sessao(script != nullptr ? script : "<stdin>", console::arquivos_do_sistema());
        sessao.usa_marca_decimal(console::marca_decimal_do_ambiente());
        LeitorDeLinhas leitor(fd);
        std::string linha;
        long numero = 0;
        int erro_de_leitura = 0;
        if (interativo) {
            std::fputs(console::formata(console::traduz("lista {1}: type ajuda for the commands, sair to leave.\n"),
                                        {LISTASEQUENCIAL_VERSION})
                           .c_str(),
                       stdout);
        }
        while (true) {
            bool lida = false;
            if (interativo) {
#ifdef LISTA_COM_LIBEDIT
                std::fflush(stdout);
                lida = linha_editada(linha);
#else
                std::fputs(prompt, stdout);
                std::fflush(stdout);
                lida = leitor.linha(linha, erro_de_leitura);
#endif
            } else {
                lida = leitor.linha(linha, erro_de_leitura);
            }
            if (!lida) {
                if (interativo)
                    std::putchar('\n');
                break;
            }
            if (eco)
                ecoa(linha);
            const console::Desfecho desfecho = sessao.executa(linha, ++numero);
            if (desfecho == console::Desfecho::sair)
                break;
            if (desfecho == console::Desfecho::recusado) {
                status = status_recusa;
                if (bail)
                    break;
            }
            if (interativo)
                std::fflush(stdout);
        }
        if (erro_de_leitura != 0) {
            // GCOVR_EXCL_START: only a failing read reaches this
            std::fflush(stdout);
            const std::string motivo =
                console::formata(console::traduz("cannot read '{1}': {2}"),
                                 {script != nullptr ? script : "<stdin>", std::strerror(erro_de_leitura)});
            std::fprintf(stderr, "lista: %s\n", motivo.c_str());
            status = status_uso;
            // GCOVR_EXCL_STOP
        }
    }  // every list is released here
    if (script != nullptr)
        LISTA_CLOSE(fd);

    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        const int erro = errno;
        if (erro != 0) {
            std::fprintf(
                stderr, "lista: %s\n",
                console::formata(console::traduz("could not write standard output: {1}"), {std::strerror(erro)})
                    .c_str());
        } else {
            std::fprintf(stderr, "lista: %s\n", console::traduz("could not write standard output"));
        }
        if (status == status_ok)
            status = status_recusa;
    }
    return status;
}
