// The browser figures, from Debian's chromium headless on this machine:
//   node bench/web/run.mjs [--runs N]
// - time from navigation to the first drawn menu frame (median of N fresh visits, no cache);
// - download size of the wasm, the js and the asset files, raw and gzip.
// Presented frames (menu, card, tracing with stamps, beside the one-quad limit): frames.mjs.
// Needs the web preset built (build/web) and tests/web's node packages.
import {cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync} from 'node:fs';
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
const site = path.join(root, 'build/web/site');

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
} finally {
  await browser.close();
  server.closeAllConnections?.();
  server.close();
  rmSync(dir, {recursive: true, force: true});
}

const kb = (n) => (n / 1024).toFixed(1) + ' KiB';
console.log(`first drawn menu frame: ${result.firstFrameMs.median.toFixed(0)} ms after ` +
            `navigation (median of ${runs}: ${result.firstFrameMs.all.map((v) => v.toFixed(0))})`);
for (const [k, v] of Object.entries(result.sizes))
  console.log(`download ${k.padEnd(4)}: ${kb(v.raw)} raw, ${kb(v.gzip)} gzip`);
console.log(JSON.stringify(result));
process.exit(0);  // nothing left to wait for (idle sockets would keep node alive)
