// SPDX-License-Identifier: MIT
// What the page's tests drive it with besides its controls:
// window.playground, with a way to plant the fault that the check of
// replayed steps must catch.

// `partes`: the calls the tests make (executa, executaRoteiro,
// adicionaArquivo, leArquivo) and the runner's shadow copies (sombras.js).
export function instalaGancho({sombras, ...chamadas})
{
    window.playground = {
        ...chamadas,
        // List `nome`'s shadow copy with its first matricula changed, as a
        // wrong step would leave it; whether there was one to change.
        estragaSombra(nome) {
            const copia = sombras.le(nome);
            if (copia === undefined || copia.length === 0)
                return false;
            sombras.substitui(nome, [[copia[0][0] + 1, ...copia[0].slice(1)], ...copia.slice(1)]);
            return true;
        },
    };
}
