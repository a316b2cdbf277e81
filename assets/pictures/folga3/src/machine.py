"""The time machine "KAV 300": its hall behind the garden (pictures 126 without the power
pack, 123 with it, 124 with it and the hatch open) and the machine as it stands in the
meadow of 1687 (pictures 001, 002, 003 at the landing site). The capsule is the same
drawing in both places.

Hall clicks (pixels): switch x 129..134, y 73..78; control cabinet "KAV 300" x 101..140,
y 44..95; time line x 227..269, y 89..97; power pack x 238..260, y 89..97; hatch button
x 233..237, y 55..59; hatch x 233..263, y 38..89; the machine x 211..284, y 5..100.
"""
from kit import room, bricks, stones, blobs, tufts, foliage, rng, f
import font

DEFS = """<linearGradient id="m_body" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="#495565"/><stop offset="0.22" stop-color="#b2c3d3"/>
 <stop offset="0.4" stop-color="#798a9e"/><stop offset="0.8" stop-color="#343c4d"/>
 <stop offset="1" stop-color="#1c2430"/></linearGradient>
<linearGradient id="m_brass" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="#5d4114"/><stop offset="0.25" stop-color="#ebcb6d"/>
 <stop offset="0.6" stop-color="#a27928"/><stop offset="1" stop-color="#3c2808"/></linearGradient>
<radialGradient id="m_dome" cx="0.3" cy="0.4" r="0.8">
 <stop offset="0" stop-color="#d3dfeb"/><stop offset="0.4" stop-color="#798a9e"/>
 <stop offset="1" stop-color="#1c2430"/></radialGradient>
<linearGradient id="m_hatch" x1="0" y1="0" x2="1" y2="1">
 <stop offset="0" stop-color="#96a6ba"/><stop offset="0.5" stop-color="#616d82"/>
 <stop offset="1" stop-color="#343c4d"/></linearGradient>
<radialGradient id="m_port" cx="0.35" cy="0.35" r="0.7">
 <stop offset="0" stop-color="#5db2be"/><stop offset="0.6" stop-color="#18596d"/>
 <stop offset="1" stop-color="#041824"/></radialGradient>
<linearGradient id="m_inside" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#0c1034"/><stop offset="1" stop-color="#101845"/></linearGradient>
<linearGradient id="m_hallwall" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#140808" stop-opacity="0.85"/><stop offset="0.35" stop-color="#140808" stop-opacity="0.3"/>
 <stop offset="1" stop-color="#140808" stop-opacity="0.55"/></linearGradient>
<linearGradient id="m_floor" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#4d4d55"/><stop offset="1" stop-color="#86868e"/></linearGradient>
<linearGradient id="m_window" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#aed3ef"/><stop offset="1" stop-color="#5d8acf"/></linearGradient>
<linearGradient id="m_cabinet" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="#616d82"/><stop offset="0.3" stop-color="#96a6ba"/>
 <stop offset="1" stop-color="#343c4d"/></linearGradient>
<radialGradient id="m_lamp" cx="0.5" cy="0.5" r="0.5">
 <stop offset="0" stop-color="#fbe796" stop-opacity="0.45"/><stop offset="1" stop-color="#fbe796" stop-opacity="0"/></radialGradient>
<linearGradient id="m_pack" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#e3c71c"/><stop offset="1" stop-color="#9e6d08"/></linearGradient>
<linearGradient id="m_screen" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#102c10"/><stop offset="1" stop-color="#081408"/></linearGradient>
<linearGradient id="m_conduit" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#5d6169"/><stop offset="0.4" stop-color="#b2aeaa"/>
 <stop offset="1" stop-color="#282c30"/></linearGradient>
"""


def capsule(hatch_open=False):
    """The capsule: a riveted steel cylinder with a dome, brass bands, portholes, the oval
    hatch (x 233..263, y 38..89) with its little button (x 233..237, y 55..59), standing on
    three feet. Its right side carries a storage locker (x 270..306)."""
    s = ['<g id="capsule">',
         # antenna and dome
         '<rect x="246.5" y="0" width="3" height="12" fill="#82591c"/>',
         '<circle cx="248" cy="3" r="2.6" fill="#ebcb6d"/><circle cx="247.2" cy="2.2" r="0.9" fill="#fbe796"/>',
         '<path d="M213 26 Q213 9 248 9 Q283 9 283 26 Z" fill="url(#m_dome)"/>',
         '<path d="M222 18 Q230 12 244 11" stroke="#d3dfeb" stroke-width="1" fill="none"/>',
         # body
         '<rect x="212" y="25" width="72" height="70" fill="url(#m_body)"/>',
         '<rect x="211" y="24" width="74" height="4" fill="url(#m_brass)"/>',
         '<rect x="211" y="89" width="74" height="4" fill="url(#m_brass)"/>',
         '<rect x="211" y="56" width="74" height="1.4" fill="#343c4d" opacity="0.7"/>']
    for x in range(215, 284, 5):
        for y in (30, 86):
            s.append(f'<circle cx="{x}" cy="{y}" r="0.55" fill="#d3dfeb" opacity="0.8"/>')
    # portholes either side of the hatch
    for cx in (222,):
        s.append(f'<circle cx="{cx}" cy="40" r="5.5" fill="url(#m_brass)"/>')
        s.append(f'<circle cx="{cx}" cy="40" r="4.2" fill="url(#m_port)"/>')
        s.append(f'<circle cx="{cx-1.5}" cy="38.5" r="1.2" fill="#c7dff7" opacity="0.8"/>')
    # coils glowing faintly
    for y in (64, 70, 76):
        s.append(f'<rect x="214" y="{y}" width="16" height="2" rx="1" fill="#206d82"/>')
        s.append(f'<rect x="214" y="{y}" width="16" height="0.8" rx="0.4" fill="#79c7d3"/>')
    # the hatch
    s.append('<ellipse cx="248" cy="63.5" rx="15.5" ry="26" fill="#1c2430"/>')
    if not hatch_open:
        s += ['<ellipse cx="248" cy="63.5" rx="14" ry="24.5" fill="url(#m_hatch)"/>',
              '<ellipse cx="248" cy="63.5" rx="11.5" ry="21.5" fill="none" stroke="#343c4d" stroke-width="0.8"/>',
              '<path d="M238 48 Q242 42 248 41" stroke="#d3dfeb" stroke-width="0.8" fill="none"/>',
              '<circle cx="248" cy="64" r="5" fill="none" stroke="#1c2430" stroke-width="1.6"/>',
              '<circle cx="248" cy="64" r="5" fill="none" stroke="#b2c3d3" stroke-width="0.5"/>',
              '<path d="M243 64 h10 M248 59 v10" stroke="#343c4d" stroke-width="1.2"/>',
              '<circle cx="248" cy="64" r="1.4" fill="#ebcb6d"/>']
        for a in range(0, 360, 30):
            import math
            x = 248 + 13 * math.cos(math.radians(a))
            y = 63.5 + 23 * math.sin(math.radians(a))
            s.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="0.6" fill="#d3dfeb"/>')
    else:
        s += ['<ellipse cx="248" cy="63.5" rx="14" ry="24.5" fill="url(#m_inside)"/>',
              # inside: the padded seat and the panel glow
              '<path d="M238 80 Q238 66 248 66 Q258 66 258 80 Z" fill="#65100c"/>',
              '<path d="M240 78 Q240 68 248 68 Q256 68 256 78" stroke="#aa2018" stroke-width="0.8" fill="none"/>',
              '<rect x="242" y="50" width="12" height="6" fill="#181c41"/>',
              '<rect x="243" y="51" width="4" height="2" fill="#61e761" opacity="0"/>',
              '<rect x="243" y="51" width="3" height="1.5" fill="#9ec351"/>',
              '<rect x="249" y="51" width="3" height="1.5" fill="#df4930"/>',
              '<rect x="243" y="53.5" width="9" height="1" fill="#459aaa"/>',
              '<ellipse cx="248" cy="86" rx="10" ry="2" fill="#282c30"/>',
              # the hatch door swung out to the right
              '<path d="M262 40 Q272 44 276 63 Q272 84 262 87 Q265 63 262 40 Z" fill="url(#m_hatch)"/>',
              '<path d="M262 40 Q265 63 262 87" stroke="#1c2430" stroke-width="1" fill="none"/>',
              '<path d="M266 50 Q270 60 268 74" stroke="#b2c3d3" stroke-width="0.6" fill="none"/>',
              '<rect x="261" y="47" width="3" height="4" fill="#343c4d"/><rect x="261" y="76" width="3" height="4" fill="#343c4d"/>']
    # the hatch button, red, on the left of the frame
    s += ['<rect x="232.6" y="54.6" width="5" height="5" rx="1" fill="#1c2430"/>',
          '<circle cx="235" cy="57" r="1.8" fill="#cb3024"/>',
          '<circle cx="234.5" cy="56.4" r="0.6" fill="#ffaa8e"/>']
    # feet
    s += ['<path d="M216 93 L211 104 H221 L224 93 Z" fill="#343c4d"/>',
          '<path d="M276 93 L279 104 H287 L282 93 Z" fill="#1c2430"/>',
          '<rect x="210" y="103" width="12" height="2" fill="#1c2430"/><rect x="278" y="103" width="10" height="2" fill="#0c0c0c"/>',
          '</g>']
    return "\n".join(s) + "\n"


def locker(state="shut"):
    """The storage locker on the capsule's right: its door shut (x 271..306, y 36..80), or
    open and swung to the left (x 230..267), with the spray can inside or gone."""
    s = ['<g id="locker">',
         '<path d="M284 32 H308 Q311 32 311 36 V84 Q311 88 308 88 H284 Z" fill="url(#m_body)"/>',
         '<rect x="284" y="31" width="27" height="2" fill="url(#m_brass)"/>',
         '<rect x="284" y="87" width="27" height="2" fill="url(#m_brass)"/>']
    if state == "shut":
        s += ['<rect x="271" y="36" width="36" height="45" rx="2" fill="#1c2430"/>',
              '<rect x="272" y="37" width="34" height="43" rx="1.5" fill="url(#m_hatch)"/>',
              '<rect x="274" y="39" width="30" height="39" fill="none" stroke="#343c4d" stroke-width="0.7"/>',
              '<rect x="272.5" y="37.5" width="33" height="0.8" fill="#d3dfeb"/>',
              '<rect x="299" y="55" width="4" height="8" rx="1" fill="#343c4d"/>',
              '<rect x="300" y="56" width="2" height="6" rx="0.6" fill="#ebcb6d"/>',
              '<rect x="271" y="42" width="2" height="6" fill="#343c4d"/><rect x="271" y="68" width="2" height="6" fill="#343c4d"/>']
        for y in (45, 49, 53):
            s.append(f'<rect x="278" y="{y}" width="16" height="1.4" fill="#343c4d"/>')
    else:
        s += ['<rect x="271" y="36" width="36" height="45" rx="2" fill="#0c1034"/>',
              '<rect x="273" y="38" width="32" height="41" fill="#181c41"/>',
              '<rect x="273" y="61" width="32" height="1.6" fill="#616d82"/>',
              '<rect x="276" y="66" width="9" height="12" fill="#5d4114"/><rect x="276" y="66" width="9" height="2" fill="#a27928"/>',
              '<path d="M288 76 q4 -6 10 -2" stroke="#4d4d4d" stroke-width="1.5" fill="none"/>']
        if state == "can":
            # the spray can standing on the shelf (x 291..300, y 43..60)
            s += ['<rect x="292" y="46" width="8" height="15" rx="1" fill="#cb3024"/>',
                  '<rect x="292" y="46" width="2.4" height="15" rx="1" fill="#f36145"/>',
                  '<rect x="298" y="46" width="2" height="15" fill="#8a1814"/>',
                  '<rect x="292" y="50" width="8" height="5" fill="#e3c71c"/>',
                  '<rect x="293" y="51.5" width="6" height="1" fill="#593c00"/>',
                  '<path d="M292.6 46 Q296 42.5 299.4 46 Z" fill="#d3dfeb"/>',
                  '<rect x="295" y="43" width="2" height="1.6" fill="#96a6ba"/>',
                  '<rect x="292" y="60" width="8" height="1" fill="#96a6ba"/>']
        # the door, swung open to lie flat to the left of the hinge
        s += ['<rect x="230" y="36" width="38" height="45" rx="2" fill="#1c2430"/>',
              '<rect x="231" y="37" width="36" height="43" rx="1.5" fill="url(#m_hatch)"/>',
              '<rect x="233" y="39" width="32" height="39" fill="none" stroke="#343c4d" stroke-width="0.7"/>',
              '<rect x="231.5" y="37.5" width="35" height="0.8" fill="#d3dfeb"/>',
              '<rect x="235" y="55" width="4" height="8" rx="1" fill="#343c4d"/>',
              '<rect x="236" y="56" width="2" height="6" rx="0.6" fill="#ebcb6d"/>',
              '<rect x="267" y="42" width="4" height="6" fill="#343c4d"/><rect x="267" y="68" width="4" height="6" fill="#343c4d"/>',
              '<rect x="230" y="80" width="38" height="2" fill="#0c0c0c" opacity="0.5"/>']
    s.append('</g>')
    return "\n".join(s) + "\n"


def timeline(pack=False):
    """The time line: a conduit from the cabinet to a socket at the capsule's foot
    (x 227..269, y 89..97); the power pack fits the socket (x 238..260)."""
    s = ['<g id="zeitleitung">',
         '<path d="M136 96 Q150 104 190 100 Q215 97 228 94" stroke="#1c1c1c" stroke-width="4.5" fill="none"/>',
         '<path d="M136 96 Q150 104 190 100 Q215 97 228 94" stroke="#e3c71c" stroke-width="3" fill="none" stroke-dasharray="3 3"/>',
         '<path d="M136 95 Q150 103 190 99 Q215 96 228 93" stroke="#fbfbf7" stroke-width="0.5" fill="none" opacity="0.5"/>',
         '<rect x="227" y="89" width="43" height="9" rx="1" fill="url(#m_conduit)"/>',
         '<rect x="227" y="89" width="43" height="1" fill="#d3cfc7"/>',
         '<rect x="229" y="91" width="6" height="5" fill="#383c45"/><rect x="262" y="91" width="6" height="5" fill="#383c45"/>',
         '<rect x="237.5" y="89.5" width="23" height="8" fill="#0c0c0c"/>']
    if not pack:
        s += ['<rect x="238.5" y="90.5" width="21" height="6" fill="#181820"/>']
        for x in (242, 247, 252, 257):
            s.append(f'<rect x="{x}" y="92" width="1.4" height="3" fill="#c74904"/>')
            s.append(f'<rect x="{x}" y="92" width="1.4" height="1" fill="#ffae30"/>')
    else:
        s += ['<rect x="238" y="89" width="22" height="9" rx="1" fill="url(#m_pack)"/>',
              '<rect x="238" y="89" width="22" height="1" fill="#ffef61"/>',
              '<path d="M240 97 l3 -7 h2 l-3 7 Z M246 97 l3 -7 h2 l-3 7 Z M252 97 l3 -7 h2 l-3 7 Z" fill="#1c1c1c" opacity="0.75"/>',
              '<rect x="243" y="91" width="12" height="3" fill="#0c1034"/>',
              '<rect x="244" y="91.8" width="2" height="1.4" fill="#9ec351"/><rect x="247" y="91.8" width="2" height="1.4" fill="#9ec351"/>',
              '<rect x="250" y="91.8" width="2" height="1.4" fill="#9ec351"/>',
              '<rect x="245" y="87.5" width="8" height="1.6" rx="0.6" fill="#2c2c2c"/>']
    s.append('</g>')
    return "\n".join(s) + "\n"


def cabinet():
    """The control cabinet of the KAV 300 (x 101..140, y 44..95) with the switch (x 129..134,
    y 73..78)."""
    s = ['<g id="kav">',
         '<ellipse cx="121" cy="96" rx="24" ry="3" fill="#181820" opacity="0.6"/>',
         '<rect x="102" y="46" width="38" height="49" rx="1" fill="url(#m_cabinet)"/>',
         '<path d="M102 46 L106 42 H142 L140 46 Z" fill="#b2c3d3"/>',
         '<path d="M140 46 L142 42 V91 L140 95 Z" fill="#1c2430"/>',
         '<rect x="102" y="46" width="38" height="1" fill="#d3dfeb"/>',
         # the screen, showing a green line of text
         '<rect x="105" y="48" width="32" height="15" rx="1.5" fill="#343c4d"/>',
         '<rect x="106.5" y="49.5" width="29" height="12" rx="1.5" fill="url(#m_screen)"/>',
         '<rect x="108" y="52" width="14" height="1" fill="#619630"/>',
         '<rect x="108" y="55" width="20" height="1" fill="#417928"/>',
         '<rect x="108" y="58" width="3" height="1.5" fill="#9ec351"/>',
         '<path d="M107 50 h8 l-8 5 Z" fill="#5db2be" opacity="0.2"/>',
         # name plate "KAV 300"
         '<rect x="106" y="64" width="31" height="7" fill="#1c2430"/>',
         '<rect x="106" y="64" width="31" height="7" fill="none" stroke="#a27928" stroke-width="0.6"/>',
         font.mini("KAV 300", 108, 65, "#ebcb6d"),
         # lamps and knobs
         '<circle cx="109" cy="77" r="1.6" fill="#cb3024"/><circle cx="114" cy="77" r="1.6" fill="#e3c71c"/>',
         '<circle cx="119" cy="77" r="1.6" fill="#417928"/>',
         '<circle cx="110" cy="87" r="2.4" fill="#1c2430"/><circle cx="110" cy="87" r="1.6" fill="#96a6ba"/>',
         '<circle cx="118" cy="87" r="2.4" fill="#1c2430"/><circle cx="118" cy="87" r="1.6" fill="#96a6ba"/>',
         '<line x1="110" y1="87" x2="111" y2="85.6" stroke="#1c2430" stroke-width="0.6"/>',
         # the switch: a lever on a plate
         '<rect x="128" y="71.5" width="8" height="9" rx="1" fill="#1c2430"/>',
         '<rect x="129" y="72.5" width="6" height="7" rx="0.8" fill="#495565"/>',
         '<rect x="130.5" y="73" width="3" height="6" rx="1" fill="#0c0c0c"/>',
         '<path d="M131 76.6 L130 73.2 L133.4 72.8 L133 76.6 Z" fill="#cb3024"/>',
         '<rect x="130.2" y="73" width="3" height="1" fill="#ffaa8e"/>',
         # vents
         '<rect x="124" y="84" width="13" height="1" fill="#343c4d"/><rect x="124" y="87" width="13" height="1" fill="#343c4d"/>',
         '<rect x="124" y="90" width="13" height="1" fill="#343c4d"/>',
         '<rect x="102" y="93" width="38" height="2" fill="#1c2430"/>',
         '</g>']
    return "\n".join(s) + "\n"


def hall(pack=False, hatch_open=False):
    s = ['<rect x="0" y="0" width="320" height="160" fill="#1c0c0c"/>']
    s.append(bricks(7, 6, 313, 104, 401, 4, 10, ["#8a1814", "#96593c", "#794930", "#aa2018", "#ae6d4d"], "#382010", hi="#c78661"))
    # tall windows with daylight
    for x1 in (20, 150):
        s.append(f'<path d="M{x1} 78 V30 Q{x1+20} 14 {x1+40} 30 V78 Z" fill="url(#m_window)"/>')
        s.append(f'<path d="M{x1} 78 V30 Q{x1+20} 14 {x1+40} 30 V78 Z" fill="none" stroke="#2c2c2c" stroke-width="1.6"/>')
        for k in range(1, 4):
            s.append(f'<line x1="{x1 + k*10}" y1="{21 if k == 2 else 24}" x2="{x1 + k*10}" y2="78" stroke="#2c2c2c" stroke-width="0.8"/>')
        for y in (40, 52, 64):
            s.append(f'<line x1="{x1}" y1="{y}" x2="{x1+40}" y2="{y}" stroke="#2c2c2c" stroke-width="0.8"/>')
        s.append(f'<path d="M{x1+2} 76 L{x1+12} 34 L{x1+18} 34 L{x1+8} 76 Z" fill="#dbebfb" opacity="0.3"/>')
        s.append(f'<rect x="{x1-2}" y="78" width="44" height="3" fill="#9e9a9e"/>')
    # roof beams
    s.append('<rect x="0" y="6" width="320" height="5" fill="#2c180c"/>')
    s.append('<path d="M7 11 L100 24 M313 11 L220 24 M100 24 H220" stroke="#382010" stroke-width="3"/>')
    s.append('<rect x="7" y="6" width="306" height="110" fill="url(#m_hallwall)"/>')
    # hanging lamps
    for x in (90, 200):
        s.append(f'<line x1="{x}" y1="6" x2="{x}" y2="18" stroke="#0c0c0c" stroke-width="0.6"/>')
        s.append(f'<path d="M{x-6} 22 Q{x} 14 {x+6} 22 Z" fill="#24511c"/>')
        s.append(f'<rect x="{x-1.5}" y="21" width="3" height="2" fill="#fbe796"/>')
        s.append(f'<circle cx="{x}" cy="40" r="30" fill="url(#m_lamp)"/>')
    # floor with the platform of the machine
    s.append('<rect x="7" y="104" width="306" height="55" fill="url(#m_floor)"/>')
    s.append('<rect x="7" y="102" width="306" height="3" fill="#282c30"/>')
    for k in range(-6, 8):
        s.append(f'<line x1="{160 + k*30}" y1="105" x2="{160 + k*55}" y2="159" stroke="#383c45" stroke-width="0.6"/>')
    s.append('<path d="M196 100 H300 L312 118 H186 Z" fill="#383c45"/>')
    r = rng(402)
    for i in range(14):
        x = 187 + i * 9
        s.append(f'<path d="M{x} 118 l5 0 l3 -3 l-5 0 Z" fill="#e3c71c"/>')
    s.append('<path d="M196 100 H300 L312 118 H186 Z" fill="none" stroke="#1c1c1c" stroke-width="0.8"/>')
    # a workbench with tools at the left
    s += ['<rect x="16" y="102" width="62" height="4" fill="#794d28"/><rect x="16" y="102" width="62" height="1" fill="#be925d"/>',
          '<rect x="18" y="106" width="4" height="26" fill="#452414"/><rect x="72" y="106" width="4" height="26" fill="#382010"/>',
          '<rect x="18" y="120" width="58" height="2" fill="#452414"/>',
          '<rect x="26" y="96" width="12" height="6" fill="#aa2018"/><rect x="26" y="96" width="12" height="1.4" fill="#df4930"/>',
          '<path d="M46 101 l10 -4 l1 1.4 l-10 4 Z" fill="#b2c3d3"/>',
          '<rect x="60" y="92" width="3" height="10" fill="#5d4114"/><circle cx="61.5" cy="91" r="3" fill="#616d82"/>',
          '<rect x="22" y="112" width="20" height="8" fill="#343c4d"/>']
    # oil stains and a coil of spare cable on the floor
    s.append('<ellipse cx="150" cy="132" rx="14" ry="3" fill="#282c30" opacity="0.5"/>')
    s.append('<ellipse cx="98" cy="146" rx="9" ry="2" fill="#282c30" opacity="0.45"/>')
    for k in range(4):
        s.append(f'<ellipse cx="{f(62 + k*0.6)}" cy="{f(140 - k*1.2)}" rx="{9 - k*0.5}" ry="3" fill="none" stroke="#0c0c0c" stroke-width="1.4"/>')
        s.append(f'<ellipse cx="{f(62 + k*0.6)}" cy="{f(139.6 - k*1.2)}" rx="{9 - k*0.5}" ry="3" fill="none" stroke="#aa2018" stroke-width="0.5"/>')
    s.append('<path d="M71 138 Q84 134 92 128" stroke="#0c0c0c" stroke-width="1.4" fill="none"/>')
    s.append(cabinet())
    s.append(capsule(hatch_open))
    s.append(locker("shut"))
    s.append(timeline(pack))
    # a steel column in front of the locker
    s += ['<rect x="298" y="6" width="10" height="112" fill="#1c2430"/>',
          '<rect x="299" y="6" width="3" height="112" fill="#616d82"/>',
          '<rect x="296" y="116" width="14" height="4" fill="#0c0c0c"/>']
    # cables from the cabinet along the floor
    s.append('<path d="M140 62 Q170 60 196 42 Q204 36 212 36" stroke="#0c0c0c" stroke-width="1.6" fill="none"/>')
    s.append('<path d="M140 66 Q176 66 212 50" stroke="#aa2018" stroke-width="1.2" fill="none"/>')
    return room("".join(s), DEFS)


CABIN_DEFS = """<linearGradient id="cb_wall" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="#0c1034"/><stop offset="0.25" stop-color="#283c8e"/>
 <stop offset="0.5" stop-color="#182461"/><stop offset="0.75" stop-color="#283c8e"/>
 <stop offset="1" stop-color="#0c1034"/></linearGradient>
<linearGradient id="cb_panel" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#798a9e"/><stop offset="1" stop-color="#343c4d"/></linearGradient>
<linearGradient id="cb_desk" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#96a6ba"/><stop offset="1" stop-color="#495565"/></linearGradient>
<linearGradient id="cb_green" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#9ec351"/><stop offset="1" stop-color="#346920"/></linearGradient>
<linearGradient id="cb_red" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#f36145"/><stop offset="1" stop-color="#8a1814"/></linearGradient>
<linearGradient id="cb_seat" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="#490808"/><stop offset="0.4" stop-color="#aa2018"/>
 <stop offset="1" stop-color="#490808"/></linearGradient>
<radialGradient id="cb_light" cx="0.5" cy="0.1" r="0.8">
 <stop offset="0" stop-color="#c7dff7" stop-opacity="0.35"/><stop offset="1" stop-color="#c7dff7" stop-opacity="0"/></radialGradient>
"""


def gauge(cx, cy, r, seed):
    rr = rng(seed)
    a = rr.random() * 2 - 1
    import math
    return (f'<circle cx="{cx}" cy="{cy}" r="{r+1}" fill="url(#m_brass)"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#efdfb2"/>'
            f'<path d="M{f(cx-r*0.8)} {f(cy+r*0.3)} A{r*0.85} {r*0.85} 0 0 1 {f(cx+r*0.8)} {f(cy+r*0.3)}" stroke="#aa2018" stroke-width="0.6" fill="none"/>'
            f'<line x1="{cx}" y1="{cy}" x2="{f(cx + math.sin(a)*r*0.8)}" y2="{f(cy - math.cos(a)*r*0.8)}" stroke="#1c1c1c" stroke-width="0.7"/>'
            f'<circle cx="{cx}" cy="{cy}" r="0.8" fill="#1c1c1c"/>')


def cabin():
    """Inside the capsule: the console with the year display (the journey shows the years
    in the box (129,53)-(173,67)), the door opener "TUER" (x 132..166, y 77..87) and the start
    button "START" (x 132..166, y 88..98)."""
    s = ['<rect x="0" y="0" width="320" height="160" fill="#080c28"/>',
         # the curved wall with its ribs
         '<rect x="7" y="6" width="306" height="153" fill="url(#cb_wall)"/>',
         '<rect x="7" y="6" width="306" height="153" fill="url(#cb_light)"/>']
    for x, w in ((40, 4), (80, 3), (240, 3), (280, 4)):
        s.append(f'<rect x="{x}" y="6" width="{w}" height="153" fill="#0c1034"/>')
        s.append(f'<rect x="{x}" y="6" width="1" height="153" fill="#4975c3" opacity="0.6"/>')
    for y in range(16, 150, 14):
        for x in (20, 60, 100, 220, 260, 300):
            s.append(f'<circle cx="{x}" cy="{y}" r="0.6" fill="#719edb" opacity="0.6"/>')
    s.append('<path d="M7 6 H313 V16 Q160 4 7 16 Z" fill="#040818"/>')
    s.append('<ellipse cx="160" cy="10" rx="26" ry="3" fill="#dbebfb" opacity="0.85"/>')
    s.append('<ellipse cx="160" cy="10" rx="22" ry="1.6" fill="#fbfbf7"/>')
    # portholes, dark glass with a glint
    for cx in (26, 294):
        s.append(f'<circle cx="{cx}" cy="56" r="13" fill="url(#m_brass)"/>')
        s.append(f'<circle cx="{cx}" cy="56" r="10.5" fill="#041824"/>')
        s.append(f'<circle cx="{cx}" cy="56" r="10.5" fill="url(#m_port)" opacity="0.55"/>')
        s.append(f'<path d="M{cx-6} 50 q4 -4 9 -3" stroke="#c7dff7" stroke-width="1.2" fill="none" opacity="0.7"/>')
        for a in range(0, 360, 45):
            import math
            s.append(f'<circle cx="{f(cx + 11.8*math.cos(math.radians(a)))}" cy="{f(56 + 11.8*math.sin(math.radians(a)))}" r="0.6" fill="#3c2808"/>')
    # the console: an upright panel and a sloping desk in front
    s += ['<path d="M88 34 H232 L238 112 H82 Z" fill="url(#cb_panel)"/>',
          '<path d="M88 34 H232 L233 36 H87 Z" fill="#d3dfeb"/>',
          '<path d="M82 112 H238 L256 130 H64 Z" fill="url(#cb_desk)"/>',
          '<path d="M82 112 H238 L239 113.5 H81 Z" fill="#d3dfeb"/>',
          '<rect x="64" y="130" width="192" height="6" fill="#1c2430"/>',
          # the year display
          '<rect x="124" y="48" width="54" height="24" rx="2" fill="#1c2430"/>',
          '<rect x="125" y="49" width="52" height="22" rx="1.5" fill="url(#m_brass)"/>',
          '<rect x="128" y="52" width="46" height="16" fill="#0c0808"/>',
          '<rect x="129" y="53" width="45" height="15" fill="#280404"/>',
          '<path d="M129 53 h10 l-10 6 Z" fill="#651010" opacity="0.5"/>',
          font.bilingual(font.mini("YEAR", 144, 41, "#1c2430"), font.mini("JAHR", 144, 41, "#1c2430")),
          # the door opener and the start button
          '<rect x="130" y="75.5" width="38" height="24" rx="1.5" fill="#1c2430"/>',
          '<rect x="132.5" y="77.5" width="33" height="9" rx="1.5" fill="url(#cb_green)"/>',
          '<rect x="133.5" y="78" width="31" height="1" fill="#c7db6d"/>',
          font.bilingual(font.mini("DOOR", 142, 80, "#0c200c"), font.mini("TUER", 142, 80, "#0c200c")),
          '<rect x="132.5" y="88.5" width="33" height="9" rx="1.5" fill="url(#cb_red)"/>',
          '<rect x="133.5" y="89" width="31" height="1" fill="#ffaa8e"/>',
          font.mini("START", 139, 91, "#280404"),
          # gauges, lamps and switches left and right
          gauge(106, 52, 8, 1), gauge(214, 52, 8, 2), gauge(104, 80, 5, 3), gauge(216, 80, 5, 4)]
    colors = ["#cb3024", "#e3c71c", "#9ec351", "#5db2be"]
    for i in range(6):
        s.append(f'<circle cx="{113 + i*3.5 if i < 3 else 195 + (i-3)*3.5}" cy="96" r="1.2" fill="{colors[i % 4]}"/>')
    for i in range(5):
        x = 96 + i * 6
        s.append(f'<rect x="{x}" y="100" width="3" height="6" fill="#1c2430"/><rect x="{x+0.5}" y="100.5" width="2" height="2.5" fill="#b2c3d3"/>')
        x = 195 + i * 6
        s.append(f'<rect x="{x}" y="100" width="3" height="6" fill="#1c2430"/><rect x="{x+0.5}" y="103" width="2" height="2.5" fill="#b2c3d3"/>')
    s += ['<rect x="180" y="62" width="30" height="10" fill="#081408"/>',
          '<path d="M181 68 l3 -3 l3 4 l3 -5 l3 6 l3 -3 l3 2 l3 -3 l3 1" stroke="#9ec351" stroke-width="0.7" fill="none"/>',
          '<rect x="110" y="62" width="12" height="10" fill="#1c2430"/>',
          '<rect x="111" y="63" width="3" height="8" fill="#e3c71c"/><rect x="115" y="66" width="3" height="5" fill="#e3c71c"/>',
          '<rect x="119" y="64" width="2" height="7" fill="#e3c71c"/>',
          # levers on the desk
          '<path d="M100 120 l-4 -10" stroke="#1c1c1c" stroke-width="1.4"/><circle cx="96" cy="110" r="2" fill="#cb3024"/>',
          '<path d="M220 120 l4 -10" stroke="#1c1c1c" stroke-width="1.4"/><circle cx="224" cy="110" r="2" fill="#cb3024"/>',
          '<rect x="90" y="118" width="16" height="4" fill="#343c4d"/><rect x="214" y="118" width="16" height="4" fill="#343c4d"/>',
          '<rect x="140" y="116" width="40" height="8" rx="1" fill="#343c4d"/>']
    for k in range(8):
        s.append(f'<rect x="{142 + k*4.7}" y="118" width="3.4" height="4" rx="0.5" fill="#d3dfeb"/>')
    # the pilot's seat in the foreground, seen from behind
    s += ['<rect x="150" y="136" width="20" height="23" fill="#1c2430"/>',
          '<path d="M112 159 Q110 120 126 116 H194 Q210 120 208 159 Z" fill="url(#cb_seat)"/>',
          '<path d="M120 158 Q120 124 130 121 H190 Q200 124 200 158" stroke="#65100c" stroke-width="1" fill="none"/>',
          '<path d="M160 121 V159" stroke="#490808" stroke-width="1"/>',
          '<path d="M126 117 H194" stroke="#f36145" stroke-width="0.8"/>',
          '<path d="M112 159 Q110 120 126 116" stroke="#df4930" stroke-width="0.6" fill="none"/>',
          '<rect x="7" y="150" width="306" height="9" fill="#040818" opacity="0.5"/>']
    return room("".join(s), DEFS + CABIN_DEFS)
