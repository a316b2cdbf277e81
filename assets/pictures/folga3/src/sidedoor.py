"""The side of the house with its old side door (picture 132 shut, 133 open onto the passage
to the study).

Where the room clicks (pixels): door handle x 138..146, y 75..79; cellar grilles x 37..64 and
x 279..305, y 97..107.
"""
from kit import room, grille, stones, tufts, blobs, foliage, ivy, rng, f

DEFS = """<linearGradient id="s_sky" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#4975c3"/><stop offset="1" stop-color="#aed3ef"/></linearGradient>
<linearGradient id="s_wall" x1="0" y1="0" x2="1" y2="0.2">
 <stop offset="0" stop-color="#dbc38e"/><stop offset="0.6" stop-color="#e7d3a2"/>
 <stop offset="1" stop-color="#cbb279"/></linearGradient>
<linearGradient id="s_door" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="#452414"/><stop offset="0.4" stop-color="#6d4520"/>
 <stop offset="1" stop-color="#382010"/></linearGradient>
<linearGradient id="s_glass" x1="0" y1="0" x2="0.4" y2="1">
 <stop offset="0" stop-color="#9ac3eb"/><stop offset="0.35" stop-color="#3861ae"/>
 <stop offset="1" stop-color="#101838"/></linearGradient>
<linearGradient id="s_path" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#9a693c"/><stop offset="1" stop-color="#be925d"/></linearGradient>
<linearGradient id="s_lawn" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#346920"/><stop offset="1" stop-color="#619630"/></linearGradient>
<linearGradient id="s_plinth" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#9e9a9e"/><stop offset="1" stop-color="#717179"/></linearGradient>
<linearGradient id="s_hall" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#201008"/><stop offset="0.6" stop-color="#451c18"/>
 <stop offset="1" stop-color="#5d381c"/></linearGradient>
<linearGradient id="s_hallfloor" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#382010"/><stop offset="1" stop-color="#8a5930"/></linearGradient>
<radialGradient id="s_lamp" cx="0.5" cy="0.5" r="0.5">
 <stop offset="0" stop-color="#ffdfaa" stop-opacity="0.8"/><stop offset="1" stop-color="#ffdfaa" stop-opacity="0"/></radialGradient>
"""


def window(x1, y1, x2, y2):
    w, h = x2 - x1, y2 - y1
    mx = (x1 + x2) / 2
    return (f'<rect x="{x1-3}" y="{y1-3}" width="{w+6}" height="{h+5}" fill="#b2aeaa"/>'
            f'<rect x="{x1-3}" y="{y1-3}" width="{w+6}" height="1" fill="#e3dfd7"/>'
            f'<rect x="{x1}" y="{y1}" width="{w}" height="{h}" fill="url(#s_glass)"/>'
            f'<path d="M{x1+1} {y1+1} h{f(w*0.3)} q{f(-w*0.12)} {f(h*0.5)} {f(-w*0.05)} {h-1} h{f(-w*0.25)} Z" fill="#dbc38e" opacity="0.5"/>'
            f'<rect x="{x1}" y="{y1}" width="{w}" height="{h}" fill="none" stroke="#efdfb2" stroke-width="1.2"/>'
            f'<line x1="{f(mx)}" y1="{y1}" x2="{f(mx)}" y2="{y2}" stroke="#efdfb2" stroke-width="1.1"/>'
            f'<line x1="{x1}" y1="{f(y1+h*0.4)}" x2="{x2}" y2="{f(y1+h*0.4)}" stroke="#efdfb2" stroke-width="1"/>'
            f'<path d="M{x1+2} {y1+2} l3 0 l-3 4 Z" fill="#dbebfb" opacity="0.8"/>'
            f'<rect x="{x1-4}" y="{y2+1}" width="{w+8}" height="2" fill="#c3beba"/>'
            f'<rect x="{x1-4}" y="{y2+3}" width="{w+8}" height="2" fill="#6d5530" opacity="0.4"/>')


def door_shut():
    """The old plank door: iron bands, a rusty lever handle (x 138..146, y 75..79)."""
    s = ['<g id="door">',
         '<rect x="107" y="44" width="44" height="52" fill="url(#s_door)"/>',
         '<path d="M107 44 Q129 30 151 44 Z" fill="url(#s_door)"/>']
    for x in range(112, 151, 5):
        s.append(f'<line x1="{x}" y1="38" x2="{x}" y2="96" stroke="#281010" stroke-width="0.8"/>')
        s.append(f'<line x1="{x-1.5}" y1="40" x2="{x-1.5}" y2="96" stroke="#8a5930" stroke-width="0.4" opacity="0.6"/>')
    for y in (52, 84):
        s.append(f'<rect x="107" y="{y}" width="44" height="3" fill="#2c2c2c"/>')
        s.append(f'<rect x="107" y="{y}" width="44" height="0.8" fill="#696969"/>')
        s.append(f'<path d="M107 {y} h18 q4 1.5 0 3 h-18 Z" fill="#3c3c3c"/>')
        for x in (110, 117, 124):
            s.append(f'<circle cx="{x}" cy="{y+1.5}" r="0.7" fill="#8a8a8a"/>')
        s.append(f'<rect x="{130}" y="{y+0.5}" width="6" height="2" fill="#794d28" opacity="0.7"/>')
    # rust runs below the bands
    r = rng(55)
    for _ in range(10):
        x = 108 + r.random() * 40
        y = 55 + r.choice([0, 32])
        s.append(f'<rect x="{f(x)}" y="{y}" width="0.8" height="{f(2+r.random()*4)}" fill="#a62c00" opacity="0.55"/>')
    # the lock plate and the lever handle
    s += ['<rect x="142.5" y="72" width="5" height="14" rx="1" fill="#3c3c3c"/>',
          '<rect x="143" y="72.5" width="4" height="13" rx="1" fill="#595959"/>',
          '<path d="M146 76 H139 Q137.6 76.2 137.8 77.8 Q138 79 139.4 78.6 L146 78.2 Z" fill="#2c2c2c"/>',
          '<path d="M146 76.4 H139.4 Q138.6 76.6 138.6 77.2 H146 Z" fill="#9a9a9a"/>',
          '<circle cx="145" cy="77.2" r="1.5" fill="#4d4d4d"/><circle cx="144.7" cy="76.8" r="0.6" fill="#aaaaaa"/>',
          '<rect x="141" y="78" width="3" height="1.2" fill="#a62c00" opacity="0.8"/>',
          '<rect x="144" y="81" width="1.4" height="3" rx="0.6" fill="#0c0c0c"/>',
          '<circle cx="144.7" cy="81.4" r="1" fill="#0c0c0c"/>',
          '</g>']
    return "\n".join(s) + "\n"


def door_open():
    """The door swung in: a passage with floorboards and a runner, a lamp on the wall, at
    the far end a glimpse of the study's shelves."""
    s = ['<g id="door">',
         '<path d="M107 96 V44 Q129 30 151 44 V96 Z" fill="url(#s_hall)"/>',
         # far wall with the study door open, a warm light and a shelf of books
         '<rect x="121" y="50" width="16" height="30" fill="#5d381c"/>',
         '<rect x="123" y="52" width="12" height="28" fill="#ffc792"/>',
         '<rect x="124" y="58" width="10" height="1.5" fill="#5d381c"/>',
         '<rect x="124" y="67" width="10" height="1.5" fill="#5d381c"/>']
    r = rng(56)
    for y in (53, 62, 71):
        x = 124
        while x < 133.5:
            bw = 0.8 + r.random() * 0.8
            c = r.choice(["#8a1814", "#24511c", "#182461", "#82591c", "#651010"])
            s.append(f'<rect x="{f(x)}" y="{f(y+r.random())}" width="{f(bw)}" height="4.5" fill="{c}"/>')
            x += bw + 0.2
    s += ['<rect x="123" y="74" width="12" height="6" fill="#e7b692" opacity="0.6"/>',
          # side walls of the passage in perspective
          '<path d="M107 44 L121 50 V80 L107 96 Z" fill="#2c180c"/>',
          '<path d="M151 44 L137 50 V80 L151 96 Z" fill="#451c18"/>',
          '<path d="M151 44 L137 50 V80 L151 96 Z" fill="#ffc792" opacity="0.08"/>',
          # floor with boards and a red runner
          '<path d="M107 96 L121 80 H137 L151 96 Z" fill="url(#s_hallfloor)"/>']
    for k in range(1, 6):
        s.append(f'<line x1="{f(121 + k*16/6)}" y1="80" x2="{f(107 + k*44/6)}" y2="96" stroke="#2c180c" stroke-width="0.5"/>')
    s += ['<path d="M118 96 L125 80 H133 L140 96 Z" fill="#8a1814"/>',
          '<path d="M120 96 L126 80.5 H132 L138 96 Z" fill="none" stroke="#ba8e0c" stroke-width="0.5"/>',
          # a wall lamp on the right wall
          '<circle cx="144" cy="58" r="8" fill="url(#s_lamp)"/>',
          '<path d="M142.5 55 h3 l1 4 h-5 Z" fill="#ffdfaa"/><rect x="143.5" y="59" width="1" height="2" fill="#82591c"/>',
          # the door leaf, swung in against the left side of the passage
          '<path d="M107 44 L114 47 V91 L107 96 Z" fill="#382010"/>',
          '<path d="M107 44 L114 47 V91 L107 96 Z" fill="none" stroke="#201008" stroke-width="0.6"/>',
          '<rect x="107" y="52" width="7" height="2.5" fill="#2c2c2c"/>',
          '<rect x="107" y="83" width="7" height="2.5" fill="#2c2c2c"/>',
          '<line x1="110" y1="46" x2="110" y2="93" stroke="#5d381c" stroke-width="0.5"/>',
          # the threshold worn smooth
          '<rect x="106" y="95" width="46" height="2" fill="#b2aeaa"/>',
          '</g>']
    return "\n".join(s) + "\n"


def scene(open_=False):
    s = []
    s.append('<rect x="0" y="0" width="320" height="60" fill="url(#s_sky)"/>')
    s.append('<path d="M210 18 q9 -6 19 -2 q6 -4 13 1 q5 0 7 3 h-39 Z" fill="#fbfbf7" opacity="0.8"/>')
    # eaves of the roof across the top
    s.append('<path d="M7 6 H313 V22 H7 Z" fill="#8a1814"/>')
    for y in range(8, 22, 3):
        s.append(f'<line x1="7" y1="{y}" x2="313" y2="{y}" stroke="#490808" stroke-width="0.6"/>')
    s.append('<rect x="7" y="20" width="306" height="3" fill="#c3beba"/><rect x="7" y="22.5" width="306" height="1" fill="#717179"/>')
    # the wall, the same plaster as at the front
    s.append('<rect x="7" y="23" width="306" height="72" fill="url(#s_wall)"/>')
    s.append(blobs(7, 24, 313, 93, 81, 300, ["#cbb279", "#f7ebc7"], 0.6, 1.4, opacity=0.35))
    s.append('<rect x="7" y="23" width="306" height="8" fill="#6d5530" opacity="0.35"/>')
    # cracks and a patch of bare brick
    s.append('<path d="M230 30 l3 6 l-2 5 l4 7" stroke="#96794d" stroke-width="0.6" fill="none"/>')
    # a patch where the plaster has fallen off and the bricks show
    s.append('<path d="M244 73 q8 -4 16 0 q3 5 -3 9 q-8 2 -12 -2 q-3 -3 -1 -7 Z" fill="#cbb279"/>')
    s.append('<clipPath id="s_patch"><path d="M245 74 q7 -3 14 0 q2 4 -3 7 q-7 2 -10 -1 q-2 -3 -1 -6 Z"/></clipPath>')
    s.append('<g clip-path="url(#s_patch)"><rect x="243" y="72" width="20" height="12" fill="#796151"/>')
    for row, y in enumerate((72, 75, 78, 81)):
        for x in range(243 - (row % 2) * 3, 263, 6):
            s.append(f'<rect x="{x+0.5}" y="{y+0.5}" width="5" height="2.2" fill="{("#96593c", "#ae6d4d", "#8a1814")[(x + row) % 3]}"/>')
    s.append('</g>')
    for x1, x2 in ((38, 63), (181, 207), (280, 304)):
        s.append(window(x1, 38, x2, 70))
    # the porch: stone surround of the door and a small slate canopy on brackets
    s.append('<path d="M103 97 V42 Q129 25 155 42 V97 Z" fill="#9e9a9e"/>')
    s.append('<path d="M103 42 Q129 25 155 42" stroke="#cbcbc7" stroke-width="1" fill="none"/>')
    for k in range(7):
        import math
        a = math.pi * (0.12 + 0.76 * k / 6)
        x, y = 129 - 26 * math.cos(a), 42 - 15 * math.sin(a)
        s.append(f'<line x1="{f(x)}" y1="{f(y)}" x2="{f(129 - 22*math.cos(a))}" y2="{f(42 - 12*math.sin(a))}" stroke="#717179" stroke-width="0.6"/>')
    s.append(door_open() if open_ else door_shut())
    s.append('<path d="M96 27 H162 L158 33 H100 Z" fill="#383c45"/>')
    s.append('<path d="M96 27 H162 L161 28.5 H97 Z" fill="#717179"/>')
    s.append('<path d="M100 33 L104 38 M158 33 L154 38" stroke="#2c2c2c" stroke-width="1.6"/>')
    s.append('<rect x="100" y="33" width="58" height="2" fill="#4d4d55" opacity="0.5"/>')
    # an old wall lamp beside the door
    s.append('<rect x="162" y="52" width="5" height="1" fill="#1c1c1c"/><path d="M164 53 h5 l-1 7 h-3 Z" fill="#1c1c1c"/>')
    s.append('<rect x="165" y="54.5" width="2.6" height="4.5" fill="#dbc38e"/>')
    # climbing rose at the left of the door
    s.append(ivy(98, 96, 82, length=60, spread=8))
    s.append(blobs(88, 45, 104, 90, 83, 12, ["#df4930", "#f36145", "#cb3024"], 0.8, 1.2))
    # the plinth with the two grilles and the step
    s.append('<rect x="7" y="93" width="306" height="18" fill="url(#s_plinth)"/>')
    s.append(stones(7, 93, 313, 111, 84, 3, 13, ["#9e9a9e", "#86868e", "#b2aeaa", "#8a8a8a"],
                    "#5d6169", jitter=0.3, round_=0.8, hi="#d3cfc7"))
    s.append('<rect x="7" y="92" width="306" height="2" fill="#c3beba"/>')
    s.append(grille(37, 97, 64, 107, seed=5))
    s.append(grille(279, 97, 305, 107, seed=6))
    s.append('<path d="M98 97 H160 V103 H98 Z" fill="#b2aeaa"/><rect x="98" y="97" width="62" height="1" fill="#e3dfd7"/>')
    s.append('<path d="M98 103 H160 V110 H98 Z" fill="#86868e"/><rect x="98" y="103" width="62" height="1" fill="#cbcbc7"/>')
    # ground: a sandy path to the door, lawn, a hydrangea bush
    s.append('<rect x="7" y="110" width="306" height="49" fill="url(#s_lawn)"/>')
    s.append('<path d="M92 110 H166 L190 159 H60 Z" fill="url(#s_path)"/>')
    s.append(blobs(70, 111, 186, 158, 85, 200, ["#8a5930", "#a67545", "#cba269", "#794d28"], 0.4, 1.0))
    s.append(tufts(7, 112, 90, 158, 86, 200, ["#24511c", "#51862c", "#75a638", "#8ab245"], 2, 5))
    s.append(tufts(170, 112, 313, 158, 87, 280, ["#24511c", "#51862c", "#75a638", "#8ab245"], 2, 5))
    s.append('<rect x="7" y="110" width="306" height="3" fill="#143814" opacity="0.45"/>')
    s.append(foliage(232, 122, 24, 15, 88, n=30, rmin=4, rmax=7))
    s.append(blobs(212, 110, 252, 128, 89, 40, ["#ae8ac7", "#9665b2", "#c7aadb", "#86b2e3"], 1.2, 2.2))
    s.append('<ellipse cx="234" cy="138" rx="26" ry="3" fill="#102c10" opacity="0.6"/>')
    return "".join(s)


def picture(open_=False):
    return room(scene(open_), DEFS)
