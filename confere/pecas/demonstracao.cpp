// SPDX-License-Identifier: MIT
// The demonstration's entry, linked before the demonstration's own main
// (renamed lista_demo_main): it writes the nonce the checker sent as the
// first line of the output, so that lines a student's code writes before
// main began (a constructor) are seen as such. The output goes out a line
// at a time, so that the lines before a crash still reach the checker.
#include "protocolo.h"

#include <cstdio>

int lista_demo_main();

int main()
{
    char nonce[128] = {};
    if (!protocolo::sozinho() || std::fgets(nonce, sizeof nonce, stdin) == nullptr)
        return 5;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::fputs(nonce, stdout);
    return lista_demo_main();
}
