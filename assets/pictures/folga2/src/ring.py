"""The stone ring (pictures 201, 202) on the hilltop, in the same evening light as the heath:
the great menhir on the left, the altar stone in the middle with its lid, the ring's other
stones behind and to the right, among them a trilithon, and the heath far below.

201: the lid lies on the altar stone. 202: the lid shoved aside (it rests askew on the
stone's right half), the hollow in the stone open and empty, the power pack's clean shape
left in the dust. Everything below the horizon is painted on the pixel canvas, so the two
differ only where the lid and the hollow are (x 130..252, y 101..133).
"""
import math

import druid
from kit import C, R, RAMPS, Canvas, blend, f, noise, rng, room, shade

# Where the objects are (pixels, corners included).
MENHIR = (36, 18, 86, 142)
ALTAR = (124, 100, 226, 148)
STONES_BACK = (92, 72, 246, 110)
STONES_RIGHT = (250, 60, 312, 150)
LID_AREA = (124, 96, 226, 124)

HORIZON = 110

# The altar block: front face x 134..214, y 120..146; top face between y 110 and 120,
# shifted right as it goes back (the view is from a little left of the middle).
FX1, FX2, FTOP, FBOT = 134, 214, 120, 146
TOPBACK, SKEW = 106, 10
HOLLOW_BACK, HOLLOW_FRONT = 108, 118


def background():
    out = [druid.sky("sk", (30, 100), ((80, 60, 70), (190, 40, 80), (270, 66, 40), (120, 24, 50)), 201,
                     horizon=118)]
    out.append('<path d="M7 104 Q50 96 100 101 T200 98 T313 102 V118 H7 Z" fill="url(#sk_far)"/>')
    out.append('<path d="M7 109 Q70 105 140 108 T260 106 T313 108 V118 H7 Z" fill="url(#sk_mid)"/>')
    return "\n".join(out) + "\n"


def ground(c):
    """The hilltop: short turf and moss, heather at the rim, a trodden ring round the altar."""
    def turf(x, y):
        n = (y - HORIZON) / (158.0 - HORIZON)
        t = 2.5 + 3.5 * n + (noise(x // 3, y, 31) - 0.5) * 1.8 + (noise(x // 11, y // 4, 32) - 0.5) * 1.5
        ramp = [R("olive", 1), R("olive", 2), R("foliage", 4), R("olive", 3), R("foliage", 6),
                R("olive", 4), R("foliage", 8), R("olive", 5), R("foliage", 10)]
        i = shade(ramp, t, x, y)
        # the trodden ring: bare earth in an ellipse round the altar
        u = (x + 0.5 - 176) / 120.0
        v = (y + 0.5 - 138) / 16.0
        d = u * u + v * v
        if 0.78 < d < 1.0 and noise(x // 2, y, 33) > 0.25:
            i = shade([R("earth", 5), R("earth", 7), R("earth", 9), R("earth", 10)],
                      1.5 + 1.5 * n + (noise(x, y, 34) - 0.5), x, y)
        if noise(x, y, 35) > 0.95:
            i = R("foliage", 11)
        return i

    c.rect(7, HORIZON, 312, 158, turf)
    # the far heath below the hill: a violet haze band at the horizon
    for y in range(HORIZON, HORIZON + 4):
        for x in range(7, 313):
            if noise(x // 2, y, 36) > 0.3 + 0.15 * (y - HORIZON):
                c.set(x, y, R("violet", 3) if (x + y) % 3 else R("violet", 4))
    # heather clumps at the sides in front
    r = rng(37)
    for _ in range(40):
        x = r.choice((r.randint(8, 40), r.randint(280, 311)))
        y = r.randint(138, 158)
        druid.clump(c, x, y, 3 + r.random() * 4, r, skip=lambda xx, yy: yy > 158 or xx < 7 or xx > 312)
    for _ in range(30):
        x = r.randint(8, 311)
        y = r.randint(HORIZON + 3, HORIZON + 12)
        druid.clump(c, x, y, 1 + r.random() * 1.5, r)


def back_stones(c):
    """The ring's far side: stones of a man's height and more, small with the distance, and
    the trilithon; each lit on its left with its shadow to the right."""
    r = rng(40)
    specs = [  # x, width, height, lean
        (96, 9, 22, 1), (112, 8, 17, -1), (126, 10, 25, 0), (146, 7, 14, 1), (238, 9, 20, -1),
        (224, 7, 15, 0), (98, 6, 9, 0),
    ]
    base = HORIZON + 4
    for k, (x, w, h, lean) in enumerate(specs):
        b = base + (k % 3)
        pts = [(x, b), (x + lean, b - h + 3), (x + 2 + lean, b - h), (x + w - 2 + lean, b - h + 1),
               (x + w + lean, b - h + 4), (x + w, b)]
        druid.shadow(c, [(x + w, b), (x + w + 14, b + 2), (x + w + 12, b + 3), (x + 2, b + 1)], 0.35)
        druid.stone(c, pts, 41 + k, lichen=0.15, dark=1.5)
    # the trilithon: two uprights and a lintel, behind the altar to the right
    tb = base + 1
    druid.shadow(c, [(204, tb), (222, tb + 3), (220, tb + 4), (190, tb + 2)], 0.35)
    druid.stone(c, [(178, tb), (178, tb - 26), (186, tb - 27), (187, tb)], 50, lichen=0.15, dark=1.2)
    druid.stone(c, [(198, tb), (199, tb - 27), (207, tb - 26), (206, tb)], 51, lichen=0.15, dark=1.5)
    druid.stone(c, [(174, tb - 26), (175, tb - 32), (210, tb - 33), (212, tb - 27)], 52, lichen=0.2, dark=0.6)
    # the sky seen through the trilithon is left as it is: the canvas has nothing there


def right_stones(c):
    """Two great stones near the viewer on the right, cut by the frame."""
    druid.shadow(c, [(296, 150), (313, 152), (313, 156), (290, 153)], 0.45)
    druid.stone(c, [(252, 152), (254, 96), (260, 78), (272, 70), (284, 74), (290, 92), (292, 152)], 60,
                lichen=0.22)
    druid.stone(c, [(296, 154), (298, 80), (305, 64), (313, 62), (313, 154)], 61, lichen=0.2, dark=0.8)
    # moss on their feet
    for x in range(252, 313):
        for y in range(146, 155):
            if c.get(x, y) is not None and noise(x, y, 62) > 0.6 and y > 148 - (x % 5):
                c.set(x, y, R("foliage", 6) if noise(x, y, 63) > 0.5 else R("olive", 4))


def menhir(c):
    """The great menhir: a tall tapering stone leaning a little east, lit on its west face;
    its faces bear no sign that an eye can see, only weather and lichen."""
    pts = [(38, 142), (40, 96), (44, 58), (50, 32), (56, 20), (64, 18), (72, 24), (78, 46),
           (82, 80), (84, 118), (86, 142)]
    druid.shadow(c, [(86, 142), (128, 150), (128, 153), (60, 146)], 0.5)
    inside = druid.stone(c, pts, 70, lichen=0.1, light=0.6)
    # a vertical ridge that splits the lit west face from the east one
    for y in range(30, 140):
        x = int(60 + 4 * math.sin(y * 0.05) + (y - 30) * 0.02)
        if (x, y) in inside:
            c.set(x, y, R("stone", 5) if y % 5 else R("stone", 4))
            if (x - 1, y) in inside:
                c.set(x - 1, y, R("stone", 10))
    # grass at its foot
    for x in range(36, 90):
        for y in range(136, 144):
            if noise(x, y, 71) > 0.55 and y > 139 - int(3 * noise(x, 0, 72)):
                c.set(x, y, R("foliage", 6) if noise(x, y, 73) > 0.4 else R("olive", 3))


def in_hollow(x, y):
    """The hollow in the altar stone's top: a sunk rectangle in perspective."""
    if not (HOLLOW_BACK <= y <= HOLLOW_FRONT):
        return False
    back = (FTOP - y) / float(FTOP - TOPBACK)
    return 141 + SKEW * back <= x <= 173 + SKEW * back


def altar_block(c):
    """The altar stone's block: the front face, the top face in perspective, its shadow."""
    druid.shadow(c, [(FX2, FBOT), (FX2 + SKEW, FTOP - 10), (258, FBOT - 2), (262, FBOT + 4), (FX1 + 10, FBOT + 2)],
                 0.45)
    ramp = druid.GRANITE
    for y in range(FTOP, FBOT + 1):
        for x in range(FX1, FX2 + 1):
            u = (x - FX1) / float(FX2 - FX1)
            t = 6.8 - 3.0 * u - 1.5 * (y - FTOP) / (FBOT - FTOP) + (noise(x // 2, y // 2, 80) - 0.5) * 1.5
            if noise(x, y // 3, 81) > 0.94:
                t -= 2.2
            i = shade(ramp, t, x, y)
            if noise(x // 3, y // 2, 82) > 0.86:
                i = R("olive", 4) if noise(x, y, 83) > 0.5 else R("olive", 3)
            c.set(x, y, i)
    c.vline(FX1, FTOP, FBOT, R("stone", 10))
    c.vline(FX2, FTOP, FBOT, R("stone", 2))
    c.hline(FX1, FX2, FBOT, R("stone", 2))
    # the right side face, seen narrow
    for y in range(FTOP - 9, FBOT + 1):
        for x in range(FX2 + 1, FX2 + SKEW + 1):
            back = (x - FX2) / float(SKEW)
            if y < FTOP - 9 * back or y > FBOT - 9 * back:
                continue
            c.set(x, y, shade(ramp, 2.5 + (noise(x, y, 84) - 0.5), x, y))
    # the top face (under the lid it is never seen whole; the hollow picture shows it)
    for y in range(TOPBACK, FTOP):
        back = (FTOP - y) / float(FTOP - TOPBACK)
        for x in range(int(FX1 + SKEW * back), int(FX2 + SKEW * back) + 1):
            t = 8.0 - 2.0 * (x - FX1) / (FX2 - FX1) + (noise(x // 2, y, 85) - 0.5) * 1.2
            c.set(x, y, shade(ramp, t, x, y))
    # moss and turf against the foot
    for x in range(FX1 - 3, FX2 + 4):
        for y in range(FBOT - 3, FBOT + 2):
            if noise(x, y, 86) > 0.6:
                c.set(x, y, R("foliage", 6) if noise(x, y, 87) > 0.5 else R("olive", 4))


def lid(c, dx, dy, tilt):
    """The lid: a slab 5 rows thick over the top face, moved by (dx, dy) and tilted by
    `tilt` rows across its width. Its front edge shows the seam and the scratched K.A.V."""
    ramp = druid.GRANITE
    x1, x2 = FX1 - 4 + dx, FX2 + 4 + dx
    top_front = FTOP - 3 + dy
    thick = 5
    for x in range(x1, x2 + SKEW + 6):
        for y in range(TOPBACK - 4 + dy - abs(tilt), top_front + thick + abs(tilt) + 1):
            pass
    # top surface of the lid: a parallelogram from the front edge back to the back edge
    depth = FTOP - TOPBACK + 2
    for yy in range(depth + 1):
        back = yy / float(depth)
        for x in range(int(x1 + (SKEW + 2) * back), int(x2 + (SKEW + 2) * back) + 1):
            lift = int(round(tilt * (x - x1) / float(x2 - x1)))
            y = top_front - yy + lift
            u = (x - x1) / float(x2 - x1)
            t = 9.0 - 3.0 * u + 0.8 * back + (noise(x // 2, y, 90) - 0.5) * 1.4
            i = shade(ramp, t, x, y)
            if noise(x // 2, yy, 91) > 0.9:
                i = R("olive", 5)
            if yy == depth:
                i = R("stone", 6)
            c.set(x, y, i)
    # the lid's front edge
    for x in range(x1, x2 + 1):
        lift = int(round(tilt * (x - x1) / float(x2 - x1)))
        for k in range(thick):
            y = top_front + 1 + k + lift
            u = (x - x1) / float(x2 - x1)
            t = 6.0 - 2.5 * u - 0.6 * k + (noise(x // 2, y, 92) - 0.5) * 1.2
            c.set(x, y, shade(ramp, t, x, y))
        c.set(x, top_front + thick + 1 + lift, R("stone", 1))
    # its right end
    for k in range(thick + 1):
        for s in range(SKEW + 2):
            x = x2 + 1 + s
            lift = tilt
            y = top_front + 1 + k + lift - int(s * 9 / (SKEW + 2.0))
            c.set(x, y, R("stone", 3) if k < thick else R("stone", 1))
    c.vline(x1, top_front + 1, top_front + thick, R("stone", 10))
    # K.A.V. scratched into the front edge, fresh and pale
    letters = {
        "K": ["x.x", "xx.", "x.x"], "A": [".x.", "xxx", "x.x"], "V": ["x.x", "x.x", ".x."], ".": ["...", "...", ".x."],
    }
    lx = x1 + 38
    for ch in "K.A.V.":
        rows = letters[ch]
        w = 3 if ch != "." else 2
        for ry, row in enumerate(rows):
            for rx, p in enumerate(row[:w] if ch != "." else row[1:]):
                if p == "x":
                    lift = int(round(tilt * (lx + rx - x1) / float(x2 - x1)))
                    c.set(lx + rx, top_front + 2 + ry + lift, R("stone", 11))
        lx += w + 1


def hollow(c):
    """The altar's hollow, open: a sunk compartment lined with flat stones, dust on its floor
    and, clean in the dust, the shape of what lay there until now."""
    for y in range(HOLLOW_BACK, HOLLOW_FRONT + 1):
        for x in range(140, 190):
            if not in_hollow(x, y):
                continue
            back = (FTOP - y) / float(FTOP - TOPBACK)
            xl = 141 + SKEW * back
            if y <= HOLLOW_BACK + 3:
                i = R("stone", 1) if y < HOLLOW_BACK + 2 else R("stone", 2)   # the far wall, in shade
            else:
                i = shade([R("stone", 3), R("earth", 4), R("stone", 4), R("earth", 6)],
                          1.2 + (noise(x, y, 95) - 0.5) * 1.5, x, y)
            if x < xl + 2:
                i = R("stone", 2)
            c.set(x, y, i)
    # the near rim of the hollow, lit
    for x in range(141, 174):
        c.set(x, HOLLOW_FRONT + 1, R("stone", 10))
    # the clean shape where the power pack lay, in the dust of the floor
    c.rect(151, 113, 165, 116, R("stone", 6))
    c.hline(151, 165, 113, R("stone", 7))
    c.set(150, 115, R("stone", 4))
    c.set(166, 115, R("stone", 4))


def scene_canvas(open_state):
    c = Canvas()
    ground(c)
    back_stones(c)
    altar_block(c)
    if open_state:
        hollow(c)
        lid(c, 46, 0, 11)
    else:
        lid(c, 0, 0, 0)
    right_stones(c)
    menhir(c)
    return c


def picture(open_state):
    c = scene_canvas(open_state)
    note = ("Stone ring: the menhir, the altar stone with its lid shut, the ring's stones." if not open_state
            else "Stone ring: the altar stone's lid shoved aside, the hollow empty.")
    return room(background() + c.svg(), druid.sky_defs("sk"), note=note)
