// SPDX-License-Identifier: MIT
// Demonstration of the list: four ordered insertions, a listing, then five
// removals that fill the gap with the last record, each followed by a listing.

#include "ListaSequencial.h"

#include <cstdio>
#include <cstdlib>

namespace {

void imprime_separador()
{
    std::puts("\n\n\n");
}

}  // namespace

int main()
{
    aluno a[4] = {
        {2, "Tomeo", 9.5f, 7.8f, 8.5f},
        {4, "Velmiro", 7.5f, 8.7f, 6.8f},
        {1, "Dalvia", 9.7f, 6.7f, 8.4f},
        {3, "Ilu", 5.7f, 6.1f, 7.4f},
    };

    Lista *li = cria_lista();
    for (int32_t i = 0; i < 4; ++i)
        insere_lista_ordenada(li, a[i]);

    imprime_lista(li);
    imprime_separador();

    for (int32_t i = 0; i < 5; ++i) {
        if (remove_lista_otimizado(li, i) == 0)
            std::puts("Erro");
        imprime_lista(li);
        imprime_separador();
    }

    libera_lista(li);

    // Flushing first keeps our output ahead of whatever the command
    // interpreter writes; a write error must not end in status 0.
    const bool saida_ok = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;

    // Keeps a console window open until a key is pressed; where there is no
    // such command the run simply goes on. The command is a fixed literal.
    const int resultado_pause = std::system("pause");  // NOLINT(cert-env33-c)
    (void)resultado_pause;

    if (!saida_ok) {
        std::fputs("lista_demo: could not write standard output\n", stderr);
        return 1;
    }
    return 0;
}
