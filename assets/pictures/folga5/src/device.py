"""The strange input device: its keypad close up (113 keys up, 114 keys down) and the room
in the tower where it hangs on the wall (110).

The keypad: 26 letter keys in a jumbled order and one wide red key that closes it, in four
rows; a small display below shows the last letter typed. Each key is drawn exactly where the
program tests it (the key table below, in pixels), inside its redraw window, with the dark
gap between keys on the windows' shared edges, so 113 and 114 differ only on the key caps.
"""
import math

import font5
from kit import (BAYER, C, R, RAMPS, Canvas, blend, doc, foliage, noise, rng, room, shade,
                 sprite)

# Key caps: columns x1..x2 and rows y1..y2 (pixels, inclusive).
COLS = [(106, 117), (119, 132), (134, 147), (149, 162), (165, 177), (180, 191), (194, 203)]
ROWS = [(50, 61), (65, 76), (80, 91), (94, 106)]
LETTERS = ["IWPKASL", "FUQYNZR", "EVHGDBO", "XMJTC"]
CLOSE_KEY = (180, 203, 94, 106)
# The display the program fills with colour 120 and prints the letter into.
DISPLAY = (181, 122, 191, 130)


def key(c, x1, x2, y1, y2, letter, down, red=False):
    face, top, side, low = ((R("red", 5), R("red", 7), R("red", 3), R("red", 2)) if red else
                            (R("parchment", 9), R("parchment", 10), R("parchment", 6), R("parchment", 4)))
    if down:
        face = R("red", 4) if red else R("parchment", 7)
    for y in range(y1, y2 + 1):
        for x in range(x1, x2 + 1):
            if x in (x1, x2) or y in (y1, y2):
                c.set(x, y, R("grey", 1))
                continue
            if down:
                # pushed in: the rim's shadow falls on the top and left of the face
                i = low if (y == y1 + 1 or x == x1 + 1) else face
            else:
                i = top if (y == y1 + 1 or x == x1 + 1) else face
                if y >= y2 - 2 or x == x2 - 1:
                    i = side
            c.set(x, y, i)
    # corners rounded off
    for x, y in ((x1 + 1, y1 + 1), (x2 - 1, y1 + 1), (x1 + 1, y2 - 1), (x2 - 1, y2 - 1)):
        c.set(x, y, R("grey", 2))
    if letter:
        lx = x1 + (x2 - x1 + 1 - 5) // 2
        ly = y1 + 2 + (1 if down else 0)
        font5.draw(c, letter, lx, ly, R("darkwood", 1) if not down else R("darkwood", 2))
    elif red:
        # a bent arrow: back out of the keypad
        oy = 1 if down else 0
        c.hline(x1 + 6, x2 - 6, y1 + 7 + oy, R("grey", 16))
        c.vline(x2 - 6, y1 + 3 + oy, y1 + 7 + oy, R("grey", 16))
        c.vline(x1 + 7, y1 + 5 + oy, y1 + 9 + oy, R("grey", 16))
        c.vline(x1 + 8, y1 + 6 + oy, y1 + 8 + oy, R("grey", 16))
        c.set(x1 + 6, y1 + 7 + oy, R("grey", 16))


def keys(c, down):
    for r, (y1, y2) in enumerate(ROWS):
        for k, ch in enumerate(LETTERS[r]):
            x1, x2 = COLS[k]
            key(c, x1, x2, y1, y2, ch, down)
    x1, x2, y1, y2 = CLOSE_KEY
    key(c, x1, x2, y1, y2, None, down, red=True)


def rivet(c, x, y):
    c.set(x, y, R("brass", 7))
    c.set(x + 1, y, R("brass", 4))
    c.set(x, y + 1, R("brass", 4))
    c.set(x + 1, y + 1, R("brass", 2))


def keypad_canvas(down):
    c = Canvas()
    # the dark oak casing around the front plate
    for y in range(200):
        for x in range(320):
            t = 3.0 + 2.0 * noise(x // 6, y, 1) + (1 if noise(x, y // 2, 2) > 0.9 else 0)
            c.set(x, y, shade(RAMPS["darkwood"], t, x, y))
    # the brass front plate, (27,20)-(291,142), bevelled
    brass = RAMPS["brass"]
    for y in range(20, 143):
        for x in range(27, 292):
            d = min(x - 27, 291 - x, y - 20, 142 - y)
            if d == 0:
                i = R("grey", 1)
            elif d <= 2:
                i = brass[6] if (y - 20 <= 2 or x - 27 <= 2) and not (291 - x <= 2 or 142 - y <= 2) else brass[1]
            else:
                t = 3.4 + 1.2 * math.sin((x + y * 0.3) / 23.0) + (noise(x // 2, y, 3) - 0.5) * 1.0
                i = shade(brass, t, x, y)
            c.set(x, y, i)
    for x in range(33, 288, 12):
        rivet(c, x, 23)
        rivet(c, x, 138)
    for y in range(35, 131, 12):
        rivet(c, 30, y)
        rivet(c, 287, y)

    # the key bed: a dark recess with a lit rim
    c.rect(101, 46, 206, 110, R("grey", 2))
    c.hline(101, 206, 110, R("brass", 7))
    c.vline(206, 46, 110, R("brass", 7))
    c.hline(101, 206, 46, R("brass", 1))
    c.vline(101, 46, 110, R("brass", 1))
    c.rect(102, 47, 205, 109, R("darkwood", 1))
    keys(c, down)

    # the nameplate above the keys: engraved scrolls, no words
    c.rect(104, 30, 203, 41, R("brass", 2))
    c.rect(105, 31, 202, 40, R("brass", 5))
    c.hline(105, 202, 31, R("brass", 7))
    for x in range(110, 198):
        y = 35.5 + 2.5 * math.sin((x - 110) / 4.0)
        c.set(x, int(y), R("brass", 2))
        if x % 11 == 0:
            c.rect(x, 34, x + 1, 37, R("brass", 3))

    # the display under the keys, in its bezel
    x1, y1, x2, y2 = DISPLAY
    c.rect(x1 - 4, y1 - 4, x2 + 4, y2 + 4, R("grey", 1))
    c.rect(x1 - 3, y1 - 3, x2 + 3, y2 + 3, R("steel", 5))
    c.hline(x1 - 3, x2 + 3, y1 - 3, R("steel", 7))
    c.hline(x1 - 3, x2 + 3, y2 + 3, R("steel", 2))
    c.rect(x1 - 1, y1 - 1, x2 + 1, y2 + 1, R("grey", 1))
    c.rect(x1, y1, x2, y2, 120)
    # a label strip either side of the display
    c.rect(150, 124, 172, 128, R("brass", 2))
    c.rect(200, 124, 222, 128, R("brass", 2))
    for x in range(152, 171, 2):
        c.set(x, 126, R("brass", 6))
    for x in range(202, 221, 2):
        c.set(x, 126, R("brass", 6))

    dial(c, 66, 72, 24)
    knob(c, 52, 117)
    knob(c, 80, 117)
    tube(c, 248, 34, 262, 122)
    lever(c, 224, 60)
    pipes(c)
    return c


def dial(c, cx, cy, rad):
    """A round dial with 26 marks and a pointer that points nowhere in particular."""
    for y in range(cy - rad - 2, cy + rad + 3):
        for x in range(cx - rad - 2, cx + rad + 3):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if d <= rad - 2:
                t = 6.0 - d / rad * 1.5
                c.set(x, y, shade([R("parchment", k) for k in (5, 6, 7, 8, 9, 10)], t, x, y))
            elif d <= rad:
                c.set(x, y, R("steel", 6) if (x - cx) + (y - cy) < 0 else R("steel", 3))
            elif d <= rad + 1.5:
                c.set(x, y, R("grey", 1))
    for k in range(26):
        a = -math.pi / 2 + 2 * math.pi * k / 26
        for rr in (rad - 5, rad - 4):
            c.set(int(cx + rr * math.cos(a)), int(cy + rr * math.sin(a)), R("darkwood", 2))
        if k % 2 == 0:
            c.set(int(cx + (rad - 7) * math.cos(a)), int(cy + (rad - 7) * math.sin(a)), R("darkwood", 4))
    a = math.radians(-50)
    c.line(cx, cy, int(cx + (rad - 6) * math.cos(a)), int(cy + (rad - 6) * math.sin(a)), R("red", 4))
    c.line(cx, cy, int(cx - 5 * math.cos(a)), int(cy - 5 * math.sin(a)), R("red", 3))
    c.rect(cx - 1, cy - 1, cx + 1, cy + 1, R("brass", 3))
    c.set(cx - 1, cy - 1, R("brass", 7))


def knob(c, cx, cy):
    for y in range(cy - 6, cy + 7):
        for x in range(cx - 6, cx + 7):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if d <= 5.5:
                k = 6 if (x - cx) + (y - cy) < -3 else (4 if d < 4 else 2)
                c.set(x, y, R("darkwood", k + 1))
                if abs(math.atan2(y - cy, x - cx)) < 0.2 and d > 2:
                    c.set(x, y, R("brass", 7))
            elif d <= 6.5:
                c.set(x, y, R("grey", 1))


def tube(c, x1, y1, x2, y2):
    """A glass tube with a green liquid and bubbles, in brass caps."""
    for y in range(y1, y2 + 1):
        for x in range(x1, x2 + 1):
            u = (x - x1) / float(x2 - x1)
            if x in (x1, x2):
                i = R("grey", 1)
            elif y < y1 + 16:
                i = R("steel", 3) if u > 0.3 else R("steel", 6)
            else:
                t = 3.5 + 3.0 * math.sin(u * math.pi) - (y - y1) / 60.0
                i = shade([R("foliage", k) for k in (4, 6, 8, 10, 12, 14)], t, x, y)
            c.set(x, y, i)
    c.vline(x1 + 2, y1 + 2, y2 - 2, R("grey", 15))
    r = rng(5)
    for _ in range(12):
        bx, by = r.randint(x1 + 3, x2 - 3), r.randint(y1 + 18, y2 - 4)
        c.set(bx, by, R("foliage", 16))
        c.set(bx + 1, by + 1, R("foliage", 9))
    for yy in (y1 - 4, y2 + 1):
        c.rect(x1 - 2, yy, x2 + 2, yy + 3, R("brass", 4))
        c.hline(x1 - 2, x2 + 2, yy, R("brass", 7))
        c.hline(x1 - 2, x2 + 2, yy + 3, R("brass", 1))


def lever(c, x, y):
    """A lever in a slotted quadrant."""
    for yy in range(y, y + 44):
        for xx in range(x - 6, x + 7):
            if abs(xx - x) <= 1:
                c.set(xx, yy, R("grey", 1))
            elif abs(xx - x) <= 3:
                c.set(xx, yy, R("brass", 2))
    for yy in range(y + 4, y + 41, 6):
        c.hline(x - 5, x - 3, yy, R("brass", 7))
    c.line(x, y + 30, x + 10, y + 6, R("steel", 2))
    c.line(x + 1, y + 30, x + 11, y + 6, R("steel", 5))
    for yy in range(y + 1, y + 8):
        for xx in range(x + 8, x + 15):
            if math.hypot(xx + 0.5 - (x + 11.5), yy + 0.5 - (y + 4.5)) <= 3.4:
                c.set(xx, yy, R("red", 6) if xx + yy < x + y + 15 else R("red", 3))
    c.set(x + 10, y + 3, R("red", 9))


def pipes(c):
    """Copper pipes from the dial and the tube off the plate's edge."""
    for x in range(90, 101):
        c.set(x, 66, R("fire", 3))
        c.set(x, 67, R("earth", 7))
        c.set(x, 68, R("fire", 2))
    for x in range(207, 219):
        c.set(x, 90, R("fire", 3))
        c.set(x, 91, R("earth", 7))
        c.set(x, 92, R("fire", 2))


def keypad(down):
    note = ("The keypad, every key pressed down." if down else
            "The keypad of the strange input device, keys up.")
    return doc(keypad_canvas(down).svg(), allow="120", note=note)


# ---------------------------------------------------------------------------------------------
# The room in the tower.

EYE = 92
TORCH = (98.5, 74.0)


def torchlight(x, y):
    d = math.hypot((x - TORCH[0]) / 1.3, y - TORCH[1])
    return max(0.0, 1.0 - d / 150.0) ** 1.6


def lit(i, x, y, strength=0.5):
    """Index i in the torch's light, its falloff ordered-dithered in tenths."""
    q = torchlight(x, y) * strength * 10
    lo = int(q)
    level = lo + (1 if (q - lo) * 16 > BAYER[y & 3][x & 3] + 0.5 else 0)
    return blend(i, (255, 190, 110), level / 10.0) if level >= 1 else i


def spread(x):
    """How much nearer than the middle of the back wall the wall is at column x."""
    return 1.0 + 0.45 * ((x - 160) / 160.0) ** 2


def floor_line(x):
    return EYE + (126 - EYE) * spread(x)


def room_wall(c):
    stone = RAMPS["stone"]
    for x in range(7, 313):
        s = spread(x)
        for y in range(6, int(floor_line(x)) + 1):
            h = (y - EYE) / s                 # height on the wall, in back-wall pixels
            row = math.floor(h / 7.0)
            frac = h / 7.0 - row
            v = (x - 160) / s ** 1.5
            blk = math.floor((v + (row % 2) * 6) / 12.0)
            bfrac = (v + (row % 2) * 6) / 12.0 - blk
            mortar = frac < 0.14 or bfrac < 0.07
            t = 2.2 + 1.6 * noise(blk, row, 31)
            if frac > 0.8:
                t -= 0.6
            i = stone[0] if mortar else shade(stone, t, x, y)
            if not mortar and noise(x, y, 32) > 0.94:
                i = stone[1]
            c.set(x, y, lit(i, x, y))
    # the dark line where wall meets floor
    for x in range(7, 313):
        c.set(x, int(floor_line(x)), R("stone", 1))


def room_floor(c):
    wood = RAMPS["earth"]
    vx, vy = 160.0, EYE - 40
    for x in range(7, 313):
        for y in range(int(floor_line(x)) + 1, 159):
            ang = math.atan2(x - vx, y - vy)
            plank = math.floor(ang / 0.085)
            pf = ang / 0.085 - plank
            depth = (y - EYE) / 70.0
            cross = ((1.0 / max(0.05, depth)) * 3.0 + noise(plank, 0, 41) * 5) % 4.0 < 0.12
            t = 5.0 + 2.0 * noise(plank, 1, 42) + depth * 2.0
            i = R("darkwood", 2) if (pf < 0.1 or cross) else shade(wood, t, x, y)
            c.set(x, y, lit(i, x, y, 0.5))
    # a worn rug before the device
    for y in range(134, 156):
        for x in range(118, 206):
            u = (x - 162) / (44 - (156 - y) * 0.6)
            if abs(u) > 1:
                continue
            border = abs(u) > 0.82 or y in (134, 135, 154, 155)
            k = 5 if border else (3 if (x // 3 + y // 2) % 4 == 0 else 4)
            if not border and abs(u) < 0.3 and (y - 144) ** 2 < 12:
                k = 6
            c.set(x, y, lit(R("red", k), x, y, 0.5))


def beams(c):
    """The ceiling: dark boards and one heavy beam across the room."""
    for y in range(6, 19):
        for x in range(7, 313):
            if y < 13:
                k = 2 + (1 if (x + int(noise(0, y, 50) * 9)) % 17 < 15 else 0)
                if (x - 3 * (y - 6)) % 23 == 0:
                    k = 1
            elif y < 18:
                k = 5 if y == 13 else (4 if y < 17 else 2)
                if noise(x // 5, y, 51) > 0.8:
                    k -= 1
            else:
                k = 1
            c.set(x, y, lit(R("darkwood", k), x, y, 0.4))


def stairs(c):
    """A wooden stair winding up along the wall on the left."""
    for k in range(9):
        y = 148 - k * 15
        x1 = 8 + int(k * 3.5)
        x2 = x1 + 38 - int(k * 1.5)
        if y < 12:
            break
        for yy in range(y, y + 5):
            for xx in range(x1, x2):
                top = yy == y
                i = R("earth", 11 if top else (8 if yy < y + 3 else 5))
                if (xx - x1) % 13 == 12:
                    i = R("earth", 4)
                c.set(xx, yy, lit(i, xx, yy, 0.5))
        for xx in range(x1, x2):
            c.set(xx, y + 5, R("darkwood", 1))
            if xx % 2:
                c.set(xx, y + 6, R("stone", 1))
        for yy in range(y + 6, y + 10):
            for xx in range(x1 + (yy - y - 5) * 2, x2 - 2):
                i = c.get(xx, yy)
                if i is not None and (xx + yy) % 2 == 0:
                    c.set(xx, yy, blend(i, (0, 0, 0), 0.4))
        # the posts of the handrail
        c.vline(x2 - 2, y - 12, y - 1, lit(R("earth", 6), x2 - 2, y - 6, 0.5))
    # the handrail rope
    for k in range(8):
        y0 = 148 - k * 15 - 12
        xa = 8 + int(k * 3.5) + 36 - int(k * 1.5)
        xb = 8 + int((k + 1) * 3.5) + 36 - int((k + 1) * 1.5)
        c.line(xa, y0, xb, y0 - 15, R("parchment", 3))


def torch(c):
    x, y = int(TORCH[0]), int(TORCH[1])
    c.rect(x - 1, y + 4, x + 1, y + 14, R("darkwood", 5))
    c.rect(x - 3, y + 12, x + 3, y + 13, R("steel", 2))
    c.rect(x - 2, y + 2, x + 2, y + 4, R("steel", 1))
    flame = ["..#..", ".###.", ".#@#.", "##@##", "#@@@#", ".#@#."]
    sprite(c, flame, {"#": R("fire", 6), "@": R("ochre", 8)}, x - 2, y - 4)
    c.set(x, y - 5, R("fire", 4))


def window_slit(c):
    """A slit window with moonlight falling in."""
    for y in range(30, 62):
        for x in range(228, 234):
            edge = x in (228, 233) or y in (30, 61)
            c.set(x, y, R("stone", 1) if edge else (R("night", 6) if y < 46 else R("night", 4)))
    c.set(231, 38, R("grey", 13))
    for y in range(62, 159):
        for x in range(200, 313):
            mid = 231 - (y - 62) * 0.55
            if abs(x - mid) < 3 + (y - 62) * 0.18 and c.get(x, y) is not None:
                if (x + y) % 2 == 0:
                    c.set(x, y, blend(c.get(x, y), (150, 170, 230), 0.3))


def device_small(c):
    """The device on the wall (hotspot x 132..193, y 26..65): the keypad's plate in small,
    dial, keys, tube and lever, with pipes up into the ceiling."""
    x1, y1, x2, y2 = 133, 27, 192, 64
    for y in range(y1 - 2, y2 + 3):
        for x in range(x1 - 2, x2 + 3):
            c.set(x, y, R("darkwood", 2 if y > y2 else 3))
    for y in range(y1, y2 + 1):
        for x in range(x1, x2 + 1):
            d = min(x - x1, x2 - x, y - y1, y2 - y)
            i = R("brass", 6) if d == 0 and (x == x1 or y == y1) else (R("brass", 2) if d == 0 else
                shade(RAMPS["brass"], 3.6 + 1.0 * math.sin((x + y * 0.3) / 9.0), x, y))
            c.set(x, y, lit(i, x, y, 0.35))
    # dial
    for y in range(34, 49):
        for x in range(135, 150):
            d = math.hypot(x + 0.5 - 142, y + 0.5 - 41.5)
            if d <= 5.5:
                c.set(x, y, R("parchment", 8))
            elif d <= 6.5:
                c.set(x, y, R("grey", 1))
    c.line(142, 41, 145, 38, R("red", 4))
    # the keys: 7, 7, 7 and 5 and the red one
    c.rect(150, 35, 180, 53, R("darkwood", 1))
    for r in range(4):
        for k in range(7):
            kx, ky = 151 + k * 4 + (1 if k == 6 else 0) * 0, 36 + r * 4
            if r == 3 and k >= 5:
                if k == 5:
                    c.rect(kx, ky, kx + 6, ky + 2, R("red", 5))
                continue
            c.rect(kx, ky, kx + 2, ky + 2, R("parchment", 9))
            c.set(kx + 1, ky + 1, R("darkwood", 3))
    # the little display
    c.rect(163, 56, 169, 61, R("steel", 5))
    c.rect(164, 57, 168, 60, R("night", 4))
    # nameplate
    c.rect(152, 29, 178, 32, R("brass", 5))
    c.hline(152, 178, 29, R("brass", 7))
    # the tube and lever
    for y in range(31, 60):
        c.set(185, y, R("grey", 1))
        c.set(189, y, R("grey", 1))
        for x in range(186, 189):
            c.set(x, y, R("foliage", 11 if x == 186 else 9) if y > 38 else R("steel", 4))
    c.hline(184, 190, 30, R("brass", 6))
    c.hline(184, 190, 60, R("brass", 6))
    c.vline(181, 40, 56, R("grey", 1))
    c.line(181, 50, 183, 42, R("steel", 5))
    c.rect(183, 40, 184, 41, R("red", 6))
    # pipes up into the ceiling and a bell on top
    for x in (140, 176):
        for y in range(9, y1 - 2):
            c.set(x, y, lit(R("fire", 3), x, y, 0.3))
            c.set(x + 1, y, R("earth", 6))
    for y in range(19, 25):
        for x in range(158, 168):
            if abs(x + 0.5 - 163) <= (y - 18) * 0.8 + 1:
                c.set(x, y, R("brass", 7) if x < 163 else R("brass", 4))
    c.hline(156, 169, 25, R("brass", 2))


def stool(c):
    """A wooden stool below the device: it hangs high."""
    x1, x2, top = 150, 176, 118
    for y in range(top, top + 4):
        for x in range(x1, x2 + 1):
            c.set(x, y, lit(R("earth", 11 if y == top else 8), x, y, 0.5))
    for lx in (x1 + 2, x2 - 3):
        for y in range(top + 4, 140):
            c.set(lx, y, lit(R("earth", 6), lx, y, 0.5))
            c.set(lx + 1, y, R("earth", 4))
    c.hline(x1 + 3, x2 - 3, 130, R("earth", 5))
    for x in range(x1 - 2, x2 + 3):
        c.set(x, 140, R("darkwood", 1))


def hint_picture(c):
    """Hotspot "Bild mit Hinweis", x 250..282, y 87..123: a gilt frame with a painting of a
    door in a hill, an arch of golden letters over it, and a scribbled label below."""
    x1, y1, x2, y2 = 251, 88, 281, 114
    for y in range(y1, y2 + 1):
        for x in range(x1, x2 + 1):
            d = min(x - x1, x2 - x, y - y1, y2 - y)
            if d <= 2:
                i = R("brass", 7 if (d == 0 and (x == x1 or y == y1)) else (5 if d == 1 else 3))
                if d == 0 and (x == x2 or y == y2):
                    i = R("brass", 1)
            else:
                # the painting: a dusky sky, a green hill with a little door
                if y < 102 - 4 * math.sin((x - x1) / 9.0):
                    i = shade([R("dusk", 1), R("dusk", 2), R("dusk", 4), R("dusk", 6)], (y - y1) / 4.0, x, y)
                else:
                    i = shade([R("foliage", 7), R("foliage", 5), R("foliage", 3)], (y - 100) / 5.0, x, y)
            c.set(x, y, lit(i, x, y, 0.3))
    c.rect(264, 102, 268, 110, R("darkwood", 2))
    c.set(266, 101, R("darkwood", 2))
    c.set(267, 106, R("brass", 6))
    for k in range(9):
        a = math.pi * (0.1 + 0.8 * k / 8)
        c.set(int(266 - 8 * math.cos(a)), int(103 - 7 * math.sin(a)), R("ochre", 8))
    # the label with the scrawl
    c.rect(254, 116, 278, 122, R("parchment", 8))
    c.hline(254, 278, 122, R("parchment", 5))
    for x in range(256, 277):
        y = 118 + int(1.5 * math.sin(x * 1.7)) + (1 if x % 5 == 0 else 0)
        if noise(x, 0, 61) > 0.2:
            c.set(x, y, R("darkwood", 2))
    c.set(266, 87, R("steel", 2))
    c.line(266, 86, 258, 88, R("parchment", 3))
    c.line(266, 86, 274, 88, R("parchment", 3))


def cobweb(c):
    for k in range(6):
        a = math.pi / 2 * k / 5
        c.line(312, 20, int(312 - 22 * math.cos(a)), int(20 + 22 * math.sin(a)), R("grey", 9))
    for rr in (7, 13, 19):
        for k in range(30):
            a = math.pi / 2 * k / 29
            if k % 3:
                c.set(int(312 - rr * math.cos(a)), int(20 + rr * math.sin(a)), R("grey", 8))


def room_canvas():
    c = Canvas()
    room_wall(c)
    room_floor(c)
    beams(c)
    window_slit(c)
    stairs(c)
    torch(c)
    device_small(c)
    stool(c)
    hint_picture(c)
    cobweb(c)
    return c


def device_room():
    return room(room_canvas().svg(), note="The room in the tower with the strange input device "
                                          "and the picture with the hint.")
