#!/usr/bin/python3
"""Contact sheets for reviewing the pack by eye.

contact.py ASSET_DIR OUT_DIR writes:
  sheet_pictures.png   every picture except the per-letter ones, on a checkerboard
  sheet_cards.png      capital, small and object pictures of the 26 letters
  sheet_scenes.png     the menu, a learning card, the tracing scene and the completion card
                       laid out at 1136 x 640 from the game's positions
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


def tracing_board(d, n, letter, backdrop=True):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, Board.W, Board.H)
    cr = cairo.Context(s)
    if backdrop:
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


class Screen(Board):
    """Design space 1136 x 640, y up."""
    X0, Y0 = 0, 640
    W, H = 1136, 640


def text_at(cr, screen, text, size, x, y, rgb, scale=1.0):
    cr.save()
    cr.select_font_face('Liberation Sans', cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    cr.set_font_size(size * scale)
    e = cr.text_extents(text)
    cr.move_to(x - screen.X0 - e[2] / 2 - e[0], screen.Y0 - y + e[3] / 2)
    cr.set_source_rgb(*[v / 255.0 for v in rgb])
    cr.show_text(text)
    cr.restore()


def scene_sheet(d, path):
    """The menu, a learning card, the tracing scene and the completion card at 1136 x 640."""
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, 2 * 1136, 2 * 640)
    cr = cairo.Context(s)

    def new_screen(i):
        cr.restore()
        cr.save()
        cr.translate((i % 2) * 1136, (i // 2) * 640)
        cr.rectangle(0, 0, 1136, 640)
        cr.clip()
        return Screen(cr)
    cr.save()
    cr.save()
    sc = new_screen(0)
    sc.sprite(load(d, 'Splash_BG.png'), 568, 320)
    sc.sprite(load(d, 'Spl_BT_Like.png'), 1061, 581)
    sc.sprite(load(d, 'Spl_BT_MOre.png'), 88, 581)
    sc.sprite(load(d, 'Spl_Book.png'), 567, 325)
    sc.sprite(load(d, 'Spl_BT_Tracing.png'), 346, 200)
    sc.sprite(load(d, 'Spl_BT_Learning.png'), 799, 200)
    sc.sprite(load(d, 'Title.png'), 562, 447)
    star = load(d, 'Star_2.png')
    for x, y in ((62, 453), (1019, 527), (210, 599), (544, 437), (803, 615), (122, 294), (524, 595),
                 (1107, 445), (777, 381), (1085, 40), (316, 371), (595, 274), (1045, 355), (1107, 268),
                 (837, 527), (300, 94), (30, 160), (112, 32), (194, 389), (540, 116)):
        sc.sprite(star, x, y)
    sc = new_screen(1)
    sc.sprite(load(d, 'BG1.png'), 568, 320)
    text_at(cr, sc, 'for', 90, 504, 320, (39, 40, 88))
    text_at(cr, sc, 'Apple', 120, 805, 150, (4, 94, 190))
    bt = load(d, 'BT.png')
    sc.sprite(bt, 1100, 320)
    text_at(cr, sc, 'B', 40, 1100 - 62 + 58, 320 - 75 + 75, (255, 255, 255))
    sc.sprite(bt, 36, 320, flip=True, alpha=0.5)
    sc.sprite(load(d, 'Object_1.png'), 825, 400)
    sc.sprite(load(d, 'capital_1.png'), 240, 470)
    sc.sprite(load(d, 'small_1.png'), 240, 220)
    sc.sprite(load(d, 'BT_Back.png'), 60, 580)
    sc.sprite(load(d, 'BT_On_Music.png'), 1076, 580)
    sc = new_screen(2)
    sc.sprite(jpg(d, 'PlayArea_BG.jpg'), 568, 320)
    sc.sprite(load(d, 'Bird3_1.png'), 890, 285)
    sc.sprite(load(d, 'Bird4_1.png'), 785, 285)
    board = tracing_board(d, 1, 'A', backdrop=False)
    cr.save()
    cr.translate(435 - 0.95 * (351 - Board.X0), 640 - 315 - 0.95 * (Board.Y0 - 243))
    cr.scale(0.95, 0.95)
    cr.set_source_surface(board, 0, 0)
    cr.paint()
    cr.restore()
    for i, (x, y) in enumerate(((925, 505), (925, 395), (925, 285), (925, 175), (925, 65), (1035, 505),
                                (1035, 395), (1035, 285), (1035, 175), (1035, 65))):
        sc.sprite(load(d, 'Color_%d.png' % (i + 1)), x, y)
    sc.sprite(load(d, 'BT_Back.png'), 43, 372)
    sc.sprite(load(d, 'BT_On_Music.png'), 43, 267)
    sc = new_screen(3)
    sc.sprite(jpg(d, 'PlayArea_BG.jpg'), 568, 320)
    sc.sprite(load(d, 'BG_CompleteQuestion.png'), 568, 320)
    card = load(d, 'BG_Alert.png')
    cx, cy = 568 - card.get_width() / 2, 320 - card.get_height() / 2  # card's lower-left corner
    sc.sprite(card, 568, 320)
    sc.sprite(load(d, 'Object_1.png'), cx + 330, cy + 230)
    for name, x in (('BT_Home.png', 110), ('BT_Refresh.png', 230), ('BT_Next1.png', 350)):
        sc.sprite(load(d, name), cx + x, cy + 70, 0.7)
    text_at(cr, sc, 'A', 200, cx + 120, cy + 305, (0, 24, 255))
    text_at(cr, sc, 'for', 60, cx + 160, cy + 180, (0, 24, 255))
    cr.restore()
    s.write_to_png(path)


def jpg(d, name):
    from PIL import Image
    im = Image.open(os.path.join(d, name)).convert('RGBA')
    data = bytearray(im.tobytes('raw', 'BGRA'))
    return cairo.ImageSurface.create_for_data(data, cairo.FORMAT_ARGB32, im.width, im.height, im.width * 4)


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
    scene_sheet(d, os.path.join(outdir, 'sheet_scenes.png'))


if __name__ == '__main__':
    main()
