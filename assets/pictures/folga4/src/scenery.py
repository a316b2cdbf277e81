"""Brushes of the settlers' pictures that more than one scene uses: log walls, shingles,
planks, the chalk line, the forest around the clearing, and the way a state picture is made
from its base (the base embedded, the changed pixels painted over it).
"""
import math

from kit import C, R, RAMPS, Canvas, f, noise, rng, shade

EARTH = RAMPS["earth"]


def log_wall(c, x1, y1, x2, y2, seed, height=5, inside=None, tone=0.0):
    """Horizontal logs from y1 down to y2, each `height` rows: a lit upper edge, the round
    belly, a shadowed underside and a dark gap; the bark grained. tone shifts the whole wall
    darker (negative) or lighter on the earth ramp."""
    y = y1
    k = 0
    while y <= y2:
        for yy in range(y, min(y + height, y2 + 1)):
            row = yy - y
            for x in range(x1, x2 + 1):
                if inside and not inside(x, yy):
                    continue
                if row == height - 1:
                    i = R("darkwood", 3)
                else:
                    t = 11.0 - 4.5 * row / max(1, height - 2) + tone
                    t += (noise(x // 4, yy + k * 7, seed) - 0.5) * 1.6
                    if noise(x // 9, k, seed + 1) > 0.82 and row in (1, 2):
                        t -= 2.5  # a knot or a crack
                    i = shade(EARTH, t, x, yy)
                c.set(x, yy, i)
        y += height
        k += 1


def log_ends(c, x, y1, y2, height=5, seed=0):
    """The round ends of the logs where two walls meet, stacked at column x."""
    y = y1
    while y + height - 1 <= y2 + 1:
        cx, cy = x + 2, y + (height - 1) / 2.0
        for yy in range(y, y + height):
            for xx in range(x - 1, x + 6):
                d = math.hypot((xx + 0.5 - cx - 0.5) / 3.0, (yy + 0.5 - cy - 0.5) / (height / 2.0))
                if d > 1.0:
                    continue
                if d > 0.78:
                    i = R("earth", 6)
                elif d > 0.45:
                    i = R("earth", 13) if (xx + yy) % 3 else R("earth", 11)
                else:
                    i = R("earth", 10)
                c.set(xx, yy, i)
        c.set(int(cx), int(cy), R("earth", 7))
        y += height


def shingles(c, inside, y1, y2, seed, ramp=None, row_h=4):
    """Wooden shingles in courses from y1 to y2 wherever inside(x, y): each shingle a flat
    tone with a light upper edge and a dark lower one."""
    ramp = ramp or [R("earth", k) for k in (3, 4, 5, 6, 7, 8, 9)]
    r = rng(seed)
    y = y1
    course = 0
    while y <= y2:
        x = 60 - (course % 2) * 3 - r.randint(0, 2)
        while x < 260:
            w = r.randint(5, 7)
            k = r.randint(2, len(ramp) - 2)
            for yy in range(y, y + row_h):
                for xx in range(x, x + w):
                    if not inside(xx, yy):
                        continue
                    if yy == y + row_h - 1:
                        i = ramp[0]
                    elif xx == x + w - 1:
                        i = ramp[max(0, k - 2)]
                    elif yy == y:
                        i = ramp[k + 1]
                    else:
                        i = ramp[k] if noise(xx, yy, seed) > 0.2 else ramp[k - 1]
                    c.set(xx, yy, i)
            x += w
        y += row_h
        course += 1


def planks(c, x1, y1, x2, y2, seed, width=4, ramp=None, vertical=True):
    """Boards side by side (vertical) or one above the other, grained, with dark seams."""
    ramp = ramp or [R("earth", k) for k in (6, 7, 8, 9, 10, 11)]
    for y in range(y1, y2 + 1):
        for x in range(x1, x2 + 1):
            n = (x - x1) if vertical else (y - y1)
            board = n // width
            if n % width == width - 1:
                c.set(x, y, R("darkwood", 3))
                continue
            t = 2.5 + (noise(board, 0, seed) - 0.5) * 2.4
            along = y if vertical else x
            t += (noise(board * 13, along // 3, seed + 1) - 0.5) * 1.2
            if n % width == 0:
                t += 1.2
            c.set(x, y, shade(ramp, t, x, y))


def chalk(c, pts, seed=5, width=1):
    """A chalk line along the points, white with the grain of the surface showing through."""
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for s in range(n + 1):
            x = round(x0 + (x1 - x0) * s / n)
            y = round(y0 + (y1 - y0) * s / n)
            for dx in range(width):
                v = noise(x + dx, y, seed)
                if v < 0.12:
                    continue
                c.set(x + dx, y, R("grey", 16) if v > 0.45 else R("grey", 13))


def fir(cx, base, h, w, seed, dark, mid, light):
    """A fir as SVG: stacked jagged tiers, lit on the left."""
    r = rng(seed)
    out = []
    tiers = 5
    for t in range(tiers):
        ty = base - h + h * t / tiers
        by = ty + h / tiers * 1.7
        half = w * (0.25 + 0.75 * (t + 1) / tiers) / 2
        jag = []
        for k in range(7):
            u = k / 6.0
            jag.append((cx - half + 2 * half * u, by + (r.random() - 0.5) * 2.5 + (2 if k % 2 else 0)))
        pts = [(cx, ty)] + jag[::-1][::-1]
        d = f"M{f(cx)} {f(ty)} " + " ".join(f"L{f(x)} {f(y)}" for x, y in jag) + " Z"
        out.append(f'<path d="{d}" fill="{mid}"/>')
        dl = (f"M{f(cx)} {f(ty)} L{f(cx - half)} {f(jag[0][1])} "
              f"L{f(cx - half * 0.3)} {f(jag[2][1] - 1)} Z")
        out.append(f'<path d="{dl}" fill="{light}" opacity="0.8"/>')
        dr = (f"M{f(cx)} {f(ty)} L{f(cx + half)} {f(jag[-1][1])} "
              f"L{f(cx + half * 0.4)} {f(jag[-2][1] - 1)} Z")
        out.append(f'<path d="{dr}" fill="{dark}" opacity="0.85"/>')
    out.append(f'<rect x="{f(cx - 1)}" y="{f(base)}" width="2" height="4" fill="{C("earth", 4)}"/>')
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------------------------------------
# State pictures: the base embedded, the changes over it.

def changed_boxes(a, b):
    """The bounding boxes of the pixels where two canvases differ, grown by one pixel: the
    rings of unchanged exact pixels around each keep the dithering of both pictures apart."""
    pts = {p for p in set(a.px) | set(b.px) if a.px.get(p) != b.px.get(p)}
    boxes = []
    while pts:
        stack = [pts.pop()]
        xs, ys = [], []
        while stack:
            x, y = stack.pop()
            xs.append(x)
            ys.append(y)
            for dy in range(-4, 5):
                for dx in range(-4, 5):
                    q = (x + dx, y + dy)
                    if q in pts:
                        pts.remove(q)
                        stack.append(q)
        boxes.append((min(xs) - 1, min(ys) - 1, max(xs) + 1, max(ys) + 1))
    return boxes


def patch(base, state, boxes):
    """The pixels of `state` inside the boxes, as a canvas to paint over the base."""
    out = Canvas()
    for x1, y1, x2, y2 in boxes:
        out.blit(state.clip(x1, y1, x2, y2))
    return out


def over_base(base_number, layers, defs="", note=""):
    """A state picture: picture `base_number` embedded whole, then the layers (SVG) over it.
    The frame, the bar and the compass come with the base."""
    from kit import doc
    body = (f'<image xlink:href="Daten{base_number}.svg" x="0" y="0" width="320" height="200"/>\n'
            + layers)
    return doc(body, defs, note=note)
