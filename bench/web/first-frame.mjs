// Time from navigation to the first drawn menu frame, and the bytes that came down before it,
// in Debian's chromium headless: the site as built now, the site as it was loaded before
// (every asset before main, nothing compressed: the page, loader, worker and server of REF on
// the same wasm), and the smallest emscripten WebGL page built with the same toolchain (the
// limit). Each on localhost and through Chromium's network emulation (10 Mbit/s, 40 ms).
//   node bench/web/first-frame.mjs [--runs N] [--before REF]
// Needs the web preset built (build/web) and tests/web's node packages; REF defaults to the
// commit this branch started from (git merge-base HEAD main).
import {execFileSync} from 'node:child_process';
import {cpSync, mkdtempSync, readdirSync, rmSync, statSync, writeFileSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const {launchBrowser} = await import(path.join(root, 'tests/web/support.mjs'));
const {startServer} = await import(path.join(root, 'platform/web/serve.mjs'));

const args = process.argv.slice(2);
const option = (name, fallback) =>
  args.includes(name) ? args[args.indexOf(name) + 1] : fallback;
const runs = Number(option('--runs', 5));
const git = (...a) => execFileSync('git', a, {cwd: root, encoding: 'utf8'});
const before = option('--before', git('merge-base', 'HEAD', 'main').trim());
const site = path.join(root, 'build/web/site');
const work = mkdtempSync(path.join(os.tmpdir(), 'abc-first-frame-'));

function walk(dir, out = []) {
  for (const e of readdirSync(dir, {withFileTypes: true})) {
    const f = path.join(dir, e.name);
    if (e.isDirectory()) walk(f, out);
    else out.push(f);
  }
  return out;
}

// The empty page, compiled as the game is (Release, WebGL 1), precompressed the same way.
function buildEmpty() {
  const dir = path.join(work, 'empty');
  cpSync(path.join(here, 'empty'), dir, {recursive: true});
  execFileSync('emcc', ['-O3', '-sENVIRONMENT=web', '-sMAX_WEBGL_VERSION=1',
                        '-sMIN_WEBGL_VERSION=1', path.join(dir, 'empty.c'), '-o',
                        path.join(dir, 'empty.js')],
               {stdio: 'inherit', env: {...process.env, NODE_PATH: '/usr/share/nodejs',
                                        EMSDK_PYTHON: '/usr/bin/python3'}});
  rmSync(path.join(dir, 'empty.c'));
  execFileSync(process.execPath, [path.join(root, 'platform/web/precompress.mjs'), dir]);
  return dir;
}

// The built site with REF's page, loader, worker and server: how it loaded before.
async function buildBefore() {
  const dir = path.join(work, 'before');
  cpSync(site, dir, {recursive: true});
  const loader = git('show', `${before}:platform/web/site/loader.js`);
  // A loader from before the loading in order of need gets no scene lists and no precompressed
  // copies; a later one gets them, and the program's sizes the build writes into it.
  const ordered = loader.includes('scenes.json');
  if (!ordered)
    for (const f of walk(dir))
      if (/\.(gz|br)$/.test(f) || path.basename(f) === 'scenes.json') rmSync(f);
  // REF's page too, unless it is one the build fills in as now (then it is the built one).
  const page = git('show', `${before}:platform/web/site/index.html`);
  if (!page.includes('@PRELOAD@')) {
    writeFileSync(path.join(dir, 'index.html'), page);
    for (const f of ['index.html.gz', 'index.html.br']) rmSync(path.join(dir, f), {force: true});
  }
  const size = (f) => statSync(path.join(dir, f)).size;
  writeFileSync(path.join(dir, 'loader.js'),
                loader.replace('@PROGRAM_SIZES@', `{'abc-trail.js': ${size('abc-trail.js')}, ` +
                                                      `'abc-trail.wasm': ${size('abc-trail.wasm')}}`));
  const files = walk(dir).map((f) => path.relative(dir, f))
                    .filter((f) => f !== 'sw.js' && !/\.(gz|br)$/.test(f)).sort();
  writeFileSync(path.join(dir, 'sw.js'),
                git('show', `${before}:platform/web/site/sw.js`)
                    .replace('@VERSION@', 'before')
                    .replace('@FILES@', files.map((f) => `  ${JSON.stringify(f)},\n`).join('')));
  const serveFile = path.join(work, 'serve-before.mjs');
  writeFileSync(serveFile, git('show', `${before}:platform/web/serve.mjs`));
  const old = await import(pathToFileURL(serveFile).href);
  return {dir, start: old.startServer};
}

const NETWORKS = {
  localhost: null,
  '10 Mbit/s, 40 ms': {offline: false, latency: 40, downloadThroughput: 10e6 / 8,
                       uploadThroughput: 10e6 / 8},
};

async function visit(browser, url, network) {
  const context = await browser.createBrowserContext();  // nothing cached
  try {
    const page = await context.newPage();
    await page.setViewport({width: 1136, height: 640});
    await page.evaluateOnNewDocument(() => performance.setResourceTimingBufferSize(10000));
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    if (network) await cdp.send('Network.emulateNetworkConditions', network);
    await page.goto(url, {waitUntil: 'domcontentloaded'});
    await page.waitForFunction(() => window.Module && Module.firstFrameAt > 0,
                               {timeout: 120000, polling: 50});
    return await page.evaluate(() => {
      const at = Module.firstFrameAt;
      const entries = [...performance.getEntriesByType('navigation'),
                       ...performance.getEntriesByType('resource')];
      const bytes = entries.filter((e) => e.responseEnd <= at)
                           .reduce((n, e) => n + e.transferSize, 0);
      return {ms: at, bytes};
    });
  } finally {
    await context.close();
  }
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const emptyDir = buildEmpty();
const old = await buildBefore();
const sites = [
  ['empty emscripten WebGL page', emptyDir, startServer],
  ['before', old.dir, old.start],
  ['now', site, startServer],
];
const browser = await launchBrowser();
const results = [];
try {
  for (const [name, dir, start] of sites) {
    const {server, url} = await start(dir, 0);
    try {
      for (const [net, conditions] of Object.entries(NETWORKS)) {
        // One visit first that is not counted: the browser's own first work (its GPU process
        // setting up) would otherwise fall on whichever site comes first, the limit.
        await visit(browser, url, conditions);
        const seen = [];
        for (let i = 0; i < runs; ++i) seen.push(await visit(browser, url, conditions));
        const r = {site: name, network: net, medianMs: Math.round(median(seen.map((s) => s.ms))),
                   allMs: seen.map((s) => Math.round(s.ms)),
                   kbBeforeFirstFrame: Math.round(median(seen.map((s) => s.bytes)) / 1024)};
        console.error(JSON.stringify(r));
        results.push(r);
      }
    } finally {
      server.closeAllConnections?.();
      await new Promise((r) => server.close(r));
    }
  }
} finally {
  await browser.close();
  rmSync(work, {recursive: true, force: true});
}
for (const net of Object.keys(NETWORKS)) {
  const limit = results.find((r) => r.network === net && r.site.startsWith('empty')).medianMs;
  for (const r of results.filter((x) => x.network === net))
    r.ratioToEmpty = Math.round(100 * r.medianMs / limit) / 100;
}
console.log(JSON.stringify(results, null, 2));
