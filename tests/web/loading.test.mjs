// How the page loads: a start that cannot succeed ends on a named message with a retry button;
// a first visit fetches each file once, its progress counting the wasm; the service worker
// takes a new version only whole, keeps the old one working until then, and a page never
// mixes files of two versions.
import assert from 'node:assert/strict';
import {createHash} from 'node:crypto';
import {readFileSync, rmSync, writeFileSync} from 'node:fs';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {centreOf, colourClose, findNode, headlessDumps, launchBrowser, openGame, serveSite, siteDir,
        siteVersion, sleep} from './support.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

const original = (name) => readFileSync(path.join(siteDir, name));
const scenes = JSON.parse(original('scenes.json'));
const assetPath = (name) => '/assets/' + encodeURIComponent(name);

async function newPage(context) {
  const page = await context.newPage();
  await page.setViewport({width: 1136, height: 640});
  return page;
}

const statusText = (page) => page.evaluate(() => document.getElementById('status').textContent);
const retryShown = (page) => page.evaluate(() => !document.getElementById('retry').hidden);
// The loading screen's text is on the screen (a quick start never shows it).
const statusVisible = () => getComputedStyle(document.getElementById('status')).visibility ===
                            'visible';
const firstFrame = (page, timeout = 60000) =>
  page.waitForFunction(() => window.Module && Module.firstFrameAt > 0, {timeout});

describe('a start that cannot succeed', () => {
  const cases = [
    {name: 'abc-trail.js never answers', hold: ['/abc-trail.js'],
     says: 'abc-trail.js'},
    {name: 'the wasm never answers', hold: ['/abc-trail.wasm'], says: 'abc-trail.wasm'},
    {name: 'the asset list never answers', hold: ['/assets.json'], says: 'assets.json'},
    {name: 'abc-trail.js is cut short',
     edits: {'abc-trail.js': original('abc-trail.js').subarray(0, 60000)},
     says: 'abc-trail.js is damaged'},
    {name: 'abc-trail.js is cut where a statement ends',
     edits: {'abc-trail.js': 'var Module = window.Module;\n'}, says: 'abc-trail.js'},
    {name: 'the wasm is cut short',
     edits: {'abc-trail.wasm': original('abc-trail.wasm').subarray(0, 400000)},
     says: 'abc-trail.wasm is damaged'},
    {name: 'the wasm is missing', edits: {'abc-trail.wasm': null}, says: 'abc-trail.wasm'},
    {name: 'an asset list entry leads out of the folder',
     edits: {'assets.json': '[["..", 10], ["MainSound.mp3", 1]]'}, says: 'a bad entry [".."'},
    {name: 'an asset list entry is an absolute path',
     edits: {'assets.json': '[["/etc/passwd", 10]]'}, says: 'a bad entry ["/etc/passwd"'},
    {name: 'the asset list is not JSON', edits: {'assets.json': '[["a.png", 1'},
     says: 'assets.json is damaged'},
  ];
  for (const c of cases) {
    test(`${c.name}: the named message within 20 s`, async () => {
      const site = await serveSite({edits: c.edits || null, hold: c.hold || []});
      const context = await browser.createBrowserContext();
      try {
        const page = await newPage(context);
        const start = Date.now();
        await page.goto(site.url, {waitUntil: 'domcontentloaded'});
        await page.waitForFunction(
            () => document.getElementById('status').textContent.startsWith('Sorry'),
            {timeout: 20000});
        const said = await statusText(page);
        assert.ok(Date.now() - start < 20000);
        assert.ok(said.startsWith('Sorry, the game stopped: '), said);
        assert.ok(said.includes(c.says), said);
        assert.ok(await retryShown(page));
        assert.ok(await page.evaluate(statusVisible), 'the message is on the screen');
        // The message stays: nothing after it writes over it.
        await sleep(1000);
        assert.equal(await statusText(page), said);
      } finally {
        await context.close();
        await site.close();
      }
    });
  }

  test('the retry button starts the game once the server is whole again', async () => {
    const site = await serveSite({edits: {'abc-trail.js': 'syntax error here(\n'}});
    const context = await browser.createBrowserContext();
    try {
      const page = await newPage(context);
      await page.goto(site.url, {waitUntil: 'domcontentloaded'});
      await page.waitForFunction(() => !document.getElementById('retry').hidden,
                                 {timeout: 20000});
      writeFileSync(path.join(site.dir, 'abc-trail.js'), original('abc-trail.js'));
      await Promise.all([page.waitForNavigation(), page.click('#retry')]);
      await firstFrame(page);
    } finally {
      await context.close();
      await site.close();
    }
  });
});

describe('a first visit', () => {
  test('fetches each file once, the progress bar counting the wasm and the menu\'s files',
       async () => {
    const site = await serveSite({hold: ['/abc-trail.wasm']});
    const context = await browser.createBrowserContext();
    try {
      const page = await newPage(context);
      await page.goto(site.url, {waitUntil: 'domcontentloaded'});
      // Everything else has arrived while the wasm is held: the bar is not full.
      const {files} = siteVersion();
      const size = (n) => files.find((f) => f[0] === n)[1];
      // Before the first frame: the program and the files the menu draws (its music comes
      // just after).
      const drawn = scenes.MainMenu.filter((n) => !scenes.launchMusic.includes(n));
      assert.ok(scenes.launchMusic.includes('MainSound.mp3'));
      const menu = files.filter((f) => drawn.includes(f[0].slice('assets/'.length)) &&
                                       f[0].startsWith('assets/'));
      const assets = menu.reduce((n, f) => n + f[1], 0);
      const want = (size('abc-trail.js') + assets) /
                   (size('abc-trail.js') + assets + size('abc-trail.wasm'));
      while (new Set(site.answers.map(([p]) => p).filter((p) => p.startsWith('/assets/')))
                 .size < menu.length)
        await sleep(100);
      await sleep(500);
      const shown = await page.evaluate(() =>
          parseFloat(document.getElementById('progress').style.width) / 100);
      assert.ok(Math.abs(shown - 0.95 * want) < 0.05,
                `bar at ${shown} with the wasm outstanding, want about ${0.95 * want}`);
      // A start this slow shows its loading screen.
      await page.waitForFunction(statusVisible, {timeout: 5000});
      site.release('/abc-trail.wasm');
      await firstFrame(page);
      // The worker has copied every file once it controls the page.
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null,
                                 {timeout: 60000});
      // Each file of the list came down once; a second ask is only the browser's check of a
      // copy it has (304, nothing sent).
      const counts = {};
      for (const [p, status] of site.answers)
        if (status !== 304) counts[p] = (counts[p] || 0) + 1;
      const twice = Object.entries(counts).filter(([, n]) => n > 1);
      assert.deepEqual(twice, [], 'downloaded more than once');
      for (const [name] of files) {
        const p = name === './' ? '/' : '/' + encodeURI(name);
        assert.equal(counts[p], 1, `${p} never downloaded`);
      }
      assert.equal(await page.evaluate(async () => (await caches.keys()).length), 1);
    } finally {
      await context.close();
      await site.close();
    }
  });
});

describe('files in order of need', () => {
  const W = 1280, H = 800;
  const [menuDump] = headlessDumps(W, H, ['wait 0.5', 'dump']);
  const traceButton = centreOf(findNode(menuDump, 'tracingButton'), H);
  const [traceDump] = headlessDumps(W, H, ['wait 0.5', `tap ${traceButton.join(' ')}`,
                                           'wait 1.5', 'dump']);

  test('the menu draws while the other files are held back; tracing waits for its own on a ' +
       'ring, then shows them', async () => {
    const tracingOnly = scenes.Learn_Part2_Trace.filter((f) => !scenes.MainMenu.includes(f));
    assert.ok(tracingOnly.length > 10);
    const site = await serveSite({hold: tracingOnly.map(assetPath)});
    let game;
    try {
      game = await openGame(browser, site.url);  // the first frame, with them held
      const held = new Set(tracingOnly.map(assetPath));
      assert.deepEqual(site.answers.filter(([p]) => held.has(p)), []);
      await game.waitForLog('scene', {name: 'MainMenu'});
      await sleep(1000);
      await game.tap(...traceButton);
      await game.waitForLog('effect', {file: 'PlayButton.mp3'});
      await sleep(2000);
      // The menu stays, with the ring over it, and nothing is drawn without its picture.
      assert.deepEqual(game.logged('scene', {name: 'Learn_Part2_Trace'}), []);
      assert.equal(await game.page.evaluate(() => document.getElementById('ring').hidden), false);
      for (const p of tracingOnly.map(assetPath)) site.release(p);
      await game.waitForLog('scene', {name: 'Learn_Part2_Trace'});
      await sleep(1500);
      assert.equal(await game.page.evaluate(() => document.getElementById('ring').hidden), true);
      assert.deepEqual(game.logged('warning'), []);
      const probes = await game.probeNodes(['backButton', 'musicButton', 'paletteSprites[1]']
                                               .map((n) => findNode(traceDump, n)), H);
      for (const p of probes) assert.ok(colourClose(p.seen, p.want), JSON.stringify(p));
    } finally {
      await game?.close();
      await site.close();
    }
  });
});

describe('the parent gate\'s files in order of need', () => {
  const W = 1280, H = 800;
  const [menuDump] = headlessDumps(W, H, ['wait 0.5', 'dump']);
  const padlock = centreOf(findNode(menuDump, 'parentsButton'), H);

  test('come after the first frame; a gate opened before they are here waits on the ring, ' +
       'then opens', async () => {
    const gateOnly = scenes.ParentGate.filter((f) => !scenes.MainMenu.includes(f));
    assert.ok(gateOnly.includes('Gate_Card.png'));
    const site = await serveSite({hold: gateOnly.map(assetPath)});
    let game;
    try {
      game = await openGame(browser, site.url);  // the first frame, with them held
      await game.waitForLog('scene', {name: 'MainMenu'});
      await sleep(1000);
      await game.tap(...padlock);
      await sleep(1500);
      assert.deepEqual(game.logged('gateOpen'), []);
      assert.equal(await game.page.evaluate(() => document.getElementById('ring').hidden), false);
      for (const p of gateOnly.map(assetPath)) site.release(p);
      await game.waitForLog('gateOpen', {for: 'ParentsCorner'});
      await sleep(500);
      assert.equal(await game.page.evaluate(() => document.getElementById('ring').hidden), true);
      assert.deepEqual(game.logged('warning'), []);
    } finally {
      await game?.close();
      await site.close();
    }
  });
});

describe('the page asks for its start while it is parsed', () => {
  test('the program, the lists and every file the menu draws are asked for before the loader ' +
       'runs; the music and the other scenes\' files are not', async () => {
    const site = await serveSite({hold: ['/loader.js']});
    const context = await browser.createBrowserContext();
    try {
      const page = await newPage(context);
      // The page is not parsed to its end while the loader is held.
      const opened = page.goto(site.url, {waitUntil: 'load'});
      const drawn = scenes.MainMenu.filter((n) => !scenes.launchMusic.includes(n));
      const early = ['/abc-trail.js', '/abc-trail.wasm', '/assets.json', '/scenes.json',
                     ...drawn.map(assetPath)];
      const missing = () => early.filter((p) => !site.requests.includes(p));
      for (let i = 0; i < 100 && missing().length; ++i) await sleep(100);
      assert.deepEqual(missing(), [], 'not asked for while the loader was held');
      await sleep(500);
      const later = [...scenes.launchMusic, ...scenes.Learn_Part2_Trace]
                        .filter((n) => !drawn.includes(n)).map(assetPath);
      assert.deepEqual(site.requests.filter((p) => later.includes(p)), []);
      site.release('/loader.js');
      await opened;
      await firstFrame(page);
    } finally {
      await context.close();
      await site.close();
    }
  });
});

describe('the launch music in order of need', () => {
  const W = 1280, H = 800;
  const [menuDump] = headlessDumps(W, H, ['wait 0.5', 'dump']);
  const traceButton = centreOf(findNode(menuDump, 'tracingButton'), H);

  test('comes after the first frame, and the first touch still starts it', async () => {
    const site = await serveSite({hold: ['/assets/MainSound.mp3']});
    let game;
    try {
      game = await openGame(browser, site.url);  // the first frame, the music held
      await sleep(1000);
      await game.tap(...traceButton);
      await game.waitForLog('scene', {name: 'Learn_Part2_Trace'});
      const music = () => game.page.evaluate(() => {
        const a = Module.abcAudio;
        return {unlocked: a.unlocked, state: a.ctx.state, music: a.music.name,
                looping: !!a.music.source?.loop};
      });
      assert.equal((await music()).music, '', 'music before its file');
      site.release('/assets/MainSound.mp3');
      await game.page.waitForFunction(() => !!Module.abcAudio.music.source, {timeout: 20000});
      assert.deepEqual(await music(),
                       {unlocked: true, state: 'running', music: 'MainSound.mp3', looping: true});
      assert.deepEqual(game.logged('warning'), []);
    } finally {
      await game?.close();
      await site.close();
    }
  });
});

// Hashes of what a page received, by path: each must be one version's file.
function watchResponses(page) {
  const seen = [];
  page.on('response', async (r) => {
    if (r.status() !== 200) return;
    try {
      const body = await r.buffer();
      seen.push([new URL(r.url()).pathname, createHash('sha256').update(body).digest('hex')]);
    } catch {
      // a response without a body to read (a redirect, the page gone)
    }
  });
  return seen;
}

// The versions (of `lists`: {name: files}) that every response in `seen` belongs to.
function versionsOf(seen, lists) {
  return Object.entries(lists).filter(([, files]) => {
    const byPath = new Map(files.map(([n, , h]) => ['/' + (n === './' ? '' : encodeURI(n)), h]));
    return seen.every(([p, h]) => !byPath.has(p) || byPath.get(p) === h);
  }).map(([name]) => name);
}

describe('service worker updates', () => {
  test('an update missing a file leaves the old version whole; a complete one takes over ' +
       'at the next launch', async () => {
    const v1 = siteVersion();
    // The second version changes the style sheet and the list (and so its version).
    const css = original('page.css').toString() + '\n/* second version */\n';
    let site = await serveSite();
    const port = Number(new URL(site.url).port);
    const context = await browser.createBrowserContext();
    const cacheNames = (page) => page.evaluate(async () => (await caches.keys()).sort());
    let page = await newPage(context);
    try {
      await page.goto(site.url, {waitUntil: 'load'});
      await firstFrame(page);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null,
                                 {timeout: 60000});
      assert.deepEqual(await cacheNames(page), [`abc-trail-${v1.version}`]);

      // Version 2, each time with its changed file wrong on the server: missing, cut short,
      // or other bytes of the same size. The update fails, and the old version stays, complete.
      const cssFile = () => path.join(site.dir, 'page.css');
      const broken = [
        ['missing', () => rmSync(cssFile())],
        ['cut short', () => writeFileSync(cssFile(), css.slice(0, 200))],
        ['other bytes', () => writeFileSync(cssFile(), css.replace('second', 'secant'))],
      ];
      for (const [what, spoil] of broken) {
        await site.close();
        site = await serveSite({edits: {'page.css': css}, port});
        spoil();
        const failed = await page.evaluate(async () => {
          const reg = await navigator.serviceWorker.getRegistration();
          try {
            await reg.update();
          } catch (e) {
            return String(e);
          }
          // Installing runs on after update() resolves: wait for it to end.
          const worker = reg.installing;
          if (worker) {
            await new Promise((resolve) => worker.addEventListener('statechange', () => {
              if (worker.state === 'redundant' || worker.state === 'installed') resolve();
            }));
          }
          return reg.waiting ? 'waiting' : 'none waiting';
        });
        assert.notEqual(failed, 'waiting', what);
        assert.deepEqual(await cacheNames(page), [`abc-trail-${v1.version}`]);
      }

      // Offline, the old version plays.
      await site.close();
      await page.setOfflineMode(true);
      const seenOffline = watchResponses(page);
      await page.reload({waitUntil: 'load'});
      await firstFrame(page);
      assert.deepEqual(versionsOf(seenOffline, {v1: v1.files}), ['v1']);
      await page.setOfflineMode(false);

      // A complete second version installs, waits while the page runs, and serves the next
      // launch; then the old cache goes.
      site = await serveSite({edits: {'page.css': css}, port});
      const v2 = siteVersion(site.dir);
      assert.notEqual(v2.version, v1.version);
      const seenBefore = watchResponses(page);
      await page.reload({waitUntil: 'load'});
      await firstFrame(page);
      await page.waitForFunction(async () => {
        const reg = await navigator.serviceWorker.getRegistration();
        return reg.waiting !== null;
      }, {timeout: 60000, polling: 500});
      assert.deepEqual(versionsOf(seenBefore, {v1: v1.files, v2: v2.files}), ['v1'],
                       'the running page took files of the new version');
      await page.close();
      page = await newPage(context);
      const seenAfter = watchResponses(page);
      await page.goto(site.url, {waitUntil: 'load'});
      await firstFrame(page);
      await page.waitForFunction(async () =>
          (await caches.keys()).length === 1, {timeout: 30000, polling: 500});
      assert.deepEqual(await cacheNames(page), [`abc-trail-${v2.version}`]);
      assert.deepEqual(versionsOf(seenAfter, {v1: v1.files, v2: v2.files}), ['v2']);
    } finally {
      await page.setOfflineMode(false).catch(() => {});
      await context.close();
      await site.close();
    }
  });
});
