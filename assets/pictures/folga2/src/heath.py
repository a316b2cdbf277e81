"""The heath path (picture 200), where FOLGA2 starts: a sandy path through the flowering
heath, winding north up the hill to the ring of standing stones (seen small on the crest);
east, Mirelda's earth hut under its turf with a curl of smoke; a weathered signpost with
three arms beside the path, a raven on a tall post, and big clumps of heather in front.
Evening: the sun low in the west, left.
"""
import math

import druid
from kit import C, R, RAMPS, Canvas, blend, f, noise, rng, room, shade

# Where the objects are (pixels, corners included); the program's click rectangles (mouse
# x = 2 * pixel) lie inside these.
SIGNPOST = (86, 76, 126, 142)
RAVEN = (218, 48, 240, 66)
HEATHER_LEFT = (8, 132, 80, 157)
HEATHER_RIGHT = (246, 134, 312, 157)

HORIZON = 104
# The columns where the hill rises above the horizon.
HILL = (88, 264)


def path_edges(y):
    """Left and right edge of the path at row y (from the hill's crest down to the frame)."""
    t = max(0.0, (y - 92) / 66.0)
    centre = 176 + 26 * math.sin(t * 2.6 - 0.3) * t + 10 * t
    half = 1.5 + 30 * t ** 1.35
    return centre - half, centre + half


def in_path(x, y):
    if y < 92:
        return False
    a, b = path_edges(y)
    return a <= x + 0.5 <= b


def hill_top(x):
    """The crest of the hill that carries the stone ring, north of the path."""
    return 84 + 0.0026 * (x - 176) ** 2 + 2 * math.sin(x * 0.09)


def background():
    out = [druid.sky("sk", (58, 90), ((70, 62, 60), (150, 44, 70), (250, 56, 50), (40, 30, 40)), 200,
                     horizon=112)]
    # the far hills, violet in the haze
    out.append('<path d="M7 100 Q40 88 90 96 T180 92 T260 90 T313 97 V112 H7 Z" fill="url(#sk_far)"/>')
    out.append('<path d="M7 106 Q60 98 120 104 T230 101 T313 104 V114 H7 Z" fill="url(#sk_mid)"/>')
    return "\n".join(out) + "\n"


def ring_far(c):
    """The stone ring small on the hill's crest: low grey teeth with gaps between them, lit
    on the left, and the tall menhir among them."""
    r = rng(202)
    for k, (x, h, w) in enumerate(((149, 3, 4), (156, 4, 3), (162, 3, 4), (177, 4, 4), (183, 3, 3),
                                   (189, 4, 4), (196, 2, 3), (159, 2, 3), (186, 2, 3), (173, 2, 3))):
        base = int(hill_top(x + 1)) + (2 if k >= 7 else 0)
        for y in range(base - h, base + 1):
            for xx in range(x, x + w):
                if y == base - h and xx == x + w - 1 and w > 2:
                    continue                      # a rounded shoulder
                lit = xx == x
                i = R("stone", 7 if lit else 5)
                if xx == x + w - 1 and w > 1:
                    i = R("stone", 3)
                c.set(xx, y, i)
    # the tall menhir, left of the middle
    mx = 168
    base = int(hill_top(mx)) + 1
    for y in range(base - 8, base + 1):
        c.set(mx, y, R("stone", 8))
        c.set(mx + 1, y, R("stone", 6))
        c.set(mx + 2, y, R("stone", 3))
    c.set(mx, base - 8, R("stone", 6))


def hill(c):
    """The hill below the ring: moor and small heather, the path climbing it."""
    for x in range(HILL[0], HILL[1] + 1):
        top = int(hill_top(x))
        for y in range(top, HORIZON + 1):
            if in_path(x, y):
                continue
            t = 1.6 + 1.8 * (y - top) / 20.0 + (noise(x // 2, y, 3) - 0.5) * 1.4
            # the evening light on the hill's western flank
            if x < 170:
                t += 1.2 * (170 - x) / 60.0
            i = shade(druid.MOOR, t, x, y)
            if noise(x, y, 4) > 0.86:
                i = R("violet", 3 if noise(x, y, 5) > 0.5 else 4)
            c.set(x, y, i)


def ground(c):
    """The heath from the horizon to the frame, the path through it."""
    skip = lambda x, y: in_path(x, y) or y < HORIZON or (y == HORIZON and hill_top(x) < HORIZON)
    druid.heather(c, 7, HORIZON, 312, 158, 201, skip=skip,
                  near=lambda y: max(0.0, (y - HORIZON) / (158.0 - HORIZON)) ** 1.4)
    # the path: pale sand in the evening light, two ruts, pebbles, grass in the middle
    sand = [R("earth", 8), R("earth", 10), R("earth", 12), R("earth", 13), R("parchment", 5),
            R("parchment", 6), R("parchment", 7)]
    for y in range(88, 159):
        a, b = path_edges(y)
        for x in range(int(a) - 1, int(b) + 2):
            if not in_path(x, y) or x < 7 or x > 312:
                continue
            u = (x + 0.5 - a) / max(1.0, b - a)
            near = (y - 92) / 66.0
            t = 2.0 + 3.0 * near + 1.5 * (1 - u) + (noise(x // 2, y, 11) - 0.5) * 1.5
            i = shade(sand, t, x, y)
            rut = abs(u - 0.3) < 0.05 + 0.02 * near or abs(u - 0.72) < 0.05 + 0.02 * near
            if rut and y > 110:
                i = R("earth", 7)
            if abs(u - 0.5) < 0.07 and noise(x, y, 12) > 0.55 and y > 105:
                i = R("olive", 4)
            if noise(x, y, 13) > 0.95:
                i = R("stone", 9)
            if u < 0.06 or u > 0.94:
                i = R("olive", 3) if noise(x, y, 14) > 0.4 else R("violet", 3)
            c.set(x, y, i)


def hut_far(c):
    """Mirelda's earth hut in the east: a turf dome, a round door of planks, a chimney."""
    cx, base, rx, ry = 284.0, 116, 24.0, 17.0
    for y in range(int(base - ry), base + 1):
        for x in range(int(cx - rx), int(cx + rx) + 1):
            u = (x + 0.5 - cx) / rx
            v = (base - y - 0.5) / ry
            if u * u + v * v > 1.0 or x > 312:
                continue
            t = 3.5 - 2.5 * u + 1.5 * v + (noise(x // 2, y, 21) - 0.5) * 1.8
            i = shade([R("olive", 1), R("olive", 2), R("foliage", 4), R("olive", 3), R("foliage", 6),
                       R("olive", 4), R("foliage", 8)], t, x, y)
            if noise(x, y, 22) > 0.88:
                i = R("violet", 4)
            c.set(x, y, i)
    # the door: round-topped, dark planks, a warm slit of firelight
    for y in range(102, base + 1):
        for x in range(274, 286):
            u = (x + 0.5 - 280) / 6.0
            v = (y + 0.5 - 107) / 5.0
            if y < 107 and u * u + v * v > 1.0:
                continue
            edge = x in (274, 285) or (y < 107 and u * u + v * v > 0.6)
            i = R("darkwood", 3) if edge else (R("earth", 5) if (x - 274) % 3 else R("earth", 3))
            c.set(x, y, i)
    for y in range(106, 115):
        c.set(282, y, R("fire", 6) if y % 3 else R("fire", 5))
    # stones framing the door
    for x, y in ((272, 114), (272, 110), (273, 106), (287, 114), (287, 110), (286, 106)):
        c.rect(x, y, x + 1, y + 2, R("stone", 7))
        c.set(x, y, R("stone", 9))
    # chimney pot in the turf
    c.rect(292, 96, 295, 101, R("stone", 5))
    c.hline(292, 295, 96, R("stone", 8))
    c.set(292, 97, R("stone", 8))
    # a small herb patch fenced with sticks before the hut
    for x in range(258, 270, 3):
        c.vline(x, 113, 117, R("earth", 4))
        c.set(x, 113, R("earth", 8))


def junipers(c):
    """Junipers on the heath to the west: dark columns of needles, pointed at the top, lit on
    their left by the low sun and casting long shadows east."""
    r = rng(207)
    for cx, base, h, w in ((30, 124, 34, 7.0), (48, 120, 24, 5.0), (62, 122, 30, 6.0),
                           (20, 116, 16, 4.0), (76, 114, 12, 3.5), (262, 118, 14, 3.5)):
        druid.shadow(c, [(cx + w, base), (cx + w + 2.2 * h, base + 3), (cx + w + 2.2 * h, base + 5),
                         (cx - w * 0.3, base + 2)], 0.4)
        for y in range(base - h, base + 1):
            t = (base - y) / float(h)               # 0 at the foot, 1 at the tip
            half = w * (1.0 - t ** 1.6) * (0.85 + 0.3 * math.sin(t * 3.0))
            wob = 1.2 * (noise(0, y // 3, cx) - 0.5)
            for x in range(int(cx - half + wob) - 1, int(cx + half + wob) + 2):
                u = (x + 0.5 - cx - wob) / max(0.8, half)
                if abs(u) > 1.0 - 0.25 * noise(x, y // 2, cx + 1):
                    continue
                k = 2.6 - 2.0 * u + (noise(x // 2, y, cx + 2) - 0.5) * 1.8
                i = shade([R("foliage", 1), R("foliage", 2), R("foliage", 3), R("foliage", 5),
                           R("olive", 3), R("foliage", 7)], k, x, y)
                if u < -0.55 and noise(x, y, cx + 3) > 0.5:
                    i = R("dusk", 1) if t > 0.3 else R("olive", 4)   # the sun's rim
                c.set(x, y, i)
        # a few blue-grey berries
        for _ in range(int(h / 6)):
            x = int(cx + (r.random() - 0.5) * w)
            y = base - r.randint(3, max(4, h - 4))
            if c.get(x, y) is not None:
                c.set(x, y, R("steel", 5))


def signpost(c):
    """A weathered signpost: the post, three arms (north-east to the stones, east to the hut,
    west to the lake), their words long faded to scratches; a cap on top."""
    x1, y1, x2, y2 = SIGNPOST
    druid.wood(c, 103, 80, 107, 141, 210)
    c.vline(108, 84, 141, R("darkwood", 2))
    c.rect(102, 77, 108, 80, R("darkwood", 4))
    c.hline(102, 108, 77, R("earth", 9))
    arms = (
        # (x from, x to, y top, height, points right, tilt)
        (108, 126, 84, 6, True, -1),
        (86, 103, 93, 6, False, 1),
        (108, 124, 104, 6, True, 0),
    )
    for xa, xb, yt, h, right, tilt in arms:
        for x in range(xa, xb + 1):
            lift = int(round(tilt * (x - xa) / 9.0)) if right else int(round(tilt * (xb - x) / 9.0)) * -1
            for y in range(yt, yt + h):
                tip = (xb - x) if right else (x - xa)
                if tip < 3 and abs(y - (yt + h / 2.0 - 0.5)) > tip + 0.5:
                    continue
                t = 6.5 - 4.0 * (y - yt) / h + (noise(x // 4, y, 211) - 0.5) * 1.6
                i = shade([R("earth", 4), R("earth", 6), R("stone", 5), R("earth", 9), R("stone", 8),
                           R("stone", 9)], t, x, y)
                if y == yt:
                    i = R("stone", 10)
                if y == yt + h - 1:
                    i = R("darkwood", 3)
                c.set(x, y + lift, i)
            # faded lettering: a broken scratch along the middle
            if 3 <= ((xb - x) if right else (x - xa)) and noise(x, yt, 212) > 0.45 and (x % 3):
                c.set(x, yt + h // 2 + lift, R("earth", 5))
    # a nail and a knot of string on the post (Mirelda marks her days everywhere)
    c.set(105, 118, R("steel", 6))
    c.vline(105, 119, 124, R("parchment", 4))
    c.set(105, 121, R("parchment", 7))
    # the post's shadow on the heath, long in the evening sun
    druid.shadow(c, [(108, 141), (150, 146), (151, 148), (108, 144)], 0.45)


RAVEN_ROWS = [
    "......bbb.......",
    ".....bbbbb......",
    "....bbebbbb.....",
    "..ybbbbbbbbb....",
    "...bbbbbbbbbb...",
    ".....bbbbbbbbb..",
    ".....bbsbbbbbbb.",
    "......bbsbbbbbbb",
    "......bbbsbbbb.b",
    ".......bbbbbb...",
    "........bbb.....",
    "........l.l.....",
    ".......lllll....",
]


def raven(c):
    """A raven on a tall post, looking west down the path; a crossbar half way up the post."""
    druid.wood(c, 227, 64, 231, 146, 220)
    c.vline(232, 66, 146, R("darkwood", 2))
    c.rect(222, 96, 236, 98, R("earth", 5))
    c.hline(222, 236, 96, R("stone", 8))
    c.hline(222, 236, 98, R("darkwood", 3))
    keys = {"b": R("night", 2), "e": R("ochre", 7), "y": R("stone", 6), "s": R("steel", 4),
            "l": R("grey", 3)}
    druid_sprite = RAVEN_ROWS
    from kit import sprite
    sprite(c, druid_sprite, keys, 221, 52)
    # the sheen of the evening sun on its back and head
    for x, y in ((226, 53), (227, 53), (225, 54), (228, 56), (229, 56), (230, 57), (231, 58), (227, 57)):
        c.set(x, y, R("steel", 3))
    druid.shadow(c, [(232, 146), (268, 150), (268, 152), (232, 149)], 0.4)


def stones_near(c):
    """Two low boulders beside the path, grown over with lichen."""
    druid.stone(c, [(140, 146), (143, 139), (150, 137), (157, 140), (159, 147)], 230, lichen=0.3)
    druid.stone(c, [(232, 123), (235, 119), (241, 118), (244, 123)], 231, lichen=0.3, dark=1.0)


def heather_near(c):
    """The big clumps in front: left and right of the path."""
    r = rng(240)
    for box in (HEATHER_LEFT, HEATHER_RIGHT):
        x1, y1, x2, y2 = box
        for _ in range(26):
            x = r.randint(x1 + 4, x2 - 4)
            y = r.randint(y1 + 6, y2 + 2)
            druid.clump(c, x, y, 5 + r.random() * 5, r, skip=lambda xx, yy: in_path(xx, yy) or yy > 158
                        or xx < 7 or xx > 312)
    # bees? no: a few white flowers of bog cotton between them
    for _ in range(14):
        x = r.randint(10, 90)
        y = r.randint(126, 150)
        if not in_path(x, y):
            c.set(x, y, R("grey", 16))
            c.set(x, y + 1, R("olive", 4))


def scene_canvas():
    c = Canvas()
    hill(c)
    ring_far(c)
    ground(c)
    hut_far(c)
    junipers(c)
    stones_near(c)
    signpost(c)
    raven(c)
    heather_near(c)
    return c


def picture():
    c = scene_canvas()
    over = druid.smoke(294, 94, 26, 3)
    return room(background() + c.svg() + over, druid.sky_defs("sk"),
                note="Heath path: the path north to the stone ring, Mirelda's hut in the east, "
                     "the signpost, the raven on its post, heather.")
