"""The Kristalllichtung (234, 235): a clearing among trees of time crystal in a shaft of
light that never moves. A flock of sparrows hangs still in the air, Konrad's pocket watch
dangles from a branch of the tree on the left, and on the right a cone of clear crystal grows
out of the moss. 235 is 234 with the cone's point broken off (the axe's work): the cone is
painted on the pixel canvas, so the two pictures differ only there.
"""
import math

from kit import C, R, Canvas, f, foliage, foliage_defs, noise, rng, room, shade, sprite
from crystal import CYAN, ICE, VIOLET, cluster, glow, moss, prism, shards, sparkle

DEFS = (foliage_defs("cv", C("violet", 8), C("violet", 6), C("violet", 3))
        + foliage_defs("cc", C("sky", 12), C("water", 9), C("water", 6))
        + f"""<linearGradient id="lsky" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="{C('violet', 4)}"/><stop offset="0.5" stop-color="{C('dusk', 2)}"/>
 <stop offset="1" stop-color="{C('dusk', 5)}"/></linearGradient>
<linearGradient id="shaft" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="{C('dusk', 8)}" stop-opacity="0.55"/>
 <stop offset="1" stop-color="{C('dusk', 7)}" stop-opacity="0"/></linearGradient>
<linearGradient id="farwood" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="{C('violet', 6)}"/><stop offset="1" stop-color="{C('violet', 3)}"/></linearGradient>
""")


def background():
    out = ['<rect x="7" y="6" width="306" height="153" fill="url(#lsky)"/>']
    # the far wood: pale crystal trunks in the haze
    r = rng(234)
    for _ in range(22):
        x = 10 + r.random() * 300
        w = 2 + r.random() * 4
        top = 20 + r.random() * 40
        out.append(f'<rect x="{f(x)}" y="{f(top)}" width="{f(w)}" height="{f(104 - top)}" fill="url(#farwood)" opacity="0.7"/>')
    out.append(foliage(160, 30, 150, 26, 2341, "cv_l", "cv_l", n=60, rmin=7, rmax=15))
    out.append(foliage(60, 40, 60, 26, 2342, "cc_l", "cv_l", n=30, rmin=6, rmax=12))
    out.append(foliage(280, 44, 50, 28, 2343, "cc_l", "cv_l", n=28, rmin=6, rmax=12))
    # shafts of light that have not moved for three weeks
    for x, w in ((120, 26), (170, 16), (214, 22)):
        out.append(f'<path d="M{x} 6 L{x + w} 6 L{x + w + 30} 150 L{x + 12} 150 Z" fill="url(#shaft)"/>')
    return "\n".join(out) + "\n"


def in_path(x, y):
    if y < 108:
        return False
    t = (y - 108) / 50.0
    return abs(x + 0.5 - (170 - 18 * t)) <= 5 + 30 * t


def crystal_tree(c, x, base, h, w, seed, ramp=ICE, branches=()):
    prism(c, x, base, w, h, 0, ramp, tip=0.06, light=4.6, seed=seed)
    for by, side, length in branches:
        prism(c, x + side * w * 0.3, by, max(3, w * 0.45), length, side * length * 0.8, ramp,
              tip=0.2, light=5.0, seed=seed + by)


# Sparrows in flight, facing right: o outline, d back, w wing, l breast, k beak, e eye.
SPARROW_UP = [
    "...ow.........",
    "..oww.........",
    ".owwwo........",
    ".owwwwo..ooo..",
    "..owwwwoddddo.",
    "ooowwwwddddeok",
    "odddddddlllloo",
    ".oddddllllll o",
    "..oo.olllloo..",
    ".....oooo.....",
]
SPARROW_DOWN = [
    ".........ooo..",
    "ooo.....oddeo.",
    "odddddddddddok",
    ".oddwwwwdlllo.",
    "..oowwwwwllo..",
    "....owwwwoo...",
    ".....owwwo....",
    "......owwo....",
    ".......oo.....",
]


def birds(c):
    keys = {"o": R("darkwood", 2), "d": R("earth", 8), "w": R("earth", 12), "l": R("parchment", 8),
            "k": R("ochre", 6), "e": R("night", 1), " ": R("earth", 6)}
    for x, y, up in ((70, 34, True), (90, 52, False), (104, 28, False), (120, 46, True)):
        sprite(c, SPARROW_UP if up else SPARROW_DOWN, keys, x, y)
        sparkle(c, x - 2, y + 1)
        # the air round it, crystallised: a faint ring of glints
        for k in range(8):
            a = k * math.pi / 4 + 0.3
            if noise(x, k, 3) > 0.4:
                c.set(int(x + 7 + 10 * math.cos(a)), int(y + 5 + 7 * math.sin(a)), R("sky", 11))


def watch(c):
    """Konrad's pocket watch on its chain from the branch, x 40..52, y 68..88."""
    for y in range(66, 77):
        c.set(46 + (1 if y % 3 == 0 else 0), y, R("brass", 6) if y % 2 else R("brass", 4))
    c.ellipse(46.5, 81.5, 6, 6, R("brass", 3))
    c.ellipse(46.5, 81.5, 5, 5, R("brass", 6))
    c.ellipse(46.5, 81.5, 3.8, 3.8, R("parchment", 10))
    c.rect(45, 75, 47, 76, R("brass", 7))
    # twenty to three
    c.line(46, 81, 49, 82, R("night", 1))
    c.line(46, 81, 43, 78, R("night", 1))
    for a in range(12):
        ang = a * math.pi / 6
        c.set(int(46.5 + 3.2 * math.cos(ang)), int(81.5 + 3.2 * math.sin(ang)), R("parchment", 5))
    c.set(44, 79, R("grey", 16))
    sparkle(c, 52, 77)


def cone(c, broken):
    """The crystal cone: a great clear point with two smaller ones at its foot, x 222..264.
    Broken, the great point ends at row 122 in a glittering break."""
    prism(c, 232, 148, 9, 30, -5, CYAN, light=5.0, seed=71)
    prism(c, 256, 148, 9, 26, 6, CYAN, light=4.6, seed=72)
    prism(c, 243, 149, 21, 55, 2, CYAN, tip=0.35, light=5.8, seed=73, cut=122 if broken else None)
    if not broken:
        sparkle(c, 244, 100, True)
        sparkle(c, 236, 128)
    else:
        for x, y in ((238, 121), (247, 120), (252, 123)):
            sparkle(c, x, y)
        # a few splinters in the moss where it fell
        for x in (226, 230, 259):
            c.set(x, 150, R("sky", 11))
            c.set(x + 1, 150, R("water", 9))


def scene(broken):
    c = Canvas()
    moss(c, 7, 104, 312, 158, 2344, skip=lambda x, y: y < 104 + 3 * noise(x // 6, 0, 2))
    ramp = [R("violet", 2), R("violet", 3), R("violet", 4), R("earth", 7), R("earth", 9)]
    for y in range(108, 159):
        for x in range(120, 220):
            if in_path(x, y):
                c.set(x, y, shade(ramp, 1.2 + 3 * (y - 108) / 50 + (noise(x // 2, y, 5) - 0.5), x, y))
    shards(c, 8, 108, 312, 157, 2345, 60, CYAN, skip=lambda x, y: in_path(x, y) or 214 <= x <= 268)
    shards(c, 8, 108, 312, 157, 2346, 30, VIOLET, skip=lambda x, y: in_path(x, y) or 214 <= x <= 268)
    crystal_tree(c, 34, 150, 142, 13, 81, ICE, branches=((70, 1, 22), (96, -1, 14), (118, 1, 10)))
    crystal_tree(c, 296, 152, 140, 15, 82, ICE, branches=((64, -1, 20), (100, 1, 12)))
    crystal_tree(c, 104, 112, 84, 7, 83, VIOLET, branches=((70, -1, 9),))
    crystal_tree(c, 200, 110, 80, 6, 84, VIOLET, branches=((74, 1, 9),))
    crystal_tree(c, 268, 116, 90, 8, 85, CYAN, branches=((80, -1, 10),))
    cluster(c, 60, 152, 14, 86, VIOLET, 5.0)
    cluster(c, 196, 154, 12, 87, CYAN, 5.0)
    watch(c)
    birds(c)
    cone(c, broken)
    return c


def picture(broken):
    note = ("Kristalllichtung: the crystal cone with its point broken off." if broken else
            "Kristalllichtung: crystal trees, frozen sparrows, the pocket watch, the crystal cone.")
    return room(background() + scene(broken).svg(), DEFS, note=note)
