"""The lower-case letters and the digits, from their stroke data (strokes/symbols.txt).

Every tracing board of these sets comes from that one file: the letter picture with its hole
and the school lines (Trace_<key>), the outline (Shadow_<key>), the dotted guide
(Doted_<key>), the checkpoints spaced along the strokes in writing order, and the C++ table
of checkpoints, stroke starts and stroke paths the game compiles in
(game/tracing/SymbolPathTable.cpp). <key> is "lower_a" ... "lower_z", "digit_0" ... "digit_9".
"""
import math
import os
import tempfile

import cairo

from . import audio
from .common import INK, fill_with_outline, rounded_rect, save, surface
from .letters import DOT_RADIUS, DOT_SPACING, dots_along
from .tracing import DOTS_ROW0, PIC_H, PIC_W, TRACE_ROW0, board_surface

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, '..', '..', '..'))
DATA = os.path.join(HERE, '..', 'strokes', 'symbols.txt')
TABLE = os.path.join(ROOT, 'game', 'tracing', 'SymbolPathTable.cpp')

# The small letters and digits are shorter than the capitals: a narrower hole keeps their
# counters open (the paint dab still covers it).
STROKE_WIDTH = 52.0
# Checkpoints along a stroke, about as far apart as the capitals' own.
CHECKPOINT_SPACING = 78.0
# Strokes shorter than this (the dots of i and j) get one checkpoint.
SHORT_STROKE = 30.0
DOT_LENGTH = 10.0
ARC_STEP_DEGREES = 3.0
MAX_PLACED = 16        # kMaxPlaced in game/tracing/LetterData.h
MAX_STROKES = 4        # kMaxPathStrokes in game/tracing/LetterPaths.h
# The school lines, drawn on the board's face behind the hole.
LINE_X0, LINE_X1 = 92.0, 610.0
LINE_COLOUR = (0.38, 0.56, 0.86)
SETS = ('lower', 'digit')


class Symbol:
    def __init__(self, kind, name, comment):
        self.kind = kind
        self.name = name
        self.comment = comment
        self.strokes = []   # dense polylines, in writing order

    @property
    def key(self):
        return '%s_%s' % (self.kind, self.name)


def _number(token, lines):
    for op in ('+', '-'):
        head, sep, tail = token.partition(op)
        if sep and head in lines:
            return lines[head] + (float(tail) if op == '+' else -float(tail))
    if token in lines:
        return lines[token]
    return float(token)


def _extend(stroke, pts):
    for p in pts:
        if not stroke or math.hypot(p[0] - stroke[-1][0], p[1] - stroke[-1][1]) > 1e-6:
            stroke.append(p)


def _arc(cx, cy, rx, ry, a0, a1):
    steps = max(1, int(math.ceil(abs(a1 - a0) / ARC_STEP_DEGREES)))
    out = []
    for s in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * s / steps)
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return out


def parse(path=DATA):
    """[Symbol] in file order, and the school lines {name: y}."""
    lines, symbols, comment = {}, [], []
    with open(path, encoding='utf-8') as f:
        for number, raw in enumerate(f, 1):
            text = raw.strip()
            if text.startswith('#'):
                comment.append(text.lstrip('# '))
                continue
            if not text:
                comment = []
                continue
            words = text.split()
            try:
                if words[0] == 'lines':
                    lines = {words[i]: float(words[i + 1]) for i in range(1, len(words), 2)}
                elif words[0] == 'symbol':
                    if len(words) != 3 or words[1] not in SETS:
                        raise ValueError('symbol needs a set (%s) and a name' % ', '.join(SETS))
                    symbols.append(Symbol(words[1], words[2], ' '.join(comment)))
                elif words[0] == 'stroke':
                    symbols[-1].strokes.append([])
                else:
                    v = [_number(w, lines) for w in words[1:]]
                    stroke = symbols[-1].strokes[-1]
                    if words[0] == 'line' and len(v) >= 2 and len(v) % 2 == 0:
                        _extend(stroke, [(v[i], v[i + 1]) for i in range(0, len(v), 2)])
                    elif words[0] == 'arc' and len(v) == 6:
                        _extend(stroke, _arc(*v))
                    elif words[0] == 'dot' and len(v) == 2:
                        half = DOT_LENGTH / 2
                        _extend(stroke, [(v[0], v[1] + half), (v[0], v[1] - half)])
                    else:
                        raise ValueError('unknown or malformed piece')
            except (ValueError, IndexError) as e:
                raise ValueError('%s:%d: %s: %s' % (path, number, e, text)) from None
            comment = []
    for s in symbols:
        if not s.strokes or any(len(st) < 2 for st in s.strokes):
            raise ValueError('%s: symbol %s has an empty stroke' % (path, s.key))
        if len(s.strokes) > MAX_STROKES:
            raise ValueError('%s: symbol %s has more than %d strokes' % (path, s.key, MAX_STROKES))
    return symbols, lines


def _lengths(path):
    out = [0.0]
    for a, b in zip(path, path[1:]):
        out.append(out[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    return out


def _point_at(path, cum, s):
    for i in range(len(path) - 1):
        if cum[i + 1] >= s:
            seg = cum[i + 1] - cum[i]
            t = 0.0 if seg == 0 else (s - cum[i]) / seg
            a, b = path[i], path[i + 1]
            return (a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]))
    return path[-1]


def checkpoints(symbol):
    """[(stroke index, along, (x, y))] in the order the child reaches them: each stroke from
    its start to its end, evenly spaced."""
    out = []
    for j, path in enumerate(symbol.strokes):
        cum = _lengths(path)
        total = cum[-1]
        if total < SHORT_STROKE:
            stations = [0.0]
        else:
            k = max(1, round(total / CHECKPOINT_SPACING))
            stations = [total * i / k for i in range(k + 1)]
        out += [(j, s, _point_at(path, cum, s)) for s in stations]
    if len(out) > MAX_PLACED:
        raise ValueError('symbol %s has %d checkpoints, more than %d' % (symbol.key, len(out), MAX_PLACED))
    return out


def stroke_starts(symbol):
    starts, seen = [], set()
    for k, (j, _, _) in enumerate(checkpoints(symbol), 1):
        if j not in seen:
            seen.add(j)
            starts.append(k)
    return starts


def _stroke_symbol(cr, symbol, width, row0):
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.set_line_width(width)
    for pts in symbol.strokes:
        cr.new_path()
        cr.move_to(pts[0][0], row0 - pts[0][1])
        for x, y in pts[1:]:
            cr.line_to(x, row0 - y)
        cr.stroke()


def _school_lines(cr, lines):
    """Top line and baseline solid, the midline dashed."""
    cr.save()
    cr.set_source_rgb(*LINE_COLOUR)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    for name, width, dash in (('top', 3.0, None), ('mid', 2.5, [14.0, 10.0]), ('base', 3.5, None)):
        y = TRACE_ROW0 - lines[name]
        cr.set_line_width(width)
        cr.set_dash(dash or [])
        cr.move_to(LINE_X0, y)
        cr.line_to(LINE_X1, y)
        cr.stroke()
    cr.restore()


def trace_picture(symbol, lines):
    s, cr = surface(PIC_W, PIC_H)
    board_surface(cr)
    _school_lines(cr, lines)
    cr.set_operator(cairo.OPERATOR_CLEAR)
    cr.set_source_rgba(0, 0, 0, 0)
    _stroke_symbol(cr, symbol, STROKE_WIDTH, TRACE_ROW0)
    return s


def lines_picture(lines):
    """The school lines alone, for the write board of the lower case and the digits: laid where
    a tracing picture lies on the board, they fall on the same board units."""
    s, cr = surface(PIC_W, PIC_H)
    _school_lines(cr, lines)
    return s


def shadow_picture(symbol):
    s, cr = surface(PIC_W, PIC_H)
    cr.set_source_rgb(*INK)
    _stroke_symbol(cr, symbol, STROKE_WIDTH + 10, TRACE_ROW0)
    cr.set_operator(cairo.OPERATOR_CLEAR)
    _stroke_symbol(cr, symbol, STROKE_WIDTH - 1, TRACE_ROW0)
    cr.set_operator(cairo.OPERATOR_OVER)
    cr.push_group()
    cr.set_source_rgb(0.1, 0.05, 0.2)
    _stroke_symbol(cr, symbol, STROKE_WIDTH, TRACE_ROW0)
    cr.set_operator(cairo.OPERATOR_CLEAR)
    _stroke_symbol(cr, symbol, STROKE_WIDTH - 12, TRACE_ROW0)
    cr.pop_group_to_source()
    cr.paint_with_alpha(0.28)
    return s


def guide_dots(symbol):
    cps = [p for _, _, p in checkpoints(symbol)]
    dots = []
    for path in symbol.strokes:
        dots.extend(dots_along(path, cps) if _lengths(path)[-1] >= SHORT_STROKE else [path[0]])
    kept = []
    for d in dots:
        if all(math.hypot(d[0] - k[0], d[1] - k[1]) > DOT_SPACING * 0.6 for k in kept):
            kept.append(d)
    return kept


def dots_picture(symbol):
    s, cr = surface(PIC_W, PIC_H)
    for x, y in guide_dots(symbol):
        cx, cy = x, DOTS_ROW0 - y
        cr.arc(cx, cy + 1, DOT_RADIUS + 1.2, 0, 2 * math.pi)
        cr.set_source_rgba(0, 0, 0, 0.35)
        cr.fill()
        cr.arc(cx, cy, DOT_RADIUS, 0, 2 * math.pi)
        cr.set_source_rgb(1, 1, 1)
        cr.fill()
    return s


SCHOOL_LINES = 'School_Lines.png'


def picture_names():
    symbols, _ = parse()
    names = [SCHOOL_LINES]
    for s in symbols:
        names += ['Doted_%s.png' % s.key, 'Trace_%s.png' % s.key, 'Shadow_%s.png' % s.key]
    return names


def _rows(values, per_row):
    out = []
    for i in range(0, len(values), per_row):
        out.append('    ' + ', '.join(values[i:i + per_row]) + ',')
    return out


def _table_text(symbols, lines):
    out = [
        '// Generated by tools/assetgen (assetgen/symbols.py) from tools/assetgen/strokes/symbols.txt;',
        '// do not edit. Regenerate with tools/assetgen/generate.sh.',
        '#include "game/tracing/SymbolData.h"',
        '',
        'namespace tracing {',
        'namespace {',
        '',
        '// clang-format off',
    ]
    for s in symbols:
        for j, path in enumerate(s.strokes):
            out.append('constexpr eng::Vec2 k_%s_%d[] = {' % (s.key, j + 1))
            out += _rows(['{%.2ff, %.2ff}' % p for p in path], 4)
            out.append('};')
    for kind in SETS:
        group = [s for s in symbols if s.kind == kind]
        out.append('')
        out.append('const SymbolTracing k_%s[] = {' % kind)
        for s in group:
            cps = checkpoints(s)
            starts = stroke_starts(s)
            out.append('    // %s' % s.comment)
            out.append("    {{.letter = '%s',\n      .placedCount = %d,\n      .chainLength = %d,\n"
                       '      .resetLimit = %d,\n      .hidden = {},' % (s.name, len(cps), len(cps), len(cps)))
            out.append('      .points = {{%s}},' % ', '.join('{%.2ff, %.2ff}' % p for _, _, p in cps))
            out.append('      .reveals = {},\n      .stopActionsOnReach = false,\n      .hint = {},')
            out.append('      .strokeStarts = {%s}},' % ', '.join(str(k) for k in starts))
            out.append("     {'%s', %d, {%s}," % (s.name, len(s.strokes), ', '.join(
                '{k_%s_%d, %d}' % (s.key, j + 1, len(p)) for j, p in enumerate(s.strokes))))
            out.append('      %d, {%s}}},' % (len(cps), ', '.join('{%d, %.2ff}' % (j, a) for j, a, _ in cps)))
        out.append('};')
    out.append('// clang-format on')
    out.append('')
    out.append('}  // namespace')
    out.append('')
    out.append('const SchoolLines kSchoolLines = {%.1ff, %.1ff, %.1ff, %.1ff};'
               % (lines['top'], lines['mid'], lines['base'], lines['desc']))
    out.append('')
    out.append('const SymbolTracing* symbolTracingTable(letters::SymbolSet set, int n) {')
    out.append('    switch (set) {')
    for kind, enum in zip(SETS, ('LowerCase', 'Digits')):
        count = len([s for s in symbols if s.kind == kind])
        out.append('        case letters::SymbolSet::%s:' % enum)
        out.append('            return n >= 1 && n <= %d ? &k_%s[n - 1] : nullptr;' % (count, kind))
    out.append('        default:')
    out.append('            return nullptr;')
    out.append('    }')
    out.append('}')
    out.append('')
    out.append('}  // namespace tracing')
    return '\n'.join(out) + '\n'


def generate(d):
    symbols, lines = parse()
    save(lines_picture(lines), os.path.join(d, SCHOOL_LINES))
    for s in symbols:
        save(trace_picture(s, lines), os.path.join(d, 'Trace_%s.png' % s.key))
        save(dots_picture(s), os.path.join(d, 'Doted_%s.png' % s.key))
        save(shadow_picture(s), os.path.join(d, 'Shadow_%s.png' % s.key))
    with open(TABLE, 'w', encoding='utf-8', newline='\n') as f:
        f.write(_table_text(symbols, lines))


# ------------------------------------------------------------- the set tabs and the digits' voices

TAB_W, TAB_H = 80, 44
WHOLE_NUMBERS_LINE = 'You traced all the numbers!'
DIGIT_WORDS = ['zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine']


def tab_picture(selected):
    """A rounded tab for the stand's set choice; the chosen set's tab is bright."""
    s, cr = surface(TAB_W, TAB_H)
    rounded_rect(cr, 3, 3, TAB_W - 6, TAB_H - 6, 12)
    fill_with_outline(cr, (1.0, 0.80, 0.25) if selected else (0.97, 0.95, 0.90), INK, 3.0)
    return s


def extra_names():
    return (['Set_Tab.png', 'Set_Tab_On.png'] + ['Number_%d.mp3' % d for d in range(10)] +
            ['WholeNumbers.mp3'])


def generate_extras(d):
    save(tab_picture(False), os.path.join(d, 'Set_Tab.png'))
    save(tab_picture(True), os.path.join(d, 'Set_Tab_On.png'))
    with tempfile.TemporaryDirectory() as tmp:
        for digit, word in enumerate(DIGIT_WORDS):
            audio.speak(word, os.path.join(d, 'Number_%d.mp3' % digit), tmp)
        audio.speak(WHOLE_NUMBERS_LINE, os.path.join(d, 'WholeNumbers.mp3'), tmp)


def generate_all(d):
    generate(d)
    generate_extras(d)
