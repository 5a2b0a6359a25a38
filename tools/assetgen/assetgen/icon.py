"""The program's icon, for the desktop menu and the software centre: the first learning card
in one tile (the capital A drawn like capital_1.png, and the card's apple) on the sky and grass
of the game's backgrounds. Drawn once as SVG (the scalable icon); the PNG sizes are rendered
from that SVG with rsvg-convert, so every size shows the same picture."""
import os
import re
import subprocess

import cairo

from .common import GRASS, GRASS_DARK, INK, RED, SKY, SKY_TOP, darker, emoji_svg, lighter

NAME = 'abc-trail'
# The theme's sizes, and 192 for the web app's home-screen icon.
SIZES = (48, 128, 192, 256, 512)
VIEW = 512


def file_names():
    """The icon's files in the pack, in manifest order."""
    return ['%s.svg' % NAME] + ['%s-%d.png' % (NAME, s) for s in SIZES]


def rgb(c):
    return '#%02x%02x%02x' % tuple(round(v * 255) for v in c)


def glyph_path(ch, font_size, cx, cy):
    """The outline of one Andika Bold glyph centred on (cx, cy), as SVG path data."""
    s = cairo.RecordingSurface(cairo.CONTENT_COLOR_ALPHA, None)
    cr = cairo.Context(s)
    cr.select_font_face('Andika', cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    cr.set_font_size(font_size)
    xb, yb, w, h, _, _ = cr.text_extents(ch)
    cr.move_to(cx - w / 2 - xb, cy - h / 2 - yb)
    cr.text_path(ch)
    parts = []
    for kind, pts in cr.copy_path():
        coords = ' '.join('%.2f' % v for v in pts)
        if kind == cairo.PATH_MOVE_TO:
            parts.append('M' + coords)
        elif kind == cairo.PATH_LINE_TO:
            parts.append('L' + coords)
        elif kind == cairo.PATH_CURVE_TO:
            parts.append('C' + coords)
        else:
            parts.append('Z')
    return ' '.join(parts)


def nested_emoji(name, x, y, size):
    """A Fluent Emoji as an <svg> element placed at (x, y), size x size; its ids are prefixed
    so they cannot meet ours."""
    svg = emoji_svg(name)
    svg = re.sub(r'id="([^"]+)"', r'id="e-\1"', svg)
    svg = re.sub(r'url\(#([^)]+)\)', r'url(#e-\1)', svg)
    svg = re.sub(r'href="#([^"]+)"', r'href="#e-\1"', svg)
    return re.sub(r'^<svg ([^>]*?) width="\d+" height="\d+"',
                  r'<svg \1 x="%d" y="%d" width="%d" height="%d"' % (x, y, size, size), svg)


def icon_svg():
    letter = glyph_path('A', 330, 212, 230)
    fill_top, fill_bottom = lighter(RED, 0.3), darker(RED, 0.15)
    return '\n'.join([
        '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
        'width="%d" height="%d" viewBox="0 0 %d %d">' % (VIEW, VIEW, VIEW, VIEW),
        '<defs>',
        '<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
        % (rgb(SKY_TOP), rgb(SKY)),
        '<linearGradient id="letter" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
        % (rgb(fill_top), rgb(fill_bottom)),
        '<clipPath id="tile"><rect x="16" y="16" width="480" height="480" rx="104"/></clipPath>',
        '</defs>',
        '<g clip-path="url(#tile)">',
        '<rect x="16" y="16" width="480" height="480" fill="url(#sky)"/>',
        '<path d="M16 392 Q160 330 300 372 T496 350 V496 H16 Z" fill="%s"/>' % rgb(GRASS),
        '<path d="M16 440 Q200 400 496 430 V496 H16 Z" fill="%s"/>' % rgb(GRASS_DARK),
        '</g>',
        '<rect x="16" y="16" width="480" height="480" rx="104" fill="none" stroke="#ffffff" '
        'stroke-width="10"/>',
        # The letter: a dark rim, a wide white outline, then the fill, as on the cards.
        '<path d="%s" transform="translate(4 10)" fill="#000000" fill-opacity="0.25" '
        'stroke="#000000" stroke-opacity="0.25" stroke-width="40" stroke-linejoin="round"/>'
        % letter,
        '<path d="%s" fill="none" stroke="%s" stroke-width="40" stroke-linejoin="round"/>'
        % (letter, rgb(INK)),
        '<path d="%s" fill="none" stroke="#ffffff" stroke-width="30" stroke-linejoin="round"/>'
        % letter,
        '<path d="%s" fill="url(#letter)"/>' % letter,
        nested_emoji('red-apple', 262, 238, 232),
        '</svg>',
        ''])


def generate(d):
    svg_path = os.path.join(d, file_names()[0])
    with open(svg_path, 'w') as f:
        f.write(icon_svg())
    for size in SIZES:
        subprocess.run(['rsvg-convert', '-w', str(size), '-h', str(size), '-o',
                        os.path.join(d, '%s-%d.png' % (NAME, size)), svg_path], check=True)
