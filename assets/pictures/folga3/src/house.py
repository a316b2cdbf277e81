"""The front of the house: today (pictures 128 with the bucket, 127 without) and in the
year 1687 (picture 006, the same house younger, with the stone on the path).

Where the rooms click (pixels): cellar grilles x 70..96 and 279..305, y 97..107; door mat
x 144..173, y 95..99; bucket x 136..149, y 85..100; bell button x 186..189, y 75; in 1687
the stone x 204..234, y 118..135.
"""
from kit import room, grille, stones, tufts, blobs, foliage, rng, f

DEFS = """<linearGradient id="h_sky" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#4975c3"/><stop offset="0.55" stop-color="#86b2e3"/>
 <stop offset="1" stop-color="#ffdfaa"/></linearGradient>
<linearGradient id="h_wall" x1="0" y1="0" x2="1" y2="0.25">
 <stop offset="0" stop-color="#efdfb2"/><stop offset="0.5" stop-color="#e7d3a2"/>
 <stop offset="1" stop-color="#cbb279"/></linearGradient>
<linearGradient id="h_eaveshade" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#6d5530" stop-opacity="0.85"/><stop offset="1" stop-color="#6d5530" stop-opacity="0"/></linearGradient>
<linearGradient id="h_roof" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#651010"/><stop offset="1" stop-color="#aa2018"/></linearGradient>
<linearGradient id="h_glass" x1="0" y1="0" x2="0.4" y2="1">
 <stop offset="0" stop-color="#9ac3eb"/><stop offset="0.35" stop-color="#3861ae"/>
 <stop offset="1" stop-color="#101838"/></linearGradient>
<linearGradient id="h_door" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="#5d381c"/><stop offset="0.5" stop-color="#794d28"/>
 <stop offset="1" stop-color="#452414"/></linearGradient>
<linearGradient id="h_ground" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#86868e"/><stop offset="1" stop-color="#b2aeaa"/></linearGradient>
<linearGradient id="h_lawn" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#417928"/><stop offset="1" stop-color="#75a638"/></linearGradient>
<linearGradient id="h_plinth" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#9e9a9e"/><stop offset="1" stop-color="#717179"/></linearGradient>
<linearGradient id="h_bucket" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="#798a9e"/><stop offset="0.3" stop-color="#d3dfeb"/>
 <stop offset="0.6" stop-color="#96a6ba"/><stop offset="1" stop-color="#495565"/></linearGradient>
<radialGradient id="h_foliage" cx="0.35" cy="0.3" r="0.8">
 <stop offset="0" stop-color="#8ab245"/><stop offset="0.5" stop-color="#417928"/>
 <stop offset="1" stop-color="#143814"/></radialGradient>
"""


def old_window(x1, y1, x2, y2):
    """A window of 1687: small leaded panes in an oak frame, shutters folded back."""
    w, h = x2 - x1, y2 - y1
    out = [f'<rect x="{x1-2}" y="{y1-2}" width="{w+4}" height="{h+4}" fill="#452414"/>',
           f'<rect x="{x1}" y="{y1}" width="{w}" height="{h}" fill="url(#h_glass)"/>',
           f'<clipPath id="hw{x1}_{y1}"><rect x="{x1}" y="{y1}" width="{w}" height="{h}"/></clipPath>',
           f'<g clip-path="url(#hw{x1}_{y1})" stroke="#2c2c2c" stroke-width="0.45" opacity="0.9">']
    k = 4
    for i in range(-h // k - 1, w // k + 2):
        xa = x1 + i * k
        out.append(f'<line x1="{xa}" y1="{y1}" x2="{xa + h}" y2="{y2}"/>')
        out.append(f'<line x1="{xa + h}" y1="{y1}" x2="{xa}" y2="{y2}"/>')
    out.append('</g>')
    out.append(f'<rect x="{x1}" y="{y1}" width="{w}" height="{h}" fill="none" stroke="#452414" stroke-width="1.4"/>')
    mx = (x1 + x2) / 2
    out.append(f'<line x1="{f(mx)}" y1="{y1}" x2="{f(mx)}" y2="{y2}" stroke="#452414" stroke-width="1.4"/>')
    out.append(f'<path d="M{x1+1.5} {y1+1.5} l3 0 l-3 4 Z" fill="#dbebfb" opacity="0.6"/>')
    # shutters
    out.append(f'<rect x="{x1-8}" y="{y1-2}" width="6" height="{h+4}" fill="#6d4520"/>')
    out.append(f'<rect x="{x2+2}" y="{y1-2}" width="6" height="{h+4}" fill="#5d381c"/>')
    for yy in range(y1, y2 + 1, 4):
        out.append(f'<line x1="{x1-8}" y1="{yy}" x2="{x1-2}" y2="{yy}" stroke="#382010" stroke-width="0.5"/>')
        out.append(f'<line x1="{x2+2}" y1="{yy}" x2="{x2+8}" y2="{yy}" stroke="#2c180c" stroke-width="0.5"/>')
    out.append(f'<rect x="{x1-3}" y="{y2+2}" width="{w+6}" height="1.6" fill="#5d381c"/>')
    return "\n".join(out) + "\n"


def window(x1, y1, x2, y2, box=False, old=False):
    """A stone-framed sash window with a cross bar, a sill and a curtain."""
    if old:
        return old_window(x1, y1, x2, y2)
    w, h = x2 - x1, y2 - y1
    mx = (x1 + x2) / 2
    my = y1 + h * 0.38
    frame = "#efdfb2" if not old else "#796151"
    out = [
        f'<rect x="{x1-3}" y="{y1-3}" width="{w+6}" height="{h+5}" fill="#b2aeaa"/>',
        f'<rect x="{x1-3}" y="{y1-3}" width="{w+6}" height="1" fill="#e3dfd7"/>',
        f'<rect x="{f(mx-2.5)}" y="{y1-5}" width="5" height="4" fill="#c3beba"/>',
        f'<rect x="{x1}" y="{y1}" width="{w}" height="{h}" fill="url(#h_glass)"/>',
        # curtain on the left inside
        f'<path d="M{x1+1} {y1+1} h{f(w*0.28)} q{f(-w*0.12)} {f(h*0.5)} {f(-w*0.05)} {h-1} h{f(-w*0.23)} Z" fill="#dbc38e" opacity="0.55"/>',
        f'<path d="M{x2-1} {y1+1} h{f(-w*0.28)} q{f(w*0.12)} {f(h*0.5)} {f(w*0.05)} {h-1} h{f(w*0.23)} Z" fill="#dbc38e" opacity="0.55"/>',
        f'<rect x="{x1}" y="{y1}" width="{w}" height="{h}" fill="none" stroke="{frame}" stroke-width="1.2"/>',
        f'<line x1="{f(mx)}" y1="{y1}" x2="{f(mx)}" y2="{y2}" stroke="{frame}" stroke-width="1.2"/>',
        f'<line x1="{x1}" y1="{f(my)}" x2="{x2}" y2="{f(my)}" stroke="{frame}" stroke-width="1.1"/>',
        # a glint of the sky
        f'<path d="M{x1+2} {y1+2} l3 0 l-3 4 Z" fill="#dbebfb" opacity="0.8"/>',
        f'<path d="M{f(mx+2)} {y1+2} l3 0 l-3 4 Z" fill="#dbebfb" opacity="0.6"/>',
        # sill with its shadow
        f'<rect x="{x1-4}" y="{y2+1}" width="{w+8}" height="2" fill="#c3beba"/>',
        f'<rect x="{x1-4}" y="{y2+3}" width="{w+8}" height="2" fill="#6d5530" opacity="0.45"/>',
    ]
    if box:
        out.append(f'<rect x="{x1-1}" y="{y2-3}" width="{w+2}" height="4" fill="#5d381c"/>')
        r = rng(x1 * 7 + y1)
        for i in range(int(w / 2.2)):
            cx = x1 + 1 + i * 2.2 + r.random()
            out.append(f'<circle cx="{f(cx)}" cy="{f(y2-4+r.random()*1.5)}" r="1.2" fill="#346920"/>')
        for i in range(int(w / 3.5)):
            cx = x1 + 2 + i * 3.5 + r.random()
            col = r.choice(["#df4930", "#f36145", "#cb3024", "#ffaa8e"])
            out.append(f'<circle cx="{f(cx)}" cy="{f(y2-5.5+r.random()*1.5)}" r="1" fill="{col}"/>')
    return "\n".join(out) + "\n"


def scene(era="today", bucket=True):
    old = era == "1687"
    s = []
    # sky and the distant hills on the left
    s.append('<rect x="0" y="0" width="320" height="120" fill="url(#h_sky)"/>')
    s.append('<path d="M7 70 Q20 60 40 66 L40 100 L7 100 Z" fill="#619630" opacity="0.7"/>')
    s.append('<path d="M250 40 q10 -6 22 -2 q8 -5 16 1 q6 -1 8 3 h-46 Z" fill="#fbfbf7" opacity="0.85"/>')
    s.append('<path d="M16 22 q8 -5 18 -1 q6 -3 10 2 h-28 Z" fill="#fbfbf7" opacity="0.8"/>')
    # the roof: hipped, clay tiles, two dormers, a chimney
    s.append('<path d="M22 34 L70 7 L320 7 L320 34 Z" fill="url(#h_roof)"/>')
    r = rng(11)
    for i, y in enumerate(range(9, 34, 3)):
        x0 = 70 - (y - 7) * 48 / 27
        s.append(f'<line x1="{f(x0)}" y1="{y}" x2="320" y2="{y}" stroke="#490808" stroke-width="0.6" opacity="0.8"/>')
        x = x0 + (i % 2) * 2.5
        while x < 320:
            s.append(f'<line x1="{f(x)}" y1="{y-3}" x2="{f(x)}" y2="{y}" stroke="#490808" stroke-width="0.4" opacity="0.6"/>')
            if r.random() < 0.25:
                s.append(f'<rect x="{f(x+0.5)}" y="{y-2.6}" width="3.5" height="1" fill="#df4930" opacity="0.6"/>')
            x += 5
    s.append('<path d="M22 34 L70 7 L74 7 L28 34 Z" fill="#8a1814"/>')
    s.append('<path d="M24 33 L70 7.5" stroke="#f36145" stroke-width="0.8" opacity="0.7"/>')
    for dx in (96, 206):
        s.append(f'<path d="M{dx} 31 v-13 l12 -8 l12 8 v13 Z" fill="#e7d3a2"/>')
        s.append(f'<path d="M{dx-2} 19 l14 -10 l14 10 l-2 1 l-12 -8.5 l-12 8.5 Z" fill="#651010"/>')
        s.append(f'<rect x="{dx+5}" y="19" width="14" height="11" fill="url(#h_glass)" stroke="#efdfb2" stroke-width="1"/>')
        s.append(f'<line x1="{dx+12}" y1="19" x2="{dx+12}" y2="30" stroke="#efdfb2" stroke-width="1"/>')
        s.append(f'<rect x="{dx+20}" y="18" width="4" height="13" fill="#6d5530" opacity="0.35"/>')
    s.append('<rect x="254" y="4" width="12" height="16" fill="#aa2018"/>')
    s.append('<rect x="254" y="4" width="4" height="16" fill="#cb3024"/>')
    s.append('<rect x="252" y="4" width="16" height="3" fill="#717179"/>')
    if not old:
        s.append('<path d="M262 4 q-4 -3 2 -6" stroke="#cbcbc7" stroke-width="2" fill="none" opacity="0.5"/>')
    # the cornice and the wall
    s.append('<rect x="26" y="33" width="294" height="62" fill="url(#h_wall)"/>')
    if old:
        # half-timbering on the young house
        tim = "#452414"
        for x in (26, 60, 100, 140, 185, 230, 270, 312):
            s.append(f'<rect x="{x}" y="35" width="3" height="58" fill="{tim}"/>')
        s.append(f'<rect x="26" y="59" width="294" height="3" fill="{tim}"/>')
        for x in (26, 100, 185, 270):
            s.append(f'<path d="M{x+3} 59 L{x+30} 36" stroke="{tim}" stroke-width="2.4"/>')
    s.append(blobs(26, 35, 320, 93, 61, 300, ["#cbb279", "#f7ebc7"], 0.6, 1.4, opacity=0.35))
    s.append('<rect x="26" y="33" width="294" height="10" fill="url(#h_eaveshade)"/>')
    s.append('<rect x="22" y="32" width="298" height="3" fill="#c3beba"/>')
    s.append('<rect x="22" y="34.5" width="298" height="1" fill="#717179"/>')
    # the corner of the house, in its own shadow where the light comes from the left
    s.append('<rect x="26" y="35" width="4" height="75" fill="#f7ebc7" opacity="0.6"/>')
    # upper floor windows
    cols = [(70, 96), (110, 134), (196, 220), (238, 262), (280, 304)]
    for x1, x2 in cols:
        s.append(window(x1, 40, x2, 56, box=not old, old=old))
    s.append(window(150, 38, 175, 56, box=not old, old=old))
    # ground floor windows
    for x1, x2 in cols:
        s.append(window(x1, 65, x2, 87, old=old))
    # string course between the floors
    if not old:
        s.append('<rect x="26" y="60" width="294" height="2" fill="#cbb279"/>')
        s.append('<rect x="26" y="62" width="294" height="1" fill="#96794d" opacity="0.6"/>')
    # drainpipe
    if not old:
        s.append('<rect x="226" y="34" width="3" height="76" fill="#717179"/>')
        s.append('<rect x="226.5" y="34" width="1" height="76" fill="#b2aeaa"/>')
    # the plinth of dressed stone, with the two cellar grilles
    s.append('<rect x="26" y="92" width="294" height="19" fill="url(#h_plinth)"/>')
    s.append(stones(26, 92, 320, 111, 5, 3, 12, ["#9e9a9e", "#86868e", "#b2aeaa", "#8a8a8a"],
                    "#5d6169", jitter=0.3, round_=0.8, hi="#d3cfc7"))
    s.append('<rect x="26" y="91" width="294" height="2" fill="#c3beba"/>')
    s.append(grille(70, 97, 96, 107, seed=3))
    s.append(grille(279, 97, 305, 107, seed=4))
    # the door with its stone surround and fanlight
    s.append('<path d="M141 95 V48 Q162.5 28 184 48 V95 Z" fill="#b2aeaa"/>')
    s.append('<path d="M141 95 V48 Q162.5 28 184 48" fill="none" stroke="#e3dfd7" stroke-width="1"/>')
    s.append('<rect x="160" y="33" width="5" height="6" fill="#d3cfc7"/>')
    s.append('<path d="M146 95 V50 Q162.5 34 179 50 V95 Z" fill="#2c180c"/>')
    s.append('<path d="M147 51 Q162.5 37 178 51 Z" fill="url(#h_glass)"/>')
    for a in (-0.8, -0.4, 0, 0.4, 0.8):
        s.append(f'<line x1="162.5" y1="51" x2="{f(162.5 + a*15)}" y2="{f(51 - 12*(1-abs(a)*0.45))}" stroke="#efdfb2" stroke-width="0.7"/>')
    if not old:
        s.append('<rect x="147" y="52" width="31" height="43" fill="url(#h_door)"/>')
        for x in (149, 164):
            for y, hh in ((55, 17), (75, 16)):
                s.append(f'<rect x="{x}" y="{y}" width="12" height="{hh}" fill="#5d381c" stroke="#2c180c" stroke-width="0.6"/>')
                s.append(f'<rect x="{x+1}" y="{y+1}" width="10" height="1" fill="#9a693c" opacity="0.8"/>')
        s.append('<line x1="162.5" y1="52" x2="162.5" y2="95" stroke="#201008" stroke-width="1"/>')
        s.append('<circle cx="159.5" cy="76" r="1.2" fill="#ebcb6d"/>')
        s.append('<circle cx="165.5" cy="76" r="1.2" fill="#ebcb6d"/>')
        s.append('<circle cx="162.5" cy="66" r="2.4" fill="none" stroke="#d7b249" stroke-width="0.9"/>')
    else:
        s.append('<rect x="147" y="52" width="31" height="43" fill="url(#h_door)"/>')
        for x in range(148, 178, 4):
            s.append(f'<line x1="{x}" y1="52" x2="{x}" y2="95" stroke="#2c180c" stroke-width="0.7"/>')
        for y in (58, 86):
            s.append(f'<rect x="147" y="{y}" width="31" height="3" fill="#3c2c2c"/>')
            for x in (150, 158, 167, 175):
                s.append(f'<circle cx="{x}" cy="{y+1.5}" r="0.8" fill="#717179"/>')
        s.append('<circle cx="173" cy="74" r="1.6" fill="none" stroke="#3c3c3c" stroke-width="1"/>')
    if not old:
        # bell: a brass plate with its button right of the door (button at x 186..189, y 75)
        s.append('<rect x="184.5" y="70" width="6" height="10" rx="1" fill="#82591c"/>')
        s.append('<rect x="185" y="70.5" width="5" height="9" rx="1" fill="#be9634"/>')
        s.append('<rect x="185" y="70.5" width="5" height="1" fill="#fbe796"/>')
        s.append('<circle cx="187.6" cy="75.5" r="1.5" fill="#5d4114"/>')
        s.append('<circle cx="187.4" cy="75.2" r="1.0" fill="#fbe796" />')
    else:
        # a house bell on a wrought bracket, rung by its brass knob on a chain (knob at x 186..189, y 75)
        s.append('<path d="M184 52 h10 M186 52 q3 -4 8 0" stroke="#1c1c1c" stroke-width="1" fill="none"/>')
        s.append('<path d="M190 53 q-3.5 0 -3.5 4 l-1 3 h9 l-1 -3 q0 -4 -3.5 -4 Z" fill="#a27928"/>')
        s.append('<path d="M188 55 q-0.8 1.5 -0.8 4" stroke="#ebcb6d" stroke-width="0.6" fill="none"/>')
        s.append('<path d="M190 60 L188 73" stroke="#2c2c2c" stroke-width="0.6" stroke-dasharray="1 0.6"/>')
        s.append('<circle cx="187.6" cy="75.2" r="1.9" fill="#82591c"/>')
        s.append('<circle cx="187.2" cy="74.7" r="0.9" fill="#fbe796"/>')
    if not old:
        # a lantern left of the door
        s.append('<rect x="134" y="56" width="1.2" height="6" fill="#2c2c2c"/>')
        s.append('<path d="M131 62 h7 l-1 8 h-5 Z" fill="#2c2c2c"/>')
        s.append('<rect x="132.5" y="63" width="4" height="6" fill="#ffdfaa"/>')
        s.append('<path d="M130.5 62 l4 -3 l4 3 Z" fill="#1c1c1c"/>')
    # steps
    s.append('<path d="M128 103 H197 V111 H128 Z" fill="#9e9a9e"/>')
    s.append('<path d="M126 106 H199 V111 H126 Z" fill="#86868e"/>')
    s.append('<rect x="126" y="106" width="73" height="1" fill="#c3beba"/>')
    s.append('<path d="M133 93 H192 V103 H133 Z" fill="#b2aeaa"/>')
    s.append('<rect x="133" y="99" width="59" height="4" fill="#86868e"/>')
    s.append('<rect x="133" y="93" width="59" height="1" fill="#e3dfd7"/>')
    s.append('<rect x="133" y="99" width="59" height="0.8" fill="#d3cfc7"/>')
    if not old:
        # the door mat on the top step (x 144..173, y 95..99)
        s.append('<path d="M145 95 H173 L174 99 H144 Z" fill="#9e6d08"/>')
        s.append('<path d="M146 95.8 H172 L172.7 98.3 H145.3 Z" fill="none" stroke="#593c00" stroke-width="0.7"/>')
        for x in range(148, 172, 3):
            s.append(f'<line x1="{x}" y1="96" x2="{x-0.3}" y2="98" stroke="#ba8e0c" stroke-width="0.6"/>')
    # the ground
    if not old:
        s.append('<rect x="0" y="110" width="320" height="50" fill="url(#h_ground)"/>')
        s.append(blobs(7, 111, 313, 158, 21, 420, ["#86868e", "#b2aeaa", "#d3cfc7", "#9e9a9e", "#717179"], 0.5, 1.1))
        # lawn on both sides of the gravel path
        s.append('<path d="M0 118 H112 L60 160 H0 Z" fill="url(#h_lawn)"/>')
        s.append('<path d="M320 118 H214 L270 160 H320 Z" fill="url(#h_lawn)"/>')
        s.append(tufts(7, 120, 100, 158, 31, 160, ["#346920", "#8ab245", "#51862c", "#9ec351"], 2, 4))
        s.append(tufts(222, 120, 313, 158, 32, 160, ["#346920", "#8ab245", "#51862c", "#9ec351"], 2, 4))
        s.append('<path d="M0 118 H112 L110 119.5 H0 Z" fill="#b2cf61" opacity="0.6"/>')
        s.append('<path d="M214 118 H320 V119.5 H216 Z" fill="#b2cf61" opacity="0.6"/>')
        # kerbstones along the path
        s.append('<path d="M112 118 L60 160" stroke="#d3cfc7" stroke-width="1.6"/>')
        s.append('<path d="M113 119 L62 160" stroke="#5d6169" stroke-width="0.7"/>')
        s.append('<path d="M214 118 L270 160" stroke="#d3cfc7" stroke-width="1.6"/>')
        s.append('<path d="M213 119 L267 160" stroke="#5d6169" stroke-width="0.7"/>')
        # the tree's shadow across the lawn and the wall
        s.append('<ellipse cx="30" cy="155" rx="26" ry="4" fill="#143814" opacity="0.4"/>')
        s.append('<path d="M30 36 Q50 50 52 90 L30 92 Z" fill="#6d5530" opacity="0.25"/>')
        # flower beds along the lawn edge
        s.append(blobs(12, 114, 106, 119, 41, 40, ["#df4930", "#ffdfaa", "#f36145", "#ebcb6d", "#ae8ac7"], 0.8, 1.3))
        s.append(blobs(220, 114, 312, 119, 42, 40, ["#df4930", "#ffdfaa", "#f36145", "#ebcb6d", "#ae8ac7"], 0.8, 1.3))
        # shadow of the house on the gravel
        s.append('<rect x="26" y="110" width="294" height="3" fill="#4d4d55" opacity="0.35"/>')
    else:
        s.append('<rect x="0" y="110" width="320" height="50" fill="#8a5930"/>')
        s.append('<path d="M0 112 Q80 118 120 112 L112 160 H0 Z" fill="#417928"/>')
        s.append('<path d="M320 112 Q240 118 205 112 L214 160 H320 Z" fill="#417928"/>')
        s.append(blobs(110, 112, 216, 158, 22, 160, ["#794d28", "#9a693c", "#a67545", "#6d4520"], 0.6, 1.4))
        s.append(tufts(7, 114, 112, 158, 33, 240, ["#24511c", "#619630", "#346920", "#75a638"], 2, 5))
        s.append(tufts(214, 114, 313, 158, 34, 240, ["#24511c", "#619630", "#346920", "#75a638"], 2, 5))
        s.append(blobs(126, 110, 200, 113, 23, 20, ["#5d381c"], 1.5, 2.5, opacity=0.6))
        # the stone on the path (x 204..234, y 118..135)
        s.append('<ellipse cx="219" cy="134" rx="16" ry="3" fill="#2c180c" opacity="0.5"/>')
        s.append('<path d="M205 133 Q204 124 211 120 Q219 116 228 119 Q235 123 234 131 Q230 135 219 135 Q209 135 205 133 Z" fill="#717179"/>')
        s.append('<path d="M208 126 Q212 120 219 119 Q226 118 230 122 Q224 121 218 122 Q212 123 208 126 Z" fill="#b2aeaa"/>')
        s.append('<path d="M222 128 q6 -1 9 3" stroke="#4d4d55" stroke-width="0.8" fill="none"/>')
        s.append('<path d="M210 130 q4 2 8 1" stroke="#4d4d55" stroke-width="0.6" fill="none"/>')
        s.append('<ellipse cx="226" cy="121" rx="2" ry="1" fill="#619630" opacity="0.8"/>')
    if not old:
        # the tree on the left, in front of the corner
        s.append('<path d="M10 160 L13 112 Q14 90 18 70 L24 70 Q24 95 25 112 L29 160 Z" fill="#452414"/>')
        s.append('<path d="M18 160 L18 110 Q19 90 21 72 L23 72 Q22 95 22 112 L22 160 Z" fill="#794d28" opacity="0.7"/>')
        s.append('<path d="M20 82 Q30 70 38 62" stroke="#452414" stroke-width="2.5" fill="none"/>')
        s.append(foliage(24, 42, 28, 32, 51, n=55, rmin=4, rmax=9))
        s.append('<ellipse cx="19" cy="158" rx="16" ry="3" fill="#24511c" opacity="0.5"/>')
    else:
        # the same tree, young, tied to a stake
        s.append('<path d="M16 150 L17.5 100 Q18 90 19 84 L21 84 Q21 92 21.5 100 L23 150 Z" fill="#5d381c"/>')
        s.append('<path d="M19.5 100 Q24 92 28 88 M19 96 Q14 90 11 88" stroke="#5d381c" stroke-width="1.2" fill="none"/>')
        s.append('<rect x="25" y="96" width="1.6" height="56" fill="#8a5930"/>')
        s.append('<path d="M20 118 h6" stroke="#cba269" stroke-width="1"/>')
        s.append(foliage(20, 76, 14, 15, 52, n=26, rmin=3, rmax=6, grad="k_leafold"))
        s.append('<ellipse cx="20" cy="151" rx="10" ry="2" fill="#24511c" opacity="0.6"/>')
    # the bucket on the top step (x 136..149, y 85..100), in front of the mat's corner
    if bucket and not old:
        s.append('<g id="eimer">')
        s.append('<ellipse cx="142.5" cy="99.6" rx="6" ry="1" fill="#383c45" opacity="0.6"/>')
        s.append('<path d="M136.2 87 L137.8 99 Q142.5 100.6 147.2 99 L148.8 87 Z" fill="url(#h_bucket)"/>')
        s.append('<ellipse cx="142.5" cy="87" rx="6.3" ry="1.6" fill="#343c4d"/>')
        s.append('<ellipse cx="142.5" cy="87" rx="6.3" ry="1.6" fill="none" stroke="#d3dfeb" stroke-width="0.6"/>')
        s.append('<ellipse cx="142.5" cy="87.6" rx="4.6" ry="0.9" fill="#5db2be" opacity="0.85"/>')
        s.append('<path d="M137.4 92 Q142.5 93.5 147.6 92" stroke="#616d82" stroke-width="0.6" fill="none"/>')
        s.append('<path d="M136.6 87.4 Q142.5 78.5 148.4 87.4" stroke="#343c4d" stroke-width="0.8" fill="none"/>')
        s.append('<rect x="138.6" y="88.5" width="1.2" height="9" fill="#f7f7f0" opacity="0.0"/>')
        s.append('<rect x="139" y="89" width="1" height="8.5" fill="#d3dfeb" opacity="0.9"/>')
        s.append('</g>')
    return "".join(s)


def picture(era="today", bucket=True):
    return room(scene(era, bucket), DEFS)
