"""The parents' pictures: the menu's small control, the parent gate and the parents' corner.
The white pieces (keys, pills, bars, tiles, dots) are tinted by the game."""
import math
import os

import cairo

from .common import BLUE, CREAM, INK, RED, darker, lighter, rounded_rect, save, surface
from .pictures import round_button

NAMES = ['Parents_BT.png', 'Gate_Card.png', 'Gate_Key.png', 'Gate_Dot.png', 'Gate_Close.png',
         'Parents_Panel.png', 'Parents_Choice.png', 'Parents_Segment.png', 'Parents_Tile.png']


def out(d, name):
    return os.path.join(d, name)


def padlock_icon(cr, cx, cy, r):
    k = r / 40.0
    cr.save()
    cr.translate(cx, cy + 4 * k)
    cr.set_source_rgb(1, 1, 1)
    cr.set_line_width(6 * k)
    cr.arc(0, -8 * k, 12 * k, math.pi, 0)
    cr.stroke()
    rounded_rect(cr, -18 * k, -8 * k, 36 * k, 28 * k, 6 * k)
    cr.fill()
    cr.set_source_rgb(*darker(BLUE, 0.3))
    cr.arc(0, 4 * k, 4 * k, 0, 2 * math.pi)
    cr.fill()
    cr.restore()


def cross_icon(cr, cx, cy, r):
    k = r / 40.0
    cr.set_source_rgb(1, 1, 1)
    cr.set_line_width(9 * k)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    for sx in (-1, 1):
        cr.move_to(cx - 14 * k * sx, cy - 14 * k)
        cr.line_to(cx + 14 * k * sx, cy + 14 * k)
        cr.stroke()


def card(w, h, radius, fill, alpha=1.0, ring=4):
    s, cr = surface(w, h)
    rounded_rect(cr, 6, 10, w - 12, h - 14, radius)
    cr.set_source_rgba(0, 0, 0, 0.22)
    cr.fill()
    rounded_rect(cr, 6, 4, w - 12, h - 14, radius)
    cr.set_source_rgba(*fill, alpha)
    cr.fill_preserve()
    cr.set_source_rgb(*INK)
    cr.set_line_width(ring)
    cr.stroke()
    return s


def white_piece(w, h, radius, ring=3):
    """A white rounded piece with an ink ring and a soft lower shade, for tinting."""
    s, cr = surface(w, h)
    rounded_rect(cr, 3, 5, w - 6, h - 8, radius)
    cr.set_source_rgba(0, 0, 0, 0.25)
    cr.fill()
    rounded_rect(cr, 3, 3, w - 6, h - 8, radius)
    g = cairo.LinearGradient(0, 3, 0, h - 5)
    g.add_color_stop_rgb(0, 1, 1, 1)
    g.add_color_stop_rgb(1, 0.88, 0.88, 0.9)
    cr.set_source(g)
    cr.fill_preserve()
    cr.set_source_rgb(*lighter(INK, 0.1))
    cr.set_line_width(ring)
    cr.stroke()
    return s


def generate(d):
    save(round_button(64, lighter(BLUE, 0.25), padlock_icon), out(d, 'Parents_BT.png'))
    save(card(760, 460, 46, CREAM), out(d, 'Gate_Card.png'))
    save(white_piece(110, 110, 24, ring=4), out(d, 'Gate_Key.png'))
    s, cr = surface(36, 36)
    cr.arc(18, 18, 14, 0, 2 * math.pi)
    cr.set_source_rgb(1, 1, 1)
    cr.fill_preserve()
    cr.set_source_rgb(*INK)
    cr.set_line_width(3)
    cr.stroke()
    save(s, out(d, 'Gate_Dot.png'))
    save(round_button(80, RED, cross_icon), out(d, 'Gate_Close.png'))
    save(card(1100, 620, 50, CREAM, alpha=0.94), out(d, 'Parents_Panel.png'))
    save(white_piece(144, 76, 38), out(d, 'Parents_Choice.png'))
    save(white_piece(24, 60, 8), out(d, 'Parents_Segment.png'))
    save(white_piece(50, 72, 12), out(d, 'Parents_Tile.png'))
