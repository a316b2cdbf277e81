"""Shared pieces of the FOLGA3 pictures: the document, the frame with the bar and the
compass rose, and a few brushes (stones, bricks, grilles, grass) that several rooms use.

Every room picture is the same frame around its own scene; the scene is clipped to the
room window (7,6)-(312,158) so that nothing of it spills onto the frame.
"""
import random

W, H = 320, 200
# The room window, corners included.
WX1, WY1, WX2, WY2 = 7, 6, 312, 158


def doc(body, defs="", allow=None, note=""):
    """A complete 320x200 SVG document."""
    allow_line = f"<!-- picc: allow {allow} -->\n" if allow else ""
    note_line = f"<!-- {note} -->\n" if note else ""
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        f"{note_line}{allow_line}"
        '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
        'width="320" height="200" viewBox="0 0 320 200">\n'
        f"<defs>\n{FRAME_DEFS}{KIT_DEFS}{defs}</defs>\n{body}</svg>\n"
    )


def room(scene, defs="", note=""):
    """A room picture: the scene inside the window, then the frame, bar and compass."""
    body = (
        '<rect x="0" y="0" width="320" height="200" fill="#0c0808"/>\n'
        f'<g clip-path="url(#roomclip)">\n{scene}</g>\n'
        f"{FRAME}"
    )
    return doc(body, defs, note=note)


FRAME_DEFS = """<clipPath id="roomclip"><rect x="7" y="6" width="306" height="153"/></clipPath>
<linearGradient id="fr_wood_v" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="#281010"/><stop offset="0.45" stop-color="#4d201c"/>
 <stop offset="1" stop-color="#301410"/></linearGradient>
<linearGradient id="fr_wood_h" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#281010"/><stop offset="0.45" stop-color="#4d201c"/>
 <stop offset="1" stop-color="#301410"/></linearGradient>
<linearGradient id="fr_brass" x1="0" y1="0" x2="1" y2="1">
 <stop offset="0" stop-color="#d7b249"/><stop offset="0.5" stop-color="#a27928"/>
 <stop offset="1" stop-color="#5d4114"/></linearGradient>
<radialGradient id="fr_rose" cx="0.5" cy="0.5" r="0.5">
 <stop offset="0" stop-color="#201008"/><stop offset="0.8" stop-color="#180c08"/>
 <stop offset="1" stop-color="#0c0808"/></radialGradient>
"""

# The frame: a dark carved wooden border with a brass inlay around the window, and below it
# a near-black panel for the label line (y 168..175) and the verb bar (y 184..191), closed on
# the right by the compass rose whose dark face carries the letters N, S, W, O.
FRAME = """<g id="frame" shape-rendering="crispEdges">
 <rect x="0" y="0" width="320" height="6" fill="url(#fr_wood_h)"/>
 <rect x="0" y="0" width="7" height="160" fill="url(#fr_wood_v)"/>
 <rect x="313" y="0" width="7" height="160" fill="url(#fr_wood_v)"/>
 <rect x="0" y="159" width="320" height="4" fill="url(#fr_wood_h)"/>
 <rect x="0" y="0" width="320" height="1" fill="#180c08"/>
 <rect x="0" y="0" width="1" height="163" fill="#180c08"/>
 <rect x="319" y="0" width="1" height="163" fill="#180c08"/>
 <rect x="2" y="2" width="316" height="1" fill="#be9634"/>
 <rect x="2" y="2" width="1" height="158" fill="#be9634"/>
 <rect x="317" y="2" width="1" height="158" fill="#82591c"/>
 <rect x="2" y="160" width="316" height="1" fill="#82591c"/>
 <rect x="6" y="5" width="308" height="1" fill="#160a06"/>
 <rect x="6" y="5" width="1" height="155" fill="#160a06"/>
 <rect x="313" y="5" width="1" height="155" fill="#5d381c"/>
 <rect x="6" y="159" width="308" height="1" fill="#5d381c"/>
 <rect x="0" y="163" width="320" height="37" fill="#0c0c0c"/>
 <rect x="0" y="163" width="320" height="1" fill="#180c08"/>
 <rect x="2" y="197" width="262" height="1" fill="#3c2808"/>
 <rect x="2" y="165" width="1" height="32" fill="#3c2808"/>
</g>
<g id="compass">
 <ellipse cx="289.5" cy="180" rx="23" ry="16.5" fill="#0c0808"/>
 <ellipse cx="289.5" cy="180" rx="21.5" ry="15" fill="url(#fr_rose)" stroke="#a27928" stroke-width="1"/>
 <ellipse cx="289.5" cy="180" rx="19.5" ry="13.2" fill="none" stroke="#3c2808" stroke-width="0.8"/>
 <g fill="#5d4114">
  <path d="M289.5 180 L283 173.5 L287.3 178.6 Z"/>
  <path d="M289.5 180 L296 173.5 L291.7 178.6 Z"/>
  <path d="M289.5 180 L283 186.5 L287.3 181.4 Z"/>
  <path d="M289.5 180 L296 186.5 L291.7 181.4 Z"/>
 </g>
 <g fill="#82591c">
  <path d="M289.5 164.6 L288 167.5 L291 167.5 Z"/>
  <path d="M289.5 195.4 L288 192.5 L291 192.5 Z"/>
  <path d="M267.6 180 L270 178.6 L270 181.4 Z"/>
  <path d="M311.4 180 L309 178.6 L309 181.4 Z"/>
 </g>
 <rect x="287" y="178.5" width="5" height="3" rx="1.2" fill="#a27928"/>
 <rect x="288" y="179" width="2" height="1" fill="#ebcb6d"/>
</g>
"""


def rng(seed):
    return random.Random(seed)


def f(v):
    """A short number for path data."""
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def grille(x1, y1, x2, y2, seed=1, rust=True):
    """A cellar window in the plinth: a stone surround, a dark light well behind and iron
    bars in front. Pixel box x1..x2, y1..y2 inclusive."""
    w, h = x2 - x1 + 1, y2 - y1 + 1
    out = [f'<g class="grille">',
           f' <rect x="{x1-2}" y="{y1-2}" width="{w+4}" height="{h+3}" fill="#717179"/>',
           f' <rect x="{x1-2}" y="{y1-2}" width="{w+4}" height="1" fill="#9e9a9e"/>',
           f' <rect x="{x1-1}" y="{y1-1}" width="{w+2}" height="{h+1}" fill="#282c30"/>',
           f' <rect x="{x1}" y="{y1}" width="{w}" height="{h}" fill="url(#k_well)"/>']
    # vertical bars
    n = max(3, w // 5)
    for i in range(n + 1):
        bx = x1 + 0.5 + i * (w - 1) / n
        out.append(f' <line x1="{f(bx)}" y1="{y1}" x2="{f(bx)}" y2="{y2+1}" '
                   f'stroke="#1c2430" stroke-width="1.3"/>')
        out.append(f' <line x1="{f(bx-0.35)}" y1="{y1}" x2="{f(bx-0.35)}" y2="{y2}" '
                   f'stroke="#616d82" stroke-width="0.45"/>')
    for yy in (y1 + 1.5, y1 + h / 2, y2 - 0.5):
        out.append(f' <line x1="{x1}" y1="{f(yy)}" x2="{x2+1}" y2="{f(yy)}" '
                   f'stroke="#1c2430" stroke-width="1.2"/>')
        out.append(f' <line x1="{x1}" y1="{f(yy-0.4)}" x2="{x2+1}" y2="{f(yy-0.4)}" '
                   f'stroke="#798a9e" stroke-width="0.4"/>')
    if rust:
        r = rng(seed)
        for _ in range(5):
            rx = x1 + r.random() * w
            ry = y1 + r.random() * h
            out.append(f' <circle cx="{f(rx)}" cy="{f(ry)}" r="{f(0.6+r.random()*0.6)}" '
                       f'fill="#8a5930" opacity="0.8"/>')
    out.append('</g>')
    return "\n".join(out) + "\n"


KIT_DEFS = """<linearGradient id="k_well" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#0c0c0c"/><stop offset="1" stop-color="#1c1c1c"/></linearGradient>
"""


def stones(x1, y1, x2, y2, seed, rows, cols, palette, mortar, jitter=0.25, round_=1.5,
           hi=None, shrink=0.7):
    """A wall or pavement of irregular stones laid in courses."""
    r = rng(seed)
    out = [f'<rect x="{f(x1)}" y="{f(y1)}" width="{f(x2-x1)}" height="{f(y2-y1)}" fill="{mortar}"/>']
    rh = (y2 - y1) / rows
    for i in range(rows):
        cy = y1 + i * rh
        cw = (x2 - x1) / cols
        x = x1 - r.random() * cw
        while x < x2:
            sw = cw * (1 + (r.random() - 0.5) * 2 * jitter)
            col = r.choice(palette)
            a, b = max(x, x1), min(x + sw, x2)
            if b - a > shrink + 0.5:
                out.append(f'<rect x="{f(a+shrink/2)}" y="{f(cy+shrink/2)}" width="{f(b-a-shrink)}" '
                           f'height="{f(rh-shrink)}" rx="{f(round_)}" fill="{col}"/>')
                if hi:
                    out.append(f'<rect x="{f(a+shrink/2+0.6)}" y="{f(cy+shrink/2)}" width="{f(max(0.5,b-a-shrink-1.6))}" '
                               f'height="0.8" fill="{hi}" opacity="0.55"/>')
            x += sw
    return "\n".join(out) + "\n"


def bricks(x1, y1, x2, y2, seed, bh, bw, palette, mortar, hi=None):
    r = rng(seed)
    out = [f'<rect x="{f(x1)}" y="{f(y1)}" width="{f(x2-x1)}" height="{f(y2-y1)}" fill="{mortar}"/>']
    row = 0
    y = y1
    while y < y2:
        x = x1 - (bw / 2 if row % 2 else 0)
        while x < x2:
            col = r.choice(palette)
            out.append(f'<rect x="{f(x+0.5)}" y="{f(y+0.5)}" width="{f(bw-1)}" height="{f(bh-1)}" fill="{col}"/>')
            if hi:
                out.append(f'<rect x="{f(x+0.5)}" y="{f(y+0.5)}" width="{f(bw-1)}" height="0.6" fill="{hi}" opacity="0.5"/>')
            x += bw
        y += bh
        row += 1
    return "\n".join(out) + "\n"


def tufts(x1, y1, x2, y2, seed, n, colors, hmin=2, hmax=5):
    """Blades of grass: short strokes leaning a little."""
    r = rng(seed)
    out = []
    for _ in range(n):
        x = x1 + r.random() * (x2 - x1)
        y = y1 + r.random() * (y2 - y1)
        h = hmin + r.random() * (hmax - hmin)
        lean = (r.random() - 0.5) * 2.5
        c = r.choice(colors)
        out.append(f'<path d="M{f(x)} {f(y)} q{f(lean*0.3)} {f(-h*0.6)} {f(lean)} {f(-h)}" '
                   f'stroke="{c}" stroke-width="0.7" fill="none"/>')
    return "\n".join(out) + "\n"


def blobs(x1, y1, x2, y2, seed, n, colors, rmin, rmax, opacity=1.0, squash=1.0):
    """Round dabs of paint: foliage, gravel, moss."""
    r = rng(seed)
    out = []
    for _ in range(n):
        x = x1 + r.random() * (x2 - x1)
        y = y1 + r.random() * (y2 - y1)
        rad = rmin + r.random() * (rmax - rmin)
        c = r.choice(colors)
        op = f' opacity="{opacity}"' if opacity < 1 else ""
        out.append(f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(rad)}" ry="{f(rad*squash)}" fill="{c}"{op}/>')
    return "\n".join(out) + "\n"


KIT_DEFS += """<radialGradient id="k_leaf" cx="0.35" cy="0.3" r="0.75">
 <stop offset="0" stop-color="#8ab245"/><stop offset="0.5" stop-color="#417928"/>
 <stop offset="1" stop-color="#184518"/></radialGradient>
<radialGradient id="k_leafdark" cx="0.35" cy="0.3" r="0.75">
 <stop offset="0" stop-color="#619630"/><stop offset="0.5" stop-color="#2c5d20"/>
 <stop offset="1" stop-color="#0c200c"/></radialGradient>
<radialGradient id="k_leafold" cx="0.35" cy="0.3" r="0.75">
 <stop offset="0" stop-color="#b2cf61"/><stop offset="0.45" stop-color="#619630"/>
 <stop offset="1" stop-color="#184518"/></radialGradient>
"""


def foliage(cx, cy, rx, ry, seed, n=40, rmin=4, rmax=9, grad="k_leaf", dots=True):
    """A canopy of leaf clusters, each lit from the upper left, back ones first, their round
    surfaces broken up by dabs of single leaves."""
    r = rng(seed)
    pts = []
    for _ in range(n):
        while True:
            u, v = r.random() * 2 - 1, r.random() * 2 - 1
            if u * u + v * v <= 1:
                break
        pts.append((cx + u * rx, cy + v * ry, rmin + r.random() * (rmax - rmin)))
    # the lower right clusters lie in shadow: draw them first and darker
    pts.sort(key=lambda p: -(p[0] - cx) / rx - (p[1] - cy) / ry)
    dark = grad == "k_leafdark"
    lights = ["#619630", "#51862c", "#417928"] if dark else ["#9ec351", "#8ab245", "#75a638", "#b2cf61"]
    shades = ["#143814", "#102c10", "#184518"] if dark else ["#24511c", "#2c5d20", "#184518"]
    out = []
    for x, y, rad in pts:
        g = "k_leafdark" if (x - cx) / rx + (y - cy) / ry > 0.5 else grad
        out.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(rad)}" fill="url(#{g})"/>')
        if not dots:
            continue
        for _ in range(int(rad * rad * 0.9)):
            a, d = r.random() * 6.283, r.random() ** 0.5 * rad * 0.95
            import math
            lx, ly = x + math.cos(a) * d, y + math.sin(a) * d
            side = (lx - x) + (ly - y)
            c = r.choice(lights) if side < -rad * 0.1 + (r.random() - 0.5) * rad * 0.8 else r.choice(shades)
            rot = r.random() * 180
            out.append(f'<ellipse cx="{f(lx)}" cy="{f(ly)}" rx="1.5" ry="0.8" fill="{c}" '
                       f'transform="rotate({rot:.0f} {f(lx)} {f(ly)})" opacity="0.9"/>')
    return "\n".join(out) + "\n"


def cobbles(x1, y1, x2, y2, seed, colors, gap="#3c3c3c", h0=2.0, h1=7.0, hi="#cbcbc7"):
    """Cobblestones seen from a standing height: rows grow toward the viewer."""
    r = rng(seed)
    out = [f'<rect x="{f(x1)}" y="{f(y1)}" width="{f(x2-x1)}" height="{f(y2-y1)}" fill="{gap}"/>']
    y = y1
    while y < y2:
        t = (y - y1) / max(1, (y2 - y1))
        h = h0 + (h1 - h0) * t
        w = h * 1.6
        x = x1 - r.random() * w
        while x < x2:
            sw = w * (0.8 + r.random() * 0.5)
            c = r.choice(colors)
            out.append(f'<ellipse cx="{f(x+sw/2)}" cy="{f(y+h/2)}" rx="{f(sw/2-0.35)}" ry="{f(h/2-0.3)}" fill="{c}"/>')
            if h > 3:
                out.append(f'<ellipse cx="{f(x+sw/2-sw*0.12)}" cy="{f(y+h*0.32)}" rx="{f(sw*0.25)}" ry="{f(h*0.14)}" fill="{hi}" opacity="0.45"/>')
            x += sw
        y += h
    return "\n".join(out) + "\n"


def ivy(x, y, seed, length=30, spread=14, up=True):
    """A climbing ivy: a few wandering stems with small leaves."""
    r = rng(seed)
    out = []
    for s in range(4):
        px, py = x + (r.random() - 0.5) * 4, y
        d = f"M{f(px)} {f(py)}"
        pts = []
        for i in range(int(length / 3)):
            px += (r.random() - 0.5) * spread * 0.35
            py += -3 if up else 3
            d += f" L{f(px)} {f(py)}"
            pts.append((px, py))
        out.append(f'<path d="{d}" stroke="#2c180c" stroke-width="0.5" fill="none"/>')
        for px, py in pts:
            for _ in range(2):
                lx, ly = px + (r.random() - 0.5) * 5, py + (r.random() - 0.5) * 3
                c = r.choice(["#24511c", "#346920", "#417928", "#619630", "#143814"])
                out.append(f'<ellipse cx="{f(lx)}" cy="{f(ly)}" rx="1.3" ry="1" fill="{c}"/>')
    return "\n".join(out) + "\n"
