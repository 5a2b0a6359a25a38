"""The write board's pencil button on the completion card."""
import math
import os

from .common import INK, PURPLE, YELLOW, save, surface


def pencil_button(size=110):
    """A purple round button with a white ring and a yellow pencil pointing down to the right."""
    s, cr = surface(size, size)
    r = size / 2 - 5
    cx = cy = size / 2 - 1
    cr.arc(cx, cy + 3, r, 0, 2 * math.pi)
    cr.set_source_rgba(0, 0, 0, 0.22)
    cr.fill()
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    cr.set_source_rgb(1, 1, 1)
    cr.fill()
    cr.arc(cx, cy, r - 5, 0, 2 * math.pi)
    cr.set_source_rgb(*PURPLE)
    cr.fill()
    # The pencil, drawn along its own axis and turned 45 degrees.
    cr.save()
    cr.translate(cx, cy)
    cr.rotate(math.pi / 4)
    length, width = r * 1.35, r * 0.42
    body = length * 0.62
    cr.rectangle(-length / 2, -width / 2, body, width)
    cr.set_source_rgb(*YELLOW)
    cr.fill_preserve()
    cr.set_source_rgb(*INK)
    cr.set_line_width(3)
    cr.stroke()
    # Eraser end.
    cr.rectangle(-length / 2 - width * 0.45, -width / 2, width * 0.45, width)
    cr.set_source_rgb(0.98, 0.55, 0.65)
    cr.fill_preserve()
    cr.set_source_rgb(*INK)
    cr.stroke()
    # Sharpened wood and the lead.
    tip = -length / 2 + body
    cr.move_to(tip, -width / 2)
    cr.line_to(length / 2, 0)
    cr.line_to(tip, width / 2)
    cr.close_path()
    cr.set_source_rgb(0.96, 0.84, 0.62)
    cr.fill_preserve()
    cr.set_source_rgb(*INK)
    cr.stroke()
    cr.move_to(length / 2 - width * 0.55, -width * 0.2)
    cr.line_to(length / 2, 0)
    cr.line_to(length / 2 - width * 0.55, width * 0.2)
    cr.close_path()
    cr.fill()
    cr.restore()
    return s


NAMES = ['BT_Write.png']


def generate(d):
    save(pencil_button(), os.path.join(d, 'BT_Write.png'))
