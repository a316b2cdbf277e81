"""The garden ("Garten"): Wenzel's half, east of the clearing. The hut's east wall with his
back door on the left, rows of cabbages and beans behind, a scarecrow with an alarm clock for
a face, Wenzel with his hoe, the raised flower bed in front and the clover patch at the right.
Afternoon sun from the upper left.

216: the bed withered (dry cracked soil, brown stalks, heads hanging), Wenzel sad. 217 embeds
216: the bed in flower on dark wet soil, Wenzel happy.
"""
import math

from kit import C, R, RAMPS, Canvas, f, foliage, foliage_defs, grass, noise, rng, room, shade
import people
import scenery
from scenery import EARTH, fir, log_wall

BED = (118, 120, 240, 153)
CLOVER = (244, 132, 308, 157)
SCARECROW = (256, 40, 296, 118)
WENZEL = (76, 44, 124, 152)       # his figure with its shadow (feet at 100,148)
WENZEL_FEET = (100, 148)
WENZEL_SCALE = 1.05
HUT_WALL = (7, 40, 64, 130)

DEFS = (foliage_defs("ga_leaf", C("foliage", 12), C("foliage", 8), C("foliage", 4))
        + foliage_defs("ga_leafd", C("foliage", 8), C("foliage", 5), C("foliage", 2))
        + f"""<linearGradient id="ga_sky" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="{C('sky', 5)}"/><stop offset="0.7" stop-color="{C('sky', 9)}"/>
 <stop offset="1" stop-color="{C('sky', 11)}"/></linearGradient>
<linearGradient id="ga_hill" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="{C('sky', 8)}"/><stop offset="1" stop-color="{C('foliage', 9)}"/></linearGradient>
<radialGradient id="ga_cloud" cx="0.45" cy="0.4" r="0.6">
 <stop offset="0" stop-color="{C('grey', 16)}"/><stop offset="0.7" stop-color="{C('sky', 11)}"/>
 <stop offset="1" stop-color="{C('sky', 10)}" stop-opacity="0"/></radialGradient>
""")


def background():
    out = ['<rect x="7" y="6" width="306" height="110" fill="url(#ga_sky)"/>']
    r = rng(216)
    for cx, cy, w in ((140, 20, 44), (240, 14, 36), (300, 30, 24)):
        for _ in range(6):
            out.append(f'<ellipse cx="{f(cx + (r.random() - 0.5) * w)}" cy="{f(cy + (r.random() - 0.5) * 5)}" '
                       f'rx="{f(w * (0.22 + r.random() * 0.2))}" ry="{f(3 + r.random() * 3)}" fill="url(#ga_cloud)"/>')
    out.append('<path d="M60 92 Q110 74 170 84 T260 78 T313 86 V112 H60 Z" fill="url(#ga_hill)"/>')
    r = rng(217)
    for k in range(14):
        cx = 70 + k * 18 + r.random() * 8
        out.append(fir(cx, 100 + r.random() * 3, 26 + r.random() * 10, 12 + r.random() * 4, 500 + k,
                       C("foliage", 3), C("foliage", 5), C("foliage", 7)))
    # a hedge at the back of the garden
    out.append(foliage(190, 104, 130, 8, 218, "ga_leaf_l", "ga_leafd_l", n=60, rmin=4, rmax=7,
                       dots=(C("foliage", 13), C("foliage", 14))))
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------------------------------------

def hut_side(c):
    """The hut's east end on the left: log wall under the eaves, Wenzel's green back door."""
    log_wall(c, 7, 48, 62, 128, 95, height=5, tone=-0.5)
    scenery.log_ends(c, 61, 49, 128, 5, 3)
    # the eaves slanting down into the picture, shingles' ends
    for y in range(36, 52):
        for x in range(7, 72):
            edge = 36 + (x - 7) * 0.22
            if y >= edge:
                c.set(x, y, R("earth", 5 + (x // 5) % 3) if y < 50 else R("darkwood", 2))
    for x in range(7, 72):
        c.set(x, int(36 + (x - 7) * 0.22), R("earth", 11))
    c.hline(7, 66, 52, R("darkwood", 3))
    # the back door and its step
    x1, y1, x2, y2 = 28, 96, 46, 128
    c.rect(x1 - 2, y1 - 2, x2 + 2, y2, R("earth", 5))
    scenery.planks(c, x1, y1, x2, y2, 96, width=5, ramp=[R("foliage", k) for k in (5, 6, 7, 8, 9, 10)])
    c.rect(x1 + 2, y1 + 15, x1 + 3, y1 + 16, R("brass", 6))
    c.rect(x1 - 3, 128, x2 + 3, 130, R("stone", 7))
    c.hline(x1 - 3, x2 + 3, 128, R("stone", 9))
    # a watering can's ghost: only the hook on the wall where a bucket used to hang
    c.vline(52, 92, 95, R("steel", 3))
    c.hline(52, 54, 95, R("steel", 3))
    c.set(54, 94, R("steel", 3))
    # a rake leaning on the wall
    c.line(16, 128, 20, 74, R("earth", 9))
    c.line(17, 128, 21, 74, R("earth", 6))
    c.hline(15, 26, 74, R("steel", 4))
    for x in range(15, 27, 2):
        c.vline(x, 75, 77, R("steel", 3))


def ground(c):
    def skip(x, y):
        return y < 112

    grass(c, 7, 110, 312, 158, 97, tone=lambda y: 6.5 + 4.0 * max(0, y - 112) / 46.0, skip=skip)
    # the beaten path from the back door to the bed
    for y in range(129, 159):
        for x in range(7, 130):
            mid = 37 + (y - 129) * 2.2
            if abs(x - mid) < 8 + (y - 129) * 0.3:
                t = 9.5 + (noise(x // 2, y, 98) - 0.5) * 1.8
                c.set(x, y, shade(EARTH, t, x, y))


def vegetables(c):
    """Two rows of cabbages and a row of beans on poles, a little tired but alive."""
    r = rng(99)
    for y0, x0, x1 in ((116, 130, 250), (124, 130, 256)):
        for y in range(y0, y0 + 3):
            for x in range(x0, x1):
                c.set(x, y, R("earth", 5) if noise(x, y, 102) > 0.3 else R("earth", 4))
    for row, (y0, n, x0, step) in enumerate(((114, 7, 134, 18), (121, 7, 138, 18))):
        for k in range(n):
            cx = x0 + k * step + r.randint(-2, 2)
            if 250 < cx < 300 and row == 0:
                continue
            rx, ry = 4.5 + row, 3.0 + row * 0.6
            for y in range(int(y0 - ry) - 1, int(y0 + ry) + 2):
                for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                    d = math.hypot((x + 0.5 - cx) / rx, (y + 0.5 - y0) / ry)
                    if d <= 1:
                        t = 6.0 - d * 3 - (x - cx) * 0.2 + (noise(x, y, 100) - 0.5) * 1.2
                        i = shade([R("water", k) for k in (3, 4, 5, 6, 7, 8, 9)], t, x, y)
                        if d < 0.35:
                            i = R("olive", 7)
                        c.set(x, y, i)
            c.hline(int(cx - rx), int(cx + rx), int(y0 + ry) + 1, R("foliage", 3))
    # bean poles with their tendrils
    for k, px in enumerate(range(198, 246, 8)):
        top = 76 + (k % 2) * 3
        c.vline(px, top, 118, R("earth", 8))
        c.vline(px + 1, top, 118, R("earth", 5))
        for y in range(top + 4, 117):
            if noise(px, y // 2, 101) > 0.35:
                dx = int(2.5 * math.sin(y * 0.6 + k))
                c.set(px + dx, y, R("foliage", 7 + (y % 3)))
                if y % 5 == 0:
                    c.set(px + dx + 1, y, R("foliage", 11))
                if y % 9 == 0:
                    c.set(px + dx - 1, y + 1, R("grey", 16))


def scarecrow(c):
    """A scarecrow in a patched coat, with an old alarm clock for a head whose hands go round
    the wrong way."""
    x1, y1, x2, y2 = SCARECROW
    cx = 276
    c.vline(cx, 58, 118, R("earth", 7))
    c.vline(cx + 1, 58, 118, R("earth", 4))
    c.hline(258, 294, 68, R("earth", 8))
    c.hline(258, 294, 69, R("earth", 5))
    # the coat hanging from the cross bar, patched, straw at the cuffs
    for y in range(66, 100):
        half = 9 + (y - 66) * 0.12
        for x in range(int(cx - half), int(cx + half) + 2):
            t = 5.5 - (x - (cx - half)) / (2 * half) * 3
            i = shade([R("olive", k) for k in (2, 3, 4, 5, 6)], t, x, y)
            if 270 <= x <= 274 and 76 <= y <= 82:
                i = R("red", 5) if (x + y) % 3 else R("red", 4)
            if 279 <= x <= 283 and 86 <= y <= 91:
                i = R("sky", 4) if (x + y) % 3 else R("sky", 3)
            c.set(x, y, i)
    for side in (-1, 1):
        for y in range(66, 72):
            for k in range(9):
                c.set(cx + side * (10 + k), y, R("olive", 4 if y < 69 else 3))
        for k in range(4):
            c.line(cx + side * 19, 70, cx + side * (21 + k % 2), 74 + k, R("ochre", 6 + k % 2))
    for k in range(6):
        c.line(cx - 6 + 2 * k, 100, cx - 7 + 2 * k + (k % 2), 104, R("ochre", 5 + k % 3))
    # the clock face, two bells, the hands
    fx, fy = cx + 0.5, 57.5
    for y in range(47, 69):
        for x in range(cx - 11, cx + 13):
            d = math.hypot(x + 0.5 - fx, y + 0.5 - fy)
            if d <= 8.5:
                c.set(x, y, R("brass", 4) if d > 7.0 else (R("parchment", 10) if d < 5 else R("parchment", 9)))
    for a in range(12):
        ang = a * math.pi / 6
        c.set(int(fx + 5.6 * math.cos(ang)), int(fy + 5.6 * math.sin(ang)), R("grey", 3))
    c.line(cx, 57, cx - 3, 53, R("grey", 1))
    c.line(cx, 57, cx + 2, 61, R("red", 5))
    for bx in (cx - 7, cx + 6):
        c.ellipse(bx + 0.5, 47.5, 3.2, 2.4, R("brass", 5))
        c.hline(bx - 2, bx + 2, 46, R("brass", 7))
    c.vline(cx, 44, 47, R("brass", 3))
    # the hat on top of it all
    c.rect(cx - 9, 42, cx + 10, 43, R("earth", 4))
    c.rect(cx - 5, 36, cx + 6, 41, R("earth", 5))
    c.hline(cx - 5, cx + 6, 36, R("earth", 8))
    # a crow on the bar, not scared at all
    for px, py in ((289, 65), (290, 64), (291, 64), (292, 65), (290, 66), (291, 66), (293, 64), (288, 66)):
        c.set(px, py, R("grey", 1))
    c.set(293, 65, R("ochre", 6))


# ---------------------------------------------------------------------------------------------
# The flower bed.

def in_bed(x, y):
    x1, y1, x2, y2 = BED
    if not (124 <= y <= 150):
        return False
    t = (y - 124) / 26.0
    return 124 - 6 * t <= x <= 234 + 6 * t


def bed(c, blooming):
    # the wooden border of the raised bed
    for y in range(120, 154):
        t = (y - 120) / 34.0
        left, right = 121 - 7 * t, 237 + 7 * t
        for x in range(int(left), int(right) + 1):
            if in_bed(x, y):
                continue
            if y > 150:
                c.set(x, y, R("earth", 6) if y == 151 else (R("earth", 9) if y < 153 else R("darkwood", 2)))
            elif y < 124:
                c.set(x, y, R("earth", 12) if y == 120 else R("earth", 10))
            else:
                c.set(x, y, R("earth", 10) if x < 180 else R("earth", 7))
    for y in range(124, 151):
        for x in range(110, 250):
            if not in_bed(x, y):
                continue
            if blooming:
                t = 3.0 + (noise(x // 2, y, 110) - 0.5) * 2.0 + (y - 124) / 26.0
                i = shade([R("earth", k) for k in (2, 3, 4, 5, 6)], t, x, y)
            else:
                t = 11.0 + (noise(x // 2, y, 111) - 0.5) * 2.0
                i = shade(EARTH, t, x, y)
                # cracks in the dry soil
                if noise(x // 3 + y // 4, y // 2, 112) > 0.86 or noise(x, y // 3, 113) > 0.94:
                    i = R("earth", 5)
            c.set(x, y, i)
    r = rng(114)
    plants = [(128 + k * 8.6 + r.uniform(-2, 2), 126 + (k % 3) * 6 + r.uniform(-1, 1)) for k in range(13)]
    plants += [(131 + k * 9.2 + r.uniform(-2, 2), 136 + ((k + 1) % 3) * 4) for k in range(12)]
    for n, (px, py) in enumerate(plants):
        px, base = int(px), int(py) + 6
        if not in_bed(px, base):
            continue
        h = 12 + (n * 7) % 7
        if blooming:
            # an upright stalk, leaves, a flower head in one of five colours
            for y in range(base - h, base + 1):
                c.set(px, y, R("foliage", 9 if y % 3 else 7))
            for ly, d in ((base - 4, -1), (base - 7, 1), (base - 10, -1)):
                c.set(px + d, ly, R("foliage", 11))
                c.set(px + 2 * d, ly - 1, R("foliage", 12))
                c.set(px + d, ly - 1, R("foliage", 9))
            col = (("red", 8, 5), ("ochre", 7, 5), ("violet", 6, 4), ("grey", 16, 13), ("dusk", 6, 4))[n % 5]
            hy = base - h - 2
            for dx in range(-2, 3):
                for dy in range(-2, 3):
                    if abs(dx) + abs(dy) <= 2 + (n % 2) and not (abs(dx) == 2 and abs(dy) == 2):
                        c.set(px + dx, hy + dy, R(col[0], col[1] if dy + dx <= 0 else col[2]))
            c.set(px, hy, R("ochre", 8) if col[0] != "ochre" else R("earth", 5))
        else:
            # a brown stalk bent over, its dead head hanging down to the soil
            bend = 1 if n % 2 else -1
            top = base - h + 2
            for y in range(top, base + 1):
                c.set(px, y, R("olive", 3) if y % 2 else R("earth", 5))
            for k in range(4):
                c.set(px + bend * k, top - (1 if k < 2 else 0) + (k // 2), R("earth", 5))
            hx, hy = px + bend * 4, top + 2
            for dx, dy in ((0, 0), (0, 1), (bend, 1), (0, 2), (-bend, 1), (0, 3), (bend, 2)):
                c.set(hx + dx, hy + dy, R("earth", 3) if dy >= 2 else R("olive", 3))
            for k, (dx, dy) in enumerate(((-1, -3), (-2, -2), (1, -6), (2, -5))):
                c.set(px + dx * bend, base + dy, R("olive", 2 + k % 2))
    if blooming:
        # a bumblebee
        c.rect(200, 120, 202, 121, R("ochre", 7))
        c.set(201, 120, R("grey", 1))
        c.set(203, 121, R("grey", 1))
        c.set(200, 119, R("grey", 16))
        c.set(202, 119, R("grey", 16))


# ---------------------------------------------------------------------------------------------
# The clover patch: dense trefoils, white clover heads, and a few with four leaves.

def clover(c):
    x1, y1, x2, y2 = CLOVER
    for y in range(y1, y2 + 1):
        for x in range(x1, x2 + 1):
            d = math.hypot((x + 0.5 - 276) / 33.0, (y + 0.5 - 145) / 13.5)
            if d > 1 + (noise(x // 2, y // 2, 120) - 0.5) * 0.25:
                continue
            c.set(x, y, R("foliage", 7) if noise(x, y, 121) > 0.3 else R("foliage", 6))
    r = rng(122)
    leaf = lambda k: R("foliage", k)
    for n in range(120):
        cx, cy = r.randint(x1 + 3, x2 - 3), r.randint(y1 + 3, y2 - 2)
        if math.hypot((cx - 276) / 31.0, (cy - 145) / 12.0) > 1:
            continue
        four = n % 11 == 3
        tone = 14 if four else 10 + (n % 3)
        petals = ((-1, 0), (1, 0), (0, -1), (0, 1)) if four else ((-1, 0), (1, 0), (0, -1))
        for dx, dy in petals:
            c.set(cx + dx, cy + dy, leaf(tone + 1 if dy < 0 else tone))
        c.set(cx, cy, leaf(tone - 3))
        if not four and n % 7 == 0:
            c.set(cx, cy - 2, R("grey", 16))
            c.set(cx + 1, cy - 2, R("grey", 13))
            c.set(cx, cy - 3, R("grey", 15))


def scene(blooming):
    c = Canvas()
    ground(c)
    hut_side(c)
    vegetables(c)
    scarecrow(c)
    bed(c, blooming)
    clover(c)
    return c


def figure(blooming):
    return people.wenzel(WENZEL_FEET[0], WENZEL_FEET[1], WENZEL_SCALE, "happy" if blooming else "sad")


def base_picture():
    return room(background() + scene(False).svg() + figure(False), DEFS + people.DEFS,
                note="Garden: Wenzel sad by his withered flower bed, the clover patch, the "
                "scarecrow.")


def bloom_picture():
    base, state = scene(False), scene(True)
    boxes = scenery.changed_boxes(base, state)
    boxes.append(WENZEL)
    # behind Wenzel's head lie the sky and the hedge: drawn again inside his box first
    x1, y1, x2, y2 = WENZEL
    clip = (f'<clipPath id="ga_wbox"><rect x="{x1}" y="{y1}" width="{x2 - x1 + 1}" '
            f'height="{y2 - y1 + 1}"/></clipPath>\n')
    layers = (f'<g clip-path="url(#ga_wbox)">\n{background()}</g>\n'
              + scenery.patch(base, state, boxes).svg() + figure(True))
    return scenery.over_base("216", layers, DEFS + people.DEFS + clip,
                             note="Garden: the flower bed in bloom, Wenzel happy.")
