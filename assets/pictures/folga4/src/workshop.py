"""The workshop ("Werkstatt"): Jost's half of the hut, west of the clearing. Log walls, daylight
from a small window at the upper left, the tool wall with every tool hanging in its painted
outline (the crowbar among them), the workbench heaped with cogs, springs and a clock that
runs backwards, a drum of cable in the front, Wenzel's old bucket full of screws, and Jost.

214: before the peace, the crowbar on the wall, Jost grumpy. 215 embeds 214: the crowbar gone
(its outline empty), a cut end on the cable drum, the marble in a brass box on the bench and
Jost beaming.
"""
import math

from kit import C, R, RAMPS, Canvas, blend, noise, rng, room, shade
import people
import scenery
from scenery import EARTH, log_wall

TOOL_WALL = (70, 16, 190, 86)
CROWBAR = (156, 20, 186, 82)
BENCH = (222, 78, 306, 148)
JOST = (180, 54, 236, 156)        # his figure with its shadow (feet at 207,150)
DRUM = (12, 108, 70, 154)
BUCKET = (82, 126, 104, 152)
JOST_FEET = (207, 150)
JOST_SCALE = 1.15

DEFS = ""


def walls(c):
    log_wall(c, 7, 6, 312, 108, 81, height=6, tone=-3.0)
    # the ceiling beam and the corner posts
    c.rect(7, 6, 312, 11, lambda x, y: R("darkwood", 4 if y < 10 else 2))
    c.hline(7, 312, 10, R("darkwood", 6))
    # the window with its view of the firs and the light it lets in
    wx1, wy1, wx2, wy2 = 20, 24, 56, 62
    c.rect(wx1 - 3, wy1 - 3, wx2 + 3, wy2 + 3, R("earth", 6))
    c.hline(wx1 - 3, wx2 + 3, wy1 - 3, R("earth", 10))
    c.rect(wx1 - 4, wy2 + 3, wx2 + 4, wy2 + 5, R("earth", 9))
    c.hline(wx1 - 4, wx2 + 4, wy2 + 3, R("earth", 12))
    for y in range(wy1, wy2 + 1):
        for x in range(wx1, wx2 + 1):
            t = 8.0 - 4.0 * (y - wy1) / (wy2 - wy1)
            i = shade(RAMPS["sky"], t, x, y)
            tree = 50 - 10 * abs(math.sin((x - wx1) * 0.5)) - 3 * noise(x, 0, 82)
            if y > tree:
                i = R("foliage", 5) if noise(x, y, 83) > 0.3 else R("foliage", 7)
            if y > wy2 - 5:
                i = R("foliage", 9) if noise(x, y, 84) > 0.4 else R("foliage", 11)
            c.set(x, y, i)
    c.rect(wx1 + 17, wy1, wx1 + 18, wy2, R("earth", 5))
    c.rect(wx1, wy1 + 18, wx2, wy1 + 19, R("earth", 5))
    c.hline(wx1, wx2, wy1 + 17, R("earth", 9))
    # a cobweb in the window's corner
    for k in range(6):
        c.set(wx2 - k, wy1 + k, R("grey", 12))
    c.hline(wx2 - 5, wx2, wy1 + 2, R("grey", 11))
    c.vline(wx2 - 2, wy1, wy1 + 5, R("grey", 11))


def floor(c):
    """Floor boards running away towards the back wall, lit where the window's light falls."""
    vx, vy = 160, 20
    for y in range(109, 159):
        for x in range(7, 313):
            # which board: the seams converge on the vanishing point
            u = (x - vx) / float(y - vy) * 60
            board = int(math.floor(u / 9.0))
            frac = u / 9.0 - board
            if frac < 0.08:
                i = R("darkwood", 3)
            else:
                t = 8.0 + (noise(board, 0, 85) - 0.5) * 3 + 1.5 * (y - 109) / 50.0
                t += (noise(board * 7, y // 2, 86) - 0.5) * 1.0
                i = shade(EARTH, t, x, y)
            c.set(x, y, i)
    c.hline(7, 312, 109, R("darkwood", 2))
    c.hline(7, 312, 110, R("darkwood", 4))
    # the patch of daylight from the window, falling to the right
    for y in range(112, 159):
        for x in range(40, 200):
            cx = 60 + (y - 112) * 0.9
            if abs(x - cx) < 16 + (y - 112) * 0.4:
                i = c.get(x, y)
                if i is not None and (x + y) % 2 == 0:
                    c.set(x, y, blend(i, (255, 230, 170), 0.22))
    # sawdust and shavings
    r = rng(87)
    for _ in range(70):
        x, y = r.randint(110, 300), r.randint(140, 158)
        c.set(x, y, R("earth", 15) if r.random() < 0.6 else R("earth", 13))
    for sx, sy in ((132, 150), (168, 154), (250, 156), (120, 142)):
        for k in range(5):
            c.set(sx + k, sy - (1 if k in (1, 2) else 0), R("earth", 14))
        c.set(sx + 2, sy + 1, R("earth", 12))


# ---------------------------------------------------------------------------------------------
# The tool wall.

def outline(c, pts_fill, colour=None):
    """The white outline painted round a tool's place: every pixel next to the tool's shape
    that is not part of it."""
    colour = colour or R("earth", 15)
    shape = set(pts_fill)
    for (x, y) in shape:
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            q = (x + dx, y + dy)
            if q not in shape:
                c.set(q[0], q[1], colour)


def crowbar_shape():
    """The crowbar hanging slightly slanted: a hooked claw at the top, the bar, a flat
    chisel end at the bottom."""
    pts = {}
    top = (176, 26)
    bottom = (166, 79)
    n = 60
    for s in range(n + 1):
        t = s / float(n)
        x = top[0] + (bottom[0] - top[0]) * t
        y = top[1] + (bottom[1] - top[1]) * t
        for w in (-1, 0, 1):
            px, py = int(round(x + w)), int(round(y))
            pts[(px, py)] = R("steel", 6) if w < 0 else (R("steel", 5) if w == 0 else R("steel", 2))
    # the claw bent over to the left
    for a in range(0, 181, 10):
        ang = math.radians(a)
        for rr in (4.0, 5.0, 6.0):
            x = 171 + rr * math.cos(ang)
            y = 26 - rr * math.sin(ang) * 0.9
            px, py = int(round(x)), int(round(y))
            pts[(px, py)] = R("steel", 7) if rr == 4.0 else (R("steel", 5) if rr == 5.0 else R("steel", 3))
    pts[(165, 27)] = R("steel", 4)
    pts[(164, 28)] = R("steel", 3)
    pts[(166, 28)] = R("steel", 5)
    # the split of the claw
    pts[(165, 26)] = R("steel", 2)
    for k in range(3):
        pts[(165 + k, 80)] = R("steel", 7)
        pts[(165 + k, 81)] = R("steel", 4)
    return pts


def tool_wall(c, crowbar_there):
    x1, y1, x2, y2 = TOOL_WALL
    scenery.planks(c, x1, y1, x2, y2, 91, width=7, vertical=False,
                   ramp=[R("earth", k) for k in (8, 9, 10, 11, 12, 13)])
    c.rect(x1 - 1, y1 - 1, x2 + 1, y1 - 1, R("darkwood", 3))
    c.rect(x1 - 1, y2 + 1, x2 + 1, y2 + 2, R("darkwood", 2))
    c.vline(x1 - 1, y1, y2, R("darkwood", 3))
    c.vline(x2 + 1, y1, y2, R("darkwood", 2))
    tools = []
    # the saw: a blade with gaps in its teeth, a wooden handle
    saw = {}
    for x in range(78, 110):
        top = 24 + (x - 78) * 0.12
        for y in range(int(top), 34):
            saw[(x, y)] = R("steel", 6) if y < top + 2 else R("steel", 5)
        if x % 2 == 0 and x not in (88, 90, 96, 98, 100):
            saw[(x, 34)] = R("steel", 4)
    for x in range(110, 118):
        for y in range(24, 35):
            if not (112 <= x <= 115 and 27 <= y <= 31):
                saw[(x, y)] = R("earth", 10) if x < 114 else R("earth", 7)
    tools.append(saw)
    # hammer
    ham = {}
    for y in range(26, 50):
        ham[(125, y)] = R("earth", 11)
        ham[(126, y)] = R("earth", 8)
    for x in range(120, 132):
        for y in range(21, 26):
            ham[(x, y)] = R("steel", 6) if y < 23 else R("steel", 4)
    tools.append(ham)
    # pliers
    pl = {}
    for y in range(22, 46):
        spread = max(0, (y - 32)) * 0.25
        for x in (int(round(139 - spread)), int(round(141 + spread))):
            pl[(x, y)] = R("red", 6) if y > 32 else R("steel", 5)
            pl[(x + (1 if x > 140 else -1), y)] = R("red", 4) if y > 32 else R("steel", 3)
    tools.append(pl)
    # a spanner lying across the lower boards
    sp = {}
    for x in range(78, 112):
        sp[(x, 46)] = R("steel", 6)
        sp[(x, 47)] = R("steel", 4)
    for y in range(43, 51):
        for x in (76, 77, 112, 113):
            if not (45 <= y <= 48 and x in (77, 112)):
                sp[(x, y)] = R("steel", 5)
    tools.append(sp)
    # two screwdrivers, a file
    for sx, col in ((148, "red"), (152, "ochre")):
        sd = {}
        for y in range(22, 32):
            sd[(sx, y)] = R(col, 6)
            sd[(sx + 1, y)] = R(col, 4)
        for y in range(32, 44):
            sd[(sx, y)] = R("steel", 6)
        tools.append(sd)
    fl = {}
    for y in range(54, 80):
        fl[(80 + (y - 54) // 8, y)] = R("steel", 5)
        fl[(81 + (y - 54) // 8, y)] = R("steel", 3)
    tools.append(fl)
    # a hand drill
    dr = {}
    for y in range(56, 78):
        dr[(98, y)] = R("steel", 5)
    for x in range(92, 104):
        dr[(x, 62)] = R("steel", 6)
    for y in range(62, 70):
        dr[(104, y)] = R("earth", 10)
    for y in range(52, 57):
        for x in range(96, 101):
            dr[(x, y)] = R("earth", 9)
    tools.append(dr)
    # a big pair of tin snips
    sn = {}
    for y in range(54, 80):
        spread = abs(y - 64) * 0.35
        for x in (int(126 - spread), int(130 + spread)):
            sn[(x, y)] = R("steel", 5) if y < 64 else R("earth", 9)
    tools.append(sn)
    for t in tools:
        outline(c, t)
        for (x, y), i in t.items():
            c.set(x, y, i)
    # the crowbar's outline stays on the wall when it is gone
    cb = crowbar_shape()
    outline(c, cb)
    if crowbar_there:
        for (x, y), i in cb.items():
            c.set(x, y, i)
        c.set(170, 30, R("steel", 1))
        c.set(171, 30, R("steel", 1))
    # the pegs the tools hang on
    for px, py in ((94, 22), (125, 19), (140, 20), (94, 44), (171, 21), (149, 20), (153, 20),
                   (128, 52), (98, 50)):
        c.set(px, py, R("darkwood", 2))


# ---------------------------------------------------------------------------------------------
# The workbench and what lies on it.

def bench(c, peace):
    x1, y1, x2, y2 = BENCH
    top, front = 98, 104
    # the legs and the shelf below, in shadow
    for lx in (226, 262, 298):
        c.rect(lx, front + 1, lx + 5, y2, lambda x, y, lx=lx: R("earth", 8 if x < lx + 2 else 5))
    c.rect(226, 130, 303, 133, R("earth", 7))
    c.hline(226, 303, 130, R("earth", 10))
    for y in range(front + 1, 130):
        for x in range(232, 298):
            if not (262 <= x <= 267):
                c.set(x, y, R("darkwood", 2) if (x + y) % 3 else R("darkwood", 3))
    # boxes and a tin on the shelf
    c.rect(236, 120, 254, 129, R("earth", 9))
    c.hline(236, 254, 120, R("earth", 12))
    c.rect(270, 122, 282, 129, R("steel", 4))
    c.hline(270, 282, 122, R("steel", 6))
    c.rect(284, 116, 296, 129, R("earth", 6))
    c.hline(284, 296, 116, R("earth", 10))
    for x in range(286, 295, 3):
        c.set(x, 115, R("steel", 6))
    # the top: thick planks seen from above, the front edge
    for y in range(top, front + 1):
        for x in range(x1, x2 + 1):
            if y == front:
                i = R("earth", 6)
            elif y == front - 1:
                i = R("earth", 9)
            else:
                t = 11.0 + (noise(x // 6, y, 92) - 0.5) * 2
                i = shade(EARTH, t, x, y)
            c.set(x, y, i)
    c.hline(x1, x2, top, R("earth", 14))
    c.hline(x1, x2, front + 1, R("darkwood", 2))
    # the vise at the right end
    c.rect(290, 88, 304, 97, R("steel", 4))
    c.hline(290, 304, 88, R("steel", 6))
    c.rect(293, 84, 301, 88, R("steel", 3))
    c.hline(288, 306, 92, R("steel", 7))
    c.rect(303, 97, 305, 103, R("steel", 3))
    # cogs
    for gx, gy, gr, col in ((262, 95, 4.5, "brass"), (272, 96, 3.2, "brass"), (281, 95.5, 3.0, "steel")):
        for y in range(int(gy - gr) - 2, int(gy + gr) + 2):
            for x in range(int(gx - gr) - 2, int(gx + gr) + 2):
                d = math.hypot(x + 0.5 - gx, (y + 0.5 - gy) * 1.6)
                ang = math.atan2(y + 0.5 - gy, x + 0.5 - gx)
                rim = gr + (1.0 if math.cos(ang * 8) > 0.3 else 0)
                if d <= rim and y <= 98:
                    k = 6 if x < gx else 4
                    if d < 1.2:
                        k = 2
                    c.set(x, y, R(col, k))
    # the clock that runs backwards: a round face on its back, hands, springs bursting out
    cx, cy = 240, 90
    for y in range(81, 99):
        for x in range(231, 250):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if d <= 8.5:
                c.set(x, y, R("brass", 4) if d > 7.2 else R("parchment", 9))
    for a in range(12):
        ang = a * math.pi / 6
        c.set(int(cx + 5.8 * math.cos(ang)), int(cy + 5.8 * math.sin(ang)), R("grey", 3))
    c.line(cx, cy, cx - 3, cy - 4, R("grey", 1))
    c.line(cx, cy, cx + 4, cy + 1, R("grey", 1))
    c.set(cx - 1, 81, R("brass", 6))
    c.set(cx + 1, 81, R("brass", 6))
    c.rect(cx - 6, 79, cx - 4, 81, R("brass", 5))
    c.rect(cx + 4, 79, cx + 6, 81, R("brass", 5))
    for k in range(6):
        c.set(250 + k, 96 - (k % 2) * 2, R("steel", 6))
        c.set(251 + k, 97 - ((k + 1) % 2) * 2, R("steel", 4))
    # an oil can and a candle stub
    c.rect(283, 91, 288, 97, R("red", 5))
    c.hline(283, 288, 91, R("red", 7))
    c.line(288, 92, 291, 86, R("steel", 5))
    c.rect(228, 92, 230, 97, R("parchment", 9))
    c.set(229, 91, R("fire", 6))
    c.set(229, 90, R("fire", 8))
    if peace:
        # the brass box Jost built for his marble, its lid up, the marble inside
        c.rect(262, 98, 274, 102, R("brass", 5))
        c.hline(262, 274, 98, R("brass", 7))
        c.hline(262, 274, 102, R("brass", 2))
        c.rect(262, 91, 274, 96, R("brass", 3))
        c.hline(262, 274, 91, R("brass", 6))
        c.ellipse(268.5, 98.5, 2.6, 2.0, R("sky", 5))
        c.set(267, 98, R("sky", 11))
        c.set(269, 99, R("deepblue", 6))


# ---------------------------------------------------------------------------------------------
# The cable drum and the bucket.

def drum(c, cut):
    x1, y1, x2, y2 = DRUM
    # the cable wound between the two flanges: turn beside turn, a cylinder lit from above
    for y in range(112, 152):
        v = (y - 112) / 40.0
        for x in range(20, 64):
            t = 4.5 - 4.0 * abs(v - 0.3) * 1.6
            if x % 3 == 2:
                t -= 1.8
            i = shade([R("grey", 1), R("grey", 2), R("grey", 3), R("grey", 4), R("grey", 7), R("grey", 9)], t, x, y)
            if x % 9 == 4 and (y // 2) % 2 == 0:
                i = R("red", 4)
            c.set(x, y, i)
    # the two flanges, seen a little from the side: ellipses of planks
    for fx, lit in ((18, True), (62, False)):
        for y in range(108, 156):
            for x in range(fx - 6, fx + 7):
                d = math.hypot((x + 0.5 - fx) / 6.5, (y + 0.5 - 131.5) / 23.5)
                if d > 1:
                    continue
                if d > 0.9:
                    i = R("earth", 5)
                else:
                    t = (9.5 if lit else 7.0) - d * 3 + (noise(x, y // 4, 93) - 0.5) * 1.5
                    i = shade(EARTH, t, x, y)
                    if y % 8 == 0:
                        i = R("earth", 5)
                c.set(x, y, i)
        c.ellipse(fx + 0.5, 131.5, 2.2, 4.0, R("darkwood", 2))
    # the loose end curling on the floor
    pts = [(64, 140), (70, 146), (76, 150), (84, 152), (90, 151)] if not cut else [(64, 140), (68, 145), (71, 147)]
    for (xa, ya), (xb, yb) in zip(pts, pts[1:]):
        c.line(xa, ya, xb, yb, R("grey", 2))
        c.line(xa, ya + 1, xb, yb + 1, R("red", 4))
    if cut:
        # a fresh cut: the copper shows
        c.set(72, 147, R("brass", 6))
        c.set(72, 148, R("brass", 4))


def bucket(c):
    x1, y1, x2, y2 = BUCKET
    for y in range(130, 151):
        w = 9 - (y - 130) * 0.12
        for x in range(int(93 - w), int(93 + w) + 1):
            t = 6.5 - (x - (93 - w)) / (2 * w) * 4.5
            i = shade(RAMPS["steel"], t, x, y)
            if y in (133, 146):
                i = R("steel", 3)
            c.set(x, y, i)
    # the rim and the heap of screws and nuts glinting in it
    for x in range(83, 104):
        c.set(x, 129, R("steel", 7))
        c.set(x, 130, R("steel", 5))
    r = rng(94)
    for _ in range(40):
        x, y = r.randint(85, 101), r.randint(125, 129)
        if abs(x - 93) > 8 - (129 - y) * 1.5:
            continue
        c.set(x, y, r.choice((R("steel", 6), R("steel", 4), R("brass", 5), R("steel", 7))))
    # the handle
    for a in range(0, 181, 8):
        ang = math.radians(a)
        c.set(int(93 + 10 * math.cos(ang)), int(128 - 7 * math.sin(ang)), R("steel", 3))
    # an old W scratched into the tin, half worn
    for px, py in ((88, 138), (89, 140), (90, 139), (91, 140), (92, 138)):
        c.set(px, py, R("steel", 8))


def lamp(c):
    """An oil lamp hanging from the beam over the middle of the room."""
    lx = 268
    c.vline(lx, 11, 36, R("steel", 2))
    c.rect(lx - 4, 37, lx + 4, 38, R("brass", 4))
    for y in range(39, 47):
        w = 3 + (1 if 41 <= y <= 44 else 0)
        for x in range(lx - w, lx + w + 1):
            c.set(x, y, R("parchment", 9) if abs(x - lx) < w - 1 else R("brass", 5))
    c.set(lx, 42, R("fire", 7))
    c.set(lx, 43, R("fire", 5))
    c.rect(lx - 3, 47, lx + 3, 48, R("brass", 3))
    # its glow on the logs behind
    for y in range(30, 60):
        for x in range(lx - 18, lx + 19):
            d = math.hypot(x - lx, (y - 43) * 1.3)
            i = c.get(x, y)
            if 6 < d < 18 and i is not None and (x + y) % 2 == 0 and i in EARTH:
                c.set(x, y, blend(i, (255, 210, 120), 0.25 * (1 - d / 18)))


def scene(peace):
    c = Canvas()
    walls(c)
    floor(c)
    tool_wall(c, not peace)
    bench(c, peace)
    drum(c, peace)
    bucket(c)
    lamp(c)
    return c


def figure(peace):
    return people.jost(JOST_FEET[0], JOST_FEET[1], JOST_SCALE, "happy" if peace else "grumpy")


def base_picture():
    return room(scene(False).svg() + figure(False), DEFS + people.DEFS,
                note="Workshop: Jost grumpy at his bench, the crowbar on the tool wall.")


def peace_picture():
    base, state = scene(False), scene(True)
    boxes = scenery.changed_boxes(base, state)
    # Jost's figure is redrawn whole: the scene behind him comes first, then the new figure
    boxes.append(JOST)
    layers = scenery.patch(base, state, boxes).svg() + figure(True)
    return scenery.over_base("214", layers, people.DEFS,
                             note="Workshop after the peace: the crowbar gone, Jost beaming, "
                             "his marble in a brass box.")
