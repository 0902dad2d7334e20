// SPDX-License-Identifier: MIT

#include "espera_de_teclas.h"

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace console {

namespace {

// Read end, write end; -1 before the pipe is made.
int canal[2] = {-1, -1};

bool sem_bloqueio_e_sem_heranca(int fd)
{
    const int estado = ::fcntl(fd, F_GETFL);
    return estado >= 0 && ::fcntl(fd, F_SETFL, estado | O_NONBLOCK) == 0 && ::fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
}

}  // namespace

bool prepara_a_espera_de_teclas()
{
    if (canal[0] >= 0)
        return true;
    int novo[2];
    if (::pipe(novo) != 0)
        return false;  // GCOVR_EXCL_LINE: only a process out of descriptors reaches this
    if (!sem_bloqueio_e_sem_heranca(novo[0]) || !sem_bloqueio_e_sem_heranca(novo[1])) {
        // GCOVR_EXCL_START: fcntl on a pipe just made does not fail
        ::close(novo[0]);
        ::close(novo[1]);
        return false;
        // GCOVR_EXCL_STOP
    }
    canal[0] = novo[0];
    canal[1] = novo[1];
    return true;
}

void acorda_a_espera_de_teclas() noexcept
{
    if (canal[1] < 0)
        return;
    const int salvo = errno;
    const char byte = 0;
    // A full pipe already holds a wake-up: the byte may be dropped.
    [[maybe_unused]] const auto escritos = ::write(canal[1], &byte, 1);
    errno = salvo;
}

void esquece_os_ctrl_c_anteriores() noexcept
{
    if (canal[0] < 0)
        return;
    char lixo[64];
    while (::read(canal[0], lixo, sizeof lixo) > 0) {
    }
}

bool espera_o_que_for_digitado(int fd)
{
    pollfd fontes[2] = {{fd, POLLIN, 0}, {canal[0], POLLIN, 0}};
    const nfds_t quantas = canal[0] >= 0 ? 2 : 1;
    // Another signal (a resized window) only interrupts the wait. Without
    // the pipe, the read that follows is what Ctrl-C interrupts.
    while (::poll(fontes, quantas, -1) < 0) {
        if (errno != EINTR || quantas == 1)
            return true;  // GCOVR_EXCL_LINE: the read that follows reports a failure
    }
    // Ctrl-C drops whatever else was typed with it.
    return (fontes[1].revents & POLLIN) == 0;
}

}  // namespace console
