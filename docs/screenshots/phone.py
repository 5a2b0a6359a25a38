#!/usr/bin/python3
"""Screenshots of tracing at a phone's shape (915x412): the start arrow beside the first dot,
careful tracing's pale paint off the letter, and the left hand's demonstration.

Run under a virtual display (the player needs one):
    xvfb-run -a -s "-screen 0 1600x1000x24" docs/screenshots/phone.py [BUILD_DIR]
It uses shapes.py's helpers: the headless runner tells where things are, xdotool moves the
real pointer in the desktop player, which takes the picture.
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import shapes  # noqa: E402

W, H = 915, 412
# A's left leg, from its dot, and a turn away from the letter.
LEG = [(351.50, 403.25), (307.36, 335.99), (275.83, 264.53)]
ASTRAY = [(275.83, 264.53), (330, 285), (412, 280), (428, 225)]


def with_settings(tmp, name, lines):
    config = os.path.join(tmp, name)
    os.makedirs(os.path.join(config, 'abc-trail'), exist_ok=True)
    with open(os.path.join(config, 'abc-trail', 'settings'), 'w') as f:
        f.write(lines)
    return dict(os.environ, LIBGL_ALWAYS_SOFTWARE='1', SDL_AUDIODRIVER='dummy',
                XDG_CONFIG_HOME=config)


def held(to_view, points):
    """Presses on the first point and drags through the others, the button kept down."""
    chain = []
    views = [to_view(p) for p in points]
    chain += ['mousemove', '--window', 'WINDOW', '%d' % views[0][0], '%d' % views[0][1],
              'mousedown', '1', 'sleep', '0.05']
    for a, b in zip(views, views[1:]):
        n = max(1, int(((b[0] - a[0]) ** 2 + (b[1] - a[1]) ** 2) ** 0.5 / 6))
        for i in range(1, n + 1):
            x, y = a[0] + (b[0] - a[0]) * i / n, a[1] + (b[1] - a[1]) * i / n
            chain += ['mousemove', '--window', 'WINDOW', '%d' % x, '%d' % y, 'sleep', '0.03']
    return chain


def main():
    with tempfile.TemporaryDirectory() as tmp:
        button, _, to_view = shapes.layout(W, H, tmp)
        opening = ['sleep', '2.5', 'mousemove', '--window', 'WINDOW', '%d' % button[0],
                   '%d' % button[1], 'click', '1', 'mousemove', '--window', 'WINDOW', '5', '5']
        shapes.shot('phone-start-arrow.png', W, H, 4.6, opening,
                    with_settings(tmp, 'plain', ''))
        shapes.shot('phone-pale-paint.png', W, H, 7.5,
                    opening + ["sleep", "1.5"] + held(to_view, LEG + ASTRAY[1:]),
                    with_settings(tmp, 'careful', 'CarefulTracing=3\n'))
        shapes.shot('phone-left-hand.png', W, H, 4.9, opening,
                    with_settings(tmp, 'left', 'LeftHanded=true\n'))


if __name__ == '__main__':
    main()
