// SPDX-License-Identifier: MIT
// Helpers shared by the list tests: building records, comparing them (as
// the reference does), reading a list back through its public interface,
// and capturing what a call prints.
#pragma once

#include "../console/registro.h"
#include "../referencia/comparacao.h"
#include "ListaSequencial.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <filesystem>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

namespace teste {

// The descriptor calls behind the capture of standard output, under the
// names each C library gives them.
#ifdef _WIN32
inline int descritor_de(std::FILE *f)
{
    return _fileno(f);
}
inline int duplica(int fd)
{
    return _dup(fd);
}
inline int duplica_em(int de, int para)
{
    return _dup2(de, para);
}
inline int fecha(int fd)
{
    return _close(fd);
}
#else
inline int descritor_de(std::FILE *f)
{
    return fileno(f);
}
inline int duplica(int fd)
{
    return dup(fd);
}
inline int duplica_em(int de, int para)
{
    return dup2(de, para);
}
inline int fecha(int fd)
{
    return close(fd);
}
#endif

// Where output goes to be thrown away.
#ifdef _WIN32
constexpr const char *dispositivo_nulo = "NUL";
#else
constexpr const char *dispositivo_nulo = "/dev/null";
#endif

// A record of these fields, every other byte zero, padding included (as
// the class file's reader builds one), so that records of the same fields
// are the same bytes. A name too long for the field is cut where it fits.
inline aluno faz_aluno(int32_t mat, const char *nome = "Aluno", float n1 = 1.0f, float n2 = 2.0f, float n3 = 3.0f)
{
    aluno al;
    // cppcheck-suppress memsetClassFloat
    std::memset(&al, 0, sizeof al);
    al.matricula = mat;
    std::memcpy(al.nome, nome, std::min(std::strlen(nome), sizeof al.nome - 1));
    al.n1 = n1;
    al.n2 = n2;
    al.n3 = n3;
    return al;
}

using referencia::bits;
using referencia::iguais;
using referencia::preenchido;

// The whole object representation, padding included.
inline std::array<unsigned char, sizeof(aluno)> bytes_de(const aluno &al)
{
    std::array<unsigned char, sizeof(aluno)> b{};
    std::memcpy(b.data(), &al, sizeof al);
    return b;
}

struct LiberaLista {
    void operator()(Lista *li) const { libera_lista(li); }
};
using ListaPtr = std::unique_ptr<Lista, LiberaLista>;

inline ListaPtr nova_lista()
{
    return ListaPtr(cria_lista());
}

// Every record of the list, read back with consulta_lista_pos: the
// console's own reader.
using console::registros_de;

inline std::vector<int32_t> matriculas(const Lista *li)
{
    const std::vector<aluno> registros = registros_de(li);
    std::vector<int32_t> v(registros.size());
    std::transform(registros.begin(), registros.end(), v.begin(), [](const aluno &al) { return al.matricula; });
    return v;
}

// A list filled with insere_lista_final, one record per number, in order.
inline ListaPtr lista_com(const std::vector<int32_t> &mats)
{
    ListaPtr li = nova_lista();
    for (int32_t m : mats)
        insere_lista_final(li.get(), faz_aluno(m));
    return li;
}

// Runs `f` with standard output sent to `destino`.
template <typename F> void com_stdout_em(std::FILE *destino, F f)
{
    std::fflush(stdout);
    const int original = duplica(descritor_de(stdout));
    duplica_em(descritor_de(destino), descritor_de(stdout));
    f();
    std::fflush(stdout);
    duplica_em(original, descritor_de(stdout));
    fecha(original);
}

// A scratch file opened for update, removed when it is closed; null when it
// cannot be made. Windows' tmpfile() makes its file in the drive's root,
// which a user may not write, under a name that programs running at once
// can be given alike; this one is made in the user's temporary folder,
// under a name of this process's own.
#ifdef _WIN32
inline std::FILE *arquivo_temporario()
{
    static unsigned long feitos = 0;
    std::error_code erro;
    const std::filesystem::path pasta = std::filesystem::temp_directory_path(erro);
    if (erro)
        return nullptr;
    const std::wstring prefixo = L"lista-teste-" + std::to_wstring(_getpid()) + L"-";
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        const std::filesystem::path nome = pasta / (prefixo + std::to_wstring(++feitos) + L".tmp");
        const int fd =
            _wopen(nome.c_str(), _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY | _O_TEMPORARY, _S_IREAD | _S_IWRITE);
        if (fd != -1)
            return _fdopen(fd, "w+b");
        if (errno != EEXIST)
            return nullptr;
    }
    return nullptr;
}
#else
inline std::FILE *arquivo_temporario()
{
    return std::tmpfile();
}
#endif

// Runs `f` and returns the bytes it wrote on standard output.
template <typename F> std::string captura_stdout(F f)
{
    std::FILE *tmp = arquivo_temporario();
    if (tmp == nullptr) {
        f();
        return "<no scratch file to capture standard output in>";
    }
    com_stdout_em(tmp, f);

    std::string saida;
    std::rewind(tmp);
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, tmp)) > 0)
        saida.append(buf, n);
    std::fclose(tmp);
    return saida;
}

}  // namespace teste
