"""The Waldrand (230..233): the edge of the Kristallwald at its endless dusk. Dark trees on
the left whose bark is already turning to crystal, the crystal gate in the middle with the
forest's glow behind it, Konrad's field box chained to a stump on the left, the signpost on
the right and Konrad's cable running from the gate's foot east towards the salt silo.

230: the gate shut by its violet veil, the box locked. 231: the gate open (the veil gone, the
light of the clearing beyond). 232: the box open. 233: both. Gate and box are painted on the
pixel canvas, so the four pictures differ only there.
"""
from kit import C, R, Canvas, blend, f, foliage, foliage_defs, noise, rng, room, shade, sprite, trunk
from crystal import CYAN, ICE, VIOLET, cluster, glow, moss, prism, shards, sparkle

DEFS = (foliage_defs("dk", C("foliage", 6), C("foliage", 3), C("night", 2))
        + foliage_defs("dkv", C("violet", 3), C("night", 6), C("night", 2))
        + f"""<linearGradient id="esky" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="{C('night', 5)}"/><stop offset="0.35" stop-color="{C('violet', 3)}"/>
 <stop offset="0.7" stop-color="{C('dusk', 1)}"/><stop offset="1" stop-color="{C('dusk', 3)}"/></linearGradient>
<radialGradient id="heartglow" cx="0.5" cy="0.6" r="0.5">
 <stop offset="0" stop-color="{C('sky', 12)}"/><stop offset="0.35" stop-color="{C('sky', 9)}"/>
 <stop offset="0.7" stop-color="{C('violet', 6)}" stop-opacity="0.6"/>
 <stop offset="1" stop-color="{C('violet', 4)}" stop-opacity="0"/></radialGradient>
<linearGradient id="spire" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="{C('violet', 7)}"/><stop offset="0.45" stop-color="{C('violet', 5)}"/>
 <stop offset="1" stop-color="{C('violet', 3)}"/></linearGradient>
""")

GATE_L, GATE_R, GATE_BASE = 137, 191, 139
# The opening between the pillars: x 147..181, from the arch (y 60 at the sides, 52 in the
# middle) down to the ground.


def in_opening(x, y):
    if not 147 <= x <= 181 or y > 138:
        return False
    top = 52 + 8 * ((x - 164) / 17.0) ** 2
    return y >= top


def background():
    out = ['<rect x="7" y="6" width="306" height="153" fill="url(#esky)"/>']
    r = rng(230)
    for _ in range(26):
        x, y = 10 + r.random() * 300, 8 + r.random() * 40
        out.append(f'<rect x="{f(x)}" y="{f(y)}" width="1" height="1" fill="{C("sky", 11)}" opacity="{f(0.4 + r.random() * 0.5)}"/>')
    # the heart of the forest glowing far behind the gate
    out.append('<ellipse cx="164" cy="84" rx="120" ry="52" fill="url(#heartglow)"/>')
    # far crystal spires against the glow
    for x, h, w in ((92, 38, 9), (110, 52, 11), (126, 30, 7), (150, 60, 12), (176, 44, 9),
                    (200, 58, 12), (222, 36, 8), (240, 48, 10)):
        out.append(f'<path d="M{f(x - w / 2)} 102 L{f(x - w / 2)} {f(102 - h * 0.75)} L{f(x)} {f(102 - h)} '
                   f'L{f(x + w / 2)} {f(102 - h * 0.75)} L{f(x + w / 2)} 102 Z" fill="url(#spire)" opacity="0.85"/>')
    # the treeline, dark, thinning where the spires stand
    out.append(foliage(40, 86, 50, 22, 2301, "dk_l", "dk_l", n=40, rmin=6, rmax=13))
    out.append(foliage(290, 84, 40, 24, 2302, "dk_l", "dk_l", n=34, rmin=6, rmax=12))
    out.append(foliage(110, 100, 40, 8, 2303, "dkv_l", "dkv_l", n=20, rmin=4, rmax=8))
    out.append(foliage(222, 100, 40, 8, 2304, "dkv_l", "dkv_l", n=20, rmin=4, rmax=8))
    # the old tree's canopy on the left, over the frame's corner
    out.append(foliage(30, 26, 48, 28, 2305, "dk_l", "dk_l", n=46, rmin=7, rmax=14))
    # firs on the right
    for x, top, w in ((286, 30, 26), (304, 22, 24), (270, 52, 16)):
        out.append(f'<path d="M{x} {top} L{x + w / 2} 106 L{x - w / 2} 106 Z" fill="{C("night", 3)}"/>')
        out.append(f'<path d="M{x} {top} L{x - w / 2} 106 L{x - w / 8} 106 Z" fill="{C("foliage", 2)}"/>')
    return "\n".join(out) + "\n"


def in_path(x, y):
    if y < 132:
        return False
    t = (y - 132) / 26.0
    half = 9 + 34 * t
    centre = 164 - 14 * t
    return abs(x + 0.5 - centre) <= half


def ground(c):
    moss(c, 7, 104, 312, 158, 2310, skip=lambda x, y: y < 104 + 3 * noise(x // 5, 0, 1))
    ramp = [R("earth", 3), R("earth", 4), R("earth", 5), R("earth", 6), R("earth", 7), R("earth", 8)]
    for y in range(132, 159):
        for x in range(100, 230):
            if in_path(x, y):
                t = 1.0 + 3.5 * (y - 132) / 26 + (noise(x // 2, y, 11) - 0.5) * 1.5
                i = shade(ramp, t, x, y)
                if noise(x, y, 12) > 0.97:
                    i = R("violet", 6)
                c.set(x, y, i)
    shards(c, 10, 108, 120, 156, 2311, 26, VIOLET, skip=lambda x, y: 12 <= x <= 90 and y > 110)
    shards(c, 205, 108, 310, 156, 2312, 24, CYAN, skip=lambda x, y: y > 136)
    # the old tree: bark turning to crystal from the ground up
    trunk(c, 16, 27, 16, 128, 2313)
    for y0, x0 in ((122, 15), (114, 27), (100, 14), (88, 26)):
        prism(c, x0, y0, 4, 10, -4 if x0 < 20 else 4, VIOLET, light=5.5, seed=y0)


def cable(c):
    """Konrad's cable from the right pillar's foot to the frame on the right, in the moss."""
    pts = []
    for k in range(0, 121):
        t = k / 120
        x = 197 + t * 116
        y = 138.5 + 9 * t + 2.2 * (1 - (2 * t - 1) ** 2) * 1.3 - 1.5 * t * t
        pts.append((x, y))
    for x, y in pts:
        xi, yi = int(x), int(y)
        c.set(xi, yi, R("steel", 3))
        c.set(xi, yi + 1, R("steel", 1))
        c.set(xi, yi + 2, R("night", 1))
    # moss over it here and there
    for k in (18, 19, 52, 53, 54, 90):
        x, y = pts[k]
        c.set(int(x), int(y), R("foliage", 6))
    # the tag
    c.rect(240, 141, 246, 145, R("parchment", 6))
    c.hline(241, 245, 143, R("parchment", 2))
    c.set(243, 140, R("steel", 2))


def signpost(c):
    wood = [R("darkwood", 3), R("earth", 4), R("earth", 6), R("earth", 8), R("earth", 10)]
    for y in range(76, 137):
        for x in range(258, 263):
            c.set(x, y, shade(wood, 3.4 - (x - 258) * 0.8 + (noise(x, y // 3, 5) - 0.5), x, y))
    c.vline(257, 76, 136, R("darkwood", 1))
    c.vline(263, 76, 136, R("darkwood", 1))

    def board(x1, x2, y1, y2, point_left, seed):
        for y in range(y1, y2 + 1):
            d = min(y - y1, y2 - y) + 1
            for x in range(x1, x2 + 1):
                if point_left and x - x1 < 5 - d:
                    continue
                if not point_left and x2 - x < 5 - d:
                    continue
                t = 3.2 - (y - y1) * 0.35 + (noise(x // 3, y, seed) - 0.5) * 0.8
                c.set(x, y, shade(wood, t, x, y))
        for y in range(y1, y2 + 1):
            c.set(x1 if not point_left else x1 + abs((y1 + y2) / 2 - y), y, R("darkwood", 1))
        c.hline(x1 + 2, x2 - 2, y1, R("earth", 11))
        c.hline(x1 + 2, x2 - 2, y2, R("darkwood", 1))
        # the words, burnt into the board
        r = rng(seed)
        x = x1 + 5
        while x < x2 - 5:
            w = r.randint(1, 3)
            for k in range(w):
                c.set(x + k, (y1 + y2) // 2, R("darkwood", 2))
                if r.random() < 0.5:
                    c.set(x + k, (y1 + y2) // 2 - 1, R("darkwood", 2))
            x += w + 1

    board(236, 257, 81, 88, True, 3)
    board(263, 286, 92, 99, False, 4)
    # the little clock on the post, stopped at nonsense
    c.ellipse(260.5, 108, 4.2, 4.2, R("brass", 4))
    c.ellipse(260.5, 108, 3.2, 3.2, R("parchment", 9))
    c.line(260, 108, 260, 105, R("darkwood", 1))
    c.line(260, 108, 263, 110, R("darkwood", 1))
    c.set(258, 106, R("brass", 7))


def stump(c):
    ramp = [R("earth", 2), R("earth", 4), R("earth", 6), R("earth", 8), R("earth", 10), R("earth", 12)]
    for y in range(126, 147):
        for x in range(14, 35):
            if y < 130 and ((x - 24.5) / 10.5) ** 2 + ((y - 129) / 3.2) ** 2 > 1:
                continue
            t = 4.2 - (x - 14) * 0.16 + (noise(x, y // 4, 9) - 0.5) * 1.2
            c.set(x, y, shade(ramp, t, x, y))
    c.ellipse(24.5, 129, 10.5, 3.2, R("earth", 11))
    c.ellipse(24.5, 129, 7, 2, R("earth", 9))
    c.ellipse(24.5, 129, 3, 1, R("earth", 11))
    for y in range(126, 147):
        c.set(13, y, R("darkwood", 1))
        c.set(35, y, R("darkwood", 1))
    # the chain from the stump to the box's handle
    for k, x in enumerate(range(34, 41)):
        c.set(x, 136 + (1 if 36 <= x <= 38 else 0), R("steel", 6) if k % 2 else R("steel", 4))


def field_box(c, open_):
    """Konrad's field box, army green with brass corners, x 38..86."""
    olive = [R("olive", 1), R("olive", 2), R("olive", 3), R("olive", 4), R("olive", 5), R("olive", 6)]
    # front: x 40..80, y 126..146; side: x 81..86 receding; top: y 119..125
    for y in range(126, 147):
        for x in range(40, 81):
            t = 3.1 - (y - 126) * 0.04 + (noise(x // 4, y, 21) - 0.5) * 0.6
            if (y - 126) % 7 == 6:
                t = 1.0
            c.set(x, y, shade(olive, t, x, y))
    for y in range(120, 147):
        for x in range(81, 87):
            if y < 126 - (x - 81) + 0 and y < 120 + (x - 81):
                continue
            if y < 120 + (x - 81):
                continue
            t = 1.8 + (noise(x, y, 22) - 0.5) * 0.5
            c.set(x, y, shade(olive, t, x, y))
    if not open_:
        for y in range(120, 126):
            off = 126 - y
            for x in range(40 + off, 81 + off):
                if x > 86:
                    continue
                t = 4.3 + (noise(x // 5, y, 23) - 0.5) * 0.6
                c.set(x, y, shade(olive, t, x, y))
        c.line(46, 120, 86, 120, R("olive", 1))
        c.line(40, 126, 46, 120, R("olive", 1))
    else:
        # the lid thrown back: its inside, standing up behind the box
        for y in range(100, 121):
            for x in range(46, 88):
                if x - 46 < (120 - y) * 0.1:
                    continue
                t = 2.2 + (noise(x // 4, y, 24) - 0.5) * 0.6 + (y - 100) * 0.02
                c.set(x, y, shade(olive, t, x, y))
        c.rect(46, 100, 87, 100, R("olive", 1))
        c.vline(46, 100, 120, R("olive", 1))
        c.vline(87, 100, 120, R("olive", 1))
        # a plan of the forest pinned inside the lid
        c.rect(58, 104, 74, 115, R("parchment", 8))
        c.line(60, 113, 66, 107, R("parchment", 3))
        c.line(66, 107, 72, 110, R("parchment", 3))
        c.set(66, 107, R("red", 6))
        c.set(71, 110, R("red", 6))
        # inside: dark, with wood shavings and the card's empty place
        for y in range(121, 126):
            off = 126 - y
            for x in range(40 + off, 81 + off):
                if x > 86:
                    continue
                i = R("darkwood", 2)
                if noise(x, y, 25) > 0.55:
                    i = R("ochre", 3 + int(noise(x, y, 26) * 3))
                c.set(x, y, i)
        c.line(40, 126, 46, 120, R("olive", 1))
        c.line(46, 120, 86, 120, R("olive", 1))
    # outlines and brass corners
    c.hline(40, 80, 126, R("olive", 6))
    c.vline(39, 126, 146, R("olive", 1))
    c.hline(39, 86, 147, R("night", 1))
    c.vline(80, 126, 146, R("olive", 1))
    for x, y in ((40, 126), (77, 126), (40, 143), (77, 143)):
        c.rect(x, y, x + 3, y + 3, R("brass", 5))
        c.set(x, y, R("brass", 7))
    # K.A.V. stencilled on the front
    letters = {
        "K": ["x.x", "xx.", "x..", "xx.", "x.x"],
        "A": [".x.", "x.x", "xxx", "x.x", "x.x"],
        "V": ["x.x", "x.x", "x.x", "x.x", ".x."],
        ".": ["...", "...", "...", "...", ".x."],
    }
    x = 48
    for ch in "K.A.V.":
        rows = letters[ch]
        sprite(c, rows, {"x": R("parchment", 7)}, x, 136)
        x += 4 if ch != "." else 2
    # the hasp and the blue padlock
    c.rect(58, 125, 63, 128, R("steel", 4))
    if open_:
        c.rect(58, 130, 63, 136, R("deepblue", 6))
        c.rect(59, 131, 60, 132, R("sky", 6))
        c.line(62, 130, 65, 127, R("steel", 7))
        c.line(65, 127, 66, 129, R("steel", 7))
    else:
        c.line(59, 128, 59, 126, R("steel", 7))
        c.line(62, 128, 62, 126, R("steel", 7))
        c.hline(59, 62, 125, R("steel", 7))
        c.rect(57, 129, 64, 135, R("deepblue", 6))
        c.rect(58, 130, 59, 131, R("sky", 6))
        c.hline(57, 64, 135, R("deepblue", 2))
        c.set(61, 132, R("night", 1))


def gate(c, open_):
    """The crystal gate: two pillars, an arch of smaller crystals, the veil or the way."""
    if open_:
        # the light of the clearing beyond, and the path going on into it
        ramp = [R("sky", 7), R("sky", 9), R("sky", 10), R("sky", 11), R("sky", 12), R("grey", 16)]
        for y in range(50, 139):
            for x in range(146, 183):
                if not in_opening(x, y):
                    continue
                d = ((x - 164) / 18.0) ** 2 + ((y - 100) / 40.0) ** 2
                c.set(x, y, shade(ramp, 5.2 - 4.5 * d, x, y))
        for y in range(112, 139):
            half = 2 + (y - 112) * 0.33
            for x in range(int(164 - half), int(164 + half) + 1):
                if in_opening(x, y):
                    c.set(x, y, shade([R("parchment", 6), R("parchment", 8), R("parchment", 10)],
                                      2 - (y - 112) / 14, x, y))
        # tiny crystal trees far inside
        for x, h in ((152, 16), (158, 10), (171, 13), (177, 18)):
            prism(c, x, 114, 3, h, 0, ICE, light=3, seed=x, outline=False)
    else:
        ramp = VIOLET
        for y in range(50, 139):
            for x in range(146, 183):
                if not in_opening(x, y):
                    continue
                wave = noise(0, int(y / 3 + 2.5 * __import__("math").sin(x / 4.0)), 7)
                t = 4.4 + 1.6 * wave + 0.9 * __import__("math").sin((x + y * 0.7) / 5.0)
                c.set(x, y, shade(ramp, t, x, y))
        r = rng(2320)
        for _ in range(9):
            x, y = r.randint(150, 178), r.randint(62, 134)
            if in_opening(x, y):
                sparkle(c, x, y, r.random() < 0.3)
    prism(c, GATE_L, GATE_BASE, 19, 100, -2, CYAN, tip=0.16, light=5.4, seed=11)
    prism(c, GATE_R, GATE_BASE, 19, 100, 2, CYAN, tip=0.16, light=4.8, seed=12)
    # the arch: crystals standing on its curve, pointing outwards
    import math
    for k in range(11):
        a = math.pi * (0.08 + 0.84 * k / 10)
        bx = 164 - 24 * math.cos(a)
        by = 62 - 14 * math.sin(a)
        h = 11 + 7 * math.sin(a)
        lean = -math.cos(a) * h * 0.9
        prism(c, bx, by + 3, 6, h, lean, VIOLET if k % 2 else CYAN, light=5.6, seed=40 + k)
    # feet of the pillars in the moss
    cluster(c, GATE_L - 9, GATE_BASE + 1, 10, 51, CYAN, 5.2)
    cluster(c, GATE_R + 10, GATE_BASE + 1, 11, 52, CYAN, 4.8)
    if not open_:
        glow(c, 164, 96, 30, 44, (230, 210, 255), 0.25, inside=in_opening)


def scene(gate_open, box_open):
    c = Canvas()
    ground(c)
    cable(c)
    signpost(c)
    stump(c)
    field_box(c, box_open)
    gate(c, gate_open)
    sparkle(c, 130, 58, True)
    sparkle(c, 196, 76)
    return c


NOTES = {
    (False, False): "Waldrand: the crystal gate shut by its veil, Konrad's field box locked.",
    (True, False): "Waldrand: the crystal gate open, the field box locked.",
    (False, True): "Waldrand: the crystal gate shut, the field box open and empty.",
    (True, True): "Waldrand: the crystal gate open, the field box open and empty.",
}


def picture(gate_open, box_open):
    body = background() + scene(gate_open, box_open).svg()
    return room(body, DEFS, note=NOTES[(gate_open, box_open)])
