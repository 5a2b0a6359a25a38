"""The three tracing pictures of each letter, drawn from its stroke paths.

Trace_<n>  702x492, centred at board (351, 246): the board's surface with the letter cut
           out as a transparent hole (board (x, y) is column x, row 492 - y).
Doted_<n>  702x492, centred at board (351, 243): the dotted guide (row 489 - y).
Shadow_<n> 702x492, centred at board (351, 246): outline and inner shading of the letter.
"""
import math
import os

import cairo

from .common import INK, surface, save
from .letters import DOT_RADIUS, LETTERS, STROKE_WIDTH, guide_dots, letter_paths
from .pictures import board_outline

PIC_W, PIC_H = 702, 492
TRACE_ROW0 = 492   # row = TRACE_ROW0 - y for Trace and Shadow
DOTS_ROW0 = 489    # row = DOTS_ROW0 - y for Doted


def _path(cr, pts, row0):
    cr.move_to(pts[0][0], row0 - pts[0][1])
    for x, y in pts[1:]:
        cr.line_to(x, row0 - y)
    if len(pts) == 1:
        cr.line_to(pts[0][0] + 0.01, row0 - pts[0][1])


def stroke_letter(cr, letter, width, row0):
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.set_line_width(width)
    for _, pts in letter_paths(letter):
        cr.new_path()
        _path(cr, pts, row0)
        cr.stroke()


def board_surface(cr):
    """The board's face: warm cream with soft polka dots, inside the frame's outline."""
    cr.save()
    board_outline(cr, TRACE_ROW0)
    cr.clip()
    g = cairo.LinearGradient(0, 0, 0, PIC_H)
    g.add_color_stop_rgb(0, 1.0, 0.98, 0.90)
    g.add_color_stop_rgb(1, 1.0, 0.93, 0.80)
    cr.set_source(g)
    cr.paint()
    cr.set_source_rgba(1.0, 0.80, 0.55, 0.22)
    for j, y in enumerate(range(20, PIC_H, 34)):
        for x in range(18 + (j % 2) * 17, PIC_W, 34):
            cr.arc(x, y, 4.5, 0, 2 * math.pi)
            cr.fill()
    cr.restore()


def trace_picture(letter):
    s, cr = surface(PIC_W, PIC_H)
    board_surface(cr)
    cr.set_operator(cairo.OPERATOR_CLEAR)
    cr.set_source_rgba(0, 0, 0, 0)
    stroke_letter(cr, letter, STROKE_WIDTH, TRACE_ROW0)
    return s


def shadow_picture(letter):
    s, cr = surface(PIC_W, PIC_H)
    # Outline: a ring just outside the hole.
    cr.set_source_rgb(*INK)
    stroke_letter(cr, letter, STROKE_WIDTH + 12, TRACE_ROW0)
    cr.set_operator(cairo.OPERATOR_CLEAR)
    stroke_letter(cr, letter, STROKE_WIDTH - 1, TRACE_ROW0)
    cr.set_operator(cairo.OPERATOR_OVER)
    # Inner shading along the hole's edge, so the letter reads as a groove.
    cr.push_group()
    cr.set_source_rgb(0.1, 0.05, 0.2)
    stroke_letter(cr, letter, STROKE_WIDTH, TRACE_ROW0)
    cr.set_operator(cairo.OPERATOR_CLEAR)
    stroke_letter(cr, letter, STROKE_WIDTH - 14, TRACE_ROW0)
    cr.pop_group_to_source()
    cr.paint_with_alpha(0.28)
    return s


def dots_picture(letter):
    s, cr = surface(PIC_W, PIC_H)
    for x, y in guide_dots(letter):
        cx, cy = x, DOTS_ROW0 - y
        cr.arc(cx, cy + 1, DOT_RADIUS + 1.2, 0, 2 * math.pi)
        cr.set_source_rgba(0, 0, 0, 0.35)
        cr.fill()
        cr.arc(cx, cy, DOT_RADIUS, 0, 2 * math.pi)
        cr.set_source_rgb(1, 1, 1)
        cr.fill()
    return s


def generate(d):
    for i, letter in enumerate(LETTERS):
        n = i + 1
        save(trace_picture(letter), os.path.join(d, 'Trace_%d.png' % n))
        save(dots_picture(letter), os.path.join(d, 'Doted_%d.png' % n))
        save(shadow_picture(letter), os.path.join(d, 'Shadow_%d.png' % n))
