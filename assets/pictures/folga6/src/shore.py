"""The shore of the Velmoriasee (FOLGA6's first room): Uncle Konrad's boathouse on the left,
its door locked with a red padlock; the jetty running out into the lake; the reeds on the
right with something blue in the mud; the mill island far off in the mist, and the poles
of its line running away over the water.

220: the door locked, the marble in the mud. 221: locked, the marble gone. 222: the door
open (the padlock hanging open on the staple), the marble there. 223: open, gone. The
door and the mud are painted on the pixel canvas, so the four pictures are the same pixel
for pixel outside the doorway with its lock (x 42..94, y 78..131) and the glint in the
mud (x 267..273, y 146..152).
"""
import math

import lake
from kit import C, R, RAMPS, Canvas, blend, f, foliage, foliage_defs, grass, noise, rng, room, shade, sprite

HORIZON = 78

# The marble in the mud, its centre pixel.
MARBLE = (270, 149)

DEFS = lake.SKY_DEFS + (foliage_defs("wl", C("foliage", 11), C("foliage", 8), C("foliage", 4))
                        + foliage_defs("wd", C("foliage", 8), C("foliage", 5), C("foliage", 2)))


def background():
    return lake.sky(y2=HORIZON + 2) + lake.hills(HORIZON)


# ---------------------------------------------------------------------------------------------
# The boathouse.

APEX = (66, 24)
FRONT = (20, 112)          # the gable wall's left and right edge
EAVE_Y = 64
BASE_Y = 134


def in_gable(x, y):
    ax, ay = APEX
    if y > BASE_Y or x < FRONT[0] or x > FRONT[1]:
        return False
    if y >= EAVE_Y:
        return True
    if y < ay:
        return False
    half = (FRONT[1] - FRONT[0]) / 2.0 * (y - ay) / float(EAVE_Y - ay)
    return abs(x + 0.5 - ax) <= half


def side_wall(c):
    """The long side of the boathouse going back over the water, in shadow: boards, the
    piles it stands on, the roof's slope above it."""
    x1, x2 = FRONT[1] + 1, 150

    def top(x):
        return EAVE_Y + 1 + (x - x1) * 6.0 / (x2 - x1)

    def bottom(x):
        return BASE_Y - 2 - (x - x1) * 14.0 / (x2 - x1)

    lake.boards(c, x1, 30, x2, BASE_Y, 11, lake.GREYWOOD[:7], width=4,
                lit=lambda x, y: -1.8, inside=lambda x, y: top(x) <= y <= bottom(x), knots=False)
    # piles into the water under it
    for px in (x1 + 3, x1 + 14, x1 + 25, x2 - 2):
        for y in range(int(bottom(px)) + 1, int(bottom(px)) + 9):
            c.set(px, y, R("darkwood", 2))
            c.set(px + 1, y, R("darkwood", 4))
    # the roof's right slope: shingles, seen from below the ridge
    ridge = [APEX, (104, 34)]
    eave = [(FRONT[1] + 6, EAVE_Y + 4), (x2 + 3, EAVE_Y + 9)]
    pts = [ridge[0], ridge[1], eave[1], eave[0]]
    roof = Canvas()
    roof.poly(pts, 1)
    for (x, y) in roof.px:
        # position across the slope (0 ridge .. 1 eave) for the shingle courses
        v = (y - (APEX[1] + (x - APEX[0]) * 10.0 / 38.0)) / 40.0
        row = int(v * 12)
        col = (x + (row % 2) * 3) // 6
        edge = int(v * 12 * 4) % 4 == 3
        k = 5 + (1 if noise(col, row, 12) > 0.55 else 0) - (1 if v > 0.7 else 0)
        i = R("stone", k) if not edge else R("stone", 2)
        if noise(x // 3, y // 2, 13) > 0.8:
            i = R("foliage", 6) if noise(x, y, 14) > 0.3 else R("olive", 4)
        c.set(x, y, i)


def gable(c):
    ramp = lake.GREYWOOD
    lake.boards(c, FRONT[0], APEX[1], FRONT[1], BASE_Y, 21, ramp, width=6,
                lit=lambda x, y: 1.6 * lake.sun_light(x, y) - 0.6, inside=in_gable)
    # the shadow of the eaves along the top of the gable
    for y in range(APEX[1], EAVE_Y + 6):
        for x in range(FRONT[0], FRONT[1] + 1):
            if not in_gable(x, y):
                continue
            half = (FRONT[1] - FRONT[0]) / 2.0 * (y - APEX[1]) / float(EAVE_Y - APEX[1])
            if y < EAVE_Y and abs(x + 0.5 - APEX[0]) > half - 3 and (x + y) % 2 == 0:
                c.set(x, y, blend(c.get(x, y), (0, 0, 0), 0.4))
    # barge boards along the gable's edges, overhanging
    for t in range(0, 101):
        u = t / 100.0
        for side in (-1, 1):
            x = APEX[0] + side * (FRONT[1] - FRONT[0] + 14) / 2.0 * u
            y = APEX[1] - 4 + (EAVE_Y + 4 - (APEX[1] - 4)) * u
            for k in range(4):
                c.set(int(round(x)), int(round(y)) + k,
                      R("darkwood", 2) if k in (0, 3) else (R("earth", 7) if side < 0 else R("darkwood", 6)))
    c.rect(APEX[0] - 1, APEX[1] - 8, APEX[0] + 1, APEX[1] - 3, R("darkwood", 3))
    c.set(APEX[0], APEX[1] - 9, R("darkwood", 5))
    # the sill: a dark beam along the foot of the wall
    c.rect(FRONT[0], BASE_Y - 2, FRONT[1], BASE_Y, R("darkwood", 3))
    c.hline(FRONT[0], FRONT[1], BASE_Y - 2, R("darkwood", 5))
    # the porthole in the gable
    cx, cy = 66, 44
    c.ellipse(cx, cy, 7.5, 7.5, R("brass", 3))
    c.ellipse(cx, cy, 6.6, 6.6, R("brass", 5))
    c.ellipse(cx - 0.4, cy - 0.4, 5.8, 5.8, R("brass", 7))
    c.ellipse(cx, cy, 5.0, 5.0, R("night", 3))
    for y in range(int(cy - 5), int(cy + 5)):
        for x in range(int(cx - 5), int(cx + 5)):
            if c.get(x, y) == R("night", 3) and (x - cx) + (y - cy) < -3:
                c.set(x, y, R("sky", 6) if (x - cx) + (y - cy) < -5 else R("steel", 4))
    for a in (0, 90, 180, 270):
        c.set(cx + int(6 * math.cos(math.radians(a + 45))), cy + int(6 * math.sin(math.radians(a + 45))),
              R("brass", 8))
    # the sign over the door: K.A.V. in pale paint on a dark board
    c.rect(46, 66, 86, 74, R("darkwood", 2))
    c.hline(46, 86, 66, R("darkwood", 5))
    c.hline(46, 86, 74, R("darkwood", 1))
    letters = {
        "K": ["X..X", "X.X.", "XX..", "X.X.", "X..X"],
        "A": [".XX.", "X..X", "XXXX", "X..X", "X..X"],
        "V": ["X..X", "X..X", "X..X", ".XX.", ".X.."],
        ".": ["....", "....", "....", "....", "X..."],
    }
    x = 52
    for ch in "K.A.V.":
        sprite(c, letters[ch], {"X": R("parchment", 8)}, x, 68)
        x += 5 if ch != "." else 2
    # the life ring on the wall left of the door
    rx, ry = 29, 98
    for y in range(ry - 8, ry + 9):
        for x in range(rx - 8, rx + 9):
            d = math.hypot(x + 0.5 - rx, y + 0.5 - ry)
            if 4.0 <= d <= 7.8:
                a = math.degrees(math.atan2(y + 0.5 - ry, x + 0.5 - rx)) % 360
                red = int(a // 45) % 2 == 0
                lit = (x - rx) + (y - ry) < 0
                if red:
                    i = R("red", 7 if lit else 5)
                else:
                    i = R("grey", 16 if lit else 12)
                if d > 7.2 or d < 4.6:
                    i = R("red", 3) if red else R("grey", 9)
                c.set(x, y, i)
    c.rect(rx - 1, ry - 10, rx, ry - 8, R("steel", 2))
    # oars leaning on the wall right of the door
    for ox, lean in ((100, 3), (106, 2)):
        c.line(ox, 82, ox + lean, 132, R("earth", 11))
        c.line(ox + 1, 82, ox + lean + 1, 132, R("earth", 8))
        c.rect(ox + lean - 1, 116, ox + lean + 2, 132, R("earth", 10))
        c.vline(ox + lean + 2, 116, 132, R("earth", 6))
        c.set(ox, 81, R("earth", 6))


def door_frame(c):
    x1, y1, x2, y2 = 40, 76, 88, BASE_Y - 3
    c.rect(x1, y1, x2, y1 + 1, R("darkwood", 2))
    c.rect(x1, y1, x1 + 1, y2, R("darkwood", 2))
    c.rect(x2 - 1, y1, x2, y2, R("darkwood", 2))
    c.hline(x1, x2, y1, R("darkwood", 5))


DOOR = (42, 78, 86, BASE_Y - 3)


def door_shut(c):
    x1, y1, x2, y2 = DOOR
    paint = [R("water", 3), R("water", 4), R("water", 5), R("water", 6), R("water", 7), R("water", 8)]
    for y in range(y1, y2 + 1):
        for x in range(x1, x2 + 1):
            p = (x - x1) // 5
            gap = (x - x1) % 5 == 4
            t = 2.8 + 1.2 * lake.sun_light(x, y) + (noise(p, y // 5, 31) - 0.5) * 1.0
            i = R("water", 2) if gap else shade(paint, t, x, y)
            # the paint has flaked off: bare grey wood shows
            if not gap and noise(x // 2, y // 2, 32) > 0.86:
                i = R("stone", 6) if noise(x, y, 33) > 0.5 else R("earth", 6)
            c.set(x, y, i)
    # ledges and the Z brace
    for yb in (84, 122):
        c.rect(x1, yb, x2, yb + 3, lambda x, y: R("water", 6) if y == yb else R("water", 4))
        c.hline(x1, x2, yb + 3, R("water", 2))
    for k in range(0, 38):
        x = int(x1 + 2 + k * (x2 - x1 - 4) / 37.0)
        y = 121 - k
        for d in range(3):
            c.set(x, y + d, R("water", 6) if d == 0 else R("water", 4))
        c.set(x, y + 3, R("water", 2))
    # iron straps with rivets
    for yb in (85, 123):
        c.hline(x1, x1 + 14, yb + 1, R("steel", 2))
        for xr in (x1 + 3, x1 + 9):
            c.set(xr, yb + 1, R("steel", 6))
    # the hasp across the gap to the staple on the frame, and the padlock in it
    c.rect(78, 103, 86, 106, R("steel", 3))
    c.hline(78, 86, 103, R("steel", 6))
    c.set(80, 105, R("steel", 1))
    c.set(84, 105, R("steel", 1))
    c.rect(87, 102, 90, 107, R("steel", 2))
    c.set(88, 103, R("steel", 5))
    padlock(c, 84, 106, shut=True)


def padlock(c, x, y, shut):
    """The red padlock hanging with its shackle's top at row y, body x..x+8."""
    shackle = R("steel", 6)
    dark = R("steel", 3)
    if shut:
        for yy in range(y - 5, y + 1):
            c.set(x + 1, yy, shackle)
            c.set(x + 7, yy, dark)
        c.hline(x + 2, x + 6, y - 6, shackle)
        c.set(x + 2, y - 6, R("steel", 7))
    else:
        # the shackle sprung up and turned out of the staple
        for yy in range(y - 8, y + 1):
            c.set(x + 1, yy, shackle)
        c.hline(x + 2, x + 5, y - 9, shackle)
        c.vline(x + 6, y - 8, y - 5, dark)
    body = [
        "ooooooooo",
        "oHHhhhhbo",
        "oHhhhhhbo",
        "ohhhkhhbo",
        "ohhhkhhbo",
        "ohhhhhhbo",
        "obbbbbbbo",
        ".ooooooo.",
    ]
    keys = {"o": R("red", 2), "H": R("red", 9), "h": R("red", 6), "b": R("red", 4), "k": R("grey", 1)}
    sprite(c, body, keys, x, y + 1)
    c.set(x + 3, y + 2, R("brass", 7))


def door_open(c):
    """The doorway open: the door swung inwards into the dark, the water slip inside with
    the boat's stern, the bright water gate at the far end; the padlock hangs open on the
    staple of the frame."""
    x1, y1, x2, y2 = DOOR
    for y in range(y1, y2 + 1):
        for x in range(x1, x2 + 1):
            t = 1.0 + 1.5 * (y - y1) / (y2 - y1) + (noise(x // 3, y // 2, 41) - 0.5) * 0.8
            c.set(x, y, shade([R("darkwood", 1), R("darkwood", 2), R("darkwood", 3), R("darkwood", 4)], t, x, y))
    # the far end: the open water gate, misty light and the lake
    gx1, gy1, gx2, gy2 = 56, 92, 73, 112
    for y in range(gy1, gy2 + 1):
        for x in range(gx1, gx2 + 1):
            if y < 104:
                i = R("grey", 14) if y < 98 else R("steel", 8)
            else:
                i = R("steel", 7) if (x + y) % 3 else R("steel", 6)
            c.set(x, y, i)
    c.hline(gx1 - 1, gx2 + 1, gy1 - 1, R("darkwood", 1))
    # the slip of water running in from the gate, catching its light
    for y in range(gy2 + 1, y2 - 4):
        spread = (y - gy2) * 0.55
        for x in range(int(gx1 - spread), int(gx2 + spread) + 1):
            if x1 <= x <= x2:
                lit = noise(x // 2, y, 42) > 0.72
                c.set(x, y, R("water", 5) if lit else R("water", 2))
    # the walkway planks either side, dim
    for y in range(gy2 + 1, y2 + 1):
        spread = (y - gy2) * 0.55
        for x in range(x1, x2 + 1):
            if x < gx1 - spread or x > gx2 + spread:
                c.set(x, y, R("darkwood", 5) if (y - gy2) % 4 else R("darkwood", 2))
    # the boat's stern in the slip
    sprite(c, [
        "..oooooooooooo..",
        ".oEeeeeeeeeeeeo.",
        "oEeeeeeeeeeeeeeo",
        "oeewwwwwwwwwweeo",
        ".oeeeeeeeeeeeeo.",
        "..oooooooooooo..",
    ], {"o": R("darkwood", 1), "E": R("earth", 9), "e": R("earth", 6), "w": R("grey", 13)}, 57, 118)
    # the door itself, swung in against the left wall
    for y in range(y1 + 1, y2 + 1):
        for x in range(x1, x1 + 7):
            depth = (x - x1) / 6.0
            if y < y1 + 1 + depth * 4 or y > y2 - depth * 5:
                continue
            i = R("water", 4) if x < x1 + 5 else R("water", 2)
            if noise(x, y // 3, 43) > 0.85:
                i = R("stone", 5)
            c.set(x, y, i)
    # the hasp hangs down from the frame's staple; the padlock open on it
    c.rect(87, 102, 90, 107, R("steel", 2))
    c.set(88, 103, R("steel", 5))
    c.rect(88, 108, 90, 114, R("steel", 3))
    c.vline(88, 108, 114, R("steel", 6))
    padlock(c, 86, 117, shut=False)


# ---------------------------------------------------------------------------------------------
# The lake, the island, the line of poles.

def shoreline(x):
    """The row where the water meets the land."""
    return 131 + int(3 * math.sin(x * 0.05) + 2 * noise(x // 5, 0, 51))


def water(c):
    lake.lake(c, 7, HORIZON, 312, 140, 52, near=138,
              inside=lambda x, y: y < shoreline(x))
    # the island far off and its line
    mx, my = lake.far_island(c, 214, HORIZON - 1)
    poles = [(204, 63, HORIZON + 1, 3), (176, 66, HORIZON, 2), (152, 68, HORIZON, 2), (132, 70, HORIZON - 1, 1)]
    for x, top, base, arm in poles:
        lake.pole(c, x, top, base, arm)
    prev = (mx + 8, my - 4)
    for x, top, base, arm in poles:
        lake.sag(c, prev[0], prev[1], x + arm, top, 2, R("steel", 3))
        lake.sag(c, prev[0], prev[1] + 1, x - arm, top, 2, R("steel", 4))
        prev = (x, top)
    # the mist lies on the far water and over the island, thinning towards the shore
    lake.mist(c, 7, 54, 312, 112,
              lambda x, y: (0.42 - 0.015 * max(0, y - HORIZON) - 0.1 * noise(x // 9, y // 3, 53))
              if y >= HORIZON else 0.2 + 0.1 * noise(x // 7, y // 2, 54))
    lake.reflect(c, HORIZON, 120, 290, 10, 3, alpha=0.75, tint=(150, 175, 195))


# ---------------------------------------------------------------------------------------------
# The jetty.

J_NEAR, J_FAR = 148, 98


def jetty_edges(y):
    t = (y - J_FAR) / float(J_NEAR - J_FAR)
    return 182 - 24 * t, 194 + 12 * t


def jetty(c):
    # posts under and beside it, down into the water
    for y0, depth in ((J_FAR + 1, 4), (112, 6), (128, 8), (J_NEAR - 2, 9)):
        l, r = jetty_edges(y0)
        for px in (int(l) + 1, int(r) - 1):
            for y in range(y0, y0 + depth):
                if c.get(px, y) is not None or y < 160:
                    c.set(px, y, R("darkwood", 2))
                    c.set(px + 1, y, R("darkwood", 3))
    # the deck: planks across, each a little taller near by
    y = J_FAR
    k = 0
    while y <= J_NEAR:
        t = (y - J_FAR) / float(J_NEAR - J_FAR)
        h = 1 + int(t * 3.2)
        tone = 5.0 + (noise(k, 0, 61) - 0.5) * 2.0 + 1.5 * t
        for yy in range(y, min(J_NEAR, y + h) + 1):
            l, r = jetty_edges(yy)
            for x in range(int(round(l)), int(round(r)) + 1):
                edge = yy == y + h or yy == J_NEAR
                tt = tone - (2.5 if edge else 0) + (noise(x // 2, yy, 62 + k) - 0.5) * 1.0
                c.set(x, yy, shade(lake.GREYWOOD, tt + 1.8 * lake.sun_light(x, yy), x, yy))
        y += h + 1
        k += 1
    # the deck's side edge, a dark beam
    for yy in range(J_FAR, J_NEAR + 1):
        l, r = jetty_edges(yy)
        c.set(int(round(r)) + 1, yy, R("darkwood", 2))
        c.set(int(round(l)) - 1, yy, R("darkwood", 3))
    for x in range(int(jetty_edges(J_NEAR)[0]) - 1, int(jetty_edges(J_NEAR)[1]) + 2):
        c.set(x, J_NEAR + 1, R("darkwood", 2))
    # mooring posts sticking up at its sides
    for y0, hgt in ((J_FAR + 2, 4), (120, 7), (J_NEAR, 12)):
        l, r = jetty_edges(y0)
        for px in (int(round(l)) - 1, int(round(r)) + 1):
            for yy in range(y0 - hgt, y0 + 1):
                c.set(px, yy, R("earth", 8))
                c.set(px + 1, yy, R("darkwood", 4))
            c.set(px, y0 - hgt, R("earth", 11))
    # the angling club's sign on the near left post
    sx, sy = 141, 118
    c.rect(sx, sy, sx + 17, sy + 9, R("darkwood", 2))
    c.rect(sx + 1, sy + 1, sx + 16, sy + 8, R("parchment", 7))
    c.hline(sx + 1, sx + 16, sy + 1, R("parchment", 9))
    for row, ln in ((3, 13), (5, 10), (7, 12)):
        for x in range(sx + 3, sx + 3 + ln):
            if noise(x, row, 63) > 0.3:
                c.set(x, sy + row, R("darkwood", 4))
    c.vline(sx + 8, sy + 10, 140, R("darkwood", 3))
    c.vline(sx + 9, sy + 10, 140, R("earth", 6))


# ---------------------------------------------------------------------------------------------
# The land in front, the reeds, the mud with the marble.

def in_mud(x, y):
    u = (x + 0.5 - 271) / 27.0
    v = (y + 0.5 - 149) / 7.5
    return u * u + v * v <= 0.9 + 0.5 * noise(x // 3, y // 2, 80) and y >= 141


def land(c):
    def skip(x, y):
        if y < shoreline(x):
            return True
        return in_mud(x, y)

    grass(c, 7, 128, 312, 158, 71, tone=lambda y: 6.0 + 3.5 * max(0, y - 130) / 28.0, skip=skip)
    # the beach along the water: wet sand and pebbles
    for x in range(7, 313):
        s = shoreline(x)
        for y in range(s, s + 4 + int(3 * noise(x // 4, 2, 72))):
            i = shade([R("earth", 7), R("earth", 9), R("earth", 11), R("parchment", 3)],
                      1.0 + (y - s) * 0.8 + (noise(x, y, 73) - 0.5), x, y)
            if noise(x, y, 74) > 0.9:
                i = R("stone", 9)
            c.set(x, y, i)
        c.set(x, s, R("steel", 7) if noise(x // 3, 5, 75) > 0.5 else R("earth", 6))
    # a trodden path from the door down to the front and across to the jetty
    def on_path(x, y):
        if y < BASE_Y:
            return False
        t = (y - BASE_Y) / 24.0
        if 46 - 10 * t <= x <= 82 + 8 * t:
            return True
        mid = 141 + (x - 80) * 0.03
        return 80 <= x <= 190 and abs(y - mid) <= 3 + (x - 80) * 0.02
    for y in range(BASE_Y, 159):
        for x in range(7, 200):
            if on_path(x, y) and not (y < shoreline(x)):
                t = 7.5 + 3.0 * (y - BASE_Y) / 24.0 + (noise(x // 2, y, 76) - 0.5) * 1.8
                i = shade(RAMPS["earth"], t, x, y)
                if noise(x, y, 77) > 0.93:
                    i = R("stone", 10)
                c.set(x, y, i)
                if (not on_path(x - 2, y) or not on_path(x + 2, y)) and noise(x, y, 78) > 0.5:
                    c.set(x, y, R("foliage", 8))
    # the boathouse's shadow on the ground to its right
    for y in range(BASE_Y + 1, BASE_Y + 5):
        for x in range(FRONT[1] - 2, FRONT[1] + 30):
            i = c.get(x, y)
            if i is not None and (x + y) % 2 == 0:
                c.set(x, y, blend(i, (0, 0, 0), 0.35))
    # stones in the grass
    for sx, sy, w in ((20, 150, 7), (124, 154, 5), (210, 152, 6)):
        c.ellipse(sx, sy, w / 2.0, 2.2, R("stone", 7))
        c.ellipse(sx - 0.7, sy - 0.6, w / 2.0 - 1, 1.3, R("stone", 10))
        c.hline(sx - w // 2 + 1, sx + w // 2 - 1, sy + 2, R("foliage", 3))


def mud(c, marble):
    for y in range(138, 159):
        for x in range(240, 304):
            if not in_mud(x, y):
                continue
            t = 2.0 + (noise(x // 2, y, 81) - 0.5) * 2.0 + (y - 141) * 0.1
            i = shade([R("earth", 2), R("earth", 3), R("earth", 5), R("earth", 6)], t, x, y)
            # puddles with the sky in them
            if noise(x // 4, y // 2, 82) > 0.72:
                i = R("steel", 5) if noise(x, y, 83) > 0.35 else R("steel", 7)
            # the rim is wet and dark, trodden into the grass
            if not (in_mud(x - 2, y) and in_mud(x + 2, y) and in_mud(x, y - 1) and in_mud(x, y + 1)):
                i = R("earth", 3) if noise(x, y, 84) > 0.4 else R("foliage", 4)
            c.set(x, y, i)
    if marble:
        x, y = MARBLE
        c.rect(x - 1, y - 1, x + 1, y + 1, R("deepblue", 8))
        c.set(x + 1, y + 1, R("deepblue", 5))
        c.set(x - 1, y + 1, R("deepblue", 6))
        c.set(x - 1, y - 1, R("sky", 9))
        c.set(x, y - 1, R("sky", 7))
        c.set(x - 1, y, R("sky", 7))
        # the glint: a small star of light
        for dx, dy in ((0, -3), (0, 3), (-3, 0), (3, 0)):
            c.set(x + dx, y + dy, R("sky", 11))
        for dx, dy in ((0, -2), (0, 2), (-2, 0), (2, 0)):
            c.set(x + dx, y + dy, R("sky", 12))


def reeds(c):
    def base(x):
        return 134 + (x - 222) * 0.05 + 4 * noise(int(x) // 6, 0, 91)

    def behind_mud(x, y):
        return in_mud(x, y)

    lake.cattails(c, 226, 312, base, 42, 91, 70, heads=0.45, lean=0.1)
    lake.cattails(c, 232, 312, lambda x: 148 + 8 * noise(int(x) // 5, 1, 92), 40, 93, 36,
                  skip=behind_mud, heads=0.3, lean=-0.05)
    lake.cattails(c, 296, 312, 158, 60, 94, 10, heads=0.6)
    lake.cattails(c, 222, 240, 158, 46, 95, 10, heads=0.4, lean=-0.2)


def willow():
    """A willow leaning in from the top right, its thin boughs hanging over the reeds."""
    out = [foliage(298, 14, 30, 16, 41, "wl_l", "wd_l", n=30, rmin=5, rmax=9)]
    r = rng(42)
    for _ in range(26):
        x = 270 + r.random() * 45
        y0 = 14 + r.random() * 10
        L = 20 + r.random() * 34
        col = C("foliage", r.choice((6, 8, 9, 10, 11)))
        out.append(f'<path d="M{f(x)} {f(y0)} q{f(-3 - r.random() * 4)} {f(L * 0.5)} {f(-2 - r.random() * 3)} {f(L)}" '
                   f'stroke="{col}" stroke-width="{f(1.0 + r.random() * 0.8)}" fill="none" stroke-dasharray="2 1"/>')
    out.append(f'<path d="M313 10 C300 12 292 14 282 22" stroke="{C("earth", 4)}" stroke-width="3" fill="none"/>')
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------------------------------------

def scene_canvas(door_is_open, marble):
    c = Canvas()
    water(c)
    land(c)
    side_wall(c)
    gable(c)
    door_frame(c)
    if door_is_open:
        door_open(c)
    else:
        door_shut(c)
    jetty(c)
    lake.reflect(c, shoreline(130) - 1, 113, 152, 8, 5, alpha=0.5)
    mud(c, marble)
    reeds(c)
    return c


def picture(door_open, marble):
    c = scene_canvas(door_open, marble)
    lock = "open" if door_open else "locked with the red padlock"
    glint = "something blue glinting in the mud" if marble else "only mud in the reeds"
    note = f"Shore of the Velmoriasee: the boathouse {lock}, {glint}."
    return room(background() + c.svg() + willow(), DEFS, note=note)
