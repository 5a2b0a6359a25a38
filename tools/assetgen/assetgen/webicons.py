"""The web app's home-screen icons: "ABC" on a sky tile, at the two sizes browsers ask for.
The letters keep inside the middle 80% so the icon also works where it is cut to a circle."""
import cairo

from .common import GRASS, INK, ORANGE, RED, TEAL, outlined_text, save, surface

SIZES = (192, 512)


def icon(size):
    s, cr = surface(size, size)
    sky = cairo.LinearGradient(0, 0, 0, size)
    sky.add_color_stop_rgb(0, 0.56, 0.83, 1.0)
    sky.add_color_stop_rgb(1, 0.18, 0.53, 0.84)
    cr.rectangle(0, 0, size, size)
    cr.set_source(sky)
    cr.fill()
    # A strip of grass along the bottom, as on the menu.
    cr.rectangle(0, size * 0.78, size, size * 0.22)
    cr.set_source_rgb(*GRASS)
    cr.fill()
    letter = size * 0.36
    for ch, col, dx in (('A', RED, -0.25), ('B', ORANGE, 0.0), ('C', TEAL, 0.25)):
        outlined_text(cr, ch, letter, size * (0.5 + dx), size * 0.5, col, outline=(1, 1, 1),
                      width=size * 0.035, rim=INK, rim_width=size * 0.008)
    return s


def generate(d):
    for n in SIZES:
        save(icon(n), '%s/Icon_%d.png' % (d, n))
