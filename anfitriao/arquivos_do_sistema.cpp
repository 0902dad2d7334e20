// SPDX-License-Identifier: MIT
// The host's file system. A save writes a temporary file beside the target,
// flushes it to the disk, then renames it over the target, so the target is
// always either the earlier file or the whole new one. A target that a
// rename would not replace whole (one the user may not write, another
// user's, one with other names) is refused before anything is written. A
// load opens without waiting and reads only a regular file.

#include "arquivos_do_sistema.h"

#include "idioma.h"
#include "interrupcao.h"
#include "texto.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

#ifdef _WIN32
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace console {

namespace {

// The temporary file's name ends so; the X's become a name of its own.
constexpr char sufixo_temporario[] = ".tmpXXXXXX";
constexpr size_t tamanho_do_sufixo = sizeof sufixo_temporario - 1;
// POSIX's smallest limit on a name's length: a name this short fits in any
// folder.
constexpr size_t nome_que_sempre_cabe = 14;

std::string razao(int erro)
{
    return std::strerror(erro);
}

bool recusa(std::string &erro, std::string motivo)
{
    erro = std::move(motivo);
    return false;
}

// Whether `c` continues a character rather than starting one: a UTF-8
// continuation byte, or the second half of a UTF-16 surrogate pair.
template <typename Caractere> bool continua_caractere(Caractere c)
{
    if constexpr (sizeof c == 1) {
        return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
    } else {
        return c >= 0xdc00 && c <= 0xdfff;
    }
}

// The temporary file's name for `caminho`, whose last component starts at
// `inicio`: the same folder, and a last component of the target's first
// characters and the suffix, no longer than the target's own (or than a
// name that fits anywhere), so that it fits wherever the target's name
// fits. A cut never splits a character.
template <typename Caractere>
std::basic_string<Caractere> modelo_temporario(const std::basic_string<Caractere> &caminho, size_t inicio)
{
    const size_t nome = caminho.size() - inicio;
    size_t mantido = std::min(nome, std::max(nome, nome_que_sempre_cabe) - tamanho_do_sufixo);
    while (mantido > 0 && mantido < nome && continua_caractere(caminho[inicio + mantido]))
        --mantido;
    std::basic_string<Caractere> modelo = caminho.substr(0, inicio + mantido);
    for (const char c : std::string_view(sufixo_temporario))
        modelo += static_cast<Caractere>(c);
    return modelo;
}

// Reads with `leia(buffer, tamanho)` (a count, or -1 and errno) until the
// end. After each read it looks whether an interruption was asked for
// meanwhile, and gives up if so: the read a signal cut short, or any other.
template <typename Leitura> bool le_ate_o_fim(Leitura leia, std::string &conteudo, std::string &erro)
{
    conteudo.clear();
    char buffer[8192];
    while (true) {
        const auto n = leia(buffer, sizeof buffer);
        if (interrompido())
            return recusa(erro, traduz("interrupted"));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return recusa(erro, razao(errno));
        if (n == 0)
            return true;
        conteudo.append(buffer, static_cast<size_t>(n));
        if (conteudo.size() > maior_arquivo)
            return recusa(erro, traduz("larger than 1 MiB; not a class file"));
    }
}

// Whether a file of mode `modo` may be loaded: a regular file. A folder is
// refused in the system's words, as reading it would be.
bool carregavel(unsigned modo, std::string &erro)
{
    if ((modo & S_IFMT) == S_IFDIR)
        return recusa(erro, razao(EISDIR));
    if ((modo & S_IFMT) != S_IFREG)
        return recusa(erro, traduz("is not a regular file; not loaded"));
    return true;
}

class Sistema final : public Arquivos {
public:
    bool le(const std::string &caminho, std::string &conteudo, std::string &erro) override;
    bool grava(const std::string &caminho, std::string_view conteudo, std::string &erro) override;
};

#ifdef _WIN32

std::wstring largo(const std::string &texto)
{
    if (texto.empty())
        return std::wstring();
    const int n = MultiByteToWideChar(CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()), nullptr, 0);
    if (n <= 0)
        return std::wstring();
    std::wstring saida(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()), &saida[0], n);
    return saida;
}

// The system's message text, in the user's language, as UTF-8 like every
// other message.
std::string em_utf8(std::wstring_view texto)
{
    if (texto.empty())
        return std::string();
    const int tamanho = static_cast<int>(texto.size());
    const int n = WideCharToMultiByte(CP_UTF8, 0, texto.data(), tamanho, nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return std::string();
    std::string saida(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, texto.data(), tamanho, &saida[0], n, nullptr, nullptr);
    return saida;
}

std::string razao_do_windows(DWORD erro)
{
    wchar_t buffer[256];
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, erro, 0, buffer,
                                   sizeof buffer / sizeof buffer[0], nullptr);
    std::string texto = em_utf8(std::wstring_view(buffer, n));
    while (!texto.empty() && (texto.back() == '\n' || texto.back() == '\r' || texto.back() == '.'))
        texto.pop_back();
    return texto.empty() ? formata(traduz("error {1}"), {std::to_string(erro)}) : texto;
}

// Whether the file has this one name: a rename would leave its other hard
// links with the earlier content.
bool um_so_nome(const std::wstring &alvo, std::string &erro)
{
    const HANDLE arquivo =
        CreateFileW(alvo.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (arquivo == INVALID_HANDLE_VALUE)
        return recusa(erro, razao_do_windows(GetLastError()));
    BY_HANDLE_FILE_INFORMATION info;
    const bool lido = GetFileInformationByHandle(arquivo, &info) != 0;
    const DWORD falha = GetLastError();
    CloseHandle(arquivo);
    if (!lido)
        return recusa(erro, razao_do_windows(falha));
    if (info.nNumberOfLinks > 1)
        return recusa(erro, traduz("has more than one hard link; not replaced"));
    return true;
}

// Whether a save may put a new file in place of `alvo`: there is none, or
// it is a regular file, not a link, writable, with one name.
bool substituivel(const std::wstring &alvo, std::string &erro)
{
    struct _stat64 info;
    if (_wstat64(alvo.c_str(), &info) != 0)
        return true;
    if ((info.st_mode & _S_IFMT) != _S_IFREG)
        return recusa(erro, traduz("exists and is not a regular file; not replaced"));
    const DWORD atributos = GetFileAttributesW(alvo.c_str());
    if (atributos != INVALID_FILE_ATTRIBUTES && (atributos & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        return recusa(erro, traduz("is a link; not replaced"));
    if (atributos != INVALID_FILE_ATTRIBUTES && (atributos & FILE_ATTRIBUTE_READONLY) != 0)
        return recusa(erro, traduz("is read-only for you; not replaced"));
    return um_so_nome(alvo, erro);
}

// Gives the model's trailing X's letters and digits of their own, from the
// process id and a counter.
void preenche_xs(std::wstring &modelo, unsigned long long semente)
{
    static const wchar_t algarismos[] = L"0123456789abcdefghijklmnopqrstuvwxyz";
    for (size_t i = modelo.size() - 6; i < modelo.size(); ++i) {
        modelo[i] = algarismos[semente % 36];
        semente /= 36;
    }
}

// Creates the temporary file beside `alvo`; returns its descriptor, or -1
// with errno set.
int cria_temporario(const std::wstring &alvo, std::wstring &temporario)
{
    static unsigned long long contador = 0;
    const size_t barra = alvo.find_last_of(L"\\/:");
    const std::wstring modelo = modelo_temporario(alvo, barra == std::wstring::npos ? 0 : barra + 1);
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        temporario = modelo;
        preenche_xs(temporario, GetCurrentProcessId() * 7919ull + ++contador * 104729ull + GetTickCount64());
        const int fd = _wopen(temporario.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool Sistema::le(const std::string &caminho, std::string &conteudo, std::string &erro)
{
    if (!nome_de_arquivo_aceito(caminho, erro))
        return false;
    const int fd = _wopen(largo(caminho).c_str(), _O_RDONLY | _O_BINARY);
    if (fd < 0)
        return recusa(erro, razao(errno));
    struct _stat64 info;
    bool ok = _fstat64(fd, &info) == 0 || recusa(erro, razao(errno));
    ok = ok && carregavel(static_cast<unsigned>(info.st_mode), erro);
    ok = ok && le_ate_o_fim([fd](char *destino, size_t n) { return _read(fd, destino, static_cast<unsigned>(n)); },
                            conteudo, erro);
    _close(fd);
    return ok;
}

bool Sistema::grava(const std::string &caminho, std::string_view conteudo, std::string &erro)
{
    if (!nome_de_arquivo_aceito(caminho, erro))
        return false;
    const std::wstring alvo = largo(caminho);
    if (alvo.empty()) {
        erro = traduz("not a valid file name");
        return false;
    }
    if (!substituivel(alvo, erro))
        return false;
    std::wstring temporario;
    const int fd = cria_temporario(alvo, temporario);
    if (fd < 0) {
        erro = razao(errno);
        return false;
    }
    bool ok = true;
    size_t escrito = 0;
    while (ok && escrito < conteudo.size()) {
        const size_t resto = conteudo.size() - escrito;
        const unsigned parte = resto > (1u << 30) ? (1u << 30) : static_cast<unsigned>(resto);
        const int n = _write(fd, conteudo.data() + escrito, parte);
        if (n <= 0) {
            erro = n < 0 ? razao(errno) : traduz("nothing written");
            ok = false;
        } else {
            escrito += static_cast<size_t>(n);
        }
    }
    if (ok && _commit(fd) != 0) {
        erro = razao(errno);
        ok = false;
    }
    if (_close(fd) != 0 && ok) {
        erro = razao(errno);
        ok = false;
    }
    if (ok && MoveFileExW(temporario.c_str(), alvo.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        erro = razao_do_windows(GetLastError());
        ok = false;
    }
    if (!ok)
        _wunlink(temporario.c_str());
    return ok;
}

#else

bool escreve_tudo(int fd, std::string_view conteudo, std::string &erro)
{
    size_t escrito = 0;
    while (escrito < conteudo.size()) {
        const ssize_t n = ::write(fd, conteudo.data() + escrito, conteudo.size() - escrito);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            erro = razao(errno);
            return false;
        }
        escrito += static_cast<size_t>(n);
    }
    return true;
}

// Whether a save may rename a new file over the earlier one, `info` its
// lstat: a regular file that the user may write, with this one name.
bool substituivel(const std::string &caminho, const struct stat &info, std::string &erro)
{
    if (S_ISLNK(info.st_mode))
        return recusa(erro, traduz("is a symbolic link; not replaced"));
    if (!S_ISREG(info.st_mode))
        return recusa(erro, traduz("exists and is not a regular file; not replaced"));
    // The rename would give the new content to this name only, and a write
    // in place could not be all or nothing.
    if (info.st_nlink > 1)
        return recusa(erro, traduz("has more than one hard link; not replaced"));
    // A writable folder lets a rename replace a file its user may not write.
    if (::faccessat(AT_FDCWD, caminho.c_str(), W_OK, AT_EACCESS) != 0)
        return recusa(erro, errno == EACCES ? traduz("is read-only for you; not replaced") : razao(errno));
    return true;
}

// Gives the new file the earlier one's owner and group. A save that cannot
// is refused rather than handing the file to the saver: its owner could no
// longer write it, or a group of the saver's could read it.
bool mantem_dono(int fd, const struct stat &info, std::string &erro)
{
    if (::fchown(fd, info.st_uid, info.st_gid) == 0)
        return true;
    if (errno != EPERM)
        return recusa(erro, razao(errno));
    return recusa(erro, info.st_uid != ::geteuid() ? traduz("belongs to another user; not replaced")
                                                   : traduz("belongs to a group you are not in; not replaced"));
}

// The permissions of the new file: the earlier one's, or those a new file
// would get (0666 less the umask), not mkstemp's 0600.
mode_t modo_do_novo(bool existe, const struct stat &info)
{
    if (existe)
        return info.st_mode & 07777;
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    return 0666 & ~mascara;
}

bool Sistema::le(const std::string &caminho, std::string &conteudo, std::string &erro)
{
    if (!nome_de_arquivo_aceito(caminho, erro))
        return false;
    // Opening a FIFO would wait for a writer; O_NONBLOCK does not change how
    // a regular file reads.
    const int fd = ::open(caminho.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return recusa(erro, razao(errno));
    struct stat info;
    bool ok = ::fstat(fd, &info) == 0 || recusa(erro, razao(errno));
    ok = ok && carregavel(static_cast<unsigned>(info.st_mode), erro);
    ok = ok && le_ate_o_fim([fd](char *destino, size_t n) { return ::read(fd, destino, n); }, conteudo, erro);
    // Nothing was written: a failed close loses nothing.
    ::close(fd);
    return ok;
}

bool Sistema::grava(const std::string &caminho, std::string_view conteudo, std::string &erro)
{
    if (!nome_de_arquivo_aceito(caminho, erro))
        return false;
    struct stat info;
    const bool existe = ::lstat(caminho.c_str(), &info) == 0;
    if (!existe && errno != ENOENT)
        return recusa(erro, razao(errno));
    if (existe && !substituivel(caminho, info, erro))
        return false;
    const size_t barra = caminho.rfind('/');
    std::string temporario = modelo_temporario(caminho, barra == std::string::npos ? 0 : barra + 1);
    const int fd = ::mkstemp(&temporario[0]);
    if (fd < 0)
        return recusa(erro, razao(errno));
    bool ok = !existe || mantem_dono(fd, info, erro);
    ok = ok && escreve_tudo(fd, conteudo, erro);
    if (ok && ::fchmod(fd, modo_do_novo(existe, info)) != 0)
        ok = recusa(erro, razao(errno));
    if (ok && ::fsync(fd) != 0)
        ok = recusa(erro, razao(errno));
    if (::close(fd) != 0 && ok)
        ok = recusa(erro, razao(errno));
    if (ok && std::rename(temporario.c_str(), caminho.c_str()) != 0)
        ok = recusa(erro, razao(errno));
    if (!ok) {
        // A temporary file that is already gone was not left behind.
        if (::unlink(temporario.c_str()) != 0 && errno != ENOENT)
            erro += formata(traduz("; the temporary file {1} could not be deleted (you may delete it)"), {temporario});
        return false;
    }
    // The rename itself reaches the disk when the folder is synced; a
    // folder that cannot be opened or synced does not undo the save.
    const std::string pasta = barra == std::string::npos ? "." : barra == 0 ? "/" : caminho.substr(0, barra);
    const int dir = ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

#endif

}  // namespace

Arquivos &arquivos_do_sistema()
{
    static Sistema sistema;
    return sistema;
}

int abre_para_ler(const char *nome)
{
#ifdef _WIN32
    return _wopen(largo(nome).c_str(), _O_RDONLY | _O_BINARY);
#else
    return ::open(nome, O_RDONLY | O_CLOEXEC);
#endif
}

}  // namespace console
