"""Brushes shared by the three Velmoriasee pictures: the misty sky, the lake on the pixel
canvas with its ripples and reflections, the mist that pales what lies far off, weathered
boards, reeds and cattails, and the little island with its mill as the shore and the
boathouse's water gate see it far off.

Light comes from the upper left in every scene: a pale morning sun behind the mist.
"""
import math

from kit import C, R, blend, f, noise, rng, shade

MIST = (214, 222, 230)

SKY_DEFS = f"""<linearGradient id="mistsky" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="{C('sky', 8)}"/><stop offset="0.45" stop-color="{C('sky', 10)}"/>
 <stop offset="0.8" stop-color="{C('sky', 11)}"/><stop offset="1" stop-color="{C('grey', 14)}"/></linearGradient>
<radialGradient id="sunhalo" cx="0.5" cy="0.5" r="0.5">
 <stop offset="0" stop-color="{C('parchment', 10)}"/><stop offset="0.25" stop-color="{C('parchment', 9)}" stop-opacity="0.85"/>
 <stop offset="1" stop-color="{C('sky', 11)}" stop-opacity="0"/></radialGradient>
<linearGradient id="farhill" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="{C('steel', 7)}"/><stop offset="1" stop-color="{C('sky', 11)}"/></linearGradient>
<linearGradient id="midhill" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="{C('olive', 6)}"/><stop offset="0.6" stop-color="{C('steel', 6)}"/>
 <stop offset="1" stop-color="{C('steel', 7)}"/></linearGradient>
<radialGradient id="mistband" cx="0.5" cy="0.5" r="0.5">
 <stop offset="0" stop-color="{C('grey', 15)}" stop-opacity="0.75"/>
 <stop offset="1" stop-color="{C('grey', 15)}" stop-opacity="0"/></radialGradient>
"""


def sky(x1=7, y1=6, x2=313, y2=100, sun=(52, 26)):
    """The misty morning sky as vector shapes: the gradient, the sun's halo in the upper
    left, long streaks of cloud."""
    out = [f'<rect x="{x1}" y="{y1}" width="{x2 - x1}" height="{y2 - y1}" fill="url(#mistsky)"/>']
    sx, sy = sun
    out.append(f'<ellipse cx="{sx}" cy="{sy}" rx="34" ry="26" fill="url(#sunhalo)"/>')
    out.append(f'<circle cx="{sx}" cy="{sy}" r="6.5" fill="{C("parchment", 10)}"/>')
    r = rng(6)
    for cx, cy, w in ((120, 20, 70), (230, 32, 80), (180, 50, 60), (60, 56, 50), (280, 14, 40)):
        for _ in range(4):
            out.append(f'<ellipse cx="{f(cx + (r.random() - 0.5) * w * 0.6)}" cy="{f(cy + (r.random() - 0.5) * 3)}" '
                       f'rx="{f(w * (0.35 + r.random() * 0.25))}" ry="{f(1.6 + r.random() * 1.8)}" '
                       f'fill="{C("grey", 15)}" opacity="{f(0.35 + r.random() * 0.3)}"/>')
    return "\n".join(out) + "\n"


def hills(horizon):
    """The far shore of the lake: two ridges pale with mist, the nearer one with a wood."""
    h = horizon
    out = [f'<path d="M7 {h - 14} Q40 {h - 24} 90 {h - 17} T190 {h - 20} T313 {h - 16} V{h + 1} H7 Z" fill="url(#farhill)"/>',
           f'<path d="M7 {h - 6} Q30 {h - 12} 70 {h - 9} T150 {h - 8} T240 {h - 11} T313 {h - 7} V{h + 1} H7 Z" fill="url(#midhill)"/>']
    r = rng(8)
    for _ in range(60):
        x = 7 + r.random() * 306
        out.append(f'<ellipse cx="{f(x)}" cy="{f(h - 5 - r.random() * 4)}" rx="{f(2 + r.random() * 3)}" '
                   f'ry="{f(2 + r.random() * 2)}" fill="{C("olive", 5)}" opacity="{f(0.35 + r.random() * 0.3)}"/>')
    out.append(f'<rect x="7" y="{h - 8}" width="306" height="9" fill="url(#mistband)"/>')
    return "\n".join(out) + "\n"


# The lake's colours from far (pale, the sky in it) to near (deep, green).
LAKE = [R("steel", 8), R("steel", 7), R("steel", 6), R("steel", 5), R("water", 7),
        R("water", 6), R("water", 5), R("water", 4), R("water", 3)]


def lake(c, x1, y1, x2, y2, seed, near=None, inside=None):
    """The lake from its far edge y1 to y2 on the canvas: the colour deepens towards the
    viewer, ripples are short light dashes that grow longer near by. near: the row at which
    the water is deepest (default y2)."""
    near = y2 if near is None else near
    r = rng(seed)
    for y in range(y1, y2 + 1):
        d = max(0.0, min(1.0, (y - y1) / max(1.0, near - y1)))
        base = 0.3 + d ** 0.8 * (len(LAKE) - 1.6)
        for x in range(x1, x2 + 1):
            if inside and not inside(x, y):
                continue
            t = base + (noise(x // (3 + int(6 * d)), y, seed) - 0.5) * 0.9
            c.set(x, y, shade(LAKE, t, x, y))
    # ripples: light dashes above, a dark one below each
    for _ in range((x2 - x1) * (y2 - y1) // 28):
        y = r.randint(y1 + 1, y2)
        d = (y - y1) / max(1.0, near - y1)
        x = r.randint(x1, x2)
        n = 1 + int(r.random() * (2 + 7 * d))
        k = int(min(len(LAKE) - 1, 0.3 + min(1.0, d) ** 0.8 * (len(LAKE) - 1.6)))
        for xx in range(x, min(x2, x + n) + 1):
            if inside and not inside(xx, y):
                continue
            c.set(xx, y, LAKE[max(0, k - 2)])
            if y + 1 <= y2 and d > 0.3 and (not inside or inside(xx, y + 1)):
                c.set(xx, y + 1, LAKE[min(len(LAKE) - 1, k + 1)])


def reflect(c, axis, x1, x2, depth, seed, alpha=0.45, tint=(40, 90, 110)):
    """Mirror what stands on the canvas above row `axis` into the water below it, wavering
    a pixel left and right and sunk into the water's colour."""
    src = {}
    for y in range(axis - depth, axis):
        for x in range(x1, x2 + 1):
            i = c.get(x, y)
            if i is not None:
                src[(x, y)] = i
    for k in range(1, depth + 1):
        y = axis + k - 1
        sy = axis - k
        wob = int(round(math.sin(k * 1.3 + seed) * (0.6 + k * 0.05)))
        if noise(0, k, seed) > 0.75:
            continue  # a bright ripple breaks the reflection
        for x in range(x1, x2 + 1):
            i = src.get((x + wob, sy))
            if i is None or c.get(x, y) is None:
                continue
            c.set(x, y, blend(blend(i, tint, alpha), (0, 0, 0), 0.12))


def mist(c, x1, y1, x2, y2, strength):
    """Pale the canvas in x1..x2, y1..y2 towards the mist's colour; strength(x, y) gives the
    opacity, rounded to tenths so that the colours stay few."""
    for y in range(y1, y2 + 1):
        for x in range(x1, x2 + 1):
            i = c.get(x, y)
            if i is None:
                continue
            a = round(max(0.0, min(0.9, strength(x, y))) * 10) / 10.0
            if a >= 0.1:
                c.set(x, y, blend(i, MIST, a))


def boards(c, x1, y1, x2, y2, seed, ramp, width=5, lit=lambda x, y: 0.0, inside=None,
           knots=True):
    """Vertical boards, weathered: each board a tone of `ramp` (dark..light) with a dark
    gap on its right, grain streaks, knots. lit(x, y) adds to the tone (the light)."""
    for x in range(x1, x2 + 1):
        b = (x - x1) // width
        gap = (x - x1) % width == width - 1
        tone = 0.45 * len(ramp) + (noise(b, 0, seed) - 0.5) * 2.0
        for y in range(y1, y2 + 1):
            if inside and not inside(x, y):
                continue
            if gap:
                i = ramp[0]
            else:
                t = tone + lit(x, y) + (noise(x, y // 4, seed + b) - 0.5) * 1.2
                if (x - x1) % width == 0:
                    t += 0.8
                if noise(x, y // 9, seed + 3) > 0.9:
                    t -= 1.6
                i = shade(ramp, t, x, y)
                if knots and noise(b, y // 11, seed + 5) > 0.93 and (y % 11) in (4, 5):
                    i = ramp[1]
            c.set(x, y, i)


def cattails(c, x1, x2, base, top, seed, n, skip=None, heads=0.5, lean=0.0):
    """A stand of reeds between x1 and x2, rooted at `base` (a row or a function of x): stems
    and long blades in greens and straw, brown cattail heads on a share of the stems."""
    r = rng(seed)
    fol = [R("foliage", k) for k in (4, 6, 8, 10, 12, 14)]
    straw = [R("olive", k) for k in (4, 5, 6, 7)]
    for _ in range(n):
        x = r.uniform(x1, x2)
        b = base(x) if callable(base) else base
        h = r.uniform(top * 0.55, top)
        bend = (r.random() - 0.5) * 0.4 + lean
        dry = r.random() < 0.3
        ramp = straw if dry else fol
        k0 = r.randint(0, len(ramp) - 3)
        for s in range(int(h)):
            y = int(b - s)
            xx = int(round(x + bend * (s / h) ** 2 * h * 0.35))
            if skip and skip(xx, y):
                continue
            lightside = s > h * 0.3 and (s // 3) % 2 == 0
            c.set(xx, y, ramp[k0 + (2 if lightside else 1 if s > h * 0.5 else 0)])
        head = r.random() < heads and not dry
        if head:
            hx = int(round(x + bend * h * 0.35))
            hy = int(b - h)
            for yy in range(hy, hy + 5):
                for xx in (hx, hx + 1):
                    if skip and skip(xx, yy):
                        continue
                    c.set(xx, yy, R("earth", 5) if xx == hx + 1 or yy == hy + 4 else R("earth", 8))
            c.set(hx, hy - 1, ramp[k0 + 1])
            c.set(hx, hy - 2, ramp[k0 + 1])
        else:
            # a long blade curving away from the stem
            side = r.choice((-1, 1))
            L = int(h * r.uniform(0.5, 0.9))
            for s in range(L):
                y = int(b - s)
                xx = int(round(x + side * (s / L) ** 1.7 * L * 0.35))
                if skip and skip(xx, y):
                    continue
                c.set(xx, y, ramp[min(len(ramp) - 1, k0 + 1 + (s * 2) // L)])


def far_island(c, x0, y0, scale=1.0, turning=False):
    """The mill island far off: a low mound with dark trees, the mill with its wheel and the
    first poles of the line, all small and flat (the mist is laid over it afterwards).
    (x0, y0): the island's left end on the waterline."""
    s = scale
    dk = R("foliage", 3)
    md = R("foliage", 5)
    lt = R("olive", 4)
    w = int(70 * s)
    for x in range(x0, x0 + w):
        u = (x + 0.5 - x0) / float(w)
        hgt = int(round(1 + 6 * s * math.sin(math.pi * u) ** 0.9))
        for y in range(y0 - hgt, y0 + 1):
            c.set(x, y, md if noise(x, y, 77) > 0.45 else dk)
        c.set(x, y0 - hgt, lt if u < 0.45 else md)
        c.set(x, y0, R("foliage", 2))
    # trees: rounded clumps on the left half, lit from the left
    r = rng(78)
    for k in range(6):
        tx = x0 + int((7 + k * 5 + r.randint(0, 2)) * s)
        u = (tx - x0) / float(w)
        ground = y0 - int(round(1 + 6 * s * math.sin(math.pi * u) ** 0.9))
        rad = max(2, int((3 + r.randint(0, 2)) * s))
        th = int((4 + r.randint(0, 6)) * s)
        cy = ground - th
        for y in range(cy - rad, ground + 1):
            for x in range(tx - rad, tx + rad + 1):
                dx = (x + 0.5 - tx) / (rad + 0.5)
                dy = (y + 0.5 - cy) / (rad + 0.5)
                if dx * dx + dy * dy <= 1.0 or (y > cy and abs(dx) <= 0.8 - 0.5 * (y - cy) / max(1, ground - cy)):
                    c.set(x, y, lt if dx < -0.35 and dy < 0.1 else (md if dx < 0.3 else dk))
    # the mill: stone walls, a dark roof, a window; the wheel on its left
    mx = x0 + int(40 * s)
    my = y0 - int(4 * s)
    mw, mh = int(16 * s), int(10 * s)
    c.rect(mx, my - mh, mx + mw, my, R("stone", 7))
    c.vline(mx + mw, my - mh, my, R("stone", 5))
    for x in range(mx - 2, mx + mw + 3):
        rise = int((mw / 2 + 2 - abs(x - (mx + mw / 2))) * 0.8)
        for y in range(my - mh - max(0, rise), my - mh + 1):
            c.set(x, y, R("stone", 3) if x > mx + mw / 2 else R("stone", 4))
    c.rect(mx + 4, my - mh + 3, mx + 6, my - mh + 5, R("night", 3))
    c.rect(mx + 10, my - mh + 3, mx + 12, my - mh + 5, R("night", 3))
    wx, wy, wr = mx - int(3 * s), my - int(4 * s), int(6 * s)
    for a in range(0, 360, 8):
        c.set(wx + int(round(wr * math.cos(math.radians(a)))), wy + int(round(wr * math.sin(math.radians(a)))),
              R("darkwood", 5))
    off = 22 if turning else 0
    for a in range(off, 180 + off, 45):
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        c.line(wx - int(wr * ca), wy - int(wr * sa), wx + int(wr * ca), wy + int(wr * sa), R("darkwood", 5))
    if turning:
        c.hline(wx - wr - 1, wx + wr + 1, wy + wr, R("grey", 14))
        c.set(wx - wr, wy + wr - 1, R("grey", 16))
    return mx, my - mh


def pole(c, x, y_top, y_base, arm, wood=None):
    """A power pole with its crossarm and two insulators (small, far off)."""
    wood = wood or R("darkwood", 5)
    c.vline(x, y_top, y_base, wood)
    c.hline(x - arm, x + arm, y_top + 1, wood)
    c.set(x - arm, y_top, R("grey", 16))
    c.set(x + arm, y_top, R("grey", 16))


def sag(c, xa, ya, xb, yb, depth, i, skip=None):
    """A wire hung from (xa, ya) to (xb, yb), sagging by `depth` in the middle."""
    n = max(2, abs(xb - xa))
    for k in range(n + 1):
        t = k / float(n)
        x = xa + (xb - xa) * t
        y = ya + (yb - ya) * t + depth * 4 * t * (1 - t)
        if skip and skip(int(round(x)), int(round(y))):
            continue
        c.set(int(round(x)), int(round(y)), i)


def sun_light(x, y, sx=52, sy=26):
    """How much the morning sun in the upper left lights a surface facing it at (x, y)."""
    return max(0.0, 1.0 - math.hypot(x - sx, y - sy) / 340.0)


GREYWOOD = [R("darkwood", 3), R("darkwood", 5), R("earth", 4), R("stone", 4), R("earth", 6),
            R("stone", 6), R("earth", 8), R("stone", 8), R("earth", 10), R("stone", 10)]
WARMWOOD = [R("darkwood", 3), R("darkwood", 6), R("earth", 5), R("earth", 7), R("earth", 9),
            R("earth", 11), R("earth", 13), R("earth", 15)]
