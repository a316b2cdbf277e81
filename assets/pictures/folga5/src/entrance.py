"""The tower entrance at night: the foot of the old round tower with its studded door, the
iron knocker (a grumpy face holding the ring), the letterbox, a note pinned to the wall and a
lantern; beside it a wooden privy with a heart in its door and a tired flag on its roof, the
moonlit country beyond.

115 door shut, 112 door open (cistern, bowl, the door leaf swung in). The whole scene is
painted on the pixel canvas, so the two differ only in the privy's doorway, and the figures
drawn over the scene (the knocker's spirit, the apparition) change nothing around them.
"""
import math

from kit import (BAYER, C, R, RAMPS, Canvas, blend, noise, rng, room, shade, sprite)

# The tower: a cylinder, centre column TX, radius TR.
TX, TR = 78.5, 72.0
TBASE = 140
# The door (arched opening) and its frame.
DX1, DX2, DTOP, DSPRING = 67, 92, 86, 99
# The privy.
PX1, PX2 = 167, 205
PDX1, PDX2, PDY1, PDY2 = 175, 197, 98, 138
# The lantern beside the door: the warm light of the scene.
LAMP = (53.5, 101.0)


def warm(x, y):
    """How much of the lantern's light reaches a pixel, 0..1."""
    d = math.hypot((x - LAMP[0]) / 1.15, y - LAMP[1])
    return max(0.0, 1.0 - d / 46.0) ** 1.6


def lit(i, x, y, strength=0.55):
    """Index i in the lantern's light, the light's falloff ordered-dithered in tenths."""
    q = warm(x, y) * strength * 10
    lo = int(q)
    level = lo + (1 if (q - lo) * 16 > BAYER[y & 3][x & 3] + 0.5 else 0)
    return blend(i, (255, 190, 110), level / 10.0) if level >= 1 else i


# ---------------------------------------------------------------------------------------------
# Sky and country.

def sky(c):
    night = [R("night", k) for k in (1, 2, 3, 4, 5, 6, 7, 8)] + [R("violet", 2), R("violet", 3)]
    for y in range(6, 141):
        for x in range(7, 313):
            t = 0.5 + 8.6 * ((y - 6) / 126.0) ** 1.3
            c.set(x, y, shade(night, t, x, y))
    # the moon and its halo
    mx, my, mr = 262.5, 30.5, 8.5
    for y in range(10, 52):
        for x in range(238, 288):
            d = math.hypot(x + 0.5 - mx, (y + 0.5 - my) * 1.0)
            if d <= mr:
                k = 9 if (x - mx) + (y - my) < 3 else 8
                if noise(x // 2, y // 2, 5) > 0.8:
                    k -= 2
                c.set(x, y, R("parchment", k))
            elif d < mr + 12:
                a = round((1 - (d - mr) / 12.0) * 0.35 * 10) / 10.0
                if a >= 0.1:
                    c.set(x, y, blend(c.get(x, y), (180, 190, 230), a))
    # stars
    r = rng(3)
    for _ in range(90):
        x, y = r.randint(8, 311), r.randint(7, 95)
        if math.hypot(x - mx, y - my) < 22:
            continue
        c.set(x, y, R("grey", r.choice((9, 11, 13, 16))))
    for x, y in ((215, 14), (300, 52), (176, 36), (236, 70)):
        c.set(x, y, R("grey", 16))
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            c.set(x + dx, y + dy, R("grey", 9))


def country(c):
    """Hills in the moonlight beyond the privy, a wood, a fence by the path."""
    for x in range(150, 313):
        far = 112 - 9 * math.sin((x - 150) / 34.0) - 4 * math.sin(x / 11.0)
        near = 124 - 6 * math.sin((x - 120) / 22.0 + 1) - 2 * noise(x // 3, 0, 9)
        for y in range(int(far), 141):
            if y < near:
                i = shade([R("night", 6), R("night", 8), R("sky", 1)], 1.0 + (y - far) / 8.0, x, y)
                if y == int(far):
                    i = R("sky", 2)
            else:
                i = shade([R("foliage", 1), R("foliage", 2), R("foliage", 3)],
                          0.5 + (y - near) / 10.0, x, y)
            c.set(x, y, i)
    # a dark wood on the near hill
    r = rng(11)
    for _ in range(26):
        tx = r.randint(210, 312)
        ty = 124 - int(6 * math.sin((tx - 120) / 22.0 + 1))
        h = r.randint(8, 16)
        for k in range(h):
            half = int((h - k) * 0.35) + 1
            for x in range(tx - half, tx + half + 1):
                c.set(x, ty - k, R("foliage", 1) if x >= tx else R("foliage", 2))
        c.set(tx - 1, ty - h + 2, R("sky", 1))


# ---------------------------------------------------------------------------------------------
# The tower.

def tower(c):
    stone = RAMPS["stone"]
    course = 7
    for x in range(int(TX - TR), int(TX + TR) + 1):
        if x < 7:
            continue
        u = (x + 0.5 - TX) / TR
        if abs(u) > 1:
            continue
        th = math.asin(u)
        moon = max(0.0, math.cos(th - 0.75))          # moonlight from the front right
        base_t = 0.8 + 3.4 * moon ** 1.5
        bow = 3.0 * (1 - math.cos(th))                 # the courses bow up towards the edges
        for y in range(6, TBASE + 1):
            yy = y + bow
            row = int(yy // course)
            off = 0.11 * (row % 2)
            blk = int((th + 2 + off) / 0.2)
            # block edges: where the angle crosses a block boundary
            edge_th = (th + 2 + off) / 0.2 - blk
            mortar_h = (yy % course) < 1.0
            mortar_v = edge_th < 0.06 / max(0.3, math.cos(th))
            t = base_t + (noise(blk, row, 21) - 0.5) * 1.6
            if (yy % course) < 2.0:
                t += 0.8                               # the lit upper edge of a course
            # the upper tower lies in shadow
            t = 0.4 + (t - 0.4) * (1.0 - 0.6 * max(0.0, (80 - y) / 74.0))
            if mortar_h or mortar_v:
                i = stone[0]
            else:
                i = shade(stone, t, x, y)
                if noise(x, y, 22) > 0.95:
                    i = stone[max(0, int(t) - 2)]
            c.set(x, y, lit(i, x, y))
    # the dark left rim of the cylinder
    for y in range(6, TBASE + 1):
        c.set(int(TX - TR), y, R("stone", 1))
    # the plinth
    for y in range(TBASE - 3, TBASE + 1):
        for x in range(7, int(TX + TR) + 2):
            c.set(x, y, lit(R("stone", 2 if y == TBASE else 3), x, y))
    # a glowing arrow slit high up
    for y in range(38, 56):
        for x in range(89, 93):
            edge = x in (89, 92) or y in (38, 55)
            c.set(x, y, R("stone", 1) if edge else (R("fire", 5) if y > 44 else R("fire", 4)))
    c.hline(87, 94, 56, R("stone", 6))
    # ivy climbing the left side
    r = rng(23)
    for _ in range(140):
        x = int(8 + r.random() ** 1.6 * 30)
        y = int(40 + r.random() * 98)
        c.set(x, y, R("foliage", r.choice((2, 3, 4, 5))))
        if r.random() < 0.5:
            c.set(x + 1, y, R("foliage", 3))


def in_arch(x, y, x1, x2, top, spring, bottom=TBASE):
    if not (x1 <= x <= x2 and top <= y <= bottom):
        return False
    if y >= spring:
        return True
    cx = (x1 + x2 + 1) / 2.0
    rx = (x2 - x1 + 1) / 2.0
    u = (x + 0.5 - cx) / rx
    v = (y + 0.5 - spring) / (spring - top + 0.5)
    return u * u + v * v <= 1.0


FACE = [
    "...oooooooo...",
    "..oHHhhhhhbo..",
    ".oHBBhhhhBBbo.",
    "oHhhBBhhBBhhbo",
    "oHhWeohhoeWhbo",
    "oHhhhhNNhhhhbo",
    "ohhhhhNNhhhhbo",
    "obhhhNNNNhhbbo",
    ".obhmmmmmmhbo.",
    ".obhMttttMhbo.",
    "..obhmmmmhbo..",
    "...obbhhbbo...",
    "....oohhoo....",
    "......oo......",
]


def door(c):
    # the stone surround: voussoirs round the arch, jambs
    for y in range(DTOP - 4, TBASE + 1):
        for x in range(DX1 - 4, DX2 + 5):
            if in_arch(x, y, DX1 - 4, DX2 + 4, DTOP - 4, DSPRING) and not in_arch(x, y, DX1, DX2, DTOP, DSPRING):
                ang = math.atan2(y - DSPRING, x - (DX1 + DX2) / 2.0)
                seam = y < DSPRING and abs(math.sin(ang * 5)) < 0.18
                seam = seam or (y >= DSPRING and (y - DSPRING) % 8 == 7)
                k = 7 if (x + y) % 5 else 8
                if x >= DX2 + 1:
                    k -= 1
                c.set(x, y, lit(R("stone", 2) if seam else R("stone", k), x, y))
    # the reveal and the oak door
    planks = [R("darkwood", k) for k in (4, 5, 6, 7, 6)]
    for y in range(DTOP, TBASE + 1):
        for x in range(DX1, DX2 + 1):
            if not in_arch(x, y, DX1, DX2, DTOP, DSPRING):
                continue
            if not in_arch(x - 2, y, DX1, DX2, DTOP, DSPRING) or not in_arch(x, y - 2, DX1, DX2, DTOP, DSPRING):
                c.set(x, y, R("stone", 1))        # the deep reveal in shadow
                continue
            p = (x - DX1 - 2) // 5
            seam = (x - DX1 - 2) % 5 == 4
            i = R("darkwood", 2) if seam else planks[p % len(planks)]
            if not seam and noise(x, y // 5, 31 + p) > 0.85:
                i = R("darkwood", 3)
            c.set(x, y, lit(i, x, y, 0.6))
    # iron bands with studs
    for yb in (106, 131):
        for x in range(DX1 + 2, DX2 + 1):
            c.set(x, yb, lit(R("steel", 2), x, yb))
            c.set(x, yb + 1, R("steel", 1))
        for x in range(DX1 + 4, DX2, 4):
            c.set(x, yb, lit(R("steel", 6), x, yb))
    # the knocker: the face (x 73..86, y 100..113) holding the ring (x 75..85, y 115..126)
    keys = {"o": R("grey", 1), "H": R("steel", 6), "h": R("steel", 4), "b": R("steel", 2),
            "B": R("grey", 2), "W": R("grey", 13), "e": R("red", 6), "N": R("steel", 5),
            "m": R("grey", 2), "M": R("steel", 3), "t": R("grey", 12)}
    face = Canvas()
    sprite(face, FACE, keys, 73, 100)
    for (x, y), i in face.px.items():
        c.set(x, y, lit(i, x, y, 0.4))
    for y in range(113, 128):
        for x in range(73, 88):
            d = math.hypot(x + 0.5 - 80.5, (y + 0.5 - 120.5) * 1.05)
            if 3.6 <= d <= 5.6:
                k = 6 if (x < 80 and y < 121) else (4 if d < 4.6 else 3)
                c.set(x, y, lit(R("steel", k), x, y, 0.5))
            elif 5.6 < d <= 6.3 and y > 121:
                c.set(x, y, R("darkwood", 1))      # the ring's shadow on the door
    # the handle: an iron latch
    c.rect(86, 121, 89, 122, R("steel", 2))
    c.set(89, 123, R("steel", 4))
    # a worn threshold step
    c.rect(DX1 - 3, TBASE - 1, DX2 + 3, TBASE, R("stone", 6))
    c.hline(DX1 - 3, DX2 + 3, TBASE - 1, R("stone", 8))


def letterbox(c):
    """Hotspot "Briefkasten", x 46..59, y 115..128: a brass box on the wall."""
    x1, y1, x2, y2 = 47, 116, 59, 128
    for y in range(y1, y2 + 1):
        for x in range(x1, x2 + 1):
            edge = x in (x1, x2) or y in (y1, y2)
            k = 3 if edge else (6 if y < y1 + 3 else 5)
            if x == x2 - 1 and not edge:
                k = 4
            c.set(x, y, lit(R("brass", k), x, y, 0.35))
    # the lid and the slot
    c.hline(x1 - 1, x2 + 1, y1 - 1, R("brass", 2))
    c.hline(x1, x2, y1, R("brass", 7))
    c.rect(x1 + 3, y1 + 4, x2 - 3, y1 + 5, R("grey", 1))
    c.hline(x1 + 3, x2 - 3, y1 + 3, R("brass", 7))
    # a little post horn embossed on the front
    for x, y in ((51, 122), (52, 123), (53, 123), (54, 123), (55, 122), (55, 121), (54, 121)):
        c.set(x, y, R("brass", 3))
    c.set(49, 125, R("brass", 2))
    c.set(57, 125, R("brass", 2))


def note(c):
    """Hotspot "Zettel", x 90..107, y 113..128: a paper nailed to the wall."""
    pts = [(96, 114), (106, 115), (105, 127), (95, 126)]
    c.poly(pts, lambda x, y: lit(R("parchment", 8 if (x + y) % 7 else 7), x, y, 0.3))
    c.line(95, 126, 105, 127, R("parchment", 5))
    c.line(105, 127, 106, 115, R("parchment", 6))
    for k, y in enumerate((117, 119, 121, 123)):
        x1 = 97 + (k % 2)
        x2 = 104 - (k == 3) * 3
        for x in range(x1, x2 + 1):
            if noise(x, y, 41) > 0.25:
                c.set(x, y, R("darkwood", 2))
    c.set(100, 114, R("steel", 2))
    c.set(101, 115, R("parchment", 5))


def lantern(c):
    """A wall lantern left of the door, lit."""
    c.hline(55, 60, 95, R("steel", 1))
    c.vline(60, 93, 97, R("steel", 2))
    c.vline(55, 95, 97, R("steel", 1))
    for y in range(97, 108):
        for x in range(51, 58):
            edge = x in (51, 57) or y in (97, 107)
            if y == 97 and x in (51, 57):
                continue
            c.set(x, y, R("steel", 1) if edge or x == 54 else
                  (R("ochre", 8) if y < 102 else (R("fire", 7) if y < 105 else R("fire", 5))))
    c.hline(52, 56, 96, R("steel", 2))
    c.hline(52, 56, 108, R("steel", 2))
    c.set(54, 109, R("steel", 2))
    c.set(53, 99, R("grey", 16))


# ---------------------------------------------------------------------------------------------
# The privy.

def privy_body(c):
    earth = RAMPS["earth"]
    # roof line: from (164, 91) up to (208, 85)
    def roof_y(x):
        return 91 - (x - 164) * 6 / 44.0

    for x in range(PX1, PX2 + 1):
        plank = (x - PX1) // 5
        seam = (x - PX1) % 5 == 4
        for y in range(int(roof_y(x)) + 2, 141):
            t = 5.0 + 2.2 * (x - PX1) / (PX2 - PX1) + (noise(plank, y // 6, 51) - 0.5) * 1.2
            i = R("darkwood", 3) if seam else shade(earth, t, x, y)
            if not seam and noise(x, y // 3, 52) > 0.9:
                i = earth[3]
            c.set(x, y, i)
    # the roof: tarred boards with an overhang
    for x in range(PX1 - 4, PX2 + 4):
        ry = roof_y(x)
        for y in range(int(ry) - 1, int(ry) + 3):
            k = 5 if y == int(ry) - 1 else (3 if y < int(ry) + 2 else 1)
            c.set(x, y, R("stone", k))
    # the door frame
    for y in range(PDY1 - 2, PDY2 + 2):
        c.set(PDX1 - 1, y, R("darkwood", 2))
        c.set(PDX2 + 1, y, R("darkwood", 2))
    c.hline(PDX1 - 2, PDX2 + 2, PDY1 - 2, R("darkwood", 4))
    c.hline(PDX1 - 1, PDX2 + 1, PDY1 - 1, R("darkwood", 2))
    c.hline(PDX1 - 2, PDX2 + 2, PDY2 + 1, R("darkwood", 2))
    # the flag on its pole (hotspot "Flagge", x 170..186, y 64..77)
    c.vline(187, 61, 88, R("steel", 3))
    c.vline(188, 62, 87, R("steel", 1))
    c.set(187, 60, R("brass", 6))
    for x in range(170, 187):
        sag = int(round(2.5 * math.sin((187 - x) / 5.0) + (187 - x) * 0.18))
        top = 64 + sag
        for y in range(top, top + 10):
            k = 5 if (y - top) < 9 else 3
            i = R("deepblue", k + (1 if (x + y) % 5 == 0 else 0))
            # a golden crown on the blue
            cx, cy = 178, top + 4
            if abs(x - cx) <= 3 and cy - 1 <= y <= cy + 2 and (y == cy + 2 or (x - cx) % 2 == 1 or y >= cy + 1):
                i = R("ochre", 6)
            if y == top:
                i = R("deepblue", 7)
            c.set(x, y, i)


def privy_door_shut(c):
    earth = RAMPS["earth"]
    for y in range(PDY1, PDY2 + 1):
        for x in range(PDX1, PDX2 + 1):
            seam = (x - PDX1) % 6 == 5
            t = 7.5 + 1.5 * (x - PDX1) / (PDX2 - PDX1) + (noise((x - PDX1) // 6, y // 5, 61) - 0.5)
            i = R("darkwood", 4) if seam else shade(earth, t, x, y)
            c.set(x, y, i)
    # the Z brace
    for yb in (103, 132):
        c.hline(PDX1, PDX2, yb, R("earth", 11))
        c.hline(PDX1, PDX2, yb + 1, R("earth", 5))
    c.line(PDX1 + 1, 131, PDX2 - 1, 105, R("earth", 11))
    c.line(PDX1 + 2, 131, PDX2, 105, R("earth", 5))
    # the heart, cut out: dark inside
    heart(c, (PDX1 + PDX2) / 2.0 + 0.5, 111.5, R("darkwood", 1))
    # hinges and the latch
    for yb in (103, 132):
        c.hline(PDX2 - 4, PDX2, yb, R("steel", 2))
    c.rect(PDX1 + 1, 118, PDX1 + 2, 120, R("steel", 3))


def heart(c, cx, cy, i, sx=1.0):
    for y in range(int(cy) - 4, int(cy) + 5):
        for x in range(int(cx - 6 * sx), int(cx + 6 * sx) + 1):
            u = (x + 0.5 - cx) / (4.2 * sx)
            v = -(y + 0.5 - cy) / 4.2
            if (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0:
                c.set(x, y, i)


def privy_door_open(c):
    """The doorway: the dim inside with the cistern (x 177..186, y 105..114) and its chain,
    the bowl (x 177..186, y 124..134), the door leaf swung inwards on the right (x 186..197)."""
    for y in range(PDY1, PDY2 + 1):
        for x in range(PDX1, PDX2 + 1):
            i = R("darkwood", 2) if (x - PDX1) % 5 != 4 else R("darkwood", 1)
            if y > 134:
                i = R("darkwood", 3) if (x + y) % 3 else R("darkwood", 2)   # the floor
            c.set(x, y, i)
    # a candle stub on a shelf lights the little room
    c.hline(PDX1, PDX1 + 5, 118, R("earth", 6))
    c.vline(PDX1 + 2, 115, 117, R("grey", 13))
    c.set(PDX1 + 2, 114, R("ochre", 8))
    c.set(PDX1 + 2, 113, R("fire", 6))
    # the cistern high on the wall, with its pipe and chain
    c.rect(177, 105, 186, 113, R("steel", 4))
    c.hline(177, 186, 105, R("steel", 7))
    c.vline(177, 105, 113, R("steel", 6))
    c.hline(177, 186, 113, R("steel", 2))
    c.vline(186, 106, 113, R("steel", 2))
    c.hline(178, 185, 108, R("steel", 3))
    c.vline(180, 114, 123, R("steel", 3))
    c.vline(181, 114, 123, R("steel", 1))
    for y in range(114, 124):
        c.set(185, y, R("brass", 5) if y % 2 else R("brass", 3))
    c.rect(184, 124, 186, 125, R("earth", 9))
    # the bowl with its wooden seat
    for y in range(124, 135):
        for x in range(176, 188):
            if y <= 126:
                if 176 <= x <= 187:
                    c.set(x, y, R("earth", 10) if y == 124 else (R("earth", 7) if y == 126 else R("earth", 12)))
                continue
            half = 5.5 - (y - 127) * 0.35
            if abs(x + 0.5 - 181.5) <= half:
                k = 16 if x < 180 else (14 if x < 184 else 12)
                c.set(x, y, R("grey", k))
    c.hline(178, 185, 127, R("grey", 5))
    # the door leaf, seen at a slant: narrower, the heart squeezed
    for y in range(PDY1 + 2, PDY2 - 1):
        for x in range(186, 198):
            t = 7.0 + (x - 186) * 0.25
            seam = (x - 186) % 4 == 3
            c.set(x, y, R("darkwood", 4) if seam else shade(RAMPS["earth"], t, x, y))
    c.vline(186, PDY1 + 2, PDY2 - 2, R("earth", 4))
    heart(c, 192.5, 112.5, R("darkwood", 1), sx=0.55)
    for yb in (104, 131):
        c.hline(186, 197, yb, R("earth", 11))


# ---------------------------------------------------------------------------------------------
# The ground.

def ground(c):
    grass_r = [R("foliage", k) for k in (2, 3, 4, 5, 6)]
    for y in range(141, 159):
        for x in range(7, 313):
            d = math.hypot((x - 80) / 2.2, y - 140)
            if d < 10.5:
                # cobbles before the door
                cob = noise(x // 3 + (y // 2) % 2, y // 2, 71) - 0.5
                k = 5 + int(cob * 3)
                if (x + (y // 2) * 2) % 3 == 0 or (y % 2 == 0 and noise(x, y, 72) > 0.6):
                    k = 2
                c.set(x, y, lit(R("stone", max(1, k)), x, y))
            else:
                t = 1.0 + 3.0 * (y - 141) / 17.0 + (noise(x // 2, y, 73) - 0.5) * 1.5
                c.set(x, y, lit(shade(grass_r, t, x, y), x, y, 0.45))
    # blades of grass
    r = rng(74)
    for _ in range(700):
        x, y = r.randint(7, 312), r.randint(141, 158)
        if math.hypot((x - 80) / 2.2, y - 140) < 11:
            continue
        h = 1 + int(r.random() * 3)
        for k in range(h):
            c.set(x, y - k, lit(R("foliage", 2 if k < h - 1 else r.choice((5, 6, 7))), x, y, 0.45))
    # the path away to the right
    for y in range(141, 159):
        for x in range(205, 313):
            mid = 205 + (y - 141) * 3.2
            if abs(x - mid - 30) < 6 + (y - 141) * 0.8:
                t = 3.0 + (noise(x, y, 75) - 0.5) * 1.5
                c.set(x, y, shade([R("earth", 2), R("earth", 3), R("earth", 4), R("earth", 5)], t, x, y))
    # shadows at the foot of the tower and the privy
    for x in range(7, 150):
        c.set(x, 141, R("stone", 1) if x % 2 else R("foliage", 1))
    for x in range(PX1 - 1, PX2 + 5):
        c.set(x, 141, R("foliage", 1))
        if x % 2:
            c.set(x, 142, R("foliage", 1))


# ---------------------------------------------------------------------------------------------

def scene(door_open):
    c = Canvas()
    sky(c)
    country(c)
    tower(c)
    door(c)
    letterbox(c)
    note(c)
    lantern(c)
    privy_body(c)
    if door_open:
        privy_door_open(c)
    else:
        privy_door_shut(c)
    ground(c)
    return c


def picture(door_open, over="", defs="", note=""):
    if not note:
        note = ("Tower entrance at night, the privy door open." if door_open else
                "Tower entrance at night, the privy door shut.")
    return room(scene(door_open).svg() + over, defs, note=note)
