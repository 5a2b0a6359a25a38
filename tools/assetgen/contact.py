#!/usr/bin/python3
"""Contact sheets for reviewing the pack by eye.

contact.py ASSET_DIR OUT_DIR writes:
  sheet_pictures.png   every picture except the per-letter ones, on a checkerboard
  sheet_cards.png      capital, small and object pictures of the 26 letters
  sheet_tracing_1.png, sheet_tracing_2.png
                       the 26 tracing letters as laid out on the board: tinted board,
                       a few blue stamps, dotted guide, base picture, decorations,
                       overlay, letter stand and the placed checkpoints (numbered)
"""
import math
import os
import sys

import cairo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from assetgen.checkpoints import CHECKPOINTS  # noqa: E402
from assetgen.letters import LETTERS  # noqa: E402

# Hidden stroke starts at the beginning of each letter.
HIDDEN = {'A': [6], 'M': [9, 13], 'V': [10], 'X': [8]}


def load(d, name):
    return cairo.ImageSurface.create_from_png(os.path.join(d, name))


def checker(cr, w, h, sq=12):
    cr.set_source_rgb(0.86, 0.86, 0.86)
    cr.paint()
    cr.set_source_rgb(0.97, 0.97, 0.97)
    for y in range(0, h, sq):
        for x in range((y // sq) % 2 * sq, w, 2 * sq):
            cr.rectangle(x, y, sq, sq)
    cr.fill()


def label(cr, text, x, y, size=14, colour=(0.1, 0.1, 0.1)):
    cr.select_font_face('DejaVu Sans', cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    cr.set_font_size(size)
    e = cr.text_extents(text)
    cr.move_to(x - e[2] / 2 - e[0], y)
    cr.set_source_rgb(*colour)
    cr.show_text(text)


def grid_sheet(d, names, path, cell=230, cols=6):
    rows = (len(names) + cols - 1) // cols
    W, H = cols * cell, rows * (cell + 22)
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, W, H)
    cr = cairo.Context(s)
    checker(cr, W, H)
    for i, n in enumerate(names):
        x0, y0 = (i % cols) * cell, (i // cols) * (cell + 22)
        if n.endswith('.jpg'):
            from PIL import Image
            im = Image.open(os.path.join(d, n)).convert('RGBA')
            tmp = os.path.join(os.path.dirname(path), '.tmp.png')
            im.save(tmp)
            img = cairo.ImageSurface.create_from_png(tmp)
            os.remove(tmp)
        else:
            img = load(d, n)
        iw, ih = img.get_width(), img.get_height()
        k = min((cell - 10) / iw, (cell - 10) / ih, 1.0)
        cr.save()
        cr.translate(x0 + (cell - iw * k) / 2, y0 + (cell - ih * k) / 2)
        cr.scale(k, k)
        cr.set_source_surface(img, 0, 0)
        cr.paint()
        cr.restore()
        label(cr, '%s %dx%d' % (n, iw, ih), x0 + cell / 2, y0 + cell + 16, 11)
    s.write_to_png(path)


def tinted(img, rgb):
    """Multiply an image's colour by rgb, as the engine's sprite colour does."""
    w, h = img.get_width(), img.get_height()
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    cr = cairo.Context(out)
    cr.set_source_surface(img, 0, 0)
    cr.paint()
    cr.set_operator(cairo.OPERATOR_MULTIPLY)
    cr.set_source_rgb(*[v / 255.0 for v in rgb])
    cr.paint()
    cr.set_operator(cairo.OPERATOR_DEST_IN)
    cr.set_source_surface(img, 0, 0)
    cr.paint()
    return out


class Board:
    """Draws sprites placed in board space (y up) onto a cairo context."""
    X0, Y0 = -40, 500      # canvas origin in board space (left, top)
    W, H = 790, 720

    def __init__(self, cr):
        self.cr = cr

    def sprite(self, img, x, y, scale=1.0, alpha=1.0, anchor=(0.5, 0.5), flip=False):
        cr = self.cr
        w, h = img.get_width(), img.get_height()
        cr.save()
        cr.translate(x - self.X0, self.Y0 - y)
        cr.scale(-scale if flip else scale, scale)
        cr.translate(-anchor[0] * w, -(1 - anchor[1]) * h)
        cr.set_source_surface(img, 0, 0)
        cr.paint_with_alpha(alpha)
        cr.restore()


def tracing_board(d, n, letter):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, Board.W, Board.H)
    cr = cairo.Context(s)
    cr.set_source_rgb(0.62, 0.84, 0.98)
    cr.paint()
    b = Board(cr)
    b.sprite(tinted(load(d, 'Trace_BG.png'), (53, 51, 54)), 351, 243)
    # a few stamps along the first checkpoints, with some spill, to show the masking
    stamp = tinted(load(d, 'Nail_brush_partDummy_22.png'), (0, 24, 255))
    cps = CHECKPOINTS[letter]
    for (x0, y0), (x1, y1) in zip(cps[:3], cps[1:4]):
        if math.hypot(x1 - x0, y1 - y0) > 120:
            break
        for t in range(0, 10):
            f = t / 10.0
            b.sprite(stamp, x0 + (x1 - x0) * f + 20 * math.sin(7 * f), y0 + (y1 - y0) * f, 0.9)
    b.sprite(load(d, 'Doted_%d.png' % n), 351, 243)
    b.sprite(load(d, 'Trace_%d.png' % n), 351, 246)
    b.sprite(load(d, 'PlayArea_Board1.png'), 351, -130)
    b.sprite(load(d, 'PlayArea_Board.png'), 351, 230)
    b.sprite(load(d, 'Shadow_%d.png' % n), 351, 246)
    arrow = load(d, 'BT_Next.png')
    b.sprite(arrow, 700, -40, flip=True)
    b.sprite(arrow, 0, -40, alpha=150 / 255.0)
    tile = load(d, 'Text_Stand.png')
    page = (n - 1) // 6
    for k, x in enumerate((95, 200, 305, 410, 515, 620)):
        idx = page * 6 + k
        if idx >= 26:
            break
        xx = x if page < 4 else (252, 462)[k]
        b.sprite(tile, xx, 15, anchor=(0.5, 0.95))
        ty = 15 - 0.95 * 100 + 35
        cr.select_font_face('Liberation Sans', cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
        cr.set_font_size(40)
        t = chr(65 + idx)
        e = cr.text_extents(t)
        cr.move_to(xx - b.X0 - e[2] / 2 - e[0], b.Y0 - ty + e[3] / 2)
        cr.set_source_rgb(238 / 255.0, 3 / 255.0, 86 / 255.0)
        cr.show_text(t)
    facepic = load(d, 'Face5.png')
    hidden = HIDDEN.get(letter, [])
    for k in range(len(cps), 0, -1):
        if k in hidden:
            continue
        x, y = cps[k - 1]
        if k == 1:
            b.sprite(facepic, x, y, 0.9)
        else:
            b.sprite(facepic, x, y, 2.5, 150 / 255.0)
    for k, (x, y) in enumerate(cps, 1):
        label(cr, str(k), x - b.X0 + 14, b.Y0 - y - 12, 15, (0.85, 0.0, 0.3) if k not in hidden else (0.5, 0.5, 0.5))
    return s


def tracing_sheets(d, outdir):
    per = 13
    cols = 4
    k = 0.5
    cw, ch = int(Board.W * k), int(Board.H * k) + 26
    for sheet in range(2):
        letters = list(enumerate(LETTERS))[sheet * per:(sheet + 1) * per]
        rows = (len(letters) + cols - 1) // cols
        s = cairo.ImageSurface(cairo.FORMAT_ARGB32, cols * cw, rows * ch)
        cr = cairo.Context(s)
        cr.set_source_rgb(1, 1, 1)
        cr.paint()
        for j, (i, letter) in enumerate(letters):
            x0, y0 = (j % cols) * cw, (j // cols) * ch
            img = tracing_board(d, i + 1, letter)
            cr.save()
            cr.translate(x0, y0 + 24)
            cr.scale(k, k)
            cr.set_source_surface(img, 0, 0)
            cr.paint()
            cr.restore()
            label(cr, '%s  (%d)' % (letter, i + 1), x0 + cw / 2, y0 + 19, 18)
        s.write_to_png(os.path.join(outdir, 'sheet_tracing_%d.png' % (sheet + 1)))


def main():
    d, outdir = sys.argv[1], sys.argv[2]
    os.makedirs(outdir, exist_ok=True)
    names = sorted(n for n in os.listdir(d) if n.endswith(('.png', '.jpg')))
    per_letter = ('Object_', 'capital_', 'small_', 'Doted_', 'Trace_', 'Shadow_')
    general = [n for n in names if not n.startswith(per_letter)]
    grid_sheet(d, general, os.path.join(outdir, 'sheet_pictures.png'))
    cards = []
    for i in range(1, 27):
        cards += ['capital_%d.png' % i, 'small_%d.png' % i, 'Object_%d.png' % i]
    grid_sheet(d, cards, os.path.join(outdir, 'sheet_cards.png'), cell=170, cols=9)
    tracing_sheets(d, outdir)


if __name__ == '__main__':
    main()
