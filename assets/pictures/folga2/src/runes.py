"""The menhir's face in the ultraviolet lamp's light (picture 203), shown in the room window
while the player holds the lamp to the stone: the grey granite gone dark violet, the lamp's
round beam on it, and inside the beam what no eye sees by day: a carved tree with a small
board of eight knobs on its trunk beside a silo under its cone, and below them the numerals
I to VIII in two columns of four, as the switches stand on the board; II and VII glow
bright, the others only faintly.
"""
import math

from kit import C, R, Canvas, blend, noise, rng, room, shade

BEAM = (160.0, 80.0, 108.0, 70.0)   # centre x, y and radii of the lamp's beam

# The numerals as chiselled strokes on a 7x11 cell: rows of '#' for each glyph part.
GLYPHS = {
    "I": ["#"],
    "V": ["#.....#", ".#...#.", ".#...#.", "..#.#..", "..#.#..", "...#..."],
}
COLUMNS = ((112, ("I", "II", "III", "IV")), (188, ("V", "VI", "VII", "VIII")))
ROW_Y = (78, 94, 110, 126)
BRIGHT = {"II", "VII"}


def in_beam(x, y, grow=1.0):
    cx, cy, rx, ry = BEAM
    u = (x + 0.5 - cx) / (rx * grow)
    v = (y + 0.5 - cy) / (ry * grow)
    return u * u + v * v


def face(c):
    """The stone's face: dark granite, violet in the beam and almost black outside it."""
    ramp = [R("night", 1), R("night", 2), R("night", 4), R("violet", 1), R("night", 6),
            R("violet", 2), R("violet", 3), R("deepblue", 5), R("violet", 4)]
    for y in range(6, 159):
        for x in range(7, 313):
            d = in_beam(x, y)
            grain = (noise(x // 2, y // 2, 301) - 0.5) * 1.6 + (noise(x, y, 302) - 0.5) * 0.8
            if noise(x, y // 4, 303) > 0.95:
                grain -= 1.5
            # bright in the middle of the beam, falling off softly over its rim
            t = 7.4 - 3.0 * d - 3.0 * max(0.0, d - 0.8) + grain
            i = shade(ramp, t, x, y)
            # lichen fluoresces a little in the lamp
            if d < 1.0 and noise(x // 4, y // 3, 304) > 0.88:
                i = R("deepblue", 6) if noise(x, y, 305) > 0.5 else R("violet", 4)
            c.set(x, y, i)
    # the ridge of the stone, running down a little right of the middle
    for y in range(6, 159):
        x = int(232 + 5 * math.sin(y * 0.05))
        c.set(x, y, R("night", 1))
        c.set(x - 1, y, R("violet", 3) if in_beam(x - 1, y) < 1 else R("night", 3))


def glow_stroke(c, pts, bright):
    """One carved stroke: a groove that glows (bright: white core, cyan halo; faint: violet)."""
    core = R("grey", 16) if bright else R("violet", 5)
    halo = R("sky", 10) if bright else R("violet", 4)
    outer = R("sky", 6) if bright else None
    cells = set()
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        tmp = Canvas()
        tmp.line(x0, y0, x1, y1, 1)
        cells.update(tmp.px)
    ring1 = {(x + dx, y + dy) for x, y in cells for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))} - cells
    ring2 = {(x + dx, y + dy) for x, y in ring1 for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))} - cells - ring1
    if outer is not None:
        for x, y in ring2:
            if (x + y) % 2 == 0:
                c.set(x, y, outer)
    for x, y in ring1:
        c.set(x, y, halo)
    for x, y in cells:
        c.set(x, y, core)


def numeral(c, x, y, text, bright):
    """A Roman numeral cut in strokes: I a line 11 rows tall, V two lines meeting below."""
    for ch in text:
        if ch == "I":
            glow_stroke(c, [(x, y), (x, y + 10)], bright)
            x += 5
        else:
            glow_stroke(c, [(x, y), (x + 3, y + 10), (x + 6, y)], bright)
            x += 10


def pictogram(c):
    """The carving above the numerals: a tree with a small board of eight knobs on its trunk,
    and beside it a silo under its cone. Faint, but plain in the lamp."""
    s = lambda pts: glow_stroke(c, pts, False)
    # the tree: trunk, crown of three arcs
    s([(130, 66), (130, 44)])
    s([(134, 66), (134, 44)])
    s([(122, 44), (118, 38), (122, 30), (130, 26), (138, 27), (144, 32), (145, 40), (142, 44), (122, 44)])
    # the board on the trunk with its eight knobs
    s([(126, 52), (138, 52), (138, 62), (126, 62), (126, 52)])
    for kx in (129, 135):
        for ky in (54, 56, 58, 60):
            c.set(kx, ky, R("violet", 6))
    # the silo: a fat cylinder and its cone, an outlet at its foot
    s([(174, 66), (174, 40), (196, 40), (196, 66)])
    s([(171, 40), (185, 28), (199, 40)])
    s([(174, 53), (196, 53)])
    s([(182, 66), (182, 61), (188, 61), (188, 66)])
    # a line from the silo to the board: they belong together
    for x in range(145, 176, 3):
        c.set(x, 60, R("violet", 4))


def initials(c):
    """K.A.V., small, scratched at the foot: the inventor was here too."""
    glow = R("violet", 5)
    pts = {
        0: [(0, 0), (0, 4)], 1: [(2, 0), (0, 2), (2, 4)],
        2: [(5, 4), (6, 0), (7, 4)], 3: [(5, 3), (7, 3)],
        4: [(10, 0), (11, 4), (12, 0)],
    }
    ox, oy = 254, 142
    for k, ps in pts.items():
        tmp = Canvas()
        for (a, b), (cc, d) in zip(ps, ps[1:]):
            tmp.line(ox + a, oy + b, ox + cc, oy + d, glow)
        c.blit(tmp)
    for dx in (3, 8, 13):
        c.set(ox + dx, oy + 4, glow)


def lamp_rim(c):
    """The lamp's lower rim reaching into the picture from below right, its violet window."""
    r = rng(310)
    for y in range(132, 159):
        for x in range(262, 313):
            u = (x - 292.0) / 30.0
            v = (y - 160.0) / 26.0
            if u * u + v * v > 1.0:
                continue
            i = R("steel", 2) if u * u + v * v > 0.75 else R("steel", 3)
            if u * u + v * v < 0.45:
                i = R("violet", 7) if u * u + v * v < 0.2 else R("violet", 6)
            if u * u + v * v > 0.9:
                i = R("grey", 2)
            c.set(x, y, i)
    for k in range(4):
        c.set(r.randint(280, 300), r.randint(150, 157), R("violet", 8))


def scene_canvas():
    c = Canvas()
    face(c)
    pictogram(c)
    for x, names in COLUMNS:
        for y, name in zip(ROW_Y, names):
            numeral(c, x, y, name, name in BRIGHT)
    initials(c)
    lamp_rim(c)
    return c


def picture():
    c = scene_canvas()
    return room(c.svg(), note="The menhir in the ultraviolet lamp's light: the carved tree with its "
                              "board, the silo, the numerals I to VIII, II and VII glowing.")
