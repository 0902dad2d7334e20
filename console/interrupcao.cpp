// SPDX-License-Identifier: MIT
// The request is one lock-free atomic flag, which a signal handler may set.

#include "interrupcao.h"

#include <atomic>

namespace console {

namespace {

std::atomic<bool> pedida{false};
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may only touch a lock-free atomic");

}  // namespace

void pede_interrupcao() noexcept
{
    pedida.store(true, std::memory_order_relaxed);
}

bool interrompido() noexcept
{
    return pedida.load(std::memory_order_relaxed);
}

void esquece_interrupcao() noexcept
{
    pedida.store(false, std::memory_order_relaxed);
}

}  // namespace console
