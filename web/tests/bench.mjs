import { abrePagina, fechaNavegador } from './pagina.mjs';
const r = [];
for (let i = 0; i < 7; ++i) {
  const p = await abrePagina({ hash: '#bench' });
  await p.waitForSelector('#medidas[data-mil-ms]');
  r.push(await p.evaluate(() => [document.getElementById('medidas').dataset.prontoMs, document.getElementById('medidas').dataset.milMs]));
  await p.close();
}
console.log(r.map(x => x.join('/')).join('  '));
await fechaNavegador();
