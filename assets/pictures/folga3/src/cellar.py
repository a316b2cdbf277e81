"""The cellar: the boiler room under the courtyard (picture 119 with the axe, 120 without)
and the corridor behind it (picture 121).

Boiler room clicks (pixels): crate x 36..86, y 122..145; axe x 11..38, y 101..146;
ventilation shafts x 81..117 and x 228..263, y 46..86; firebox door x 149..192, y 91..138;
boiler x 118..224, y 24..146.
Corridor clicks: door x 227..296, y 41..134; box on the wall x 161..217, y 43..100.
"""
from kit import room, stones, bricks, blobs, rng, f

DEFS = """<linearGradient id="ce_wall" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#281010"/><stop offset="0.5" stop-color="#4d201c"/>
 <stop offset="1" stop-color="#301410"/></linearGradient>
<radialGradient id="ce_glow" cx="0.5" cy="0.5" r="0.5">
 <stop offset="0" stop-color="#fb8e14" stop-opacity="0.55"/><stop offset="0.5" stop-color="#c74904" stop-opacity="0.2"/>
 <stop offset="1" stop-color="#c74904" stop-opacity="0"/></radialGradient>
<radialGradient id="ce_floorglow" cx="0.5" cy="0.3" r="0.5">
 <stop offset="0" stop-color="#fb8e14" stop-opacity="0.35"/><stop offset="1" stop-color="#fb8e14" stop-opacity="0"/></radialGradient>
<radialGradient id="ce_bulb" cx="0.5" cy="0.5" r="0.5">
 <stop offset="0" stop-color="#ffdfaa" stop-opacity="0.5"/><stop offset="1" stop-color="#ffdfaa" stop-opacity="0"/></radialGradient>
<linearGradient id="ce_floor" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#282c30"/><stop offset="1" stop-color="#4d4d55"/></linearGradient>
<linearGradient id="ce_boiler" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="#102c10"/><stop offset="0.25" stop-color="#346920"/>
 <stop offset="0.5" stop-color="#24511c"/><stop offset="1" stop-color="#0c200c"/></linearGradient>
<linearGradient id="ce_pipe" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="#5d4114"/><stop offset="0.4" stop-color="#d7b249"/>
 <stop offset="1" stop-color="#3c2808"/></linearGradient>
<linearGradient id="ce_pipeh" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#5d4114"/><stop offset="0.4" stop-color="#d7b249"/>
 <stop offset="1" stop-color="#3c2808"/></linearGradient>
<linearGradient id="ce_iron" x1="0" y1="0" x2="1" y2="1">
 <stop offset="0" stop-color="#4d4d4d"/><stop offset="1" stop-color="#1c1c1c"/></linearGradient>
<linearGradient id="ce_duct" x1="0" y1="0" x2="1" y2="1">
 <stop offset="0" stop-color="#9e9a9e"/><stop offset="1" stop-color="#4d4d55"/></linearGradient>
<linearGradient id="ce_crate" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#be925d"/><stop offset="1" stop-color="#8a5930"/></linearGradient>
<linearGradient id="ce_handle" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="#6d4520"/><stop offset="0.5" stop-color="#cba269"/>
 <stop offset="1" stop-color="#5d381c"/></linearGradient>
<linearGradient id="ce_blade" x1="0" y1="0" x2="1" y2="1">
 <stop offset="0" stop-color="#d3dfeb"/><stop offset="0.5" stop-color="#798a9e"/>
 <stop offset="1" stop-color="#343c4d"/></linearGradient>
<linearGradient id="ce_door" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="#452414"/><stop offset="0.5" stop-color="#6d4520"/>
 <stop offset="1" stop-color="#2c180c"/></linearGradient>
<linearGradient id="ce_box" x1="0" y1="0" x2="1" y2="1">
 <stop offset="0" stop-color="#9e9e59"/><stop offset="1" stop-color="#4d5124"/></linearGradient>
"""

BRICK = ["#65100c", "#794930", "#613420", "#8a1814", "#96593c", "#4d201c"]


def vent(x1, y1, x2, y2):
    """A ventilation shaft in the wall: a sheet-metal frame with slanted louvres."""
    w, h = x2 - x1 + 1, y2 - y1 + 1
    s = [f'<rect x="{x1}" y="{y1}" width="{w}" height="{h}" fill="url(#ce_duct)"/>',
         f'<rect x="{x1}" y="{y1}" width="{w}" height="1" fill="#d3cfc7"/>',
         f'<rect x="{x1+3}" y="{y1+3}" width="{w-6}" height="{h-6}" fill="#0c0c0c"/>']
    for y in range(y1 + 4, y2 - 3, 4):
        s.append(f'<path d="M{x1+3} {y} H{x2-2} L{x2-2} {y+2.2} H{x1+3} Z" fill="#717179"/>')
        s.append(f'<rect x="{x1+3}" y="{y}" width="{w-6}" height="0.7" fill="#b2aeaa"/>')
    for (cx, cy) in ((x1 + 1.5, y1 + 1.5), (x2 - 1, y1 + 1.5), (x1 + 1.5, y2 - 1), (x2 - 1, y2 - 1)):
        s.append(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="0.7" fill="#2c2c2c"/>')
    s.append(f'<rect x="{x1}" y="{y2+1}" width="{w}" height="2" fill="#0c0808" opacity="0.5"/>')
    return "\n".join(s) + "\n"


def cellar_shell(seed):
    """Brick vault, back wall and the stone floor, common to both cellar rooms."""
    s = ['<rect x="0" y="0" width="320" height="160" fill="#1c0c0c"/>',
         bricks(7, 6, 313, 130, seed, 5, 12, BRICK, "#281010", hi="#ae6d4d"),
         # the vault: the wall darkens toward the crown and the corners
         '<rect x="7" y="6" width="306" height="124" fill="url(#ce_wall)" opacity="0.55"/>',
         '<path d="M7 6 H313 V30 Q160 2 7 30 Z" fill="#140808" opacity="0.85"/>',
         '<path d="M7 30 Q160 2 313 30" stroke="#5d381c" stroke-width="1.2" fill="none"/>',
         '<rect x="7" y="128" width="306" height="31" fill="url(#ce_floor)"/>',
         stones(7, 130, 313, 159, seed + 1, 3, 9, ["#383c45", "#4d4d55", "#282c30", "#5d6169"], "#181820",
                jitter=0.3, round_=0.6, hi="#717179"),
         '<rect x="7" y="128" width="306" height="3" fill="#140808"/>',
         '<rect x="7" y="131" width="306" height="8" fill="#0c0808" opacity="0.4"/>']
    return "\n".join(s) + "\n"


def boiler():
    s = ['<g id="heizung">',
         # flue and pipes up into the vault
         '<rect x="158" y="6" width="16" height="22" fill="url(#ce_iron)"/>',
         '<rect x="156" y="14" width="20" height="3" fill="#2c2c2c"/>',
         '<rect x="127" y="6" width="5" height="30" fill="url(#ce_pipe)"/>',
         '<rect x="205" y="6" width="5" height="30" fill="url(#ce_pipe)"/>',
         '<rect x="125.5" y="20" width="8" height="3" fill="#82591c"/>',
         '<rect x="203.5" y="24" width="8" height="3" fill="#82591c"/>',
         '<rect x="210" y="16" width="40" height="4" fill="url(#ce_pipeh)"/>',
         '<rect x="90" y="12" width="37" height="4" fill="url(#ce_pipeh)"/>',
         # the body: a rounded iron boiler, painted green, on a brick base
         '<rect x="118" y="134" width="107" height="12" fill="#4d201c"/>',
         '<rect x="118" y="134" width="107" height="1" fill="#96593c"/>',
         '<path d="M122 134 V40 Q122 26 140 25 H203 Q221 26 221 40 V134 Z" fill="url(#ce_boiler)"/>',
         '<path d="M124 40 Q124 28 140 27 H150" stroke="#75a638" stroke-width="0.8" fill="none" opacity="0.8"/>']
    for y in range(44, 132, 22):
        s.append(f'<rect x="122" y="{y}" width="99" height="2.2" fill="#0c200c"/>')
        s.append(f'<rect x="122" y="{y+2.2}" width="99" height="0.6" fill="#51862c" opacity="0.6"/>')
        for x in range(126, 220, 6):
            s.append(f'<circle cx="{x}" cy="{y+1.1}" r="0.55" fill="#9ec351" opacity="0.7"/>')
    # brass nameplate, pressure gauge and thermometer
    s += ['<rect x="160" y="33" width="24" height="7" rx="1" fill="#a27928"/>',
          '<rect x="161" y="34" width="22" height="5" rx="0.6" fill="#d7b249"/>',
          '<path d="M163 36.5 h18" stroke="#5d4114" stroke-width="0.8" stroke-dasharray="2 1"/>',
          '<circle cx="140" cy="60" r="8" fill="#5d4114"/><circle cx="140" cy="60" r="6.6" fill="#efdfb2"/>',
          '<path d="M134.5 62.5 A6 6 0 0 1 145.5 62.5" stroke="#aa2018" stroke-width="0.8" fill="none"/>',
          '<line x1="140" y1="60" x2="143.5" y2="55.5" stroke="#1c1c1c" stroke-width="0.9"/>',
          '<circle cx="140" cy="60" r="1" fill="#1c1c1c"/>',
          '<rect x="139" y="51" width="2" height="2" fill="#82591c"/>',
          '<rect x="200" y="50" width="5" height="24" rx="2" fill="#a27928"/>',
          '<rect x="201.5" y="52" width="2" height="20" fill="#efdfb2"/>',
          '<rect x="201.5" y="62" width="2" height="10" fill="#cb3024"/>',
          # a valve wheel on the right pipe
          '<circle cx="212" cy="78" r="5" fill="none" stroke="#aa2018" stroke-width="1.6"/>',
          '<path d="M207 78 h10 M212 73 v10" stroke="#aa2018" stroke-width="1"/>',
          '<rect x="221" y="76" width="4" height="4" fill="url(#ce_pipe)"/>',
          # the firebox door (x 149..192, y 91..138), its vents glowing
          '<ellipse cx="170" cy="115" rx="36" ry="30" fill="url(#ce_glow)"/>',
          '<rect x="148" y="90" width="45" height="49" rx="2" fill="#1c1c1c"/>',
          '<rect x="150" y="92" width="41" height="45" rx="1.5" fill="url(#ce_iron)"/>',
          '<rect x="150" y="92" width="41" height="1" fill="#8a8a8a"/>',
          '<rect x="153" y="95" width="35" height="39" rx="1" fill="none" stroke="#0c0c0c" stroke-width="0.8"/>',
          '<rect x="153.6" y="95.6" width="34" height="0.6" fill="#696969"/>']
    for k in range(5):
        x = 158 + k * 6
        s.append(f'<rect x="{x}" y="101" width="3" height="9" rx="1" fill="#0c0c0c"/>')
        s.append(f'<rect x="{x+0.5}" y="103" width="2" height="6" rx="0.8" fill="#fb8e14"/>')
        s.append(f'<rect x="{x+0.8}" y="105" width="1.4" height="3.5" fill="#ffd351"/>')
    s += ['<circle cx="170.5" cy="122" r="5" fill="none" stroke="#696969" stroke-width="1"/>',
          '<rect x="180" y="118" width="10" height="3" rx="1" fill="#8a8a8a"/>',
          '<rect x="180" y="118" width="10" height="1" fill="#cbcbc7"/>',
          '<rect x="176" y="117.5" width="4" height="4" fill="#4d4d4d"/>',
          '<rect x="149" y="97" width="3" height="6" fill="#2c2c2c"/><rect x="149" y="126" width="3" height="6" fill="#2c2c2c"/>',
          # firelight on the floor
          '<ellipse cx="170" cy="148" rx="46" ry="9" fill="url(#ce_floorglow)"/>',
          '</g>']
    return "\n".join(s) + "\n"


def crate():
    s = ['<g id="kiste">',
         '<ellipse cx="61" cy="146" rx="28" ry="2.5" fill="#0c0808" opacity="0.6"/>',
         '<path d="M37 128 L42 122 H90 L85 128 Z" fill="#cba269"/>',
         '<path d="M85 128 L90 122 V139 L85 145 Z" fill="#794d28"/>',
         '<rect x="37" y="128" width="48" height="17" fill="url(#ce_crate)"/>']
    for y in (133, 139):
        s.append(f'<line x1="37" y1="{y}" x2="85" y2="{y}" stroke="#5d381c" stroke-width="0.6"/>')
    s += ['<rect x="37" y="128" width="4" height="17" fill="#a67545"/><rect x="81" y="128" width="4" height="17" fill="#a67545"/>',
          '<path d="M41 128 L81 145 M41 145 L81 128" stroke="#a67545" stroke-width="3"/>',
          '<path d="M41 128 L81 145" stroke="#6d4520" stroke-width="0.5"/>',
          '<rect x="37" y="128" width="48" height="17" fill="none" stroke="#452414" stroke-width="0.7"/>',
          '<path d="M42 122 H90" stroke="#d7ae79" stroke-width="0.6"/>',
          '<path d="M55 124 h14 M48 126 h12" stroke="#8a5930" stroke-width="0.5"/>',
          '</g>']
    return "\n".join(s) + "\n"


def axe():
    """The axe leaning on the wall at the left: handle from the floor up to its head at the
    top (x 11..38, y 101..146)."""
    return ('<g id="axt">'
            '<path d="M13 146 L15 145 L16.6 146 Z" fill="#0c0808" opacity="0.6"/>'
            '<path d="M12.6 145.4 L31.8 104.6 L34.4 105.8 L15.4 146.4 Z" fill="url(#ce_handle)"/>'
            '<path d="M13.4 145 L32.4 105" stroke="#e7b692" stroke-width="0.5" opacity="0.7"/>'
            # the head: an iron wedge with its bright edge to the left
            '<path d="M28 103 L37.6 107.4 L36.4 110.4 L31.4 108.4 Z" fill="#343c4d"/>'
            '<path d="M29.2 102.6 Q23 101 19.8 104.6 Q19.6 110 23.4 114.2 Q26.6 110 31.6 108.2 Z" fill="url(#ce_blade)"/>'
            '<path d="M19.8 104.6 Q19.6 110 23.4 114.2" stroke="#fbfbf7" stroke-width="0.7" fill="none"/>'
            '<path d="M28.4 102.4 L32.8 104.2 L31.2 108 L27 106 Z" fill="#495565"/>'
            '<rect x="12" y="145" width="6" height="1.4" fill="#2c180c"/>'
            '</g>\n')


def boiler_room(with_axe=True):
    s = [cellar_shell(301)]
    # the bare bulb and its light
    s.append('<circle cx="60" cy="40" r="36" fill="url(#ce_bulb)"/>')
    s.append('<line x1="60" y1="6" x2="60" y2="32" stroke="#0c0c0c" stroke-width="0.6"/>')
    s.append('<rect x="58.5" y="30" width="3" height="3" fill="#2c2c2c"/><circle cx="60" cy="35" r="2.4" fill="#fbe796"/>')
    s.append('<circle cx="59.4" cy="34.4" r="0.9" fill="#fbfbf7"/>')
    # the archway to the east, into the corridor
    s.append('<path d="M276 130 V66 Q293 46 310 66 V130 Z" fill="#0c0808"/>')
    s.append('<path d="M276 130 V66 Q293 46 310 66" stroke="#8a5930" stroke-width="2" fill="none"/>')
    s.append('<path d="M280 130 L286 118 H304 L306 130 Z" fill="#181820"/>')
    s.append('<path d="M288 76 h10 v30 h-10 Z" fill="#1c0c0c"/>')
    s.append(vent(81, 46, 117, 86))
    s.append(vent(228, 46, 263, 86))
    s.append(boiler())
    # a pile of coal beside the boiler
    s.append(blobs(228, 132, 268, 146, 302, 60, ["#1c1c1c", "#2c2c2c", "#0c0c0c", "#3c3c3c"], 1.2, 2.6))
    s.append(blobs(234, 128, 262, 138, 303, 30, ["#1c1c1c", "#2c2c2c", "#0c0c0c"], 1.2, 2.2))
    s.append(blobs(232, 128, 266, 146, 304, 14, ["#8a8a8a", "#c74904"], 0.3, 0.6))
    s.append(crate())
    if with_axe:
        s.append(axe())
    return room("".join(s), DEFS)


def corridor():
    s = [cellar_shell(311)]
    # the corridor runs on to the west: a dark opening at the left
    s.append('<path d="M7 130 V50 Q22 34 40 50 V130 Z" fill="#0c0808"/>')
    s.append('<path d="M7 50 Q22 34 40 50 V130" stroke="#8a5930" stroke-width="2" fill="none"/>')
    s.append('<path d="M7 130 L14 114 H34 L40 130 Z" fill="#181820"/>')
    # pipes along the wall and a lamp in a cage
    s.append('<rect x="40" y="30" width="273" height="3" fill="url(#ce_pipeh)"/>')
    s.append('<rect x="40" y="36" width="273" height="2" fill="#4d4d4d"/><rect x="40" y="36" width="273" height="0.6" fill="#8a8a8a"/>')
    for x in (70, 140, 210, 300):
        s.append(f'<rect x="{x}" y="29" width="2" height="10" fill="#1c1c1c"/>')
    s.append('<circle cx="120" cy="56" r="30" fill="url(#ce_bulb)"/>')
    s.append('<rect x="116" y="46" width="8" height="2" fill="#2c2c2c"/>')
    s.append('<path d="M116.5 48 h7 v6 q-3.5 3 -7 0 Z" fill="#fbe796"/>')
    s.append('<path d="M116.5 48 h7 v6 q-3.5 3 -7 0 Z M120 48 v8 M116.5 51 h7" stroke="#1c1c1c" stroke-width="0.6" fill="none"/>')
    # a cable from the lamp to the box
    s.append('<path d="M124 50 Q140 50 150 44 Q156 42 161 48" stroke="#0c0c0c" stroke-width="1" fill="none"/>')
    # the box on the wall (x 161..217, y 43..100): an old metal cabinet with a hasp
    s += ['<rect x="163" y="46" width="56" height="57" fill="#0c0808" opacity="0.6"/>',
          '<rect x="161" y="43" width="56" height="57" rx="1.5" fill="url(#ce_box)"/>',
          '<rect x="161" y="43" width="56" height="1.2" fill="#c7c38e"/>',
          '<rect x="164" y="47" width="50" height="49" fill="none" stroke="#343818" stroke-width="1"/>',
          '<rect x="164.6" y="47.6" width="49" height="0.6" fill="#b2ae71"/>',
          '<rect x="161" y="56" width="3" height="6" fill="#343818"/><rect x="161" y="82" width="3" height="6" fill="#343818"/>',
          '<rect x="208" y="68" width="5" height="10" rx="1" fill="#343818"/>',
          '<rect x="209" y="70" width="3" height="3" fill="#b2ae71"/>',
          # a yellow warning sign with a lightning bolt
          '<path d="M189 54 L197 68 H181 Z" fill="#e3c71c" stroke="#1c1c1c" stroke-width="0.8"/>',
          '<path d="M190 57 L187.6 62.4 H190 L188.4 66.4 L192.4 60.6 H190 L191.6 57 Z" fill="#1c1c1c"/>',
          '<rect x="176" y="76" width="26" height="7" fill="#efdfb2"/>',
          '<path d="M178 78.5 h22 M178 80.8 h16" stroke="#6d5530" stroke-width="0.7"/>',
          blobs(161, 43, 217, 100, 312, 18, ["#8a5930", "#a62c00"], 0.6, 1.4, opacity=0.7)]
    # the heavy door (x 227..296, y 41..134) in a stone frame
    s += ['<rect x="223" y="37" width="78" height="98" fill="#5d6169"/>',
          stones(223, 37, 301, 135, 313, 10, 3, ["#717179", "#86868e", "#5d6169", "#9e9a9e"], "#383c45",
                 jitter=0.2, round_=0.5, hi="#b2aeaa"),
          '<rect x="228" y="42" width="68" height="93" fill="url(#ce_door)"/>']
    for x in range(232, 296, 6):
        s.append(f'<line x1="{x}" y1="42" x2="{x}" y2="133" stroke="#201008" stroke-width="0.8"/>')
    for y in (52, 86, 120):
        s.append(f'<rect x="228" y="{y}" width="68" height="4" fill="#2c2c2c"/>')
        s.append(f'<rect x="228" y="{y}" width="68" height="1" fill="#797979"/>')
        for x in range(232, 296, 8):
            s.append(f'<circle cx="{x}" cy="{y+2}" r="0.9" fill="#8a8a8a"/>')
    s += ['<circle cx="285" cy="92" r="5" fill="none" stroke="#1c1c1c" stroke-width="1.6"/>',
          '<circle cx="285" cy="92" r="5" fill="none" stroke="#8a8a8a" stroke-width="0.5"/>',
          '<rect x="282" y="97" width="6" height="9" rx="1" fill="#2c2c2c"/>',
          '<circle cx="285" cy="100" r="1.1" fill="#0c0c0c"/><rect x="284.4" y="100" width="1.2" height="3" fill="#0c0c0c"/>',
          '<rect x="226" y="133" width="72" height="3" fill="#383c45"/>',
          # light through the gap below the door
          '<rect x="230" y="133" width="64" height="0.8" fill="#f3db3c" opacity="0.5"/>']
    # puddle and a bucket-less floor
    s.append('<ellipse cx="140" cy="146" rx="30" ry="4" fill="#18596d" opacity="0.4"/>')
    s.append('<ellipse cx="134" cy="145" rx="10" ry="1.2" fill="#79c7d3" opacity="0.35"/>')
    return room("".join(s), DEFS)
