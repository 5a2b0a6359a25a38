// The web build in headless chromium: menu, a traced letter by touch, the music setting in
// localStorage, offline play, the page's layout in landscape and portrait, a missing asset.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {alongStroke, centreOf, colourClose, findNode, headlessDumps, launchBrowser, openGame, serveSite,
        sleep} from './support.mjs';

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
    const game = await openGame(browser, site.url);
    try {
      await game.waitForLog('scene', {name: 'MainMenu'});
      await sleep(500);
      // Each button and the background show their pictures where the dump places them.
      const nodes = ['menuBackground', 'tracingButton', 'learningButton', 'likeButton',
                     'moreButton', 'bookSprite'].map((name) => findNode(menuDump, name));
      const probes = await game.probeNodes(nodes, H);
      const wrong = probes.filter((p) => !colourClose(p.seen, p.want));
      // A twinkling star may pass over one of them.
      assert.ok(wrong.length <= 1, `pictures not where the dump has them: ${JSON.stringify(wrong)}`);
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });

  test('touches trace A along its checkpoints and the card speaks it', async () => {
    const game = await openGame(browser, site.url);
    try {
      await intoTracing(game);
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
});
