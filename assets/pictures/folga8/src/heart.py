"""The Herz des Waldes (236..238): a hollow ringed by crystal spires as tall as church
towers, lit by the cold glow of Konrad's time anchor. Konrad stands in mid-stride inside a
shell of time crystal; his notebook lies open on a crystal rock.

236: the anchor running (rings of held time round it, the lens holder empty, the display
asking). 237: the anchor stopped (the card in its slot, the crystal in the holder, the
display green), the shell still standing. 238: the anchor stopped and the shell gone: a ring
of crystal dust where it stood; Konrad has gone home and taken his notebook. The anchor, the
shell and the notebook are painted on the pixel canvas.
"""
import math

from kit import C, R, Canvas, blend, f, foliage, foliage_defs, noise, rng, room, shade, sprite
from crystal import CYAN, ICE, VIOLET, cluster, glow, moss, prism, shards, sparkle

DEFS = f"""<radialGradient id="hollow" cx="0.45" cy="0.55" r="0.7">
 <stop offset="0" stop-color="{C('violet', 5)}"/><stop offset="0.45" stop-color="{C('violet', 3)}"/>
 <stop offset="1" stop-color="{C('night', 4)}"/></radialGradient>
<linearGradient id="beam" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="{C('sky', 11)}" stop-opacity="0.5"/>
 <stop offset="1" stop-color="{C('violet', 7)}" stop-opacity="0"/></linearGradient>
"""

SHELL = dict(bx=133, by=146, w=50, h=110)
ANCHOR_C = (223, 104)


def background():
    out = ['<rect x="7" y="6" width="306" height="153" fill="url(#hollow)"/>']
    out.append('<path d="M112 6 L156 6 L170 150 L100 150 Z" fill="url(#beam)"/>')
    return "\n".join(out) + "\n"


def spires(c):
    """The ring of great crystals round the hollow, the far ones paler."""
    for x, h, w, lean, ramp, light in (
            (20, 150, 30, 6, VIOLET, 4.0), (52, 120, 22, 4, VIOLET, 4.6), (80, 96, 18, -3, CYAN, 3.8),
            (176, 92, 16, 3, CYAN, 3.6), (250, 110, 22, -4, VIOLET, 4.4), (282, 140, 28, -6, VIOLET, 4.0),
            (306, 150, 26, -3, CYAN, 3.6), (200, 70, 12, 2, VIOLET, 4.2), (98, 70, 12, -2, VIOLET, 4.0)):
        prism(c, x, 112, w, h, lean, ramp, tip=0.22, light=light, seed=x)


def floor(c):
    moss(c, 7, 110, 312, 158, 2360, tone=lambda y: 0.8 + 3.2 * (y - 110) / 48.0)
    shards(c, 8, 114, 312, 157, 2361, 40, VIOLET,
           skip=lambda x, y: 96 <= x <= 170 or 186 <= x <= 256 or 34 <= x <= 70)
    # the light on the floor round the shell
    r = rng(2362)
    for _ in range(70):
        a = r.random() * 2 * math.pi
        x, y = 133 + 40 * math.cos(a) * r.random(), 146 + 7 * math.sin(a) * r.random()
        c.set(int(x), int(y), r.choice((R("violet", 6), R("violet", 7), R("sky", 10))))


def konrad(c):
    """Konrad in mid-stride, his left hand raised: white hair, round spectacles, brown
    waistcoat over a white shirt, grey trousers. About 80 rows, feet on row 143. The ending
    draws him larger through a Scaled canvas (ending.py)."""
    skin = [R("skin", 3), R("skin", 5), R("skin", 6), R("skin", 7)]
    # legs: the left forward, the right behind
    c.poly([(126, 112), (133, 112), (128, 142), (122, 142)], R("stone", 5))
    c.poly([(133, 112), (140, 112), (146, 140), (140, 142)], R("stone", 4))
    c.rect(119, 141, 129, 143, R("darkwood", 3))
    c.rect(139, 140, 148, 142, R("darkwood", 3))
    # body: shirt, waistcoat, a watch chain
    c.poly([(124, 86), (142, 86), (143, 114), (123, 114)], R("grey", 14))
    c.poly([(126, 88), (131, 88), (133, 113), (124, 113)], R("earth", 9))
    c.poly([(135, 88), (141, 88), (142, 113), (133, 113)], R("earth", 7))
    c.line(128, 102, 138, 104, R("brass", 7))
    for y in (93, 99, 105):
        c.set(133, y, R("brass", 6))
    # arms: the right hanging, the left raised as if to point something out
    c.poly([(141, 88), (146, 90), (148, 110), (144, 111)], R("grey", 13))
    c.ellipse(146.5, 112, 2.4, 2.4, skin[2])
    c.poly([(124, 88), (119, 86), (113, 70), (117, 68)], R("grey", 14))
    c.ellipse(115, 66.5, 2.6, 2.6, skin[2])
    # head: face, white hair standing up, spectacles, moustache
    c.ellipse(133, 78, 6.5, 7.5, skin[2])
    c.ellipse(131.5, 77, 4, 5, skin[3])
    for k in range(14):
        a = math.pi * (0.9 + 1.2 * k / 13)
        x = 133 + 7.5 * math.cos(a)
        y = 74 + 7 * math.sin(a)
        c.line(int(133 + 5 * math.cos(a)), int(75 + 4 * math.sin(a)), int(x), int(y),
               R("grey", 15) if k % 2 else R("grey", 13))
    c.ellipse(130, 78, 1.8, 1.6, R("steel", 7))
    c.ellipse(136, 78, 1.8, 1.6, R("steel", 7))
    c.set(130, 78, R("night", 1))
    c.set(136, 78, R("night", 1))
    c.hline(131, 135, 78, R("steel", 6))
    c.hline(130, 136, 82, R("grey", 14))
    c.set(133, 84, R("skin", 2))
    c.hline(132, 134, 85, R("skin", 2))
    # neck and collar
    c.rect(131, 85, 135, 87, skin[1])


def shell(c):
    """The shell over Konrad: every pixel inside seen through pale crystal, its facets and
    edges drawn over."""
    t = Canvas()
    pts = prism(t, SHELL["bx"], SHELL["by"], SHELL["w"], SHELL["h"], 0, ICE, tip=0.2, light=5.5,
                seed=360)
    for (x, y), (u, v) in pts.items():
        i = c.get(x, y)
        crystal = t.get(x, y)
        if i is None:
            c.set(x, y, crystal)
            continue
        edge = crystal in (ICE[1], ICE[-2], ICE[-1])
        a = 0.4 if u < 0.34 else (0.3 if u < 0.7 else 0.45)
        c.set(x, y, crystal if edge else blend(i, (190, 225, 245), a))
    # where the crystal has grown inside the shell: facets over the figure
    for k, (x0, y0, x1, y1) in enumerate(((110, 120, 124, 60), (150, 100, 140, 52), (115, 140, 132, 96))):
        c.line(x0, y0, x1, y1, ICE[-3] if k % 2 else ICE[-2])
    for x, y in ((118, 58), (147, 70), (124, 120), (146, 128)):
        sparkle(c, x, y)


def dust_ring(c):
    """Where the shell stood: a ring of crystal dust on the floor."""
    r = rng(238)
    for k in range(140):
        a = r.random() * 2 * math.pi
        rr = 0.8 + r.random() * 0.3
        x = 133 + 24 * rr * math.cos(a)
        y = 144 + 5 * rr * math.sin(a)
        c.set(int(x), int(y), r.choice((R("sky", 11), R("sky", 12), R("water", 9), R("grey", 15))))
    for x, y in ((112, 142), (150, 146), (133, 139)):
        sparkle(c, x, y)
    prism(c, 121, 146, 5, 7, -3, ICE, light=5, seed=5)
    prism(c, 146, 147, 4, 6, 3, ICE, light=5, seed=6)


def anchor(c, running):
    """The time anchor: a brass boiler on three legs with a domed lid, the lens holder on an
    arm above it, the card slot and the display on its front plate. x 194..252, y 62..148."""
    cx = ANCHOR_C[0]
    brass = [R("brass", 1), R("brass", 2), R("brass", 3), R("brass", 4), R("brass", 5),
             R("brass", 6), R("brass", 7), R("brass", 8)]
    if running:
        # rings of held time round it
        for rx, ry, col in ((34, 28, R("sky", 11)), (28, 22, R("violet", 8)), (40, 33, R("violet", 7))):
            for k in range(180):
                a = k * 2 * math.pi / 180
                if noise(k // 3, rx, 4) < 0.3:
                    continue
                x, y = cx + rx * math.cos(a), ANCHOR_C[1] + ry * math.sin(a)
                if 194 <= x <= 252 and 62 <= y <= 148:
                    c.set(int(x), int(y), col)

    # legs
    for fx in (202, 223, 244):
        c.line(cx, 122, fx, 147, R("brass", 3))
        c.line(cx + (1 if fx >= cx else -1), 122, fx + (1 if fx >= cx else -1), 147, R("brass", 5))
        c.rect(fx - 2, 147, fx + 2, 148, R("brass", 2))
    # the boiler
    for y in range(88, 125):
        for x in range(205, 242):
            u = (x - 205) / 36.0
            t = 6.5 - 6.0 * abs(u - 0.3) * 1.5 + (noise(x, y // 6, 31) - 0.5) * 0.5
            c.set(x, y, shade(brass, t, x, y))
    for y in (91, 121):
        c.hline(205, 241, y, R("brass", 2))
    for x in range(207, 241, 4):
        c.set(x, 89, R("brass", 8))
        c.set(x, 123, R("brass", 8))
    c.vline(204, 88, 124, R("darkwood", 1))
    c.vline(242, 88, 124, R("darkwood", 1))
    c.hline(205, 241, 125, R("darkwood", 1))
    # the domed lid
    c.ellipse(223.5, 88, 19, 6, R("brass", 3))
    c.ellipse(222, 87, 15, 4.2, R("brass", 6))
    c.ellipse(219, 86, 6, 1.6, R("brass", 8))
    # the arm and the lens holder
    c.vline(223, 70, 82, R("steel", 3))
    c.vline(224, 70, 82, R("steel", 6))
    c.ellipse(223.5, 67, 7, 7, ICE[2])
    c.ellipse(223.5, 67, 5.6, 5.6, ICE[7])
    if running:
        c.ellipse(223.5, 67, 4.4, 4.4, R("violet", 4))
        c.set(223, 67, R("violet", 7))
    else:
        c.ellipse(223.5, 67, 4.4, 4.4, CYAN[6])
        c.ellipse(222.5, 66, 2.2, 2.2, CYAN[8])
        c.set(221, 64, R("grey", 16))
        sparkle(c, 229, 62)
    # the front plate: K.A.V., the card slot, the display
    c.rect(212, 96, 234, 117, R("steel", 4))
    c.rect(213, 97, 233, 116, R("steel", 6))
    c.hline(212, 234, 117, R("steel", 2))
    letters = {"K": ["x.x", "xx.", "x.x"], "A": [".x.", "xxx", "x.x"], "V": ["x.x", "x.x", ".x."],
               ".": ["...", "...", ".x."]}
    x = 215
    for ch in "K.A.V.":
        sprite(c, letters[ch], {"x": R("brass", 3)}, x, 98)
        x += 4 if ch != "." else 2
    c.rect(215, 103, 231, 104, R("night", 1))
    if not running:
        # the card in its slot
        c.rect(218, 100, 228, 103, R("grey", 16))
        c.hline(218, 228, 101, R("deepblue", 6))
    c.rect(215, 107, 231, 114, R("night", 2))
    if running:
        for k, x in enumerate(range(216, 231, 4)):
            sprite(c, ["xx.", "..x", ".x.", "...", ".x."], {"x": R("violet", 8)}, x, 108)
    else:
        # a steady green lamp and a flat line: the anchor at rest
        c.ellipse(218.5, 110.5, 2, 2, R("foliage", 13))
        c.set(218, 110, R("foliage", 16))
        c.hline(223, 230, 111, R("foliage", 11))


def notebook(c, there):
    """The crystal rock on the left, and Konrad's notebook open on it."""
    prism(c, 52, 146, 34, 14, 0, VIOLET, tip=0.5, light=4.4, seed=370)
    if not there:
        return
    c.poly([(40, 134), (52, 131), (52, 138), (41, 141)], R("parchment", 9))
    c.poly([(52, 131), (64, 133), (63, 140), (52, 138)], R("parchment", 7))
    c.line(52, 131, 52, 138, R("parchment", 3))
    for k in range(3):
        c.line(43, 135 + k * 2, 50, 133 + k * 2, R("parchment", 4))
        c.line(54, 133 + k * 2, 61, 135 + k * 2, R("parchment", 3))
    c.line(41, 141, 52, 138, R("darkwood", 3))
    c.line(52, 138, 63, 140, R("darkwood", 3))


def scene(state):
    c = Canvas()
    spires(c)
    floor(c)
    if state != "empty":
        konrad(c)
        shell(c)
    else:
        dust_ring(c)
    anchor(c, state == "running")
    notebook(c, state != "empty")
    return c


NOTES = {
    "running": "Herz des Waldes: Konrad in his crystal shell, the time anchor humming.",
    "stopped": "Herz des Waldes: the time anchor stopped with card and crystal, the shell still there.",
    "empty": "Herz des Waldes: the anchor stopped, a ring of crystal dust where the shell stood.",
}


def picture(state):
    return room(background() + scene(state).svg(), DEFS, note=NOTES[state])
