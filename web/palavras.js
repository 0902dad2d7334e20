// SPDX-License-Identifier: MIT
// Words and lines as the console reads them back.

// A word written so that the console reads it back as it is: quoted when it
// holds blanks, quotes (the typographic “ ” „ too) or backslashes, or starts
// a comment.
export function comoPalavra(palavra)
{
    if (palavra !== '' && !/[\s"\\“”„]/.test(palavra) && !palavra.startsWith('#'))
        return palavra;
    return `"${palavra.replace(/[\\"]/g, (c) => `\\${c}`)}"`;
}

// A script's lines, with or without carriage returns, and no empty last line.
export function divideLinhas(texto)
{
    const linhas = texto.split('\n').map((l) => (l.endsWith('\r') ? l.slice(0, -1) : l));
    if (linhas.length > 0 && linhas[linhas.length - 1] === '')
        linhas.pop();
    return linhas;
}
