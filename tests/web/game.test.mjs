// The web build in headless chromium: menu, a traced letter by touch, the first tap's sound,
// a letter written from memory by touch, the music setting in localStorage, the parent gate and
// the web page behind it, offline play, the page's layout in landscape and portrait, a missing
// asset.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {alongStroke, centreOf, colourClose, findNode, GamePage, gateQuestion, headlessDumps,
        headlessRun, launchBrowser, openGame, root, serveSite, sleep} from './support.mjs';

const W = 1280, H = 800;

// Node positions at 1280x800, from the headless runner: the menu, and the tracing board of A.
const [menuDump] = headlessDumps(W, H, ['wait 0.5', 'dump']);
const traceButton = centreOf(findNode(menuDump, 'tracingButton'), H);
const [traceDump] = headlessDumps(W, H, ['wait 0.5', `tap ${traceButton.join(' ')}`, 'wait 1.5',
                                         'dump']);
const musicButton = centreOf(findNode(traceDump, 'musicButton'), H);
const checkpoint = (i) => centreOf(findNode(traceDump, `checkpointSprites[${i}]`), H);
// A's strokes as the checkpoint chain runs: left leg, right leg, the bar.
const strokesOfA = [[1, 2, 3, 4, 5], [6, 7, 8, 9, 10], [11, 12]].map((s) => s.map(checkpoint));

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

async function intoTracing(game) {
  await sleep(1000);  // the menu takes touches once it has settled
  await game.tap(...traceButton);
  await game.waitForLog('scene', {name: 'Learn_Part2_Trace'});
  await sleep(1500);  // the board's entrance
}

describe('web build', () => {
  let site;
  before(async () => { site = await serveSite(); });
  after(async () => { await site.close(); });

  test('the page shows the menu and logs its scene line', async () => {
    const game = await openGame(browser, site.url, {own: false});
    try {
      await game.waitForLog('scene', {name: 'MainMenu'});
      await sleep(500);
      // Each button and the background show their pictures where the dump places them.
      const nodes = [[findNode(menuDump, 'menuBackground'), [0.5, 0.03]],
                     ...['tracingButton', 'learningButton', 'likeButton', 'moreButton',
                         'bookSprite'].map((name) => findNode(menuDump, name))];
      const probes = await game.probeNodes(nodes, H);
      const wrong = probes.filter((p) => !colourClose(p.seen, p.want));
      // A twinkling star may pass over one of them.
      assert.ok(wrong.length <= 1, `pictures not where the dump has them: ${JSON.stringify(wrong)}`);
      // Chromium would offer to install it (manifest, icons, service worker).
      await game.page.waitForFunction(() => navigator.serviceWorker.controller !== null,
                                      {timeout: 60000});
      const {installabilityErrors} = await game.cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });

  test('touches trace A along its checkpoints and the card speaks it', async () => {
    const game = await openGame(browser, site.url);
    try {
      const audio = () => game.page.evaluate(() => {
        const a = Module.abcAudio;
        return {unlocked: a.unlocked, state: a.ctx.state, music: a.music.name,
                looping: !!a.music.source?.loop};
      });
      // Sound waits for the first touch (whether or not this browser insists); the launch's
      // music then plays, looping.
      assert.equal((await audio()).unlocked, false);
      await intoTracing(game);
      assert.deepEqual(await audio(),
                       {unlocked: true, state: 'running', music: 'MainSound.mp3', looping: true});
      for (const stroke of strokesOfA) await game.stroke(stroke);
      for (const file of ['Alphabet_1.mp3', 'Four.mp3', 'Alphabet_name_1.mp3'])
        await game.waitForLog('effect', {file}, 20000);
      await sleep(800);
      // The card, where the headless runner has it after the same trace.
      const script = ['wait 0.5', `tap ${traceButton.join(' ')}`, 'wait 1.5'];
      for (const s of strokesOfA) {
        script.push(`down ${s[0].join(' ')}`);
        for (const p of alongStroke(s)) script.push(`move ${p.join(' ')}`);
        script.push(`up ${s[s.length - 1].join(' ')}`, 'wait 0.1');
      }
      script.push('wait 5', 'dump');
      const card = findNode(headlessDumps(W, H, script)[0], 'BG_Alert.png');
      const [probe] = await game.probeNodes([card], H);
      assert.ok(colourClose(probe.seen, probe.want), `no card: ${JSON.stringify(probe)}`);
    } finally {
      await game.close();
    }
  });

  test('the first tap sounds: its click and the launch\'s music start with it', async () => {
    // Every sound source the page starts, and whether the context ran at that moment.
    const recordStarts = (page) => page.evaluateOnNewDocument(() => {
      window.soundStarts = [];
      const start = AudioBufferSourceNode.prototype.start;
      AudioBufferSourceNode.prototype.start = function (...args) {
        window.soundStarts.push({source: this, running: this.context.state === 'running'});
        return start.apply(this, args);
      };
    });
    const ways = [
      ['a finger', (game) => game.tap(...traceButton)],
      ['the mouse', (game) => game.page.mouse.click(...traceButton, {delay: 60})],
    ];
    for (const [how, tapOnce] of ways) {
      const game = await openGame(browser, site.url, {untouched: true, beforeLoad: recordStarts});
      try {
        await game.waitForLog('scene', {name: 'MainMenu'});
        await sleep(1000);
        assert.equal(await game.read('Module.abcAudio.ctx.state'), 'suspended',
                     `${how}: the browser holds sound back until the first gesture`);
        await tapOnce(game);
        await game.waitForLog('effect', {file: 'PlayButton.mp3'});
        await sleep(300);
        const heard = await game.read(`(() => {
          const a = Module.abcAudio;
          const click = a.buffers['PlayButton.mp3'];
          return {
            state: a.ctx.state,
            click: soundStarts.some((s) => s.source.buffer === click && s.running),
            music: !!a.music.source && a.music.source.buffer === a.buffers['MainSound.mp3'] &&
                   soundStarts.some((s) => s.source === a.music.source),
          };
        })()`);
        assert.deepEqual(heard, {state: 'running', click: true, music: true}, how);
      } finally {
        await game.close();
      }
    }
  });

  test('the parent gate asks something new on every visit', async () => {
    const parents = centreOf(findNode(menuDump, 'parentsButton'), H);
    const game = await openGame(browser, site.url);
    try {
      const seen = [];
      for (let visit = 0; visit < 4; ++visit) {
        if (visit) await game.reload();
        await game.waitForLog('scene', {name: 'MainMenu'});
        await sleep(1000);
        await game.tap(...parents);
        await game.waitForLog('gateOpen', {for: 'ParentsCorner'});
        const question = await gateQuestion(game.page);
        assert.ok(question, `no question on visit ${visit + 1}`);
        seen.push(JSON.stringify(question));
      }
      assert.equal(new Set(seen).size, seen.length, `repeated questions:\n${seen.join('\n')}`);
    } finally {
      await game.close();
    }
  });

  test('like and more open the program\'s web page in a new tab once the gate is passed',
       async () => {
    const homepage = /set\(ABC_HOMEPAGE_URL "([^"]+)"\)/.exec(
        readFileSync(path.join(root, 'CMakeLists.txt'), 'utf8'))[1];
    const like = centreOf(findNode(menuDump, 'likeButton'), H);
    const [gateDump] = headlessDumps(W, H, ['wait 1.5', `tap ${like.join(' ')}`, 'wait 0.5',
                                            'dump']);
    const key = (k) => centreOf(findNode(gateDump, `gateKeys[${k + 1}]`), H);
    const game = await openGame(browser, site.url);
    try {
      await game.page.evaluateOnNewDocument(() => {
        window.opened = [];
        window.open = (...args) => { window.opened.push(args); return null; };
      });
      for (const [button, call] of [['likeButton', 'RateGame'], ['moreButton', 'MoreGame']]) {
        await game.reload();
        await game.waitForLog('scene', {name: 'MainMenu'});
        await sleep(1000);
        await game.tap(...centreOf(findNode(menuDump, button), H));
        await game.waitForLog('gateOpen', {for: call});
        await sleep(300);
        assert.deepEqual(await game.page.evaluate(() => window.opened), [],
                         'nothing opens before the gate is passed');
        const {asked, keys} = await gateQuestion(game.page);
        for (const digit of asked) {
          await game.tap(...key(keys.indexOf(digit)));
          await sleep(250);
        }
        await game.waitForLog('gateResult', {for: call, result: 'passed'});
        await game.waitForLog('host', {call});
        assert.deepEqual(await game.page.evaluate(() => window.opened),
                         [[homepage, '_blank', 'noopener,noreferrer']], call);
      }
    } finally {
      await game.close();
    }
  });

  test('a letter written from memory by touch logs its judgement', async () => {
    const game = await openGame(browser, site.url);
    try {
      await intoTracing(game);
      for (const stroke of strokesOfA) await game.stroke(stroke);
      await game.waitForLog('effect', {file: 'Alphabet_name_1.mp3'}, 20000);
      await sleep(500);
      // The pencil and the board where the headless runner has them after the same trace.
      const script = ['wait 0.5', `tap ${traceButton.join(' ')}`, 'wait 1.5'];
      for (const s of strokesOfA) {
        script.push(`down ${s[0].join(' ')}`);
        for (const p of alongStroke(s)) script.push(`move ${p.join(' ')}`);
        script.push(`up ${s[s.length - 1].join(' ')}`, 'wait 0.1');
      }
      script.push('wait 5', 'dump');
      const cardDump = headlessDumps(W, H, script)[0];
      await game.tap(...centreOf(findNode(cardDump, 'writeButton'), H));
      await sleep(500);
      // A's model strokes in board units, onto the page through the board's box.
      const board = findNode(traceDump, 'traceBoard');
      const [bx, by, bw, bh] = board.worldBox;
      const toPage = ([x, y]) => [bx + x / board.size[0] * bw, H - (by + y / board.size[1] * bh)];
      const strokes = [[[351.5, 403.25], [231.7, 115.3]], [[351.5, 403.25], [469.2, 115.3]],
                       [[262, 161.54], [440, 161.54]]];
      for (const stroke of strokes) await game.stroke(stroke.map(toPage));
      const line = await game.waitForLog('write', {symbol: 'A'}, 10000);
      assert.equal(line.stars, 3);
      assert.equal(line.level, 1);
      assert.deepEqual(line.findings, []);
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });

  test('the music switch is kept in localStorage; a new launch turns the music on again',
       async () => {
    const game = await openGame(browser, site.url);
    try {
      await game.page.evaluateOnNewDocument(() => {
        window.soundOnAtStart = localStorage.getItem('SoundOn');
      });
      await intoTracing(game);
      await game.tap(...musicButton);
      await game.waitForLog('setting', {key: 'SoundOn', value: false});
      await game.page.waitForFunction(() => localStorage.getItem('SoundOn') === 'false',
                                      {timeout: 5000});
      await game.reload();
      assert.equal(await game.page.evaluate(() => window.soundOnAtStart), 'false');
      await game.waitForLog('setting', {key: 'SoundOn', value: true});
      await game.waitForLog('music', {op: 'play', file: 'MainSound.mp3'});
      assert.equal(await game.page.evaluate(() => localStorage.getItem('SoundOn')), 'true');
    } finally {
      await game.close();
    }
  });

  test('stored volumes, the parent gate and music ducking log as on the headless runner',
       async () => {
    const parents = centreOf(findNode(menuDump, 'parentsButton'), H);
    const learn = centreOf(findNode(menuDump, 'learningButton'), H);
    const beside = [20, H / 2];  // off the gate's card: closes it
    const game = await openGame(browser, site.url);
    try {
      await game.page.evaluate(() => {
        localStorage.setItem('MusicVolume', '40');
        localStorage.setItem('EffectsVolume', '70');
      });
      await game.reload();
      await game.waitForLog('scene', {name: 'MainMenu'});
      await sleep(1000);
      await game.tap(...parents);
      await game.waitForLog('gateOpen');
      await sleep(300);
      await game.tap(...beside);
      await game.waitForLog('gateResult');
      await sleep(300);
      await game.tap(...learn);
      await game.waitForLog('duck', {op: 'down'}, 20000);
      await game.waitForLog('duck', {op: 'up'}, 20000);

      const run = headlessRun(W, H, ['wait 1.5', `tap ${parents.join(' ')}`, 'wait 0.3',
                                     `tap ${beside.join(' ')}`, 'wait 0.3',
                                     `tap ${learn.join(' ')}`, 'wait 6'],
                              {settings: 'MusicVolume=40\nEffectsVolume=70\n'});
      const strip = (lines, kinds) => lines.filter((l) => kinds.includes(l.kind))
                                           .map(({t, ...rest}) => rest);
      const kinds = ['volume', 'gateOpen', 'gateResult'];
      assert.deepEqual(strip(game.lines, kinds), strip(run.log, kinds));
      assert.deepEqual(strip(game.lines, kinds).slice(0, 2),
                       [{kind: 'volume', channel: 'music', value: 40},
                        {kind: 'volume', channel: 'effects', value: 70}]);
      // The voice's first line ducks the music on both, and it comes back.
      const ducks = (lines) => strip(lines, ['duck']).map((l) => l.op);
      for (const seen of [ducks(game.lines), ducks(run.log)])
        assert.deepEqual(seen.slice(0, 2), ['down', 'up'], JSON.stringify(seen));
    } finally {
      await game.close();
    }
  });

  test('a hidden page is in the background: the game clock stops and sound sleeps',
       async () => {
    const game = await openGame(browser, site.url);
    try {
      const loaded = Date.now();
      await sleep(1000);
      const other = await game.page.browserContext().newPage();
      await other.bringToFront();  // the game's tab is hidden now
      await sleep(3000);
      assert.equal(await game.page.evaluate(() => document.visibilityState), 'hidden');
      assert.notEqual(await game.page.evaluate(() => Module.abcAudio.ctx.state), 'running');
      await other.close();
      await game.page.bringToFront();
      const shown = Date.now();
      await intoTracing(game);  // taps a second after the page is shown again
      // The tap's click is stamped with game time, which did not run while hidden.
      const click = await game.waitForLog('effect', {file: 'PlayButton.mp3'});
      const wallAtTap = (shown - loaded) / 1000 + 1;
      assert.ok(click.t < wallAtTap - 2.5, `game time ${click.t} s at ${wallAtTap} s`);
      assert.equal(await game.page.evaluate(() => Module.abcAudio.ctx.state), 'running');
    } finally {
      await game.close();
    }
  });

  test('after one visit the game plays offline', async () => {
    const own = await serveSite();  // stopped half way
    const game = await openGame(browser, own.url);
    try {
      // The service worker has cached every file once it controls the page.
      await game.page.waitForFunction(() => navigator.serviceWorker.controller !== null,
                                      {timeout: 60000});
      const worker = await browser.waitForTarget((t) => t.type() === 'service_worker' &&
                                                        t.url().startsWith(own.url));
      const workerCdp = await worker.createCDPSession();
      const offline = {offline: true, latency: 0, downloadThroughput: 0, uploadThroughput: 0};
      await workerCdp.send('Network.enable');
      await workerCdp.send('Network.emulateNetworkConditions', offline);
      await game.page.setOfflineMode(true);
      await own.close();
      await game.reload();
      await assert.rejects(game.page.evaluate(() => fetch('not-cached.txt')),
                           'the network is not cut');
      await game.waitForLog('scene', {name: 'MainMenu'});
      await intoTracing(game);
      assert.deepEqual(game.logged('warning'), []);
    } finally {
      await game.page.setOfflineMode(false);
      await game.close();
    }
  });

  test('landscape fills the page at the pixel ratio; portrait shows a box and the turn hint',
       async () => {
    const layout = (page) => page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      const t = document.getElementById('turn').getBoundingClientRect();
      return {x: r.x, y: r.y, w: r.width, h: r.height, bw: c.width, bh: c.height,
              turn: [t.width, t.height, t.top]};
    });
    const wide = await openGame(browser, site.url, {scale: 2});
    try {
      const l = await layout(wide.page);
      assert.deepEqual([l.x, l.y, l.w, l.h, l.bw, l.bh], [0, 0, W, H, 2 * W, 2 * H]);
      assert.deepEqual(l.turn.slice(0, 2), [0, 0], 'no turn hint in landscape');
      await sleep(500);
      const probes = await wide.probeNodes(['tracingButton', 'learningButton', 'bookSprite']
                                               .map((n) => findNode(menuDump, n)), H);
      for (const p of probes) assert.ok(colourClose(p.seen, p.want), JSON.stringify(p));
    } finally {
      await wide.close();
    }

    const tallW = 800, tallH = 1280;
    const tall = await openGame(browser, site.url, {width: tallW, height: tallH});
    try {
      const l = await layout(tall.page);
      const boxH = tallW * 640 / 1136;
      assert.equal(l.w, tallW);
      assert.ok(Math.abs(l.h - boxH) < 1, `box height ${l.h}`);
      assert.deepEqual([l.bw, l.bh], [tallW, Math.round(boxH)]);
      assert.ok(l.turn[0] > 0 && l.turn[1] > 0 && l.turn[2] >= l.y + l.h, 'turn hint below');
      // The game is laid out at the box's size, as the headless runner lays it out.
      const [boxMenu] = headlessDumps(l.bw, l.bh, ['wait 0.5', 'dump']);
      await sleep(500);
      const probes = await tall.probeNodes(['tracingButton', 'learningButton', 'bookSprite']
                                               .map((n) => findNode(boxMenu, n)), l.bh, l.y);
      for (const p of probes) assert.ok(colourClose(p.seen, p.want), JSON.stringify(p));

      // Turning the device: the menu stays whole (fitted, centred) until the next scene,
      // which is laid out for the whole screen.
      await tall.page.setViewport({width: tallH, height: tallW, hasTouch: true});
      await sleep(600);
      const turned = await layout(tall.page);
      assert.deepEqual([turned.w, turned.h, turned.bw, turned.bh], [tallH, tallW, tallH, tallW]);
      const s = Math.min(tallH / l.bw, tallW / l.bh);
      const top = (tallW - l.bh * s) / 2, left = (tallH - l.bw * s) / 2;
      const button = findNode(boxMenu, 'tracingButton');
      const spot = await tall.flatSpot(button.file);
      const [x, y, w, h] = button.worldBox;
      const [fitted] = await tall.probe([[left + (x + spot.fraction[0] * w) * s,
                                          top + (l.bh - y - h + spot.fraction[1] * h) * s]]);
      assert.ok(colourClose(fitted, spot.colour), `fitted menu: ${fitted} for ${spot.colour}`);
      const [bx, by] = centreOf(button, l.bh);
      await tall.tap(left + bx * s, top + by * s);
      await tall.waitForLog('scene', {name: 'Learn_Part2_Trace'});
      await sleep(1500);
      // Turned, the screen is 1280x800: the tracing scene as the runner lays it out there.
      const traced = await tall.probeNodes(['backButton', 'musicButton', 'paletteSprites[1]']
                                               .map((n) => findNode(traceDump, n)), H);
      for (const p of traced) assert.ok(colourClose(p.seen, p.want), JSON.stringify(p));
    } finally {
      await tall.close();
    }
  });

  test('the practice sheet opens as a print page with one block per letter', async () => {
    // The way to the report at 1280x800, from the headless runner's layout: the parents'
    // control, the gate (its question read from the page's game), the corner's children button,
    // the first child's report and its print button.
    const parents = centreOf(findNode(menuDump, 'parentsButton'), H);
    const toGate = ['wait 1.5', `tap ${parents.join(' ')}`, 'wait 0.3'];
    const [gate] = headlessDumps(W, H, [...toGate, 'dump']);
    const keys = [];
    for (let k = 1; k <= 10; k++) keys.push(findNode(gate, `gateKeys[${k}]`));
    // Past the gate (any question) in the runner, for the later screens' layout.
    const runnerKey = (d) => keys.find((k) => k.children[0].text === String(d));
    const words = ['zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine'];
    const runnerAsked = findNode(gate, 'gatePrompt').text.replace(/,/g, '').split(' ')
                            .map((w) => words.indexOf(w)).filter((d) => d >= 0);
    const script = [...toGate];
    for (const d of runnerAsked) script.push(`tap ${centreOf(runnerKey(d), H).join(' ')}`, 'wait 0.2');
    const [corner] = headlessDumps(W, H, [...script, 'wait 0.3', 'dump']);
    const childrenButton = centreOf(findNode(corner, 'childrenButton'), H);
    script.push('wait 0.3', `tap ${childrenButton.join(' ')}`, 'wait 0.3');
    const [childrenPage] = headlessDumps(W, H, [...script, 'dump']);
    const reportButton = centreOf(findNode(childrenPage, 'reportButtons[1]'), H);
    const [report] = headlessDumps(W, H, [...script, `tap ${reportButton.join(' ')}`, 'wait 0.3',
                                          'dump']);
    const print = centreOf(findNode(report, 'printButton'), H);

    const game = await openGame(browser, site.url);
    try {
      await game.page.evaluate(() => {
        localStorage.setItem('TracedCount_A', '2');
        localStorage.setItem('Misses_M', '3');
      });
      await game.reload();
      await game.waitForLog('scene', {name: 'MainMenu'});
      await sleep(1500);
      await game.tap(...parents);
      await game.waitForLog('gateOpen');
      await sleep(500);
      // The question and the keys' digits, as the page's game holds them.
      const {asked, keys: keyDigits} = await gateQuestion(game.page);
      for (const d of asked) {
        await game.tap(...centreOf(keys[keyDigits.indexOf(d)], H));
        await sleep(250);
      }
      await game.waitForLog('scene', {name: 'ParentsCorner'});
      await sleep(300);
      await game.tap(...childrenButton);
      await game.waitForLog('scene', {name: 'ChildrenPage'});
      await sleep(300);
      await game.tap(...reportButton);
      await game.waitForLog('scene', {name: 'ChildReport'});
      await sleep(300);

      const opened = game.page.browserContext().waitForTarget(
          (t) => t.url().startsWith('blob:'), {timeout: 20000});
      // The new tab takes the front: the finger is lifted once the game's page is back there.
      await game.touch('touchStart', [print]);
      const tab = await opened;
      await game.page.bringToFront();
      await game.touch('touchEnd', []);
      const line = await game.waitForLog('sheet');
      assert.deepEqual(line.symbols, ['M', 'B', 'C', 'D', 'E', 'F']);
      assert.match(line.path, /^opened to print: ABC Trail practice sheet \d{4}-\d\d-\d\d\.html$/);
      const sheet = await tab.page();
      await sheet.waitForSelector('#sheet');
      const seen = await sheet.evaluate(() => ({
        headings: [...document.querySelectorAll('text')].map((t) => t.textContent)
                      .filter((t) => t.endsWith(': trace, then write')),
        paper: document.querySelector('#sheet').dataset.paper,
        picture: document.querySelector('image')?.getAttribute('href').slice(0, 22),
        fetched: performance.getEntriesByType('resource').length,
      }));
      assert.deepEqual(seen.headings, ['M', 'B', 'C', 'D', 'E', 'F'].map(
          (s) => `${s}: trace, then write`));
      assert.ok(['A4', 'letter'].includes(seen.paper), seen.paper);
      assert.equal(seen.picture, 'data:image/png;base64,');
      assert.equal(seen.fetched, 0, 'the print page fetches nothing');
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });
});

describe('web build with an asset missing on the server', () => {
  let site;
  before(async () => { site = await serveSite({without: ['assets/Spl_BT_Like.png']}); });
  after(async () => { await site.close(); });

  test('one named warning, and the game goes on', async () => {
    const game = await openGame(browser, site.url);
    try {
      await game.waitForLog('scene', {name: 'MainMenu'});
      await intoTracing(game);
      assert.deepEqual(game.logged('warning').map((l) => l.text),
                       ['missing asset: Spl_BT_Like.png']);
    } finally {
      await game.close();
    }
  });
});

describe('two tabs of the game on one localStorage', () => {
  let site;
  before(async () => { site = await serveSite(); });
  after(async () => { await site.close(); });

  test("both tabs' traces count, and each sees the other's progress after its storage event",
       async () => {
    // Where the stand shows A's star, from the runner with A traced once.
    const starred = headlessRun(W, H, ['wait 0.5', `tap ${traceButton.join(' ')}`, 'wait 1.5',
                                       'dump'], {settings: 'TracedCount_A=1\n'}).dumps[0];
    const star = findNode(starred, 'standStars[1]');
    assert.equal(star.visible, true);
    const one = await openGame(browser, site.url);
    const tab = await one.context.newPage();
    await tab.setViewport({width: W, height: H, deviceScaleFactor: 1, hasTouch: true,
                           isMobile: false});
    const two = new GamePage(null, tab, site.url + '?log=1');
    // The star's colour at a flat spot of its picture, and what tab two shows there.
    const starShown = async () => {
      const spot = await two.flatSpot(star.file, [0.5, 0.5], 2);
      const [x, y, w, h] = star.worldBox;
      const [seen] = await two.probe([[x + spot.fraction[0] * w,
                                       H - (y + h) + spot.fraction[1] * h]]);
      return colourClose(seen, spot.colour, 30);
    };
    try {
      await two.load();
      await intoTracing(two);
      assert.equal(await starShown(), false, 'a star before anything was traced');

      await one.page.bringToFront();
      await intoTracing(one);
      for (const stroke of strokesOfA) await one.stroke(stroke);
      await one.waitForLog('setting', {key: 'TracedCount_A', value: 1}, 20000);
      await one.page.waitForFunction(() => localStorage.getItem('TracedCount_A') === '1',
                                     {timeout: 5000});

      // The second tab shows the first one's star, and counts on from it.
      await two.page.bringToFront();
      let shown = false;
      for (let i = 0; i < 20 && !shown; ++i) {  // the tab draws again once it is shown
        await sleep(250);
        shown = await starShown();
      }
      assert.equal(shown, true, "no star for the other tab's trace");
      for (const stroke of strokesOfA) await two.stroke(stroke);
      await two.waitForLog('setting', {key: 'TracedCount_A', value: 2}, 20000);
      await two.page.waitForFunction(() => localStorage.getItem('TracedCount_A') === '2',
                                     {timeout: 5000});

      // A volume set in one tab is applied in the other.
      await one.page.evaluate(() => localStorage.setItem('MusicVolume', '40'));
      await two.waitForLog('volume', {channel: 'music', value: 40}, 5000);
    } finally {
      await two.close();
      await one.close();
    }
  });
});

describe('web build with a damaged sound on the server', () => {
  let site;
  before(async () => {
    site = await serveSite({damaged: {'assets/MainSound.mp3': 'not an mp3 at all'}});
  });
  after(async () => { await site.close(); });

  test('one warning naming it, and the game goes on', async () => {
    const game = await openGame(browser, site.url);
    try {
      await game.waitForLog('warning', {}, 20000);
      await intoTracing(game);
      assert.deepEqual(game.logged('warning').map((l) => l.text),
                       ['damaged sound: MainSound.mp3 (the browser cannot decode it), not played']);
    } finally {
      await game.close();
    }
  });
});
