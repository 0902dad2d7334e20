// SPDX-License-Identifier: MIT
// The request is one flag of the type a signal handler may write.

#include "interrupcao.h"

#include <csignal>

namespace console {

namespace {

volatile std::sig_atomic_t pedida = 0;

}  // namespace

void pede_interrupcao() noexcept
{
    pedida = 1;
}

bool interrompido() noexcept
{
    return pedida != 0;
}

void esquece_interrupcao() noexcept
{
    pedida = 0;
}

}  // namespace console
