"""Pictures and sounds of the tracing mode's guidance: the "watch me" finger and its trail,
the star on a traced letter's tile, the tick of a reached checkpoint and the whole-alphabet
line."""
import math
import os
import tempfile

import cairo
import numpy as np

from . import audio
from .common import INK, emoji_surface, fill_with_outline, save, star_path, surface

FINGER = 'backhand-index-pointing-up'
FINGER_SIZE = 84
WHOLE_ALPHABET_LINE = 'You traced the whole alphabet!'


def finger_picture():
    """A pointing hand on a soft white halo, so it reads on the board and on the letter. The
    fingertip is at about (0.44, 0.86) of the picture from its lower-left corner."""
    s, cr = surface(FINGER_SIZE, FINGER_SIZE)
    hand = emoji_surface(FINGER, FINGER_SIZE - 8)
    # Halo: the hand's own shape, widened.
    for dx, dy in [(math.cos(a) * 3.5, math.sin(a) * 3.5) for a in np.linspace(0, 2 * math.pi, 16)]:
        cr.set_source_rgba(1, 1, 1, 0.55)
        cr.mask_surface(hand, 4 + dx, 4 + dy)
    cr.set_source_surface(hand, 4, 4)
    cr.paint()
    return s


def trail_picture():
    """A soft round glow, 24 px, white with a warm yellow core."""
    s, cr = surface(24, 24)
    g = cairo.RadialGradient(12, 12, 0, 12, 12, 12)
    g.add_color_stop_rgba(0, 1.0, 0.95, 0.55, 1.0)
    g.add_color_stop_rgba(0.5, 1.0, 1.0, 0.85, 0.75)
    g.add_color_stop_rgba(1, 1.0, 1.0, 1.0, 0.0)
    cr.set_source(g)
    cr.arc(12, 12, 12, 0, 2 * math.pi)
    cr.fill()
    return s


def start_arrow_picture():
    """An arrow pointing right (the game turns it to the first stroke's direction), 56 x 40 px:
    warm orange with an ink outline, its tail at the left edge."""
    s, cr = surface(56, 40)
    cr.move_to(4, 14)
    cr.line_to(32, 14)
    cr.line_to(32, 5)
    cr.line_to(52, 20)
    cr.line_to(32, 35)
    cr.line_to(32, 26)
    cr.line_to(4, 26)
    cr.close_path()
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    fill_with_outline(cr, (1.0, 0.62, 0.12), INK, 3)
    return s


def stand_star_picture():
    """A small gold star with an ink outline, 30 px."""
    s, cr = surface(30, 30)
    star_path(cr, 15, 16, 13, 6)
    fill_with_outline(cr, (1.0, 0.80, 0.10), INK, 2.5)
    return s


def fx_tick():
    """A soft wooden tick: 60 ms, of which the first 30 are heard; well below full scale."""
    t = audio.t_axis(0.06)
    x = (np.sin(2 * np.pi * 1800 * t) + 0.4 * np.sin(2 * np.pi * 3100 * t)) * np.exp(-t * 160)
    return 0.22 * x * np.minimum(1, t / 0.001)


def generate(d):
    save(finger_picture(), os.path.join(d, 'Guide_Finger.png'))
    save(trail_picture(), os.path.join(d, 'Guide_Trail.png'))
    save(start_arrow_picture(), os.path.join(d, 'Guide_Arrow.png'))
    save(stand_star_picture(), os.path.join(d, 'Stand_Star.png'))
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, 'tick.wav')
        audio.write_wav(wav, fx_tick())
        audio.encode(wav, os.path.join(d, 'Tick.mp3'), 64)
        audio.speak(WHOLE_ALPHABET_LINE, os.path.join(d, 'WholeAlphabet.mp3'), tmp)
