"""The clearing ("Lichtung"), where FOLGA4 starts: the settlers' log hut in a clearing of the
fir wood, split down the middle by a chalk line from the ridge over the doorstep and across
the well to the front; Jost's half on the left (the tin chimney with its cogwheel vane, the
door with tin patches, scrap, the woodpile with the knotty log), Wenzel's on the right (the
stone chimney, the green door with its wreath, flower pots, the wattle fence of his garden).
Morning sun from the upper left.

210 is the base: the chalk line drawn, the log whole. 211 has the line wiped away, 212 the
log split open (its hollow empty), 213 both; 218 is 211 with the two settlers shaking hands
across the well. 211, 212, 213 and 218 embed 210 and paint only what changes.
"""
import math

from kit import (C, R, RAMPS, Canvas, f, foliage, foliage_defs, grass, noise, rng, room,
                 shade, stone_wall)
import people
import scenery
from scenery import EARTH, chalk, fir, log_ends, log_wall, shingles

# Where things are (pixels, corners included); the program's rectangles are these in mouse
# units (x twice).
HUT = (92, 50, 228, 128)          # walls x 96..224 y 82..128, the roof from the ridge at y 50
JOST_DOOR = (116, 100, 132, 128)
WENZEL_DOOR = (188, 100, 204, 128)
WELL = (142, 100, 180, 148)
WOODPILE = (14, 88, 88, 134)
LOG = (34, 132, 80, 153)          # the knotty log lying in front of the woodpile
CHALK_X = 160

DEFS = (foliage_defs("cl_leaf", C("foliage", 12), C("foliage", 8), C("foliage", 4))
        + foliage_defs("cl_leafd", C("foliage", 8), C("foliage", 5), C("foliage", 2))
        + f"""<linearGradient id="cl_sky" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="{C('sky', 4)}"/><stop offset="0.6" stop-color="{C('sky', 8)}"/>
 <stop offset="1" stop-color="{C('sky', 10)}"/></linearGradient>
<linearGradient id="cl_far" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="{C('foliage', 5)}"/><stop offset="1" stop-color="{C('foliage', 3)}"/></linearGradient>
<radialGradient id="cl_cloud" cx="0.45" cy="0.4" r="0.6">
 <stop offset="0" stop-color="{C('grey', 16)}"/><stop offset="0.7" stop-color="{C('sky', 11)}"/>
 <stop offset="1" stop-color="{C('sky', 10)}" stop-opacity="0"/></radialGradient>
<radialGradient id="cl_smoke" cx="0.5" cy="0.5" r="0.5">
 <stop offset="0" stop-color="{C('grey', 12)}" stop-opacity="0.8"/>
 <stop offset="1" stop-color="{C('grey', 12)}" stop-opacity="0"/></radialGradient>
<radialGradient id="cl_smoke2" cx="0.5" cy="0.5" r="0.5">
 <stop offset="0" stop-color="{C('grey', 15)}" stop-opacity="0.85"/>
 <stop offset="1" stop-color="{C('grey', 15)}" stop-opacity="0"/></radialGradient>
<radialGradient id="cl_sun" cx="0.5" cy="0.5" r="0.5">
 <stop offset="0" stop-color="{C('parchment', 10)}" stop-opacity="0.9"/>
 <stop offset="1" stop-color="{C('sky', 10)}" stop-opacity="0"/></radialGradient>
""")


# ---------------------------------------------------------------------------------------------
# Vector background: the sky, the wood all round, smoke from both chimneys.

def background():
    out = ['<rect x="7" y="6" width="306" height="120" fill="url(#cl_sky)"/>',
           '<circle cx="36" cy="20" r="26" fill="url(#cl_sun)"/>']
    r = rng(210)
    for cx, cy, w in ((96, 18, 40), (250, 24, 46), (180, 12, 26)):
        for _ in range(6):
            out.append(f'<ellipse cx="{f(cx + (r.random() - 0.5) * w)}" cy="{f(cy + (r.random() - 0.5) * 5)}" '
                       f'rx="{f(w * (0.22 + r.random() * 0.2))}" ry="{f(3 + r.random() * 3)}" fill="url(#cl_cloud)"/>')
    # the far edge of the wood, a dark band of treetops
    d = "M7 80 " + " ".join(f"L{x} {f(74 + 6 * math.sin(x * 0.21) + 4 * math.sin(x * 0.07 + 1))}"
                            for x in range(7, 314, 6)) + " L313 118 L7 118 Z"
    out.append(f'<path d="{d}" fill="url(#cl_far)"/>')
    # firs in two rows, the nearer ones larger and darker
    r = rng(211)
    for k in range(22):
        cx = 7 + k * 14.5 + r.random() * 6
        out.append(fir(cx, 104 + r.random() * 4, 38 + r.random() * 14, 16 + r.random() * 5, 300 + k,
                       C("foliage", 2), C("foliage", 4), C("foliage", 6)))
    for cx, h, w, s in ((14, 86, 30, 1), (46, 70, 26, 2), (262, 74, 28, 3), (300, 92, 34, 4),
                        (78, 52, 20, 5), (238, 56, 20, 6)):
        out.append(fir(cx, 116, h, w, 400 + s, C("foliage", 1), C("foliage", 3), C("foliage", 6)))
    # a birch-like broadleaf behind Wenzel's fence
    out.append(f'<path d="M252 112 L253 76" stroke="{C("earth", 5)}" stroke-width="3"/>')
    out.append(foliage(254, 66, 20, 16, 212, "cl_leaf_l", "cl_leafd_l", n=30, rmin=4, rmax=7,
                       dots=(C("foliage", 13), C("foliage", 15))))
    # smoke: grey and fitful from Jost's stovepipe, pale and even from Wenzel's chimney
    for k, (x, y, rr) in enumerate(((114, 30, 4), (111, 23, 5), (115, 15, 6), (110, 8, 7))):
        out.append(f'<circle cx="{x}" cy="{y}" r="{rr}" fill="url(#cl_smoke)"/>')
    for k, (x, y, rr) in enumerate(((206, 36, 4), (209, 29, 5), (213, 21, 6), (218, 13, 7))):
        out.append(f'<circle cx="{x}" cy="{y}" r="{rr}" fill="url(#cl_smoke2)"/>')
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------------------------------------
# The hut (canvas).

RIDGE_Y, EAVE_Y = 50, 82


def in_roof(x, y):
    if y < RIDGE_Y or y > EAVE_Y:
        return False
    t = (y - RIDGE_Y) / float(EAVE_Y - RIDGE_Y)
    return 108 - 22 * t - 0.5 <= x <= 212 + 22 * t + 0.5


def hut(c):
    log_wall(c, 96, 82, 224, 128, 21, height=5)
    log_ends(c, 92, 83, 128, 5, 1)
    log_ends(c, 223, 83, 128, 5, 2)
    # the shade under the eaves
    for x in range(96, 225):
        for y in range(82, 87):
            i = c.get(x, y)
            if i is not None and (y < 85 or (x + y) % 2 == 0):
                c.set(x, y, R("darkwood", 2 if y < 84 else 4))
    # the roof: shingles, the ridge board, the eaves' edge
    shingles(c, in_roof, RIDGE_Y + 1, EAVE_Y, 22)
    c.hline(107, 213, RIDGE_Y, R("earth", 11))
    c.hline(106, 214, RIDGE_Y + 1, R("earth", 6))
    for y in range(RIDGE_Y, EAVE_Y + 1):
        t = (y - RIDGE_Y) / float(EAVE_Y - RIDGE_Y)
        c.set(int(round(108 - 22 * t)), y, R("earth", 12))
        c.set(int(round(212 + 22 * t)), y, R("darkwood", 2))
    c.hline(85, 235, EAVE_Y + 1, R("darkwood", 2))
    c.hline(86, 234, EAVE_Y, R("earth", 9))
    # moss on Wenzel's half of the roof, a patch of tin on Jost's
    for y in range(RIDGE_Y + 4, EAVE_Y):
        for x in range(164, 236):
            if in_roof(x, y) and noise(x // 3, y // 2, 23) + 0.3 * (y - RIDGE_Y) / 32.0 > 0.86:
                c.set(x, y, R("olive", 4) if noise(x, y, 24) > 0.4 else R("foliage", 6))
    c.rect(122, 60, 134, 67, lambda x, y: R("steel", 4 if (x + y) % 5 else 3))
    c.hline(122, 134, 60, R("steel", 6))
    c.hline(122, 134, 67, R("steel", 2))
    for x in (123, 133):
        for y in (61, 66):
            c.set(x, y, R("steel", 8))
    chimneys(c)
    windows(c)
    jost_door(c)
    wenzel_door(c)
    # a step of flat stones before each door
    for x1, x2 in ((113, 135), (185, 207)):
        c.rect(x1, 128, x2, 130, R("stone", 6))
        c.hline(x1, x2, 128, R("stone", 9))
        c.hline(x1, x2, 130, R("stone", 3))
    # the foot of the walls in shadow
    c.hline(92, 228, 129, R("darkwood", 2))


def chimneys(c):
    # Jost's: a stovepipe of tin with a conical hat and a cogwheel for a vane
    for y in range(34, 63):
        for x in range(111, 118):
            t = 6.5 - (x - 111) * 0.9 + (0.6 if (y - 34) % 8 == 0 else 0)
            c.set(x, y, shade(RAMPS["steel"], t, x, y))
    for y in (42, 50):
        c.hline(111, 117, y, R("steel", 2))
    c.rect(109, 31, 119, 33, R("steel", 4))
    c.hline(110, 118, 31, R("steel", 7))
    c.hline(112, 116, 30, R("steel", 5))
    c.vline(114, 23, 29, R("steel", 2))
    for a in range(8):
        ang = a * math.pi / 4
        c.set(114 + round(3.4 * math.cos(ang)), 21 + round(3.4 * math.sin(ang)), R("brass", 5))
    c.ellipse(114.5, 21.5, 2.6, 2.6, R("brass", 6))
    c.set(114, 21, R("brass", 2))
    c.set(113, 20, R("brass", 8))
    # Wenzel's: fieldstones, a little crooked, a slate on top
    stone_wall(c, 200, 40, 211, 66, 25, [[R("stone", k) for k in (5, 6, 7, 8, 9)],
                                         [R("earth", k) for k in (8, 9, 10, 11, 12)]],
               R("stone", 4), course=(4, 5), width=(5, 7))
    for y in range(40, 67):
        c.set(211, y, R("stone", 3))
        c.set(210, y, R("stone", 5) if y % 2 else c.get(210, y))
    c.rect(198, 37, 213, 39, R("stone", 5))
    c.hline(198, 213, 37, R("stone", 9))
    c.hline(199, 212, 39, R("stone", 2))


def windows(c):
    for wx1, flowers in ((100, False), (210, True)):
        wx2, wy1, wy2 = wx1 + 11, 91, 102
        c.rect(wx1 - 1, wy1 - 1, wx2 + 1, wy2 + 1, R("earth", 4))
        for y in range(wy1, wy2 + 1):
            for x in range(wx1, wx2 + 1):
                t = 0.5 + 2.2 * (y - wy1) / 11.0
                i = shade([R("night", 4), R("night", 6), R("deepblue", 5), R("deepblue", 7)], t, x, y)
                if (x - wx1) + (y - wy1) < 5:
                    i = R("sky", 7)
                c.set(x, y, i)
        c.vline(wx1 + 5, wy1, wy2, R("earth", 9))
        c.hline(wx1, wx2, wy1 + 5, R("earth", 9))
        c.hline(wx1 - 2, wx2 + 2, wy1 - 2, R("earth", 11))
        c.hline(wx1 - 2, wx2 + 2, wy2 + 2, R("earth", 7))
        if flowers:
            c.rect(wx1 - 1, wy2 + 3, wx2 + 1, wy2 + 5, R("earth", 6))
            c.hline(wx1 - 1, wx2 + 1, wy2 + 3, R("earth", 10))
            for x in range(wx1, wx2 + 1):
                c.set(x, wy2 + 2, R("foliage", 9 if x % 2 else 7))
                if x % 3 == 0:
                    c.set(x, wy2 + 1, (R("red", 7), R("ochre", 7), R("violet", 6))[x % 3 + (x // 3) % 2])
        else:
            # Jost's pane cracked and mended with a strip of tape
            c.line(wx1 + 7, wy1 + 1, wx1 + 10, wy1 + 4, R("grey", 12))
            c.line(wx1 + 2, wy1 + 7, wx1 + 4, wy1 + 10, R("parchment", 7))
            c.line(wx1 + 3, wy1 + 7, wx1 + 5, wy1 + 10, R("parchment", 6))


def jost_door(c):
    x1, y1, x2, y2 = JOST_DOOR
    c.rect(x1 - 2, y1 - 2, x2 + 2, y2, R("earth", 5))
    c.hline(x1 - 2, x2 + 2, y1 - 2, R("earth", 10))
    scenery.planks(c, x1, y1, x2, y2, 31, width=4,
                   ramp=[R("earth", k) for k in (4, 5, 6, 7, 8, 9)])
    # tin patches riveted on, a cogwheel sign over the door
    for px, py, w, h in ((x1 + 1, y1 + 4, 7, 6), (x1 + 8, y1 + 17, 7, 5)):
        c.rect(px, py, px + w, py + h, lambda x, y: R("steel", 5 if (x + 2 * y) % 7 else 4))
        c.hline(px, px + w, py, R("steel", 6))
        c.hline(px, px + w, py + h, R("steel", 3))
        for rx, ry in ((px, py), (px + w, py), (px, py + h), (px + w, py + h)):
            c.set(rx, ry, R("steel", 2))
    c.rect(x2 - 4, y1 + 13, x2 - 2, y1 + 14, R("steel", 2))
    c.set(x2 - 3, y1 + 13, R("brass", 6))
    cx, cy = (x1 + x2) / 2.0, y1 - 8
    c.rect(int(cx) - 6, int(cy) - 4, int(cx) + 6, int(cy) + 4, R("darkwood", 4))
    c.rect(int(cx) - 5, int(cy) - 3, int(cx) + 5, int(cy) + 3, R("earth", 9))
    for a in range(8):
        ang = a * math.pi / 4
        c.set(int(cx) + round(2.6 * math.cos(ang)), int(cy) + round(2.6 * math.sin(ang)), R("steel", 3))
    c.ellipse(cx + 0.5, cy + 0.5, 1.8, 1.8, R("steel", 4))
    c.set(int(cx), int(cy), R("earth", 9))


def wenzel_door(c):
    x1, y1, x2, y2 = WENZEL_DOOR
    c.rect(x1 - 2, y1 - 2, x2 + 2, y2, R("earth", 5))
    c.hline(x1 - 2, x2 + 2, y1 - 2, R("earth", 10))
    scenery.planks(c, x1, y1, x2, y2, 32, width=4,
                   ramp=[R("foliage", k) for k in (5, 6, 7, 8, 9, 10)])
    c.hline(x1, x2, y1 + 6, R("foliage", 4))
    c.hline(x1, x2, y2 - 6, R("foliage", 4))
    c.rect(x1 + 2, y1 + 14, x1 + 3, y1 + 15, R("brass", 6))
    # the wreath of dried flowers
    cx, cy = (x1 + x2) / 2.0 + 0.5, y1 + 6.5
    for a in range(24):
        ang = a * math.pi / 12
        x, y = int(cx + 4.2 * math.cos(ang)), int(cy + 4.2 * math.sin(ang))
        c.set(x, y, R("olive", 4 + a % 3))
        if a % 4 == 0:
            c.set(x, y, (R("red", 6), R("ochre", 6), R("violet", 6))[a // 4 % 3])
    c.set(int(cx), int(cy) - 4, R("red", 8))


# ---------------------------------------------------------------------------------------------
# The well in front of the hut, on the chalk line.

def well(c):
    x1, y1, x2, y2 = WELL
    # posts
    for px in (147, 172):
        c.rect(px, 111, px + 2, 128, lambda x, y, px=px: R("earth", 10 if x == px else 6))
    # the little gable roof: shingles on a triangle, its dark underside
    for y in range(95, 111):
        half = (y - 95) * 1.35 + 0.5
        for x in range(int(160 - half), int(160 + half) + 1):
            edge = abs(x + 0.5 - 160) > half - 1.2
            course = (y - 95) // 3
            seam = (y - 95) % 3 == 2 or (x + course * 2) % 5 == 0
            k = 9 if x < 160 else 6
            if edge:
                i = R("earth", 12) if x < 160 else R("darkwood", 2)
            elif seam:
                i = R("earth", k - 3)
            else:
                i = R("earth", k) if noise(x, y, 28) > 0.2 else R("earth", k - 1)
            c.set(x, y, i)
    c.hline(139, 181, 111, R("darkwood", 2))
    c.hline(141, 179, 112, R("darkwood", 3))
    # the axle, the rope, the hook (no bucket), the crank on the right
    c.hline(149, 171, 114, R("earth", 6))
    c.hline(149, 171, 113, R("earth", 11))
    for x in range(154, 166):
        if x % 2:
            c.set(x, 113, R("parchment", 5))
            c.set(x, 114, R("parchment", 3))
    c.vline(158, 115, 121, R("parchment", 4))
    c.set(157, 122, R("steel", 4))
    c.set(158, 123, R("steel", 4))
    c.set(159, 122, R("steel", 5))
    c.hline(173, 177, 114, R("steel", 3))
    c.vline(177, 114, 120, R("steel", 4))
    c.rect(176, 120, 179, 121, R("earth", 8))
    # the stone ring: the rim as an ellipse, the shaft dark, the drum of stones
    stone = [[R("stone", k) for k in (4, 5, 6, 7, 8, 9, 10)], [R("stone", k) for k in (3, 5, 6, 7, 8, 9)]]
    ring = lambda x, y: abs(x + 0.5 - 160) <= 15.5 - max(0, y - 140) * 0.2
    stone_wall(c, 145, 127, 175, 147, 26, stone, R("stone", 2), course=(4, 5), width=(5, 8),
               inside=ring)
    for y in range(123, 130):
        for x in range(143, 178):
            u = (x + 0.5 - 160) / 16.0
            v = (y + 0.5 - 126.5) / 3.6
            d = u * u + v * v
            if d <= 1.0:
                if d > 0.55:
                    c.set(x, y, R("stone", 10) if y < 126.5 else R("stone", 7))
                else:
                    c.set(x, y, R("night", 1) if noise(x, y, 27) > 0.2 else R("water", 2))
    # the drum's shade on the right, the sun on the left
    for y in range(128, 148):
        for x in range(170, 178):
            i = c.get(x, y)
            if i is not None and (x + y) % 2 == 0:
                c.set(x, y, R("stone", 3))


# ---------------------------------------------------------------------------------------------
# The woodpile with its lean-to, the chopping block, the knotty log.

def woodpile(c):
    x1, y1, x2, y2 = WOODPILE
    # the lean-to: two posts and a slanting board roof
    for px in (16, 84):
        c.rect(px, 94, px + 2, 134, lambda x, y, px=px: R("earth", 9 if x == px else 5))
    for y in range(88, 96):
        for x in range(12, 92):
            top = 88 + (x - 12) * 0.04
            if y >= top:
                c.set(x, y, R("earth", 6 if (x // 5) % 2 else 7) if y < 95 else R("darkwood", 2))
    c.hline(12, 91, 88, R("earth", 11))
    # the logs' round ends, stacked between the posts
    r = rng(41)
    for row in range(7):
        cy = 130 - row * 5.2
        for k in range(12):
            cx = 21 + k * 5.6 + (2.8 if row % 2 else 0) + r.uniform(-0.6, 0.6)
            if cx > 82:
                continue
            rad = 2.6 + r.random() * 0.5
            for y in range(int(cy - rad) - 1, int(cy + rad) + 2):
                for x in range(int(cx - rad) - 1, int(cx + rad) + 2):
                    d = math.hypot(x + 0.5 - cx, y + 0.5 - cy) / rad
                    if d > 1:
                        continue
                    if d > 0.8:
                        i = R("earth", 5)
                    elif d > 0.4:
                        i = R("earth", 14) if noise(x, y, 42) > 0.3 else R("earth", 12)
                    else:
                        i = R("earth", 11)
                    # the ends under the roof lie in its shade
                    if row >= 5 and (x + y) % 2 == 0:
                        i = R("earth", max(4, EARTH_INDEX[i] - 3))
                    c.set(x, y, i)
            c.set(int(cx), int(cy), R("earth", 8))
    for x in range(18, 84):
        c.set(x, 134, R("darkwood", 2))
        c.set(x, 96, R("darkwood", 3))


EARTH_INDEX = {R("earth", k): k for k in range(1, 17)}


def in_log(x, y):
    """The knotty log lying in front of the woodpile, its cut end towards the viewer right."""
    cx1, cx2, cy, rad = 40, 74, 143.0, 8.0
    if cx1 <= x <= cx2 and abs(y + 0.5 - cy) <= rad:
        return True
    return False


def knotty_log(c):
    x1, y1, x2, y2 = LOG
    # the body: rough bark, bulging with knots, lit from the upper left
    for y in range(134, 153):
        for x in range(38, 76):
            bulge = 1.2 * math.sin(x * 0.45) + 0.8 * math.sin(x * 0.9 + 1)
            top, bottom = 135.5 - bulge * 0.6, 151.0 + bulge * 0.3
            if not (top <= y <= bottom) or x > 73:
                continue
            u = (y - top) / (bottom - top)
            t = 9.0 - 6.5 * u + (noise(x // 2, y, 43) - 0.5) * 2.2
            if noise(x // 3, y // 2, 44) > 0.78:
                t -= 3
            c.set(x, y, shade(EARTH, t, x, y))
    # the knots: dark whorls with a light rim
    for kx, ky, kr in ((46, 139, 2.4), (57, 146, 2.8), (66, 138, 2.0), (51, 149, 1.6)):
        for y in range(int(ky - kr) - 1, int(ky + kr) + 2):
            for x in range(int(kx - kr) - 1, int(kx + kr) + 2):
                d = math.hypot(x + 0.5 - kx, (y + 0.5 - ky) * 1.2) / kr
                if d <= 1:
                    c.set(x, y, R("earth", 12) if d > 0.75 else (R("darkwood", 3) if d < 0.4 else R("earth", 4)))
    # the cut end: an ellipse of pale wood with its rings, and a dark hollow's mouth knot
    ex, ey, erx, ery = 73.5, 143.0, 4.2, 8.4
    for y in range(134, 153):
        for x in range(68, 80):
            d = math.hypot((x + 0.5 - ex) / erx, (y + 0.5 - ey) / ery)
            if d > 1:
                continue
            ring_k = int(d * 5)
            i = (R("earth", 15), R("earth", 13), R("earth", 14), R("earth", 12), R("earth", 9))[min(ring_k, 4)]
            if d > 0.9:
                i = R("earth", 6)
            c.set(x, y, i)
    c.set(73, 142, R("earth", 8))
    c.set(74, 143, R("earth", 8))
    # the initials K.A.V. scratched into the bark
    for px, py in ((48, 143), (48, 144), (48, 145), (49, 144), (50, 143), (50, 145),
                   (53, 145), (54, 143), (54, 144), (55, 145),
                   (58, 143), (59, 145), (60, 143)):
        c.set(px, py, R("earth", 14))
    # its shadow on the grass
    for x in range(40, 80):
        for y in (153, 154):
            if (x + y) % 2 == 0 or y == 153:
                c.set(x, y, R("foliage", 2))


def split_log(c):
    """The log after the axe: two half logs fallen apart, each lying with its split face up:
    pale wood with the hollow Konrad cut as a dark groove along it, the rounded bark below,
    the half-round end with its rings; chips of wood in the grass."""
    for (hx1, hx2, top, seed) in ((37, 57, 138, 1), (61, 80, 141, 2)):
        length = float(hx2 - hx1)
        for x in range(hx1, hx2 + 1):
            u = (x - hx1) / length
            # the face is a band two to four rows deep; the body hangs below it, rounded
            face_bottom = top + 3
            body_bottom = top + 10 - int(1.5 * (2 * u - 1) ** 2)
            for y in range(top, body_bottom + 1):
                if y <= face_bottom:
                    if y == top:
                        i = R("earth", 15)
                    elif 0.12 < u < 0.86 and y in (top + 1, top + 2):
                        # the hollow: a dark groove with a lit far edge
                        i = R("darkwood", 2) if y == top + 2 else R("earth", 6)
                    else:
                        i = R("earth", 14) if noise(x, y, 45 + seed) > 0.35 else R("earth", 13)
                else:
                    t = 8.5 - 6.0 * (y - face_bottom) / max(1, body_bottom - face_bottom)
                    t += (noise(x // 2, y, 46 + seed) - 0.5) * 2.0
                    if noise(x // 3, y // 2, 47 + seed) > 0.8:
                        t -= 2.5
                    i = shade(EARTH, t, x, y)
                c.set(x, y, i)
        # the half-round end at the right, flat side up, its rings
        ex, ey = hx2 + 0.5, top + 0.5
        for y in range(top, top + 9):
            for x in range(hx2 - 3, hx2 + 4):
                d = math.hypot((x + 0.5 - ex) / 3.4, (y + 0.5 - ey) / 8.6)
                if d > 1 or y < top:
                    continue
                k = int(d * 4)
                i = (R("earth", 15), R("earth", 12), R("earth", 14), R("earth", 6))[min(k, 3)]
                c.set(x, y, i)
        c.hline(hx1, hx2 + 2, top + 11 - (1 if seed == 1 else 0), R("foliage", 2))
        for x in range(hx1 + 1, hx2 + 3, 2):
            c.set(x, top + 12 - (1 if seed == 1 else 0), R("foliage", 2))
    # chips of wood in the grass
    r = rng(47)
    for _ in range(18):
        x, y = r.randint(33, 86), r.randint(149, 157)
        if c.get(x, y) in (R("earth", 15), R("earth", 14), R("earth", 13)):
            continue
        c.set(x, y, R("earth", 15))
        c.set(x + 1, y, R("earth", 12))


def chopping_block(c):
    for y in range(130, 146):
        for x in range(88, 101):
            if y < 133:
                d = math.hypot((x + 0.5 - 94.5) / 6.5, (y + 0.5 - 131.5) / 1.6)
                if d <= 1:
                    c.set(x, y, R("earth", 14) if d < 0.6 else R("earth", 11))
                continue
            t = 7.5 - (x - 88) * 0.45 + (noise(x, y // 3, 48) - 0.5) * 1.5
            c.set(x, y, shade(EARTH, t, x, y))
    c.hline(88, 100, 146, R("foliage", 2))


# ---------------------------------------------------------------------------------------------
# The ground, the path, the things on either side.

def in_path(x, y):
    if y < 129:
        return False
    t = (y - 129) / 29.0
    # one broad path up to the well, forking round it to the two doors
    mid = 160
    half = 12 + 26 * t
    if abs(x - mid) <= half and y >= 146:
        return True
    if 129 <= y < 146:
        for door_x in (124, 196):
            dx = door_x + (mid - door_x) * (y - 129) / 17.0 * 0.55
            if abs(x - dx) <= 8 + (y - 129) * 0.35:
                return True
    return False


def ground(c):
    def skip(x, y):
        top = 112 + int(2 * noise(x // 5, 0, 51))
        return y < top or in_path(x, y)

    grass(c, 7, 110, 312, 158, 52, tone=lambda y: 6.0 + 4.5 * max(0, y - 112) / 46.0, skip=skip)
    for y in range(129, 159):
        for x in range(7, 313):
            if not in_path(x, y):
                continue
            t = 9.0 + 3.0 * (y - 129) / 29.0 + (noise(x // 2, y, 53) - 0.5) * 1.6
            i = shade(EARTH, t, x, y)
            if noise(x, y, 54) > 0.94:
                i = R("stone", 10)
            elif noise(x, y, 55) > 0.9:
                i = R("earth", 7)
            c.set(x, y, i)
            if (not in_path(x - 2, y) or not in_path(x + 2, y)) and noise(x, y, 56) > 0.5:
                c.set(x, y, R("foliage", 8))


def scrap(c):
    """Jost's heap of useful things by his door: a wheel, a kettle, tin cans, a spring."""
    cx, cy = 104.5, 121.5
    for y in range(114, 130):
        for x in range(97, 113):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if 6.2 <= d <= 7.6:
                c.set(x, y, R("earth", 5) if x > cx else R("earth", 9))
            elif d < 1.5:
                c.set(x, y, R("steel", 3))
            elif d < 6.2 and int(math.degrees(math.atan2(y + 0.5 - cy, x + 0.5 - cx))) % 60 < 8:
                c.set(x, y, R("earth", 6))
    c.rect(106, 124, 113, 129, lambda x, y: R("steel", 5 if x < 110 else 3))
    c.hline(106, 113, 124, R("steel", 7))
    c.rect(98, 125, 102, 129, R("red", 4))
    c.hline(98, 102, 125, R("red", 6))
    for y in range(122, 130, 2):
        c.set(112, y, R("steel", 7))
        c.set(113, y + 1, R("steel", 5))


def fence(c):
    """The wattle fence round Wenzel's garden on the right, its gate ajar, and over it his
    sunflowers hanging their heads."""
    r = rng(62)
    for k, sx in enumerate(range(240, 312, 9)):
        top = 86 + r.randint(-2, 3)
        # the stalk with two leaves, the head bowed to the right
        for y in range(top, 114):
            c.set(sx, y, R("olive", 4) if y % 3 else R("olive", 3))
        for ly, d in ((top + 9, -1), (top + 15, 1)):
            c.line(sx, ly, sx + 3 * d, ly - 2, R("olive", 5))
            c.set(sx + 2 * d, ly - 2, R("olive", 4))
        c.line(sx, top, sx + 2, top - 1, R("olive", 4))
        for y in range(top - 3, top + 5):
            for x in range(sx + 1, sx + 8):
                d = math.hypot((x + 0.5 - sx - 4.5) / 3.4, (y + 0.5 - top - 1.5) / 4.0)
                if d <= 1:
                    c.set(x, y, R("earth", 5) if d < 0.55 else (R("ochre", 4) if noise(x, y, 63) > 0.4 else R("ochre", 3)))
        c.set(sx + 5, top + 5, R("ochre", 3))
    for y in range(112, 132):
        for x in range(236, 313):
            top = 113 + (x - 236) * 0.03
            bottom = 131 - (x - 236) * 0.03
            if y < top or y > bottom:
                continue
            if 277 <= x <= 289:
                continue  # the gate's gap
            rel = (x - 236) % 10
            if rel in (0, 1):
                c.set(x, y, R("earth", 10) if rel == 0 else R("earth", 6))
                continue
            # withies woven in and out of the stakes
            row = int((y - top) // 3)
            over = (row + (x - 236) // 10) % 2
            v = (y - top) % 3
            if v == 2:
                i = R("darkwood", 3)
            else:
                i = R("earth", (11 if v == 0 else 9) if over else (8 if v == 0 else 6))
            if noise(x, y, 61) > 0.9:
                i = R("earth", 5)
            c.set(x, y, i)
    for x in range(236, 313):
        c.set(x, 112 + int((x - 236) * 0.03), R("earth", 12) if x % 10 in (0, 1) else R("earth", 11))
    # the gate, swung half open into the garden
    for k in range(4):
        x = 278 + k * 3
        c.vline(x, 114 - k, 130 - k, R("earth", 11))
        c.vline(x + 1, 114 - k, 130 - k, R("earth", 7))
    c.line(278, 116, 288, 113, R("earth", 9))
    c.line(278, 127, 288, 124, R("earth", 9))
    # flower pots by Wenzel's door
    for px in (208, 214):
        c.rect(px, 123, px + 4, 128, lambda x, y: R("red", 4 if x > px + 2 else 6))
        c.hline(px - 1, px + 5, 123, R("red", 7))
        for k in range(5):
            c.set(px + k, 122, R("foliage", 9 if k % 2 else 11))
            c.set(px + 1 + k % 3, 120 + k % 2, R("foliage", 10))
        c.set(px + 2, 119, R("violet", 7))


# ---------------------------------------------------------------------------------------------

CHALK_POINTS = [(CHALK_X, RIDGE_Y + 1), (CHALK_X, 128), (CHALK_X, 158)]


def chalk_line(c):
    chalk(c, [(CHALK_X, RIDGE_Y + 1), (CHALK_X, 99)], seed=71, width=1)
    # over the well's roof, its axle and the rim, then on across the path to the front
    chalk(c, [(CHALK_X, 100), (CHALK_X, 108)], seed=72)
    chalk(c, [(CHALK_X, 113), (CHALK_X, 114)], seed=73)
    chalk(c, [(CHALK_X, 123), (CHALK_X, 148)], seed=74)
    chalk(c, [(CHALK_X, 149), (CHALK_X, 158)], seed=75, width=2)
    # a tick of chalk on each door's frame, for the sides: J and W
    for px, py in ((114, 95), (114, 96), (114, 97), (113, 97)):
        c.set(px, py, R("grey", 16))
    for px, py in ((206, 95), (206, 96), (207, 97), (208, 96), (209, 97), (210, 96), (210, 95)):
        c.set(px, py, R("grey", 16))


def scene(chalk_drawn=True, log_whole=True):
    c = Canvas()
    ground(c)
    hut(c)
    woodpile(c)
    chopping_block(c)
    scrap(c)
    fence(c)
    well(c)
    if log_whole:
        knotty_log(c)
    else:
        split_log(c)
    if chalk_drawn:
        chalk_line(c)
    return c


NOTE_210 = "Clearing: the settlers' hut split by the chalk line, the knotty log whole."


def base_picture():
    return room(background() + scene().svg(), DEFS + people.DEFS, note=NOTE_210)


def state_picture(chalk_drawn, log_whole, over="", note=""):
    base = scene()
    state = scene(chalk_drawn, log_whole)
    boxes = scenery.changed_boxes(base, state)
    return scenery.over_base("210", scenery.patch(base, state, boxes).svg() + over,
                             people.DEFS, note=note)


def peace_picture():
    """211 with Jost and Wenzel shaking hands over the well where the line was."""
    jx, wx, feet, js, ws = 142, 179, 152, 0.82, 0.78
    meet = (160.5, 122.5)
    figures = (people.jost(jx, feet, js, "happy", spanner=False,
                           reach=(round((meet[0] - jx) / js, 2), round((meet[1] - feet) / js, 2)))
               + people.wenzel(wx, feet, ws, "happy", hoe=False, rag=True,
                               reach=(round((meet[0] - wx) / ws, 2), round((meet[1] - feet) / ws, 2))))
    return state_picture(False, True, figures,
                         "Clearing: the chalk line wiped away, Jost and Wenzel shaking hands "
                         "over the well.")
