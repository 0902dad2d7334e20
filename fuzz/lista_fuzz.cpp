// SPDX-License-Identifier: MIT
// Fuzz target: every input is a program of list operations (see
// tests/diferencial.h) run against the std::vector model; any difference
// aborts.

#include "diferencial.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t n)
{
    // Listings are exercised for their memory accesses, not compared, here.
    static std::FILE *const descarte = std::freopen("/dev/null", "w", stdout);
    (void)descarte;

    const std::string falha = diferencial::executa_programa(dados, n);
    if (!falha.empty()) {
        std::fprintf(stderr, "difference from the model: %s\n", falha.c_str());
        std::abort();
    }
    return 0;
}
