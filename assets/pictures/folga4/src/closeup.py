"""219: the close-up after the knotty log is split: the pale wood of its inside with the
hollow Konrad cut, and in it the blue key with its paper tag, "K.A.V. - Feldkiste" ("Field
box" in the English edition). The program shows it in WINDOW only; the rest of the picture
is dark and never shown.
"""
import math
import os
import sys

from kit import C, R, RAMPS, Canvas, doc, noise, rng, shade

sys.path.insert(2, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "folga3", "src"))
import font  # noqa: E402

WINDOW = (88, 24, 232, 136)
EARTH = RAMPS["earth"]


def wood(c):
    x1, y1, x2, y2 = WINDOW
    # a frame of dark bark round the view
    for y in range(y1, y2 + 1):
        for x in range(x1, x2 + 1):
            d = min(x - x1, x2 - x, y - y1, y2 - y)
            if d < 5:
                t = 2.5 + d * 0.8 + (noise(x // 2, y // 3, 131) - 0.5) * 1.5
                c.set(x, y, shade(EARTH, t, x, y))
                continue
            # the split face: pale wood with the growth rings arching across it
            ring = math.hypot((x - 160) * 0.6, (y - 190) * 1.0)
            t = 13.0 + 1.2 * math.sin(ring * 0.9) + (noise(x // 3, y, 132) - 0.5) * 1.2
            c.set(x, y, shade(EARTH, t, x, y))
    c.rect(x1, y1, x2, y1, R("darkwood", 1))
    c.rect(x1, y2, x2, y2, R("darkwood", 1))
    c.rect(x1, y1, x1, y2, R("darkwood", 1))
    c.rect(x2, y1, x2, y2, R("darkwood", 1))
    # the hollow: a long dark groove, chisel marks at its edge
    for y in range(58, 106):
        for x in range(104, 218):
            u = (x + 0.5 - 161) / 54.0
            v = (y + 0.5 - 82) / 22.0
            d = u * u + v * v
            if d <= 1:
                depth = 1 - d
                t = 2.5 + 3.5 * (1 - depth) + (0.8 if v < 0 else -0.6)
                c.set(x, y, shade(EARTH, t, x, y))
            elif d <= 1.12:
                c.set(x, y, R("earth", 15) if v < 0 else R("earth", 9))
    for k in range(10):
        x = 108 + k * 11
        c.set(x, 64 + (k % 3), R("earth", 10))
        c.set(x + 1, 65 + (k % 3), R("earth", 8))


def key(c):
    """The blue key, lying across the hollow: a round bow with a trefoil cut, the shank, a
    bit with two wards."""
    blue = [R("deepblue", k) for k in (3, 5, 7, 8)] + [R("sky", k) for k in (3, 5, 7, 9, 11)]
    # the shadow under it
    for y in range(84, 92):
        for x in range(122, 206):
            if abs(y - (87 + (x - 122) * 0.02)) < 2.5 and (x + y) % 2 == 0:
                c.set(x + 2, y + 2, R("earth", 2))
    # the bow
    bx, by = 132, 84
    for y in range(by - 11, by + 12):
        for x in range(bx - 11, bx + 12):
            d = math.hypot(x + 0.5 - bx, y + 0.5 - by)
            if 5.0 <= d <= 10.5:
                lit = (bx - x) + (by - y)
                t = 4.5 + lit * 0.3 - (d - 7.5) * 0.4
                c.set(x, y, shade(blue, t, x, y))
            elif d < 5.0:
                # the trefoil cut in the bow's middle, the wood showing through
                ang = math.atan2(y + 0.5 - by, x + 0.5 - bx)
                if d > 2.2 + 1.6 * abs(math.cos(1.5 * ang)):
                    c.set(x, y, shade(blue, 3.0, x, y))
    # the shank
    for x in range(bx + 10, 196):
        for y in range(by - 2, by + 3):
            t = 6.5 - (y - (by - 2)) * 1.3
            c.set(x, y, shade(blue, t, x, y))
    c.hline(bx + 10, 195, by - 2, R("sky", 10))
    # a collar
    c.rect(bx + 12, by - 3, bx + 15, by + 3, R("deepblue", 6))
    c.vline(bx + 12, by - 3, by + 3, R("sky", 8))
    # the bit with its wards
    for y in range(by, by + 14):
        for x in range(186, 200):
            if (y >= by + 4 and 190 <= x <= 192) or (y >= by + 9 and 195 <= x <= 196):
                continue
            t = 5.0 - (x - 186) * 0.2
            c.set(x, y, shade(blue, t, x, y))
    c.hline(186, 199, by + 13, R("deepblue", 3))
    c.vline(199, by, by + 13, R("deepblue", 4))


def tag(c):
    """The paper tag on its string, tied to the bow."""
    # the string from the bow to the tag's hole
    pts = [(126, 77), (121, 70), (118, 62), (119, 54), (123, 49)]
    for (xa, ya), (xb, yb) in zip(pts, pts[1:]):
        c.line(xa, ya, xb, yb, R("parchment", 4))
    # the tag: a slanted card with a cut corner and a ringed hole
    x0, y0, w, h = 122, 34, 70, 24
    for y in range(y0, y0 + h + 1):
        for x in range(x0, x0 + w + 1):
            if (x - x0) + (y - y0) < 5:
                continue
            edge = x in (x0, x0 + w) or y in (y0, y0 + h) or (x - x0) + (y - y0) == 5
            if edge:
                c.set(x, y, R("parchment", 4))
            else:
                t = 8.5 - (y - y0) / h * 1.5 + (noise(x, y, 133) - 0.5) * 0.8
                c.set(x, y, shade(RAMPS["parchment"], t, x, y))
    c.ellipse(x0 + 5.5, y0 + 12.5, 2.2, 2.2, R("parchment", 3))
    c.ellipse(x0 + 5.5, y0 + 12.5, 1.1, 1.1, R("earth", 12))
    # its shadow on the wood
    for x in range(x0 + 2, x0 + w + 3):
        c.set(x, y0 + h + 1, R("earth", 9))
        c.set(x, y0 + h + 2, R("earth", 10) if x % 2 else R("earth", 9))


def picture():
    c = Canvas()
    c.rect(0, 0, 319, 199, R("grey", 1))
    wood(c)
    key(c)
    tag(c)
    ink = C("earth", 3)
    words = font.bilingual(font.text("K.A.V.", 146, 38, ink) + font.text("Field box", 136, 48, ink),
                           font.text("K.A.V.", 146, 38, ink) + font.text("Feldkiste", 135, 48, ink))
    body = c.svg() + words
    return doc(body, note="Close-up: the blue key with its tag 'K.A.V. - Feldkiste' in the "
               "hollow of the split log; shown in (88,24)-(232,136).")
