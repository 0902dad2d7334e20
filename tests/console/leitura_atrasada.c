/* SPDX-License-Identifier: MIT */
/* Preloaded into lista, this makes every read of standard input start
   10 ms late: a Ctrl-C typed as soon as the last key is echoed then lands
   before the read that would wait for the next key, which is where a
   signal handler's flag alone loses it. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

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
