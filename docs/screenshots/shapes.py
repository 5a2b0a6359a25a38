#!/usr/bin/python3
"""Screenshots of the tracing scene and its completion card at other window shapes.

Run under a virtual display (the player needs one):
    xvfb-run -a -s "-screen 0 1600x1000x24" docs/screenshots/shapes.py [BUILD_DIR]
For each shape the headless runner, at the same window size, tells where the menu's tracing
button and the board are; xdotool then traces the A with the real pointer in the desktop
player, which takes the picture: tracing-WxH.png (both legs traced, in yellow) and
card-WxH.png.
"""
import json
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build', 'default'))
PLAYER = os.path.join(BUILD, 'platform', 'desktop', 'abc-trail')
HEADLESS = os.path.join(BUILD, 'platform', 'headless', 'abc-trail-headless')
OUT = os.path.join(ROOT, 'docs', 'screenshots')
SHAPES = [(1280, 800), (800, 480)]

# A's checkpoints in board space, stroke by stroke: left leg, right leg, bar.
STROKES = [
    [(351.50, 403.25), (307.36, 335.99), (275.83, 264.53), (256.92, 190.96), (231.70, 115.30)],
    [(351.50, 403.25), (397.74, 331.78), (418.76, 258.22), (441.88, 186.76), (469.20, 115.30)],
    [(324.18, 161.54), (383.03, 161.54)],
]


def find(node, name):
    if node['name'] == name:
        return node
    for child in node['children']:
        found = find(child, name)
        if found:
            return found
    return None


def layout(w, h, tmp):
    """View-pixel centres of the tracing button and the yellow pot, and a board-to-view
    mapping."""
    menu, trace = os.path.join(tmp, 'menu.json'), os.path.join(tmp, 'trace.json')
    script = 'wait 2\ndump %s\n' % menu
    subprocess.run([HEADLESS, '--window', '%dx%d' % (w, h), '--script', '-'],
                   input=script.encode(), check=True, capture_output=True)
    b = find(json.load(open(menu))['scene'], 'tracingButton')['worldBox']
    button = (b[0] + b[2] / 2, h - (b[1] + b[3] / 2))
    script += 'tap %g %g\nwait 1.5\ndump %s\n' % (button[0], button[1], trace)
    subprocess.run([HEADLESS, '--window', '%dx%d' % (w, h), '--script', '-'],
                   input=script.encode(), check=True, capture_output=True)
    scene = json.load(open(trace))['scene']
    board = find(scene, 'traceBoard')
    box, size = board['worldBox'], board['size']
    p = find(scene, 'paletteSprites[7]')['worldBox']
    yellow = (p[0] + p[2] / 2, h - (p[1] + p[3] / 2))

    def to_view(p):
        return (box[0] + p[0] * box[2] / size[0], h - (box[1] + p[1] * box[3] / size[1]))
    return button, yellow, to_view


def trace_chain(to_view, strokes):
    """xdotool arguments that trace `strokes` with the pointer, about 300 px a second."""
    chain = []
    for stroke in strokes:
        points = [to_view(p) for p in stroke]
        chain += ['mousemove', '--window', 'WINDOW', '%d' % points[0][0], '%d' % points[0][1],
                  'mousedown', '1', 'sleep', '0.05']
        for a, b in zip(points, points[1:]):
            n = max(1, int(((b[0] - a[0]) ** 2 + (b[1] - a[1]) ** 2) ** 0.5 / 10))
            for i in range(1, n + 1):
                x, y = a[0] + (b[0] - a[0]) * i / n, a[1] + (b[1] - a[1]) * i / n
                chain += ['mousemove', '--window', 'WINDOW', '%d' % x, '%d' % y, 'sleep', '0.03']
        chain += ['mouseup', '1', 'sleep', '0.1']
    return chain


def shot(name, w, h, at, chain, env):
    path = os.path.join(OUT, name)
    player = subprocess.Popen([PLAYER, '--window', '%dx%d' % (w, h), '--screenshot', path,
                               '--at', str(at)], env=env)
    window = ''
    for _ in range(100):
        r = subprocess.run(['xdotool', 'search', '--name', '^ABC Trail$'], env=env,
                           capture_output=True, text=True)
        window = r.stdout.split('\n')[0].strip()
        if window:
            break
        time.sleep(0.1)
    if not window:
        player.kill()
        sys.exit('no window for %s' % name)
    subprocess.run(['xdotool'] + [window if a == 'WINDOW' else a for a in chain], env=env,
                   check=True)
    player.wait()
    print(path)


def main():
    with tempfile.TemporaryDirectory() as tmp:
        env = dict(os.environ, LIBGL_ALWAYS_SOFTWARE='1', SDL_AUDIODRIVER='dummy',
                   XDG_CONFIG_HOME=os.path.join(tmp, 'config'))
        for w, h in SHAPES:
            button, yellow, to_view = layout(w, h, tmp)
            opening = ['sleep', '2.5', 'mousemove', '--window', 'WINDOW', '%d' % button[0],
                       '%d' % button[1], 'click', '1', 'sleep', '1.5',
                       # yellow paint, so that the card shows its outlined letter
                       'mousemove', '--window', 'WINDOW', '%d' % yellow[0], '%d' % yellow[1],
                       'click', '1', 'sleep', '0.5']
            shot('tracing-%dx%d.png' % (w, h), w, h, 9,
                 opening + trace_chain(to_view, STROKES[:2]), env)
            shot('card-%dx%d.png' % (w, h), w, h, 16, opening + trace_chain(to_view, STROKES), env)


if __name__ == '__main__':
    main()
