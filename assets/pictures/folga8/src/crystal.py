"""Brushes of the Kristallwald: crystals of time (faceted prisms lit from the upper left),
crystal shards in the grass, sparkles and the forest's violet dusk sky. Everything here
paints on the pixel canvas of ../../folga7/src/kit.py in exact palette colours."""
import math

from kit import BAYER, R, RAMPS, Canvas, blend, noise, rng, shade

# Crystal ramps, dark to light: the violet crystals of the deep forest and the clear, cyan
# ones where the light comes through.
VIOLET = [R("night", 6), R("violet", 2), R("violet", 3), R("violet", 4), R("violet", 5),
          R("violet", 6), R("violet", 7), R("violet", 8), R("sky", 11), R("grey", 15)]
CYAN = [R("deepblue", 3), R("water", 3), R("water", 5), R("water", 7), R("water", 8),
        R("water", 9), R("water", 10), R("sky", 10), R("sky", 12), R("grey", 16)]
ICE = [R("steel", 2), R("steel", 4), R("steel", 5), R("steel", 6), R("steel", 7),
       R("steel", 8), R("sky", 10), R("sky", 11), R("sky", 12), R("grey", 16)]


def prism(c, bx, by, w, h, lean=0.0, ramp=CYAN, tip=0.28, light=5.2, seed=0, cut=None,
          outline=True, skip=None):
    """A six-sided crystal standing on (bx, by): width w, height h to its tip, the tip
    leaning `lean` pixels to the side, `tip` the share of the height that is the point.
    Three facets seen: the lit left one, the face, the shadowed right one. `cut` (a row)
    breaks it off there: above the row nothing is painted, and the broken face glitters."""
    sh = 1.0 - tip
    pts = {}
    for y in range(int(by - h) - 1, int(by) + 1):
        t = (by - y) / h
        if t < 0 or t > 1:
            continue
        if cut is not None and y < cut:
            continue
        cx = bx + lean * t
        hw = w / 2 if t < sh else w / 2 * (1 - t) / tip
        for x in range(int(cx - hw) - 1, int(cx + hw) + 2):
            u = (x + 0.5 - (cx - hw)) / max(0.6, 2 * hw)
            if u < 0 or u > 1:
                continue
            if skip and skip(x, y):
                continue
            pts[(x, y)] = (u, t)
    for (x, y), (u, t) in pts.items():
        if u < 0.34:
            v = light + 1.6
        elif u < 0.7:
            v = light
        else:
            v = light - 2.2
        v += 1.6 * t - 0.8
        # streaks inside the crystal, along its length
        if noise(int(u * 9), 0, seed) > 0.72:
            v += 0.9
        if noise(x, y // 4, seed + 3) > 0.93:
            v += 1.5
        i = shade(ramp, v, x, y)
        if outline:
            if (x - 1, y) not in pts or (x + 1, y) not in pts or (x, y - 1) not in pts:
                i = ramp[1] if u > 0.5 else ramp[min(len(ramp) - 1, int(light) + 3)]
            if (x, y + 1) not in pts and y != int(by):
                i = ramp[1]
        if cut is not None and y == cut:
            i = ramp[-1] if noise(x, y, seed + 5) > 0.5 else ramp[-3]
        c.set(x, y, i)
    # the lit edge between the left facet and the face
    for y in range(int(by - h * sh), int(by) - 1):
        if cut is not None and y <= cut:
            continue
        t = (by - y) / h
        cx = bx + lean * t
        hw = w / 2
        x = int(cx - hw + 0.34 * 2 * hw)
        if (x, y) in pts and noise(x, y, seed + 7) > 0.25:
            c.set(x, y, ramp[-2])
    return pts


def cluster(c, bx, by, size, seed, ramp=CYAN, light=5.0, spread=1.0, n=5):
    """A bunch of crystals growing out of one foot, the tallest in the middle."""
    r = rng(seed)
    specs = []
    for k in range(n):
        a = (k - (n - 1) / 2) / max(1, (n - 1) / 2)
        h = size * (1.0 - 0.45 * abs(a)) * (0.8 + 0.3 * r.random())
        w = max(3, size * 0.28 * (0.8 + 0.3 * r.random()))
        specs.append((abs(a), bx + a * size * 0.35 * spread, h, w, a * size * 0.45 * spread))
    # back ones first, the middle one last
    for _, x, h, w, lean in sorted(specs, key=lambda s: -s[0]):
        prism(c, x, by, w, h, lean, ramp, light=light, seed=seed + int(x))


def sparkle(c, x, y, big=False, core=None, arm=None):
    core = core if core is not None else R("grey", 16)
    arm = arm if arm is not None else R("sky", 11)
    c.set(x, y, core)
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        c.set(x + dx, y + dy, arm)
    if big:
        for dx, dy in ((2, 0), (-2, 0), (0, 2), (0, -2)):
            c.set(x + dx, y + dy, arm)


def shards(c, x1, y1, x2, y2, seed, count, ramp=CYAN, skip=None):
    """Small crystal splinters standing in the grass, larger towards the viewer."""
    r = rng(seed)
    for _ in range(count):
        x = r.randint(x1, x2)
        y = r.randint(y1, y2)
        if skip and skip(x, y):
            continue
        s = 2 + (y - y1) / max(1, y2 - y1) * 5 * (0.5 + r.random())
        prism(c, x, y, max(2, s * 0.5), s * 1.6, (r.random() - 0.5) * s, ramp,
              light=4.5 + r.random() * 2, seed=seed + x * 7 + y, outline=s > 3)


def moss(c, x1, y1, x2, y2, seed, tone=None, skip=None):
    """Ground of the crystal forest: dark moss with a violet sheen, lightening towards the
    viewer, flecked with blades and pale crystal dust."""
    ramp = [R("night", 3), R("night", 5), R("violet", 2), R("foliage", 3), R("foliage", 4),
            R("foliage", 5), R("foliage", 6), R("foliage", 7), R("foliage", 8)]
    if tone is None:
        tone = lambda y: 1.6 + 4.0 * (y - y1) / max(1, y2 - y1)
    r = rng(seed)
    for y in range(y1, y2 + 1):
        for x in range(x1, x2 + 1):
            if skip and skip(x, y):
                continue
            t = tone(y) + (noise(x // 2, y, seed) - 0.5) * 1.6
            i = shade(ramp, t, x, y)
            if noise(x, y, seed + 1) > 0.985:
                i = R("violet", 6)
            elif noise(x, y, seed + 2) > 0.992:
                i = R("sky", 11)
            c.set(x, y, i)
    n = (x2 - x1 + 1) * (y2 - y1 + 1) // 10
    for _ in range(n):
        x = r.randint(x1, x2)
        y = r.randint(y1, y2)
        if skip and skip(x, y):
            continue
        h = 1 + int(r.random() * (1.5 + 2.5 * (y - y1) / max(1, y2 - y1)))
        base = int(tone(y))
        dark = ramp[max(0, base - 2)]
        light = ramp[min(len(ramp) - 1, base + 2)]
        for k in range(h):
            if skip and skip(x, y - k):
                continue
            c.set(x, y - k, dark if k < h - 1 else light)


def glow(c, cx, cy, rx, ry, rgb, strength, inside=None):
    """Light laid over what the canvas holds already: each pixel seen through a veil of
    colour `rgb`, strongest at the centre."""
    for y in range(int(cy - ry), int(cy + ry) + 1):
        for x in range(int(cx - rx), int(cx + rx) + 1):
            d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
            if d >= 1:
                continue
            if inside and not inside(x, y):
                continue
            i = c.get(x, y)
            if i is None:
                continue
            a = strength * (1 - d) ** 1.5
            # an ordered threshold keeps the veil's edge soft
            a = round(a * 4 + (BAYER[y & 3][x & 3] / 16 - 0.5) * 0.8) / 4
            if a > 0:
                c.set(x, y, blend(i, rgb, min(0.85, a)))


def veil(c, inside, seed, rgb=(200, 170, 255), alpha=0.35):
    """A pane of crystal over the canvas: every pixel inside tinted, with a few facets."""
    for (x, y), i in list(c.px.items()):
        if not inside(x, y):
            continue
        facet = int((x * 0.6 + y * 0.35) / 9 + noise(x // 9, y // 13, seed) * 2)
        a = alpha + (0.12 if facet % 3 == 0 else (-0.06 if facet % 3 == 1 else 0.0))
        c.set(x, y, blend(i, rgb, a))
