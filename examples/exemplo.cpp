// SPDX-License-Identifier: MIT
// A C++ program using the list, with the handle owned by a unique_ptr.
#include <ListaSequencial.h>

#include <cstdio>
#include <memory>

namespace {

struct LiberaLista {
    void operator()(Lista *li) const { libera_lista(li); }
};

}  // namespace

int main()
{
    const std::unique_ptr<Lista, LiberaLista> li(cria_lista());
    if (!li) {
        std::fputs("out of memory\n", stderr);
        return 1;
    }

    const aluno turma[] = {
        {3, "Carla", 8.0f, 7.0f, 9.0f},
        {1, "Abel", 5.5f, 6.0f, 7.0f},
        {2, "Bia", 9.0f, 9.5f, 10.0f},
    };
    for (const aluno &al : turma)
        insere_lista_final(li.get(), al);

    aluno al{};
    for (int32_t pos = 1; consulta_lista_pos(li.get(), pos, &al) == 1; ++pos)
        std::printf("%d. %s (%d)\n", static_cast<int>(pos), al.nome, static_cast<int>(al.matricula));

    remove_lista_otimizado(li.get(), 3);  // the last record takes its place
    remove_lista_inicio(li.get());
    std::printf("%d record left, full: %d, empty: %d\n", tamanho_lista(li.get()), lista_cheia(li.get()),
                lista_vazia(li.get()));
    imprime_lista(li.get());
    return 0;
}
