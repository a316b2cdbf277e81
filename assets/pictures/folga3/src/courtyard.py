"""The courtyard behind the house (picture 129, the cellar grille shut; 130, the grille
forced open and the hatch "Luke" under it open). 129 also serves as the old courtyard of
1687, so nothing in it belongs to one century only.

Where the room clicks (pixels): the first grille, later the hatch, x 80..106, y 97..107; the
second grille x 182..208, y 97..107.
"""
from kit import room, grille, stones, cobbles, ivy, blobs, foliage, rng, f

DEFS = """<linearGradient id="c_sky" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#5d8acf"/><stop offset="1" stop-color="#c7dff7"/></linearGradient>
<linearGradient id="c_roof" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#3c1814"/><stop offset="1" stop-color="#8a1814"/></linearGradient>
<linearGradient id="c_plaster" x1="0" y1="0" x2="1" y2="0.3">
 <stop offset="0" stop-color="#e7d3a2"/><stop offset="1" stop-color="#cbb279"/></linearGradient>
<linearGradient id="c_wing" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="#aa8e59"/><stop offset="1" stop-color="#cbb279"/></linearGradient>
<linearGradient id="c_glass" x1="0" y1="0" x2="0.4" y2="1">
 <stop offset="0" stop-color="#719edb"/><stop offset="0.4" stop-color="#2c519a"/>
 <stop offset="1" stop-color="#0c102c"/></linearGradient>
<linearGradient id="c_arch" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="#1c1c1c"/><stop offset="0.5" stop-color="#382010"/><stop offset="1" stop-color="#513018"/></linearGradient>
<linearGradient id="c_beyond" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#c7dff7"/><stop offset="0.5" stop-color="#b2cf61"/><stop offset="1" stop-color="#619630"/></linearGradient>
<linearGradient id="c_barrel" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="#452414"/><stop offset="0.35" stop-color="#a67545"/>
 <stop offset="1" stop-color="#382010"/></linearGradient>
<linearGradient id="c_well" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="#5d6169"/><stop offset="0.3" stop-color="#c3beba"/>
 <stop offset="1" stop-color="#4d4d55"/></linearGradient>
<clipPath id="c_wellclip"><path d="M214 120 Q214 116 240 116 Q266 116 266 120 L266 148 Q240 154 214 148 Z"/></clipPath>
<linearGradient id="c_wellshade" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="#181820" stop-opacity="0.45"/><stop offset="0.3" stop-color="#181820" stop-opacity="0"/>
 <stop offset="0.7" stop-color="#181820" stop-opacity="0.1"/><stop offset="1" stop-color="#181820" stop-opacity="0.6"/></linearGradient>
<linearGradient id="c_near" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#181820" stop-opacity="0"/><stop offset="1" stop-color="#181820" stop-opacity="0.45"/></linearGradient>
<linearGradient id="c_shaft" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#2c180c"/><stop offset="1" stop-color="#0c0808"/></linearGradient>
"""

STONE = ["#9e9a9e", "#86868e", "#b2aeaa", "#717179", "#aa8e59", "#96794d"]


def window(x1, y1, x2, y2):
    w, h = x2 - x1, y2 - y1
    mx = (x1 + x2) / 2
    return (f'<rect x="{x1-3}" y="{y1-4}" width="{w+6}" height="{h+6}" fill="#9e9a9e"/>'
            f'<path d="M{x1-3} {y1-4} h{w+6} v1.2 h-{w+6} Z" fill="#d3cfc7"/>'
            f'<rect x="{x1}" y="{y1}" width="{w}" height="{h}" fill="url(#c_glass)"/>'
            f'<rect x="{x1}" y="{y1}" width="{w}" height="{h}" fill="none" stroke="#5d381c" stroke-width="1.2"/>'
            f'<line x1="{f(mx)}" y1="{y1}" x2="{f(mx)}" y2="{y2}" stroke="#5d381c" stroke-width="1.1"/>'
            f'<line x1="{x1}" y1="{f(y1+h*0.45)}" x2="{x2}" y2="{f(y1+h*0.45)}" stroke="#5d381c" stroke-width="1"/>'
            f'<path d="M{x1+1.5} {y1+1.5} l3 0 l-3 4 Z" fill="#c7dff7" opacity="0.7"/>'
            # wooden shutters, folded open
            f'<rect x="{x1-9}" y="{y1-1}" width="6" height="{h+2}" fill="#346920"/>'
            f'<rect x="{x2+3}" y="{y1-1}" width="6" height="{h+2}" fill="#24511c"/>'
            + "".join(f'<line x1="{x1-9}" y1="{y1+k}" x2="{x1-3}" y2="{y1+k}" stroke="#143814" stroke-width="0.5"/>'
                      f'<line x1="{x2+3}" y1="{y1+k}" x2="{x2+9}" y2="{y1+k}" stroke="#102c10" stroke-width="0.5"/>'
                      for k in range(2, h, 3))
            + f'<rect x="{x1-4}" y="{y2+1}" width="{w+8}" height="2" fill="#b2aeaa"/>'
            f'<rect x="{x1-4}" y="{y2+3}" width="{w+8}" height="1.5" fill="#4d4d55" opacity="0.45"/>')


def scene(forced=False):
    s = []
    s.append('<rect x="0" y="0" width="320" height="60" fill="url(#c_sky)"/>')
    s.append('<path d="M180 16 q8 -6 18 -2 q6 -4 12 1 q5 0 6 3 h-36 Z" fill="#fbfbf7" opacity="0.8"/>')
    # the roof of the back wing
    s.append('<path d="M40 26 L66 6 L320 6 L320 26 Z" fill="url(#c_roof)"/>')
    for y in range(9, 26, 3):
        x0 = 66 - (y - 6) * 26 / 20
        s.append(f'<line x1="{f(x0)}" y1="{y}" x2="320" y2="{y}" stroke="#280404" stroke-width="0.6"/>')
    s.append('<rect x="120" y="4" width="10" height="12" fill="#8a1814"/><rect x="118" y="4" width="14" height="2" fill="#717179"/>')
    # left wing: a wall seen at a slant with an archway to the front of the house
    s.append('<path d="M7 20 L50 28 L50 112 L7 124 Z" fill="url(#c_wing)"/>')
    s.append('<path d="M7 6 L72 6 L54 26 L54 30 L7 20 Z" fill="url(#c_roof)"/>')
    s.append('<path d="M40 6 L72 6 L54 26 Z" fill="#3c1814" opacity="0.5"/>')
    s.append('<path d="M72 6 L54 26" stroke="#651010" stroke-width="1.4"/>')
    s.append('<path d="M7 20 L54 30" stroke="#c3beba" stroke-width="1.2"/>')
    s.append('<path d="M14 120 L14 62 Q27 50 40 62 L40 114 Z" fill="url(#c_arch)"/>')
    s.append('<path d="M14 62 Q27 50 40 62" stroke="#cbcbc7" stroke-width="1.6" fill="none"/>')
    s.append('<path d="M16 118 L16 68 Q27 58 38 68 L38 114 Z" fill="#a67545" opacity="0.25"/>')
    s.append('<path d="M17 119 L17 80 L37 78 L37 114 Z" fill="#619630" opacity="0.35"/>')
    # the back wall: plastered above, rubble stone below
    s.append('<rect x="50" y="26" width="262" height="86" fill="url(#c_plaster)"/>')
    s.append(blobs(50, 28, 312, 92, 71, 260, ["#cbb279", "#f7ebc7", "#b2ae71"], 0.6, 1.5, opacity=0.35))
    s.append('<rect x="50" y="26" width="262" height="6" fill="#6d5530" opacity="0.45"/>')
    s.append(stones(50, 74, 262, 112, 72, 6, 22, STONE, "#5d6169", jitter=0.35, round_=1.2, hi="#d3cfc7"))
    # patches where the plaster has fallen off above the stones
    s.append('<path d="M50 74 Q70 70 90 74 Q120 71 150 74 Q190 69 230 74 Q250 72 262 74" fill="none" stroke="#96794d" stroke-width="1.2"/>')
    s.append('<path d="M96 50 q6 -3 12 1 q3 5 -2 8 q-7 2 -10 -3 Z" fill="#9e9a9e" opacity="0.8"/>')
    s.append('<path d="M200 40 q5 -2 9 1 q1 4 -3 5 q-5 0 -6 -6 Z" fill="#9e9a9e" opacity="0.7"/>')
    for x1, x2 in ((80, 106), (182, 208)):
        s.append(window(x1, 36, x2, 56))
    # the archway through to the garden, on the right
    s.append('<rect x="262" y="26" width="50" height="90" fill="#b2aeaa"/>')
    s.append(stones(262, 26, 312, 116, 73, 10, 4, ["#b2aeaa", "#9e9a9e", "#c3beba", "#86868e"],
                    "#717179", jitter=0.2, round_=0.6, hi="#e3dfd7"))
    s.append('<path d="M268 116 V64 Q288 44 308 64 V116 Z" fill="url(#c_beyond)"/>')
    s.append(foliage(296, 74, 16, 12, 74, n=18, rmin=3, rmax=6))
    s.append('<path d="M268 116 V64 Q288 44 308 64 V116 Z" fill="none" stroke="#5d6169" stroke-width="2"/>')
    s.append('<path d="M268 116 V64 Q270 60 274 56 V116 Z" fill="#2c2c2c" opacity="0.55"/>')
    s.append('<path d="M272 116 L268 158 H312 L308 116 Z" fill="#8a8a8a" opacity="0.3"/>')
    # drainpipe with a rain barrel
    s.append('<rect x="150" y="26" width="3" height="70" fill="#5d6169"/><rect x="150.5" y="26" width="1" height="70" fill="#aaaaaa"/>')
    s.append('<path d="M146 96 h11 l-1 16 h-9 Z" fill="url(#c_barrel)"/>')
    s.append('<rect x="146" y="99" width="11" height="1" fill="#2c2c2c"/><rect x="146.5" y="107" width="10" height="1" fill="#2c2c2c"/>')
    s.append('<ellipse cx="151.5" cy="96" rx="5.5" ry="1.3" fill="#182461"/>')
    # an iron lantern
    s.append('<rect x="167" y="62" width="6" height="1.2" fill="#1c1c1c"/><rect x="172" y="62" width="1.2" height="4" fill="#1c1c1c"/>')
    s.append('<path d="M169 66 h7 l-1 8 h-5 Z" fill="#1c1c1c"/><rect x="170.5" y="67" width="4" height="6" fill="#f3db3c" opacity="0.85"/>')
    s.append('<path d="M168.5 66 l4 -3 l4 3 Z" fill="#0c0c0c"/>')
    # ivy up the wall at the left and at the arch
    s.append(ivy(56, 110, 75, length=60, spread=10))
    s.append(ivy(259, 112, 76, length=48, spread=8))
    # the plinth edge and the two grilles
    s.append('<rect x="50" y="92" width="212" height="1.5" fill="#c3beba" opacity="0.7"/>')
    if not forced:
        s.append(grille(80, 97, 106, 107, seed=8))
    else:
        s.append(hatch(80, 97, 106, 107))
    s.append(grille(182, 97, 208, 107, seed=9))
    # the cobbled yard
    s.append(cobbles(7, 112, 313, 159, 77, ["#86868e", "#9e9a9e", "#717179", "#b2aeaa", "#8a8a8a", "#96794d"],
                     gap="#383c45", h0=2.2, h1=8))
    s.append('<rect x="7" y="112" width="306" height="47" fill="url(#c_near)"/>')
    s.append('<rect x="7" y="112" width="306" height="3" fill="#282c30" opacity="0.5"/>')
    s.append('<path d="M7 124 L50 112 L50 115 L7 128 Z" fill="#282c30" opacity="0.5"/>')
    # moss and grass between the stones near the walls
    s.append(blobs(50, 113, 260, 118, 78, 50, ["#417928", "#346920", "#619630"], 0.5, 1.0))
    if forced:
        s.append(pried_grille(82, 107))
    # barrel and a cart wheel at the left
    s.append('<ellipse cx="40" cy="137" rx="12" ry="3" fill="#1c1c1c" opacity="0.5"/>')
    s.append('<path d="M29 108 Q27 122 30 136 Q40 139 50 136 Q53 122 51 108 Q40 105 29 108 Z" fill="url(#c_barrel)"/>')
    for y in (112, 122, 132):
        s.append(f'<path d="M28.6 {y} Q40 {y+2.5} 51.4 {y}" stroke="#2c2c2c" stroke-width="1.4" fill="none"/>')
        s.append(f'<path d="M29 {y-0.9} Q40 {y+1.4} 51 {y-0.9}" stroke="#9a9a9a" stroke-width="0.4" fill="none"/>')
    s.append('<ellipse cx="40" cy="108" rx="11" ry="2.8" fill="#5d381c" stroke="#2c2c2c" stroke-width="1"/>')
    s.append('<ellipse cx="40" cy="108" rx="8" ry="1.8" fill="#794d28"/>')
    s.append('<circle cx="62" cy="116" r="13" fill="none" stroke="#452414" stroke-width="2.6"/>')
    s.append('<circle cx="62" cy="116" r="13" fill="none" stroke="#9a693c" stroke-width="0.8"/>')
    for a in range(0, 180, 30):
        import math
        dx, dy = 13 * math.cos(math.radians(a)), 13 * math.sin(math.radians(a))
        s.append(f'<line x1="{f(62-dx)}" y1="{f(116-dy)}" x2="{f(62+dx)}" y2="{f(116+dy)}" stroke="#5d381c" stroke-width="1.2"/>')
    s.append('<circle cx="62" cy="116" r="3" fill="#452414"/><circle cx="61.4" cy="115.4" r="1" fill="#9a693c"/>')
    # the well in the right foreground
    s.append('<ellipse cx="240" cy="152" rx="26" ry="5" fill="#1c1c1c" opacity="0.5"/>')
    s.append('<rect x="217" y="83" width="4" height="40" fill="#5d381c"/><rect x="259" y="83" width="4" height="40" fill="#452414"/>')
    s.append('<rect x="217.5" y="83" width="1.2" height="40" fill="#9a693c"/>')
    s.append('<path d="M211 86 L240 70 L269 86 L266 88 L240 74 L214 88 Z" fill="#651010"/>')
    s.append('<path d="M214 88 L240 74 L266 88 Z" fill="#2c180c" opacity="0.6"/>')
    s.append('<rect x="219" y="92" width="42" height="2" fill="#382010"/>')
    s.append('<rect x="238" y="93" width="1" height="24" fill="#9a9a9a"/>')
    s.append('<path d="M235 117 h7 l-1 6 h-5 Z" fill="#6d4520" stroke="#2c2c2c" stroke-width="0.6"/>')
    s.append('<path d="M214 120 Q214 116 240 116 Q266 116 266 120 L266 148 Q240 154 214 148 Z" fill="url(#c_well)"/>')
    s.append('<g clip-path="url(#c_wellclip)" opacity="0.85">')
    s.append(stones(214, 123, 266, 154, 79, 4, 6, ["#9e9a9e", "#b2aeaa", "#86868e", "#c3beba"],
                    "#4d4d55", jitter=0.2, round_=1))
    s.append('</g>')
    s.append('<path d="M214 120 Q214 116 240 116 Q266 116 266 120 L266 148 Q240 154 214 148 Z" fill="url(#c_wellshade)"/>')
    s.append('<path d="M214 120 Q240 127 266 120 L266 123 Q240 130 214 123 Z" fill="#d3cfc7"/>')
    s.append('<ellipse cx="240" cy="120" rx="26" ry="4" fill="#181820"/>')
    s.append('<ellipse cx="240" cy="120" rx="26" ry="4" fill="none" stroke="#e3dfd7" stroke-width="1"/>')
    s.append('<path d="M214 148 Q240 154 266 148 L266 150 Q240 156 214 150 Z" fill="#383c45" opacity="0.6"/>')
    return "".join(s)


def hatch(x1, y1, x2, y2):
    """The cellar opening with its grille pried off: the wooden hatch behind it swung up
    against the wall, the top of a ladder going down into the dark."""
    w, h = x2 - x1 + 1, y2 - y1 + 1
    out = ['<g id="luke">',
           f'<rect x="{x1-2}" y="{y1-2}" width="{w+4}" height="{h+3}" fill="#717179"/>',
           f'<rect x="{x1-1}" y="{y1-1}" width="{w+2}" height="{h+1}" fill="#0c0808"/>',
           f'<rect x="{x1}" y="{y1}" width="{w}" height="{h}" fill="url(#c_shaft)"/>',
           # light falling in on the upper rungs
           f'<path d="M{x1} {y1} H{x2+1} L{x2-4} {y2+1} H{x1+4} Z" fill="#794d28" opacity="0.25"/>',
           f'<line x1="{x1+8}" y1="{y1}" x2="{x1+9}" y2="{y2+1}" stroke="#a67545" stroke-width="1.2"/>',
           f'<line x1="{x2-8}" y1="{y1}" x2="{x2-9}" y2="{y2+1}" stroke="#8a5930" stroke-width="1.2"/>',
           f'<line x1="{x1+8}" y1="{y1+2.5}" x2="{x2-8}" y2="{y1+2.5}" stroke="#be925d" stroke-width="1"/>',
           f'<line x1="{x1+8.4}" y1="{y1+6}" x2="{x2-8.4}" y2="{y1+6}" stroke="#8a5930" stroke-width="1"/>',
           f'<line x1="{x1+8.8}" y1="{y1+9.5}" x2="{x2-8.8}" y2="{y1+9.5}" stroke="#513018" stroke-width="1"/>',
           # the hatch, planks with iron bands, swung up against the wall above the opening
           f'<path d="M{x1-1} {y1-2} L{x1+1} {y1-13} H{x2-1} L{x2+1} {y1-2} Z" fill="#794d28"/>',
           ]
    for k in range(1, 6):
        xa = x1 - 1 + k * (w + 2) / 6
        xb = x1 + 1 + k * (w - 2) / 6
        out.append(f'<line x1="{f(xa)}" y1="{y1-2}" x2="{f(xb)}" y2="{y1-13}" stroke="#452414" stroke-width="0.6"/>')
    out += [f'<path d="M{x1-1} {y1-2} L{x1+1} {y1-13}" stroke="#be925d" stroke-width="0.8"/>',
            f'<rect x="{x1}" y="{y1-5}" width="{w}" height="1.4" fill="#2c2c2c"/>',
            f'<rect x="{x1+1}" y="{y1-11}" width="{w-2}" height="1.4" fill="#2c2c2c"/>',
            f'<circle cx="{f(x1+w/2)}" cy="{y1-8}" r="1.3" fill="none" stroke="#1c1c1c" stroke-width="0.8"/>',
            f'<rect x="{x1-1}" y="{y1-2.2}" width="{w+2}" height="1" fill="#4d4d4d"/>',
            '</g>']
    return "\n".join(out) + "\n"


def pried_grille(x1, y2):
    """The grille pried off the cellar window, lying bent on the cobbles below it."""
    out = ['<g id="pried">',
           f'<ellipse cx="{x1+14}" cy="{y2+8.5}" rx="15" ry="2.2" fill="#181820" opacity="0.5"/>',
           f'<path d="M{x1-2} {y2+9} L{x1+2} {y2+3} H{x1+29} L{x1+28} {y2+9} Z" fill="none" stroke="#1c2430" stroke-width="1.3"/>']
    for k in range(1, 6):
        xa = x1 - 2 + k * 30 / 6
        xb = x1 + 2 + k * 27 / 6
        out.append(f'<line x1="{f(xa)}" y1="{y2+9}" x2="{f(xb + (1.5 if k == 3 else 0))}" y2="{y2+3}" stroke="#343c4d" stroke-width="1.1"/>')
    out.append(f'<path d="M{x1} {y2+6} Q{x1+14} {y2+8} {x1+28.5} {y2+6}" stroke="#343c4d" stroke-width="1" fill="none"/>')
    out.append(f'<line x1="{x1+2}" y1="{y2+2.6}" x2="{x1+29}" y2="{y2+2.6}" stroke="#798a9e" stroke-width="0.4"/>')
    out.append('</g>')
    return "\n".join(out) + "\n"


def picture(forced=False):
    return room(scene(forced), DEFS)
