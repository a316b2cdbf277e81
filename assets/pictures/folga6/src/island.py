"""The mill island: Ottilie, the fisherwoman, on the grass in the middle; on the right her old
water mill with the big wheel on its left wall, the mill race running past below it; on the
left the first pole of the line that carries the mill's power over the lake to the salt
silo; in the cove at the front the boat from the boathouse, tied to a post.

228: a log of driftwood jammed in the wheel, the race still, the lamp over the mill door
dark. 229: the wheel turning, the log thrown up on the bank, foam where the paddles dip,
the lamp lit. The changes are painted on the pixel canvas, so the two pictures are the
same outside the wheel and the race (x 148..258, y 62..152) and the lamp (x 252..262,
y 88..96).
"""
import math

import lake
from kit import C, R, Canvas, blend, foliage_defs, grass, noise, rng, room, shade, stone_wall

HORIZON = 84
WHEEL = (194, 100, 31)          # centre x, y and radius
RACE_Y = (121, 134)
LAMP = (266, 88, 276, 96)

DEFS = lake.SKY_DEFS + (foliage_defs("il", C("foliage", 12), C("foliage", 9), C("foliage", 5))
                        + foliage_defs("id", C("foliage", 9), C("foliage", 6), C("foliage", 3)))


def background():
    out = [lake.sky(y2=HORIZON + 2, sun=(40, 22)), lake.hills(HORIZON)]
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------------------------------------
# Land and water.

def shore_row(x):
    """The island's far edge against the lake behind it."""
    return 104 + int(3 * math.sin(x * 0.07) + 3 * noise(x // 6, 0, 52))


def in_cove(x, y):
    """The cove at the front left where the boat lies."""
    u = (x + 0.5 - 52) / 78.0
    v = (y + 0.5 - 162) / 30.0
    return u * u + v * v <= 1.0 + 0.08 * (noise(x // 4, y // 3, 53) - 0.5)


def in_race(x, y):
    """The mill race: from under the mill past the wheel, then turning towards the viewer
    and away under the bottom edge."""
    if RACE_Y[0] <= y <= RACE_Y[1] and 164 <= x <= 262:
        return True
    return y > RACE_Y[0] + 4 and 164 + (y - RACE_Y[0]) * 0.2 <= x <= 180 + (y - RACE_Y[0]) * 0.25


def land_and_water(c):
    lake.lake(c, 7, HORIZON, 312, 118, 54, near=130)
    lake.mist(c, 7, HORIZON, 312, 118, lambda x, y: 0.45 - 0.02 * (y - HORIZON) + 0.1 * noise(x // 8, y // 2, 55))

    def skip(x, y):
        return y < shore_row(x) or in_cove(x, y) or in_race(x, y)

    grass(c, 7, 98, 312, 158, 56, tone=lambda y: 5.5 + 4.5 * max(0, y - 104) / 54.0, skip=skip)
    # the far edge: a band of stones and reeds against the lake
    for x in range(7, 313):
        s = shore_row(x)
        c.set(x, s, R("stone", 8) if noise(x, 1, 57) > 0.5 else R("foliage", 6))
        c.set(x, s + 1, R("foliage", 4))
    lake.cattails(c, 7, 60, lambda x: shore_row(int(x)) + 2, 14, 58, 18, heads=0.4)
    # the cove: water with a muddy rim
    lake.lake(c, 7, 128, 140, 158, 59, near=158, inside=in_cove)
    for y in range(126, 159):
        for x in range(7, 142):
            if in_cove(x, y) and not in_cove(x, y - 2):
                c.set(x, y, R("earth", 6) if noise(x, y, 60) > 0.4 else R("stone", 7))


def race(c, turning):
    """The mill race. Still: dark, smooth, a little scum at the wheel. Running: light
    streaks drawn along the flow, white foam under the wheel and where it leaves."""
    ramp = [R("water", 2), R("water", 3), R("water", 4), R("water", 5), R("water", 6), R("water", 7)]
    for y in range(RACE_Y[0] - 1, 159):
        for x in range(150, 266):
            if not in_race(x, y):
                continue
            t = 2.2 + 1.5 * (y - RACE_Y[0]) / 14.0 + (noise(x // 5, y, 61) - 0.5) * 0.8
            i = shade(ramp, t, x, y)
            if turning and noise(x // 4 + y * 3, y, 62) > 0.8:
                i = R("water", 8)
            c.set(x, y, i)
            if not in_race(x, y - 1) or not in_race(x - 1, y) and y > RACE_Y[1]:
                c.set(x, y, R("stone", 4))
    # the stone edge of the race below the mill wall
    for x in range(164, 263):
        c.set(x, RACE_Y[0] - 1, R("stone", 6))
        c.set(x, RACE_Y[0] - 2, R("stone", 8) if x % 5 else R("stone", 4))
    if turning:
        r = rng(63)
        wx, wy, wr = WHEEL
        for _ in range(150):
            x = int(wx + (r.random() - 0.5) * 2 * (wr - 4))
            y = RACE_Y[0] + r.randint(0, 7)
            if in_race(x, y):
                c.set(x, y, R("grey", 16) if r.random() < 0.6 else R("steel", 8))
        for _ in range(40):
            x = r.randint(164, 185)
            y = r.randint(RACE_Y[1] - 2, 156)
            if in_race(x, y):
                c.set(x, y, R("grey", 15) if r.random() < 0.5 else R("steel", 7))
        # spray thrown up by the paddles
        for _ in range(26):
            x = int(wx - wr * 0.6 + r.random() * wr * 1.3)
            y = RACE_Y[0] - r.randint(1, 8)
            c.set(x, y, R("grey", 16) if r.random() < 0.5 else R("steel", 8))
    else:
        # scum and twigs caught at the still wheel
        for x in range(172, 214, 3):
            c.set(x, RACE_Y[0] + 1, R("olive", 4))
            c.set(x + 1, RACE_Y[0] + 2, R("olive", 3))


# ---------------------------------------------------------------------------------------------
# The mill.

MX1, MX2 = 214, 306
MTOP, MBASE = 58, 120


def mill(c, turning):
    warm = [R("earth", k) for k in (5, 7, 9, 10, 11, 12, 13)]
    grey = [R("stone", k) for k in (3, 5, 6, 7, 8, 9, 10)]
    mortar = R("stone", 2)
    # the stone lower storey
    stone_wall(c, MX1, 88, MX2, MBASE, 71, [grey, grey, warm], mortar)
    # the timber-framed upper storey: white panels between dark beams
    for y in range(MTOP, 88):
        for x in range(MX1, MX2 + 1):
            t = 2.5 + 1.0 * lake.sun_light(x, y) + (noise(x // 3, y // 3, 72) - 0.5) * 0.8
            c.set(x, y, shade([R("stone", 9), R("stone", 10), R("stone", 11), R("stone", 12)], t, x, y))
    for x in range(MX1, MX2 + 1, 14):
        c.rect(x, MTOP, x + 2, 88, R("darkwood", 4))
        c.vline(x, MTOP, 88, R("darkwood", 6))
    c.rect(MX1, MTOP, MX2, MTOP + 2, R("darkwood", 4))
    c.rect(MX1, 86, MX2, 88, R("darkwood", 4))
    for x in range(MX1, MX2 - 13, 14):
        c.line(x + 2, 86, x + 13, MTOP + 2, R("darkwood", 5))
        c.line(x + 3, 86, x + 14, MTOP + 2, R("darkwood", 3))
    # windows: two upstairs, small and deep
    for wx in (238, 280):
        c.rect(wx, 66, wx + 9, 78, R("darkwood", 2))
        c.rect(wx + 1, 67, wx + 8, 77, R("night", 3))
        c.rect(wx + 1, 67, wx + 3, 70, R("sky", 6))
        c.vline(wx + 4, 67, 77, R("darkwood", 4))
        c.hline(wx + 1, wx + 8, 72, R("darkwood", 4))
        c.hline(wx - 1, wx + 10, 79, R("stone", 10))
    # the door with the lamp over it
    c.rect(262, 96, 280, MBASE - 1, R("darkwood", 2))
    for y in range(97, MBASE - 1):
        for x in range(263, 280):
            c.set(x, y, R("earth", 4) if (x - 263) % 4 == 3 else shade(warm, 2.5 + (noise(x // 4, y // 5, 73) - 0.5), x, y))
    c.rect(275, 107, 276, 108, R("brass", 5))
    lamp(c, turning)
    # the roof: thatch, thick and rounded at the eaves
    apex_y = 22
    for y in range(apex_y, MTOP + 4):
        t = (y - apex_y) / float(MTOP + 3 - apex_y)
        half = 8 + (MX2 - MX1) / 2.0 * 1.12 * t
        cx = (MX1 + MX2) / 2.0
        for x in range(int(cx - half), int(cx + half) + 1):
            u = (x + 0.5 - cx) / half
            k = 5.5 - 2.5 * u + (noise(x // 1, y // 3, 74) - 0.5) * 2.2
            if y >= MTOP + 1:
                k -= 2.5
            i = shade([R("olive", 2), R("olive", 3), R("earth", 8), R("olive", 4), R("earth", 11),
                       R("olive", 5), R("parchment", 3), R("olive", 6)], k, x, y)
            if noise(x, y, 75) > 0.93 or (noise(x // 3, y // 2, 76) > 0.8 and noise(x, y, 77) > 0.5):
                i = R("foliage", 6) if noise(x, y, 78) > 0.5 else R("olive", 4)
            c.set(x, y, i)
    cx = int((MX1 + MX2) / 2)
    c.rect(cx - 9, apex_y - 2, cx + 9, apex_y + 1, R("olive", 3))
    c.hline(cx - 9, cx + 9, apex_y - 2, R("olive", 5))
    # the bracket on the gable wall where the line leaves for the pole
    c.rect(MX1 - 4, 62, MX1, 63, R("darkwood", 3))
    c.set(MX1 - 4, 61, R("grey", 16))
    # the wheel's axle box on the wall
    wx, wy, wr = WHEEL
    c.rect(MX1 - 2, wy - 4, MX1 + 4, wy + 4, R("darkwood", 2))


def lamp(c, lit):
    """The little electric lamp over the mill door: dark, or lit by the dynamo."""
    x1, y1, x2, y2 = LAMP
    c.rect(x1 + 3, y1, x1 + 7, y1 + 1, R("steel", 2))
    c.rect(x1 + 2, y1 + 2, x1 + 8, y1 + 7, R("steel", 3))
    if lit:
        c.rect(x1 + 3, y1 + 3, x1 + 7, y1 + 6, R("ochre", 8))
        c.set(x1 + 4, y1 + 4, R("grey", 16))
        for dx, dy in ((-1, 4), (11, 4), (5, 9), (1, 9), (9, 9), (0, 1), (10, 1)):
            c.set(x1 + dx, y1 + dy, R("ochre", 7))
    else:
        c.rect(x1 + 3, y1 + 3, x1 + 7, y1 + 6, R("stone", 4))
        c.set(x1 + 4, y1 + 4, R("stone", 7))


# ---------------------------------------------------------------------------------------------
# The wheel.

def wheel(c, turning):
    """The big wooden wheel: two rims, spokes, paddles round the rim, its lower quarter in
    the race. Jammed: a log of driftwood wedged through the spokes against the wall.
    Turning: the spokes turned on, blurred, drips falling from the paddles."""
    wx, wy, wr = WHEEL
    wood = [R("earth", k) for k in (3, 5, 7, 9, 11, 13)]
    offset = 11.0 if turning else 0.0
    # paddles round the rim
    for k in range(16):
        a = math.radians(k * 22.5 + offset)
        for d in range(wr - 1, wr + 6):
            for s in (-1, 0, 1):
                x = wx + d * math.cos(a) - s * math.sin(a)
                y = wy + d * math.sin(a) + s * math.cos(a)
                if y > RACE_Y[0] + 3:
                    continue
                c.set(int(round(x)), int(round(y)), wood[2] if s < 1 else wood[1])
    # the rims
    for rr, col in ((wr, wood[4]), (wr - 1, wood[3]), (wr - 2, wood[1]), (wr - 6, wood[3]), (wr - 7, wood[1])):
        for t in range(0, 720):
            a = math.radians(t / 2.0)
            x, y = wx + rr * math.cos(a), wy + rr * math.sin(a)
            if y <= RACE_Y[0] + 3:
                c.set(int(round(x)), int(round(y)), col)
    # spokes
    for k in range(8):
        a = math.radians(k * 45 + offset + 8)
        for d in range(3, wr - 1):
            for s in (-1, 0, 1):
                x = wx + d * math.cos(a) - s * math.sin(a)
                y = wy + d * math.sin(a) + s * math.cos(a)
                if y <= RACE_Y[0] + 3:
                    c.set(int(round(x)), int(round(y)), wood[3] if s < 0 else (wood[2] if s == 0 else wood[0]))
    # the hub
    c.ellipse(wx, wy, 4.5, 4.5, R("darkwood", 2))
    c.ellipse(wx - 0.5, wy - 0.5, 3.0, 3.0, R("steel", 3))
    c.set(wx - 1, wy - 1, R("steel", 6))
    if turning:
        # drips and blur in the turning direction
        r = rng(81)
        for _ in range(40):
            a = r.uniform(math.pi * 0.05, math.pi * 0.95)
            d = wr + r.uniform(-2, 5)
            x, y = wx + d * math.cos(a), wy + d * math.sin(a)
            if y < RACE_Y[0]:
                c.set(int(x), int(y), R("steel", 8) if r.random() < 0.6 else R("grey", 15))
        for _ in range(30):
            x = wx + r.uniform(-wr, wr)
            y = wy - wr - r.uniform(0, 2)
            c.set(int(x), int(y + abs(x - wx) * 0.25), R("steel", 7))
        # the log, thrown up on the bank below the wheel
        log(c, [(198, 141), (240, 146)], 4)
    else:
        log(c, [(164, 132), (208, 80)], 5)
        # a dripping wet line where the water stood against the jammed wheel
        for x in range(wx - wr + 2, wx + wr - 1):
            if c.get(x, RACE_Y[0] - 1) is not None and x % 2:
                c.set(x, RACE_Y[0] - 1, R("olive", 3))


def log(c, ends, thick):
    """A log of driftwood from one end to the other: grey, bleached, with stubs of branches
    and a cut end."""
    (x0, y0), (x1, y1) = ends
    n = int(max(abs(x1 - x0), abs(y1 - y0)))
    dx, dy = (x1 - x0) / float(n), (y1 - y0) / float(n)
    nx, ny = -dy, dx
    norm = math.hypot(nx, ny)
    nx, ny = nx / norm, ny / norm
    for k in range(n + 1):
        x, y = x0 + dx * k, y0 + dy * k
        for s in range(-thick, thick + 1):
            px, py = int(round(x + nx * s * 0.9)), int(round(y + ny * s * 0.9))
            edge = abs(s) == thick
            t = 4.0 - 2.5 * s / thick + (noise(k // 3, s, 91) - 0.5) * 1.2
            i = R("darkwood", 3) if edge else shade([R("earth", 4), R("stone", 4), R("earth", 7), R("stone", 6),
                                                       R("earth", 10), R("stone", 8)], t, px, py)
            if not edge and noise(k // 2, s, 92) > 0.85:
                i = R("earth", 5)
            c.set(px, py, i)
    # stubs of branches
    for t, side in ((0.3, 1), (0.62, -1), (0.8, 1)):
        x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        for d in range(thick, thick + 5):
            c.set(int(round(x + nx * side * d + dx * d * 0.4)), int(round(y + ny * side * d + dy * d * 0.4)), R("stone", 5))
    # the cut end, rings
    c.ellipse(x1, y1, thick * 0.8, thick * 0.8, R("earth", 12))
    c.ellipse(x1, y1, thick * 0.4, thick * 0.4, R("earth", 9))


# ---------------------------------------------------------------------------------------------
# The pole, the boat and its post.

def power_pole(c):
    """The first pole of the line: a tall pole with a crossarm and glass insulators, a yellow
    warning sign, the wires to the mill's bracket and away over the lake to the left."""
    x = 30
    for y in range(12, 132):
        c.set(x - 2, y, R("darkwood", 3))
        c.set(x - 1, y, R("earth", 8) if noise(0, y // 5, 101) > 0.3 else R("earth", 6))
        c.set(x, y, R("earth", 6))
        c.set(x + 1, y, R("darkwood", 4))
        c.set(x + 2, y, R("darkwood", 2))
    c.rect(12, 20, 48, 23, R("earth", 6))
    c.hline(12, 48, 20, R("earth", 9))
    c.hline(12, 48, 23, R("darkwood", 2))
    for ix in (15, 24, 36, 45):
        c.rect(ix - 1, 15, ix + 1, 19, R("sky", 9))
        c.vline(ix - 1, 15, 19, R("grey", 16))
        c.set(ix, 14, R("steel", 3))
    # the warning sign: a yellow triangle with a black flash
    sx, sy = 24, 62
    for y in range(sy, sy + 11):
        half = (y - sy) * 0.55
        for xx in range(int(sx + 6 - half), int(sx + 6 + half) + 1):
            c.set(xx, y, R("ochre", 7))
    c.hline(sx, sx + 12, sy + 11, R("grey", 1))
    for xx, yy in ((7, 3), (6, 4), (5, 5), (6, 6), (7, 6), (6, 7), (5, 8), (6, 5)):
        c.set(sx + xx, sy + yy, R("grey", 1))
    # the wires: to the mill, and away to the left
    for ix, drop in ((36, 0), (45, 1)):
        lake.sag(c, ix, 14, MX1 - 4, 61 + drop, 10, R("grey", 2))
    for ix in (15, 24):
        lake.sag(c, ix, 14, 7, 20 + (ix - 15) // 3, 2, R("grey", 2))
    # a metal step plate and its foot in the grass
    for y in (90, 98, 106):
        c.hline(x - 3, x + 3, y, R("steel", 4))


def boat(c):
    """The rowing boat from the boathouse, tied to a post in the cove: seen from the side,
    its bow to the left, the name painted on the bow (too far to read)."""
    hull_top = 138
    x1, x2 = 28, 112

    def keel(x):
        u = (x - x1) / float(x2 - x1)
        return hull_top + 5 + 6 * math.sin(math.pi * min(1.0, u * 1.05)) ** 0.6

    for x in range(x1, x2 + 1):
        u = (x - x1) / float(x2 - x1)
        top = hull_top - 5 * (1 - u) ** 3 - 2 * u ** 4
        bottom = keel(x)
        for y in range(int(top), int(bottom) + 1):
            if y < int(top) + 2:
                i = R("earth", 13) if y == int(top) else R("earth", 10)
            else:
                strake = int((y - top) / 3)
                i = shade([R("earth", 4), R("earth", 6), R("earth", 8), R("earth", 9)],
                          2.5 - strake * 0.5 + (noise(x // 6, strake, 111) - 0.5), x, y)
                if int(y - top) % 3 == 2:
                    i = R("earth", 4)
            c.set(x, y, i)
    # the painted band with the name marks on the bow
    for x in range(36, 52):
        c.set(x, hull_top + 1, R("grey", 14) if x % 4 != 3 else R("earth", 6))
    # the oars resting across, a thwart showing over the gunwale
    c.line(46, 131, 100, 134, R("earth", 14))
    c.line(46, 132, 100, 135, R("earth", 9))
    c.rect(98, 132, 106, 135, R("earth", 13))
    # the water line and the boat's reflection
    for x in range(x1, x2 + 1):
        y = int(keel(x)) - 2
        c.set(x, y, R("water", 7))
        for k in range(1, 4):
            i = c.get(x, y + k)
            if i is not None and in_cove(x, y + k):
                c.set(x, y + k, blend(i, (60, 35, 20), 0.35))
    # the mooring post on the bank and the painter
    c.rect(118, 122, 121, 142, R("earth", 7))
    c.vline(118, 122, 142, R("earth", 10))
    c.vline(121, 122, 142, R("darkwood", 3))
    c.hline(117, 122, 122, R("earth", 11))
    lake.sag(c, 30, 134, 118, 127, 6, R("parchment", 6))
    c.rect(116, 126, 123, 128, R("parchment", 4))


# ---------------------------------------------------------------------------------------------
# Ottilie.

OTT_DEFS = ""


def ottilie():
    """Ottilie, the fisherwoman: yellow oilskin coat and sou'wester, grey plait, a weathered
    brown face with a big nose and a cold pipe, red scarf, green rubber boots; one fist on
    her hip, the other hand holding a fish basket. Flat palette colours with dark outlines,
    lit from the left."""
    o = C("darkwood", 2)
    y_lit, y_mid, y_dk = C("ochre", 7), C("ochre", 6), C("ochre", 4)
    skin, skin_dk, skin_lt = C("skin", 5), C("skin", 3), C("skin", 6)
    boot, boot_lt = C("foliage", 4), C("foliage", 7)
    out = ['<g stroke-linejoin="round">']
    # boots and the trouser legs above them
    out.append(f'<path d="M121 128 L120 146 L113 147 L113 150 L128 150 L128 128 Z" fill="{boot}" stroke="{o}" stroke-width="1"/>')
    out.append(f'<path d="M132 128 L132 150 L147 150 L147 147 L140 146 L139 128 Z" fill="{boot}" stroke="{o}" stroke-width="1"/>')
    out.append(f'<path d="M122 130 L122 145 M133 130 L133 145" stroke="{boot_lt}" stroke-width="1.2"/>')
    # the long coat
    out.append(f'<path d="M123 86 C117 96 115 116 113 132 L147 132 C145 116 142 96 137 86 Z" fill="{y_mid}" stroke="{o}" stroke-width="1"/>')
    out.append(f'<path d="M123 87 C119 97 117 114 115.5 130 L122 130 C122 114 124 98 127 88 Z" fill="{y_lit}"/>')
    out.append(f'<path d="M137 87 C141 97 143 114 145 130 L139 130 C138 114 136 98 134 88 Z" fill="{y_dk}"/>')
    out.append(f'<path d="M130 90 L130 131" stroke="{C("ochre", 3)}" stroke-width="1"/>')
    for by in (96, 104, 112, 120):
        out.append(f'<circle cx="131.8" cy="{by}" r="0.9" fill="{C("grey", 2)}"/>')
    out.append(f'<path d="M114 131 L146 131" stroke="{C("ochre", 3)}" stroke-width="1.2"/>')
    # her right arm (the viewer's left) hanging, the fish basket in her hand
    out.append(f'<path d="M123 88 C118 94 116 104 115 113 L120 114 C121 106 123 98 126 92 Z" fill="{y_lit}" stroke="{o}" stroke-width="1"/>')
    out.append(f'<ellipse cx="117" cy="115" rx="2.6" ry="2.3" fill="{skin}" stroke="{o}" stroke-width="0.7"/>')
    out.append(f'<path d="M108 117 L126 117 L124 131 L110 131 Z" fill="{C("parchment", 5)}" stroke="{o}" stroke-width="1"/>')
    for yy in (120, 124, 128):
        out.append(f'<path d="M109 {yy} L125 {yy}" stroke="{C("parchment", 2)}" stroke-width="0.8"/>')
    for xx in (112, 117, 122):
        out.append(f'<path d="M{xx} 117 L{xx - 0.5} 131" stroke="{C("parchment", 3)}" stroke-width="0.7"/>')
    out.append(f'<path d="M110 117 C112 110 122 110 124 117" stroke="{C("parchment", 3)}" stroke-width="1.2" fill="none"/>')
    # a fish's tail sticking out of the basket
    out.append(f'<path d="M119 117 L121 111 L123 113 L124 110 L122 117 Z" fill="{C("steel", 6)}" stroke="{o}" stroke-width="0.6"/>')
    # her left arm, the fist on her hip
    out.append(f'<path d="M137 88 C143 92 148 99 147 106 C145 109 142 110 140 109 L141 104 C141 100 138 96 135 93 Z" fill="{y_dk}" stroke="{o}" stroke-width="1"/>')
    out.append(f'<ellipse cx="140" cy="108" rx="2.6" ry="2.3" fill="{skin_dk}" stroke="{o}" stroke-width="0.7"/>')
    # the red scarf at her neck
    out.append(f'<path d="M123 85 C126 88 134 88 137 85 L137 89 C134 91 126 91 123 89 Z" fill="{C("red", 6)}" stroke="{o}" stroke-width="0.8"/>')
    out.append(f'<path d="M133 89 L135 95 L137 94 L135 89 Z" fill="{C("red", 5)}" stroke="{o}" stroke-width="0.6"/>')
    # her head, a little larger than life, as a fisherwoman's head should be
    out.append('<g transform="translate(130.5 86) scale(1.2) translate(-130.5 -86)">')
    # the grey plait over her shoulder
    out.append(f'<path d="M124 79 C121 84 121 90 123 95" stroke="{C("grey", 11)}" stroke-width="2.6" fill="none"/>')
    out.append(f'<path d="M122.2 84 L124 85 M121.8 88 L123.6 89 M122.3 92 L124 93" stroke="{C("grey", 7)}" stroke-width="0.7"/>')
    # the face: weathered, a big nose, small bright eyes, wrinkles
    out.append(f'<ellipse cx="130.5" cy="78" rx="6.6" ry="7.4" fill="{skin}" stroke="{o}" stroke-width="1"/>')
    out.append(f'<path d="M125 76 C125 80 127 84 130 85" stroke="{skin_lt}" stroke-width="1.2" fill="none"/>')
    out.append(f'<path d="M135 74 C137 78 136 82 133 85" stroke="{skin_dk}" stroke-width="1.2" fill="none"/>')
    out.append(f'<path d="M131 75 C133 78 134 80 133 81.5 C131.5 82.3 130 81.8 129.5 80.8" fill="{skin_dk}" stroke="{o}" stroke-width="0.6"/>')
    out.append(f'<circle cx="128" cy="76.2" r="0.8" fill="{C("grey", 1)}"/>')
    out.append(f'<circle cx="133.6" cy="76.2" r="0.8" fill="{C("grey", 1)}"/>')
    out.append(f'<path d="M126.3 74.4 L129 74.8 M132.4 74.8 L135.2 74.3" stroke="{C("grey", 12)}" stroke-width="0.9"/>')
    out.append(f'<path d="M128.5 83.4 C130 84.2 131.5 84.2 132.8 83.2" stroke="{skin_dk}" stroke-width="0.8" fill="none"/>')
    # the pipe: stem from the corner of her mouth, the bowl
    out.append(f'<path d="M132.5 83.3 L139 85" stroke="{C("darkwood", 5)}" stroke-width="1.2"/>')
    out.append(f'<path d="M138 82 L138 87 L142 87 L142 82 Z" fill="{C("earth", 7)}" stroke="{o}" stroke-width="0.7"/>')
    out.append(f'<path d="M138.6 82.4 L141.4 82.4" stroke="{C("earth", 11)}" stroke-width="0.8"/>')
    # the sou'wester: the crown and the wide brim, long at the back
    out.append(f'<path d="M123.5 73 C123 66 126 63 130.5 63 C135 63 138 66 137.5 73 Z" fill="{y_mid}" stroke="{o}" stroke-width="1"/>')
    out.append(f'<path d="M125 72 C125 67 127 65 130 64.5" stroke="{y_lit}" stroke-width="1.5" fill="none"/>')
    out.append(f'<path d="M119 73.5 C124 71 137 71 142 73.5 C143 76 142 78 139.5 79 C137 74 124 74 121.5 79 C119 78 118 76 119 73.5 Z" fill="{y_lit}" stroke="{o}" stroke-width="1"/>')
    out.append(f'<path d="M136 75 C139 75.5 141 77 139.5 79" stroke="{y_dk}" stroke-width="1" fill="none"/>')
    out.append('</g>')
    out.append('</g>')
    # her shadow on the grass, to the right
    shadow = f'<ellipse cx="136" cy="150.5" rx="17" ry="2.2" fill="{C("foliage", 3)}" opacity="0.75"/>'
    return shadow + "\n" + "\n".join(out) + "\n"


# ---------------------------------------------------------------------------------------------

def scene_canvas(turning):
    c = Canvas()
    land_and_water(c)
    mill(c, turning)
    race(c, turning)
    wheel(c, turning)
    power_pole(c)
    boat(c)
    return c


def picture(turning):
    c = scene_canvas(turning)
    note = ("Mill island: Ottilie by the mill, the wheel turning again, the lamp over the door lit."
            if turning else "Mill island: Ottilie by the mill, its wheel jammed by a log of driftwood.")
    return room(background() + c.svg() + ottilie(), DEFS, note=note)
