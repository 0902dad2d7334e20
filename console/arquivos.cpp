// SPDX-License-Identifier: MIT
// The host's file system. A save writes a temporary file beside the target,
// flushes it to the disk, then renames it over the target, so the target is
// always either the earlier file or the whole new one.

#include "arquivos.h"
#include "idioma.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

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

// A class file is small; anything larger is not one (and reading, say,
// /dev/zero must end).
constexpr size_t maior_arquivo = size_t{1} << 20;

std::string razao(int erro)
{
    return std::strerror(erro);
}

#ifdef _WIN32

// Converts UTF-8 to UTF-16 for the wide Windows calls: the first conversion, with no buffer, only
// measures, and the second fills. An empty result means either an empty text or a failed
// conversion, which grava takes as an invalid name.
std::wstring largo(const std::string &texto)
{
    if (texto.empty())
        return std::wstring();
    const int n = MultiByteToWideChar(CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()), nullptr, 0);
    if (n <= 0)
        return std::wstring();
    // The source length is passed explicitly, so n counts no terminator; the string supplies its
    // own.
    std::wstring saida(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()), &saida[0], n);
    return saida;
}

std::string razao_do_windows(DWORD erro)
{
    char buffer[256];
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, erro, 0, buffer,
                                   sizeof buffer, nullptr);
    std::string texto(buffer, n);
    // System messages end in a full stop and a line break, which would spoil a sentence built
    // around them. A code with no message leaves n at 0, and its number is shown instead.
    while (!texto.empty() && (texto.back() == '\n' || texto.back() == '\r' || texto.back() == '.'))
        texto.pop_back();
    return texto.empty() ? formata(traduz("error {1}"), {std::to_string(erro)}) : texto;
}

#endif

class Sistema final : public Arquivos {
public:
    bool le(const std::string &caminho, std::string &conteudo, std::string &erro) override
    {
#ifdef _WIN32
        std::FILE *f = _wfopen(largo(caminho).c_str(), L"rb");
#else
        std::FILE *f = std::fopen(caminho.c_str(), "rb");
#endif
        if (f == nullptr) {
            erro = razao(errno);
            return false;
        }
        // Cleared only once the file is open, so a failed open leaves the caller's content as it
        // was.
        conteudo.clear();
        char buffer[8192];
        bool ok = true;
        while (true) {
            const size_t n = std::fread(buffer, 1, sizeof buffer, f);
            conteudo.append(buffer, n);
            // Tested after each block, so at most 1 MiB plus 8192 bytes are held, even from an
            // endless source. A file of exactly 1 MiB passes: 128 full blocks reach the limit
            // without exceeding it, and the next read returns 0.
            if (conteudo.size() > maior_arquivo) {
                erro = traduz("larger than 1 MiB; not a class file");
                ok = false;
                break;
            }
            // A short count means the end of the file or an error, and only ferror tells them
            // apart.
            if (n < sizeof buffer) {
                if (std::ferror(f) != 0) {
                    erro = razao(errno);
                    ok = false;
                }
                break;
            }
        }
        std::fclose(f);
        return ok;
    }

    bool grava(const std::string &caminho, std::string_view conteudo, std::string &erro) override;
};

#ifdef _WIN32

bool Sistema::grava(const std::string &caminho, std::string_view conteudo, std::string &erro)
{
    const std::wstring alvo = largo(caminho);
    if (alvo.empty()) {
        erro = traduz("not a valid file name");
        return false;
    }
    struct _stat64 info;
    // A path that cannot be examined goes on, since a save to a new file has no target yet.
    if (_wstat64(alvo.c_str(), &info) == 0 && (info.st_mode & _S_IFMT) != _S_IFREG) {
        erro = traduz("exists and is not a regular file; not replaced");
        return false;
    }
    // These attributes belong to the name itself, not to what a link leads to.
    const DWORD atributos = GetFileAttributesW(alvo.c_str());
    if (atributos != INVALID_FILE_ATTRIBUTES && (atributos & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        erro = traduz("is a link; not replaced");
        return false;
    }
    // A name of our own beside the target: the process id and a counter.
    std::wstring temporario;
    int fd = -1;
    // Kept between calls, so a later save in this process starts from a name not yet tried.
    static unsigned contador = 0;
    for (int tentativa = 0; tentativa < 100 && fd < 0; ++tentativa) {
        temporario = alvo + L".tmp" + std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(++contador);
        // _O_EXCL makes creation fail when the name is taken, so no existing file is overwritten;
        // only that failure is worth another name. _O_BINARY keeps line feeds from becoming CR LF.
        fd = _wopen(temporario.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        erro = razao(errno);
        return false;
    }
    bool ok = true;
    size_t escrito = 0;
    while (ok && escrito < conteudo.size()) {
        const size_t resto = conteudo.size() - escrito;
        // _write returns an int, so one piece must not exceed what an int can report; 1 GiB fits.
        const unsigned parte = resto > (1u << 30) ? (1u << 30) : static_cast<unsigned>(resto);
        const int n = _write(fd, conteudo.data() + escrito, parte);
        if (n <= 0) {
            erro = n < 0 ? razao(errno) : traduz("nothing written");
            ok = false;
        } else {
            escrito += static_cast<size_t>(n);
        }
    }
    // The content must be on the disk before the rename, or a crash could leave the target's name
    // on an incomplete file.
    if (ok && _commit(fd) != 0) {
        erro = razao(errno);
        ok = false;
    }
    // Closed even after a failure, but an earlier error keeps its message. It comes before the
    // move because Windows does not rename a file held open this way.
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

// write may take only part of what it is given, so the loop goes on from where it stopped; a call
// interrupted by a signal is repeated.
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

bool Sistema::grava(const std::string &caminho, std::string_view conteudo, std::string &erro)
{
    struct stat info;
    // lstat looks at the link itself, where stat would follow it; the rename below would replace
    // the link, not the file it points to.
    const bool existe = ::lstat(caminho.c_str(), &info) == 0;
    if (existe && S_ISLNK(info.st_mode)) {
        erro = traduz("is a symbolic link; not replaced");
        return false;
    }
    if (existe && !S_ISREG(info.st_mode)) {
        erro = traduz("exists and is not a regular file; not replaced");
        return false;
    }
    // errno is still lstat's here. Only ENOENT means the name is free; any other error ends the
    // save before a temporary file exists.
    if (!existe && errno != ENOENT) {
        erro = razao(errno);
        return false;
    }
    // Same folder as the target, because rename cannot cross file systems. mkstemp writes the
    // chosen name over the X's, so this string then names the real file.
    std::string temporario = caminho + ".tmpXXXXXX";
    const int fd = ::mkstemp(&temporario[0]);
    if (fd < 0) {
        erro = razao(errno);
        return false;
    }
    // The new file gets the earlier one's permissions, or those a new file
    // would get (0666 less the umask), not mkstemp's 0600.
    mode_t modo = 0;
    if (existe) {
        modo = info.st_mode & 07777;
    } else {
        // The umask can be read only by setting it, so it is put back at once. With 022, a new
        // file gets 0666 & ~022 = 0644.
        const mode_t mascara = ::umask(0);
        ::umask(mascara);
        modo = 0666 & ~mascara;
    }
    bool ok = escreve_tudo(fd, conteudo, erro);
    // The descriptor stays writable whatever the mode, but a write may clear the set-user-ID bits,
    // so the mode is set after the content.
    if (ok && ::fchmod(fd, modo) != 0) {
        erro = razao(errno);
        ok = false;
    }
    if (ok && ::fsync(fd) != 0) {
        erro = razao(errno);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        erro = razao(errno);
        ok = false;
    }
    if (ok && std::rename(temporario.c_str(), caminho.c_str()) != 0) {
        erro = razao(errno);
        ok = false;
    }
    if (!ok) {
        // A temporary file that is already gone was not left behind.
        if (::unlink(temporario.c_str()) != 0 && errno != ENOENT)
            erro += formata(traduz("; the temporary file {1} was left"), {temporario});
        return false;
    }
    // The rename itself reaches the disk when the folder is synced; a
    // folder that cannot be opened or synced does not undo the save.
    const size_t barra = caminho.rfind('/');
    // "lista.txt" gives ".", "/lista.txt" gives "/" and "turmas/lista.txt" gives "turmas".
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

// Built on the first call and shared by all later ones; the caller does not own it.
Arquivos &arquivos_do_sistema()
{
    static Sistema sistema;
    return sistema;
}

}  // namespace console
