/* SPDX-License-Identifier: MIT */
/* Preloaded into lista, this makes every read of standard input start
   10 ms late: a Ctrl-C typed as soon as the last key is echoed then lands
   before the read that would wait for the next key, which is where a
   signal handler's flag alone loses it. */
/* RTLD_NEXT is a GNU extension: the build defines _GNU_SOURCE. unistd.h
   stays out, so that this read() is the only declaration in sight. */
#include <dlfcn.h>
#include <stddef.h>
#include <sys/types.h>
#include <time.h>

ssize_t read(int fd, void *destino, size_t n);

ssize_t read(int fd, void *destino, size_t n)
{
    static ssize_t (*verdadeiro)(int, void *, size_t);
    if (verdadeiro == NULL)
        *(void **)&verdadeiro = dlsym(RTLD_NEXT, "read");
    if (fd == 0) {
        const struct timespec atraso = {0, 10000000};
        nanosleep(&atraso, NULL);
    }
    return verdadeiro(fd, destino, n);
}
