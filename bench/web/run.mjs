// The browser figures, from Debian's chromium headless on this machine:
//   node bench/web/run.mjs [--runs N] [--no-desktop]
// - time from navigation to the first drawn menu frame (median of N fresh visits, no cache);
// - download size of the wasm, the js and the asset files, raw and gzip;
// - frame time of the tracing scene at 0, 10,000 and 100,000 stamps (bench.html), beside
//   bench/desktop's BM_Frame_Ours figures from the same run (under xvfb-run) when built.
// Needs the web preset built (build/web) and tests/web's node packages.
import {execFileSync} from 'node:child_process';
import {cpSync, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const {launchBrowser} = await import(path.join(root, 'tests/web/support.mjs'));
const {startServer} = await import(path.join(root, 'platform/web/serve.mjs'));

const args = process.argv.slice(2);
const runs = args.includes('--runs') ? Number(args[args.indexOf('--runs') + 1]) : 5;
const withDesktop = !args.includes('--no-desktop');
const site = path.join(root, 'build/web/site');
const benchDir = path.join(root, 'build/web/bench');

function sizes() {
  const files = (dir) => readdirSync(dir).map((f) => path.join(dir, f));
  const group = (list) => {
    const data = list.map((f) => readFileSync(f));
    return {raw: data.reduce((n, d) => n + d.length, 0),
            gzip: data.reduce((n, d) => n + zlib.gzipSync(d, {level: 9}).length, 0)};
  };
  return {
    wasm: group([path.join(site, 'abc-trail.wasm')]),
    js: group([path.join(site, 'abc-trail.js'), path.join(site, 'loader.js')]),
    data: group(files(path.join(site, 'assets'))
                    .filter((f) => statSync(f).isFile() && !/\.(gz|br)$/.test(f))),  // not the copies
  };
}

const dir = mkdtempSync(path.join(os.tmpdir(), 'abc-bench-'));
cpSync(site, dir, {recursive: true});
for (const f of ['bench.html', 'abc-trail-bench.js', 'abc-trail-bench.wasm'])
  cpSync(path.join(benchDir, f), path.join(dir, f));
const {server, url} = await startServer(dir, 0);
const browser = await launchBrowser();
const result = {sizes: sizes()};
try {
  const firsts = [];
  for (let i = 0; i < runs; ++i) {
    const context = await browser.createBrowserContext();  // nothing cached
    const page = await context.newPage();
    await page.setViewport({width: 1136, height: 640});
    await page.goto(url, {waitUntil: 'load'});
    await page.waitForFunction(() => window.Module && Module.firstFrameAt > 0, {timeout: 60000});
    firsts.push(await page.evaluate(() => Module.firstFrameAt));
    console.error(`visit ${i + 1}: first frame at ${firsts[firsts.length - 1].toFixed(0)} ms`);
    await context.close();
  }
  firsts.sort((a, b) => a - b);
  result.firstFrameMs = {median: firsts[Math.floor(firsts.length / 2)], all: firsts};

  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 1136, height: 640});
  const frames = [];
  const done = new Promise((resolve, reject) => {
    page.on('console', (m) => {
      const t = m.text();
      if (!t.startsWith('{"bench"')) return;
      const line = JSON.parse(t);
      if (line.bench === 'frame') {
        frames.push(line);
        console.error(t);
      }
      if (line.bench === 'done') resolve();
      if (line.bench === 'error') reject(new Error(line.text));
    });
  });
  await page.goto(url + 'bench.html', {waitUntil: 'load'});
  await Promise.race([done, new Promise((_, r) => setTimeout(() => r(new Error('timeout')), 600000))]);
  result.web = frames;
  await context.close();
} finally {
  await browser.close();
  server.closeAllConnections?.();
  server.close();
  rmSync(dir, {recursive: true, force: true});
}

const desktopBench = path.join(root, 'build/default/bench/desktop/desktop_bench');
if (withDesktop && existsSync(desktopBench)) {
  const out = execFileSync('xvfb-run', ['-a', '-s', '-screen 0 1280x800x24', desktopBench,
                                        '--benchmark_filter=BM_Frame_Ours/(0|10000|100000)$',
                                        '--benchmark_format=json'],
                           {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore']});
  result.desktop = JSON.parse(out).benchmarks.map((b) => ({
    stamps: b.stamps, ms: b.real_time, game_ms: b.game_ms, draw_ms: b.draw_ms}));
}

const kb = (n) => (n / 1024).toFixed(1) + ' KiB';
console.log(`first drawn menu frame: ${result.firstFrameMs.median.toFixed(0)} ms after ` +
            `navigation (median of ${runs}: ${result.firstFrameMs.all.map((v) => v.toFixed(0))})`);
for (const [k, v] of Object.entries(result.sizes))
  console.log(`download ${k.padEnd(4)}: ${kb(v.raw)} raw, ${kb(v.gzip)} gzip`);
console.log('tracing frame, ms per frame:');
console.log('  stamps    web (game/draw)         desktop (game/draw)');
for (const w of result.web) {
  const d = (result.desktop || []).find((x) => x.stamps === w.stamps);
  const ds = d ? `${d.ms.toFixed(2)} (${d.game_ms.toFixed(2)}/${d.draw_ms.toFixed(2)})` : '-';
  console.log(`  ${String(w.stamps).padEnd(8)}  ${w.ms.toFixed(2)} (${w.game_ms.toFixed(2)}/` +
              `${w.draw_ms.toFixed(2)})`.padEnd(24) + `  ${ds}`);
}
const w0 = result.web.find((w) => w.stamps === 0), w100k = result.web.find((w) => w.stamps === 100000);
if (w0 && w100k) console.log(`web: 100,000 stamps / empty board = ${(w100k.ms / w0.ms).toFixed(2)}x`);
console.log(JSON.stringify(result));
process.exit(0);  // nothing left to wait for (idle sockets would keep node alive)
