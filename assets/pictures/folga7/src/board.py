"""The notice board close up: an oak board on the old tree with eight slide switches in two
columns of four, a brass title plate with a signal lamp on top.

012: every switch off, and 77 rows further down (rows 123..199) the board as it looks once
the right combination is set: switches 2 and 7 on, the signal lamp and the emblem aglow.
013: every switch on. The board is drawn into (60,46)-(252,122), a switch into its window;
everything is canvas, so that a switch window of 013 differs from 012 only in the switch.
"""
from kit import R, RAMPS, Canvas, blend, doc, noise, shade

PANEL = (60, 46, 252, 122)
SHIFT = 77
# Switch windows, corners included: 1..4 left column, 5..8 right column.
WINDOWS = [(70, 60, 155, 70), (70, 72, 155, 82), (70, 84, 155, 94), (70, 96, 155, 106),
           (158, 60, 240, 70), (158, 72, 240, 82), (158, 84, 240, 94), (158, 96, 240, 106)]

NUMERALS = ["I", "II", "III", "IV", "V", "VI", "VII", "VIII"]
GLYPHS = {"I": ["#", "#", "#", "#", "#"],
          "V": ["#.#", "#.#", "#.#", "#.#", ".#."]}


def bark(c):
    """The tree's bark around the board: deep furrows running down."""
    earth = RAMPS["earth"]
    for y in range(0, 200):
        for x in range(0, 320):
            ridge = noise(x // 3, y // 9, 1) * 0.6 + noise(x // 2, y // 4, 2) * 0.4
            t = 2.0 + 6.0 * ridge
            if noise(x, y // 2, 3) > 0.92:
                t -= 2
            c.set(x, y, shade(earth, t, x, y))


def board_body(c, x1, y1, x2, y2):
    wood = RAMPS["earth"]
    for y in range(y1, y2 + 1):
        for x in range(x1, x2 + 1):
            d = min(x - x1, x2 - x, y - y1, y2 - y)
            if d == 0:
                i = R("darkwood", 1)
            elif d <= 3:
                # the bevelled frame, lit from the upper left
                lit = (x - x1) < (y2 - y) and (y - y1) < (x2 - x)
                lit = (y - y1 <= 3 and x - x1 > y - y1) or (x - x1 <= 3 and y - y1 >= x - x1)
                i = R("earth", 11 - d if lit else 5 - d // 2)
            else:
                grain = noise(x // 7, y, 11) * 0.5 + noise(x // 2, y // 2, 12) * 0.3
                i = shade(wood, 5.5 + 2.5 * grain, x, y)
            c.set(x, y, i)


def screw(c, x, y):
    c.rect(x - 1, y - 1, x + 1, y + 1, R("brass", 4))
    c.set(x - 1, y - 1, R("brass", 7))
    c.hline(x - 1, x + 1, y, R("brass", 2))
    c.set(x + 1, y + 1, R("brass", 2))


def numeral(c, text, x, y, i):
    for ch in text:
        g = GLYPHS[ch]
        for yy, row in enumerate(g):
            for xx, p in enumerate(row):
                if p == "#":
                    c.set(x + xx, y + yy, i)
        x += len(g[0]) + 1


def switch(c, n, on):
    """Switch n (0..7) in its window: a steel plate with its numeral, a slot with a brass
    knob (left off, right on) and a small lamp."""
    x1, y1, x2, y2 = WINDOWS[n]
    c.rect(x1, y1, x2, y2, R("darkwood", 1))
    c.rect(x1 + 1, y1 + 1, x2 - 1, y2 - 1, R("steel", 3))
    c.hline(x1 + 1, x2 - 1, y1 + 1, R("steel", 5))
    c.vline(x1 + 1, y1 + 1, y2 - 1, R("steel", 5))
    c.hline(x1 + 1, x2 - 1, y2 - 1, R("steel", 2))
    c.vline(x2 - 1, y1 + 1, y2 - 1, R("steel", 2))
    # numeral plate
    c.rect(x1 + 3, y1 + 2, x1 + 16, y2 - 2, R("brass", 3))
    c.hline(x1 + 3, x1 + 16, y1 + 2, R("brass", 5))
    text = NUMERALS[n]
    width = sum(len(GLYPHS[ch][0]) + 1 for ch in text) - 1
    numeral(c, text, x1 + 3 + (14 - width) // 2, y1 + 3, R("brass", 7))
    # the slot
    sx1, sx2 = x1 + 21, x2 - 14
    c.rect(sx1, y1 + 4, sx2, y1 + 6, R("grey", 1))
    c.hline(sx1, sx2, y1 + 7, R("steel", 5))
    c.hline(sx1, sx2, y1 + 3, R("steel", 2))
    for x in range(sx1 + 4, sx2 - 2, 8):
        c.set(x, y1 + 2, R("steel", 6))
    c.set(sx1 + 1, y1 + 2, R("red", 6))       # off mark
    c.set(sx2 - 1, y1 + 2, R("foliage", 13))  # on mark
    kx = sx2 - 6 if on else sx1 + 1
    c.rect(kx, y1 + 2, kx + 5, y2 - 2, R("brass", 5))
    c.hline(kx, kx + 5, y1 + 2, R("brass", 8))
    c.vline(kx, y1 + 2, y2 - 2, R("brass", 7))
    c.hline(kx + 1, kx + 5, y2 - 2, R("brass", 2))
    c.vline(kx + 5, y1 + 3, y2 - 2, R("brass", 3))
    c.vline(kx + 2, y1 + 4, y1 + 6, R("brass", 3))
    c.vline(kx + 3, y1 + 4, y1 + 6, R("brass", 7))
    # the lamp
    lx, ly = x2 - 7, y1 + 3
    lamp(c, lx, ly, on)


def lamp(c, x, y, on, big=False):
    s = 6 if big else 4
    c.rect(x - 1, y - 1, x + s, y + s, R("darkwood", 1))
    for yy in range(y, y + s):
        for xx in range(x, x + s):
            corner = (xx in (x, x + s - 1)) and (yy in (y, y + s - 1))
            if corner:
                c.set(xx, yy, R("steel", 2))
                continue
            if on:
                i = R("foliage", 13)
                if xx - x + yy - y <= 2:
                    i = R("foliage", 16)
                if xx - x + yy - y >= s + 1:
                    i = R("foliage", 10)
            else:
                i = R("red", 2)
                if xx - x + yy - y <= 1:
                    i = R("red", 4)
            c.set(xx, yy, i)


def title_plate(c, solved):
    x1, y1, x2, y2 = 66, 49, 246, 57
    c.rect(x1, y1, x2, y2, R("brass", 4))
    c.hline(x1, x2, y1, R("brass", 7))
    c.hline(x1, x2, y2, R("brass", 2))
    c.vline(x1, y1, y2, R("brass", 6))
    c.vline(x2, y1, y2, R("brass", 2))
    # engraved zigzags either side of the lamp: the sign for the current
    for side in (-1, 1):
        for k in range(10):
            x = 156 + side * (12 + k * 7)
            for j in range(5):
                c.set(x + side * j, 51 + (j if j < 3 else 5 - j) + (k % 2), R("brass", 2))
    screw(c, x1 + 3, 53)
    screw(c, x2 - 3, 53)
    lamp(c, 153, 50, solved, big=True)
    if solved:
        # the glow around the lit signal lamp
        for y in range(46, 61):
            for x in range(140, 173):
                d = (((x - 155.5) ** 2) / 2.2 + (y - 52.5) ** 2) ** 0.5
                i = c.get(x, y)
                if 4.5 < d < 11 and i is not None:
                    a = round((1.0 - (d - 4.5) / 6.5) * 0.6 * 10) / 10.0
                    if a > 0:
                        c.set(x, y, blend(i, (199, 219, 109), a))


def bottom_strip(c, solved):
    x1, y1, x2, y2 = 66, 109, 246, 119
    # a brass maker's plate in the middle, blank but for its rule lines
    c.rect(126, 110, 186, 118, R("brass", 3))
    c.hline(126, 186, 110, R("brass", 6))
    c.hline(126, 186, 118, R("brass", 1))
    for y in (112, 114, 116):
        c.hline(130, 182 if y != 116 else 160, y, R("brass", 2))
    screw(c, 70, 114)
    screw(c, 242, 114)
    if solved:
        # the plate's rule lines give way to a shining sun: the sign that the board is set
        c.rect(127, 111, 185, 117, R("brass", 3))
        import math
        for y in range(110, 119):
            for x in range(140, 173):
                dx, dy = (x - 156) / 1.6, (y - 114)
                d = math.hypot(dx, dy)
                ang = math.atan2(dy, dx)
                ray = 0.5 + 0.5 * math.cos(ang * 8)
                if d < 2.2:
                    c.set(x, y, R("ochre", 8))
                elif d < 2.2 + 3.5 * ray and ray > 0.5:
                    c.set(x, y, R("ochre", 6))


def panel(c, switches, solved=False, dy=0):
    p = Canvas()
    x1, y1, x2, y2 = PANEL
    board_body(p, x1, y1, x2, y2)
    title_plate(p, solved)
    bottom_strip(p, solved)
    # the dark recess the switches sit in
    p.rect(67, 58, 244, 108, R("darkwood", 2))
    p.hline(67, 244, 108, R("earth", 9))
    for n in range(8):
        switch(p, n, switches[n])
    c.blit(p.shifted(0, dy))


def canvas(all_on):
    c = Canvas()
    bark(c)
    panel(c, [all_on] * 8)
    if not all_on:
        panel(c, [n in (1, 6) for n in range(8)], solved=True, dy=SHIFT)
    else:
        panel(c, [True] * 8, dy=SHIFT)
    return c


def picture(all_on):
    note = ("Notice board: every switch on." if all_on else
            "Notice board: every switch off; 77 rows below it the board with the "
            "combination accepted (switches 2 and 7 on, the signal lamp lit).")
    return doc(canvas(all_on).svg(), note=note)
