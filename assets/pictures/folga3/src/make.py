"""Writes every FOLGA3 picture source (../DatenNNN.svg) from the scene scripts here.

    python3 make.py            # all pictures
    python3 make.py 128 127    # only these (and the rest of their variant sets)

Needs rsvg-convert and ImageMagick's convert for the variant sets: pictures that show the same
room in another state (127 and 128, 129 and 130, ...) carry, around every place where they
differ, a one-pixel ring painted in exact palette colours. The palette mapping diffuses its
error only through pixels that are not exact palette colours, so the ring keeps the change
from rippling into the dithering of the rest of the room: the variants stay identical, pixel
for pixel, outside the part that changes.
"""
import os
import subprocess
import sys
import tempfile

import cellar
import console
import courtyard
import gardengate
import house
import machine
import sidedoor
import study
import year1687

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.dirname(HERE)
PALETTE = os.path.join(OUT, "..", "..", "palette", "palette.txt")

# Sets of pictures that show one room in several states.
SETS = [
    {"128": lambda: house.picture("today", bucket=True),
     "127": lambda: house.picture("today", bucket=False)},
    {"129": lambda: courtyard.picture(forced=False),
     "130": lambda: courtyard.picture(forced=True)},
    {"132": lambda: sidedoor.picture(open_=False),
     "133": lambda: sidedoor.picture(open_=True)},
    {"134": lambda: gardengate.picture("shut"),
     "136": lambda: gardengate.picture("open"),
     "137": lambda: gardengate.picture("can")},
    {"119": lambda: cellar.boiler_room(with_axe=True),
     "120": lambda: cellar.boiler_room(with_axe=False)},
    {"126": lambda: machine.hall(pack=False),
     "123": lambda: machine.hall(pack=True),
     "124": lambda: machine.hall(pack=True, hatch_open=True)},
    {"010": lambda: console.picture(pressed=False),
     "011": lambda: console.picture(pressed=True)},
    {"001": lambda: year1687.landing("shut"),
     "002": lambda: year1687.landing("open"),
     "003": lambda: year1687.landing("can")},
    {"004": lambda: year1687.old_tree(can=False),
     "005": lambda: year1687.old_tree(can=True)},
    {"007": lambda: study.picture(letter=True),
     "008": lambda: study.picture(letter=False)},
]
SINGLES = {
    "006": lambda: house.picture("1687"),
    "009": study.letter_picture,
    "121": cellar.corridor,
    "125": machine.cabin,
    "131": year1687.crossroads,
}

RESERVED = set([0, 6, 14, 15, 19, 22, 29, 42, 44, 54, 55, 120, 130, 140, 149, 155, 200, 215,
                227, 236] + list(range(56, 102)))


def art_palette():
    cols = []
    for line in open(PALETTE):
        part = line.split("#")[0].split()
        if len(part) >= 4:
            i, r, g, b = map(int, part[:4])
            if i not in RESERVED:
                cols.append((r, g, b))
    return cols


def nearest(c, pal):
    def d(p):
        mr = (c[0] + p[0]) / 2
        dr, dg, db = c[0] - p[0], c[1] - p[1], c[2] - p[2]
        return (2 + mr / 256) * dr * dr + 4 * dg * dg + (2 + (255 - mr) / 256) * db * db
    return min(pal, key=d)


# The editions whose lettering a picture may switch between (font.bilingual); the rings go
# round the differences of a set in every one of them.
LANGUAGES = ["de", "en"]


def render(svg, language):
    """The picture as rsvg renders it for one edition, a list of rows of (r, g, b)."""
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "x.svg")
        png = os.path.join(tmp, "x.png")
        with open(src, "w", encoding="utf-8") as out:
            out.write(svg)
        subprocess.run(["rsvg-convert", "-w", "320", "-h", "200", src, "-o", png], check=True,
                       env=dict(os.environ, LANGUAGE=language))
        raw = subprocess.run(["convert", png, "-alpha", "off", "-depth", "8", "rgb:-"],
                             check=True, capture_output=True).stdout
    return [[tuple(raw[(y * 320 + x) * 3:(y * 320 + x) * 3 + 3]) for x in range(320)]
            for y in range(200)]


def diff_boxes(a, b, reach=3):
    """Bounding boxes of the places where two renderings differ; pixels closer than reach
    belong to one place."""
    pts = set()
    for y in range(200):
        ra, rb = a[y], b[y]
        for x in range(320):
            if ra[x] != rb[x]:
                pts.add((x, y))
    boxes = []
    while pts:
        stack = [pts.pop()]
        xs, ys = [], []
        while stack:
            x, y = stack.pop()
            xs.append(x)
            ys.append(y)
            for dy in range(-reach, reach + 1):
                for dx in range(-reach, reach + 1):
                    q = (x + dx, y + dy)
                    if q in pts:
                        pts.remove(q)
                        stack.append(q)
        boxes.append((min(xs), min(ys), max(xs), max(ys)))
    return boxes


def ring(box, base, pal, cache):
    x1, y1, x2, y2 = box[0] - 1, box[1] - 1, box[2] + 1, box[3] + 1
    pts = set()
    for x in range(x1, x2 + 1):
        pts.add((x, y1))
        pts.add((x, y2))
    for y in range(y1, y2 + 1):
        pts.add((x1, y))
        pts.add((x2, y))
    out = []
    for x, y in sorted(pts):
        if not (7 <= x <= 312 and 6 <= y <= 158):
            continue
        c = base[y][x]
        if c not in cache:
            cache[c] = nearest(c, pal)
        r, g, b = cache[c]
        out.append(f'<rect x="{x}" y="{y}" width="1" height="1" fill="#{r:02x}{g:02x}{b:02x}"/>')
    return out


def with_rings(texts):
    """Adds the exact-colour rings around every difference within one set."""
    nums = list(texts)
    boxes = []
    for language in LANGUAGES:
        shots = {n: render(texts[n], language) for n in nums}
        if language == LANGUAGES[0]:
            base = shots[nums[0]]
        for i, a in enumerate(nums):
            for b in nums[i + 1:]:
                for box in diff_boxes(shots[a], shots[b]):
                    if box not in boxes:
                        boxes.append(box)
    pal = art_palette()
    cache = {}
    rects = []
    for box in boxes:
        rects += ring(box, base, pal, cache)
    snippet = ('<g id="variant-ring" shape-rendering="crispEdges">\n' + "\n".join(rects) +
               "\n</g>\n")
    return {n: t.replace('<g id="frame"', snippet + '<g id="frame"', 1) for n, t in texts.items()}, boxes


def write(num, text):
    path = os.path.join(OUT, f"Daten{num}.svg")
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)
    print(path)


def main(args):
    wanted = set(args)
    for group in SETS:
        if wanted and not wanted & set(group):
            continue
        texts, boxes = with_rings({n: make() for n, make in group.items()})
        print("set", " ".join(group), "changes in", boxes)
        for n, t in texts.items():
            write(n, t)
    for num, make in SINGLES.items():
        if wanted and num not in wanted:
            continue
        write(num, make())


if __name__ == "__main__":
    main(sys.argv[1:])
