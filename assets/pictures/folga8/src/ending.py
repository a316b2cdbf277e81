"""The ending's four pictures (240..243), shown on the whole screen: the illustration in a
brass frame above, the black band below (rows 136..199) that the program writes each page's
text into. No words in the pictures: the text is the program's, in the edition's language.

240: Konrad steps out of the dissolving shell, the acid steaming, the goblet in the moss.
241: Konrad and the player in the forest coming back to life; he pays his twenty marks.
242: Velmanien at evening with its clocks right: the mill on the island turning, Jost and
     Wenzel at their well without the chalk line, Mirelda's stones on the heath, a clock.
243: night at Velmastein: Konrad and the player on the steps with their tea, the stars.
"""
import math

from kit import C, R, Canvas, blend, doc, f, foliage, foliage_defs, noise, rng, shade, sprite
from crystal import CYAN, ICE, VIOLET, cluster, moss, prism, shards, sparkle
import heart

BAND_TOP = 136


class Scaled:
    """A canvas seen through a scale about an origin: figures drawn at room size (heart.konrad)
    come out larger. (x, y) maps to (ox + (x - ax) * s, oy + (y - ay) * s)."""

    def __init__(self, c, ax, ay, ox, oy, s, flip=False):
        self.c, self.ax, self.ay, self.ox, self.oy, self.s, self.flip = c, ax, ay, ox, oy, s, flip

    def p(self, x, y):
        dx = (x - self.ax) * self.s
        return (self.ox - dx if self.flip else self.ox + dx, self.oy + (y - self.ay) * self.s)

    def set(self, x, y, i):
        x0, y0 = self.p(x, y)
        x1, y1 = self.p(x + 1, y + 1)
        self.c.rect(int(min(x0, x1)), int(y0), int(max(x0, x1)) - 1, int(y1) - 1, i)

    def get(self, x, y, default=None):
        x0, y0 = self.p(x + 0.5, y + 0.5)
        return self.c.get(int(x0), int(y0), default)

    def rect(self, x1, y1, x2, y2, i):
        self.poly([(x1, y1), (x2 + 1, y1), (x2 + 1, y2 + 1), (x1, y2 + 1)], i)

    def hline(self, x1, x2, y, i):
        self.rect(min(x1, x2), y, max(x1, x2), y, i)

    def vline(self, x, y1, y2, i):
        self.rect(x, min(y1, y2), x, max(y1, y2), i)

    def poly(self, pts, i):
        self.c.poly([self.p(x, y) for x, y in pts], i)

    def ellipse(self, cx, cy, rx, ry, i):
        x, y = self.p(cx, cy)
        self.c.ellipse(x, y, rx * self.s, ry * self.s, i)

    def line(self, x0, y0, x1, y1, i):
        a, b = self.p(x0 + 0.5, y0 + 0.5)
        e, g = self.p(x1 + 0.5, y1 + 0.5)
        n = max(1, int(round(self.s)))
        for k in range(n):
            for m in range(n):
                self.c.line(a - n / 2 + k, b - n / 2 + m, e - n / 2 + k, g - n / 2 + m, i)


def traveller(c, with_hand_out=False):
    """The player, facing left: brown hair, a green jacket, a rucksack, blue trousers. Drawn
    at room size with the feet on row 143 and x about 133, like heart.konrad."""
    skin = R("skin", 6)
    c.poly([(128, 112), (135, 112), (132, 142), (126, 142)], R("deepblue", 5))
    c.poly([(134, 112), (140, 112), (142, 142), (136, 142)], R("deepblue", 4))
    c.rect(122, 140, 132, 143, R("darkwood", 3))
    c.rect(136, 140, 145, 143, R("darkwood", 3))
    # the rucksack on the back (right), the jacket
    c.poly([(138, 86), (148, 88), (149, 108), (139, 110)], R("earth", 7))
    c.hline(139, 148, 96, R("earth", 4))
    c.poly([(125, 85), (140, 85), (141, 114), (124, 114)], R("foliage", 8))
    c.poly([(125, 85), (131, 85), (130, 114), (124, 114)], R("foliage", 10))
    c.line(140, 86, 139, 110, R("earth", 4))
    # the arm, forward to take the money or hanging
    if with_hand_out:
        c.poly([(126, 88), (131, 90), (121, 100), (117, 98)], R("foliage", 9))
        c.ellipse(117, 99.5, 2.4, 2.2, skin)
    else:
        c.poly([(126, 88), (130, 88), (129, 110), (125, 110)], R("foliage", 9))
        c.ellipse(127, 111.5, 2.3, 2.3, skin)
    # head in profile, looking left
    c.ellipse(132, 77, 6, 7, skin)
    c.ellipse(135, 73, 6.2, 5.2, R("earth", 6))
    c.poly([(128, 70), (139, 69), (139, 78), (136, 74), (129, 72)], R("earth", 6))
    c.set(128, 77, R("night", 1))
    c.set(126, 79, R("skin", 4))
    c.hline(127, 129, 81, R("skin", 3))
    c.rect(131, 83, 134, 85, R("skin", 5))


def frame_band(c):
    """A brass frame round the illustration, (4,4)-(315,134), on near-black."""
    for y in range(0, BAND_TOP):
        for x in range(0, 320):
            if 6 <= x <= 313 and 6 <= y <= 132:
                continue
            c.set(x, y, R("grey", 1))
    for k, col in ((4, R("brass", 3)), (5, R("brass", 6))):
        c.rect(k, k, 319 - k, k, col)
        c.rect(k, 138 - k, 319 - k, 138 - k, col)
        c.rect(k, k, k, 138 - k, col)
        c.rect(319 - k, k, 319 - k, 138 - k, col)
    for x, y in ((4, 4), (312, 4), (4, 131), (312, 131)):
        c.rect(x, y, x + 3, y + 3, R("brass", 7))


def page(body, c, defs="", note=""):
    """The whole screen: the illustration clipped to its window, the frame, the black band."""
    frame_band(c)
    clip = '<clipPath id="endclip"><rect x="6" y="6" width="308" height="127"/></clipPath>\n'
    out = (f'<rect x="0" y="0" width="320" height="200" fill="#000000"/>\n'
           f'<g clip-path="url(#endclip)">\n{body}</g>\n{c.svg()}')
    return doc(out, clip + defs, allow="0", note=note)


# ---------------------------------------------------------------------------------------------
# 240: out of the shell

DEFS_240 = f"""<radialGradient id="e0bg" cx="0.5" cy="0.45" r="0.7">
 <stop offset="0" stop-color="{C('sky', 11)}"/><stop offset="0.3" stop-color="{C('violet', 6)}"/>
 <stop offset="0.7" stop-color="{C('violet', 3)}"/><stop offset="1" stop-color="{C('night', 4)}"/></radialGradient>
<radialGradient id="steam" cx="0.5" cy="0.5" r="0.5">
 <stop offset="0" stop-color="{C('grey', 16)}" stop-opacity="0.85"/>
 <stop offset="1" stop-color="{C('grey', 13)}" stop-opacity="0"/></radialGradient>
"""


def picture_240():
    c = Canvas()
    for x, h, w, lean, ramp in ((22, 130, 30, 5, VIOLET), (60, 100, 20, 3, CYAN), (262, 104, 22, -3, CYAN),
                                (298, 132, 28, -5, VIOLET)):
        prism(c, x, 132, w, h, lean, ramp, tip=0.2, light=4.2, seed=x)
    moss(c, 6, 112, 313, 132, 2400, tone=lambda y: 1.0 + 3.0 * (y - 112) / 20.0)
    # the remains of the shell: its foot, melting, with drips
    t = Canvas()
    pts = prism(t, 160, 131, 92, 60, 0, ICE, tip=0.01, light=5.0, seed=401)
    for (x, y), _ in pts.items():
        top = 92 + 8 * math.sin(x / 6.0) + 6 * noise(x // 3, 0, 4)
        if y >= top:
            c.set(x, y, t.get(x, y))
    for x in range(118, 204, 7):
        top = int(92 + 8 * math.sin(x / 6.0) + 6 * noise(x // 3, 0, 4))
        for y in range(top, top + 6 + int(noise(x, 1, 5) * 8)):
            c.set(x, y, ICE[-2])
    # Konrad, larger, stepping out with his hand raised
    heart.konrad(Scaled(c, 133, 143, 160, 126, 1.45))
    # the goblet in the moss, still steaming
    c.poly([(66, 110), (82, 110), (78, 118), (70, 118)], R("brass", 6))
    c.rect(72, 118, 76, 124, R("brass", 4))
    c.rect(67, 124, 81, 126, R("brass", 5))
    c.hline(67, 81, 110, R("brass", 8))
    for x, y in ((100, 96), (220, 100), (130, 60), (196, 70), (150, 40)):
        sparkle(c, x, y, True)
    body = ['<rect x="6" y="6" width="308" height="127" fill="url(#e0bg)"/>']
    r = rng(240)
    for _ in range(14):
        x, y = 110 + r.random() * 100, 60 + r.random() * 40
        body.append(f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(10 + r.random() * 14)}" ry="{f(5 + r.random() * 6)}" fill="url(#steam)"/>')
    for _ in range(5):
        x = 70 + r.random() * 10
        body.append(f'<ellipse cx="{f(x)}" cy="{f(100 - r.random() * 20)}" rx="4" ry="6" fill="url(#steam)"/>')
    svg_back = "\n".join(body[:1]) + "\n"
    svg_steam = "\n".join(body[1:]) + "\n"
    # the steam lies over the canvas: the canvas goes in first, inside the clip
    return page(svg_back + c.svg() + svg_steam, frame_only(), DEFS_240,
                "The ending, 1: Konrad steps out of the dissolving shell.")


def frame_only():
    return Canvas()


# ---------------------------------------------------------------------------------------------
# 241: Konrad and the player

DEFS_241 = (foliage_defs("e1v", C("violet", 8), C("violet", 6), C("violet", 3))
            + foliage_defs("e1g", C("foliage", 12), C("foliage", 9), C("foliage", 5))
            + f"""<linearGradient id="e1sky" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="{C('sky', 6)}"/><stop offset="0.6" stop-color="{C('dusk', 6)}"/>
 <stop offset="1" stop-color="{C('dusk', 8)}"/></linearGradient>
""")


def banknote(c, x, y):
    c.rect(x, y, x + 12, y + 6, R("foliage", 12))
    c.rect(x + 1, y + 1, x + 11, y + 5, R("olive", 7))
    sprite(c, ["xxx.xxx", "..x.x.x", "xxx.x.x", "x...x.x", "xxx.xxx"], {"x": R("foliage", 5)}, x + 3, y + 1)


def picture_241():
    c = Canvas()
    moss(c, 6, 108, 313, 132, 2410, tone=lambda y: 3.0 + 4.0 * (y - 108) / 24.0)
    shards(c, 8, 110, 312, 131, 2411, 18, CYAN, skip=lambda x, y: 100 <= x <= 230)
    prism(c, 30, 132, 16, 120, 0, ICE, tip=0.06, light=4.6, seed=91)
    prism(c, 292, 132, 18, 124, 0, ICE, tip=0.06, light=4.4, seed=92)
    heart.konrad(Scaled(c, 133, 143, 124, 130, 1.3))
    traveller(Scaled(c, 133, 143, 196, 130, 1.3), with_hand_out=True)
    banknote(c, 152, 80)
    # sparrows flying off at last
    keys = {"o": R("darkwood", 2), "d": R("earth", 8), "w": R("earth", 12), "l": R("parchment", 8),
            "k": R("ochre", 6), "e": R("night", 1), " ": R("earth", 6)}
    from clearing import SPARROW_DOWN, SPARROW_UP
    for x, y, up in ((60, 24, True), (90, 16, False), (236, 30, True), (258, 18, False)):
        sprite(c, SPARROW_UP if up else SPARROW_DOWN, keys, x, y)
    body = ('<rect x="6" y="6" width="308" height="127" fill="url(#e1sky)"/>\n'
            + foliage(160, 22, 150, 18, 2412, "e1v_l", "e1v_l", n=40, rmin=7, rmax=13)
            + foliage(40, 70, 40, 30, 2413, "e1g_l", "e1g_l", n=24, rmin=6, rmax=11)
            + foliage(280, 74, 40, 28, 2414, "e1g_l", "e1g_l", n=24, rmin=6, rmax=11))
    return page(body + c.svg(), Canvas(), DEFS_241,
                "The ending, 2: Konrad pays the player his twenty marks.")


# ---------------------------------------------------------------------------------------------
# 242: Velmanien at evening

DEFS_242 = (foliage_defs("e2t", C("foliage", 11), C("foliage", 8), C("foliage", 4))
            + f"""<linearGradient id="e2sky" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="{C('sky', 5)}"/><stop offset="0.5" stop-color="{C('dusk', 5)}"/>
 <stop offset="1" stop-color="{C('dusk', 7)}"/></linearGradient>
<linearGradient id="e2lake" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="{C('dusk', 6)}"/><stop offset="0.3" stop-color="{C('water', 8)}"/>
 <stop offset="1" stop-color="{C('water', 4)}"/></linearGradient>
<linearGradient id="e2hill" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="{C('foliage', 10)}"/><stop offset="1" stop-color="{C('foliage', 6)}"/></linearGradient>
<linearGradient id="e2far" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="{C('dusk', 2)}"/><stop offset="1" stop-color="{C('foliage', 7)}"/></linearGradient>
""")


def mill(c, cx, cy):
    """The water mill on the island, its wheel turning (spokes blurred on one side)."""
    stone = [R("stone", 4), R("stone", 6), R("stone", 8), R("stone", 10)]
    for y in range(cy - 18, cy + 1):
        for x in range(cx - 4, cx + 16):
            c.set(x, y, shade(stone, 2.5 - (x - cx + 4) * 0.08 + (noise(x, y, 3) - 0.5), x, y))
    c.poly([(cx - 6, cy - 18), (cx + 6, cy - 28), (cx + 18, cy - 18)], R("red", 4))
    c.poly([(cx - 6, cy - 18), (cx + 6, cy - 28), (cx + 4, cy - 18)], R("red", 6))
    c.rect(cx + 2, cy - 12, cx + 5, cy - 8, R("fire", 7))
    c.rect(cx + 9, cy - 6, cx + 12, cy, R("darkwood", 3))
    c.ellipse(cx - 8, cy - 6, 8, 8, R("darkwood", 3))
    c.ellipse(cx - 8, cy - 6, 6.5, 6.5, R("earth", 8))
    for k in range(8):
        a = k * math.pi / 4 + 0.2
        c.line(cx - 8, cy - 6, int(cx - 8 + 7 * math.cos(a)), int(cy - 6 + 7 * math.sin(a)), R("darkwood", 2))
    for k in range(5):
        a = -0.3 + k * 0.3
        c.set(int(cx - 8 - 9 * math.cos(a)), int(cy - 6 + 9 * math.sin(a)), R("sky", 11))
    # splashes where it dips
    for x in range(cx - 14, cx - 2, 2):
        c.set(x, cy + 2, R("grey", 16))


def stones(c, cx, cy):
    """Mirelda's ring on the heath, small and far."""
    for k in range(7):
        a = k * 2 * math.pi / 7
        x = int(cx + 14 * math.cos(a))
        y = int(cy + 3 * math.sin(a))
        h = 5 + (k % 3)
        c.rect(x, y - h, x + 1, y, R("stone", 9))
        c.vline(x + 2, y - h + 1, y, R("stone", 5))
    c.rect(cx - 2, cy - 3, cx + 3, cy - 1, R("stone", 10))


def hut(c, x, y):
    """The two settlers' hut: one roof, two doors, no chalk line any more."""
    wood = [R("earth", 5), R("earth", 7), R("earth", 9), R("earth", 11)]
    for yy in range(y - 22, y + 1):
        for xx in range(x, x + 44):
            c.set(xx, yy, shade(wood, 2.2 + (noise(xx // 3, yy, 6) - 0.5) * 1.2 - (0.8 if (xx - x) % 6 == 0 else 0), xx, yy))
    c.poly([(x - 5, y - 22), (x + 22, y - 38), (x + 49, y - 22)], R("darkwood", 5))
    c.poly([(x - 5, y - 22), (x + 22, y - 38), (x + 20, y - 22)], R("darkwood", 7))
    for dx in (8, 28):
        c.rect(x + dx, y - 14, x + dx + 7, y, R("darkwood", 3))
        c.set(x + dx + 5, y - 7, R("brass", 6))
    c.rect(x + 18, y - 18, x + 24, y - 14, R("fire", 7))


def little_man(c, x, y, coat, hat, arm):
    """A settler, 16 rows tall, feet on row y."""
    c.rect(x, y - 5, x + 1, y, R("darkwood", 3))
    c.rect(x + 3, y - 5, x + 4, y, R("darkwood", 3))
    c.rect(x - 1, y - 12, x + 5, y - 6, coat)
    c.ellipse(x + 2.5, y - 14, 2.2, 2.2, R("skin", 6))
    c.rect(x, y - 17, x + 5, y - 16, hat)
    c.line(x + 5 if arm > 0 else x - 1, y - 11, x + 5 + 3 * arm if arm > 0 else x - 1 + 3 * arm, y - 10, coat)


def picture_242():
    c = Canvas()
    # the near meadow
    for y in range(104, 133):
        for x in range(6, 314):
            if y < 104 + 6 * math.sin(x / 40.0) + 2:
                continue
            c.set(x, y, shade([R("foliage", 6), R("foliage", 8), R("foliage", 10), R("foliage", 12)],
                              2.6 - (y - 104) / 20 + (noise(x // 2, y, 8) - 0.5), x, y))
    mill(c, 180, 84)
    stones(c, 64, 64)
    hut(c, 232, 120)
    # the well between them, Jost and Wenzel playing marbles by it
    c.ellipse(206, 122, 6, 2.5, R("stone", 8))
    c.rect(200, 116, 212, 122, R("stone", 6))
    c.rect(201, 116, 211, 117, R("stone", 9))
    little_man(c, 190, 126, R("red", 5), R("darkwood", 3), 1)
    little_man(c, 216, 126, R("deepblue", 6), R("olive", 3), -1)
    for x, col in ((198, R("deepblue", 8)), (202, R("red", 7)), (206, R("ochre", 6))):
        c.set(x, 126, col)
    c.set(199, 127, R("sky", 11))
    # the church clock of the village, showing the time right
    c.rect(96, 50, 103, 78, R("stone", 8))
    c.vline(103, 50, 78, R("stone", 5))
    c.poly([(94, 50), (99.5, 38), (105, 50)], R("red", 5))
    c.ellipse(99.5, 57, 3.2, 3.2, R("parchment", 10))
    c.vline(99, 55, 57, R("night", 1))
    c.hline(99, 101, 57, R("night", 1))
    body = ('<rect x="6" y="6" width="308" height="127" fill="url(#e2sky)"/>\n'
            f'<ellipse cx="250" cy="58" rx="18" ry="18" fill="{C("dusk", 8)}"/>\n'
            '<path d="M6 72 Q50 50 96 62 T180 66 T260 62 T314 70 V100 H6 Z" fill="url(#e2far)"/>\n'
            '<path d="M6 84 Q60 70 110 80 T220 82 T314 84 V132 H6 Z" fill="url(#e2lake)"/>\n'
            '<path d="M150 88 Q180 78 214 88 Z" fill="url(#e2hill)"/>\n'
            '<path d="M6 66 Q40 56 90 64 L100 76 Q50 80 6 80 Z" fill="url(#e2hill)"/>\n'
            + foliage(286, 96, 26, 16, 2421, "e2t_l", "e2t_l", n=20, rmin=5, rmax=9)
            + foliage(30, 98, 26, 12, 2422, "e2t_l", "e2t_l", n=16, rmin=5, rmax=9))
    # reflections of the sun on the lake
    for k in range(10):
        body += f'<rect x="{240 + (k % 3) * 6}" y="{90 + k * 3}" width="{14 - k}" height="1" fill="{C("dusk", 8)}" opacity="0.8"/>\n'
    return page(body + c.svg(), Canvas(), DEFS_242,
                "The ending, 3: Velmanien at evening, the mill turning, the settlers at peace.")


# ---------------------------------------------------------------------------------------------
# 243: night at Velmastein

DEFS_243 = f"""<linearGradient id="e3sky" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="{C('night', 2)}"/><stop offset="0.7" stop-color="{C('night', 7)}"/>
 <stop offset="1" stop-color="{C('deepblue', 6)}"/></linearGradient>
<radialGradient id="moon" cx="0.5" cy="0.5" r="0.5">
 <stop offset="0" stop-color="{C('grey', 16)}"/><stop offset="0.55" stop-color="{C('parchment', 10)}"/>
 <stop offset="0.7" stop-color="{C('night', 8)}" stop-opacity="0.5"/><stop offset="1" stop-color="{C('night', 7)}" stop-opacity="0"/></radialGradient>
<radialGradient id="window" cx="0.5" cy="0.5" r="0.5">
 <stop offset="0" stop-color="{C('fire', 8)}" stop-opacity="0.7"/><stop offset="1" stop-color="{C('fire', 5)}" stop-opacity="0"/></radialGradient>
"""


def picture_243():
    c = Canvas()
    stone = [R("stone", 2), R("stone", 3), R("stone", 4), R("stone", 5), R("stone", 6)]
    # the crooked house: walls, roof, the gable clock
    for y in range(48, 118):
        lean = (118 - y) * 0.06
        for x in range(int(96 + lean), int(226 + lean)):
            t = 2.4 - (x - 96) / 200 + (noise(x // 5, y // 3, 3) - 0.5) * 1.2
            if (y // 4) % 2 == 0 and (x + (y // 4) * 3) % 9 == 0:
                t -= 1.2
            c.set(x, y, shade(stone, t, x, y))
    c.poly([(88, 50), (164, 14), (236, 48)], R("darkwood", 4))
    c.poly([(88, 50), (164, 14), (160, 50)], R("darkwood", 6))
    c.ellipse(164, 38, 8, 8, R("brass", 5))
    c.ellipse(164, 38, 6.5, 6.5, R("parchment", 10))
    c.line(164, 38, 164, 33, R("night", 1))
    c.line(164, 38, 168, 40, R("night", 1))
    for x1, y1 in ((110, 62), (184, 62), (110, 88), (192, 88)):
        c.rect(x1, y1, x1 + 16, y1 + 14, R("fire", 7))
        c.rect(x1 + 1, y1 + 1, x1 + 15, y1 + 13, R("ochre", 8))
        c.vline(x1 + 8, y1, y1 + 14, R("darkwood", 3))
        c.hline(x1, x1 + 16, y1 + 7, R("darkwood", 3))
    # the door, open, warm light; the steps
    c.rect(148, 86, 168, 117, R("fire", 6))
    c.rect(150, 88, 166, 117, R("ochre", 7))
    for k, y in enumerate((118, 122, 126)):
        c.rect(138 - k * 4, y, 178 + k * 4, y + 3, R("stone", 6 - k))
        c.hline(138 - k * 4, 178 + k * 4, y, R("stone", 8))
    for y in range(118, 133):
        for x in range(6, 314):
            if c.get(x, y) is None:
                c.set(x, y, shade([R("night", 3), R("foliage", 2), R("foliage", 3), R("foliage", 4)],
                                  1.0 + (y - 118) / 8 + (noise(x // 2, y, 9) - 0.5), x, y))
    # the two on the steps with their tea, small against the door's light
    heart.konrad(Scaled(c, 133, 143, 136, 121, 0.8))
    traveller(Scaled(c, 133, 143, 182, 121, 0.8))
    # the teacups, steaming
    for x, y in ((146, 92), (171, 99)):
        c.rect(x, y, x + 3, y + 2, R("grey", 16))
        c.set(x + 1, y - 2, R("grey", 13))
        c.set(x + 2, y - 4, R("grey", 12))
    body = ['<rect x="6" y="6" width="308" height="127" fill="url(#e3sky)"/>',
            '<circle cx="270" cy="30" r="16" fill="url(#moon)"/>']
    r = rng(243)
    for _ in range(50):
        x, y = 8 + r.random() * 304, 8 + r.random() * 60
        body.append(f'<rect x="{f(x)}" y="{f(y)}" width="1" height="1" fill="{C("grey", 16)}" opacity="{f(0.5 + r.random() * 0.5)}"/>')
    # the tower far off on the right and the silo, both with lit windows
    body.append(f'<rect x="262" y="70" width="14" height="50" fill="{C("night", 5)}"/>')
    body.append(f'<rect x="267" y="80" width="3" height="4" fill="{C("fire", 7)}"/>')
    body.append(f'<path d="M40 120 Q80 96 100 120 Z" fill="{C("night", 4)}"/>')
    glows = "".join(f'<ellipse cx="{x}" cy="{y}" rx="18" ry="14" fill="url(#window)"/>'
                    for x, y in ((118, 69), (192, 69), (118, 95), (200, 95), (158, 104)))
    return page("\n".join(body) + "\n" + c.svg() + glows + "\n", Canvas(), DEFS_243,
                "The ending, 4: night at Velmastein, Konrad and the player with their tea.")
