"""The garden gate beside the house corner, with the old lime tree (picture 134 shut; 136
open onto the path to the machine hall; 137 open, and the spray can in the tree fork).

Where the room clicks (pixels): cellar grille x 116..142, y 97..107; gate lock x 174..181,
y 79..86; the spray can in the fork x 249..257, y 5..11 (seen from y 6, the window's top).
"""
from kit import room, grille, stones, bricks, tufts, blobs, foliage, ivy, rng, f

DEFS = """<linearGradient id="g_sky" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#3861ae"/><stop offset="1" stop-color="#aed3ef"/></linearGradient>
<linearGradient id="g_wall" x1="0" y1="0" x2="1" y2="0.2">
 <stop offset="0" stop-color="#e7d3a2"/><stop offset="1" stop-color="#cbb279"/></linearGradient>
<linearGradient id="g_gate" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="#2c5d20"/><stop offset="0.45" stop-color="#417928"/>
 <stop offset="1" stop-color="#184518"/></linearGradient>
<linearGradient id="g_glass" x1="0" y1="0" x2="0.4" y2="1">
 <stop offset="0" stop-color="#9ac3eb"/><stop offset="0.35" stop-color="#3861ae"/>
 <stop offset="1" stop-color="#101838"/></linearGradient>
<linearGradient id="g_lawn" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#346920"/><stop offset="1" stop-color="#619630"/></linearGradient>
<linearGradient id="g_path" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#86868e"/><stop offset="1" stop-color="#b2aeaa"/></linearGradient>
<linearGradient id="g_trunk" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="#5d381c"/><stop offset="0.3" stop-color="#8a5930"/>
 <stop offset="0.7" stop-color="#513018"/><stop offset="1" stop-color="#281010"/></linearGradient>
<linearGradient id="g_plinth" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#9e9a9e"/><stop offset="1" stop-color="#717179"/></linearGradient>
<linearGradient id="g_beyond" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#aed3ef"/><stop offset="1" stop-color="#dbebfb"/></linearGradient>
<linearGradient id="g_can" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="#8a1814"/><stop offset="0.35" stop-color="#f36145"/>
 <stop offset="1" stop-color="#65100c"/></linearGradient>
"""

BRICK = ["#96593c", "#ae6d4d", "#794930", "#a67545", "#96593c", "#ae6d4d", "#c78661", "#8a5930"]


def gate_shut():
    """A green planked gate with iron hinges and a box lock (lock at x 174..181, y 79..86)."""
    s = ['<g id="gate">',
         '<path d="M151 101 V52 Q168 40 185 52 V101 Z" fill="url(#g_gate)"/>']
    for x in range(155, 185, 4):
        s.append(f'<line x1="{x}" y1="44" x2="{x}" y2="101" stroke="#102c10" stroke-width="0.7"/>')
        s.append(f'<line x1="{x-1.4}" y1="46" x2="{x-1.4}" y2="101" stroke="#75a638" stroke-width="0.4" opacity="0.5"/>')
    s += ['<rect x="151" y="58" width="34" height="2.5" fill="#184518"/>',
          '<rect x="151" y="92" width="34" height="2.5" fill="#184518"/>',
          '<path d="M152 92 L183 60" stroke="#184518" stroke-width="2.4"/>',
          '<path d="M152 91 L182.5 60" stroke="#619630" stroke-width="0.5" opacity="0.7"/>']
    for y in (58, 92):
        s.append(f'<path d="M150 {y} h16 q3 1.2 0 2.5 h-16 Z" fill="#2c2c2c"/>')
        s.append(f'<circle cx="148.5" cy="{y+1.2}" r="1.5" fill="#2c2c2c"/>')
        for x in (154, 160):
            s.append(f'<circle cx="{x}" cy="{y+1.2}" r="0.6" fill="#8a8a8a"/>')
    s += ['<rect x="173.5" y="78.5" width="9" height="9" rx="0.8" fill="#1c1c1c"/>',
          '<rect x="174" y="79" width="8" height="8" rx="0.6" fill="#4d4d4d"/>',
          '<rect x="174" y="79" width="8" height="1" fill="#8a8a8a"/>',
          '<circle cx="178" cy="82" r="1.1" fill="#0c0c0c"/>',
          '<path d="M177.5 82 h1 l0.4 3 h-1.8 Z" fill="#0c0c0c"/>',
          '<rect x="175" y="86" width="6" height="0.8" fill="#a62c00" opacity="0.7"/>',
          '<rect x="181" y="81" width="4" height="1.6" fill="#2c2c2c"/>',
          '</g>']
    return "\n".join(s) + "\n"


def gate_open():
    """The gate swung inward: through it the path runs across the garden to the brick hall
    where the machine stands."""
    s = ['<g id="gate">',
         '<path d="M151 101 V52 Q168 40 185 52 V101 Z" fill="url(#g_beyond)"/>',
         '<path d="M151 80 Q160 74 168 78 Q178 72 185 78 V101 H151 Z" fill="#51862c"/>',
         # the hall: brick with a big arched door and lit windows
         '<rect x="156" y="62" width="26" height="24" fill="#aa2018"/>',
         '<path d="M154 63 L169 53 L184 63 Z" fill="#343c4d"/>',
         '<path d="M154 63 L169 53 L184 63" stroke="#798a9e" stroke-width="0.6" fill="none"/>']
    r = rng(91)
    for y in range(64, 86, 2):
        for x in range(156 + (y // 2 % 2), 182, 4):
            s.append(f'<rect x="{x}" y="{y}" width="3.4" height="1.6" fill="{r.choice(BRICK)}"/>')
    s += ['<path d="M164 86 V76 Q169 70 174 76 V86 Z" fill="#2c180c"/>',
          '<path d="M165 86 V77 Q169 72 173 77 V86 Z" fill="#5d381c"/>',
          '<line x1="169" y1="73" x2="169" y2="86" stroke="#2c180c" stroke-width="0.6"/>',
          '<rect x="158" y="68" width="4" height="5" fill="#ffdfaa"/>',
          '<rect x="176" y="68" width="4" height="5" fill="#ffdfaa"/>',
          '<line x1="160" y1="68" x2="160" y2="73" stroke="#5d381c" stroke-width="0.4"/>',
          '<line x1="178" y1="68" x2="178" y2="73" stroke="#5d381c" stroke-width="0.4"/>',
          '<rect x="166" y="49" width="2" height="6" fill="#8a5930"/>',
          # trees beside the hall
          foliage(156, 66, 6, 10, 92, n=12, rmin=2.5, rmax=4.5),
          foliage(183, 64, 5, 12, 93, n=12, rmin=2.5, rmax=4.5),
          # the path to the hall door
          '<path d="M151 101 L165 86 H173 L185 101 Z" fill="url(#g_path)"/>',
          blobs(152, 87, 184, 100, 94, 30, ["#717179", "#cbcbc7"], 0.4, 0.8),
          tufts(151, 88, 185, 101, 95, 40, ["#346920", "#75a638"], 1, 3),
          # the gate leaf, open against the left side
          '<path d="M151 52 L159 49 V98 L151 101 Z" fill="url(#g_gate)"/>',
          '<path d="M151 52 L159 49 V98 L151 101 Z" fill="none" stroke="#102c10" stroke-width="0.6"/>',
          '<path d="M151 59 L159 57 V59 L151 61.5 Z" fill="#2c2c2c"/>',
          '<path d="M151 92 L159 91 V93 L151 94.5 Z" fill="#2c2c2c"/>',
          '<line x1="155" y1="51" x2="155" y2="99.5" stroke="#184518" stroke-width="0.5"/>',
          '<rect x="157" y="74" width="2" height="4" fill="#1c1c1c"/>',
          '</g>']
    return "\n".join(s) + "\n"


def spray_can():
    """The spray can lodged in the fork of the tree (x 249..257, y 6..11)."""
    return ('<g id="dose">'
            '<path d="M249.6 11.4 L251 5 L256.8 6.2 L255.6 12 Z" fill="url(#g_can)"/>'
            '<path d="M251 5 L256.8 6.2 L256.5 7.2 L250.8 6 Z" fill="#d3dfeb"/>'
            '<path d="M252.5 4.8 L255 5.3 L254.8 6.3 L252.3 5.8 Z" fill="#96a6ba"/>'
            '<path d="M250.2 10 L256 11.2 L255.8 12 L250 10.8 Z" fill="#b2c3d3"/>'
            '<path d="M251.6 7.2 L251 10.4" stroke="#ffaa8e" stroke-width="0.6"/>'
            '<rect x="252.6" y="8" width="2.4" height="1.4" fill="#fbe796" transform="rotate(12 253.8 8.7)"/>'
            '</g>\n')


def scene(state="shut"):
    s = []
    s.append('<rect x="0" y="0" width="320" height="80" fill="url(#g_sky)"/>')
    s.append('<path d="M190 26 q9 -6 19 -2 q6 -4 13 1 q5 0 7 3 h-39 Z" fill="#fbfbf7" opacity="0.8"/>')
    # distant trees of the garden behind the wall
    s.append(foliage(205, 44, 30, 14, 96, n=26, rmin=4, rmax=8, grad="k_leafdark"))
    s.append(foliage(300, 40, 26, 16, 97, n=26, rmin=4, rmax=8, grad="k_leafdark"))
    # the corner of the house on the left
    s.append('<path d="M7 6 H150 V20 H7 Z" fill="#8a1814"/>')
    for y in range(8, 20, 3):
        s.append(f'<line x1="7" y1="{y}" x2="150" y2="{y}" stroke="#490808" stroke-width="0.6"/>')
    s.append('<rect x="7" y="18" width="146" height="3" fill="#c3beba"/><rect x="7" y="20.5" width="146" height="1" fill="#717179"/>')
    s.append('<rect x="7" y="21" width="140" height="74" fill="url(#g_wall)"/>')
    s.append(blobs(7, 22, 147, 93, 98, 160, ["#cbb279", "#f7ebc7"], 0.6, 1.4, opacity=0.35))
    s.append('<rect x="7" y="21" width="140" height="7" fill="#6d5530" opacity="0.35"/>')
    s.append('<rect x="143" y="21" width="4" height="90" fill="#aa8e59"/>')
    s.append('<rect x="146" y="21" width="1" height="90" fill="#6d5530"/>')
    # one window of the house
    x1, y1, x2, y2 = 44, 36, 74, 72
    s.append(f'<rect x="{x1-3}" y="{y1-3}" width="{x2-x1+6}" height="{y2-y1+5}" fill="#b2aeaa"/>')
    s.append(f'<rect x="{x1}" y="{y1}" width="{x2-x1}" height="{y2-y1}" fill="url(#g_glass)"/>')
    s.append(f'<path d="M{x1+1} {y1+1} h9 q-4 16 -1 {y2-y1-1} h-8 Z" fill="#dbc38e" opacity="0.5"/>')
    s.append(f'<rect x="{x1}" y="{y1}" width="{x2-x1}" height="{y2-y1}" fill="none" stroke="#efdfb2" stroke-width="1.2"/>')
    s.append(f'<line x1="59" y1="{y1}" x2="59" y2="{y2}" stroke="#efdfb2" stroke-width="1.1"/>')
    s.append(f'<line x1="{x1}" y1="50" x2="{x2}" y2="50" stroke="#efdfb2" stroke-width="1"/>')
    s.append(f'<path d="M{x1+2} {y1+2} l3 0 l-3 4 Z" fill="#dbebfb" opacity="0.8"/>')
    s.append(f'<rect x="{x1-4}" y="{y2+1}" width="{x2-x1+8}" height="2" fill="#c3beba"/>')
    s.append(f'<rect x="{x1-4}" y="{y2+3}" width="{x2-x1+8}" height="2" fill="#6d5530" opacity="0.4"/>')
    # drainpipe down the corner
    s.append('<rect x="136" y="21" width="3" height="76" fill="#717179"/><rect x="136.5" y="21" width="1" height="76" fill="#b2aeaa"/>')
    s.append('<path d="M134 96 h7 l1 3 h-9 Z" fill="#5d6169"/>')
    # the plinth of the house with its grille
    s.append('<rect x="7" y="93" width="140" height="18" fill="url(#g_plinth)"/>')
    s.append(stones(7, 93, 147, 111, 99, 3, 6, ["#9e9a9e", "#86868e", "#b2aeaa", "#8a8a8a"],
                    "#5d6169", jitter=0.3, round_=0.8, hi="#d3cfc7"))
    s.append('<rect x="7" y="92" width="140" height="2" fill="#c3beba"/>')
    s.append(grille(116, 97, 142, 107, seed=7))
    # the garden wall of brick with a stone coping, and the arched gateway
    s.append(bricks(147, 50, 313, 108, 100, 3, 7, BRICK, "#794d28", hi="#ffaa8e"))
    s.append('<rect x="147" y="47" width="166" height="4" fill="#9e9a9e"/><rect x="147" y="47" width="166" height="1" fill="#d3cfc7"/>')
    s.append('<rect x="147" y="50.5" width="166" height="1.5" fill="#4d4d55" opacity="0.6"/>')
    s.append(blobs(190, 52, 313, 60, 101, 30, ["#346920", "#417928"], 0.8, 1.6, opacity=0.8))
    s.append('<path d="M147 103 V48 Q168 32 189 48 V103 Z" fill="#9e9a9e"/>')
    s.append('<path d="M147 48 Q168 32 189 48" stroke="#d3cfc7" stroke-width="1" fill="none"/>')
    s.append('<rect x="185" y="50" width="6" height="54" fill="#86868e"/><rect x="185" y="50" width="1" height="54" fill="#c3beba"/>')
    s.append('<rect x="165.5" y="36" width="5" height="6" fill="#c3beba"/>')
    s.append(gate_open() if state != "shut" else gate_shut())
    # ivy over the wall right of the gate
    s.append(ivy(200, 104, 102, length=50, spread=12))
    # ground
    s.append('<rect x="7" y="108" width="306" height="51" fill="url(#g_lawn)"/>')
    s.append('<path d="M140 103 H196 L226 159 H100 Z" fill="url(#g_path)"/>')
    s.append(blobs(104, 104, 224, 158, 103, 240, ["#717179", "#b2aeaa", "#d3cfc7", "#9e9a9e"], 0.5, 1.1))
    s.append(tufts(7, 110, 132, 158, 104, 220, ["#24511c", "#51862c", "#75a638", "#8ab245"], 2, 5))
    s.append(tufts(210, 110, 313, 158, 105, 200, ["#24511c", "#51862c", "#75a638", "#8ab245"], 2, 5))
    s.append('<rect x="7" y="108" width="306" height="3" fill="#143814" opacity="0.45"/>')
    s.append(blobs(10, 108, 110, 113, 106, 40, ["#df4930", "#ebcb6d", "#ffdfaa", "#ae8ac7"], 0.8, 1.3))
    # the old lime tree on the right; its fork is just below the top of the picture
    s.append('<ellipse cx="262" cy="156" rx="34" ry="4" fill="#102c10" opacity="0.6"/>')
    s.append('<path d="M240 159 Q248 150 249 120 Q250 60 245 30 Q244 20 238 12 L234 6 L246 6 '
             'Q250 10 253 14 Q257 9 262 6 L274 6 Q266 16 262 28 Q257 60 260 120 Q262 148 276 159 Z" fill="url(#g_trunk)"/>')
    s.append('<path d="M252 150 Q252 110 253 70 M256 120 Q257 90 256 40" stroke="#281010" stroke-width="0.6" fill="none" opacity="0.8"/>')
    s.append('<path d="M248 140 Q249 100 248 60" stroke="#a67545" stroke-width="0.8" fill="none" opacity="0.6"/>')
    s.append('<path d="M246 90 q3 -3 6 0 q-3 3 -6 0 Z" fill="#201008"/>')
    r = rng(109)
    for _ in range(26):
        x = 247 + r.random() * 12
        y = 20 + r.random() * 130
        s.append(f'<path d="M{f(x)} {f(y)} q{f((r.random()-0.5)*2)} {f(3+r.random()*5)} 0 {f(6+r.random()*8)}" '
                 f'stroke="{r.choice(["#281010", "#382010", "#a67545"])}" stroke-width="0.5" fill="none" opacity="0.7"/>')
    s.append('<path d="M246 13 Q250 12 253 14.5 Q256 11.5 259 10" stroke="#2c180c" stroke-width="0.8" fill="none"/>')
    # its lower branches and leaves at the top right, leaving the fork clear
    s.append('<path d="M262 24 Q280 18 300 22 Q306 24 313 20" stroke="#513018" stroke-width="2.5" fill="none"/>')
    s.append(foliage(296, 16, 20, 12, 107, n=24, rmin=3.5, rmax=7))
    s.append(foliage(222, 12, 14, 8, 108, n=14, rmin=3, rmax=6))
    if state == "can":
        s.append(spray_can())
    return "".join(s)


def picture(state="shut"):
    return room(scene(state), DEFS)
