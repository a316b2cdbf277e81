"""Mirelda's earth hut (pictures 204, 205): the inside of a turf dome, its rafters meeting at
the smoke hole, roots hanging between them; the low doorway on the left with the evening
heath outside; Mirelda the druid by her cauldron, which bubbles green over a fire; bundles
of herbs on a beam; on the right wall her calendar of knotted strings and, on the post
beside it, Konrad's red key on a nail.

204: the key on its nail. 205: the nail empty, the four-leaf clover in Mirelda's wreath.
The scene is painted on the pixel canvas and Mirelda is drawn over it as vector shapes;
the key and the clover are canvas again, so the two pictures differ only there.
"""
import math

from kit import BAYER, C, R, RAMPS, Canvas, blend, f, noise, rng, room, shade

# Where the objects are (pixels, corners included).
MIRELDA = (76, 44, 126, 148)
HERBS = (128, 18, 236, 50)
CALENDAR = (246, 52, 300, 116)
CAULDRON = (150, 104, 222, 150)
KEY = (226, 86, 240, 104)

FIRE = (186.0, 146.0)
DOOR = (30.0, 110.0)
FLOOR_Y = 128


def firelight(x, y):
    d = math.hypot((x - FIRE[0]) / 1.25, (y - FIRE[1]) * 1.1)
    return max(0.0, 1.0 - d / 150.0) ** 1.5


def daylight(x, y):
    d = math.hypot((x - DOOR[0]) / 1.1, y - DOOR[1])
    return max(0.0, 1.0 - d / 70.0) ** 2


def lit(i, x, y, strength=0.6):
    """Index i in the fire's warm light and the doorway's cool evening light, dithered."""
    q = firelight(x, y) * strength * 10
    lo = int(q)
    level = lo + (1 if (q - lo) * 16 > BAYER[y & 3][x & 3] + 0.5 else 0)
    if level >= 1:
        i = blend(i, (255, 170, 90), level / 10.0)
    q = daylight(x, y) * 0.4 * 10
    lo = int(q)
    level = lo + (1 if (q - lo) * 16 > BAYER[(y + 1) & 3][(x + 2) & 3] + 0.5 else 0)
    if level >= 1:
        i = blend(i, (200, 150, 200), level / 10.0)
    return i


def wall(c):
    """The dome's inside: packed earth set with field stones, dark towards the top."""
    earth = [R("darkwood", 1), R("darkwood", 2), R("earth", 1), R("earth", 2), R("earth", 3),
             R("earth", 4), R("earth", 5), R("earth", 6)]
    stone = [R("stone", 1), R("stone", 2), R("stone", 3), R("stone", 4), R("stone", 5)]
    r = rng(401)
    stones = [(r.randint(7, 312), r.randint(60, 128), r.randint(3, 7), r.randint(2, 4)) for _ in range(70)]
    for y in range(6, FLOOR_Y + 1):
        for x in range(7, 313):
            h = (FLOOR_Y - y) / float(FLOOR_Y - 6)
            t = 5.5 - 4.0 * h + (noise(x // 3, y // 2, 402) - 0.5) * 1.8
            i = shade(earth, t, x, y)
            for sx, sy, rx, ry in stones:
                u = (x + 0.5 - sx) / rx
                v = (y + 0.5 - sy) / ry
                if u * u + v * v <= 1.0:
                    i = stone[3] if v < -0.3 and u < 0.3 else (stone[1] if v > 0.4 else stone[2])
                    break
            c.set(x, y, lit(i, x, y))
    # the foot of the wall, a line of stones
    for x in range(7, 313):
        c.set(x, FLOOR_Y, lit(R("stone", 1), x, FLOOR_Y))


def rafters(c):
    """Rafters from the wall's foot up to the smoke hole at the top, roots between them."""
    hole = (176, 8)
    for bx in (-30, 40, 100, 252, 312, 360):
        x0, y0 = bx, FLOOR_Y - 34
        ctrl = (bx + (hole[0] - bx) * 0.15, 18)
        n = 120
        for k in range(n + 1):
            t = k / float(n)
            x = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * ctrl[0] + t * t * hole[0]
            y = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * ctrl[1] + t * t * hole[1]
            w = 3 - int(2 * t)
            for dx in range(-w, w + 1):
                xx, yy = int(x + dx), int(y)
                if 7 <= xx <= 312 and 6 <= yy <= FLOOR_Y:
                    i = R("darkwood", 2) if dx > 0 else (R("earth", 4) if dx == 0 else R("earth", 6))
                    c.set(xx, yy, lit(i, xx, yy, 0.7))
    # the smoke hole: the evening sky
    for y in range(6, 13):
        for x in range(164, 189):
            u = (x + 0.5 - 176.5) / 12.5
            v = (y - 4.0) / 8.0
            if u * u + v * v <= 1.0:
                c.set(x, y, R("dusk", 3) if y > 9 else R("sky", 6))
    # roots hanging from the roof
    r = rng(405)
    for _ in range(22):
        x = r.randint(10, 310)
        top = 6 + int(abs(x - 176) * 0.15)
        length = r.randint(4, 14)
        for k in range(length):
            xx = x + (1 if k > length // 2 and x % 2 else 0)
            c.set(xx, top + k, lit(R("earth", 4) if k % 3 else R("earth", 6), xx, top + k))


def doorway(c):
    """The low round doorway on the left with the heath outside in the evening light."""
    x1, x2, top, spring = 14, 50, 76, 94
    for y in range(top - 4, FLOOR_Y + 14):
        for x in range(x1 - 4, x2 + 5):
            u = (x + 0.5 - (x1 + x2) / 2.0) / ((x2 - x1) / 2.0)
            v = (y + 0.5 - spring) / float(spring - top)
            inside = (y >= spring and abs(u) <= 1.0) or (u * u + v * v <= 1.0)
            uo = (x + 0.5 - (x1 + x2) / 2.0) / ((x2 - x1) / 2.0 + 4)
            vo = (y + 0.5 - spring) / float(spring - top + 4)
            frame = (y >= spring and abs(uo) <= 1.0) or (uo * uo + vo * vo <= 1.0)
            if inside and y <= FLOOR_Y + 6:
                # outside: sky, the far heath, the path
                if y < 108:
                    t = (y - top) / 32.0
                    i = shade([R("sky", 6), R("dusk", 2), R("dusk", 4), R("dusk", 6)], t * 3.0, x, y)
                elif y < 112:
                    i = R("violet", 4) if (x + y) % 3 else R("violet", 5)
                else:
                    t = (y - 112) / 20.0
                    i = shade([R("violet", 3), R("olive", 3), R("violet", 4), R("olive", 4)], 1 + t * 2, x, y)
                    if abs(x - 32 - (y - 112) * 0.3) < 2 + (y - 112) * 0.3:
                        i = R("earth", 11) if (x + y) % 2 else R("earth", 12)
                c.set(x, y, i)
            elif frame and y <= FLOOR_Y + 6:
                k = 6 if u < 0 else 4
                if noise(x // 2, y // 3, 410) > 0.5:
                    k -= 1
                c.set(x, y, lit(R("stone", k), x, y))
    # evening light falling in over the floor
    for y in range(FLOOR_Y + 1, 159):
        for x in range(14, 90):
            if abs(x - 34 - (y - FLOOR_Y) * 1.3) < 8 + (y - FLOOR_Y) * 0.5:
                i = c.get(x, y)
                if i is not None and (x + y) % 2 == 0:
                    c.set(x, y, blend(i, (220, 160, 150), 0.3))


def floor(c):
    """Packed earth strewn with rushes, a ring of hearth stones, the fire's glow on it."""
    for y in range(FLOOR_Y + 1, 159):
        for x in range(7, 313):
            n = (y - FLOOR_Y) / 30.0
            t = 3.0 + 2.5 * n + (noise(x // 3, y, 420) - 0.5) * 1.6
            i = shade([R("earth", 2), R("earth", 3), R("earth", 5), R("earth", 6), R("earth", 7),
                       R("earth", 9)], t, x, y)
            if noise(x, y, 421) > 0.9:
                i = R("olive", 4)
            c.set(x, y, lit(i, x, y))
    r = rng(422)
    for _ in range(30):
        x = r.randint(10, 300)
        y = r.randint(FLOOR_Y + 4, 157)
        for k in range(r.randint(3, 7)):
            c.set(x + k, y + (k // 3), lit(R("olive", 5), x + k, y))


def shelf(c):
    """A shelf of planks on the back wall with jars and a skull of a sheep."""
    c.rect(40, 58, 74, 60, lit(R("earth", 8), 50, 59))
    c.hline(40, 74, 58, lit(R("earth", 11), 50, 58))
    c.hline(40, 74, 61, R("darkwood", 1))
    jars = ((43, 6, R("water", 5)), (51, 8, R("earth", 10)), (61, 5, R("red", 4)), (68, 7, R("olive", 5)))
    for x, h, col in jars:
        for y in range(58 - h, 58):
            for xx in range(x, x + 5):
                i = col if xx > x else blend(col, (255, 255, 255), 0.3)
                if y == 58 - h:
                    i = R("earth", 6)
                c.set(xx, y, lit(i, xx, y))


def herbs(c):
    """A beam across the hut with bundles of herbs hung head down to dry."""
    x1, y1, x2, y2 = HERBS
    for x in range(x1, x2 + 1):
        for y in range(y1, y1 + 4):
            i = R("earth", 7) if y == y1 else (R("earth", 5) if y < y1 + 3 else R("darkwood", 2))
            c.set(x, y, lit(i, x, y, 0.7))
    r = rng(430)
    colours = [(R("foliage", 7), R("foliage", 10)), (R("olive", 4), R("olive", 6)),
               (R("violet", 4), R("violet", 6)), (R("ochre", 5), R("ochre", 7)),
               (R("foliage", 9), R("foliage", 12))]
    x = x1 + 5
    while x < x2 - 6:
        dark, light = colours[r.randint(0, len(colours) - 1)]
        w = r.randint(5, 8)
        length = r.randint(18, 26)
        # the string
        c.vline(x + w // 2, y1 + 4, y1 + 7, R("parchment", 5))
        c.hline(x + w // 2 - 1, x + w // 2 + 1, y1 + 7, R("parchment", 3))
        for k in range(length):
            half = w / 2.0 * min(1.0, 0.35 + k / 7.0) * (1.0 - 0.25 * k / length)
            for xx in range(int(x + w / 2.0 - half), int(x + w / 2.0 + half) + 1):
                yy = y1 + 8 + k
                i = light if (xx - x) < w / 2.0 - 1 else dark
                if noise(xx, yy, 431) > 0.7:
                    i = dark if i == light else R("foliage", 4)
                c.set(xx, yy, lit(i, xx, yy))
        x += w + r.randint(3, 7)


def calendar(c):
    """The calendar of knotted strings: a rod with a row of strings, the knots of the days
    counted on them, tangled and crowded on the last ones."""
    x1, y1, x2, y2 = CALENDAR
    c.rect(x1, y1, x2, y1 + 3, R("earth", 6))
    c.hline(x1, x2, y1, R("earth", 10))
    c.hline(x1, x2, y1 + 3, R("darkwood", 2))
    c.set(x1 + 2, y1 - 2, R("steel", 5))
    c.set(x2 - 2, y1 - 2, R("steel", 5))
    c.line(x1 + 2, y1 - 2, (x1 + x2) // 2, y1 - 8, R("parchment", 4))
    c.line(x2 - 2, y1 - 2, (x1 + x2) // 2, y1 - 8, R("parchment", 4))
    r = rng(440)
    strings = 13
    for k in range(strings):
        x = x1 + 3 + k * (x2 - x1 - 6) // (strings - 1)
        length = r.randint(40, 58)
        tangled = k >= strings - 3
        col = (R("parchment", 6), R("red", 6), R("ochre", 6), R("parchment", 8))[k % 4]
        for s in range(length):
            sway = int(round(math.sin(s * 0.2 + k) * (1.5 if tangled else 0.4)))
            y = y1 + 4 + s
            c.set(x + sway, y, lit(col, x + sway, y, 0.4))
            if (s % 6 == 3 and not tangled) or (tangled and r.random() < 0.3):
                c.set(x + sway - 1, y, lit(R("parchment", 3), x, y, 0.4))
                c.set(x + sway + 1, y, lit(R("parchment", 3), x, y, 0.4))
                c.set(x + sway, y, lit(R("parchment", 9), x, y, 0.4))
        # a tassel at the end
        c.set(x, y1 + 5 + length, lit(col, x, y1 + 5 + length, 0.4))


def post_and_key(c, key_there):
    """The post beside the calendar with a nail; Konrad's red key on it, a tag tied on."""
    for y in range(40, FLOOR_Y + 1):
        for x in range(228, 236):
            u = (x - 228) / 7.0
            t = 5.5 - 4.0 * u + (noise(x, y // 5, 450) - 0.5) * 1.5
            i = shade([R("darkwood", 2), R("darkwood", 4), R("earth", 3), R("earth", 5), R("earth", 7),
                       R("earth", 8)], t, x, y)
            c.set(x, y, lit(i, x, y))
    c.set(231, 89, R("steel", 7))
    c.set(232, 89, R("steel", 4))
    if not key_there:
        c.set(231, 90, R("darkwood", 1))     # the nail's shadow
        return
    # the ring, the bow and the shank of the key, in red paint, and a tag
    red = [R("red", 3), R("red", 5), R("red", 7), R("red", 9)]
    for dy in range(5):
        for dx in range(5):
            u, v = dx - 2.0, dy - 2.0
            if 1.2 <= math.hypot(u, v) <= 2.5:
                c.set(229 + dx, 90 + dy, red[2] if u < 0 else red[1])
    c.set(231, 92, R("earth", 4))
    c.rect(230, 95, 232, 102, red[1])
    c.vline(230, 95, 102, red[3])
    c.rect(233, 99, 235, 100, red[1])
    c.rect(233, 102, 234, 103, red[1])
    c.hline(230, 235, 103, R("darkwood", 1))
    # the paper tag on a string
    c.line(232, 94, 237, 96, R("parchment", 5))
    c.rect(236, 96, 240, 101, R("parchment", 9))
    c.hline(236, 240, 101, R("parchment", 4))
    c.hline(237, 239, 98, R("parchment", 3))


def cauldron(c):
    """The cauldron on three legs over the fire, its brew green and bubbling."""
    cx, top, rx = 186.0, 118, 26.0
    for y in range(top, 144):
        v = (y - top) / 26.0
        half = rx * math.sqrt(max(0.0, 1.0 - (v - 0.25) ** 2 / 0.75 ** 2)) if v > 0.25 else rx
        for x in range(int(cx - half), int(cx + half) + 1):
            u = (x + 0.5 - cx) / half
            t = 3.0 - 2.2 * u + 1.2 * (1 - v) + (noise(x, y, 460) - 0.5)
            i = shade([R("grey", 1), R("grey", 2), R("steel", 1), R("grey", 3), R("steel", 2),
                       R("steel", 3), R("steel", 4)], t, x, y)
            # the fire's glow on its belly
            if v > 0.6 and abs(u) < 0.7:
                i = blend(i, (255, 120, 40), 0.25 * (v - 0.6) / 0.4)
            c.set(x, y, i)
    # the rim and the brew
    for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
        c.set(x, top - 1, R("steel", 5))
        c.set(x, top, R("steel", 2))
    for y in range(top - 5, top - 1):
        for x in range(int(cx - rx), int(cx + rx) + 1):
            u = (x + 0.5 - cx) / rx
            v = (y + 0.5 - (top - 3)) / 3.0
            if u * u + v * v <= 1.0:
                i = R("foliage", 11) if noise(x, y, 461) > 0.5 else R("foliage", 13)
                if u * u + v * v > 0.75:
                    i = R("steel", 3) if v < 0 else R("steel", 6)
                c.set(x, y, i)
    for bx, by in ((176, 115), (190, 116), (198, 114), (183, 114)):
        c.set(bx, by, R("foliage", 15))
        c.set(bx + 1, by, R("foliage", 14))
        c.set(bx, by - 1, R("foliage", 16))
    # the ladle
    c.line(196, 116, 214, 98, R("earth", 6))
    c.line(197, 116, 215, 98, R("earth", 9))
    # legs
    for lx in (164, 206):
        c.vline(lx, 138, 148, R("grey", 2))
        c.vline(lx + 1, 138, 148, R("steel", 3))
    # the fire below: logs and flames
    c.rect(168, 146, 204, 149, R("darkwood", 3))
    c.line(166, 149, 206, 145, R("earth", 5))
    r = rng(462)
    for _ in range(60):
        x = r.randint(170, 202)
        h = r.randint(2, 7)
        for k in range(h):
            i = (R("fire", 8), R("fire", 7), R("fire", 6), R("fire", 5), R("fire", 3))[min(4, k)]
            c.set(x, 146 - k, i)
    # hearth stones
    for x in range(160, 214, 7):
        c.rect(x, 149, x + 5, 152, R("stone", 6))
        c.hline(x, x + 5, 149, R("stone", 9))
        c.hline(x, x + 5, 152, R("stone", 2))


def clover(c):
    """The four-leaf clover in Mirelda's wreath, above her brow on the right."""
    cx, cy = 110, 44
    leaves = ((-2, -2), (2, -2), (-2, 2), (2, 2))
    for dx, dy in leaves:
        for yy in range(-1, 2):
            for xx in range(-1, 2):
                if abs(xx) + abs(yy) > 1 and (xx * dx > 0 or yy * dy > 0):
                    continue
                c.set(cx + dx // 2 + xx + (1 if dx > 0 else 0), cy + dy // 2 + yy + (1 if dy > 0 else 0),
                      R("foliage", 12) if dy < 0 else R("foliage", 10))
    c.set(cx, cy, R("foliage", 6))
    c.set(cx + 1, cy, R("foliage", 15))
    c.set(cx + 3, cy + 3, R("foliage", 7))


MIRELDA_DEFS = f"""<linearGradient id="mi_cloak" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="{C('olive', 3)}"/><stop offset="0.45" stop-color="{C('olive', 5)}"/>
 <stop offset="0.8" stop-color="{C('foliage', 9)}"/><stop offset="1" stop-color="{C('foliage', 6)}"/></linearGradient>
<linearGradient id="mi_robe" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="{C('parchment', 3)}"/><stop offset="0.6" stop-color="{C('parchment', 6)}"/>
 <stop offset="1" stop-color="{C('parchment', 8)}"/></linearGradient>
<radialGradient id="mi_face" cx="0.65" cy="0.45" r="0.7">
 <stop offset="0" stop-color="{C('skin', 7)}"/><stop offset="0.6" stop-color="{C('skin', 5)}"/>
 <stop offset="1" stop-color="{C('skin', 3)}"/></radialGradient>
<linearGradient id="mi_hair" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="{C('grey', 15)}"/><stop offset="1" stop-color="{C('grey', 11)}"/></linearGradient>
"""


def mirelda():
    """Mirelda: a small old woman in a long olive cloak over an undyed robe, a wreath of
    heather and mistletoe on her white hair, a long braid over her shoulder, a sickle of
    brass at her belt, her hand on a knotted staff. She faces the fire (right), lit by it."""
    return f"""<g>
<path d="M84 146 C84 120 86 96 92 80 C96 72 106 70 114 72 C120 80 124 104 124 146 Z" fill="url(#mi_robe)"/>
<path d="M80 148 C80 120 82 92 90 74 C94 66 100 64 106 64 C102 80 98 110 100 148 Z" fill="url(#mi_cloak)"/>
<path d="M118 70 C124 80 128 110 128 148 L116 148 C118 120 118 96 114 78 Z" fill="url(#mi_cloak)"/>
<path d="M92 110 L122 110" stroke="{C('earth', 4)}" stroke-width="2"/>
<path d="M112 111 C116 116 120 116 121 112" stroke="{C('brass', 6)}" stroke-width="1.4" fill="none"/>
<path d="M80 148 L128 148" stroke="{C('olive', 1)}" stroke-width="1"/>
<path d="M86 146 C86 130 88 110 92 96" stroke="{C('olive', 2)}" stroke-width="0.8" fill="none"/>
<path d="M104 64 C110 66 116 68 118 72 C114 76 108 76 104 74 Z" fill="{C('olive', 4)}"/>
<path d="M73 60 L75 148" stroke="{C('earth', 4)}" stroke-width="3"/>
<path d="M72.5 60 L74.5 148" stroke="{C('earth', 8)}" stroke-width="1"/>
<circle cx="73.5" cy="70" r="1.4" fill="{C('earth', 3)}"/><circle cx="74" cy="92" r="1.4" fill="{C('earth', 3)}"/>
<circle cx="74.5" cy="118" r="1.4" fill="{C('earth', 3)}"/>
<ellipse cx="76" cy="96" rx="4" ry="3.2" fill="url(#mi_face)"/>
<path d="M80 94 C84 92 90 90 94 92" stroke="{C('olive', 4)}" stroke-width="4" fill="none" stroke-linecap="round"/>
<path d="M99 62 C96 70 94 84 96 100 C98 96 99 84 101 66 Z" fill="url(#mi_hair)"/>
<path d="M97 72 l2 2 M96 78 l2 2 M96 84 l2 2 M96 90 l2 2" stroke="{C('grey', 8)}" stroke-width="0.6"/>
<ellipse cx="104" cy="58" rx="8" ry="9.5" fill="url(#mi_face)"/>
<path d="M96 54 C96 46 102 43 106 44 C111 45 113 50 112 54 C108 51 102 51 96 56 Z" fill="url(#mi_hair)"/>
<path d="M95 51 C99 47 108 46 113 50" stroke="{C('violet', 5)}" stroke-width="2.4" fill="none"/>
<path d="M95 51 C99 47 108 46 113 50" stroke="{C('foliage', 9)}" stroke-width="0.9" fill="none" stroke-dasharray="1.5 1.5"/>
<circle cx="97" cy="50" r="1" fill="{C('grey', 16)}"/><circle cx="101" cy="47.6" r="1" fill="{C('grey', 16)}"/>
<circle cx="110" cy="48" r="0.9" fill="{C('violet', 7)}"/>
<path d="M106 57.5 l2.6 -0.6" stroke="{C('grey', 2)}" stroke-width="0.9"/>
<path d="M101 57.5 l2 -0.3" stroke="{C('grey', 2)}" stroke-width="0.9"/>
<path d="M110 59 C112 60 112 62 110 63" stroke="{C('skin', 3)}" stroke-width="0.9" fill="none"/>
<path d="M104 64 C106 65 108 65 109 64" stroke="{C('skin', 2)}" stroke-width="0.8" fill="none"/>
<path d="M100 60 l0 2 M108 52 l2 1" stroke="{C('skin', 4)}" stroke-width="0.5"/>
<path d="M114 82 C120 88 124 94 128 96" stroke="{C('olive', 5)}" stroke-width="4.5" fill="none" stroke-linecap="round"/>
<ellipse cx="129" cy="96.5" rx="2.6" ry="2.2" fill="url(#mi_face)"/>
</g>
"""


def scene_canvas(key_there):
    c = Canvas()
    wall(c)
    rafters(c)
    doorway(c)
    floor(c)
    shelf(c)
    herbs(c)
    calendar(c)
    post_and_key(c, key_there)
    cauldron(c)
    return c


def steam():
    out = []
    r = rng(470)
    for k in range(10):
        t = k / 9.0
        x = 184 + 6 * math.sin(t * 6) - 4 * t
        y = 110 - 90 * t
        out.append(f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(3 + 7 * t)}" ry="{f(2 + 4 * t)}" '
                   f'fill="{C("foliage", 14)}" opacity="{f(0.3 - 0.25 * t)}"/>')
    return "\n".join(out) + "\n"


def wreath(c):
    """The top of Mirelda's head on the canvas, over her figure: white hair in the fire's light
    and her wreath of heather and mistletoe. Exact colours in both pictures of the pair, so
    the clover that 205 puts in the wreath changes nothing around it."""
    for y in range(42, 53):
        for x in range(94, 116):
            u = (x + 0.5 - 104.5) / 9.5
            v = (y + 0.5 - 52.0) / 9.0
            if u * u + v * v > 1.0:
                continue
            k = 13 if u < -0.4 else (15 if u < 0.3 else 16)
            i = R("grey", k) if noise(x, y // 2, 480) > 0.25 else R("grey", k - 2)
            c.set(x, y, i)
    for x in range(94, 116):
        yc = 49.5 - 3.2 * math.sin(math.pi * (x - 94) / 21.0)
        for y in (int(yc), int(yc) + 1):
            u = (x + 0.5 - 104.5) / 9.5
            v = (y + 0.5 - 52.0) / 9.0
            if u * u + v * v > 1.0:
                continue
            i = R("violet", 5) if (x + y) % 3 else R("violet", 6)
            if x % 4 == 1:
                i = R("foliage", 9)
            if x % 7 == 3:
                i = R("grey", 16)
            c.set(x, y, i)


def picture(after):
    c = scene_canvas(not after)
    over = Canvas()
    wreath(over)
    if after:
        clover(over)
    note = ("Earth hut: Mirelda by her cauldron, herbs, the calendar of knotted strings, the red "
            "key on its nail." if not after else
            "Earth hut: the nail empty, the four-leaf clover in Mirelda's wreath.")
    return room(c.svg() + steam() + mirelda() + over.svg(), MIRELDA_DEFS, note=note)
