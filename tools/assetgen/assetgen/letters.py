"""Shapes of the 26 tracing letters, built on their checkpoints.

Each letter is a list of strokes in board space. A stroke is drawn either as straight
segments ("line") or as a smooth curve through its points ("curve"); points are
checkpoint numbers or explicit board points (stem ends, joints). Strokes marked
guide=False belong to the letter's shape but carry no dots (a joint the child never
traces on its own).
"""
import math

from .checkpoints import CHECKPOINTS

STROKE_WIDTH = 64.0     # hole width; the paint dab is about 58 px on the board
DOT_SPACING = 21.0
DOT_RADIUS = 6.5


class Stroke:
    def __init__(self, kind, points, guide=True, closed=False):
        self.kind = kind
        self.points = points
        self.guide = guide
        self.closed = closed


def L(*pts, **kw):
    return Stroke('line', list(pts), **kw)


def C(*pts, **kw):
    return Stroke('curve', list(pts), **kw)


def O(*pts, **kw):
    """A smooth closed oval fitted around the given points."""
    return Stroke('oval', list(pts), closed=True, **kw)


DESIGNS = {
    'A': [L(1, 5), L(6, 10), L((262, 161.54), 11, 12, (440, 161.54))],
    'B': [L((252.8, 396), (252.7, 70)),
          C((252.8, 396), 6, 7, 8, 9, (252.7, 238)),
          C((252.7, 238), 10, 11, 12, (252.7, 72))],
    'C': [C(1, 2, 3, 4, 5, 6, 7, 8)],
    'D': [L((230.88, 400), (230.88, 78)),
          C((230.88, 400), 7, 8, 9, 10, 11, 12, 13, (230.88, 80))],
    'E': [L((283.42, 391.69), (283.42, 88)),
          L((283.42, 391.69), (434, 391.69)),
          L((283.42, 246.67), (430, 246.67)),
          L((283.42, 88), (432, 94))],
    'F': [L((283.42, 394.5), 6),
          L((283.42, 394.5), (428, 396)),
          L((283.42, 250), (432, 248.77))],
    'G': [C(1, 2, 3, 4, 5, 6, 7, 8, 9, 10), L(10, 11)],
    'H': [L(1, 5), L(6, 10), L((228.77, 247.7), (474.68, 247.7))],
    'I': [L((350.68, 398), (350.68, 93.24)), L(4, 6), L(7, 9)],
    # J: the stem stays straight down to a point before the hook turns.
    'J': [C((375.9, 394), 1, 2, 3, (371, 118), 4, 5), L(6, 8)],
    'K': [L(1, 5), L(6, 8, 10), L(8, (250, 252.98), guide=False)],
    'L': [L(1, (264.5, 91.14)), L((264.5, 91.14), 7)],
    'M': [L(1, 4), L(5, 8), L(9, 12), L(13, 16)],
    'N': [L(1, 6), L(1, 10), L(10, 14)],
    'O': [O(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11)],
    'P': [L((256.1, 398), 5), C((256.1, 398), 6, 7, 8, 9, 10, (256.1, 217.24))],
    'Q': [O(1, 2, 3, 4, 5, 6, 7, 8, 10, 11), L(12, 13)],
    'R': [L((251.89, 398), 5), C((251.89, 398), 6, 7, 8, 9, 10, (251.89, 228)),
          L(10, 12)],
    'S': [C(1, 2, 3, 4, 5, 6, 7, 8)],
    'T': [L(1, 4), L((350.68, 393), 8)],
    'U': [C(1, 2, 3, 4, 5, 7, 8, 9, 10, 11)],
    'V': [L(1, 5), L(6, 10)],
    'W': [L(1, 4), L(5, 8), L(9, 12), L(13, 16)],
    'X': [L(1, 5), L(6, 10)],
    'Y': [L(1, 3), L(4, 6), L(6, 8)],
    'Z': [L(1, 4), L(4, 8), L(8, 11)],
}

LETTERS = [chr(ord('A') + i) for i in range(26)]


def resolve(letter, p):
    if isinstance(p, int):
        return CHECKPOINTS[letter][p - 1]
    return (float(p[0]), float(p[1]))


def _catmull_rom(pts, closed, steps=24):
    """Centripetal Catmull-Rom through pts; returns a dense polyline."""
    n = len(pts)
    if closed:
        ext = [pts[-1]] + pts + [pts[0], pts[1]]
        segs = n
    else:
        first = (2 * pts[0][0] - pts[1][0], 2 * pts[0][1] - pts[1][1])
        last = (2 * pts[-1][0] - pts[-2][0], 2 * pts[-1][1] - pts[-2][1])
        ext = [first] + pts + [last]
        segs = n - 1
    out = []
    for i in range(segs):
        p0, p1, p2, p3 = ext[i], ext[i + 1], ext[i + 2], ext[i + 3]

        def tj(ti, a, b):
            d = math.hypot(b[0] - a[0], b[1] - a[1])
            return ti + max(d, 1e-6) ** 0.5
        t0 = 0.0
        t1 = tj(t0, p0, p1)
        t2 = tj(t1, p1, p2)
        t3 = tj(t2, p2, p3)
        for s in range(steps):
            t = t1 + (t2 - t1) * s / steps

            def lerp(a, b, ta, tb):
                if tb - ta < 1e-9:
                    return a
                wa = (tb - t) / (tb - ta)
                wb = (t - ta) / (tb - ta)
                return (wa * a[0] + wb * b[0], wa * a[1] + wb * b[1])
            a1 = lerp(p0, p1, t0, t1)
            a2 = lerp(p1, p2, t1, t2)
            a3 = lerp(p2, p3, t2, t3)
            b1 = lerp(a1, a2, t0, t2)
            b2 = lerp(a2, a3, t1, t3)
            out.append(lerp(b1, b2, t1, t2))
    out.append(pts[0] if closed else pts[-1])
    return out


def _oval(pts, samples=240):
    """Closed curve r(theta) = a0 + two harmonics, least-squares fitted around the points'
    centroid: a smooth O that passes within a few pixels of every point."""
    cx = sum(p[0] for p in pts) / len(pts)
    cy = sum(p[1] for p in pts) / len(pts)
    th = [math.atan2(p[1] - cy, p[0] - cx) for p in pts]
    r = [math.hypot(p[0] - cx, p[1] - cy) for p in pts]

    def basis(t):
        return [1.0, math.cos(t), math.sin(t), math.cos(2 * t), math.sin(2 * t)]
    # Normal equations of the 5-term fit, solved by Gaussian elimination.
    n = 5
    a = [[0.0] * (n + 1) for _ in range(n)]
    for t, rr in zip(th, r):
        b = basis(t)
        for i in range(n):
            for j in range(n):
                a[i][j] += b[i] * b[j]
            a[i][n] += b[i] * rr
    for i in range(n):
        piv = max(range(i, n), key=lambda k: abs(a[k][i]))
        a[i], a[piv] = a[piv], a[i]
        for k in range(n):
            if k != i:
                f = a[k][i] / a[i][i]
                for j in range(i, n + 1):
                    a[k][j] -= f * a[i][j]
    coef = [a[i][n] / a[i][i] for i in range(n)]
    out = []
    for s in range(samples + 1):
        t = 2 * math.pi * s / samples + math.pi / 2
        rr = sum(c * b for c, b in zip(coef, basis(t)))
        out.append((cx + rr * math.cos(t), cy + rr * math.sin(t)))
    return out


def stroke_path(letter, stroke):
    """Dense polyline (board space) of one stroke."""
    pts = [resolve(letter, p) for p in stroke.points]
    if stroke.kind == 'oval':
        return _oval(pts)
    if stroke.kind == 'curve':
        return _catmull_rom(pts, stroke.closed)
    return pts + ([pts[0]] if stroke.closed else [])


def letter_paths(letter):
    return [(s, stroke_path(letter, s)) for s in DESIGNS[letter]]


def dots_along(path, checkpoints):
    """Dot centres along a polyline: one at the point nearest each checkpoint that lies
    on it (within 6 px), the rest spaced evenly between, so the guide passes every checkpoint."""
    cum = [0.0]
    for a, b in zip(path, path[1:]):
        cum.append(cum[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    total = cum[-1]
    if total < 1e-6:
        return [path[0]]

    def project(q):
        best = (1e18, 0.0)
        for i, (a, b) in enumerate(zip(path, path[1:])):
            dx, dy = b[0] - a[0], b[1] - a[1]
            ll = dx * dx + dy * dy
            t = 0.0 if ll == 0 else max(0.0, min(1.0, ((q[0] - a[0]) * dx + (q[1] - a[1]) * dy) / ll))
            px, py = a[0] + t * dx, a[1] + t * dy
            d = math.hypot(q[0] - px, q[1] - py)
            if d < best[0]:
                best = (d, cum[i] + t * math.sqrt(ll))
        return best
    anchors = {0.0, total}
    for q in checkpoints:
        d, s = project(q)
        if d < 6.0:
            anchors.add(s)
    anchors = sorted(anchors)
    merged = [anchors[0]]
    for s in anchors[1:]:
        if s - merged[-1] > DOT_SPACING * 0.5:
            merged.append(s)
        else:
            merged[-1] = max(merged[-1], s) if s == total else merged[-1]
    stations = []
    for a, b in zip(merged, merged[1:]):
        k = max(1, round((b - a) / DOT_SPACING))
        for j in range(k):
            stations.append(a + (b - a) * j / k)
    stations.append(merged[-1])

    def at(s):
        for i in range(len(path) - 1):
            if cum[i + 1] >= s:
                seg = cum[i + 1] - cum[i]
                t = 0.0 if seg == 0 else (s - cum[i]) / seg
                a, b = path[i], path[i + 1]
                return (a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]))
        return path[-1]
    return [at(s) for s in stations]


def guide_dots(letter):
    cps = CHECKPOINTS[letter]
    dots = []
    for s, path in letter_paths(letter):
        if s.guide:
            dots.extend(dots_along(path, cps))
    # Drop dots that would sit on top of one another where strokes meet.
    kept = []
    for d in dots:
        if all(math.hypot(d[0] - k[0], d[1] - k[1]) > DOT_SPACING * 0.6 for k in kept):
            kept.append(d)
    return kept
