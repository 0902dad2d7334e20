// SPDX-License-Identifier: MIT
// lista: a console over the list module, interactive on a terminal and
// scriptable everywhere else. Every line goes through console::Sessao.

#include "ListaSequencial.h"
#include "arquivos_do_sistema.h"
#include "idioma.h"
#include "idioma_do_ambiente.h"
#include "interrupcao.h"
#include "marca_decimal.h"
#include "sessao.h"
#include "texto.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include "ambiente_windows.h"
#include "console_windows.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#define LISTA_READ _read
#define LISTA_CLOSE _close
#define LISTA_ISATTY _isatty
#else
#include "espera_de_teclas.h"

#include <cwchar>

#include <langinfo.h>
#include <signal.h>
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
                               "Runs the fifteen operations of the ListaSequencial module (a sequential\n"
                               "list of student records) on lists you name, one command a line, and\n"
                               "loads and saves classes as CSV files.\n"
                               "\n"
                               "Reads SCRIPT, or standard input when SCRIPT is absent or '-'. On a terminal,\n"
                               "with no SCRIPT, it asks for commands; type 'ajuda' to see them and 'sair'\n"
                               "to end.\n"
                               "\n"
                               "  --bail     stop at the first refused line\n"
                               "  --echo     print each line read before its result\n"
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

// Whether the character type is the C locale's, which reads bytes, not
// UTF-8 letters.
bool caracteres_do_c()
{
    const char *atual = std::setlocale(LC_CTYPE, nullptr);
    return atual == nullptr || std::strcmp(atual, "C") == 0 || std::strcmp(atual, "POSIX") == 0;
}

// The locale's character type and message language, from the environment;
// numbers stay in the C locale, so that grades read and print alike
// everywhere. A C or POSIX character type (also what a locale that is not
// installed leaves) is taken as UTF-8, as Python does, so that a line
// editor still reads accented letters. False when no UTF-8 locale is
// installed to take it from.
bool usa_o_local_do_ambiente()
{
    std::setlocale(LC_CTYPE, "");
    bool letras_legiveis = true;
    if (caracteres_do_c()) {
        const char *const utf8[] = {"C.UTF-8", "C.utf8", "UTF-8"};
        letras_legiveis = std::any_of(std::begin(utf8), std::end(utf8),
                                      [](const char *nome) { return std::setlocale(LC_CTYPE, nome) != nullptr; });
    }
#ifdef LC_MESSAGES
    std::setlocale(LC_MESSAGES, "");
#endif
    console::usa_idioma(console::idioma_do_ambiente());
    return letras_legiveis;
}

// Ctrl-C at the prompt cancels the line being typed, and stops a command
// that looks at the request (a load), instead of ending the session. A read
// that it interrupts returns, as it is not restarted.
#ifdef _WIN32
BOOL WINAPI ao_ctrl_c(DWORD evento)
{
    if (evento != CTRL_C_EVENT && evento != CTRL_BREAK_EVENT)
        return FALSE;
    console::pede_interrupcao();
    return TRUE;
}

void ctrl_c_nao_encerra()
{
    SetConsoleCtrlHandler(ao_ctrl_c, TRUE);
}
#else
void ao_ctrl_c(int)
{
    console::pede_interrupcao();
    console::acorda_a_espera_de_teclas();
}

void ctrl_c_nao_encerra()
{
    console::prepara_a_espera_de_teclas();
    struct sigaction acao;
    std::memset(&acao, 0, sizeof acao);
    acao.sa_handler = ao_ctrl_c;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = 0;  // without SA_RESTART
    sigaction(SIGINT, &acao, nullptr);
}
#endif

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

// The terminal of an interactive session, set up for it while this lives:
// Ctrl-C does not end the session, and Backspace erases a whole character.
// Input that is no terminal is left as it is.
class Terminal {
public:
    explicit Terminal(bool interativo)
    {
        if (!interativo)
            return;
        ctrl_c_nao_encerra();
#ifndef _WIN32
        utf8_.emplace();
#endif
    }

private:
#ifndef _WIN32
    std::optional<TerminalUtf8> utf8_;
#endif
};

// What reading a line gave.
enum class Leitura {
    linha,
    fim,          // the end of the input, or a read that failed
    interrompida  // Ctrl-C at the prompt: the line typed is dropped
};

#ifdef _WIN32
// A console read that Ctrl-C cut short returns as if at the end of the
// input, or failed, but leaves this reason.
bool leitura_cortada_pelo_ctrl_c()
{
    return GetLastError() == ERROR_OPERATION_ABORTED;
}
#endif

// Lines from a file descriptor, or on Windows from the console, which gives
// what is typed as UTF-8 whatever its code page. read() returns what has
// arrived, so lines from a pipe are run as they come; a NUL byte stays
// inside its line, where the session refuses it. Of a line longer than the
// session runs, one byte more than it runs is kept, which the session
// refuses, and the rest is skipped before the next line: memory stays
// bounded whatever the input.
class LeitorDeLinhas {
public:
    LeitorDeLinhas(int fd, bool interativo, bool do_console) : fd_(fd), interativo_(interativo)
    {
#ifdef _WIN32
        if (do_console)
            console_.emplace();
#else
        static_cast<void>(do_console);
#endif
    }

    // A last line without LF is returned before the end; at a terminal,
    // lines may follow the end. `erro` is set when reading failed.
    Leitura linha(std::string &saida, int &erro)
    {
        saida.clear();
        while (true) {
            while (inicio_ < fim_) {
                if (toma_do_buffer(saida))
                    return Leitura::linha;
            }
#ifdef _WIN32
            SetLastError(0);
#else
            if (interativo_ && !console::espera_o_que_for_digitado(fd_))
                return descarta(saida);
#endif
            const auto n = le_da_fonte();
            if (n < 0 && errno == EINTR) {
                if (console::interrompido())
                    return descarta(saida);
                continue;  // GCOVR_EXCL_LINE: only another signal's handler reaches this
            }
#ifdef _WIN32
            if (n <= 0 && leitura_cortada_pelo_ctrl_c())
                return descarta(saida);
#endif
            if (n <= 0) {
                if (n < 0)
                    erro = errno;  // GCOVR_EXCL_LINE: only a failing read reaches this
                pulando_ = false;
                return saida.empty() ? Leitura::fim : Leitura::linha;
            }
            inicio_ = 0;
            fim_ = static_cast<size_t>(n);
        }
    }

private:
    static constexpr size_t mais_longa = console::maior_linha + 1;

    // Like read(): the bytes read into the buffer, 0 at the end, -1 on failure.
    long le_da_fonte()
    {
#ifdef _WIN32
        if (console_)
            return console_->le(buffer_, sizeof buffer_);
#endif
        return static_cast<long>(LISTA_READ(fd_, buffer_, sizeof buffer_));
    }

    // Moves the buffer's bytes of the line into `saida`, up to its end or the
    // buffer's; true once the line is complete, or long enough to be refused.
    bool toma_do_buffer(std::string &saida)
    {
        const char *de = buffer_ + inicio_;
        const void *lf = std::memchr(de, '\n', fim_ - inicio_);
        const size_t n = lf != nullptr ? static_cast<size_t>(static_cast<const char *>(lf) - de) : fim_ - inicio_;
        if (!pulando_)
            saida.append(de, std::min(n, mais_longa - saida.size()));
        inicio_ += n;
        if (lf != nullptr) {
            ++inicio_;
            const bool pulada = pulando_;
            pulando_ = false;
            return !pulada;
        }
        if (pulando_ || saida.size() < mais_longa)
            return false;
        pulando_ = true;
        return true;
    }

    // A line cut short by Ctrl-C: what was typed goes, with anything read
    // after it.
    Leitura descarta(std::string &saida)
    {
        saida.clear();
        inicio_ = fim_;
        pulando_ = false;
        return Leitura::interrompida;
    }

    int fd_;
    bool interativo_;
#ifdef _WIN32
    std::optional<console::LeitorDoConsole> console_;
#endif
    char buffer_[1 << 16] = {};
    size_t inicio_ = 0;
    size_t fim_ = 0;
    bool pulando_ = false;  // skipping the rest of a line too long to keep
};

// A line as it was read, on standard output, so that a script's output reads
// with each command above what it printed.
void ecoa(const std::string &linha)
{
    std::fwrite(linha.data(), 1, linha.size(), stdout);
    std::putchar('\n');
}

#ifdef LISTA_COM_LIBEDIT
// Set when Ctrl-C cut short the line being edited.
bool linha_cortada = false;

// What libedit reads a key with: one character of the locale, once the
// terminal has it, or EOF at the end of the input and on Ctrl-C. Bytes that
// make no character are dropped, as libedit's own reading drops them.
int tecla_para_o_libedit(FILE *)
{
    std::mbstate_t estado{};
    while (true) {
        char byte = 0;
        const bool digitada = console::espera_o_que_for_digitado(0);
        const ssize_t n = digitada ? ::read(0, &byte, 1) : -1;
        if (!digitada || (n < 0 && errno == EINTR && console::interrompido())) {
            linha_cortada = true;
            return EOF;
        }
        if (n < 0 && errno == EINTR)
            continue;  // GCOVR_EXCL_LINE: only another signal's handler reaches this
        if (n <= 0)
            return EOF;
        wchar_t letra = 0;
        const size_t usados = std::mbrtowc(&letra, &byte, 1, &estado);
        if (usados == static_cast<size_t>(-2))
            continue;
        if (usados == static_cast<size_t>(-1)) {
            estado = std::mbstate_t{};
            continue;
        }
        return static_cast<int>(letra);
    }
}

// One line from libedit, with history. On Ctrl-C the key reader gives
// libedit the end of the input, and what was typed is dropped.
Leitura linha_editada(std::string &saida)
{
    rl_getc_function = tecla_para_o_libedit;
    linha_cortada = false;
    char *lida = readline(prompt);
    if (linha_cortada) {
        std::free(lida);
        return Leitura::interrompida;
    }
    if (lida == nullptr)
        return Leitura::fim;
    saida = lida;
    if (!saida.empty())
        add_history(lida);
    std::free(lida);  // readline allocates the line with malloc
    return Leitura::linha;
}
#endif

// "A", "A and B", "A, B and C".
std::string enumera(const std::vector<std::string> &nomes)
{
    if (nomes.size() < 2)
        return nomes.empty() ? std::string() : nomes[0];
    std::string primeiros = nomes[0];
    for (size_t k = 1; k + 1 < nomes.size(); ++k)
        primeiros += ", " + nomes[k];
    // Translators: the last two of several list names; {1} may be several
    // names separated by commas.
    return console::formata(console::traduz("{1} and {2}"), {primeiros, nomes.back()});
}

// The keys that end the input at the prompt.
#ifdef _WIN32
constexpr const char *tecla_do_fim = "Ctrl-Z Enter";
#else
constexpr const char *tecla_do_fim = "Ctrl-D";
#endif

// At the prompt, leaving with changes that are not saved must be asked for
// twice in a row: the first sair or end of input names the lists that would
// be lost; any other line in between asks afresh.
class Despedida {
public:
    bool pode_sair(const console::Sessao &sessao)
    {
        if (avisada_)
            return true;
        const std::vector<std::string> nomes = sessao.nao_salvas();
        if (nomes.empty())
            return true;
        avisada_ = true;
        std::fputs(console::formata(
                       console::traduz_plural("{1} has changes that are not saved (salva_lista saves a list); sair or "
                                              "{2} again leaves without saving them\n",
                                              "{1} have changes that are not saved (salva_lista saves a list); sair or "
                                              "{2} again leaves without saving them\n",
                                              nomes.size()),
                       {enumera(nomes), tecla_do_fim})
                       .c_str(),
                   stdout);
        return false;
    }

    void outra_linha() { avisada_ = false; }

private:
    bool avisada_ = false;
};

// One line of the input: at the prompt, through the line editor when there
// is one.
Leitura le_linha(bool interativo, LeitorDeLinhas &leitor, std::string &linha, int &erro)
{
    if (!interativo)
        return leitor.linha(linha, erro);
#ifndef _WIN32
    // What woke the last wait, or a Ctrl-C pressed while the last command
    // ran, is not a Ctrl-C for this line.
    console::esquece_os_ctrl_c_anteriores();
#endif
#ifdef LISTA_COM_LIBEDIT
    std::fflush(stdout);
    return linha_editada(linha);
#else
    std::fputs(prompt, stdout);
    std::fflush(stdout);
    return leitor.linha(linha, erro);
#endif
}

// What the command line asks for.
struct Opcoes {
    bool bail = false;
    bool eco = false;
    const char *script = nullptr;  // null: standard input
};

// Whether standard output took everything written to it: the status of an
// option that only prints.
int status_da_saida()
{
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? status_ok : status_recusa;
}

// Reads the command line into `opcoes`. Returns the status to exit with at
// once, when it asked for --help or --version or is wrong; else nothing.
std::optional<int> le_opcoes(int argc, char **argv, Opcoes &opcoes)
{
    bool fim_das_opcoes = false;
    for (int k = 1; k < argc; ++k) {
        const std::string_view arg = argv[k];
        if (!fim_das_opcoes && arg == "--") {
            fim_das_opcoes = true;
        } else if (!fim_das_opcoes && arg == "--help") {
            mostra_ajuda();
            return status_da_saida();
        } else if (!fim_das_opcoes && arg == "--version") {
            mostra_versao();
            return status_da_saida();
        } else if (!fim_das_opcoes && arg == "--bail") {
            opcoes.bail = true;
        } else if (!fim_das_opcoes && arg == "--echo") {
            opcoes.eco = true;
        } else if (!fim_das_opcoes && arg.size() > 1 && arg[0] == '-') {
            return erro_de_uso(console::formata(console::traduz("unrecognized option '{1}'"), {arg}));
        } else if (opcoes.script != nullptr) {
            return erro_de_uso(
                console::formata(console::traduz("more than one script ('{1}' and '{2}')"), {opcoes.script, arg}));
        } else {
            opcoes.script = argv[k];
        }
    }
    if (opcoes.script != nullptr && std::string_view(opcoes.script) == "-")
        opcoes.script = nullptr;
    return std::nullopt;
}

// Where the lines come from: the script, open while this lives, or standard
// input.
class Entrada {
public:
    Entrada() = default;
    ~Entrada()
    {
        if (script_ != nullptr)
            LISTA_CLOSE(fd_);
    }
    Entrada(const Entrada &) = delete;
    Entrada &operator=(const Entrada &) = delete;

    // Opens `script`, or takes standard input (in binary mode) when it is
    // null. Returns the status to exit with at once, a usage error already
    // reported, when the script cannot be read; else nothing.
    std::optional<int> abre(const char *script)
    {
        if (script == nullptr) {
#ifdef _WIN32
            _setmode(0, _O_BINARY);
#endif
            interativa_ = LISTA_ISATTY(0) != 0;
#ifdef _WIN32
            do_console_ = console::entrada_e_um_console();
#endif
            return std::nullopt;
        }
        const int aberto = console::abre_para_ler(script);
        if (aberto < 0) {
            return erro_de_uso(
                console::formata(console::traduz("cannot open '{1}': {2}"), {script, std::strerror(errno)}));
        }
#ifndef _WIN32
        struct stat info;
        if (::fstat(aberto, &info) == 0 && S_ISDIR(info.st_mode)) {
            LISTA_CLOSE(aberto);
            return erro_de_uso(
                console::formata(console::traduz("cannot read '{1}': {2}"), {script, std::strerror(EISDIR)}));
        }
#endif
        script_ = script;
        fd_ = aberto;
        return std::nullopt;
    }

    int fd() const
    {
        return fd_;
    }
    // The input's name in diagnostics.
    const char *nome() const
    {
        return script_ != nullptr ? script_ : "<stdin>";
    }
    // Standard input on a terminal: a person types the lines at a prompt.
    bool interativa() const
    {
        return interativa_;
    }
    // Standard input is a Windows console, read in its own characters.
    bool do_console() const
    {
        return do_console_;
    }

private:
    const char *script_ = nullptr;
    int fd_ = 0;
    bool interativa_ = false;
    bool do_console_ = false;
};

// What a session at the prompt says first.
void da_boas_vindas(bool letras_legiveis)
{
    std::fputs(console::formata(console::traduz("lista {1}: type ajuda to see the commands and sair to end.\n"),
                                {LISTASEQUENCIAL_VERSION})
                   .c_str(),
               stdout);
    if (!letras_legiveis) {
        std::fflush(stdout);
        std::fprintf(stderr, "lista: %s\n",
                     console::traduz("note: letters with accents typed here need a UTF-8 locale, and none "
                                     "is installed (C.UTF-8 is one)"));
    }
}

// The lines of the input, read and run one by one in a session.
class Laco {
public:
    Laco(console::Sessao &sessao, const Opcoes &opcoes, const Entrada &entrada)
        : sessao_(sessao), opcoes_(opcoes), interativo_(entrada.interativa()),
          leitor_(entrada.fd(), entrada.interativa(), entrada.do_console())
    {
    }

    // Runs lines until the end of the input, sair, or (with --bail) a
    // refused line; at the prompt, the end or sair leaves only when no list
    // has unsaved changes or the user asked twice. The status: status_recusa
    // when a line was refused, status_uso when the input could not be read.
    int executa()
    {
        while (true) {
            const Leitura leitura = le_linha(interativo_, leitor_, linha_, erro_de_leitura_);
            if (leitura == Leitura::interrompida) {
                std::putchar('\n');
                despedida_.outra_linha();
                continue;
            }
            if (leitura == Leitura::fim ? !segue_apos_o_fim() : !segue_apos_a_linha())
                break;
        }
        return erro_de_leitura_ != 0 ? status_uso : status_;
    }

    // The error that stopped reading, 0 when none did.
    int erro_de_leitura() const { return erro_de_leitura_; }

private:
    bool segue_apos_o_fim()
    {
        if (!interativo_)
            return false;
        std::putchar('\n');
        return erro_de_leitura_ == 0 && !despedida_.pode_sair(sessao_);
    }

    bool segue_apos_a_linha()
    {
        if (opcoes_.eco)
            ecoa(linha_);
        const console::Desfecho desfecho = sessao_.executa(linha_, ++numero_);
        if (desfecho == console::Desfecho::sair) {
            if (!interativo_ || despedida_.pode_sair(sessao_))
                return false;
        } else {
            despedida_.outra_linha();
        }
        if (desfecho == console::Desfecho::recusado) {
            status_ = status_recusa;
            // At the prompt --bail stops as sair does: not yet while a list
            // has changes that are not saved.
            if (opcoes_.bail && (!interativo_ || despedida_.pode_sair(sessao_)))
                return false;
        }
        if (interativo_)
            std::fflush(stdout);
        return true;
    }

    console::Sessao &sessao_;
    const Opcoes &opcoes_;
    const bool interativo_;
    LeitorDeLinhas leitor_;
    Despedida despedida_;
    std::string linha_;
    long numero_ = 0;
    int erro_de_leitura_ = 0;
    int status_ = status_ok;
};

// Runs the input in a session of its own, which releases every list before
// this returns; the status, as Laco::executa gives it.
int executa_a_entrada(const Opcoes &opcoes, const Entrada &entrada, bool letras_legiveis)
{
    // At the prompt the line a refusal is about was just typed: it needs no
    // place.
    console::Sessao sessao(entrada.interativa() ? "" : entrada.nome(), console::arquivos_do_sistema());
    sessao.usa_marca_decimal(console::marca_decimal_do_ambiente());
    if (entrada.interativa())
        da_boas_vindas(letras_legiveis);
    Laco laco(sessao, opcoes, entrada);
    const int status = laco.executa();
    if (laco.erro_de_leitura() != 0) {
        // GCOVR_EXCL_START: only a failing read reaches this
        std::fflush(stdout);
        const std::string motivo = console::formata(console::traduz("cannot read '{1}': {2}"),
                                                    {entrada.nome(), std::strerror(laco.erro_de_leitura())});
        std::fprintf(stderr, "lista: %s\n", motivo.c_str());
        // GCOVR_EXCL_STOP
    }
    return status;
}

// `status`, or status_recusa instead of success when standard output could
// not take everything written to it, which is then reported.
int com_a_saida_escrita(int status)
{
    errno = 0;
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0)
        return status;
    const int erro = errno;
    if (erro != 0) {
        std::fprintf(
            stderr, "lista: %s\n",
            console::formata(console::traduz("could not write standard output: {1}"), {std::strerror(erro)}).c_str());
    } else {
        std::fprintf(stderr, "lista: %s\n", console::traduz("could not write standard output"));
    }
    return status == status_ok ? status_recusa : status;
}

}  // namespace

int main(int argc, char **argv)
{
#ifdef _WIN32
    // While the program runs, the console shows what it writes whatever the
    // code page; its arguments come in UTF-8 whatever the ANSI code page.
    // cppcheck-suppress unreadVariable
    const console::SaidaParaOConsole saida_para_o_console;
    console::ArgumentosEmUtf8 argumentos(argc, argv);
    argc = argumentos.argc();
    argv = argumentos.argv();
#endif
    const bool letras_legiveis = usa_o_local_do_ambiente();
    Opcoes opcoes;
    if (const std::optional<int> status = le_opcoes(argc, argv, opcoes))
        return *status;
    Entrada entrada;
    if (const std::optional<int> status = entrada.abre(opcoes.script))
        return *status;
    // Set up while the input runs, and restored at the end.
    // cppcheck-suppress unreadVariable
    const Terminal terminal(entrada.interativa());
    return com_a_saida_escrita(executa_a_entrada(opcoes, entrada, letras_legiveis));
}
