import { abrePagina, fechaNavegador } from './pagina.mjs';
const p = await abrePagina({ hash: '' });
const cdp = await p.createCDPSession();
const script = () => {
    const linhas = ['cria_lista A', 'cria_lista B', 'cria_lista C'];
    const operacoes = [
        (i, l) => `insere_lista_ordenada ${l} ${(i * 37) % 101} "Aluno ${i}" 7.5 8 9.25`,
        (i, l) => `insere_lista_final ${l} ${i} Nome${i} 5 6 7`,
        (i, l) => `insere_lista_inicio ${l} ${i} "Nome ${i}" 1 2 3`,
        (i, l) => `consulta_lista_mat ${l} ${i - 3}`,
        (i, l) => `remove_lista_otimizado ${l} ${i - 4}`,
        (i, l) => `consulta_lista_pos ${l} ${(i % 50) + 1}`,
        (i, l) => `remove_lista ${l} ${(i * 37) % 101}`,
        (i, l) => `tamanho_lista ${l}`,
        (i, l) => (i % 40 === 0 ? `remove_lista_inicio ${l}` : `lista_cheia ${l}`),
        (i, l) => (i % 30 === 0 ? `remove_lista_final ${l}` : `lista_vazia ${l}`),
    ];
    for (let i = 0; linhas.length < 1000; ++i) linhas.push(operacoes[i % operacoes.length](i, 'ABC'[i % 3]));
    const t0 = performance.now(); window.playground.executaRoteiro(linhas.join('\n')); void document.body.offsetHeight; return performance.now() - t0;
};
await cdp.send('Tracing.start', { categories: '__metadata,v8.execute,devtools.timeline,disabled-by-default-v8.compile,v8.wasm,disabled-by-default-v8.wasm.detailed', transferMode: 'ReturnAsStream' });
const ms = await p.evaluate(script);
const evs = [];
await new Promise((res) => { cdp.on('Tracing.tracingComplete', async ({ stream }) => { let data = ''; for (;;) { const { data: d, eof } = await cdp.send('IO.read', { handle: stream }); data += d; if (eof) break; } evs.push(...JSON.parse(data).traceEvents); res(); }); cdp.send('Tracing.end'); });
console.log(ms.toFixed(1));
const main = new Set(evs.filter(e => e.ph === 'M' && e.name === 'thread_name' && e.args.name === 'CrRendererMain').map(e => e.tid));
const tot = new Map();
for (const e of evs) if (main.has(e.tid) && e.ph === 'X' && e.dur) tot.set(e.name, (tot.get(e.name) || 0) + e.dur);
console.log([...tot].sort((a, b) => b[1] - a[1]).slice(0, 25).map(([k, v]) => `${(v / 1000).toFixed(1)}ms ${k}`).join('\n'));
await fechaNavegador();
