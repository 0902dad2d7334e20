// SPDX-License-Identifier: MIT
/* open's mode argument may come with O_TMPFILE, a GNU name. */
#define _GNU_SOURCE /* NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp) */

#include "falhas_teste.h"

#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

/* The linker's --wrap option fixes these names. */
/* NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp) */
int __real_lstat(const char *caminho, struct stat *info);
int __real_faccessat(int pasta, const char *caminho, int modo, int opcoes);
int __real_mkstemp(char *modelo);
int __real_fchown(int fd, uid_t dono, gid_t grupo);
ssize_t __real_write(int fd, const void *dados, size_t n);
int __real_fchmod(int fd, mode_t modo);
int __real_fsync(int fd);
int __real_close(int fd);
int __real_rename(const char *de, const char *para);
int __real_unlink(const char *caminho);
int __real_open(const char *caminho, int opcoes, ...);
int __real_fstat(int fd, struct stat *info);
ssize_t __real_read(int fd, void *destino, size_t n);

// Linked with --wrap=lstat, a call to lstat lands in __wrap_lstat, and __real_lstat reaches the
// library's own; the other names pair up the same way. Only references the linker resolves are
// redirected, so an open that a shared C library makes inside mkstemp is not counted.
int __wrap_lstat(const char *caminho, struct stat *info);
int __wrap_faccessat(int pasta, const char *caminho, int modo, int opcoes);
int __wrap_mkstemp(char *modelo);
int __wrap_fchown(int fd, uid_t dono, gid_t grupo);
ssize_t __wrap_write(int fd, const void *dados, size_t n);
int __wrap_fchmod(int fd, mode_t modo);
int __wrap_fsync(int fd);
int __wrap_close(int fd);
int __wrap_rename(const char *de, const char *para);
int __wrap_unlink(const char *caminho);
int __wrap_open(const char *caminho, int opcoes, ...);
int __wrap_fstat(int fd, struct stat *info);
ssize_t __wrap_read(int fd, void *destino, size_t n);
/* NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp) */

struct falha falhas_plano[FALHA_FUNCOES];
// Indexed by falha_funcao, like the plan. The counts outlive falhas_desarma, so a test can read
// them after its own file work.
long falhas_chamadas[FALHA_FUNCOES];
long falhas_no_disparo[FALHA_FUNCOES];
int falhas_disparou = 0;
size_t falhas_maior_escrita = 0;
void (*falhas_ao_disparar)(void) = NULL;

// While this is 0 each wrapper passes straight through, which keeps a test's preparation and
// checks out of the counts.
static int armado = 0;

// Leaves the plan, the write limit and the handler alone, so they can be set before arming.
void falhas_arma(void)
{
    memset(falhas_chamadas, 0, sizeof falhas_chamadas);
    memset(falhas_no_disparo, 0, sizeof falhas_no_disparo);
    falhas_disparou = 0;
    armado = 1;
}

// The plan is wiped here, so each new run has to plant its faults again; the counts and
// falhas_disparou stay for reading.
void falhas_desarma(void)
{
    armado = 0;
    memset(falhas_plano, 0, sizeof falhas_plano);
    falhas_maior_escrita = 0;
    falhas_ao_disparar = NULL;
}

/* Counts a call of `f`; true when it is the one planted to fail. */
static int falha_agora(enum falha_funcao f)
{
    if (!armado)
        return 0;
    ++falhas_chamadas[f];
    // The count is at least 1 by now, so a plan of 0 never matches. Equality makes a fault fire
    // once per arming: with `chamada` 3, calls 1 and 2 pass, 3 fails and 4 passes again.
    if (falhas_plano[f].chamada != falhas_chamadas[f])
        return 0;
    // Only the first fault takes the snapshot. With rename and unlink both planted at call 1, a
    // rename that fails first records unlink as 0, and the later unlink fault does not overwrite
    // that.
    if (falhas_disparou == 0)
        memcpy(falhas_no_disparo, falhas_chamadas, sizeof falhas_no_disparo);
    ++falhas_disparou;
    // Runs before recusa sets errno, so a handler that changes errno cannot hide the planted one.
    if (falhas_ao_disparar != NULL)
        falhas_ao_disparar();
    return 1;
}

/* A failed call's result: -1, and errno the planted one. */
static int recusa(enum falha_funcao f)
{
    errno = falhas_plano[f].erro;
    return -1;
}

/* What a call cut short passes on: half of what was asked, at least one. */
static size_t em_parte(size_t n)
{
    // 5 gives 2, while 1 stays 1: cut to 0, a read would look like the end of the file. A request
    // for 0 stays 0.
    return n > 1 ? n / 2 : n;
}

int __wrap_lstat(const char *caminho, struct stat *info)
{
    if (falha_agora(FALHA_LSTAT))
        return recusa(FALHA_LSTAT);
    return __real_lstat(caminho, info);
}

int __wrap_faccessat(int pasta, const char *caminho, int modo, int opcoes)
{
    if (falha_agora(FALHA_FACCESSAT))
        return recusa(FALHA_FACCESSAT);
    return __real_faccessat(pasta, caminho, modo, opcoes);
}

int __wrap_mkstemp(char *modelo)
{
    if (falha_agora(FALHA_MKSTEMP))
        return recusa(FALHA_MKSTEMP);
    return __real_mkstemp(modelo);
}

int __wrap_fchown(int fd, uid_t dono, gid_t grupo)
{
    if (falha_agora(FALHA_FCHOWN))
        return recusa(FALHA_FCHOWN);
    return __real_fchown(fd, dono, grupo);
}

ssize_t __wrap_write(int fd, const void *dados, size_t n)
{
    // The limit comes before the halving below: 10000 bytes under a limit of 4096 go out as 4096,
    // 4096 and 1808, and a partial fault on the first call passes 2048. The caller learns of the
    // cut from the returned count.
    if (armado && falhas_maior_escrita > 0 && n > falhas_maior_escrita)
        n = falhas_maior_escrita;
    if (falha_agora(FALHA_WRITE)) {
        if (!falhas_plano[FALHA_WRITE].parcial)
            return recusa(FALHA_WRITE);
        n = em_parte(n);
    }
    return __real_write(fd, dados, n);
}

int __wrap_fchmod(int fd, mode_t modo)
{
    if (falha_agora(FALHA_FCHMOD))
        return recusa(FALHA_FCHMOD);
    return __real_fchmod(fd, modo);
}

int __wrap_fsync(int fd)
{
    if (falha_agora(FALHA_FSYNC))
        return recusa(FALHA_FSYNC);
    return __real_fsync(fd);
}

/* Linux releases the descriptor even when close reports an error. */
int __wrap_close(int fd)
{
    if (falha_agora(FALHA_CLOSE)) {
        (void)__real_close(fd);
        // Set after the real close, whose own errno would otherwise replace the planted one.
        return recusa(FALHA_CLOSE);
    }
    return __real_close(fd);
}

int __wrap_rename(const char *de, const char *para)
{
    if (falha_agora(FALHA_RENAME))
        return recusa(FALHA_RENAME);
    return __real_rename(de, para);
}

int __wrap_unlink(const char *caminho)
{
    if (falha_agora(FALHA_UNLINK)) {
        if (falhas_plano[FALHA_UNLINK].parcial)
            (void)__real_unlink(caminho);
        return recusa(FALHA_UNLINK);
    }
    return __real_unlink(caminho);
}

int __wrap_open(const char *caminho, int opcoes, ...)
{
    mode_t modo = 0;
    // O_TMPFILE includes the O_DIRECTORY bit, so all its bits are compared; a plain test for
    // nonzero would read a mode that an O_DIRECTORY open never passed, which is undefined.
    if ((opcoes & O_CREAT) != 0 || (opcoes & O_TMPFILE) == O_TMPFILE) {
        va_list resto;
        va_start(resto, opcoes);
        modo = (mode_t)va_arg(resto, int);
        va_end(resto);
    }
    if (falha_agora(FALHA_OPEN))
        return recusa(FALHA_OPEN);
    return __real_open(caminho, opcoes, modo);
}

int __wrap_fstat(int fd, struct stat *info)
{
    if (falha_agora(FALHA_FSTAT))
        return recusa(FALHA_FSTAT);
    return __real_fstat(fd, info);
}

ssize_t __wrap_read(int fd, void *destino, size_t n)
{
    if (falha_agora(FALHA_READ)) {
        if (!falhas_plano[FALHA_READ].parcial)
            return recusa(FALHA_READ);
        // Only the request shrinks, so the file offset advances by what was really read and the
        // next call picks up the rest.
        n = em_parte(n);
    }
    return __real_read(fd, destino, n);
}
