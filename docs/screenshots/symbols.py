#!/usr/bin/python3
"""Screenshots of the lower-case and digit boards and of a digit's card, at 1136x640 and
1280x800: symbols-b-WxH.png (b half traced, in blue), symbols-3-WxH.png (3 half traced, in
orange) and card-3-WxH.png (the 3 finished, its apples counted).

Run under a virtual display (the player needs one):
    xvfb-run -a -s "-screen 0 1600x1000x24" docs/screenshots/symbols.py [BUILD_DIR]
The set is chosen by its tab, as a child would; the symbol's checkpoints come from the asset
pipeline's stroke data (tools/assetgen/strokes/symbols.txt), the board's place from the
headless runner at the same window size.
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools', 'assetgen'))

import shapes  # noqa: E402
from assetgen import symbols  # noqa: E402

SIZES = [(1136, 640), (1280, 800)]


def strokes_of(kind, name):
    """The symbol's checkpoints, stroke by stroke, in board space."""
    symbol = next(s for s in symbols.parse()[0] if s.kind == kind and s.name == name)
    out = []
    for j, _, p in symbols.checkpoints(symbol):
        if j >= len(out):
            out.append([])
        out[j].append(p)
    return out


def centre(scene, name, h):
    b = shapes.find(scene, name)['worldBox']
    return (b[0] + b[2] / 2, h - (b[1] + b[3] / 2))


def layout(w, h, tmp):
    """The menu's tracing button, and on the board: the set tabs, the stand's tiles, the
    pots and a board-to-view mapping."""
    button, _, to_view = shapes.layout(w, h, tmp)
    import json
    import subprocess
    dump = os.path.join(tmp, 'tabs.json')
    script = 'wait 2\ntap %g %g\nwait 1.5\ndump %s\n' % (button[0], button[1], dump)
    subprocess.run([shapes.HEADLESS, '--window', '%dx%d' % (w, h), '--script', '-'],
                   input=script.encode(), check=True, capture_output=True)
    scene = json.load(open(dump))['scene']
    places = {n: centre(scene, n, h) for n in
              ['symbolSetTabs[2]', 'symbolSetTabs[3]', 'standTiles[2]', 'standTiles[4]',
               'paletteSprites[1]', 'paletteSprites[5]']}
    return button, places, to_view


def click(p, pause):
    return ['mousemove', '--window', 'WINDOW', '%d' % p[0], '%d' % p[1], 'click', '1', 'sleep', str(pause)]


def main():
    with tempfile.TemporaryDirectory() as tmp:
        env = dict(os.environ, LIBGL_ALWAYS_SOFTWARE='1', SDL_AUDIODRIVER='dummy',
                   XDG_CONFIG_HOME=os.path.join(tmp, 'config'))
        b_strokes, three = strokes_of('lower', 'b'), strokes_of('digit', '3')
        for w, h in SIZES:
            button, places, to_view = layout(w, h, tmp)
            menu = ['sleep', '2.5'] + click(button, 1.5)
            lower = menu + click(places['symbolSetTabs[2]'], 0.8) + click(places['standTiles[2]'], 0.8) + \
                click(places['paletteSprites[1]'], 0.5)
            shapes.shot('symbols-b-%dx%d.png' % (w, h), w, h, 10,
                        lower + shapes.trace_chain(to_view, b_strokes[:1]), env)
            digits = menu + click(places['symbolSetTabs[3]'], 0.8) + click(places['standTiles[4]'], 0.8) + \
                click(places['paletteSprites[5]'], 0.5)
            half = [three[0][:len(three[0]) // 2 + 1]]
            shapes.shot('symbols-3-%dx%d.png' % (w, h), w, h, 10, digits + shapes.trace_chain(to_view, half), env)
            shapes.shot('card-3-%dx%d.png' % (w, h), w, h, 17, digits + shapes.trace_chain(to_view, three), env)


if __name__ == '__main__':
    main()
