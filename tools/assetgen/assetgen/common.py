"""Drawing helpers shared by the picture generators: cairo surfaces, colours, the
Fluent Emoji renderer and text."""
import json
import math
import os
import subprocess
import tempfile

import cairo

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
EMOJI_JSON = os.path.join(HERE, 'node_modules', '@iconify-json', 'fluent-emoji-flat', 'icons.json')

FONT_FAMILY = 'Andika'

# A bright, friendly palette used across the pack.
SKY = (0.55, 0.82, 0.98)
SKY_TOP = (0.36, 0.70, 0.96)
GRASS = (0.49, 0.80, 0.31)
GRASS_DARK = (0.34, 0.66, 0.22)
CREAM = (1.0, 0.97, 0.88)
INK = (0.22, 0.16, 0.36)
ORANGE = (1.0, 0.62, 0.16)
PINK = (0.98, 0.38, 0.62)
BLUE = (0.16, 0.52, 0.95)
GREEN = (0.22, 0.74, 0.36)
PURPLE = (0.58, 0.36, 0.90)
YELLOW = (1.0, 0.83, 0.18)
RED = (0.95, 0.26, 0.25)
TEAL = (0.10, 0.72, 0.74)

LETTER_COLOURS = [RED, ORANGE, (0.95, 0.72, 0.05), GREEN, TEAL, BLUE, PURPLE, PINK]


def hexrgb(h):
    h = h.lstrip('#')
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def surface(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    return s, cairo.Context(s)


def save(s, path):
    s.flush()
    s.write_to_png(path)


def rounded_rect(cr, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    cr.new_sub_path()
    cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    cr.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    cr.close_path()


def star_path(cr, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        if i == 0:
            cr.move_to(x, y)
        else:
            cr.line_to(x, y)
    cr.close_path()


def lighter(c, f=0.35):
    return tuple(v + (1 - v) * f for v in c)


def darker(c, f=0.3):
    return tuple(v * (1 - f) for v in c)


def fill_with_outline(cr, fill, outline=INK, width=4.0):
    cr.set_source_rgb(*fill)
    cr.fill_preserve()
    cr.set_source_rgb(*outline)
    cr.set_line_width(width)
    cr.stroke()


def soft_shadow(cr, draw_path, dx=0, dy=5, alpha=0.22):
    cr.save()
    cr.translate(dx, dy)
    draw_path(cr)
    cr.set_source_rgba(0, 0, 0, alpha)
    cr.fill()
    cr.restore()


_emoji = None


def emoji_svg(name):
    global _emoji
    if _emoji is None:
        with open(EMOJI_JSON) as f:
            _emoji = json.load(f)
    icons = _emoji['icons']
    while name not in icons and name in _emoji.get('aliases', {}):
        name = _emoji['aliases'][name]['parent']
    icon = icons[name]
    w = icon.get('width', _emoji.get('width', 32))
    h = icon.get('height', _emoji.get('height', 32))
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'viewBox="0 0 %d %d" width="%d" height="%d">%s</svg>' % (w, h, w, h, icon['body']))


def emoji_surface(name, size):
    """Render one Fluent Emoji (flat) icon to a size x size cairo surface."""
    with tempfile.TemporaryDirectory() as tmp:
        svg = os.path.join(tmp, 'e.svg')
        png = os.path.join(tmp, 'e.png')
        with open(svg, 'w') as f:
            f.write(emoji_svg(name))
        subprocess.run(['rsvg-convert', '-w', str(size), '-h', str(size), '-o', png, svg], check=True)
        return cairo.ImageSurface.create_from_png(png)


def paint_emoji(cr, name, cx, cy, size, shadow=True):
    s = emoji_surface(name, int(size))
    if shadow:
        cr.save()
        cr.set_source_rgba(0, 0, 0, 0.18)
        cr.mask_surface(s, cx - size / 2 + 3, cy - size / 2 + 6)
        cr.restore()
    cr.set_source_surface(s, cx - size / 2, cy - size / 2)
    cr.paint()


def text_path(cr, text, size, cx, cy, family=FONT_FAMILY, bold=True):
    """Adds the outline of text centred on (cx, cy) to the current path."""
    cr.select_font_face(family, cairo.FONT_SLANT_NORMAL,
                        cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    cr.set_font_size(size)
    xb, yb, w, h, xa, ya = cr.text_extents(text)
    cr.move_to(cx - w / 2 - xb, cy - h / 2 - yb)
    cr.text_path(text)


def outlined_text(cr, text, size, cx, cy, fill, outline=(1, 1, 1), width=10, shadow=True, rim=None,
                  rim_width=3):
    """Text with a wide outline (and optionally a thin dark rim around that outline).
    The outlines are stroked before the fill so overlapping glyph contours stay hidden."""
    cr.save()
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    outer = width + (2 * rim_width if rim is not None else 0)
    if shadow:
        cr.new_path()
        text_path(cr, text, size, cx + 2, cy + 6)
        cr.set_source_rgba(0, 0, 0, 0.25)
        cr.set_line_width(outer)
        cr.stroke_preserve()
        cr.fill()
    cr.new_path()
    text_path(cr, text, size, cx, cy)
    if rim is not None:
        cr.set_source_rgb(*rim)
        cr.set_line_width(outer)
        cr.stroke_preserve()
    cr.set_source_rgb(*outline)
    cr.set_line_width(width)
    cr.stroke_preserve()
    if isinstance(fill, cairo.Pattern):
        cr.set_source(fill)
    else:
        cr.set_source_rgb(*fill)
    cr.fill()
    cr.restore()


def glossy_circle(cr, cx, cy, r, colour, outline=INK, ow=4):
    cr.arc(cx, cy + 4, r, 0, 2 * math.pi)
    cr.set_source_rgba(0, 0, 0, 0.22)
    cr.fill()
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    g = cairo.LinearGradient(0, cy - r, 0, cy + r)
    g.add_color_stop_rgb(0, *lighter(colour, 0.35))
    g.add_color_stop_rgb(1, *darker(colour, 0.12))
    cr.set_source(g)
    cr.fill_preserve()
    cr.set_source_rgb(*outline)
    cr.set_line_width(ow)
    cr.stroke()
    # highlight
    cr.save()
    cr.translate(cx - r * 0.3, cy - r * 0.5)
    cr.scale(r * 0.45, r * 0.22)
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()
    cr.set_source_rgba(1, 1, 1, 0.45)
    cr.fill()
