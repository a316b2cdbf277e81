"""The silo room: the stone house on the left, the old tree with its notice board in the
middle, and on the right the tall wooden salt silo with its level gauge and, at its foot,
the outlet with the bolted grating.

016: the grating shut (the gauge at full). 017: the bolt drawn back, the picture under the
grating animation. 018: the grating swung open, the salt heap below, the gauge fallen.
The silo, the ground and the house are painted on the pixel canvas, so the three pictures
and the animation frames on sheet 019 are the same pixel for pixel outside the outlet's
strips: strip 1 (261,68)-(280,155), strip 2 (261,80)-(284,156).
"""
import math

import pond
from kit import C, R, RAMPS, Canvas, blend, f, foliage, grass, noise, rng, room, shade, trunk

STRIP1 = (261, 68, 280, 155)
STRIP2 = (261, 80, 284, 156)

# The silo's body: a cylinder of planks, x 238..305.
SX1, SX2 = 238, 305
SCX = (SX1 + SX2 + 1) / 2.0
SR = (SX2 - SX1 + 1) / 2.0
TOP, BOTTOM = 70, 140
# The outlet: frame x 262..281, y 122..138; opening inside it.
OX1, OY1, OX2, OY2 = 264, 124, 279, 136
# The gauge: x 269..275, y 75..121; the salt column inside shows the level.
GX1, GY1, GX2, GY2 = 269, 75, 275, 121
FULL, LOW = 77, 110
# The heap at its full size (picture 018) stays inside strip 2.
HEAP_CX, HEAP_BASE = 273.0, 156

def background():
    out = ['<rect x="7" y="6" width="306" height="153" fill="url(#sky)"/>']
    r = rng(16)
    for cx, cy, w in ((70, 22, 40), (236, 30, 36), (140, 44, 24)):
        for _ in range(7):
            out.append(f'<ellipse cx="{f(cx + (r.random() - 0.5) * w)}" cy="{f(cy + (r.random() - 0.5) * 6)}" '
                       f'rx="{f(w * (0.25 + r.random() * 0.2))}" ry="{f(4 + r.random() * 4)}" fill="url(#cloud)"/>')
    out.append('<path d="M7 108 Q60 94 120 102 T220 96 T313 102 V140 H7 Z" fill="url(#hill1)"/>')
    out.append('<path d="M7 118 Q50 110 110 115 T210 112 T313 116 V140 H7 Z" fill="url(#hill2)"/>')
    out.append(foliage(150, 118, 22, 8, 6, "bush_l", "bushd_l", n=14, rmin=4, rmax=7))
    out.append(foliage(226, 120, 14, 7, 7, "bush_l", "bushd_l", n=10, rmin=4, rmax=7))
    out.append(foliage(305, 117, 12, 8, 8, "bush_l", "bushd_l", n=10, rmin=4, rmax=7))
    # the old tree
    out.append(f'<path d="M182 94 C175 82 166 76 154 72" stroke="{C("earth", 5)}" stroke-width="4" fill="none"/>'
               f'<path d="M191 92 C197 80 206 74 218 70" stroke="{C("earth", 5)}" stroke-width="4" fill="none"/>'
               f'<path d="M186 92 L187 60" stroke="{C("earth", 6)}" stroke-width="5" fill="none"/>')
    out.append(foliage(186, 42, 48, 38, 9, "lf_l", "ld_l", n=72, rmin=6, rmax=12,
                       dots=(C("foliage", 13), C("foliage", 15), C("foliage", 12))))
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------------------------------------
# The silo.

def plank_edges():
    """Screen columns where one plank meets the next: equal angles on the cylinder."""
    edges = []
    n = 20
    for k in range(n + 1):
        th = -math.pi / 2 + math.pi * k / n
        edges.append(SCX + SR * math.sin(th))
    return edges


EDGES = plank_edges()


def silo_body(c):
    earth = RAMPS["earth"]
    for x in range(SX1, SX2 + 1):
        u = (x + 0.5 - SCX) / SR
        u = max(-1.0, min(1.0, u))
        th = math.asin(u)
        light = math.cos(th + 0.75)          # light from the upper left
        t = 4.0 + 8.5 * max(0.0, light) + 1.0 * (1 - abs(u))
        gap = any(abs(x + 0.5 - e) < 0.5 for e in EDGES[1:-1])
        pk = sum(1 for e in EDGES if e <= x + 0.5)
        for y in range(TOP, BOTTOM + 1):
            if gap:
                i = earth[max(0, int(t) - 5)]
            else:
                tt = t + (noise(pk, y // 5, 21) - 0.5) * 1.2
                if noise(x, y // 3, 22 + pk) > 0.93:
                    tt -= 2
                i = shade(earth, tt, x, y)
            c.set(x, y, i)
    # iron hoops, bowed a little by the roundness
    for y0 in (77, 98, 119, 136):
        for x in range(SX1, SX2 + 1):
            u = (x + 0.5 - SCX) / SR
            dy = int(round(1.6 * u * u))
            lit = u < 0.2
            c.set(x, y0 + dy, R("steel", 5 if lit else 3))
            c.set(x, y0 + dy + 1, R("steel", 2))
            if int(x - SX1) % 9 == 4:
                c.set(x, y0 + dy, R("steel", 7))
    # the shadow under the roof
    for x in range(SX1, SX2 + 1):
        c.set(x, TOP, R("darkwood", 2))
        if x % 2:
            c.set(x, TOP + 1, R("darkwood", 3))


def silo_roof(c):
    apex_x, apex_y = SCX, 56
    for y in range(apex_y, TOP + 1):
        t = (y - apex_y) / float(TOP - apex_y)
        half = 3 + (SR + 3 - 3) * t
        for x in range(int(apex_x - half), int(apex_x + half) + 1):
            u = (x + 0.5 - apex_x) / max(1.0, half)
            if abs(u) > 1:
                continue
            row = (y - apex_y) // 3
            col = int((u + 1) * (6 + row * 2))
            edge = (y - apex_y) % 3 == 2
            base = 5 if u < -0.2 else (4 if u < 0.4 else 3)
            k = base + (1 if noise(col, row, 31) > 0.6 else 0)
            i = R("red", k) if not edge else R("red", max(1, k - 2))
            if noise(x, y, 32) > 0.92:
                i = R("darkwood", 5)
            c.set(x, y, i)
    c.rect(int(apex_x) - 1, apex_y - 3, int(apex_x) + 1, apex_y, R("darkwood", 3))
    c.set(int(apex_x), apex_y - 4, R("brass", 5))
    for x in range(SX1 - 3, SX2 + 4):
        c.set(x, TOP, R("red", 2))


def silo_foot(c):
    """The stone ring the silo stands on, and the ladder up its right side."""
    for y in range(BOTTOM - 1, 145):
        for x in range(SX1 - 2, SX2 + 3):
            k = 6 + (2 if noise(x // 4, y // 2, 35) > 0.5 else 0) - (1 if x > 290 else 0)
            if (x + (y // 2) * 3) % 7 == 0 or y == 144:
                k = 3
            c.set(x, y, R("stone", k))
    for y in range(64, 139):
        c.set(297, y, R("darkwood", 5))
        c.set(302, y, R("darkwood", 4))
        if y % 5 == 0:
            c.hline(297, 302, y, R("darkwood", 6))


def gauge(c, level):
    """The level gauge: a glass strip in an oak frame, salt white up to the level, ticks on
    the frame and a red arrow at the mark for full."""
    c.rect(GX1, GY1, GX2, GY2, R("darkwood", 4))
    c.hline(GX1, GX2, GY1, R("darkwood", 6))
    for y in range(GY1 + 1, GY2):
        for x in range(GX1 + 1, GX2):
            if y >= level:
                i = R("grey", 16) if x < GX1 + 3 else R("grey", 13)
                if y == level:
                    i = R("grey", 12)
            else:
                i = R("night", 2) if x > GX1 + 1 else R("steel", 3)
            c.set(x, y, i)
    for y in range(GY1 + 3, GY2 - 1, 5):
        c.set(GX2, y, R("brass", 6))
    c.set(GX1 - 1, FULL, R("red", 6))
    c.set(GX1 - 2, FULL, R("red", 6))
    c.set(GX1 - 2, FULL - 1, R("red", 5))
    c.set(GX1 - 2, FULL + 1, R("red", 5))


def outlet_frame(c):
    c.rect(OX1 - 2, OY1 - 2, OX2 + 2, OY2 + 2, R("darkwood", 3))
    c.hline(OX1 - 2, OX2 + 2, OY1 - 2, R("darkwood", 5))
    c.vline(OX1 - 2, OY1 - 2, OY2 + 2, R("darkwood", 5))
    # the bolt's catch on the right of the frame
    c.rect(OX2 + 2, 128, OX2 + 3, 131, R("steel", 2))
    c.set(OX2 + 3, 129, R("steel", 5))


def salt_inside(c, fallen):
    """Salt behind the opening. fallen 0: pressing right up to the top; 1: sunk, the silo's
    dark inside showing above it."""
    surface = OY1 + int(round(7 * fallen))
    for y in range(OY1, OY2 + 1):
        for x in range(OX1, OX2 + 1):
            if y < surface:
                i = R("night", 1) if y < surface - 1 else R("grey", 4)
            else:
                t = 5.0 - 2.0 * (y - surface) / 12.0 + (noise(x, y, 41) - 0.5) * 1.6
                i = shade([R("grey", k) for k in (10, 11, 12, 13, 14, 15)], t, x, y)
            c.set(x, y, i)


def grating(c, swing):
    """The iron grating, hinged along its top edge; swing 0 shut, 1 flung up and over
    towards the viewer so that it hangs above the outlet, seen from below."""
    phi = swing * math.radians(112)
    hinge = OY1 - 1
    full = OY2 - OY1 + 3
    bar = R("steel", 1)
    hi = R("steel", 5)
    xs = range(OX1 - 1, OX2 + 2)
    if phi <= math.pi / 2 - 0.05:
        h = full * math.cos(phi)
        bottom = hinge + h
        for y in range(hinge, int(round(bottom)) + 1):
            src = (y - hinge) / max(0.05, math.cos(phi))       # row on the flat grating
            on_h = int(round(src)) in (0, 1, 6, 7, full - 2, full - 1) or y == int(round(bottom))
            for x in xs:
                on_v = (x - OX1 + 1) % 4 in (0, 1) or x in (OX1 - 1, OX2 + 1)
                if on_h or on_v:
                    lit = (on_v and (x - OX1 + 1) % 4 == 0) or (on_h and int(round(src)) in (0, 6))
                    c.set(x, y, hi if lit else bar)
        if phi > 0:
            # its lower edge, thick iron, catching the light
            for x in xs:
                c.set(x, int(round(bottom)) + 1, R("steel", 3))
    else:
        # over the top: the underside shows, foreshortened, above the hinge
        h = full * -math.cos(phi)
        top = hinge - max(1.0, h)
        for y in range(int(round(top)), hinge + 1):
            for x in xs:
                on_v = (x - OX1 + 1) % 4 in (0, 1) or x in (OX1 - 1, OX2 + 1)
                edge = y in (int(round(top)), hinge)
                c.set(x, y, (R("steel", 2) if on_v else R("grey", 2)) if not edge else R("steel", 4))
        # its shadow on the planks just above
        for x in xs:
            y = int(round(top)) - 1
            i = c.get(x, y)
            if i is not None:
                c.set(x, y, blend(i, (0, 0, 0), 0.5))


def bolt(c, drawn):
    if drawn:
        c.rect(OX2 - 5, 129, OX2 - 1, 130, R("steel", 3))
        c.hline(OX2 - 5, OX2 - 1, 129, R("steel", 6))
        c.rect(OX2 - 6, 128, OX2 - 6, 131, R("brass", 5))
    else:
        c.rect(OX2 - 2, 129, OX2 + 3, 130, R("steel", 3))
        c.hline(OX2 - 2, OX2 + 3, 129, R("steel", 6))
        c.rect(OX2 - 3, 128, OX2 - 3, 131, R("brass", 5))


def heap(c, size, cx=HEAP_CX, base=HEAP_BASE):
    """The salt heap below the outlet: a pile with straight slopes and a rounded top that
    reaches up to the opening's sill, lit from the left, cool shadows on the right."""
    if size <= 0:
        return
    height = 20.0 * size
    half = 3.0 + 8.6 * size ** 0.8
    ramp = [R("steel", 5), R("steel", 6), R("grey", 11), R("grey", 12), R("grey", 13),
            R("grey", 14), R("grey", 15), R("grey", 16)]
    for x in range(int(cx - half) - 1, int(cx + half) + 2):
        u = (x + 0.5 - cx) / half
        if abs(u) >= 1:
            continue
        g = (1 - abs(u)) * (1.0 - 0.18 * math.exp(-(u / 0.28) ** 2))
        g = min(g, 0.82 - 0.9 * u * u) if abs(u) < 0.3 else g
        top = base - height * g
        for y in range(int(math.ceil(top)), base + 1):
            d = (y - top) / max(1.0, base - top)
            t = 6.2 - 3.8 * (u + 1) / 2 - 0.8 * d + (noise(x, y, 51) - 0.5) * 1.6
            if y <= top + 0.8:
                t += 1.0                       # the lit crest of the slope
            if y >= base:
                t -= 1.5
            c.set(x, y, shade(ramp, t, x, y))
    r = rng(52)
    for _ in range(int(8 * size)):
        x = int(cx + (r.random() - 0.5) * 2 * (half + 0.5))
        y = base - r.randint(0, 2)
        if 261 <= x <= 284:
            c.set(x, y, R("grey", 15))


def stream(c, amount, seed):
    """Salt pouring from the opening's sill down to the heap."""
    if amount <= 0:
        return
    r = rng(seed)
    x1, x2 = OX1 + 1, OX2 - 1
    for y in range(OY2 - 2, min(155, HEAP_BASE - 2)):
        spread = (y - OY2) * 0.35
        for x in range(max(262, int(x1 - spread)), min(279, int(x2 + spread)) + 1):
            fall = (y - OY2) / 18.0
            dens = amount * (1.0 - 0.55 * fall) - 0.25 * abs(x - (x1 + x2) / 2.0) / ((x2 - x1) / 2.0 + spread)
            if r.random() < dens:
                c.set(x, y, R("grey", 15) if r.random() < 0.6 else R("grey", 12))


def grains_on_ground(c, seed, n):
    r = rng(seed)
    for _ in range(n):
        x = r.randint(262, 283)
        y = r.randint(148, 156)
        c.set(x, y, R("grey", 16))


# ---------------------------------------------------------------------------------------------
# The ground and the house.

def ground(c):
    def skip(x, y):
        top = 124 - int(3 * noise(x // 4, 0, 63) + 2 * noise(x // 2, 1, 64))
        if y < top:
            return True
        # a path from the house's door along the front to the silo
        t = (y - 137) / 21.0
        if y >= 137 and 17 - 5 * t <= x <= 40 + 20 * t:
            return False if noise(x, y, 65) > 0.7 else "path"
        if 143 <= y <= 150 + (x - 60) * 0.02 and 40 <= x <= 262:
            return "path"
        return False

    grass(c, 7, 119, 312, 158, 61, tone=lambda y: 5.5 + 4.0 * max(0, y - 124) / 34.0,
          skip=lambda x, y: skip(x, y) is True or skip(x, y) == "path")
    for y in range(137, 159):
        for x in range(7, 313):
            if skip(x, y) == "path":
                t = 9.5 + 2.5 * (y - 137) / 21.0 + (noise(x // 2, y, 66) - 0.5) * 1.5
                i = shade(RAMPS["earth"], t, x, y)
                if noise(x, y, 67) > 0.94:
                    i = R("stone", 10)
                c.set(x, y, i)
    # the old tree's trunk, down to its roots in the grass
    trunk(c, 180, 197, 86, 142, 68)
    # the silo's shadow on the grass, to the right
    for y in range(145, 150):
        for x in range(286, 313):
            if (x + y) % 2 == 0 and noise(x, y, 69) > 0.3 and c.get(x, y) is not None:
                c.set(x, y, R("foliage", 5))


def house(c):
    h = Canvas()
    pond.house(h)
    c.blit(h.shifted(-95, 0).clip(7, 60, 140, 140))


# ---------------------------------------------------------------------------------------------

def scene(state):
    """state: dict with bolt (drawn?), swing 0..1, level (gauge row), heap 0..1,
    stream 0..1, fallen 0..1 (salt inside the opening), seed."""
    c = Canvas()
    ground(c)
    house(c)
    pond.board(c, 172, 118, 199, 130)
    silo_body(c)
    silo_roof(c)
    silo_foot(c)
    gauge(c, state["level"])
    outlet_frame(c)
    salt_inside(c, state["fallen"])
    grating(c, state["swing"])
    if state["swing"] == 0:
        bolt(c, state["bolt"])
    heap(c, state["heap"])
    stream(c, state["stream"], state.get("seed", 1))
    if state.get("grains"):
        grains_on_ground(c, state["seed"], state["grains"])
    return c


SHUT = dict(bolt=False, swing=0, level=FULL, heap=0, stream=0, fallen=0)
DRAWN = dict(bolt=True, swing=0, level=FULL, heap=0, stream=0.25, fallen=0, seed=3)
OPEN = dict(bolt=True, swing=1, level=LOW, heap=1.0, stream=0, fallen=1.0)


def strip1_state(k):
    """Strip 1, frames 0..8: the grating swings open, the salt bursts out, the gauge starts
    to fall; the heap grows within the narrower strip."""
    swing = [0.12, 0.3, 0.5, 0.7, 0.85, 0.95, 1, 1, 1][k]
    return dict(bolt=True, swing=swing, level=FULL + int(round(1.6 * (k + 1))),
                heap=0.06 + 0.04 * k, stream=min(1.0, 0.45 + 0.12 * k),
                fallen=0.06 * k, seed=20 + k, grains=4 + k)


def strip2_state(k):
    """Strip 2, frames 0..8: the heap grows to its full size, the gauge falls to low, the
    stream thins out and stops in the last frame (which is picture 018 in this window)."""
    if k == 8:
        return OPEN
    return dict(bolt=True, swing=1, level=FULL + 15 + int(round((LOW - FULL - 15) * (k + 1) / 9.0)),
                heap=0.5 + 0.0625 * k, stream=max(0.15, 1.0 - 0.1 * k),
                fallen=0.5 + 0.06 * k, seed=40 + k, grains=10 - k)


def picture(state, note):
    return room(background() + scene(state).svg(), pond.DEFS, note=note)


def frame(strip, k):
    if strip == 1:
        return scene(strip1_state(k)).clip(*STRIP1)
    return scene(strip2_state(k)).clip(*STRIP2)
