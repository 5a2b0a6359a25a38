#!/usr/bin/env python3
"""Writes every-symbol.txt, a headless script (platform/headless/Runner.h) that plays every
symbol of the three sets through the tracing stand at the default 1136 x 640 window.

    tests/tracing/every-symbol.py > tests/tracing/every-symbol.txt

From the menu it opens tracing on A, turns the stand's page forward and back, traces A to
its eleventh checkpoint and picks D on the stand (D's last checkpoints keep their state, so
D starts with one reached and ticks differently), traces D to its card and replays it. Then,
for every capital, small letter and digit in order: a swatch (the colours take turns), the
symbol's tile, its strokes checkpoint to checkpoint (down on each stroke's first checkpoint,
a move every frame, up at its end), its card, and the card's next button. After Z and z the
card's replay button and the next set's tab go on to the small letters and the digits. Dump
commands write every-NN-*.json into the working folder at a few points.

The checkpoints and strokes are read from the game's tables: game/tracing/LetterData.cpp
(capitals) and game/tracing/SymbolPathTable.cpp (small letters, digits). The view positions
of the board, the stand, the tabs and the card are those of a 1136 x 640 window, as a dump
shows them.
"""
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

# Board space to view pixels: the board's lower left corner lies at (101.55, 84.15) in the
# window, drawn at 0.95; view y runs down from the top of the 640-pixel window.
BOARD_ORIGIN = (101.55, 84.15)
BOARD_SCALE = 0.95
WINDOW_HEIGHT = 640


def view(bx, by):
    return (BOARD_ORIGIN[0] + bx * BOARD_SCALE, WINDOW_HEIGHT - (BOARD_ORIGIN[1] + by * BOARD_SCALE))


# The stand (LetterStand.cpp): tile k's centre is at board (x, -30); the arrows at y -40.
TILE_X = [95, 200, 305, 410, 515, 620]
LAST_PAGE_X = [252, 462]
TILE_SPACING = 105
ROW_MIDDLE = 357.5
NEXT_ARROW = view(700, -40)
PREV_ARROW = view(0, -40)
# The set tabs (ABC, abc, 123) and the swatches, in view pixels.
TABS = [(43, 441.77), (43, 489.3), (43, 536.83)]
SWATCHES = [(925, 135), (925, 245), (925, 355), (925, 465), (925, 575),
            (1035, 135), (1035, 245), (1035, 355), (1035, 465), (1035, 575)]
# The card's buttons, in view pixels; on the last symbol of a set replay moves left.
CARD_NEXT = (683, 450)
CARD_REPLAY = (563, 450)
CARD_REPLAY_LAST = (643, 440)
MENU_TRACING = (346, 440)

# A move every frame, at most this many view pixels long.
MOVE_PIXELS = 8
FRAME = "0.017"


def parse(path, first_letter):
    """Each table entry from .letter = 'X' on: its placed checkpoints and stroke starts."""
    text = open(os.path.join(ROOT, path)).read()
    symbols = []
    for block in re.split(r"\.letter = '", text)[1:]:
        letter = block[0]
        placed = int(re.search(r"\.placedCount = (\d+)", block).group(1))
        points_text = re.search(r"\.points = \{\{(.*?\})\}\}", block, re.S).group(1)
        points = [(float(x), float(y)) for x, y in
                  re.findall(r"\{(-?[\d.]+)f, (-?[\d.]+)f\}", points_text)][:placed]
        starts = [int(s) for s in
                  re.search(r"\.strokeStarts = \{([\d, ]*)\}", block).group(1).split(",") if s.strip()]
        symbols.append((letter, points, [s for s in starts if s > 0]))
    start = [s[0] for s in symbols].index(first_letter)
    return symbols[start:]


CAPITALS = parse("game/tracing/LetterData.cpp", "A")
SMALL = parse("game/tracing/SymbolPathTable.cpp", "a")[:26]
DIGITS = parse("game/tracing/SymbolPathTable.cpp", "0")[:10]
assert [s[0] for s in CAPITALS] == [chr(ord("A") + i) for i in range(26)]
assert [s[0] for s in SMALL] == [chr(ord("a") + i) for i in range(26)]
assert [s[0] for s in DIGITS] == [str(i) for i in range(10)]

out = []


def line(text):
    out.append(text)


def p(point):
    return "%.2f %.2f" % point


def wait(seconds):
    line("wait %s" % seconds)


def tap(point):
    line("tap " + p(point))


def dump(name):
    line("dump " + name)


def tile_view(count, n):
    """The view centre of symbol n's tile (1-based) in a set of `count` symbols."""
    page = (n - 1) // 6 + 1
    k = (n - 1) % 6 + 1
    on_page = min(6, count - (page - 1) * 6)
    last = page == (count + 5) // 6
    if last and on_page == len(LAST_PAGE_X):
        x = LAST_PAGE_X[k - 1]
    elif last and on_page < 6:
        x = ROW_MIDDLE + (k - (on_page + 1) / 2.0) * TILE_SPACING
    else:
        x = TILE_X[k - 1]
    return view(x, -30)


def trace(points, starts, last=None):
    """Checkpoints 1..last (all when None) stroke by stroke."""
    last = len(points) if last is None else last
    bounds = starts + [len(points) + 1]
    for i, start in enumerate(starts):
        if start > last:
            break
        end = min(bounds[i + 1] - 1, last)
        here = view(*points[start - 1])
        line("down " + p(here))
        wait(FRAME)
        for k in range(start + 1, end + 1):
            there = view(*points[k - 1])
            steps = max(1, math.ceil(math.dist(here, there) / MOVE_PIXELS))
            for j in range(1, steps + 1):
                f = j / steps
                line("move " + p((here[0] + (there[0] - here[0]) * f,
                                  here[1] + (there[1] - here[1]) * f)))
                wait(FRAME)
            here = there
        # A finger comes to rest on the stroke's end: the brush there once or twice more
        # reaches a last checkpoint that overlaps the one before it. A stroke cut short at its
        # first checkpoint gets the one move that reaches it.
        for _ in range(2 if end == bounds[i + 1] - 1 else 1):
            line("move " + p(here))
            wait(FRAME)
        line("up " + p(here))
        wait("0.1")


line("# Every symbol of the three sets through the tracing stand, at 1136 x 640.")
line("# Written by tests/tracing/every-symbol.py (which says what it plays); do not edit.")
wait("2.0")
line("# the menu's tracing button: A")
tap(MENU_TRACING)
wait("1.5")
dump("every-01-open.json")
line("# the stand's page forward and back")
tap(NEXT_ARROW)
wait("0.7")
tap(PREV_ARROW)
wait("0.7")
line("# A to its eleventh checkpoint, then D on the stand with its eleventh still reached")
trace(CAPITALS[0][1], CAPITALS[0][2], last=11)
dump("every-02-a-eleven.json")
tap(tile_view(26, 4))
wait("0.3")
dump("every-03-d-carried.json")
trace(CAPITALS[3][1], CAPITALS[3][2])
wait("2.0")
dump("every-04-d-card.json")
wait("3.0")
tap(CARD_REPLAY)
wait("0.5")

sets = [("capitals", CAPITALS, None), ("small letters", SMALL, TABS[1]), ("digits", DIGITS, TABS[2])]
colour = 0
for name, symbols, tab in sets:
    line("# the %s" % name)
    if tab:
        tap(tab)
        wait("0.5")
    count = len(symbols)
    for n, (letter, points, starts) in enumerate(symbols, 1):
        line("# %s" % letter)
        tap(SWATCHES[colour % len(SWATCHES)])
        colour += 1
        wait("0.3")
        tap(tile_view(count, n))
        wait("0.3")
        trace(points, starts)
        if (name, n) == ("small letters", 7):
            dump("every-05-g-traced.json")
        # The card opens within 1.8 s; its voices (a digit's counting) and, after the last
        # symbol of a set, the whole set's celebration, follow.
        wait("2.0")
        if (name, n) == ("digits", 8):
            dump("every-06-seven-card.json")
        wait("6.0" if name == "digits" or n == count else "3.5")
        if n < count:
            tap(CARD_NEXT)
            wait("0.5")
        else:
            if name == "capitals":
                dump("every-07-z-celebrated.json")
            tap(CARD_REPLAY_LAST)
            wait("0.5")
dump("every-08-end.json")

sys.stdout.write("\n".join(out) + "\n")
