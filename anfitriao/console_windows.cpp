// SPDX-License-Identifier: MIT
// The console read and written in its own UTF-16 characters, which every
// code page and every version of the console shows alike. The C runtime's
// own writes to a console do not: the UCRT (and wine's msvcrt) converts
// them from its locale's code page, one byte a character in the C locale;
// and ReadFile at code page 65001 gives NULs for the letters outside ASCII
// on Windows 10's console.

#include "console_windows.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <io.h>

namespace console {

namespace {

constexpr wchar_t ctrl_z = 0x1a;
constexpr unsigned tamanho_do_cano = 1u << 16;
// A byte that UTF-8 never has: sent through the pipe, it asks the thread to
// say when all that came before it is on the console.
constexpr char marca = '\xff';
constexpr DWORD espera_maxima_ms = 2000;

// The pipe's ends, the console the thread writes, and the event it sets
// when it reaches a mark.
HANDLE leitura_do_cano = INVALID_HANDLE_VALUE;
HANDLE escrita_do_cano = INVALID_HANDLE_VALUE;
HANDLE console_de_saida = INVALID_HANDLE_VALUE;
HANDLE marca_alcancada = nullptr;

bool e_console(HANDLE h)
{
    DWORD modo = 0;
    return GetConsoleMode(h, &modo) != 0;
}

bool continua_caractere(char c)
{
    return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

// How many bytes the character that starts with `c` has (1 for a byte
// that starts none).
size_t bytes_do_caractere(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return b >= 0xf0 ? 4 : b >= 0xe0 ? 3 : b >= 0xc0 ? 2 : 1;
}

// Writes UTF-8 `texto` to the console as UTF-16; a byte that is not UTF-8
// shows as U+FFFD.
void escreve_no_console(const std::string &texto)
{
    if (texto.empty())
        return;
    const int tamanho = static_cast<int>(texto.size());
    const int n = MultiByteToWideChar(CP_UTF8, 0, texto.data(), tamanho, nullptr, 0);
    if (n <= 0)
        return;
    std::wstring largo(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, texto.data(), tamanho, &largo[0], n);
    // Older consoles take a few thousand characters a call.
    constexpr DWORD por_vez = 8192;
    for (size_t feito = 0; feito < largo.size();) {
        DWORD escritos = 0;
        const DWORD pedidos = static_cast<DWORD>(std::min<size_t>(por_vez, largo.size() - feito));
        if (WriteConsoleW(console_de_saida, largo.data() + feito, pedidos, &escritos, nullptr) == 0 || escritos == 0)
            return;
        feito += escritos;
    }
}

// Writes the whole characters that `chegado` begins with, and keeps the
// rest for the bytes to come.
void escreve_os_inteiros(std::string &chegado)
{
    const size_t inteiros = sem_o_ultimo_cortado(chegado);
    escreve_no_console(chegado.substr(0, inteiros));
    chegado.erase(0, inteiros);
}

// The writing thread: what comes through the pipe, whole characters at a
// time, until every end that writes it is closed.
DWORD WINAPI escreve_o_que_chega(void *)
{
    std::string chegado;
    char bytes[4096];
    DWORD n = 0;
    while (ReadFile(leitura_do_cano, bytes, sizeof bytes, &n, nullptr) != 0 && n > 0) {
        const char *de = bytes;
        const char *const fim = bytes + n;
        for (const char *m = std::find(de, fim, marca); m != fim; m = std::find(de, fim, marca)) {
            chegado.append(de, m);
            escreve_os_inteiros(chegado);
            SetEvent(marca_alcancada);
            de = m + 1;
        }
        chegado.append(de, fim);
        escreve_os_inteiros(chegado);
    }
    escreve_no_console(chegado);
    return 0;
}

// When Ctrl-C or the window's closing ends the program (the system's
// handler calls ExitProcess, which stops the thread), what was written
// reaches the console first; then the next handler runs.
BOOL WINAPI esvazia_ao_encerrar(DWORD)
{
    espera_a_saida_chegar_ao_console();
    return FALSE;
}

// Puts `fd` (1 or 2) on the pipe's writing end; the console's own, kept
// aside, or -1 when `fd` is no console.
int desvia(int fd, int escrita)
{
    if (!e_console(GetStdHandle(fd == 1 ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE)))
        return -1;
    std::fflush(fd == 1 ? stdout : stderr);
    const int antes = _dup(fd);
    if (antes < 0 || _dup2(escrita, fd) != 0) {
        if (antes >= 0)
            _close(antes);
        return -1;
    }
    _setmode(fd, _O_TEXT);  // as the console was: line ends in CR LF
    return antes;
}

void devolve(int antes, int fd)
{
    if (antes < 0)
        return;
    _dup2(antes, fd);
    _close(antes);
}

// Closes what prepara_o_escritor opens but the pipe's writing end, which
// its file descriptor closes.
void desfaz_o_escritor()
{
    escrita_do_cano = INVALID_HANDLE_VALUE;
    if (leitura_do_cano != INVALID_HANDLE_VALUE)
        CloseHandle(leitura_do_cano);
    leitura_do_cano = INVALID_HANDLE_VALUE;
    if (marca_alcancada != nullptr)
        CloseHandle(marca_alcancada);
    marca_alcancada = nullptr;
    CloseHandle(console_de_saida);
    console_de_saida = INVALID_HANDLE_VALUE;
}

// What the thread needs: the console, the pipe, the event of the marks.
// The pipe's writing end as a file descriptor; -1, with nothing left open,
// when one cannot be had.
int prepara_o_escritor()
{
    // A handle of its own: moving standard output onto the pipe closes its
    // handle.
    console_de_saida = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, 0, nullptr);
    if (console_de_saida == INVALID_HANDLE_VALUE)
        return -1;
    marca_alcancada = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HANDLE escrita = nullptr;
    if (marca_alcancada == nullptr || CreatePipe(&leitura_do_cano, &escrita, nullptr, tamanho_do_cano) == 0) {
        desfaz_o_escritor();
        return -1;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(escrita), _O_BINARY);
    if (fd < 0) {
        CloseHandle(escrita);
        desfaz_o_escritor();
        return -1;
    }
    escrita_do_cano = escrita;
    return fd;
}

}  // namespace

size_t sem_o_ultimo_cortado(std::string_view texto)
{
    // A character cut short has at most three bytes: its first, two more.
    size_t inicio = texto.size();
    while (inicio > 0 && texto.size() - inicio < 2 && continua_caractere(texto[inicio - 1]))
        --inicio;
    if (inicio == 0)
        return texto.size();
    const size_t ultimo = inicio - 1;
    return texto.size() - ultimo < bytes_do_caractere(texto[ultimo]) ? ultimo : texto.size();
}

SaidaParaOConsole::SaidaParaOConsole()
{
    if (!e_console(GetStdHandle(STD_OUTPUT_HANDLE)) && !e_console(GetStdHandle(STD_ERROR_HANDLE)))
        return;
    escrita_ = prepara_o_escritor();
    if (escrita_ < 0)
        return;
    escritor_ = CreateThread(nullptr, 0, escreve_o_que_chega, nullptr, 0, nullptr);
    if (escritor_ == nullptr) {
        _close(escrita_);
        desfaz_o_escritor();
        return;
    }
    saida_de_antes_ = desvia(1, escrita_);
    erros_de_antes_ = desvia(2, escrita_);
    SetConsoleCtrlHandler(esvazia_ao_encerrar, TRUE);
}

SaidaParaOConsole::~SaidaParaOConsole()
{
    devolve_ao_console();
}

void SaidaParaOConsole::devolve_ao_console()
{
    if (escritor_ == nullptr)
        return;
    SetConsoleCtrlHandler(esvazia_ao_encerrar, FALSE);
    std::fflush(stdout);
    std::fflush(stderr);
    // Closing the last writing end ends the thread, once it has written all.
    devolve(saida_de_antes_, 1);
    devolve(erros_de_antes_, 2);
    escrita_do_cano = INVALID_HANDLE_VALUE;
    _close(escrita_);
    WaitForSingleObject(escritor_, INFINITE);
    CloseHandle(escritor_);
    escritor_ = nullptr;
    desfaz_o_escritor();
}

void espera_a_saida_chegar_ao_console()
{
    if (escrita_do_cano == INVALID_HANDLE_VALUE)
        return;
    std::fflush(stdout);
    std::fflush(stderr);
    DWORD escritos = 0;
    if (WriteFile(escrita_do_cano, &marca, 1, &escritos, nullptr) != 0)
        WaitForSingleObject(marca_alcancada, espera_maxima_ms);
}

bool entrada_e_um_console()
{
    return e_console(GetStdHandle(STD_INPUT_HANDLE));
}

int LeitorDoConsole::le(char *destino, unsigned tamanho)
{
    espera_a_saida_chegar_ao_console();
    while (pendente_.empty()) {
        wchar_t lido[4096];
        DWORD n = 0;
        SetLastError(0);
        if (ReadConsoleW(GetStdHandle(STD_INPUT_HANDLE), lido, sizeof lido / sizeof lido[0], &n, nullptr) == 0) {
            if (GetLastError() == ERROR_OPERATION_ABORTED)
                return 0;
            errno = EIO;
            return -1;
        }
        // As ReadFile does at a console: Ctrl-Z first on a line is the end.
        if (n == 0 || (lidos_.empty() && lido[0] == ctrl_z))
            return 0;
        lidos_.append(lido, n);
        // A character in two halves may be cut between two reads.
        const bool cortado = lidos_.back() >= 0xd800 && lidos_.back() <= 0xdbff;
        const int completos = static_cast<int>(lidos_.size() - (cortado ? 1 : 0));
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, lidos_.data(), completos, nullptr, 0, nullptr, nullptr);
        pendente_.assign(static_cast<size_t>(std::max(bytes, 0)), '\0');
        if (bytes > 0)
            WideCharToMultiByte(CP_UTF8, 0, lidos_.data(), completos, &pendente_[0], bytes, nullptr, nullptr);
        lidos_.erase(0, static_cast<size_t>(completos));
    }
    const size_t dados = std::min<size_t>(tamanho, pendente_.size());
    std::memcpy(destino, pendente_.data(), dados);
    pendente_.erase(0, dados);
    return static_cast<int>(dados);
}

}  // namespace console
