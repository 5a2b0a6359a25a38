"""Every picture of the pack except the tracing letters."""
import math
import os
import random

import cairo
from PIL import Image

from .common import (BLUE, CREAM, GRASS, GRASS_DARK, GREEN, INK, LETTER_COLOURS, ORANGE, PINK,
                     PURPLE, RED, TEAL, YELLOW, darker, emoji_surface, glossy_circle, lighter,
                     outlined_text, paint_emoji, rounded_rect, save, star_path, surface, text_path)

W, H = 1136, 640

# Object pictures: the 26 words of the learning cards. None means drawn in code.
OBJECTS = [
    ('Apple', 'red-apple'), ('Ball', 'soccer-ball'), ('Cow', 'cow'), ('Dog', 'dog'),
    ('Elephant', 'elephant'), ('Frog', 'frog'), ('Guitar', 'guitar'), ('Helicopter', 'helicopter'),
    ('Ice-cream', 'soft-ice-cream'), ('Jug', None), ('Kiwi', 'kiwi-fruit'), ('Lion', 'lion'),
    ('Monkey', 'monkey-face'), ('Nose', 'nose'), ('Orange', 'tangerine'),
    ('Pineapple', 'pineapple'), ('Queen', 'princess'), ('Rocket', 'rocket'),
    ('Sun', 'sun-with-face'), ('Truck', 'delivery-truck'), ('Umbrella', 'umbrella'),
    ('Violin', 'violin'), ('Watermelon', 'watermelon'), ('Xylophone', None), ('Yoyo', 'yo-yo'),
    ('Zebra', 'zebra'),
]

# The ten palette colours (index 1 to 10), as the game tints with them.
PALETTE = [(0, 24, 255), (197, 0, 255), (254, 0, 0), (13, 254, 1), (255, 180, 0),
           (255, 0, 240), (255, 234, 1), (105, 52, 10), (85, 85, 85), (3, 233, 247)]


def out(d, name):
    return os.path.join(d, name)


# ---------------------------------------------------------------- backgrounds

def cloud(cr, x, y, s, alpha=0.95):
    cr.set_source_rgba(1, 1, 1, alpha)
    for dx, dy, r in ((0, 0, 28), (30, -14, 34), (64, 0, 28), (32, 8, 30)):
        cr.arc(x + dx * s, y + dy * s, r * s, 0, 2 * math.pi)
        cr.fill()


def flower(cr, x, y, r, colour):
    cr.set_source_rgb(*colour)
    for i in range(5):
        a = i * 2 * math.pi / 5
        cr.arc(x + r * math.cos(a), y + r * math.sin(a), r * 0.75, 0, 2 * math.pi)
        cr.fill()
    cr.set_source_rgb(1.0, 0.86, 0.2)
    cr.arc(x, y, r * 0.6, 0, 2 * math.pi)
    cr.fill()


def landscape(w, h, sky_top, sky_bottom, hill1, hill2, seed, sun=True, flowers=True):
    s, cr = surface(w, h)
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgb(0, *sky_top)
    g.add_color_stop_rgb(1, *sky_bottom)
    cr.set_source(g)
    cr.paint()
    rnd = random.Random(seed)
    if sun:
        sx, sy = w * 0.86, h * 0.17
        cr.set_source_rgba(1, 0.95, 0.6, 0.35)
        cr.arc(sx, sy, 92, 0, 2 * math.pi)
        cr.fill()
        cr.set_source_rgb(1.0, 0.86, 0.25)
        cr.arc(sx, sy, 62, 0, 2 * math.pi)
        cr.fill()
    for i in range(5):
        cloud(cr, rnd.uniform(0, w - 100), rnd.uniform(30, h * 0.35), rnd.uniform(0.7, 1.3))
    # two rows of rolling hills
    for colour, base, amp, ph in ((hill1, h * 0.66, 40, 0.0), (hill2, h * 0.78, 30, 1.7)):
        cr.move_to(0, h)
        for x in range(0, w + 9, 8):
            y = base - amp * math.sin(x / w * 2.4 * math.pi + ph) - amp * 0.4 * math.sin(x / w * 6 * math.pi + ph)
            cr.line_to(x, y)
        cr.line_to(w, h)
        cr.close_path()
        cr.set_source_rgb(*colour)
        cr.fill()
    if flowers:
        cols = [PINK, (1, 1, 1), YELLOW, (1.0, 0.55, 0.3), PURPLE]
        for i in range(26):
            flower(cr, rnd.uniform(10, w - 10), rnd.uniform(h * 0.84, h - 12), rnd.uniform(6, 11),
                   rnd.choice(cols))
    return s, cr


def backgrounds(d):
    s, cr = landscape(W, H, (0.33, 0.68, 0.97), (0.74, 0.91, 1.0), (0.55, 0.84, 0.36), GRASS_DARK, 1)
    save(s, out(d, 'Splash_BG.png'))
    variants = [
        ((0.36, 0.70, 0.96), (0.78, 0.93, 1.0), (0.56, 0.84, 0.38), (0.38, 0.70, 0.26)),   # day
        ((1.0, 0.62, 0.42), (1.0, 0.88, 0.62), (0.72, 0.78, 0.30), (0.50, 0.66, 0.22)),    # sunset
        ((0.62, 0.52, 0.94), (0.88, 0.80, 1.0), (0.46, 0.78, 0.62), (0.28, 0.62, 0.48)),   # lilac
        ((1.0, 0.66, 0.80), (1.0, 0.90, 0.94), (0.60, 0.86, 0.52), (0.40, 0.72, 0.36)),    # candy
    ]
    for i, (a, b, c, e) in enumerate(variants):
        s, cr = landscape(W, H, a, b, c, e, 10 + i)
        save(s, out(d, 'BG%d.png' % (i + 1)))
    # Tracing scene backdrop: a softer sky so the board stands out.
    s, cr = landscape(W, H, (0.50, 0.78, 0.98), (0.86, 0.95, 1.0), (0.62, 0.86, 0.45), (0.46, 0.76, 0.32), 20,
                      sun=False)
    s.flush()
    img = Image.frombuffer('RGBA', (W, H), bytes(s.get_data()), 'raw', 'BGRA', 0, 1).convert('RGB')
    img.save(out(d, 'PlayArea_BG.jpg'), quality=88, optimize=False)
    # Dim behind the completion card.
    s, cr = surface(W, H)
    g = cairo.RadialGradient(W / 2, H / 2, 60, W / 2, H / 2, 700)
    g.add_color_stop_rgba(0, 0.10, 0.05, 0.20, 0.45)
    g.add_color_stop_rgba(1, 0.05, 0.02, 0.12, 0.70)
    cr.set_source(g)
    cr.paint()
    save(s, out(d, 'BG_CompleteQuestion.png'))


# ---------------------------------------------------------------- menu

def title(d):
    s, cr = surface(640, 150)
    text = 'ABC Trail'
    cols = [RED, ORANGE, (0.98, 0.76, 0.05), None, GREEN, TEAL, BLUE, PURPLE, PINK]
    cr.select_font_face('Andika', cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    size = 116
    cr.set_font_size(size)
    widths = [cr.text_extents(ch)[4] for ch in text]
    total = sum(widths)
    x = (640 - total) / 2
    for ch, wdt, col in zip(text, widths, cols):
        if col is not None:
            cx = x + wdt / 2
            outlined_text(cr, ch, size, cx, 72, col, outline=(1, 1, 1), width=14, rim=INK, rim_width=3)
        x += wdt
    save(s, out(d, 'Title.png'))


def book(d):
    w, h = 720, 430
    s, cr = surface(w, h)
    # cover
    rounded_rect(cr, 14, 40, w - 28, h - 52, 26)
    cr.set_source_rgba(0, 0, 0, 0.2)
    cr.fill()
    rounded_rect(cr, 10, 30, w - 20, h - 50, 26)
    cr.set_source_rgb(*darker(RED, 0.1))
    cr.fill_preserve()
    cr.set_source_rgb(*INK)
    cr.set_line_width(5)
    cr.stroke()

    def page(left):
        cr.new_path()
        if left:
            cr.move_to(w / 2, 40)
            cr.curve_to(w / 2 - 120, 10, 150, 10, 34, 34)
            cr.line_to(34, h - 44)
            cr.curve_to(150, h - 70, w / 2 - 120, h - 70, w / 2, h - 36)
        else:
            cr.move_to(w / 2, 40)
            cr.curve_to(w / 2 + 120, 10, w - 150, 10, w - 34, 34)
            cr.line_to(w - 34, h - 44)
            cr.curve_to(w - 150, h - 70, w / 2 + 120, h - 70, w / 2, h - 36)
        cr.close_path()
    for left in (True, False):
        page(left)
        g = cairo.LinearGradient(0 if left else w, 0, w / 2, 0)
        g.add_color_stop_rgb(0, 1, 1, 0.97)
        g.add_color_stop_rgb(0.85, 0.98, 0.95, 0.86)
        g.add_color_stop_rgb(1, 0.86, 0.82, 0.72)
        cr.set_source(g)
        cr.fill_preserve()
        cr.set_source_rgb(*INK)
        cr.set_line_width(4)
        cr.stroke()
    # faint lines and a few doodles on the pages
    cr.set_line_width(3)
    cr.set_source_rgba(0.55, 0.70, 0.95, 0.35)
    # The title sits over the upper half of the pages, so the lines start below it.
    for i in range(4):
        y = 200 + i * 42
        cr.move_to(70, y)
        cr.line_to(w / 2 - 40, y + 6)
        cr.move_to(w / 2 + 40, y + 6)
        cr.line_to(w - 70, y)
        cr.stroke()
    for (cx, cy, col) in ((120, h - 95, TEAL), (w - 120, h - 95, ORANGE)):
        star_path(cr, cx, cy, 20, 9)
        cr.set_source_rgb(*col)
        cr.fill()
    save(s, out(d, 'Spl_Book.png'))


def big_button(d, name, word, emoji, colour):
    w, h = 300, 130
    s, cr = surface(w, h)
    rounded_rect(cr, 6, 12, w - 12, h - 16, 40)
    cr.set_source_rgba(0, 0, 0, 0.25)
    cr.fill()
    rounded_rect(cr, 6, 4, w - 12, h - 16, 40)
    g = cairo.LinearGradient(0, 4, 0, h - 12)
    g.add_color_stop_rgb(0, *lighter(colour, 0.35))
    g.add_color_stop_rgb(1, *darker(colour, 0.1))
    cr.set_source(g)
    cr.fill_preserve()
    cr.set_source_rgb(1, 1, 1)
    cr.set_line_width(6)
    cr.stroke()
    rounded_rect(cr, 22, 12, w - 44, 30, 15)
    cr.set_source_rgba(1, 1, 1, 0.25)
    cr.fill()
    cr.arc(64, 61, 44, 0, 2 * math.pi)
    cr.set_source_rgb(1, 1, 1)
    cr.fill()
    paint_emoji(cr, emoji, 64, 61, 70, shadow=False)
    outlined_text(cr, word, 52, 190, 60, (1, 1, 1), outline=darker(colour, 0.45), width=8, shadow=False)
    save(s, out(d, name))


def round_button(size, colour, draw_icon, ring=(1, 1, 1)):
    s, cr = surface(size, size)
    r = size / 2 - 5
    cx = cy = size / 2 - 1
    cr.arc(cx, cy + 3, r, 0, 2 * math.pi)
    cr.set_source_rgba(0, 0, 0, 0.25)
    cr.fill()
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    g = cairo.LinearGradient(0, cy - r, 0, cy + r)
    g.add_color_stop_rgb(0, *lighter(colour, 0.35))
    g.add_color_stop_rgb(1, *darker(colour, 0.12))
    cr.set_source(g)
    cr.fill_preserve()
    cr.set_source_rgb(*ring)
    cr.set_line_width(max(3, size * 0.05))
    cr.stroke()
    draw_icon(cr, cx, cy, r)
    cr.save()
    cr.translate(cx - r * 0.25, cy - r * 0.6)
    cr.scale(r * 0.5, r * 0.2)
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()
    cr.set_source_rgba(1, 1, 1, 0.3)
    cr.fill()
    return s


def arrow_icon(direction, colour=(1, 1, 1)):
    def draw(cr, cx, cy, r):
        k = r / 40.0
        cr.save()
        cr.translate(cx, cy)
        cr.scale(direction * k, k)
        cr.move_to(-22, -8)
        cr.line_to(2, -8)
        cr.line_to(2, -24)
        cr.line_to(26, 0)
        cr.line_to(2, 24)
        cr.line_to(2, 8)
        cr.line_to(-22, 8)
        cr.close_path()
        cr.restore()
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        cr.set_source_rgb(*INK)
        cr.set_line_width(8 * k)
        cr.stroke_preserve()
        cr.set_source_rgb(*colour)
        cr.fill()
    return draw


def emoji_icon(name, frac=1.15):
    def draw(cr, cx, cy, r):
        paint_emoji(cr, name, cx, cy, int(r * frac), shadow=False)
    return draw


def note_icon(off):
    def draw(cr, cx, cy, r):
        k = r / 40.0
        cr.save()
        cr.translate(cx - 2 * k, cy)
        cr.scale(k, k)
        cr.set_source_rgb(1, 1, 1)
        # two joined eighth notes
        for x in (-14, 12):
            cr.save()
            cr.translate(x, 14)
            cr.rotate(-0.35)
            cr.scale(9, 6.5)
            cr.arc(0, 0, 1, 0, 2 * math.pi)
            cr.restore()
            cr.fill()
        cr.rectangle(-7.5, -22, 4.5, 36)
        cr.rectangle(18.5, -26, 4.5, 38)
        cr.fill()
        cr.move_to(-7.5, -22)
        cr.line_to(23, -30)
        cr.line_to(23, -20)
        cr.line_to(-7.5, -12)
        cr.close_path()
        cr.fill()
        cr.restore()
        if off:
            cr.set_line_cap(cairo.LINE_CAP_ROUND)
            cr.move_to(cx - r * 0.62, cy - r * 0.62)
            cr.line_to(cx + r * 0.62, cy + r * 0.62)
            cr.set_source_rgb(*INK)
            cr.set_line_width(r * 0.26)
            cr.stroke_preserve()
            cr.set_source_rgb(*RED)
            cr.set_line_width(r * 0.16)
            cr.stroke()
    return draw


def star_picture(size, colour=YELLOW):
    s, cr = surface(size, size)
    c = size / 2
    star_path(cr, c, c + 1, c - 2, (c - 2) * 0.48)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.set_source_rgb(1.0, 0.62, 0.05)
    cr.set_line_width(max(2, size * 0.06))
    cr.stroke_preserve()
    g = cairo.RadialGradient(c * 0.8, c * 0.8, 1, c, c, c)
    g.add_color_stop_rgb(0, 1, 1, 0.8)
    g.add_color_stop_rgb(1, *colour)
    cr.set_source(g)
    cr.fill()
    return s


def menu_pictures(d):
    title(d)
    book(d)
    big_button(d, 'Spl_BT_Tracing.png', 'Trace', 'pencil', ORANGE)
    big_button(d, 'Spl_BT_Learning.png', 'Learn', 'books', GREEN)
    save(round_button(110, PINK, emoji_icon('red-heart', 1.05)), out(d, 'Spl_BT_Like.png'))
    save(round_button(110, PURPLE, emoji_icon('puzzle-piece', 1.05)), out(d, 'Spl_BT_MOre.png'))
    save(star_picture(44), out(d, 'Star_2.png'))


# ---------------------------------------------------------------- shared buttons

def learning_arrow(d):
    """Right-pointing arrow with a round plate where the white letter label sits."""
    w, h = 124, 150
    s, cr = surface(w, h)

    def shape(cr):
        cr.move_to(8, 48)
        cr.line_to(58, 48)
        cr.line_to(58, 12)
        cr.line_to(118, 75)
        cr.line_to(58, 138)
        cr.line_to(58, 102)
        cr.line_to(8, 102)
        cr.close_path()
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.save()
    cr.translate(0, 4)
    shape(cr)
    cr.set_source_rgba(0, 0, 0, 0.25)
    cr.set_line_width(14)
    cr.stroke_preserve()
    cr.fill()
    cr.restore()
    shape(cr)
    cr.set_source_rgb(1, 1, 1)
    cr.set_line_width(14)
    cr.stroke_preserve()
    g = cairo.LinearGradient(0, 12, 0, 138)
    g.add_color_stop_rgb(0, *lighter(ORANGE, 0.3))
    g.add_color_stop_rgb(1, *darker(ORANGE, 0.15))
    cr.set_source(g)
    cr.fill()
    # plate under the label at (58, 75) (label space is y-up, so row 75 too)
    cr.arc(60, 75, 26, 0, 2 * math.pi)
    cr.set_source_rgb(*darker(ORANGE, 0.28))
    cr.fill()
    save(s, out(d, 'BT.png'))


def shared_buttons(d):
    learning_arrow(d)
    save(round_button(90, BLUE, arrow_icon(-1)), out(d, 'BT_Back.png'))
    save(round_button(90, GREEN, note_icon(False)), out(d, 'BT_On_Music.png'))
    save(round_button(90, (0.6, 0.6, 0.66), note_icon(True)), out(d, 'BT_Off_Music.png'))
    save(round_button(70, ORANGE, arrow_icon(-1)), out(d, 'BT_Next.png'))
    save(round_button(110, BLUE, emoji_icon('house')), out(d, 'BT_Home.png'))
    save(round_button(110, ORANGE, emoji_icon('counterclockwise-arrows-button', 1.0)), out(d, 'BT_Refresh.png'))
    save(round_button(110, GREEN, arrow_icon(1)), out(d, 'BT_Next1.png'))


# ---------------------------------------------------------------- learning cards

def letter_picture(ch, size, colour, font_size):
    s, cr = surface(size, size)
    cr.select_font_face('Andika', cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    cr.set_font_size(font_size)
    xb, yb, w, h, xa, ya = cr.text_extents(ch)
    # Shrink wide letters (M, W, m, w) so every letter keeps a margin for its outline.
    fs = font_size * min(1.0, size * 0.78 / max(w, h))
    g = cairo.LinearGradient(0, size * 0.1, 0, size * 0.9)
    g.add_color_stop_rgb(0, *lighter(colour, 0.3))
    g.add_color_stop_rgb(1, *darker(colour, 0.15))
    outlined_text(cr, ch, fs, size / 2, size / 2 - 3, g, outline=(1, 1, 1), width=fs * 0.09,
                  rim=INK, rim_width=max(2.0, fs * 0.012))
    return s


def jug(size):
    s, cr = surface(size, size)
    k = size / 240.0
    cr.scale(k, k)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)

    def body(cr):
        cr.move_to(78, 40)
        cr.line_to(150, 40)
        cr.curve_to(150, 60, 145, 70, 150, 84)
        cr.curve_to(190, 110, 196, 170, 176, 206)
        cr.curve_to(168, 218, 150, 222, 120, 222)
        cr.curve_to(90, 222, 72, 218, 64, 206)
        cr.curve_to(44, 170, 50, 110, 86, 84)
        cr.curve_to(90, 70, 86, 58, 62, 44)
        cr.close_path()
    cr.save()
    cr.translate(4, 7)
    body(cr)
    cr.set_source_rgba(0, 0, 0, 0.18)
    cr.fill()
    cr.restore()
    # handle
    cr.set_line_width(18)
    cr.set_source_rgb(*INK)
    cr.move_to(160, 96)
    cr.curve_to(222, 90, 222, 180, 172, 182)
    cr.stroke()
    cr.set_line_width(10)
    cr.set_source_rgb(0.30, 0.62, 0.95)
    cr.move_to(160, 96)
    cr.curve_to(222, 90, 222, 180, 172, 182)
    cr.stroke()
    body(cr)
    g = cairo.LinearGradient(50, 0, 196, 0)
    g.add_color_stop_rgb(0, 0.45, 0.74, 1.0)
    g.add_color_stop_rgb(1, 0.18, 0.48, 0.90)
    cr.set_source(g)
    cr.fill_preserve()
    cr.set_source_rgb(*INK)
    cr.set_line_width(5)
    cr.stroke()
    # milk band and spots
    cr.save()
    body(cr)
    cr.clip()
    cr.rectangle(0, 120, 240, 26)
    cr.set_source_rgb(1, 1, 1)
    cr.fill()
    for x, y in ((100, 180), (140, 196), (120, 100)):
        cr.arc(x, y, 9, 0, 2 * math.pi)
        cr.set_source_rgba(1, 1, 1, 0.55)
        cr.fill()
    cr.restore()
    cr.save()
    cr.translate(84, 120)
    cr.scale(9, 40)
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()
    cr.set_source_rgba(1, 1, 1, 0.35)
    cr.fill()
    return s


def xylophone(size):
    s, cr = surface(size, size)
    k = size / 240.0
    cr.scale(k, k)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    # frame rails
    for y0, y1 in ((70, 150), (140, 214)):
        pass
    cr.set_source_rgba(0, 0, 0, 0.18)
    rounded_rect(cr, 28, 70, 192, 150, 20)
    cr.fill()
    cr.set_line_width(12)
    cr.set_source_rgb(0.55, 0.33, 0.18)
    cr.move_to(30, 82)
    cr.line_to(210, 108)
    cr.move_to(30, 192)
    cr.line_to(210, 168)
    cr.stroke()
    cols = [RED, ORANGE, YELLOW, GREEN, TEAL, BLUE, PURPLE]
    for i, col in enumerate(cols):
        x = 36 + i * 25
        top = 64 + i * 4
        bottom = 208 - i * 4
        rounded_rect(cr, x, top, 20, bottom - top, 7)
        cr.set_source_rgb(*col)
        cr.fill_preserve()
        cr.set_source_rgb(*INK)
        cr.set_line_width(3.5)
        cr.stroke()
        for yy in (top + 16, bottom - 16):
            cr.arc(x + 10, yy, 3, 0, 2 * math.pi)
            cr.set_source_rgb(0.95, 0.95, 0.95)
            cr.fill()
    # two mallets
    for (x0, y0, x1, y1) in ((150, 30, 100, 110), (214, 54, 150, 126)):
        cr.set_line_width(7)
        cr.set_source_rgb(0.72, 0.50, 0.28)
        cr.move_to(x0, y0)
        cr.line_to(x1, y1)
        cr.stroke()
        cr.arc(x0, y0, 13, 0, 2 * math.pi)
        cr.set_source_rgb(*RED)
        cr.fill_preserve()
        cr.set_source_rgb(*INK)
        cr.set_line_width(3.5)
        cr.stroke()
    return s


def object_picture(index):
    word, emoji = OBJECTS[index]
    if word == 'Jug':
        return jug(240)
    if word == 'Xylophone':
        return xylophone(240)
    s, cr = surface(240, 240)
    paint_emoji(cr, emoji, 120, 116, 212)
    return s


def learning_pictures(d):
    for i in range(26):
        col = LETTER_COLOURS[i % len(LETTER_COLOURS)]
        save(letter_picture(chr(65 + i), 240, col, 250), out(d, 'capital_%d.png' % (i + 1)))
        save(letter_picture(chr(97 + i), 200, col, 205), out(d, 'small_%d.png' % (i + 1)))
        save(object_picture(i), out(d, 'Object_%d.png' % (i + 1)))


# ---------------------------------------------------------------- tracing scene

def bird(colour, wing_up, blink, look=0.0):
    w, h = 90, 80
    s, cr = surface(w, h)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cx, cy = 44, 46
    # tail
    cr.move_to(14, 40)
    cr.line_to(2, 30)
    cr.line_to(4, 50)
    cr.close_path()
    cr.set_source_rgb(*darker(colour, 0.2))
    cr.fill_preserve()
    cr.set_source_rgb(*INK)
    cr.set_line_width(2.5)
    cr.stroke()
    # legs
    cr.set_source_rgb(1.0, 0.55, 0.1)
    cr.set_line_width(3)
    for x in (38, 50):
        cr.move_to(x, 68)
        cr.line_to(x, 77)
        cr.stroke()
    # body
    cr.save()
    cr.translate(cx, cy)
    cr.scale(31, 25)
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()
    g = cairo.LinearGradient(0, cy - 25, 0, cy + 25)
    g.add_color_stop_rgb(0, *lighter(colour, 0.25))
    g.add_color_stop_rgb(1, *darker(colour, 0.1))
    cr.set_source(g)
    cr.fill_preserve()
    cr.set_source_rgb(*INK)
    cr.set_line_width(2.5)
    cr.stroke()
    # belly
    cr.save()
    cr.translate(cx + 6, cy + 10)
    cr.scale(17, 11)
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()
    cr.set_source_rgba(1, 1, 1, 0.6)
    cr.fill()
    # wing
    cr.save()
    cr.translate(cx - 6, cy + 2)
    cr.rotate(-0.7 if wing_up else 0.25)
    cr.scale(17, 10)
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()
    cr.set_source_rgb(*darker(colour, 0.22))
    cr.fill_preserve()
    cr.set_source_rgb(*INK)
    cr.set_line_width(2.5)
    cr.stroke()
    # beak
    bx = 74 + look * 3
    cr.move_to(bx - 2, 36)
    cr.line_to(bx + 12, 41)
    cr.line_to(bx - 2, 47)
    cr.close_path()
    cr.set_source_rgb(1.0, 0.62, 0.1)
    cr.fill_preserve()
    cr.set_source_rgb(*INK)
    cr.set_line_width(2)
    cr.stroke()
    # eye
    ex, ey = 61 + look * 3, 34
    if blink:
        cr.move_to(ex - 5, ey)
        cr.curve_to(ex - 2, ey + 4, ex + 2, ey + 4, ex + 5, ey)
        cr.set_source_rgb(*INK)
        cr.set_line_width(2.5)
        cr.stroke()
    else:
        cr.arc(ex, ey, 6, 0, 2 * math.pi)
        cr.set_source_rgb(1, 1, 1)
        cr.fill_preserve()
        cr.set_source_rgb(*INK)
        cr.set_line_width(1.5)
        cr.stroke()
        cr.arc(ex + 1.5, ey, 3.2, 0, 2 * math.pi)
        cr.fill()
    # cheek
    cr.arc(62, 46, 4, 0, 2 * math.pi)
    cr.set_source_rgba(1, 0.4, 0.5, 0.5)
    cr.fill()
    return s


def birds(d):
    save(bird(YELLOW, False, False), out(d, 'Bird1_1.png'))
    blue = (0.30, 0.62, 1.0)
    save(bird(blue, False, False), out(d, 'Bird3_1.png'))
    save(bird(blue, True, False), out(d, 'Bird3.png'))
    save(bird(blue, False, True), out(d, 'Bird3_2.png'))
    pink = (1.0, 0.45, 0.55)
    save(bird(pink, False, False), out(d, 'Bird4_1.png'))
    save(bird(pink, True, False, look=1.0), out(d, 'Bird4.png'))
    save(bird(pink, False, True, look=1.0), out(d, 'Bird4_2.png'))


FRAME_W, FRAME_H = 702, 470
FRAME_BAND = 24
FRAME_Y = 230            # board y of the frame's centre


def board_outline(cr, row0):
    """The visible board: the frame's outer outline, in a picture whose row is row0 - y."""
    rounded_rect(cr, 0, row0 - (FRAME_Y + FRAME_H / 2), FRAME_W, FRAME_H, 30)


def board_pictures(d):
    # The tinted board: white wherever the letter can be; the strip above the frame is clear.
    s, cr = surface(702, 486)
    board_outline(cr, 486)
    cr.set_source_rgb(1, 1, 1)
    cr.fill()
    save(s, out(d, 'Trace_BG.png'))
    # Frame around the board, transparent inside, placed at board (351, 230).
    s, cr = surface(FRAME_W, FRAME_H)
    b = FRAME_BAND
    rounded_rect(cr, 0, 0, FRAME_W, FRAME_H, 30)
    rounded_rect(cr, b, b, FRAME_W - 2 * b, FRAME_H - 2 * b, 14)
    cr.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    g = cairo.LinearGradient(0, 0, 0, FRAME_H)
    g.add_color_stop_rgb(0, 1.0, 0.66, 0.30)
    g.add_color_stop_rgb(1, 0.90, 0.46, 0.16)
    cr.set_source(g)
    cr.fill_preserve()
    cr.set_source_rgb(*INK)
    cr.set_line_width(4)
    cr.stroke()
    cr.set_fill_rule(cairo.FILL_RULE_WINDING)
    rounded_rect(cr, 6, 5, FRAME_W - 12, 9, 4)
    cr.set_source_rgba(1, 1, 1, 0.35)
    cr.fill()
    cols = [RED, YELLOW, GREEN, BLUE, PURPLE, PINK]
    for i in range(14):
        x = 40 + i * (FRAME_W - 80) / 13
        cr.arc(x, b / 2, 5, 0, 2 * math.pi)
        cr.set_source_rgb(*cols[i % len(cols)])
        cr.fill()
        cr.arc(x, FRAME_H - b / 2, 5, 0, 2 * math.pi)
        cr.set_source_rgb(*cols[(i + 3) % len(cols)])
        cr.fill()
    save(s, out(d, 'PlayArea_Board.png'))
    # Bar along the board's lower edge.
    w, h = 760, 120
    s, cr = surface(w, h)
    rounded_rect(cr, 4, 30, w - 8, 80, 36)
    cr.set_source_rgba(0, 0, 0, 0.2)
    cr.fill()
    rounded_rect(cr, 4, 22, w - 8, 80, 36)
    g = cairo.LinearGradient(0, 22, 0, 102)
    g.add_color_stop_rgb(0, 0.80, 0.55, 0.32)
    g.add_color_stop_rgb(1, 0.58, 0.36, 0.18)
    cr.set_source(g)
    cr.fill_preserve()
    cr.set_source_rgb(*INK)
    cr.set_line_width(4)
    cr.stroke()
    cr.set_source_rgba(1, 1, 1, 0.18)
    rounded_rect(cr, 30, 30, w - 60, 14, 7)
    cr.fill()
    cr.set_source_rgba(0.4, 0.22, 0.1, 0.45)
    cr.set_line_width(3)
    for i in range(5):
        y = 56 + i * 9
        cr.move_to(40 + i * 13, y)
        cr.curve_to(260, y - 6, 500, y + 6, w - 40 - i * 13, y)
        cr.stroke()
    save(s, out(d, 'PlayArea_Board1.png'))
    # Paint area under the letter: opaque (it is drawn below the board, never seen).
    s, cr = surface(500, 500)
    rounded_rect(cr, 0, 0, 500, 500, 40)
    cr.set_source_rgb(1, 1, 1)
    cr.fill()
    save(s, out(d, 'Candy_Main_Dummy.png'))
    # Hanging letter tile: string from the top middle, label area centred at (45, 35) up from the bottom.
    s, cr = surface(90, 100)
    cr.set_line_width(3)
    cr.set_source_rgb(*INK)
    cr.move_to(45, 2)
    cr.line_to(30, 28)
    cr.move_to(45, 2)
    cr.line_to(60, 28)
    cr.stroke()
    cr.arc(45, 4, 4, 0, 2 * math.pi)
    cr.set_source_rgb(*ORANGE)
    cr.fill()
    rounded_rect(cr, 6, 26, 78, 70, 16)
    cr.set_source_rgba(0, 0, 0, 0.2)
    cr.fill()
    rounded_rect(cr, 5, 22, 80, 70, 16)
    g = cairo.LinearGradient(0, 22, 0, 92)
    g.add_color_stop_rgb(0, 1, 1, 1)
    g.add_color_stop_rgb(1, 1.0, 0.93, 0.80)
    cr.set_source(g)
    cr.fill_preserve()
    cr.set_source_rgb(*ORANGE)
    cr.set_line_width(5)
    cr.stroke()
    save(s, out(d, 'Text_Stand.png'))


def face(size=40, diameter=26):
    s, cr = surface(size, size)
    c = size / 2
    r = diameter / 2
    cr.arc(c, c + 1, r + 1.5, 0, 2 * math.pi)
    cr.set_source_rgba(0, 0, 0, 0.25)
    cr.fill()
    cr.arc(c, c, r, 0, 2 * math.pi)
    g = cairo.RadialGradient(c - 3, c - 4, 1, c, c, r)
    g.add_color_stop_rgb(0, 1.0, 0.96, 0.55)
    g.add_color_stop_rgb(1, 1.0, 0.72, 0.05)
    cr.set_source(g)
    cr.fill_preserve()
    cr.set_source_rgb(0.72, 0.38, 0.0)
    cr.set_line_width(1.4)
    cr.stroke()
    cr.set_source_rgb(*INK)
    for ex in (c - 4.2, c + 4.2):
        cr.arc(ex, c - 2.5, 1.9, 0, 2 * math.pi)
        cr.fill()
    cr.set_line_width(1.6)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.arc(c, c + 0.5, 6.0, 0.2 * math.pi, 0.8 * math.pi)
    cr.stroke()
    cr.set_source_rgba(1, 0.35, 0.45, 0.6)
    for ex in (c - 8, c + 8):
        cr.arc(ex, c + 2.5, 2.2, 0, 2 * math.pi)
        cr.fill()
    return s


def dab(size, radius, hard):
    s, cr = surface(size, size)
    c = size / 2
    g = cairo.RadialGradient(c, c, 0, c, c, radius)
    g.add_color_stop_rgba(0, 1, 1, 1, 1)
    g.add_color_stop_rgba(hard, 1, 1, 1, 1)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    cr.set_source(g)
    cr.arc(c, c, radius, 0, 2 * math.pi)
    cr.fill()
    return s


def paint_pot(rgb):
    colour = tuple(v / 255.0 for v in rgb)
    s, cr = surface(90, 90)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)

    def pot(cr):
        cr.move_to(16, 36)
        cr.line_to(74, 36)
        cr.line_to(68, 80)
        cr.curve_to(66, 86, 24, 86, 22, 80)
        cr.close_path()
    cr.save()
    cr.translate(2, 4)
    pot(cr)
    cr.set_source_rgba(0, 0, 0, 0.22)
    cr.fill()
    cr.restore()
    pot(cr)
    g = cairo.LinearGradient(16, 0, 74, 0)
    g.add_color_stop_rgb(0, 0.97, 0.97, 1.0)
    g.add_color_stop_rgb(1, 0.80, 0.82, 0.90)
    cr.set_source(g)
    cr.fill_preserve()
    cr.set_source_rgb(*INK)
    cr.set_line_width(3)
    cr.stroke()
    # label band in the colour
    cr.save()
    pot(cr)
    cr.clip()
    cr.rectangle(0, 50, 90, 20)
    cr.set_source_rgb(*colour)
    cr.fill()
    cr.restore()
    # paint heaped on top, dripping over the rim
    cr.move_to(12, 38)
    cr.curve_to(12, 14, 78, 14, 78, 38)
    cr.curve_to(78, 44, 72, 44, 70, 40)
    cr.curve_to(66, 52, 58, 52, 58, 42)
    cr.curve_to(50, 44, 40, 44, 34, 42)
    cr.curve_to(32, 50, 24, 50, 22, 42)
    cr.curve_to(16, 46, 12, 44, 12, 38)
    cr.close_path()
    cr.set_source_rgb(*colour)
    cr.fill_preserve()
    cr.set_source_rgb(*INK)
    cr.set_line_width(3)
    cr.stroke()
    cr.save()
    cr.translate(34, 26)
    cr.scale(10, 4)
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()
    cr.set_source_rgba(1, 1, 1, 0.55)
    cr.fill()
    return s


def palette_ring(size=116, inner=47):
    # The mark around the paint pot in use: a white band edged in ink with a golden rim, its
    # hole wide enough for the whole pot to show through.
    s, cr = surface(size, size)
    c = size / 2
    outer = c - 2
    cr.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    cr.arc(c, c, outer, 0, 2 * math.pi)
    cr.new_sub_path()
    cr.arc(c, c, inner, 0, 2 * math.pi)
    cr.set_source_rgb(1, 1, 1)
    cr.fill()
    cr.arc(c, c, outer - 3.5, 0, 2 * math.pi)
    cr.set_source_rgb(*YELLOW)
    cr.set_line_width(5)
    cr.stroke()
    for r in (outer - 0.5, inner + 0.5):
        cr.arc(c, c, r, 0, 2 * math.pi)
        cr.set_source_rgb(*INK)
        cr.set_line_width(2.5)
        cr.stroke()
    return s


def alert_card(d):
    w, h = 470, 400
    s, cr = surface(w, h)
    rounded_rect(cr, 10, 18, w - 20, h - 24, 40)
    cr.set_source_rgba(0, 0, 0, 0.28)
    cr.fill()
    rounded_rect(cr, 8, 8, w - 16, h - 22, 40)
    g = cairo.LinearGradient(0, 8, 0, h - 14)
    g.add_color_stop_rgb(0, 1.0, 0.99, 0.93)
    g.add_color_stop_rgb(1, 1.0, 0.90, 0.72)
    cr.set_source(g)
    cr.fill_preserve()
    cr.set_source_rgb(*ORANGE)
    cr.set_line_width(10)
    cr.stroke_preserve()
    cr.set_source_rgb(*INK)
    cr.set_line_width(3)
    cr.stroke()
    # inner dashed border
    rounded_rect(cr, 26, 26, w - 52, h - 58, 28)
    cr.set_dash([14, 10])
    cr.set_source_rgba(*PINK, 0.6)
    cr.set_line_width(4)
    cr.stroke()
    cr.set_dash([])
    # stars on the top corners
    for cx, cy, col in ((40, 36, YELLOW), (w - 40, 36, YELLOW), (w / 2, 22, PINK)):
        star_path(cr, cx, cy, 22, 10)
        cr.set_source_rgb(*col)
        cr.fill_preserve()
        cr.set_source_rgb(*INK)
        cr.set_line_width(3)
        cr.stroke()
    save(s, out(d, 'BG_Alert.png'))


def particles(d):
    # A crisp round confetti dot with a soft rim.
    save(dab(32, 14, 0.8), out(d, 'Particle_Burst.png'))
    s, cr = surface(32, 32)
    star_path(cr, 16, 17, 15, 6.5)
    cr.set_source_rgb(1, 1, 1)
    cr.fill()
    save(s, out(d, 'Particle_Star.png'))


def tracing_pictures(d):
    birds(d)
    board_pictures(d)
    save(face(), out(d, 'Face5.png'))
    save(dab(50, 24, 0.7), out(d, 'Nail_brush_partDummy.png'))
    save(dab(64, 31.5, 0.72), out(d, 'Nail_brush_partDummy_22.png'))
    for i, rgb in enumerate(PALETTE):
        save(paint_pot(rgb), out(d, 'Color_%d.png' % (i + 1)))
    save(palette_ring(), out(d, 'Color_Ring.png'))
    alert_card(d)
    particles(d)


def generate(d):
    backgrounds(d)
    menu_pictures(d)
    shared_buttons(d)
    learning_pictures(d)
    tracing_pictures(d)
