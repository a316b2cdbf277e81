"""The country of 1687 around the house: the landing site in the meadow where the KAV 300
stands (pictures 001 locker shut, 002 locker open and empty, 003 locker open with the spray
can), the young lime tree (004, and 005 with the spray can in its fork), and the crossroads
(131).

Landing site clicks (pixels): locker door shut x 271..306, y 36..80; open x 230..267,
y 36..80; spray can x 291..300, y 43..60; hatch x 233..263, y 38..89.
Old tree clicks: the fork x 268..276, y 52..57; the can in it x 268..276, y 46..57.
"""
import math

from kit import room, blobs, tufts, foliage, stones, rng, f
import machine

DEFS = """<linearGradient id="y_sky" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#3861ae"/><stop offset="0.6" stop-color="#86b2e3"/>
 <stop offset="1" stop-color="#dbebfb"/></linearGradient>
<linearGradient id="y_hills" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#619630"/><stop offset="1" stop-color="#417928"/></linearGradient>
<linearGradient id="y_farhills" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#86b2e3"/><stop offset="1" stop-color="#8ab245"/></linearGradient>
<linearGradient id="y_meadow" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#51862c"/><stop offset="1" stop-color="#75a638"/></linearGradient>
<linearGradient id="y_road" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#a67545"/><stop offset="1" stop-color="#cba269"/></linearGradient>
<linearGradient id="y_trunk" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="#5d381c"/><stop offset="0.35" stop-color="#9a693c"/>
 <stop offset="1" stop-color="#382010"/></linearGradient>
<radialGradient id="y_scorch" cx="0.5" cy="0.5" r="0.5">
 <stop offset="0" stop-color="#2c180c" stop-opacity="0.8"/><stop offset="0.7" stop-color="#513018" stop-opacity="0.45"/>
 <stop offset="1" stop-color="#513018" stop-opacity="0"/></radialGradient>
<linearGradient id="y_steam" x1="0" y1="1" x2="0" y2="0">
 <stop offset="0" stop-color="#fbfbf7" stop-opacity="0.6"/><stop offset="1" stop-color="#fbfbf7" stop-opacity="0"/></linearGradient>
"""

GRASS = ["#24511c", "#417928", "#619630", "#8ab245", "#346920"]


def sky_and_land(seed, horizon=70):
    s = ['<rect x="0" y="0" width="320" height="160" fill="url(#y_sky)"/>',
         '<path d="M30 30 q10 -7 22 -2 q8 -5 15 1 q6 0 8 4 h-45 Z" fill="#fbfbf7" opacity="0.85"/>',
         '<path d="M150 20 q8 -5 18 -2 q6 -3 11 1 q4 0 5 3 h-34 Z" fill="#fbfbf7" opacity="0.75"/>',
         f'<path d="M7 {horizon} Q60 {horizon-14} 120 {horizon-6} Q190 {horizon-18} 250 {horizon-8} Q290 {horizon-12} 313 {horizon-6} V{horizon+20} H7 Z" fill="url(#y_farhills)"/>',
         f'<path d="M7 {horizon+8} Q80 {horizon-4} 150 {horizon+6} Q230 {horizon-2} 313 {horizon+6} V160 H7 Z" fill="url(#y_hills)"/>']
    return "\n".join(s) + "\n"


def landing(state="shut"):
    s = [sky_and_land(601, horizon=62)]
    # the forest edge at the left and a church tower far away
    s.append(foliage(40, 58, 40, 18, 602, n=40, rmin=4, rmax=9, grad="k_leafdark"))
    s.append('<rect x="150" y="44" width="5" height="16" fill="#b2aeaa"/><path d="M149 44 L152.5 34 L156 44 Z" fill="#651010"/>')
    s.append('<rect x="151.5" y="47" width="2" height="3" fill="#383c45"/>')
    s.append('<rect x="140" y="54" width="26" height="7" fill="#cbb279"/><path d="M139 54 L152 49 L167 54 Z" fill="#8a1814"/>')
    # the meadow
    s.append('<path d="M7 92 Q100 84 200 90 Q260 94 313 90 V159 H7 Z" fill="url(#y_meadow)"/>')
    s.append(tufts(7, 90, 313, 158, 603, 900, GRASS, 2, 6))
    s.append(blobs(7, 96, 313, 158, 604, 80, ["#f7ebc7", "#e3c71c", "#ae8ac7", "#fbfbf7"], 0.5, 0.9))
    # a track down to the south, where the tree stands
    s.append('<path d="M120 159 Q140 130 175 112 Q190 104 205 102 L212 104 Q196 110 186 118 Q160 136 150 159 Z" fill="url(#y_road)" opacity="0.85"/>')
    s.append(tufts(120, 104, 212, 158, 605, 120, ["#619630", "#8ab245"], 1.5, 3.5))
    # scorched ring and flattened grass where the machine came down
    s.append('<ellipse cx="258" cy="104" rx="56" ry="10" fill="url(#y_scorch)"/>')
    s.append(machine.capsule(False))
    s.append(machine.locker(state))
    s.append('<path d="M206 104 Q230 110 258 110 Q290 110 313 104" stroke="#2c180c" stroke-width="1" fill="none" opacity="0.5"/>')
    # wisps of steam off the warm machine
    s.append('<path d="M214 40 q-6 -8 0 -16 q5 -6 -1 -14" stroke="url(#y_steam)" stroke-width="3" fill="none"/>')
    s.append('<path d="M290 30 q5 -8 0 -14" stroke="url(#y_steam)" stroke-width="2.4" fill="none" opacity="0.7"/>')
    # a few bushes in the foreground
    s.append(foliage(30, 140, 26, 14, 606, n=26, rmin=4, rmax=8))
    s.append(foliage(300, 150, 18, 10, 607, n=16, rmin=3, rmax=7))
    return room("".join(s), DEFS + machine.DEFS)


def young_tree(can=False):
    """The lime tree of 1687: its trunk divides at the fork (x 268..276, y 52..57), where the
    spray can can be left (x 268..276, y 46..57)."""
    s = ['<g id="baum">',
         '<ellipse cx="272" cy="134" rx="30" ry="4" fill="#143814" opacity="0.5"/>',
         # trunk up to the fork
         '<path d="M262 135 Q266 120 266 95 Q266 70 268 57 L276 57 Q278 70 278 95 Q278 120 284 135 Z" fill="url(#y_trunk)"/>',
         '<path d="M270 130 Q271 100 270 62" stroke="#382010" stroke-width="0.6" fill="none"/>',
         '<path d="M268 120 Q268 96 269 70" stroke="#cba269" stroke-width="0.7" fill="none" opacity="0.6"/>',
         # the two limbs out of the fork
         '<path d="M268 58 Q262 42 248 24 L255 22 Q266 36 272 54 Z" fill="url(#y_trunk)"/>',
         '<path d="M276 58 Q282 42 296 26 L290 23 Q278 38 272 54 Z" fill="url(#y_trunk)"/>',
         '<path d="M262 44 Q256 40 250 42 M284 42 Q292 40 298 43" stroke="#5d381c" stroke-width="1.2" fill="none"/>',
         '<path d="M269 56 Q272 51 275 56" stroke="#201008" stroke-width="1" fill="none"/>',
         '<path d="M252 34 Q240 30 232 34 M290 36 Q300 32 308 36" stroke="#5d381c" stroke-width="1.6" fill="none"/>']
    r = rng(611)
    for _ in range(12):
        x = 266 + r.random() * 12
        y = 62 + r.random() * 66
        s.append(f'<path d="M{f(x)} {f(y)} q0.6 3 0 6" stroke="#382010" stroke-width="0.5" fill="none"/>')
    s.append(foliage(272, 18, 46, 14, 612, n=60, rmin=4, rmax=9, grad="k_leafold"))
    s.append('</g>')
    if can:
        s += ['<g id="dose">',
              '<rect x="268.5" y="46" width="7.5" height="11" rx="1" fill="#cb3024"/>',
              '<rect x="268.5" y="46" width="2.2" height="11" rx="1" fill="#f36145"/>',
              '<rect x="274" y="46" width="2" height="11" fill="#8a1814"/>',
              '<rect x="268.5" y="49" width="7.5" height="4" fill="#e3c71c"/>',
              '<rect x="269.5" y="50.3" width="5.5" height="1" fill="#593c00"/>',
              '<path d="M269 46 Q272.2 43.4 275.5 46 Z" fill="#d3dfeb"/>',
              '<path d="M269 55.5 Q272 58.5 275.5 55.5 L275.5 57.5 L269 57.5 Z" fill="#382010"/>',
              '</g>']
    return "\n".join(s) + "\n"


def old_tree(can=False):
    s = [sky_and_land(621, horizon=74)]
    # far off, the house among its fields
    s.append('<rect x="60" y="60" width="40" height="12" fill="#e7d3a2"/><path d="M56 61 L80 50 L104 61 Z" fill="#8a1814"/>')
    for x in range(63, 98, 6):
        s.append(f'<rect x="{x}" y="63" width="2" height="3" fill="#2c519a"/>')
    s.append('<rect x="62" y="60" width="1" height="12" fill="#452414"/><rect x="98" y="60" width="1" height="12" fill="#452414"/>')
    s.append(foliage(112, 64, 10, 8, 622, n=10, rmin=3, rmax=5, grad="k_leafdark"))
    # fields in stripes
    for i, c in enumerate(["#9ec351", "#c7c38e", "#8ab245", "#b2ae71"]):
        y = 80 + i * 5
        s.append(f'<path d="M7 {y} Q120 {y-4} 230 {y+1} Q280 {y+2} 313 {y} L313 {y+5} Q280 {y+7} 230 {y+6} Q120 {y+1} 7 {y+5} Z" fill="{c}" opacity="0.7"/>')
    # the meadow and a low field wall of piled stones
    s.append('<path d="M7 100 Q150 94 313 102 V159 H7 Z" fill="url(#y_meadow)"/>')
    s.append(tufts(7, 100, 313, 158, 623, 800, GRASS, 2, 6))
    s.append(blobs(7, 104, 313, 158, 624, 70, ["#f7ebc7", "#e3c71c", "#ae8ac7", "#fbfbf7"], 0.5, 0.9))
    s.append(blobs(150, 108, 313, 118, 625, 90, ["#9e9a9e", "#86868e", "#b2aeaa", "#717179"], 1.5, 3.2, squash=0.7))
    s.append(blobs(150, 106, 313, 112, 626, 40, ["#c3beba", "#9e9a9e"], 1.2, 2.4, squash=0.7))
    # the path north, back to the meadow where the machine stands
    s.append('<path d="M110 159 Q120 130 150 112 Q160 106 168 104 L176 105 Q166 110 160 116 Q140 134 140 159 Z" fill="url(#y_road)" opacity="0.85"/>')
    s.append(young_tree(can))
    s.append(foliage(20, 146, 22, 12, 627, n=20, rmin=4, rmax=7))
    return room("".join(s), DEFS)


def crossroads():
    s = [sky_and_land(631, horizon=70)]
    # a windmill on the far hill
    s.append('<path d="M232 62 L236 44 L242 44 L246 62 Z" fill="#cbb279"/><path d="M233 46 L239 38 L245 46 Z" fill="#651010"/>')
    for a in (20, 110, 200, 290):
        dx, dy = 11 * math.cos(math.radians(a)), 11 * math.sin(math.radians(a))
        s.append(f'<line x1="239" y1="44" x2="{f(239+dx)}" y2="{f(44+dy)}" stroke="#452414" stroke-width="1.6"/>')
        s.append(f'<line x1="239" y1="44" x2="{f(239+dx)}" y2="{f(44+dy)}" stroke="#efdfb2" stroke-width="0.6" stroke-dasharray="1 1"/>')
    s.append('<circle cx="239" cy="44" r="1.2" fill="#2c180c"/>')
    s.append(foliage(70, 66, 34, 10, 632, n=28, rmin=3, rmax=7, grad="k_leafdark"))
    s.append(foliage(290, 70, 22, 8, 633, n=18, rmin=3, rmax=6, grad="k_leafdark"))
    # the meadow
    s.append('<path d="M7 90 Q150 84 313 92 V159 H7 Z" fill="url(#y_meadow)"/>')
    s.append(tufts(7, 90, 313, 158, 634, 800, GRASS, 2, 6))
    # the roads: one from west to east, one going north, meeting in front
    s.append('<path d="M7 118 Q80 112 140 116 Q200 112 313 116 L313 130 Q200 126 160 132 Q90 128 7 134 Z" fill="url(#y_road)"/>')
    s.append('<path d="M134 126 Q146 104 156 92 L164 92 Q168 104 186 126 Z" fill="url(#y_road)"/>')
    # where the north road goes: the house among its trees
    s.append(foliage(138, 80, 10, 8, 640, n=10, rmin=3, rmax=5, grad="k_leafdark"))
    s.append('<rect x="148" y="80" width="26" height="11" fill="#e7d3a2"/>')
    s.append('<path d="M145 81 L161 72 L177 81 Z" fill="#8a1814"/>')
    s.append('<path d="M148 85 H174 M154 80 V91 M161 80 V91 M168 80 V91" stroke="#452414" stroke-width="0.8"/>')
    s.append('<rect x="158.5" y="85.5" width="5" height="5.5" fill="#452414"/>')
    s.append('<rect x="167" y="70" width="3" height="6" fill="#aa2018"/>')
    s.append('<path d="M150 92 H172" stroke="#417928" stroke-width="1.5"/>')
    s.append('<path d="M120 159 Q130 140 140 130 L180 130 Q190 140 200 159 Z" fill="url(#y_road)"/>')
    s.append(blobs(7, 114, 313, 158, 635, 160, ["#8a5930", "#be925d", "#794d28", "#d7ae79"], 0.4, 1.0))
    # wheel ruts
    s.append('<path d="M7 125 Q90 119 150 123 Q210 119 313 123" stroke="#794d28" stroke-width="0.8" fill="none"/>')
    s.append('<path d="M7 129 Q90 123 150 127 Q210 123 313 127" stroke="#794d28" stroke-width="0.8" fill="none"/>')
    s.append(tufts(7, 132, 120, 158, 636, 200, GRASS, 2, 6))
    s.append(tufts(200, 132, 313, 158, 637, 200, GRASS, 2, 6))
    # a wayside cross under a small roof, and the signpost
    s += ['<rect x="96" y="78" width="3" height="40" fill="#452414"/>',
          '<rect x="89" y="86" width="17" height="3" fill="#452414"/>',
          '<path d="M86 80 L97.5 72 L109 80 L107 81 L97.5 74.5 L88 81 Z" fill="#5d381c"/>',
          '<rect x="96.4" y="78" width="1" height="40" fill="#8a5930"/>',
          blobs(90, 114, 106, 120, 638, 12, ["#df4930", "#e3c71c", "#fbfbf7"], 0.6, 1.0),
          '<rect x="212" y="82" width="3" height="46" fill="#5d381c"/><rect x="212" y="82" width="1" height="46" fill="#9a693c"/>',
          '<path d="M215 86 H238 L242 89 L238 92 H215 Z" fill="#be925d"/>',
          '<path d="M212 95 H190 L186 98 L190 101 H212 Z" fill="#a67545"/>',
          '<path d="M215 104 H232 L236 107 L232 110 H215 Z" fill="#9a693c"/>']
    for (x1, y, x2) in ((218, 89, 236), (193, 98, 209), (218, 107, 230)):
        s.append(f'<path d="M{x1} {y} H{x2}" stroke="#452414" stroke-width="0.8" stroke-dasharray="2 1"/>')
    s.append('<ellipse cx="213.5" cy="128" rx="7" ry="1.5" fill="#2c180c" opacity="0.5"/>')
    # foreground: a bush and a boulder
    s.append(foliage(34, 148, 28, 12, 639, n=24, rmin=4, rmax=8))
    s.append('<path d="M262 154 Q260 142 272 140 Q286 138 290 148 Q290 156 276 157 Q266 157 262 154 Z" fill="#86868e"/>')
    s.append('<path d="M266 146 Q272 141 282 142 Q276 144 270 148 Z" fill="#b2aeaa"/>')
    return room("".join(s), DEFS)
