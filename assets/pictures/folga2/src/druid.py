"""Brushes shared by the Druidenstein pictures: the evening sky over the heath, heather,
standing stones, weathered wood. The palette, the frame and the pixel canvas come from
../../folga7/src/kit.py.

The light of the two outdoor rooms is the same: a low evening sun in the west (the left of
both pictures), so every stone and post is lit on its left and throws its shadow to the
right.
"""
import math

from kit import C, R, RAMPS, blend, f, noise, rng, shade

# The heath's colours, dark to light.
HEATHER = [R("violet", 1), R("violet", 2), R("violet", 3), R("violet", 4), R("dusk", 1),
           R("violet", 5), R("dusk", 2), R("violet", 6)]
MOOR = [R("olive", 1), R("olive", 2), R("earth", 5), R("olive", 3), R("olive", 4),
        R("earth", 9), R("olive", 5), R("olive", 6)]
GRANITE = [R("stone", k) for k in range(1, 12)]


def sky_defs(prefix="sk"):
    """The evening sky: deep blue above, a warm band over the western hills."""
    return f"""<linearGradient id="{prefix}" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="{C('sky', 3)}"/><stop offset="0.35" stop-color="{C('sky', 6)}"/>
 <stop offset="0.62" stop-color="{C('dusk', 3)}"/><stop offset="0.8" stop-color="{C('dusk', 5)}"/>
 <stop offset="1" stop-color="{C('dusk', 7)}"/></linearGradient>
<radialGradient id="{prefix}_sun" cx="0.5" cy="0.5" r="0.5">
 <stop offset="0" stop-color="{C('dusk', 8)}"/><stop offset="0.25" stop-color="{C('dusk', 7)}" stop-opacity="0.9"/>
 <stop offset="1" stop-color="{C('dusk', 5)}" stop-opacity="0"/></radialGradient>
<radialGradient id="{prefix}_cloud" cx="0.4" cy="0.35" r="0.65">
 <stop offset="0" stop-color="{C('dusk', 7)}"/><stop offset="0.6" stop-color="{C('dusk', 4)}"/>
 <stop offset="1" stop-color="{C('dusk', 2)}" stop-opacity="0"/></radialGradient>
<linearGradient id="{prefix}_far" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="{C('violet', 4)}"/><stop offset="1" stop-color="{C('violet', 3)}"/></linearGradient>
<linearGradient id="{prefix}_mid" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="{C('violet', 3)}"/><stop offset="1" stop-color="{C('olive', 2)}"/></linearGradient>
"""


def sky(prefix, sun, clouds, seed, horizon=112):
    """The sky from the window's top to `horizon`, the sun low at `sun` (x, y) and streaks of
    lit cloud: a list of (cx, cy, width)."""
    out = [f'<rect x="7" y="6" width="306" height="{horizon - 6}" fill="url(#{prefix})"/>',
           f'<circle cx="{sun[0]}" cy="{sun[1]}" r="34" fill="url(#{prefix}_sun)"/>',
           f'<circle cx="{sun[0]}" cy="{sun[1]}" r="6.5" fill="{C("dusk", 8)}"/>']
    r = rng(seed)
    for cx, cy, w in clouds:
        for _ in range(6):
            out.append(f'<ellipse cx="{f(cx + (r.random() - 0.5) * w)}" cy="{f(cy + (r.random() - 0.5) * 3)}" '
                       f'rx="{f(w * (0.22 + r.random() * 0.2))}" ry="{f(1.6 + r.random() * 1.8)}" '
                       f'fill="url(#{prefix}_cloud)"/>')
    # a few birds far off
    for bx, by in ((232, 34), (240, 30), (247, 36)):
        out.append(f'<path d="M{bx - 2} {by} q1 -1.3 2 0 q1 -1.3 2 0" stroke="{C("night", 3)}" '
                   'stroke-width="0.6" fill="none"/>')
    return "\n".join(out) + "\n"


def heather(c, x1, y1, x2, y2, seed, skip=None, near=None):
    """Heath on the canvas: dark moor between clumps of heather in flower. near(y) in 0..1
    makes the clumps grow towards the viewer."""
    if near is None:
        near = lambda y: (y - y1) / max(1.0, y2 - y1)
    for y in range(y1, y2 + 1):
        for x in range(x1, x2 + 1):
            if skip and skip(x, y):
                continue
            n = near(y)
            t = 1.5 + 3.0 * n + (noise(x // 2, y, seed) - 0.5) * 2.0
            t += (noise(x // 9, y // 4, seed + 5) - 0.5) * 2.0 * n
            i = shade(MOOR, t, x, y)
            if n < 0.25 and noise(x // 3, y, seed + 6) > 0.55:
                i = R("violet", 3) if noise(x, y, seed + 7) > 0.5 else R("violet", 2)
            elif noise(x, y, seed + 8) > 0.93:
                i = R("foliage", 7 if n > 0.4 else 5)
            c.set(x, y, i)
    r = rng(seed)
    area = (x2 - x1 + 1) * (y2 - y1 + 1)
    for _ in range(area // 14):
        x = r.randint(x1, x2)
        y = r.randint(y1, y2)
        if skip and skip(x, y):
            continue
        n = near(y)
        if r.random() > 0.25 + 0.75 * n:
            continue                      # far off the clumps melt into the moor
        rad = 0.8 + 4.5 * n * (0.6 + r.random() * 0.6)
        clump(c, x, y, rad, r, skip)


def clump(c, cx, cy, rad, r, skip=None):
    """One heather bush: a dome of violet, lit on its left, pink flower dots on top."""
    h = max(1.0, rad * 0.8)
    for y in range(int(cy - h) - 1, int(cy) + 1):
        for x in range(int(cx - rad) - 1, int(cx + rad) + 2):
            u = (x + 0.5 - cx) / rad
            v = (y + 0.5 - cy) / h
            if u * u + v * v > 1.0 or y > cy:
                continue
            if skip and skip(x, y):
                continue
            t = 4.0 - 2.6 * u - 1.4 * v + (noise(x, y, 7) - 0.5) * 2.2
            i = shade(HEATHER, t, x, y)
            if noise(x, y, 8) > 0.84 and v < 0.2:
                i = R("dusk", 3) if u < 0.2 else R("violet", 7)
            c.set(x, y, i)
    # a dark foot, the shadow to the right
    for x in range(int(cx - rad * 0.6), int(cx + rad * 1.3) + 1):
        if not (skip and skip(x, int(cy) + 1)) and c.get(x, int(cy) + 1) is not None:
            if (x + int(cy)) % 2 == 0:
                c.set(x, int(cy) + 1, R("olive", 1))


def stone(c, outline, seed, lichen=0.12, light=0.0, dark=0.0, skip=None):
    """A standing stone: the polygon `outline`, granite lit from the left, a dark rim, grey
    and olive lichen. light/dark shift the whole stone along the ramp (distance, shade)."""
    xs = [p[0] for p in outline]
    ys = [p[1] for p in outline]
    xl, xr = min(xs), max(xs)
    yt, yb = min(ys), max(ys)
    inside = {}

    def fill(x, y):
        inside[(x, y)] = True
        return 0

    from kit import Canvas
    tmp = Canvas()
    tmp.poly(outline, lambda x, y: fill(x, y))
    for (x, y) in inside:
        if skip and skip(x, y):
            continue
        u = (x + 0.5 - xl) / max(1.0, xr - xl)
        v = (y + 0.5 - yt) / max(1.0, yb - yt)
        t = 8.2 - 6.5 * u + 0.8 * (1 - v) + light - dark
        t += (noise(x // 2, y // 2, seed) - 0.5) * 1.6 + (noise(x, y, seed + 1) - 0.5) * 0.8
        # cracks and pits
        if noise(x // 1, y // 4, seed + 2) > 0.93:
            t -= 2.5
        i = shade(GRANITE, t, x, y)
        patch = noise(x // 5, y // 4, seed + 3) * 0.6 + noise(x // 2, y // 2, seed + 5) * 0.4
        if patch < lichen * (0.6 + v):
            k = noise(x, y, seed + 4)
            i = (R("olive", 5) if u < 0.4 else R("olive", 4)) if k > 0.55 else (
                R("olive", 3) if k > 0.2 else R("ochre", 3))
        c.set(x, y, i)
    # the rim: dark where a neighbour is outside
    for (x, y) in list(inside):
        if skip and skip(x, y):
            continue
        if any((x + dx, y + dy) not in inside for dx, dy in ((1, 0), (-1, 0), (0, -1))):
            right = (x + 1, y) not in inside
            c.set(x, y, R("stone", 1) if right else R("stone", 3))
    return inside


def shadow(c, pts, strength=0.45, skip=None):
    """Darken the canvas inside polygon pts (a cast shadow), checkered for a soft edge."""
    from kit import Canvas
    tmp = Canvas()
    hit = []
    tmp.poly(pts, lambda x, y: hit.append((x, y)) or 0)
    for x, y in hit:
        if skip and skip(x, y):
            continue
        i = c.get(x, y)
        if i is not None:
            c.set(x, y, blend(i, (8, 4, 24), strength))


def wood(c, x1, y1, x2, y2, seed, vertical=True, base=7.0):
    """A weathered grey-brown plank or post, lit from the left."""
    ramp = [R("earth", 3), R("earth", 5), R("stone", 4), R("earth", 7), R("stone", 6),
            R("earth", 10), R("stone", 8), R("stone", 9)]
    for y in range(y1, y2 + 1):
        for x in range(x1, x2 + 1):
            if vertical:
                u = (x - x1 + 0.5) / max(1, x2 - x1 + 1)
                grain = noise(x, y // 6, seed)
            else:
                u = (y - y1 + 0.5) / max(1, y2 - y1 + 1)
                grain = noise(x // 6, y, seed)
            t = base - 4.0 * u + (grain - 0.5) * 2.0
            i = shade(ramp, t, x, y)
            if grain > 0.9:
                i = R("earth", 3)
            c.set(x, y, i)


def smoke(cx, base_y, height, seed, colour=None):
    """A thin curl of smoke rising and leaning east."""
    colour = colour or C("stone", 10)
    r = rng(seed)
    out = []
    for k in range(9):
        t = k / 8.0
        x = cx + 10 * t * t + math.sin(t * 5 + seed) * 2
        y = base_y - height * t
        out.append(f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(1.5 + 4 * t)}" ry="{f(1.2 + 2.2 * t)}" '
                   f'fill="{colour}" opacity="{f(0.55 - 0.45 * t + r.random() * 0.05)}"/>')
    return "\n".join(out) + "\n"
