// Presented frames in Debian's chromium headless (bench.html, WebFrameBench.cpp):
//   node bench/web/frames.mjs [--seconds S] [--cores 0,1]
// For the limit (a view-sized texture copied texel for pixel with one quad a frame), one
// full-screen picture drawn by the renderer, the menu, a card and the tracing scene at 0,
// 10,000 and 100,000 stamps, twice:
// - paced: the browser's own 60 Hz requestAnimationFrame, fps and 95th-percentile gap between
//   presented frames over S seconds (default 12): what a child sees;
//   "x limit" is the mean gap over the limit's mean gap in the same run;
// - flat out: chromium without its frame-rate limit and vsync, so a frame follows as soon as
//   the last one is shown; ms a presented frame and its ratio to the limit's. Without the
//   limit chromium's GPU process falls behind and GL calls that wait on it (busy ms) stall the
//   page, so these figures swing from run to run: the paced ones are what a child sees;
// and, paced, the renderer's means a frame: draw calls, the share drawn through the kept frame,
// pixels drawn again into it and pixels of regions drawn over it; and the textures uploaded
// while the scene was counted.
// --cores runs chromium (and so its GPU process) under `taskset -c LIST`.
// Needs the web preset built (build/web) and tests/web's node packages.
import {cpSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const {CHROMIUM_ARGS} = await import(path.join(root, 'tests/web/support.mjs'));
const {startServer} = await import(path.join(root, 'platform/web/serve.mjs'));
const puppeteer = createRequire(path.join(root, 'tests/web/package.json'))('puppeteer-core');

const args = process.argv.slice(2);
const option = (name, fallback) =>
  args.includes(name) ? args[args.indexOf(name) + 1] : fallback;
const seconds = Number(option('--seconds', 12));
const cores = option('--cores', '');

const site = path.join(root, 'build/web/site');
const benchDir = path.join(root, 'build/web/bench');
const dir = mkdtempSync(path.join(os.tmpdir(), 'abc-frames-'));
cpSync(site, dir, {recursive: true});
for (const f of ['bench.html', 'abc-trail-bench.js', 'abc-trail-bench.wasm'])
  cpSync(path.join(benchDir, f), path.join(dir, f));

// taskset in front of chromium, through a small wrapper script puppeteer can start.
function chromiumPath() {
  const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
  if (!cores) return chromium;
  const wrapper = path.join(dir, 'chromium-on-cores.sh');
  writeFileSync(wrapper, `#!/bin/sh\nexec taskset -c ${cores} ${chromium} "$@"\n`, {mode: 0o755});
  return wrapper;
}

async function runPage(url, extraArgs) {
  const browserArgs = [...CHROMIUM_ARGS, ...extraArgs];
  if (process.getuid && process.getuid() === 0) browserArgs.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(), args: browserArgs, headless: true, protocolTimeout: 600000,
  });
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 1136, height: 640});
    const rows = [];
    const done = new Promise((resolve, reject) => {
      page.on('console', (m) => {
        const t = m.text();
        if (!t.startsWith('{"bench"')) return;
        const line = JSON.parse(t);
        if (line.bench === 'frame') {
          rows.push(line);
          console.error(t);
        }
        if (line.bench === 'done') resolve();
        if (line.bench === 'error') reject(new Error(line.text));
      });
    });
    await page.goto(url, {waitUntil: 'load'});
    await Promise.race([done, new Promise((_, r) => setTimeout(() => r(new Error('timeout')),
                                                                 seconds * 1000 * 20 + 120000))]);
    return rows;
  } finally {
    await browser.close();
  }
}

const {server, url} = await startServer(dir, 0);
const result = {};
try {
  const page = `${url}bench.html?seconds=${seconds}`;
  result.paced = await runPage(page, []);
  result.flat = await runPage(`${url}bench.html?seconds=${Math.min(seconds, 4)}`,
                              ['--disable-frame-rate-limit', '--disable-gpu-vsync']);
} finally {
  server.closeAllConnections?.();
  server.close();
  rmSync(dir, {recursive: true, force: true});
}

const name = (r) => r.scene + (r.scene === 'tracing' ? `/${r.stamps}` : '');
const limit = result.flat.find((r) => r.scene === 'limit');
console.log(`browser frames${cores ? ` on cores ${cores}` : ''}: paced ${seconds} s a scene; ` +
            'flat out without the frame-rate limit');
const pacedLimit = result.paced.find((r) => r.scene === 'limit');
console.log('scene            paced fps  p95 gap ms  x limit | flat fps  ms a frame  x limit  busy ms |' +
            ' calls  kept %  redrawn px  region px  uploads');
for (const p of result.paced) {
  const f = result.flat.find((r) => name(r) === name(p));
  console.log(`${name(p).padEnd(16)} ${p.fps.toFixed(1).padStart(9)}  ` +
              `${p.p95_gap_ms.toFixed(1).padStart(10)}  ` +
              `${(p.mean_gap_ms / pacedLimit.mean_gap_ms).toFixed(2).padStart(7)} | ` +
              `${f.fps.toFixed(1).padStart(8)}  ` +
              `${f.mean_gap_ms.toFixed(2).padStart(10)}  ` +
              `${(f.mean_gap_ms / limit.mean_gap_ms).toFixed(2).padStart(7)}  ` +
              `${f.busy_ms.toFixed(2).padStart(7)} | ` +
              `${p.calls.toFixed(1).padStart(5)}  ${(100 * p.kept).toFixed(0).padStart(6)}  ` +
              `${p.redrawn_px.toFixed(0).padStart(10)}  ${p.region_px.toFixed(0).padStart(9)}  ` +
              `${String(p.uploads).padStart(7)}`);
}
console.log(JSON.stringify(result));
process.exit(0);  // nothing left to wait for (idle sockets would keep node alive)
