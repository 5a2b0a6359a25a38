#!/usr/bin/python3
"""Screenshots of the write board: at each support level while a stroke is being written, and
the feedback (the demonstration drawing the model over the child's writing).

Run under a virtual display (the player needs one):
    xvfb-run -a -s "-screen 0 1600x1000x24" docs/screenshots/writing.py [BUILD_DIR]
The headless runner says where the menu's tracing button, the board and the card's pencil
are; xdotool traces the A with the real pointer in the desktop player, taps the pencil and
writes; the player takes the picture: write-level1.png, write-level2.png, write-level3.png and
write-feedback.png.
"""
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import shapes  # noqa: E402

W, H = 1136, 640
# A written from memory: both legs and the bar (board space).
LEGS = [[(351.5, 403.25), (231.7, 115.3)], [(351.5, 403.25), (469.2, 115.3)]]
BAR = [(262, 161.54), (440, 161.54)]


def pencil(button, tmp):
    """View-pixel centre of the card's pencil after A has been traced."""
    path = os.path.join(tmp, 'card.json')
    _, _, to_view = shapes.layout(W, H, tmp)
    script = 'wait 2\ntap %g %g\nwait 1.5\n' % button
    for stroke in shapes.STROKES:
        points = [to_view(p) for p in stroke]
        script += 'down %g %g\n' % points[0]
        for p in points[1:]:
            script += 'move %g %g\n' % p
        script += 'up %g %g\nwait 0.1\n' % points[-1]
    script += 'wait 5\ndump %s\n' % path
    subprocess.run([shapes.HEADLESS, '--window', '%dx%d' % (W, H), '--script', '-'],
                   input=script.encode(), check=True, capture_output=True)
    b = shapes.find(json.load(open(path))['scene'], 'writeButton')['worldBox']
    return (b[0] + b[2] / 2, H - (b[1] + b[3] / 2))


def seconds(chain):
    return sum(float(chain[i + 1]) for i, a in enumerate(chain) if a == 'sleep')


def main():
    with tempfile.TemporaryDirectory() as tmp:
        button, _, to_view = shapes.layout(W, H, tmp)
        write_at = pencil(button, tmp)
        config = os.path.join(tmp, 'config')
        env = dict(os.environ, LIBGL_ALWAYS_SOFTWARE='1', SDL_AUDIODRIVER='dummy',
                   XDG_CONFIG_HOME=config)
        opening = ['sleep', '2.5', 'mousemove', '--window', 'WINDOW', '%d' % button[0],
                   '%d' % button[1], 'click', '1', 'sleep', '1.5']
        opening += shapes.trace_chain(to_view, shapes.STROKES)
        opening += ['sleep', '5', 'mousemove', '--window', 'WINDOW', '%d' % write_at[0],
                    '%d' % write_at[1], 'click', '1', 'sleep', '0.6']
        # The legs written, and the finger held half way along the bar.
        half = (BAR[0], ((BAR[0][0] + BAR[1][0]) / 2, BAR[0][1]))
        held = shapes.trace_chain(to_view, LEGS)
        start = to_view(half[0])
        held += ['mousemove', '--window', 'WINDOW', '%d' % start[0], '%d' % start[1],
                 'mousedown', '1', 'sleep', '0.05']
        end = to_view(half[1])
        for i in range(1, 10):
            x = start[0] + (end[0] - start[0]) * i / 9
            held += ['mousemove', '--window', 'WINDOW', '%d' % x, '%d' % start[1], 'sleep', '0.03']
        at = seconds(opening + held) + 2.2
        top, foot = to_view(LEGS[0][0]), to_view(LEGS[0][1])
        half_leg = ['mousemove', '--window', 'WINDOW', '%d' % top[0], '%d' % top[1],
                    'mousedown', '1', 'sleep', '0.05']
        for i in range(1, 12):
            x, y = top[0] + (foot[0] - top[0]) * i / 24, top[1] + (foot[1] - top[1]) * i / 24
            half_leg += ['mousemove', '--window', 'WINDOW', '%d' % x, '%d' % y, 'sleep', '0.03']
        for level in (1, 2, 3):
            os.makedirs(os.path.join(config, 'abc-trail'), exist_ok=True)
            with open(os.path.join(config, 'abc-trail', 'settings'), 'w') as f:
                f.write('WriteLevel_A=%d\n' % level)
            # Level 2 shows the model fading while the finger is held half way down the
            # first leg.
            if level == 2:
                first = opening + half_leg
                shapes.shot('write-level2.png', W, H, seconds(first) + 0.9,
                            first + ['sleep', '4'], env)
            else:
                shapes.shot('write-level%d.png' % level, W, H, at,
                            opening + held + ['sleep', '3'], env)
        # Feedback: A without its bar, at level 1: the demonstration over the writing.
        with open(os.path.join(config, 'abc-trail', 'settings'), 'w') as f:
            f.write('WriteLevel_A=1\n')
        chain = opening + shapes.trace_chain(to_view, LEGS)
        shapes.shot('write-feedback.png', W, H, seconds(chain) + 1.2 + 3.4,
                    chain + ['sleep', '6'], env)


if __name__ == '__main__':
    main()
