"""The pond room: a small stone house with a mossy roof, a lamp beside its door, a pond in
the meadow in front of it, spilled salt in the grass and a notice board on the old tree.

014 shows the pond; 015 the fish soup after the cable fell in, with the lamp hanging askew
and the cable from the lamp into the pond. Both come from one scene that differs only in
the lamp, the cable and the pond, all painted on the pixel canvas (exact colours), so that
the two pictures are the same pixel for pixel everywhere else. The pond's animation frames
(on sheet 019) are cut from the same canvas: window (28,142)-(80,158).
"""
from kit import (BAYER, C, blend, R, RAMPS, Canvas, f, foliage, foliage_defs, grass, noise, rng, room,
                 shade, sprite, stone_wall, trunk)

# The animation window over the pond, corners included.
POND_WIN = (28, 142, 80, 158)
# The pond itself (the hotspot "Teich" is x 36..76, y 146..153).
PCX, PCY, PRX, PRY = 56.5, 150.0, 21.5, 4.6

DEFS = (foliage_defs("lf", C("foliage", 14), C("foliage", 10), C("foliage", 5))
        + foliage_defs("ld", C("foliage", 10), C("foliage", 7), C("foliage", 3))
        + foliage_defs("bush", C("foliage", 11), C("foliage", 8), C("foliage", 4))
        + foliage_defs("bushd", C("foliage", 8), C("foliage", 6), C("foliage", 3))
        + f"""<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="{C('sky', 5)}"/><stop offset="0.55" stop-color="{C('sky', 8)}"/>
 <stop offset="1" stop-color="{C('sky', 11)}"/></linearGradient>
<linearGradient id="hill1" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="{C('sky', 7)}"/><stop offset="1" stop-color="{C('foliage', 10)}"/></linearGradient>
<linearGradient id="hill2" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="{C('foliage', 9)}"/><stop offset="1" stop-color="{C('foliage', 6)}"/></linearGradient>
<linearGradient id="bark" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="{C('earth', 4)}"/><stop offset="0.35" stop-color="{C('earth', 9)}"/>
 <stop offset="0.7" stop-color="{C('earth', 6)}"/><stop offset="1" stop-color="{C('earth', 2)}"/></linearGradient>
<linearGradient id="farsilo" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="{C('earth', 13)}"/><stop offset="0.4" stop-color="{C('earth', 11)}"/>
 <stop offset="1" stop-color="{C('earth', 6)}"/></linearGradient>
<radialGradient id="cloud" cx="0.45" cy="0.4" r="0.6">
 <stop offset="0" stop-color="#fbfbf7"/><stop offset="0.7" stop-color="{C('sky', 12)}"/>
 <stop offset="1" stop-color="{C('sky', 10)}" stop-opacity="0"/></radialGradient>
""")


# ---------------------------------------------------------------------------------------------
# Vector background: sky, hills, the silo far off, woods and the old tree.

def background():
    out = ['<rect x="7" y="6" width="306" height="153" fill="url(#sky)"/>']
    r = rng(14)
    for cx, cy, w in ((40, 26, 34), (150, 18, 46), (214, 40, 30), (110, 48, 22)):
        for _ in range(7):
            out.append(f'<ellipse cx="{f(cx + (r.random() - 0.5) * w)}" cy="{f(cy + (r.random() - 0.5) * 6)}" '
                       f'rx="{f(w * (0.25 + r.random() * 0.2))}" ry="{f(4 + r.random() * 4)}" fill="url(#cloud)"/>')
    # far hills
    out.append('<path d="M7 112 Q40 96 80 104 T160 100 T240 98 T313 104 V140 H7 Z" fill="url(#hill1)"/>')
    # the salt silo far off beyond the house, east: planks, hoops, a red cone
    out.append(f'<g><rect x="238" y="84" width="13" height="29" fill="url(#farsilo)"/>'
               + "".join(f'<rect x="238" y="{y}" width="13" height="0.8" fill="{C("steel", 3)}" opacity="0.8"/>'
                         for y in (89, 97, 105))
               + f'<path d="M236.5 85 L244.5 75.5 L252.5 85 Z" fill="{C("red", 4)}"/>'
               f'<path d="M236.5 85 L244.5 75.5 L243 85 Z" fill="{C("red", 6)}"/>'
               f'<rect x="244" y="74" width="1" height="2" fill="{C("darkwood", 4)}"/></g>')
    out.append('<path d="M7 120 Q30 108 62 114 T130 112 T200 116 T313 112 V140 H7 Z" fill="url(#hill2)"/>')
    # woods behind the meadow
    out.append(foliage(45, 118, 44, 12, 3, "bush_l", "bushd_l", n=34, rmin=5, rmax=9))
    out.append(foliage(245, 120, 26, 9, 4, "bush_l", "bushd_l", n=18, rmin=4, rmax=8))
    # the old tree on the right: trunk, boughs and a big crown
    out.append(f'<path d="M277 92 C270 80 262 74 252 70" stroke="{C("earth", 5)}" stroke-width="4" fill="none"/>'
               f'<path d="M286 90 C292 78 300 72 310 68" stroke="{C("earth", 5)}" stroke-width="4" fill="none"/>'
               f'<path d="M281 90 L282 60" stroke="{C("earth", 6)}" stroke-width="5" fill="none"/>')
    out.append(foliage(278, 40, 44, 38, 5, "lf_l", "ld_l", n=70, rmin=6, rmax=12,
                       dots=(C("foliage", 13), C("foliage", 15), C("foliage", 12))))
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------------------------------------
# The stone house (canvas).

ROOF = [(87, 95), (104, 79), (206, 79), (223, 95)]


def in_roof(x, y):
    if y < 79 or y > 95:
        return False
    t = (y - 79) / 16.0
    return 104 - 17 * t - 0.5 <= x <= 206 + 17 * t + 0.5


def door_arch(x, y, x1=113, x2=133, top=100, spring=106):
    """Inside the arched door opening."""
    if not (x1 <= x <= x2 and top <= y <= 137):
        return False
    if y >= spring:
        return True
    cx = (x1 + x2) / 2.0
    rx = (x2 - x1) / 2.0 + 0.5
    ry = spring - top + 0.5
    u = (x - cx) / rx
    v = (y - spring) / ry
    return u * u + v * v <= 1.0


def house(c):
    stone = RAMPS["stone"]
    warm = [R("earth", k) for k in (5, 7, 9, 10, 11, 12, 13)]
    grey = [R("stone", k) for k in (3, 5, 6, 7, 8, 9, 10)]
    mortar = R("stone", 2)
    # walls
    stone_wall(c, 90, 95, 220, 137, 71, [grey, grey, warm], mortar)
    # shade under the eaves
    for x in range(90, 221):
        for y in (95, 96, 97):
            i = c.get(x, y)
            if i is not None and (y < 97 or (x + y) % 2 == 0):
                c.set(x, y, R("stone", 2 if y < 96 else 3))
    # plinth
    c.rect(90, 135, 220, 137, lambda x, y: R("stone", 3 + (1 if noise(x, y, 5) > 0.6 else 0)))
    # roof: slate courses with moss
    r = rng(72)
    y = 80
    while y <= 94:
        x = 80 + r.randint(0, 5)
        while x < 230:
            w = r.randint(5, 8)
            k = r.randint(4, 7)
            for yy in range(y, y + 3):
                for xx in range(x, x + w):
                    if not in_roof(xx, yy):
                        continue
                    if yy == y + 2 or xx == x + w - 1:
                        i = stone[k - 3]
                    elif yy == y:
                        i = stone[k]
                    else:
                        i = stone[k - 1]
                    # moss grows on the lower courses and in patches
                    m = noise(xx // 3, yy // 2, 9) + 0.25 * (yy - 79) / 16.0
                    if m > 0.78:
                        i = R("foliage", 9 if yy != y + 2 else 6) if noise(xx, yy, 3) > 0.3 else R("olive", 5)
                    elif m > 0.7:
                        i = R("olive", 4)
                    c.set(xx, yy, i)
            x += w
        y += 3
    # ridge and eaves
    c.hline(104, 206, 79, R("stone", 2))
    c.hline(103, 207, 78, R("stone", 5))
    for x in range(104, 207, 6):
        c.rect(x, 77, x + 3, 77, R("foliage", 8))
    c.hline(87, 223, 95, R("stone", 1))
    # chimney
    stone_wall(c, 186, 68, 196, 84, 73, [grey], mortar, course=(3, 4), width=(4, 6))
    c.rect(184, 66, 198, 67, R("stone", 4))
    c.hline(184, 198, 66, R("stone", 7))
    c.rect(187, 64, 195, 65, R("stone", 2))

    # the door: a stone surround, oak planks with iron bands
    for y in range(97, 138):
        for x in range(109, 138):
            if door_arch(x, y, 110, 136, 97, 106) and not door_arch(x, y):
                k = 8 if noise(x // 3, y // 3, 4) > 0.5 else 7
                if (x in (110, 136)) or y == 97:
                    k = 5
                c.set(x, y, R("stone", k))
    planks = [R("earth", k) for k in (6, 8, 9, 10)]
    for y in range(100, 138):
        for x in range(113, 134):
            if not door_arch(x, y):
                continue
            p = (x - 113) // 4
            edge = (x - 113) % 4 == 3
            i = R("earth", 4) if edge else planks[p % 4]
            if not edge and noise(x, y // 4, 11 + p) > 0.8:
                i = R("earth", 6)
            c.set(x, y, i)
    for yb in (109, 127):
        c.hline(113, 133, yb, R("steel", 2))
        c.hline(113, 133, yb + 1, R("steel", 1))
        for x in (115, 120, 126, 131):
            c.set(x, yb, R("steel", 5))
    c.rect(127, 117, 129, 119, R("steel", 1))
    c.set(128, 118, R("steel", 6))
    c.set(127, 120, R("steel", 4))
    c.set(129, 120, R("steel", 4))
    c.set(128, 121, R("steel", 3))
    # step
    c.rect(111, 136, 135, 137, R("stone", 7))
    c.hline(111, 135, 136, R("stone", 9))

    # the window with shutters
    wx1, wx2, wy1, wy2 = 167, 189, 104, 122
    c.rect(wx1 - 2, wy1 - 3, wx2 + 2, wy1 - 1, R("stone", 9))
    c.hline(wx1 - 2, wx2 + 2, wy1 - 3, R("stone", 10))
    c.rect(wx1 - 2, wy2 + 1, wx2 + 2, wy2 + 2, R("stone", 8))
    for y in range(wy1, wy2 + 1):
        for x in range(wx1, wx2 + 1):
            t = 1.0 + 2.5 * (y - wy1) / (wy2 - wy1)
            i = shade([R("night", 3), R("night", 5), R("deepblue", 5), R("deepblue", 6)], t, x, y)
            # sky reflected in two panes
            if (x - wx1) + (y - wy1) < 7 and (x - wx1) < 6:
                i = R("sky", 6)
            c.set(x, y, i)
    c.rect(wx1 + 10, wy1, wx1 + 11, wy2, R("earth", 5))
    c.rect(wx1, wy1 + 8, wx2, wy1 + 9, R("earth", 5))
    c.rect(wx1, wy1, wx2, wy1, R("earth", 4))
    for sx in (wx1 - 8, wx2 + 2):
        for y in range(wy1 - 1, wy2 + 2):
            for x in range(sx, sx + 6):
                edge = x in (sx, sx + 5) or y in (wy1 - 1, wy2 + 1)
                slat = (y - wy1) % 3 == 2
                i = R("olive", 3) if edge else (R("olive", 5) if slat else R("olive", 6))
                c.set(x, y, i)
    # flower box under the window
    c.rect(wx1 - 1, wy2 + 1, wx2 + 1, wy2 + 3, R("earth", 6))
    c.hline(wx1 - 1, wx2 + 1, wy2 + 1, R("earth", 9))
    for x in range(wx1, wx2 + 1, 2):
        c.set(x, wy2, R("foliage", 10))
        if x % 4 == 1:
            c.set(x, wy2 - 1, R("red", 7))
        else:
            c.set(x, wy2 - 1, R("ochre", 7))


# ---------------------------------------------------------------------------------------------
# The lamp (hotspot "Lampe", x 90..101, y 96..109) and the cable.

LANTERN = [
    "...o...",
    "..oHo..",
    ".oHhbo.",
    "ooooooo",
    "oGgogWo",
    "oglogGo",
    "oglogGo",
    "oggogGo",
    "ooooooo",
    ".ohhbo.",
    "..ooo..",
    "...s...",
]
LANTERN_KEYS = {}


def lamp(c, askew):
    """An old wall lantern on an iron arm, its glass dark: without a cable it gives no
    light. Askew: the arm bent down, the lantern swung over to one side."""
    keys = {"o": R("steel", 1), "H": R("brass", 6), "h": R("brass", 4), "b": R("brass", 2),
            "G": R("grey", 16), "g": R("steel", 7), "l": R("steel", 6), "W": R("steel", 8),
            "s": R("steel", 5)}
    # wall plate
    c.rect(98, 96, 100, 101, R("steel", 1))
    c.set(99, 97, R("steel", 6))
    c.set(99, 100, R("steel", 4))
    if not askew:
        c.hline(95, 98, 97, R("steel", 1))
        c.hline(96, 97, 96, R("steel", 4))
        sprite(c, LANTERN, keys, 92, 98)
    else:
        c.line(98, 97, 95, 99, R("steel", 1))
        c.set(97, 97, R("steel", 4))
        sprite(c, LANTERN, keys, 92, 98, angle=-28, pivot=(3, 0))


CABLE = [(96, 109), (95, 112), (93, 116), (92, 121), (92, 127), (91, 133), (90, 137),
         (87, 140), (83, 142), (79, 144), (76, 146), (73, 149)]


def cable(c):
    """The cable from the lantern's socket down past the corner of the house and through the
    grass into the pond."""
    for (x0, y0), (x1, y1) in zip(CABLE, CABLE[1:]):
        c.line(x0, y0, x1, y1, R("grey", 1))
    for (x0, y0), (x1, y1) in zip(CABLE, CABLE[1:]):
        c.set((x0 + x1) // 2 + 1, (y0 + y1) // 2, R("red", 5))
    # a scorched spot where it touched the wall
    c.set(94, 114, R("grey", 3))


# ---------------------------------------------------------------------------------------------
# The meadow, the path, the pond, the reeds, the salt.

def in_pond(x, y):
    u = (x + 0.5 - PCX) / PRX
    v = (y + 0.5 - PCY) / PRY
    return u * u + v * v <= 1.0


def in_bank(x, y):
    u = (x + 0.5 - PCX) / (PRX + 2.0)
    v = (y + 0.5 - PCY) / (PRY + 1.3)
    return u * u + v * v <= 1.0


def in_path(x, y):
    """A trodden path from the door down to the front and away to the east."""
    if y < 137:
        return False
    t = (y - 137) / 21.0
    left = 113 - 6 * t
    right = 134 + 34 * t
    if left <= x <= right:
        return True
    # the branch to the east, in front of the tree
    east_top = 140 + (x - 150) * 0.02
    return x >= 150 and east_top <= y <= east_top + 6 + (x - 150) * 0.03


def ground(c):
    def skip(x, y):
        top = 126 - int(3 * noise(x // 4, 0, 33) + 2 * noise(x // 2, 1, 34))
        return y < top or in_bank(x, y) or in_path(x, y)

    grass(c, 7, 121, 312, 158, 31,
          tone=lambda y: 5.5 + 4.0 * max(0, y - 126) / 32.0, skip=skip)
    # the path: packed earth with pebbles
    for y in range(137, 159):
        for x in range(7, 313):
            if not in_path(x, y):
                continue
            t = 9.5 + 2.5 * (y - 137) / 21.0 + (noise(x // 2, y, 41) - 0.5) * 1.5
            i = shade(RAMPS["earth"], t, x, y)
            if noise(x, y, 42) > 0.93:
                i = R("stone", 10)
            elif noise(x, y, 43) > 0.9:
                i = R("earth", 7)
            c.set(x, y, i)
            # grass creeps in at the edges
            if not in_path(x - 2, y) or not in_path(x + 2, y):
                if noise(x, y, 44) > 0.5:
                    c.set(x, y, R("foliage", 8))
    # the muddy bank around the pond
    for y in range(140, 159):
        for x in range(30, 84):
            if in_bank(x, y) and not in_pond(x, y):
                i = R("earth", 5) if noise(x, y, 51) > 0.35 else R("earth", 7)
                if y < PCY:
                    i = R("earth", 4)
                c.set(x, y, i)
    # the old tree's trunk, down to its roots in the grass
    trunk(c, 275, 292, 84, 142, 61)
    # salt spilled in the grass (hotspot "Salzkorn", x 8..35, y 144..156)
    r = rng(81)
    for _ in range(70):
        x = r.randint(9, 34)
        y = r.randint(145, 156)
        if in_bank(x, y):
            continue
        c.set(x, y, R("grey", 16) if r.random() < 0.6 else R("grey", 13))
        if r.random() < 0.3:
            c.set(x + 1, y, R("grey", 12))
    # a few more grains trailing off towards the east
    for x in range(36, 110, 7):
        y = 155 + int(noise(x, 0, 82) * 3)
        if not in_bank(x, y):
            c.set(x, y, R("grey", 13))
    reeds(c)


def reeds(c):
    """Cattails at both ends of the pond: green stems and blades, brown heads."""
    r = rng(91)
    for base_x, n in ((33, 4), (79, 3)):
        for k in range(n):
            x = base_x + 2 * k - n + r.randint(0, 1)
            top = 135 + r.randint(0, 6)
            for y in range(top, 149):
                c.set(x, y, R("foliage", 9) if (y + k) % 4 else R("foliage", 6))
            if k != 1:
                c.rect(x, top + 1, x + 1, top + 4, R("earth", 4))
                c.vline(x, top + 1, top + 3, R("earth", 6))
                c.set(x, top, R("foliage", 10))
        c.line(base_x - 3, 148, base_x - 6, 140, R("foliage", 10))
        c.line(base_x - 1, 148, base_x - 2, 141, R("foliage", 12))
        c.line(base_x + 3, 148, base_x + 6, 141, R("foliage", 9))


def water(c):
    """The pond: murky green water, a light rim, two fish showing orange backs."""
    wat = [R("water", 2), R("water", 3), R("water", 4), R("olive", 3), R("water", 5)]
    for y in range(140, 160):
        for x in range(30, 84):
            if not in_pond(x, y):
                continue
            t = 1.0 + 2.0 * (y - (PCY - PRY)) / (2 * PRY) + (noise(x // 3, y, 52) - 0.5)
            i = shade(wat, t, x, y)
            if not in_pond(x, y - 1):
                i = R("water", 7)
            elif noise(x // 4, y, 53) > 0.86:
                i = R("water", 6)
            c.set(x, y, i)
    for fx, fy in ((46, 150), (62, 148)):
        c.hline(fx, fx + 2, fy, R("fire", 5))
        c.set(fx + 3, fy, R("fire", 3))
        c.set(fx - 1, fy, R("fire", 6))


def soup(c, bubbles_seed=0):
    """The fish soup: a hot orange-brown broth with fish floating belly up."""
    broth = [R("fire", 1), R("fire", 2), R("earth", 9), R("fire", 3), R("earth", 12)]
    for y in range(140, 160):
        for x in range(30, 84):
            if not in_pond(x, y):
                continue
            t = 3.5 - 2.5 * (y - (PCY - PRY)) / (2 * PRY) + (noise(x // 3, y, 54) - 0.5) * 1.2
            i = shade(broth, t, x, y)
            if not in_pond(x, y - 1):
                i = R("fire", 5)
            elif noise(x // 3, y, 56) > 0.85:
                i = R("fire", 4)
            c.set(x, y, i)
    # fish, belly up: silver bodies, a dark eye, the tail
    for fx, fy, d in ((41, 149, 1), (52, 151, -1), (63, 148, 1), (70, 151, -1)):
        for k in range(5):
            c.set(fx + k * d, fy, R("grey", 16 if k < 3 else 12))
        c.set(fx + d, fy - 1, R("grey", 13))
        c.set(fx, fy, R("grey", 3))
        c.set(fx + 5 * d, fy - 1, R("grey", 11))
        c.set(fx + 5 * d, fy + 1, R("grey", 11))
    r = rng(55 + bubbles_seed)
    for _ in range(9):
        x = r.randint(38, 75)
        y = r.randint(146, 153)
        if in_pond(x, y) and c.get(x, y) not in (R("grey", 16), R("grey", 3)):
            c.set(x, y, R("fire", 6))


def steam(c):
    """Wisps of steam curling up from the soup: a pale veil over the meadow, thickest just
    above the broth and thinning out as it rises."""
    import math
    for y in range(122, 148):
        for x in range(32, 82):
            if in_pond(x, y) or c.get(x, y) is None:
                continue
            a = 0.0
            for k, (base, ph) in enumerate(((42, 0.0), (55, 2.0), (67, 4.1))):
                rise = 147 - y
                xc = base + 2.2 * math.sin(rise * 0.32 + ph) + rise * 0.10 * (k - 1)
                width = 1.4 + rise * 0.06
                a = max(a, 1.0 - abs(x + 0.5 - xc) / width)
            if a <= 0:
                continue
            fade = min(1.0, (147 - y) / 4.0) * max(0.0, 1.0 - (147 - y) / 26.0)
            a = round(min(0.65, a * fade * 0.8) * 10) / 10.0
            if a >= 0.1:
                c.set(x, y, blend(c.get(x, y), (235, 235, 231), a))


# ---------------------------------------------------------------------------------------------
# The notice board on the tree (hotspot "Tafel am Baum", x 267..295, y 117..129).

def board(c, x1=267, y1=117, x2=295, y2=129):
    c.rect(x1, y1, x2, y2, R("darkwood", 4))
    c.rect(x1 + 1, y1 + 1, x2 - 1, y2 - 1, R("earth", 10))
    c.hline(x1 + 1, x2 - 1, y1 + 1, R("earth", 12))
    c.rect(x1 + 2, y1 + 2, x2 - 2, y2 - 2, R("earth", 8))
    mid = (x1 + x2) // 2
    for col, sx in ((0, x1 + 4), (1, mid + 2)):
        for row in range(4):
            sy = y1 + 3 + row * 2
            c.hline(sx, sx + 8, sy, R("earth", 6))
            c.set(sx, sy, R("steel", 6))
            c.set(sx + 1, sy, R("steel", 3))
    for x, y in ((x1 + 1, y1 + 1), (x2 - 1, y1 + 1), (x1 + 1, y2 - 1), (x2 - 1, y2 - 1)):
        c.set(x, y, R("steel", 6))
    # a strip of paper pinned on top
    c.rect(mid - 3, y1 - 3, mid + 3, y1, R("parchment", 8))
    c.hline(mid - 2, mid + 2, y1 - 2, R("parchment", 4))
    c.set(mid, y1 - 3, R("red", 5))


# ---------------------------------------------------------------------------------------------

def scene_canvas(soup_state, spark=None):
    c = Canvas()
    ground(c)
    house(c)
    board(c)
    if soup_state:
        soup(c)
        steam(c)
        lamp(c, askew=True)
        cable(c)
    else:
        water(c)
        lamp(c, askew=False)
    if spark is not None:
        sparks(c, spark)
    return c


def sparks(c, k):
    """Frame k (0..2) of the cable's short circuit in the soup: blue-white arcs running from
    the cable's end over the broth, the broth flickering, sparks jumping from the cable."""
    core, glow, halo = R("grey", 16), R("sky", 12), R("sky", 9)
    r = rng(100 + k)
    ends = {0: [(58, 146), (47, 152)], 1: [(40, 149), (54, 153), (64, 146)],
            2: [(44, 146), (37, 151), (56, 152), (66, 153)]}[k]
    arcs = []
    for ex, ey in ends:
        x, y = 73, 149
        pts = [(x, y)]
        while abs(x - ex) > 2:
            x += (-1 if ex < x else 1) * r.randint(2, 4)
            y = max(146, min(153, y + r.choice((-2, -1, 1, 2))))
            pts.append((x, y))
        arcs.append(pts)
    glowc = Canvas()
    for pts in arcs:
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            glowc.line(x0, y0, x1, y1, core)
    # a halo around each arc, inside the pond only
    for (x, y) in list(glowc.px):
        for dx, dy in ((0, -1), (0, 1), (-1, 0), (1, 0)):
            if (x + dx, y + dy) not in glowc.px and in_pond(x + dx, y + dy):
                c.set(x + dx, y + dy, halo if (x + y + k) % 2 else glow)
    for (x, y), i in glowc.px.items():
        if in_pond(x, y):
            c.set(x, y, i)
    # sparks flying up from the cable's end
    for s in range(4 + 2 * k):
        sx = 73 + r.randint(-4, 5)
        sy = 142 + r.randint(0, 5)
        c.set(sx, sy, R("ochre", 8) if s % 2 else core)
    if k == 2:
        # the brightest frame: the rim of the broth lights up
        for x in range(30, 84):
            for y in range(140, 160):
                if in_pond(x, y) and not in_pond(x, y - 1):
                    c.set(x, y, glow)


def picture(soup_state):
    c = scene_canvas(soup_state)
    note = ("Pond room: the pond in front of the stone house." if not soup_state else
            "Pond room: the pond turned fish soup, the lamp askew, its cable in the broth.")
    return room(background() + c.svg(), DEFS, note=note)


def pond_frame(k):
    """Frame k of the pond animation: the window (28,142)-(80,158) of the soup scene with
    its sparks, as canvas pixels."""
    x1, y1, x2, y2 = POND_WIN
    return scene_canvas(True, spark=k).clip(x1, y1, x2, y2)
