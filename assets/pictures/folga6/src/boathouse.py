"""Inside Uncle Konrad's boathouse: the long shed seen from its door towards the open water
gate at the far end, the misty lake and the mill island beyond it. The rowing boat lies in
the slip of water between two walkways; on the left wall a shelf with the angling club's
goblet, rods and a net; on the right Konrad's locker with its door hanging open and the
UV lamp on its top shelf.

224: goblet and lamp there. 225: the goblet taken. 226: the lamp taken. 227: both taken.
The goblet and the lamp are painted on the pixel canvas over what lies behind them, so the
four pictures differ only inside the goblet's place (x 35..52, y 47..64) and the lamp's
(x 252..269, y 52..63).
"""
import math

import lake
from kit import R, Canvas, blend, noise, room, shade, sprite

VP = (160, 78)
BACK = (92, 32, 228, 110)
GATE = (116, 48, 204, 110)
LAMP = (249, 51, 273, 64)

DEFS = lake.SKY_DEFS

WOOD = lake.WARMWOOD
DIM = [R("darkwood", 1), R("darkwood", 2), R("darkwood", 3), R("darkwood", 4), R("darkwood", 5),
       R("darkwood", 6), R("earth", 5), R("earth", 6), R("earth", 7), R("earth", 8)]


def toward_vp(x0, y0, x):
    """The row at column x of the line from (x0, y0) to the vanishing point."""
    vx, vy = VP
    return y0 + (vy - y0) * (x - x0) / float(vx - x0)


def glow(x, y):
    """The light of the open gate: brightest near it, fading towards the door."""
    gx, gy = (GATE[0] + GATE[2]) / 2.0, GATE[3]
    return max(0.0, 1.0 - math.hypot((x - gx) * 0.8, (y - gy) * 1.3) / 150.0)


def background():
    """The view through the gate: the same misty sky and far shore as outside."""
    x1, y1, x2, y2 = GATE
    return (f'<g><clipPath id="gateclip"><rect x="{x1}" y="{y1}" width="{x2 - x1 + 1}" height="{y2 - y1 + 1}"/></clipPath>'
            f'<g clip-path="url(#gateclip)">{lake.sky(x1, y1, x2 + 1, 100, sun=(40, 20))}{lake.hills(90)}</g></g>\n')


def view_through_gate(c):
    x1, y1, x2, y2 = GATE
    lake.lake(c, x1, 90, x2, y2, 201, near=y2 + 20)
    mx, my = lake.far_island(c, 150, 89, scale=0.75)
    lake.pole(c, 140, 79, 90, 2)
    lake.sag(c, mx + 6, my - 3, 142, 79, 1, R("steel", 3))
    lake.mist(c, x1, 70, x2, y2, lambda x, y: 0.35 + 0.1 * noise(x // 6, y // 2, 202))


def walls(c):
    bx1, by1, bx2, by2 = BACK
    gx1, gy1, gx2, gy2 = GATE
    # the back wall round the gate, boards lit from behind only at their edges
    lake.boards(c, bx1, by1, bx2, by2, 211, DIM, width=6, lit=lambda x, y: -1.0,
                inside=lambda x, y: not (gx1 <= x <= gx2 and gy1 <= y <= gy2))
    # the gate's frame: heavy posts and a lintel
    c.rect(gx1 - 3, gy1 - 3, gx2 + 3, gy1 - 1, R("darkwood", 2))
    c.hline(gx1 - 3, gx2 + 3, gy1 - 1, R("earth", 7))
    for px in (gx1 - 3, gx2 + 1):
        c.rect(px, gy1 - 1, px + 2, gy2, R("darkwood", 3))
    c.vline(gx1 - 1, gy1, gy2, R("earth", 9))
    c.vline(gx2 + 1, gy1, gy2, R("earth", 8))
    # the two gate leaves, swung open against the back wall
    for lx1, lx2 in ((bx1 + 2, gx1 - 5), (gx2 + 5, bx2 - 2)):
        for y in range(gy1 + 2, gy2 + 1):
            for x in range(lx1, lx2 + 1):
                gap = (x - lx1) % 5 == 4
                i = R("darkwood", 2) if gap else shade(DIM, 4.5 + (noise(x // 5, y // 6, 212) - 0.5), x, y)
                c.set(x, y, i)
        c.hline(lx1, lx2, gy1 + 8, R("darkwood", 1))
        c.hline(lx1, lx2, gy2 - 8, R("darkwood", 1))

    # the side walls in perspective
    def left(x, y):
        return x <= bx1 - 1 and toward_vp(7, 4, x) <= y <= toward_vp(7, 150, x)

    def right(x, y):
        return x >= bx2 + 1 and toward_vp(313, 4, x) <= y <= toward_vp(313, 150, x)

    for y in range(6, 159):
        for x in range(7, 313):
            if not (left(x, y) or right(x, y)):
                continue
            # boards run along the wall: their seams are lines towards the vanishing point
            if x < VP[0]:
                v = (y - toward_vp(7, 4, x)) / max(1.0, toward_vp(7, 150, x) - toward_vp(7, 4, x))
            else:
                v = (y - toward_vp(313, 4, x)) / max(1.0, toward_vp(313, 150, x) - toward_vp(313, 4, x))
            row = int(v * 18)
            seam = int(v * 18 * 5) % 5 == 4
            t = 3.0 + 4.5 * glow(x, y) + (noise(row, x // 7, 213) - 0.5) * 1.6
            if x > VP[0]:
                t -= 0.6
            i = R("darkwood", 1) if seam else shade(DIM, t, x, y)
            c.set(x, y, i)
    # the ceiling: dark, with rafters running back and tie beams across
    for y in range(6, by1):
        for x in range(7, 313):
            if c.get(x, y) is not None:
                continue
            if y < toward_vp(7, 4, x) or y < toward_vp(313, 4, x) or (bx1 <= x <= bx2):
                c.set(x, y, R("darkwood", 1) if (x + y) % 3 else R("darkwood", 2))
    for k in range(-5, 6):
        x0 = 160 + k * 34
        c.line(x0, 6, 160 + k * 12, by1 - 1, R("darkwood", 4))
        c.line(x0 + 1, 6, 160 + k * 12 + 1, by1 - 1, R("darkwood", 3))
    for yb, th in ((12, 3), (22, 2), (28, 1)):
        c.rect(7, yb, 312, yb + th, lambda x, y: R("darkwood", 5) if y == yb else R("darkwood", 3))


def floor(c):
    """The walkways left and right of the slip, boards across; the slip of water between,
    lit by the gate."""
    bx1, by1, bx2, by2 = BACK
    gx1, gy1, gx2, gy2 = GATE

    def slip_edges(y):
        t = (y - by2) / float(158 - by2)
        return gx1 + 4 - 70 * t, gx2 - 4 + 70 * t

    for y in range(by2 + 1, 159):
        l, r = slip_edges(y)
        for x in range(7, 313):
            if not (toward_vp(7, 150, x) <= y or toward_vp(313, 150, x) <= y or bx1 <= x <= bx2):
                continue
            if l <= x <= r:
                continue
            # planks across the walkway, widening towards the viewer
            t = (y - by2) / float(158 - by2)
            plank = int(math.sqrt(max(0.0, t)) * 14)
            seam = int(math.sqrt(max(0.0, t)) * 14 * 6) % 6 == 5
            tone = 3.5 + 4.0 * glow(x, y) + (noise(plank, x // 9, 221) - 0.5) * 1.5
            c.set(x, y, R("darkwood", 1) if seam else shade(DIM, tone, x, y))
        # the walkways' edges along the slip
        c.set(int(l) - 1, y, R("earth", 9))
        c.set(int(r) + 1, y, R("earth", 8))
    # the water in the slip
    lake.lake(c, 60, by2 + 1, 262, 158, 222, near=150,
              inside=lambda x, y: slip_edges(y)[0] <= x <= slip_edges(y)[1])
    for y in range(by2 + 1, 159):
        l, r = slip_edges(y)
        for x in range(int(l), int(r) + 1):
            i = c.get(x, y)
            if i is None:
                continue
            # darker away from the gate's reflection
            d = abs(x - 160) / max(1.0, (r - l) / 2.0)
            if d > 0.55:
                c.set(x, y, blend(i, (0, 0, 0), round(min(0.6, (d - 0.55) * 1.2) * 10) / 10.0))


def boat(c):
    """The rowing boat in the slip, its bow towards the gate: planked hull, gunwale, three
    thwarts, the oars shipped inside, the name painted on the transom."""
    bow = (160, 100)
    stern_y = 152

    def halfwidth(y):
        t = (y - bow[1]) / float(stern_y - bow[1])
        return 6 + 44 * math.sin(min(1.0, t * 1.25) * math.pi / 2) ** 0.8 - (12 * max(0.0, t - 0.8) / 0.2 if t > 0.8 else 0)

    outer = {}
    for y in range(bow[1], stern_y + 1):
        w = halfwidth(y)
        outer[y] = w
        for x in range(int(bow[0] - w), int(bow[0] + w) + 1):
            u = (x + 0.5 - bow[0]) / max(1.0, w)
            inner = abs(u) < 0.82 and y > bow[1] + 5 and y < stern_y - 4
            if inner:
                # the inside: planks along the length, in the boat's own shadow
                strake = int((u + 1) * 6)
                t = 3.5 + 2.5 * (1 - abs(u)) + (noise(strake, y // 6, 231) - 0.5)
                i = shade(WOOD, t, x, y)
                if int((u + 1) * 6 * 4) % 4 == 3:
                    i = WOOD[1]
            else:
                # the gunwale: a light rail on top
                t = 5.5 + 1.5 * (1 - abs(u)) + 1.0 * glow(x, y)
                i = shade(WOOD, t, x, y) if abs(u) < 0.92 else R("earth", 4)
            c.set(x, y, i)
    # the hull's side below the gunwale at the stern, and the transom
    for y in range(stern_y - 3, stern_y + 4):
        w = halfwidth(min(stern_y, y)) - (y - stern_y + 3) * 1.5
        for x in range(int(bow[0] - w), int(bow[0] + w) + 1):
            if y >= stern_y - 1:
                c.set(x, y, R("darkwood", 6) if y < stern_y + 3 else R("darkwood", 2))
    for x in range(140, 181):
        c.set(x, stern_y + 1, R("grey", 13) if x % 6 < 4 else R("darkwood", 6))
    # thwarts
    for yt in (114, 128, 142):
        w = halfwidth(yt) * 0.84
        c.rect(int(bow[0] - w), yt, int(bow[0] + w), yt + 2,
               lambda x, y, yt=yt: R("earth", 12) if y == yt else R("earth", 8))
        c.hline(int(bow[0] - w), int(bow[0] + w), yt + 3, R("darkwood", 3))
    # the oars, shipped: shafts along the boat, blades near the bow
    for x0, x1 in ((146, 152), (174, 168)):
        c.line(x0, 148, x1, 108, R("earth", 14))
        c.line(x0 + 1, 148, x1 + 1, 108, R("earth", 10))
        c.rect(min(x1, x1 + (x1 - x0) // 3) - 1, 106, max(x1, x1 + (x1 - x0) // 3) + 1, 113, R("earth", 13))
    # the painter (mooring line) from the bow to a cleat on the left walkway
    lake.sag(c, 158, 102, 118, 116, 3, R("parchment", 5))
    # the boat's reflection and a dark line where it sits in the water
    for y in range(stern_y + 4, stern_y + 7):
        for x in range(128, 193):
            i = c.get(x, y)
            if i is not None:
                c.set(x, y, blend(i, (0, 0, 0), 0.4))


def left_wall_things(c):
    """Rods leaning in the corner, a net hung on pegs, the shelf the goblet stands on, and a
    tackle box and a bottle beside it."""
    # the shelf: its front edge runs towards the vanishing point
    for x in range(12, 82):
        y = int(round(toward_vp(12, 62, x)))
        c.set(x, y, R("earth", 12))
        c.set(x, y + 1, R("earth", 9))
        c.set(x, y + 2, R("earth", 6))
        c.set(x, y + 3, R("darkwood", 2))
    for bx in (22, 70):
        y = int(round(toward_vp(12, 62, bx)))
        c.line(bx, y + 3, bx - 4, y + 9, R("darkwood", 6))
    # a tackle box and a bottle right of the goblet's place
    y = int(round(toward_vp(12, 62, 66)))
    c.rect(62, y - 6, 74, y - 1, R("fire", 2))
    c.hline(62, 74, y - 6, R("fire", 4))
    c.rect(67, y - 8, 69, y - 7, R("steel", 3))
    c.rect(76, y - 11, 78, y - 1, R("foliage", 4))
    c.vline(76, y - 10, y - 2, R("foliage", 8))
    c.rect(76, y - 13, 78, y - 12, R("earth", 6))
    # the net hung in a festoon from two pegs: a diamond mesh, its lower edge ragged
    for px, py in ((30, 78), (74, 83)):
        c.rect(px - 1, py - 1, px + 1, py + 1, R("earth", 8))
    cols, rows = 14, 6

    def node(i, j):
        t = i / float(cols)
        top = 78 + 5 * t + 5 * math.sin(math.pi * t)
        return 30 + 44 * t + j * 0.6, top + j * 3.6 * (1 - 0.25 * math.sin(math.pi * t))

    for i in range(cols):
        for j in range(rows - (1 if i % 3 == 1 else 0)):
            for a_, b_ in (((i, j), (i + 1, j + 1)), ((i + 1, j), (i, j + 1))):
                (xa, ya), (xb, yb) = node(*a_), node(*b_)
                c.line(xa, ya, xb, yb, R("parchment", 4) if j < 3 else R("parchment", 2))
    for i in range(cols + 1):
        x, y = node(i, 0)
        c.set(int(x), int(y), R("parchment", 6))
    # a float and a cork among the meshes
    c.rect(44, 96, 46, 98, R("red", 6))
    c.set(44, 96, R("red", 9))
    c.rect(60, 99, 62, 100, R("earth", 12))
    # three rods leaning in the corner by the door
    for x0, x1, col in ((10, 26, R("earth", 13)), (14, 34, R("brass", 4)), (18, 40, R("earth", 11))):
        c.line(x0, 150, x1, 40, col)
        c.line(x0 + 1, 150, x1 + 1, 40, R("darkwood", 4))
    c.rect(14, 130, 18, 136, R("steel", 5))
    c.set(15, 131, R("steel", 7))


def goblet(c):
    """The angling club's goblet on the shelf: a brass cup with two handles on a stem and a
    stepped foot, catching the gate's light on its left."""
    rows = [
        "..oooooooooooo..",
        ".oHHHhhhhhhhhbo.",
        "oo.HHhhhhhhhbbo.oo",
        "o..oHHhhhhhhbbo..o",
        "o..oHHhhhhhhbbo..o",
        "oo.oHHhhhhhhbbo.oo",
        ".oooHhhhhhhhbbooo.",
        "....oHhhhhhhbbo...",
        ".....oHhhhhbbo....",
        "......oHhhbbo.....",
        ".......ohhbo......",
        ".......oHhbo......",
        ".......oHhbo......",
        "......ooHhboo.....",
        ".....oHHhhhbbo....",
        "....oggggggggo....",
        "....oHHhhhhhbo....",
        "...ooooooooooooo..",
    ]
    keys = {"o": R("brass", 2), "H": R("brass", 8), "h": R("brass", 6), "b": R("brass", 4),
            "g": R("darkwood", 3)}
    shelf_y = int(round(toward_vp(12, 62, 44)))
    sprite(c, rows, keys, 35, shelf_y - len(rows))
    # a glint on the rim and the plate on the foot
    c.set(39, shelf_y - len(rows) + 1, R("grey", 16))
    c.set(40, shelf_y - len(rows) + 2, R("grey", 16))
    for x in range(40, 47):
        c.set(x, shelf_y - 3, R("parchment", 9) if x % 2 else R("parchment", 6))


def locker(c, lamp_there):
    """Konrad's locker on the right walkway: grey-green steel, its door hanging open towards
    the slip; inside, shelves with the lamp, a flask, rubber boots; a note inside the door."""
    x1, y1, x2, y2 = 246, 40, 286, 128
    steel = [R("steel", k) for k in (1, 2, 3, 4, 5)]
    green = [R("olive", 2), R("olive", 3), R("olive", 4), R("olive", 5), R("olive", 6)]
    # the body: its left side seen a little, its front open
    for y in range(y1, y2 + 1):
        for x in range(x1 - 4, x1):
            c.set(x, y, shade(green, 1.2 + (noise(x, y // 4, 241) - 0.5), x, y))
    c.rect(x1, y1, x2, y2, green[0])
    c.rect(x1 + 2, y1 + 2, x2 - 2, y2 - 2, R("darkwood", 1))
    # the inside: back wall in shadow, shelves
    for y in range(y1 + 3, y2 - 2):
        for x in range(x1 + 3, x2 - 2):
            c.set(x, y, shade([R("stone", 1), R("stone", 2), R("stone", 3)], 0.6 + 1.2 * (x - x1) / (x2 - x1), x, y))
    for ys in (65, 92, 112):
        c.rect(x1 + 2, ys, x2 - 2, ys + 2, lambda x, y, ys=ys: green[3] if y == ys else green[1])
    # a coat hook with a sou'wester hanging from it
    c.rect(x2 - 12, 44, x2 - 6, 48, R("ochre", 4))
    c.hline(x2 - 14, x2 - 4, 49, R("ochre", 3))
    c.set(x2 - 11, 45, R("ochre", 6))
    # the flask on the middle shelf, and a tin
    c.rect(252, 76, 256, 91, R("red", 4))
    c.vline(252, 77, 90, R("red", 7))
    c.rect(252, 73, 256, 75, R("steel", 5))
    c.rect(262, 84, 270, 91, R("steel", 3))
    c.hline(262, 270, 84, R("steel", 6))
    # rubber boots at the bottom
    for bx in (252, 266):
        c.rect(bx, 96, bx + 8, 110, R("foliage", 3))
        c.vline(bx, 97, 109, R("foliage", 6))
        c.rect(bx, 108, bx + 12, 111, R("foliage", 3))
        c.hline(bx, bx + 12, 111, R("foliage", 1))
    # the top edge, vents
    for xv in range(x1 + 6, x2 - 5, 3):
        c.vline(xv, y1 - 0, y1 + 1, R("olive", 1))
    c.hline(x1 - 4, x2, y1 - 1, green[4])
    # the door, swung open towards the viewer on its left hinges: a narrow parallelogram
    for x in range(x1 - 22, x1 - 3):
        t = (x - (x1 - 22)) / 18.0
        top = y1 + 10 - 10 * t
        bot = y2 + 8 - 8 * t
        for y in range(int(top), int(bot) + 1):
            i = shade(green, 2.0 + 1.6 * t + (noise(x // 2, y // 5, 242) - 0.5) * 0.8, x, y)
            if x == x1 - 22 or int(top) == y or int(bot) == y:
                i = green[0]
            c.set(x, y, i)
        # the note taped inside the door
        if x1 - 18 <= x <= x1 - 9:
            for y in range(int(top) + 16, int(top) + 27):
                c.set(x, y, R("parchment", 9) if (y - int(top)) % 3 else R("stone", 8))
    for y in (64, 100):
        c.rect(x1 - 4, y, x1 - 2, y + 4, steel[1])
    if lamp_there:
        uv_lamp(c)


def uv_lamp(c):
    """The UV lamp on the locker's top shelf: a black hand lamp with a carrying handle, its
    lens of violet glass towards the viewer."""
    rows = [
        "....oooooooooo....",
        "...o..........o...",
        "...o..........o...",
        ".oooooooooooooooo.",
        "ossssssssssssssbo",
        "osoooooooooooosbo",
        "osoVVVvvvvvvposbo",
        "osoVvvvvvvvppposbo",
        "osoVvvvvvvvpppobo",
        "osooooooooooooobo",
        "ossssssssssssssbo",
        ".oooooooooooooooo.",
    ]
    keys = {"o": R("grey", 1), "s": R("grey", 5), "b": R("grey", 3), "V": R("violet", 8),
            "v": R("violet", 6), "p": R("violet", 4)}
    sprite(c, rows, keys, LAMP[0] + 3, LAMP[1] + 1)
    c.set(LAMP[0] + 7, LAMP[1] + 7, R("grey", 16))
    c.set(LAMP[0] + 8, LAMP[1] + 7, R("violet", 8))


def scene_canvas(cup, lamp_there):
    c = Canvas()
    view_through_gate(c)
    walls(c)
    floor(c)
    boat(c)
    left_wall_things(c)
    if cup:
        goblet(c)
    locker(c, lamp_there)
    return c


def picture(cup, lamp):
    c = scene_canvas(cup, lamp)
    things = []
    things.append("the goblet on the shelf" if cup else "the shelf without the goblet")
    things.append("the UV lamp in the locker" if lamp else "the locker without the lamp")
    note = "Inside the boathouse: " + ", ".join(things) + "."
    return room(background() + c.svg(), DEFS, note=note)
