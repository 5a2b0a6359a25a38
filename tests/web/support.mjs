// What the browser tests share: the built site served on 127.0.0.1, headless chromium through
// puppeteer-core, the page's event log (?log=1), real touches through CDP, pixel probes, and
// node positions from the headless runner's dump at the same window size.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {createHash} from 'node:crypto';
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import puppeteer from 'puppeteer-core';

import {startServer} from '../../platform/web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
export const siteDir = process.env.ABC_WEB_SITE || path.join(root, 'build/web/site');
export const headlessBinary = process.env.ABC_HEADLESS ||
    path.join(root, 'build/default/platform/headless/abc-trail-headless');

// The autoplay policy is the strictest Chromium has, its default on phones: Web Audio may start
// only once a gesture has ended (touchend, click, a key), not as a finger goes down.
export const CHROMIUM_ARGS = [
  '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--autoplay-policy=document-user-activation-required',
];

export async function launchBrowser() {
  const args = [...CHROMIUM_ARGS];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args, headless: true,
    protocolTimeout: 120000,
  });
}

// Serves a copy of the site, optionally without some files or with some files' bytes replaced
// (`damaged`: {file: text}). Returns {url, close()}.
// Also, for the loading tests: `edits` (see editSite), `hold` (paths the server keeps waiting
// until `release(path)`, or for good), `port` (the same origin again, for a second version),
// `requests`: every path asked for, in order, and `answers`: [path, status] as each ends.
export async function serveSite({without = [], damaged = {}, edits = null, unlisted = [],
                                 hold = [], port = 0} = {}) {
  let dir = siteDir;
  let tmp = null;
  if (without.length || edits || Object.keys(damaged).length) {
    tmp = mkdtempSync(path.join(os.tmpdir(), 'abc-web-'));
    cpSync(siteDir, tmp, {recursive: true, preserveTimestamps: true});
    for (const f of without) rmSync(path.join(tmp, f));
    for (const [f, text] of Object.entries(damaged)) writeFileSync(path.join(tmp, f), text);
    if (edits) editSite(tmp, edits, {unlisted});
    dir = tmp;
  }
  const {server, url} = await startServer(dir, port);
  const requests = [];
  const answers = [];
  const held = new Map(hold.map((p) => [p, []]));
  const [handler] = server.listeners('request');
  server.removeAllListeners('request');
  server.on('request', (req, res) => {
    const p = new URL(req.url, url).pathname;
    requests.push(p);
    res.on('finish', () => answers.push([p, res.statusCode]));
    if (held.has(p)) held.get(p).push(() => handler(req, res));
    else handler(req, res);
  });
  return {
    url, dir, requests, answers,
    release: (p) => {
      for (const go of held.get(p) || []) go();
      held.delete(p);
    },
    close: () => new Promise((resolve) => {
      server.closeAllConnections?.();
      server.close(() => resolve());
      if (tmp) rmSync(tmp, {recursive: true, force: true});
    }),
  };
}

// Changes files of a site copy in `dir`: `edits` maps a path to its new contents (a string or
// Buffer; null removes it). The service worker's list follows the change (size, hash and a new
// version) unless the path is in `unlisted`, which leaves the list naming the old file; the
// precompressed copies of a changed file are removed. Returns the new version.
export function editSite(dir, edits, {unlisted = []} = {}) {
  const swFile = path.join(dir, 'sw.js');
  let sw = readFileSync(swFile, 'utf8');
  for (const [name, contents] of Object.entries(edits)) {
    const file = path.join(dir, name);
    for (const suffix of ['.gz', '.br']) rmSync(file + suffix, {force: true});
    if (contents === null) {
      rmSync(file, {force: true});
      continue;
    }
    writeFileSync(file, contents);
    if (unlisted.includes(name)) continue;
    const data = readFileSync(file);
    const hash = createHash('sha256').update(data).digest('hex');
    for (const url of name === 'index.html' ? [name, './'] : [name]) {
      const at = sw.indexOf(`[${JSON.stringify(url)}, `);
      assert.ok(at >= 0, `${url} is not in the worker's list`);
      const end = sw.indexOf(']', at) + 1;
      sw = sw.slice(0, at) + `[${JSON.stringify(url)}, ${data.length}, "${hash}"]` + sw.slice(end);
    }
  }
  const version = createHash('sha256').update(sw).digest('hex').slice(0, 16);
  sw = sw.replace(/const VERSION = '[^']*';/, `const VERSION = '${version}';`);
  writeFileSync(swFile, sw);
  for (const suffix of ['.gz', '.br']) rmSync(swFile + suffix, {force: true});
  return version;
}

// The version and file list [[url, size, hash], ...] of the site in `dir`, from its worker.
export function siteVersion(dir = siteDir) {
  const sw = readFileSync(path.join(dir, 'sw.js'), 'utf8');
  const version = /const VERSION = '([^']*)';/.exec(sw)[1];
  const start = sw.indexOf('[', sw.indexOf('const FILES = '));
  const end = sw.indexOf('\n];', start) + 2;
  const files = JSON.parse(sw.slice(start, end).replace(/,\s*\]$/, ']'));
  return {version, files};
}

// A page in a fresh browser context (its own storage and service workers), collecting the
// game's JSON log lines from the console.
// `own: false` uses the browser's default (not incognito) context instead, where Chromium
// judges whether the page is installable.
// `untouched: true` loads it without the user activation that puppeteer's own evaluate calls
// grant, so the browser's autoplay policy holds as for a page nobody has touched yet; the
// page's state is then read with game.read. `beforeLoad(page)` runs before the page is opened.
export async function openGame(browser, url, {width = 1280, height = 800, scale = 1,
                                              query = '?log=1', touch = true, own = true,
                                              untouched = false, beforeLoad = null} = {}) {
  const context = own ? await browser.createBrowserContext() : browser.defaultBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width, height, deviceScaleFactor: scale, hasTouch: touch,
                          isMobile: false});
  if (beforeLoad) await beforeLoad(page);
  const game = new GamePage(own ? context : null, page, url + query);
  game.untouched = untouched;
  await game.load();
  return game;
}

export class GamePage {
  // `context`: the page's own browser context (closed with it), or null.
  constructor(context, page, address) {
    this.context = context;
    this.page = page;
    this.address = address;
    this.lines = [];
    this.errors = [];
    page.on('console', (m) => {
      const text = m.text();
      if (text.startsWith('{"t":')) this.lines.push(JSON.parse(text));
    });
    page.on('pageerror', (e) => this.errors.push(e.message));
  }

  async load() {
    this.lines = [];
    this.cdp = this.cdp || await this.page.createCDPSession();
    await this.page.goto(this.address, {waitUntil: 'load'});
    await this.waitForFirstFrame();
  }

  async reload() {
    this.lines = [];
    await this.page.reload({waitUntil: 'load'});
    await this.waitForFirstFrame();
  }

  async waitForFirstFrame() {
    if (!this.untouched) {
      await this.page.waitForFunction(() => window.Module && Module.firstFrameAt > 0,
                                      {timeout: 60000});
      return;
    }
    const end = Date.now() + 60000;
    while (!(await this.read('!!(window.Module && Module.firstFrameAt > 0)'))) {
      if (Date.now() > end) throw new Error('no first frame');
      await sleep(50);
    }
  }

  // The value of a JavaScript expression on the page, evaluated without a user gesture.
  async read(expression) {
    const {result, exceptionDetails} = await this.cdp.send('Runtime.evaluate', {
      expression, returnByValue: true, awaitPromise: true, userGesture: false,
    });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
    return result.value;
  }

  // Lines of one kind (and matching fields) logged so far.
  logged(kind, fields = {}) {
    return this.lines.filter((l) => l.kind === kind &&
        Object.entries(fields).every(([k, v]) => l[k] === v));
  }

  async waitForLog(kind, fields = {}, timeout = 30000) {
    const end = Date.now() + timeout;
    while (Date.now() < end) {
      const hit = this.logged(kind, fields);
      if (hit.length) return hit[0];
      await sleep(50);
    }
    throw new Error(`no ${kind} ${JSON.stringify(fields)} in the log:\n` +
                    this.lines.map((l) => JSON.stringify(l)).join('\n'));
  }

  // Real touch events (CDP Input.dispatchTouchEvent), CSS pixels.
  async touch(type, points) {
    await this.cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map(([x, y], i) => ({x, y, id: i, radiusX: 2, radiusY: 2})),
    });
  }

  async tap(x, y) {
    await this.touch('touchStart', [[x, y]]);
    await sleep(60);
    await this.touch('touchEnd', []);
  }

  // One finger along `points`, about one move a frame.
  async stroke(points) {
    await this.touch('touchStart', [points[0]]);
    await sleep(40);
    for (const p of alongStroke(points)) {
      await this.touch('touchMove', [p]);
      await sleep(20);
    }
    await sleep(40);
    await this.touch('touchEnd', []);
    await sleep(60);
  }

  // RGBA of the page's screenshot at CSS pixels `points` ([[x, y], ...]).
  async probe(points) {
    const png = await this.page.screenshot({encoding: 'base64'});
    return this.page.evaluate(async (data, pts, scale) => {
      const blob = await (await fetch('data:image/png;base64,' + data)).blob();
      const bitmap = await createImageBitmap(blob);
      const c = new OffscreenCanvas(bitmap.width, bitmap.height);
      const g = c.getContext('2d');
      g.drawImage(bitmap, 0, 0);
      return pts.map(([x, y]) => Array.from(
          g.getImageData(Math.round(x * scale), Math.round(y * scale), 1, 1).data));
    }, png, points, await this.page.evaluate(() => window.devicePixelRatio));
  }

  // RGBA of an asset picture at fractions of its size ([[fx, fy], ...]), as the server has it.
  pictureAt(file, fractions) {
    return this.page.evaluate(async (name, fs) => {
      const blob = await (await fetch('assets/' + encodeURIComponent(name))).blob();
      const bitmap = await createImageBitmap(blob);
      const c = new OffscreenCanvas(bitmap.width, bitmap.height);
      const g = c.getContext('2d');
      g.drawImage(bitmap, 0, 0);
      return fs.map(([fx, fy]) => Array.from(g.getImageData(
          Math.floor(fx * bitmap.width), Math.floor(fy * bitmap.height), 1, 1).data));
    }, file, fractions);
  }

  // A spot of an asset picture where its colour is flat (a square of `radius` around it is
  // one colour), nearest the fraction `near` of it: a probe there does not depend on exact
  // pixel placement.
  // Returns {fraction: [fx, fy], colour}.
  flatSpot(file, near = [0.5, 0.5], radius = 5) {
    return this.page.evaluate(async (name, near, r) => {
      const blob = await (await fetch('assets/' + encodeURIComponent(name))).blob();
      const bitmap = await createImageBitmap(blob);
      const w = bitmap.width, h = bitmap.height;
      const c = new OffscreenCanvas(w, h);
      const g = c.getContext('2d');
      g.drawImage(bitmap, 0, 0);
      const px = g.getImageData(0, 0, w, h).data;
      const at = (x, y) => px.subarray((y * w + x) * 4, (y * w + x) * 4 + 4);
      const flat = (x, y) => {
        const c0 = at(x, y);
        if (c0[3] < 255) return false;
        for (let dy = -r; dy <= r; ++dy)
          for (let dx = -r; dx <= r; ++dx) {
            const c1 = at(x + dx, y + dy);
            if (c1[3] < 255 || [0, 1, 2].some((i) => Math.abs(c1[i] - c0[i]) > 4)) return false;
          }
        return true;
      };
      let best = null, bestD = Infinity;
      for (let y = r; y < h - r; y += 2)
        for (let x = r; x < w - r; x += 2) {
          const d = Math.hypot(x - near[0] * w, y - near[1] * h);
          if (d < bestD && flat(x, y)) { best = [x, y]; bestD = d; }
        }
      if (!best) return null;
      return {fraction: [(best[0] + 0.5) / w, (best[1] + 0.5) / h],
              colour: Array.from(at(best[0], best[1]))};
    }, file, near, radius);
  }

  // Probes each node of a dump (window `height` pixels high, its top `top` CSS pixels down the
  // page) at a flat spot of its picture, near its centre or near the fraction given as
  // [node, [fx, fy]]: [{name, seen, want}].
  async probeNodes(nodes, height, top = 0) {
    const spots = [];
    for (const n of nodes)
      spots.push(Array.isArray(n) ? await this.flatSpot(n[0].file, n[1])
                                  : await this.flatSpot(n.file));
    nodes = nodes.map((n) => Array.isArray(n) ? n[0] : n);
    const points = nodes.map((n, i) => {
      const [x, y, w, h] = n.worldBox;
      const [fx, fy] = spots[i].fraction;
      return [x + fx * w, top + height - (y + h) + fy * h];
    });
    const seen = await this.probe(points);
    return nodes.map((n, i) => ({name: n.name || n.file, seen: seen[i], want: spots[i].colour}));
  }

  async screenshot(file) {
    await this.page.screenshot({path: file});
  }

  // Closes the page; a script error on it fails the test.
  async close() {
    if (this.context) {
      await this.context.close();
    } else {
      await this.page.close();
    }
    assert.deepEqual(this.errors, [], 'errors on the page');
  }
}

// The open parent gate's question, read from the game's memory: the digits asked (from the
// prompt "Tap four, one, eight") and the digit on each key in key order (the question's own
// record: the three asked digits, then a shuffle of 0-9, then no digit tapped yet). Null when
// no gate is open.
export function gateQuestion(page) {
  return page.evaluate(() => {
    const words = ['zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight',
                   'nine'];
    const bytes = Module.HEAPU8, ints = Module.HEAP32;
    const pattern = new RegExp(`^Tap ((${words.join('|')})(, |$)){3}`);
    let asked = null;
    for (let i = bytes.indexOf(84); i >= 0 && !asked; i = bytes.indexOf(84, i + 1)) {
      if (bytes[i + 1] !== 97 || bytes[i + 2] !== 112 || bytes[i + 3] !== 32) continue;  // "ap "
      let text = '';
      for (let j = i; bytes[j] && j < i + 64; ++j) text += String.fromCharCode(bytes[j]);
      if (pattern.test(text)) asked = text.slice(4).split(', ').map((w) => words.indexOf(w));
    }
    if (!asked) return null;
    for (let i = 0; i + 14 <= ints.length; ++i) {
      if (ints[i] !== asked[0] || ints[i + 1] !== asked[1] || ints[i + 2] !== asked[2] ||
          ints[i + 13] !== 0) continue;
      const keys = Array.from(ints.subarray(i + 3, i + 13));
      if ([...keys].sort((a, b) => a - b).every((d, k) => d === k)) return {asked, keys};
    }
    return null;
  });
}

// The points of a finger moving through `points`, `step` pixels apart.
export function alongStroke(points, step = 12) {
  const out = [];
  for (let i = 1; i < points.length; ++i) {
    const [x0, y0] = points[i - 1], [x1, y1] = points[i];
    const n = Math.max(1, Math.ceil(Math.hypot(x1 - x0, y1 - y0) / step));
    for (let k = 1; k <= n; ++k) out.push([x0 + (x1 - x0) * k / n, y0 + (y1 - y0) * k / n]);
  }
  return out;
}

export function sleep(ms) {
  return new Promise((r) => setTimeout(r, ms));
}

export function colourClose(a, b, tolerance = 40) {
  return [0, 1, 2].every((i) => Math.abs(a[i] - b[i]) <= tolerance);
}

// Runs the headless runner at `width` x `height` on `script` (lines) and returns the dumps it
// wrote, in order, as parsed JSON.
export function headlessDumps(width, height, script) {
  return headlessRun(width, height, script).dumps;
}

// Runs the headless runner as above, from a settings file holding `settings` (text), and
// returns its dumps and its log's lines, parsed.
export function headlessRun(width, height, script, {settings = ''} = {}) {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'abc-dump-'));
  try {
    if (settings) writeFileSync(path.join(dir, 'settings'), settings);
    const dumps = [];
    const lines = script.map((l) => {
      if (l !== 'dump') return l;
      const f = path.join(dir, `dump${dumps.length}.json`);
      dumps.push(f);
      return `dump ${f}`;
    });
    const scriptFile = path.join(dir, 'script.txt');
    const logFile = path.join(dir, 'log.jsonl');
    writeFileSync(scriptFile, lines.join('\n') + '\n');
    execFileSync(headlessBinary, ['--window', `${width}x${height}`, '--settings',
                                  path.join(dir, 'settings'), '--log', logFile,
                                  '--script', scriptFile],
                 {stdio: ['ignore', 'ignore', 'pipe']});
    return {dumps: dumps.map((f) => JSON.parse(readFileSync(f, 'utf8'))),
            log: readFileSync(logFile, 'utf8').split('\n').filter((l) => l)
                     .map((l) => JSON.parse(l))};
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
}

// The first node of a dump whose name (or file) is `key`.
export function findNode(dump, key) {
  const stack = [dump.scene];
  while (stack.length) {
    const n = stack.pop();
    if (n.name === key || n.file === key) return n;
    stack.push(...[...n.children].reverse());
  }
  throw new Error(`no node ${key} in the dump`);
}

// A node's world box centre in view coordinates (origin top left) of a `height`-pixel window.
export function centreOf(node, height) {
  const [x, y, w, h] = node.worldBox;
  return [x + w / 2, height - (y + h / 2)];
}
