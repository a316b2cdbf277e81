"""Shared pieces of the FOLGA5 and FOLGA7 pictures: the palette, the SVG document, the frame
with the bar and the compass rose, and the pixel canvas.

Two ways of painting live side by side in every picture:

* vector shapes (sky, hills, trees, figures): smooth SVG that the palette mapping dithers;
* the pixel canvas: every pixel one exact art colour of the palette, so the mapping keeps it
  as it is. Everything that changes between two pictures of a pair (a door, a lamp, a key, a
  switch) and everything an animation frame is cut from is painted on the canvas. An exact
  pixel neither takes nor passes on dithering error, so a change painted on the canvas leaves
  every other pixel of the picture as it was, and a frame cut from the sheet fits its window
  to the pixel.
"""
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
PALETTE = os.path.join(HERE, "..", "..", "..", "palette", "palette.txt")

W, H = 320, 200


# ---------------------------------------------------------------------------------------------
# The palette: index -> colour, and the art ramps by name ("stone", 1..12).

def _read_palette():
    cols = {}
    ramps = {}
    with open(PALETTE, encoding="utf-8") as fh:
        for line in fh:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            head, _, note = line.partition("#")
            i, r, g, b = (int(v) for v in head.split())
            cols[i] = (r, g, b)
            parts = note.split()
            if len(parts) >= 2 and "/" in parts[1] and parts[0].isalpha():
                k = int(parts[1].split("/")[0])
                ramps.setdefault(parts[0], {})[k] = i
    ramps = {name: [d[k] for k in sorted(d)] for name, d in ramps.items()}
    return cols, ramps


COLOURS, RAMPS = _read_palette()


def hx(i):
    """The #rrggbb of palette index i."""
    r, g, b = COLOURS[i]
    return f"#{r:02x}{g:02x}{b:02x}"


def R(name, k):
    """Palette index of entry k (1-based) of an art ramp."""
    return RAMPS[name][k - 1]


def C(name, k):
    """#rrggbb of entry k of an art ramp: a colour the mapping keeps exactly."""
    return hx(R(name, k))


# ---------------------------------------------------------------------------------------------
# Noise and ordered dithering, deterministic.

def noise(x, y, seed=0):
    """A repeatable value in [0, 1) for a pixel."""
    h = (x * 374761393 + y * 668265263 + seed * 2246822519) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65536.0


BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def shade(ramp, t, x, y):
    """An index from a list of indices for a position t in 0..len-1, ordered-dithered
    between the two neighbouring entries."""
    n = len(ramp)
    t = max(0.0, min(n - 1.0, t))
    lo = int(t)
    frac = t - lo
    if lo >= n - 1:
        return ramp[-1]
    return ramp[lo + 1] if frac * 16 > BAYER[y & 3][x & 3] + 0.5 else ramp[lo]


def rng(seed):
    return random.Random(seed)


def f(v):
    """A short number for path data."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return s if s not in ("-0", "") else "0"


# ---------------------------------------------------------------------------------------------
# The pixel canvas.

class Canvas:
    """Palette indices by screen pixel; None is a pixel the canvas leaves alone."""

    def __init__(self):
        self.px = {}

    def set(self, x, y, i):
        if i is not None:
            self.px[(int(x), int(y))] = i

    def get(self, x, y, default=None):
        return self.px.get((x, y), default)

    def rect(self, x1, y1, x2, y2, i):
        """Fill x1..x2, y1..y2 (inclusive); i is an index or a function (x, y) -> index."""
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                self.set(x, y, i(x, y) if callable(i) else i)

    def hline(self, x1, x2, y, i):
        self.rect(min(x1, x2), y, max(x1, x2), y, i)

    def vline(self, x, y1, y2, i):
        self.rect(x, min(y1, y2), x, max(y1, y2), i)

    def line(self, x0, y0, x1, y1, i):
        x0, y0, x1, y1 = int(x0), int(y0), int(x1), int(y1)
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, i(x0, y0) if callable(i) else i)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def ellipse(self, cx, cy, rx, ry, i):
        """Fill the pixels whose centres lie inside the ellipse."""
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                u = (x + 0.5 - cx) / rx
                v = (y + 0.5 - cy) / ry
                if u * u + v * v <= 1.0:
                    self.set(x, y, i(x, y) if callable(i) else i)

    def poly(self, pts, i):
        """Fill a polygon (pixel centres inside, even-odd)."""
        ys = [p[1] for p in pts]
        for y in range(int(min(ys)) - 1, int(max(ys)) + 2):
            yc = y + 0.5
            xs = []
            n = len(pts)
            for k in range(n):
                (xa, ya), (xb, yb) = pts[k], pts[(k + 1) % n]
                if (ya <= yc < yb) or (yb <= yc < ya):
                    xs.append(xa + (yc - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                for x in range(int(round(a)), int(round(b))):
                    self.set(x, y, i(x, y) if callable(i) else i)

    def blit(self, other):
        self.px.update(other.px)

    def shifted(self, dx, dy):
        c = Canvas()
        c.px = {(x + dx, y + dy): v for (x, y), v in self.px.items()}
        return c

    def clip(self, x1, y1, x2, y2):
        """A copy holding only the pixels inside x1..x2, y1..y2."""
        c = Canvas()
        c.px = {k: v for k, v in self.px.items() if x1 <= k[0] <= x2 and y1 <= k[1] <= y2}
        return c

    def svg(self, dx=0, dy=0):
        """The canvas as SVG: per colour one path of one-row runs, moved by (dx, dy)."""
        runs = {}
        rows = {}
        for (x, y), i in self.px.items():
            rows.setdefault(y, {})[x] = i
        for y, row in rows.items():
            xs = sorted(row)
            start = xs[0]
            prev = xs[0]
            cur = row[xs[0]]
            for x in xs[1:] + [None]:
                if x is not None and x == prev + 1 and row[x] == cur:
                    prev = x
                    continue
                runs.setdefault(cur, []).append((start, y, prev - start + 1))
                if x is not None:
                    start = prev = x
                    cur = row[x]
        out = ['<g shape-rendering="crispEdges">']
        for i in sorted(runs):
            d = "".join(f"M{x+dx} {y+dy}h{n}v1h-{n}z" for x, y, n in sorted(runs[i], key=lambda r: (r[1], r[0])))
            out.append(f'<path fill="{hx(i)}" d="{d}"/>')
        out.append("</g>")
        return "\n".join(out) + "\n"


# ---------------------------------------------------------------------------------------------
# Documents and the frame.

def doc(body, defs="", allow=None, note="", width=W, height=H):
    allow_line = f"<!-- picc: allow {allow} -->\n" if allow else ""
    note_line = f"<!-- {note} -->\n" if note else ""
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        f"{note_line}{allow_line}"
        '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
        f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">\n'
        f"<defs>\n{FRAME_DEFS}{defs}</defs>\n{body}</svg>\n"
    )


def room(scene, defs="", note="", allow=None):
    """A room picture: the scene clipped to the room window (7,6)-(312,158), the frame, the
    bar panel and the compass rose."""
    body = (
        f'<rect x="0" y="0" width="320" height="200" fill="{C("grey", 1)}"/>\n'
        f'<g clip-path="url(#roomclip)">\n{scene}</g>\n'
        f"{frame_canvas().svg()}{COMPASS}"
    )
    return doc(body, defs, note=note, allow=allow)


FRAME_DEFS = """<clipPath id="roomclip"><rect x="7" y="6" width="306" height="153"/></clipPath>
<radialGradient id="fr_rose" cx="0.5" cy="0.5" r="0.5">
 <stop offset="0" stop-color="#281010"/><stop offset="0.75" stop-color="#180c08"/>
 <stop offset="1" stop-color="#0c0808"/></radialGradient>
"""


def frame_canvas():
    """The carved wooden frame around the room window with its brass inlay, and the dark
    panel below it that carries the label line (y 168..175) and the verb bar (y 184..191).
    All exact colours: the frame also stops every dithering error at the window's edge."""
    c = Canvas()
    wood = [R("darkwood", k) for k in (2, 3, 4, 5, 6, 5, 4)]

    def grain(x, y, across):
        k = across
        base = wood[min(k, len(wood) - 1)]
        if noise(x // 3, y, 7) > 0.86 or noise(x, y // 3, 8) > 0.9:
            return R("darkwood", 2)
        return base

    for y in range(0, 163):
        for x in range(0, 320):
            inside = 7 <= x <= 312 and 6 <= y <= 158
            if inside:
                continue
            # distance from the outer edge decides the bevel band
            d = min(x, 319 - x, y, 162 - y) if y <= 162 else 0
            c.set(x, y, grain(x, y, min(d, 6)))
    # outer dark line and the brass inlay
    c.rect(0, 0, 319, 0, R("darkwood", 1))
    c.rect(0, 0, 0, 162, R("darkwood", 1))
    c.rect(319, 0, 319, 162, R("darkwood", 1))
    c.rect(2, 2, 317, 2, R("brass", 5))
    c.rect(2, 2, 2, 160, R("brass", 5))
    c.rect(317, 2, 317, 160, R("brass", 3))
    c.rect(2, 160, 317, 160, R("brass", 3))
    # the window's sunk edge
    c.rect(6, 5, 313, 5, R("darkwood", 1))
    c.rect(6, 5, 6, 159, R("darkwood", 1))
    c.rect(313, 5, 313, 159, R("earth", 7))
    c.rect(6, 159, 313, 159, R("earth", 7))
    # the bar panel
    c.rect(0, 163, 319, 199, R("grey", 1))
    c.rect(0, 163, 319, 163, R("darkwood", 2))
    c.rect(2, 165, 2, 197, R("brass", 1))
    c.rect(2, 197, 262, 197, R("brass", 1))
    return c


# The compass rose: a dark disc in a brass ring, the letters N, S, W, O are drawn over it by
# the program at (285,170), (285,182), (271,176), (299,176), so its face stays dark.
COMPASS = """<g id="compass">
 <ellipse cx="289.5" cy="180" rx="23" ry="16.5" fill="#0c0808"/>
 <ellipse cx="289.5" cy="180" rx="21.5" ry="15" fill="url(#fr_rose)" stroke="#a27928" stroke-width="1"/>
 <ellipse cx="289.5" cy="180" rx="19.5" ry="13.2" fill="none" stroke="#3c2808" stroke-width="0.8"/>
 <g fill="#5d4114">
  <path d="M289.5 180 L283 173.5 L287.3 178.6 Z"/>
  <path d="M289.5 180 L296 173.5 L291.7 178.6 Z"/>
  <path d="M289.5 180 L283 186.5 L287.3 181.4 Z"/>
  <path d="M289.5 180 L296 186.5 L291.7 181.4 Z"/>
 </g>
 <g fill="#82591c">
  <path d="M289.5 164.6 L288 167.5 L291 167.5 Z"/>
  <path d="M289.5 195.4 L288 192.5 L291 192.5 Z"/>
  <path d="M267.6 180 L270 178.6 L270 181.4 Z"/>
  <path d="M311.4 180 L309 178.6 L309 181.4 Z"/>
 </g>
 <rect x="287" y="178.5" width="5" height="3" rx="1.2" fill="#a27928"/>
 <rect x="288" y="179" width="2" height="1" fill="#ebcb6d"/>
</g>
"""


def write(path, text):
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)
    print(path)


# ---------------------------------------------------------------------------------------------
# Brushes shared by the outdoor rooms.

def grass(c, x1, y1, x2, y2, seed, tone=None, skip=None):
    """A meadow on the canvas: a base that lightens towards the viewer, blades in two darker
    and two lighter greens. tone(y) gives the base position on the foliage ramp."""
    fol = RAMPS["foliage"]
    if tone is None:
        tone = lambda y: 6.2 + 3.0 * (y - y1) / max(1, y2 - y1)
    for y in range(y1, y2 + 1):
        for x in range(x1, x2 + 1):
            if skip and skip(x, y):
                continue
            t = tone(y) + (noise(x // 2, y, seed) - 0.5) * 1.4
            c.set(x, y, shade(fol, t, x, y))
    r = rng(seed)
    n = (x2 - x1 + 1) * (y2 - y1 + 1) // 9
    for _ in range(n):
        x = r.randint(x1, x2)
        y = r.randint(y1, y2)
        if skip and skip(x, y):
            continue
        h = 1 + int(r.random() * (1.5 + 2.5 * (y - y1) / max(1, y2 - y1)))
        base = int(tone(y))
        dark = fol[max(0, base - 3)]
        light = fol[min(len(fol) - 1, base + 2 + r.randint(0, 2))]
        lean = r.choice((-1, 0, 0, 1))
        for k in range(h):
            xx = x + (lean if k >= h - 1 and h > 2 else 0)
            if skip and skip(xx, y - k):
                continue
            c.set(xx, y - k, dark if k < h - 1 or r.random() < 0.4 else light)
        if r.random() < 0.5 and not (skip and skip(x, y - h)):
            c.set(x + lean, y - h, light)


def foliage_defs(prefix, light, mid, dark):
    return (f'<radialGradient id="{prefix}_l" cx="0.35" cy="0.3" r="0.75">'
            f'<stop offset="0" stop-color="{light}"/><stop offset="0.5" stop-color="{mid}"/>'
            f'<stop offset="1" stop-color="{dark}"/></radialGradient>\n')


def foliage(cx, cy, rx, ry, seed, grad, dark_grad, n=40, rmin=4, rmax=9, dots=()):
    """A canopy of leaf clusters lit from the upper left; the lower right ones in shadow."""
    r = rng(seed)
    pts = []
    for _ in range(n):
        while True:
            u, v = r.random() * 2 - 1, r.random() * 2 - 1
            if u * u + v * v <= 1:
                break
        pts.append((cx + u * rx, cy + v * ry, rmin + r.random() * (rmax - rmin)))
    pts.sort(key=lambda p: -(p[0] - cx) / rx - (p[1] - cy) / ry)
    out = []
    for x, y, rad in pts:
        g = dark_grad if (x - cx) / rx + (y - cy) / ry > 0.45 else grad
        out.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(rad)}" fill="url(#{g})"/>')
    for _ in range(n * 3 if dots else 0):
        u, v = r.random() * 2 - 1, r.random() * 2 - 1
        if u * u + v * v > 1 or u + v > 0.3:
            continue
        out.append(f'<circle cx="{f(cx + u * rx)}" cy="{f(cy + v * ry)}" r="0.7" '
                   f'fill="{r.choice(dots)}" opacity="0.85"/>')
    return "\n".join(out) + "\n"


def stone_wall(c, x1, y1, x2, y2, seed, tones, mortar, course=(5, 7), width=(6, 12),
               inside=None):
    """Field stones laid in courses: each stone a flat tone with a light upper left edge and a
    dark lower right one, mortar between. tones: list of ramp lists (dark..light)."""
    r = rng(seed)
    y = y1
    while y <= y2:
        h = r.randint(*course)
        x = x1 - r.randint(0, width[0])
        while x <= x2:
            w = r.randint(*width)
            ramp = r.choice(tones)
            k = r.randint(1, len(ramp) - 3)
            for yy in range(y, min(y + h - 1, y2 + 1)):
                for xx in range(x, x + w - 1):
                    if xx < x1 or xx > x2 or (inside and not inside(xx, yy)):
                        continue
                    top = yy == y
                    left = xx == x
                    bottom = yy == y + h - 2
                    right = xx == x + w - 2
                    # round the corners off
                    if (top or bottom) and (left or right):
                        c.set(xx, yy, mortar)
                        continue
                    if top or left:
                        i = ramp[k + 1]
                    elif bottom or right:
                        i = ramp[k - 1]
                    else:
                        i = ramp[k] if noise(xx, yy, seed) > 0.12 else ramp[k - 1]
                    c.set(xx, yy, i)
            for yy in range(y, min(y + h, y2 + 1)):
                xx = x + w - 1
                if x1 <= xx <= x2 and (not inside or inside(xx, yy)):
                    c.set(xx, yy, mortar)
            x += w
        for xx in range(x1, x2 + 1):
            yy = y + h - 1
            if yy <= y2 and (not inside or inside(xx, yy)):
                c.set(xx, yy, mortar)
        y += h


def sprite(c, rows, keys, x0, y0, angle=0.0, pivot=(0, 0)):
    """Paint a small picture given as text rows (one character a pixel, '.' transparent;
    keys maps characters to indices) with its top left at (x0, y0), turned by angle degrees
    about pivot (in sprite pixels), nearest pixel."""
    import math
    h = len(rows)
    w = max(len(r) for r in rows)
    if not angle:
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                if ch != ".":
                    c.set(x0 + x, y0 + y, keys[ch])
        return
    a = math.radians(angle)
    ca, sa = math.cos(a), math.sin(a)
    px, py = pivot
    reach = int(math.hypot(w, h)) + 2
    for yy in range(-reach, reach + 1):
        for xx in range(-reach, reach + 1):
            # screen offset from the pivot back to sprite coordinates
            sx = ca * (xx + 0.0) + sa * (yy + 0.0) + px
            sy = -sa * (xx + 0.0) + ca * (yy + 0.0) + py
            ix, iy = int(math.floor(sx + 0.5)), int(math.floor(sy + 0.5))
            if 0 <= iy < h and 0 <= ix < len(rows[iy]) and rows[iy][ix] != ".":
                c.set(x0 + px + xx, y0 + py + yy, keys[rows[iy][ix]])


ART = sorted(i for ramp in RAMPS.values() for i in ramp)


def nearest(rgb):
    """The art colour nearest to an (r, g, b)."""
    r, g, b = rgb
    best, bd = ART[0], 1e18
    for i in ART:
        cr, cg, cb = COLOURS[i]
        m = (r + cr) / 2.0
        d = (2 + m / 256) * (r - cr) ** 2 + 4 * (g - cg) ** 2 + (2 + (255 - m) / 256) * (b - cb) ** 2
        if d < bd:
            best, bd = i, d
    return best


_blends = {}


def blend(i, rgb, alpha):
    """Index i seen through a veil of colour rgb with opacity alpha, as an art colour."""
    key = (i, rgb, round(alpha, 2))
    if key not in _blends:
        r, g, b = COLOURS[i]
        _blends[key] = nearest((r + (rgb[0] - r) * alpha, g + (rgb[1] - g) * alpha,
                                b + (rgb[2] - b) * alpha))
    return _blends[key]


def trunk(c, x1, x2, top, base, seed):
    """A tree trunk on the canvas from row top to its foot at row base: bark lit from the
    left with dark furrows, flaring into roots at the foot, a shadow on the grass."""
    earth = RAMPS["earth"]
    for y in range(top, base + 1):
        fl = max(0.0, y - (base - 12)) ** 1.6 * 0.22
        xl, xr = x1 - fl, x2 + fl
        for x in range(int(xl), int(xr) + 1):
            u = (x + 0.5 - xl) / max(1.0, xr - xl)
            t = 8.5 - 7.0 * u + (noise(x, y // 5, seed) - 0.5) * 1.4
            if noise(x // 1, y // 7, seed + 1) > 0.8:
                t -= 2.5
            i = shade(earth, t, x, y)
            # roots: gaps between them show the grass's shadow
            if y > base - 6 and noise(x // 3, 0, seed + 2) > 0.7 and 0.15 < u < 0.85:
                i = R("foliage", 4)
            c.set(x, y, i)
    for x in range(int(x1 - 7), int(x2 + 12)):
        for y in (base + 1, base + 2):
            i = c.get(x, y)
            if i is not None and (x + y) % 2 == 0:
                c.set(x, y, blend(i, (0, 0, 0), 0.45))
