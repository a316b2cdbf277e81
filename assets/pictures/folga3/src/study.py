"""The study behind the side door (picture 007 with the letter on the pinboard, 008 without;
both also serve as the old study of 1687), and the letter close up (picture 009, shown
clipped to (12,16)-(170,154)).

Where the room clicks (pixels): letter x 291..301, y 29..34; glass cabinet x 240..287,
y 16..94; treasure map x 62..202, y 15..43; safe x 112..133, y 76..89; bookshelf x 29..224,
y 45..94; pinboard x 288..312, y 21..50.
"""
import math

from kit import room, doc, blobs, rng, f
import font

DEFS = """<linearGradient id="st_wall" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#24511c"/><stop offset="1" stop-color="#143814"/></linearGradient>
<radialGradient id="st_light" cx="0.3" cy="0.25" r="0.8">
 <stop offset="0" stop-color="#ffc792" stop-opacity="0.35"/><stop offset="1" stop-color="#ffc792" stop-opacity="0"/></radialGradient>
<linearGradient id="st_panel" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#5d381c"/><stop offset="1" stop-color="#382010"/></linearGradient>
<linearGradient id="st_floor" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#513018"/><stop offset="1" stop-color="#8a5930"/></linearGradient>
<linearGradient id="st_map" x1="0" y1="0" x2="1" y2="1">
 <stop offset="0" stop-color="#efdfb2"/><stop offset="0.6" stop-color="#dbc38e"/>
 <stop offset="1" stop-color="#aa8e59"/></linearGradient>
<linearGradient id="st_shelf" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#301410"/><stop offset="1" stop-color="#201008"/></linearGradient>
<linearGradient id="st_safe" x1="0" y1="0" x2="1" y2="1">
 <stop offset="0" stop-color="#96a6ba"/><stop offset="0.5" stop-color="#616d82"/>
 <stop offset="1" stop-color="#343c4d"/></linearGradient>
<linearGradient id="st_glass" x1="0" y1="0" x2="1" y2="1">
 <stop offset="0" stop-color="#5db2be" stop-opacity="0.35"/><stop offset="0.5" stop-color="#18596d" stop-opacity="0.25"/>
 <stop offset="1" stop-color="#5db2be" stop-opacity="0.4"/></linearGradient>
<linearGradient id="st_cork" x1="0" y1="0" x2="1" y2="1">
 <stop offset="0" stop-color="#be925d"/><stop offset="1" stop-color="#9a693c"/></linearGradient>
<linearGradient id="st_desk" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#794d28"/><stop offset="1" stop-color="#452414"/></linearGradient>
<radialGradient id="st_flame" cx="0.5" cy="0.5" r="0.5">
 <stop offset="0" stop-color="#ffd351" stop-opacity="0.9"/><stop offset="0.4" stop-color="#fb8e14" stop-opacity="0.35"/>
 <stop offset="1" stop-color="#fb8e14" stop-opacity="0"/></radialGradient>
<linearGradient id="st_paper" x1="0" y1="0" x2="1" y2="1">
 <stop offset="0" stop-color="#f7ebc7"/><stop offset="0.7" stop-color="#efdfb2"/>
 <stop offset="1" stop-color="#dbc38e"/></linearGradient>
"""

BOOKS = ["#8a1814", "#65100c", "#24511c", "#2c5d20", "#182461", "#20347d", "#82591c", "#5d4114",
         "#4d201c", "#794d9a", "#513018", "#aa2018", "#343818"]


def treasure_map():
    """A framed sea chart: two coasts, an island with a cross, a dotted route, a rose."""
    s = ['<rect x="61" y="14" width="143" height="31" fill="#5d4114"/>',
         '<rect x="61" y="14" width="143" height="1" fill="#d7b249"/>',
         '<rect x="62" y="15" width="141" height="29" fill="#a27928"/>',
         '<rect x="64" y="17" width="137" height="25" fill="url(#st_map)"/>',
         # sea tint and coasts
         '<rect x="64" y="17" width="137" height="25" fill="#5db2be" opacity="0.18"/>',
         '<path d="M64 17 H92 Q86 22 90 27 Q84 32 88 37 Q80 40 76 42 H64 Z" fill="#cba269"/>',
         '<path d="M64 17 H92 Q86 22 90 27 Q84 32 88 37 Q80 40 76 42" fill="none" stroke="#6d4520" stroke-width="0.6"/>',
         '<path d="M201 17 H176 Q180 23 175 27 Q182 33 178 42 H201 Z" fill="#cba269"/>',
         '<path d="M176 17 Q180 23 175 27 Q182 33 178 42" fill="none" stroke="#6d4520" stroke-width="0.6"/>',
         '<path d="M125 26 q6 -4 13 -1 q5 3 2 7 q-6 4 -13 1 q-5 -3 -2 -7 Z" fill="#cba269" stroke="#6d4520" stroke-width="0.6"/>',
         '<path d="M130 27 l2 2 M132 27 l-2 2" stroke="#aa2018" stroke-width="0.9"/>',
         '<path d="M90 30 Q105 22 118 29 Q122 31 127 29" fill="none" stroke="#aa2018" stroke-width="0.6" stroke-dasharray="1 1"/>',
         # mountains and trees on the coasts
         '<path d="M68 24 l2 -3 l2 3 M72 30 l2 -3 l2 3 M184 22 l2 -3 l2 3" stroke="#6d4520" stroke-width="0.5" fill="none"/>',
         '<circle cx="190" cy="33" r="1" fill="#417928"/><circle cx="186" cy="37" r="1" fill="#417928"/>',
         # a compass rose and a little ship
         '<circle cx="158" cy="35" r="3" fill="none" stroke="#6d4520" stroke-width="0.5"/>',
         '<path d="M158 31 L158.8 35 L158 39 L157.2 35 Z M154 35 L158 34.3 L162 35 L158 35.7 Z" fill="#6d4520"/>',
         '<path d="M106 35 h6 l-1 2 h-4 Z" fill="#5d381c"/><path d="M109 35 v-4 l2.5 3 Z" fill="#f7ebc7"/>',
         '<path d="M146 21 q2 -2 4 0 q2 -2 4 0" stroke="#206d82" stroke-width="0.5" fill="none"/>',
         # foxed corners
         '<path d="M64 17 l5 0 l-5 4 Z" fill="#96794d" opacity="0.5"/>',
         '<path d="M201 42 l-5 0 l5 -4 Z" fill="#96794d" opacity="0.5"/>']
    return "\n".join(s) + "\n"


def bookshelf():
    r = rng(201)
    s = ['<rect x="28" y="44" width="198" height="52" fill="#451c18"/>',
         '<rect x="28" y="44" width="198" height="1.2" fill="#a67545"/>',
         '<rect x="30" y="46" width="194" height="48" fill="url(#st_shelf)"/>']
    rows = [(47, 57), (59, 69), (71, 81), (83, 93)]
    for top, bottom in rows:
        x = 30.5
        while x < 223:
            if 110 <= x <= 135 and top >= 71:
                x = 136
                continue
            bw = 2 + r.random() * 2.5
            if x + bw > 223.5:
                break
            h = (bottom - top) * (0.7 + r.random() * 0.3)
            c = r.choice(BOOKS)
            lean = r.random() < 0.06
            y = bottom - h
            if lean:
                s.append(f'<rect x="{f(x)}" y="{f(y)}" width="{f(bw)}" height="{f(h)}" fill="{c}" '
                         f'transform="rotate(12 {f(x+bw)} {bottom})"/>')
                x += bw + 2
                continue
            s.append(f'<rect x="{f(x)}" y="{f(y)}" width="{f(bw)}" height="{f(h)}" fill="{c}"/>')
            s.append(f'<rect x="{f(x+0.3)}" y="{f(y)}" width="0.6" height="{f(h)}" fill="#ffdfaa" opacity="0.25"/>')
            if r.random() < 0.6:
                s.append(f'<rect x="{f(x)}" y="{f(y+h*0.2)}" width="{f(bw)}" height="0.7" fill="#d7b249" opacity="0.8"/>')
            if r.random() < 0.3:
                s.append(f'<rect x="{f(x)}" y="{f(y+h*0.7)}" width="{f(bw)}" height="0.6" fill="#d7b249" opacity="0.6"/>')
            x += bw + 0.3
            if r.random() < 0.04:
                x += 3
        s.append(f'<rect x="29" y="{bottom}" width="196" height="2" fill="#6d4520"/>')
        s.append(f'<rect x="29" y="{bottom}" width="196" height="0.6" fill="#a67545"/>')
    for x in (28, 108, 136, 223):
        s.append(f'<rect x="{x}" y="44" width="3" height="52" fill="#5d381c"/>')
        s.append(f'<rect x="{x}" y="44" width="0.8" height="52" fill="#8a5930"/>')
    # the safe set into the shelf (x 112..133, y 76..89)
    s += ['<rect x="111" y="71" width="25" height="23" fill="#160a06"/>',
          '<rect x="112" y="75" width="22" height="16" rx="1" fill="url(#st_safe)"/>',
          '<rect x="112" y="75" width="22" height="16" rx="1" fill="none" stroke="#1c2430" stroke-width="0.8"/>',
          '<rect x="114" y="77" width="18" height="12" fill="none" stroke="#343c4d" stroke-width="0.6"/>',
          '<circle cx="120" cy="83" r="3.3" fill="#343c4d"/>',
          '<circle cx="120" cy="83" r="2.6" fill="#b2c3d3"/>',
          '<circle cx="120" cy="83" r="1.2" fill="#495565"/>',
          '<line x1="120" y1="80.5" x2="120" y2="81.6" stroke="#1c2430" stroke-width="0.5"/>',
          '<rect x="126" y="81" width="4" height="4" rx="0.6" fill="#d3dfeb"/>',
          '<rect x="127.5" y="79.5" width="1" height="7" fill="#798a9e"/>',
          '<rect x="113" y="76" width="20" height="0.8" fill="#d3dfeb" opacity="0.7"/>',
          '<rect x="113" y="90" width="21" height="1" fill="#1c2430"/>']
    return "\n".join(s) + "\n"


def vitrine():
    s = ['<rect x="239" y="15" width="50" height="80" fill="#451c18"/>',
         '<rect x="239" y="15" width="50" height="3" fill="#8a5930"/>',
         '<rect x="237" y="13" width="54" height="3" fill="#5d381c"/><rect x="237" y="13" width="54" height="0.8" fill="#be925d"/>',
         '<rect x="242" y="19" width="44" height="66" fill="#201008"/>',
         '<rect x="242" y="19" width="44" height="66" fill="#451c18" opacity="0.5"/>']
    for y in (41, 63):
        s.append(f'<rect x="242" y="{y}" width="44" height="1.6" fill="#b2c3d3" opacity="0.7"/>')
    # a globe
    s += ['<circle cx="252" cy="33" r="6" fill="#288296"/>',
          '<path d="M248 30 q3 -2 5 1 q-1 3 -4 3 Z M253 35 q3 -1 4 2 q-2 2 -4 0 Z" fill="#9ec351"/>',
          '<circle cx="250" cy="31" r="2" fill="#79c7d3" opacity="0.6"/>',
          '<path d="M245 33 A7 7 0 0 1 259 33" stroke="#d7b249" stroke-width="0.8" fill="none"/>',
          '<rect x="251" y="39" width="2" height="2" fill="#a27928"/><rect x="248" y="40" width="8" height="1.2" fill="#82591c"/>',
          # an hourglass
          '<rect x="265" y="28" width="8" height="1.4" fill="#82591c"/><rect x="265" y="39.6" width="8" height="1.4" fill="#82591c"/>',
          '<path d="M266 29.4 L272 29.4 L269.5 34.5 L272 39.6 L266 39.6 L268.5 34.5 Z" fill="#c7dff7" opacity="0.6"/>',
          '<path d="M267.2 31 L270.8 31 L269 34 Z M267 39.4 L271 39.4 L269 36.6 Z" fill="#e3c71c"/>',
          '<line x1="276" y1="27" x2="276" y2="41" stroke="#d7b249" stroke-width="0.6"/>',
          # a brass telescope and a skull
          '<path d="M246 60 L266 53 L267 55.5 L247 62.5 Z" fill="#be9634"/>',
          '<path d="M246 60 L256 56.5 L256.6 58.8 L246.7 62.3 Z" fill="#d7b249"/>',
          '<rect x="264" y="52" width="3" height="4.5" fill="#82591c" transform="rotate(-19 265 54)"/>',
          '<path d="M273 62 q0 -8 6 -8 q6 0 6 7 v2 h-12 Z" fill="#e3dfd7"/>',
          '<circle cx="276.6" cy="58.5" r="1.4" fill="#2c2c2c"/><circle cx="281.4" cy="58.5" r="1.4" fill="#2c2c2c"/>',
          '<rect x="278.4" y="60.5" width="1.2" height="1.2" fill="#4d4d4d"/>',
          '<path d="M275 63 h8 v2 h-8 Z" fill="#c3beba"/>',
          # a ship model on the lowest shelf
          '<path d="M248 79 h30 l-4 5 h-22 Z" fill="#6d4520"/>',
          '<line x1="258" y1="79" x2="258" y2="66" stroke="#5d381c" stroke-width="0.8"/>',
          '<line x1="268" y1="79" x2="268" y2="68" stroke="#5d381c" stroke-width="0.8"/>',
          '<path d="M253 76 Q258 72 253 67 H263 Q259 72 263 76 Z" fill="#f7ebc7"/>',
          '<path d="M264 77 Q268 74 264 69 H272 Q269 74 272 77 Z" fill="#efdfb2"/>',
          '<path d="M258 66 l4 1 l-4 1 Z" fill="#aa2018"/>',
          # the glass, with its reflections and the frame bars
          '<rect x="242" y="19" width="44" height="66" fill="url(#st_glass)"/>',
          '<path d="M246 19 L252 19 L244 36 L242 36 L242 28 Z" fill="#c7dff7" opacity="0.35"/>',
          '<path d="M272 50 L278 50 L266 78 L262 78 Z" fill="#c7dff7" opacity="0.2"/>',
          '<rect x="263.4" y="19" width="1.3" height="66" fill="#5d381c"/>',
          '<rect x="242" y="19" width="44" height="66" fill="none" stroke="#5d381c" stroke-width="1.4"/>',
          '<circle cx="262" cy="52" r="0.9" fill="#d7b249"/><circle cx="266" cy="52" r="0.9" fill="#d7b249"/>',
          # base and feet
          '<rect x="239" y="85" width="50" height="7" fill="#5d381c"/><rect x="239" y="85" width="50" height="1" fill="#a67545"/>',
          '<rect x="241" y="92" width="4" height="3" fill="#382010"/><rect x="283" y="92" width="4" height="3" fill="#382010"/>']
    return "\n".join(s) + "\n"


def pinboard(letter=True):
    s = ['<rect x="288" y="21" width="25" height="30" fill="#5d381c"/>',
         '<rect x="288" y="21" width="25" height="1" fill="#a67545"/>',
         '<rect x="290" y="23" width="23" height="26" fill="url(#st_cork)"/>',
         blobs(290, 23, 313, 49, 202, 40, ["#a67545", "#cba269", "#8a5930"], 0.3, 0.6),
         # a note, a sketch of the machine and a calendar sheet
         '<rect x="303" y="36" width="8" height="10" fill="#efdfb2" transform="rotate(6 307 41)"/>',
         '<line x1="304" y1="39" x2="310" y2="39.6" stroke="#6d5530" stroke-width="0.5"/>',
         '<line x1="304" y1="41" x2="309" y2="41.5" stroke="#6d5530" stroke-width="0.5"/>',
         '<line x1="304" y1="43" x2="310" y2="43.6" stroke="#6d5530" stroke-width="0.5"/>',
         '<circle cx="307" cy="37" r="0.9" fill="#20347d"/>',
         '<rect x="292" y="38" width="9" height="8" fill="#dbebfb" transform="rotate(-5 296 42)"/>',
         '<path d="M294 44 q2 -5 5 0" stroke="#2c519a" stroke-width="0.5" fill="none"/>',
         '<circle cx="296.5" cy="39" r="0.9" fill="#aa2018"/>',
         '<rect x="304" y="25" width="7" height="8" fill="#c3beba"/>',
         '<rect x="304" y="25" width="7" height="2" fill="#aa2018"/>',
         '<circle cx="307.5" cy="25.5" r="0.8" fill="#ebcb6d"/>']
    if letter:
        # the letter: a folded sheet with a red seal, pinned (x 291..301, y 29..34)
        s += ['<g id="brief">',
              '<rect x="291" y="28.6" width="11" height="6.4" fill="#2c180c" opacity="0.35" transform="translate(0.8 0.8)"/>',
              '<rect x="291" y="28.6" width="11" height="6.4" fill="#f7ebc7"/>',
              '<path d="M291 28.6 L296.5 32 L302 28.6" stroke="#aa8e59" stroke-width="0.5" fill="none"/>',
              '<rect x="291" y="34.4" width="11" height="0.6" fill="#cbb279"/>',
              '<circle cx="296.5" cy="32.3" r="1.2" fill="#aa2018"/>',
              '<circle cx="296.2" cy="32" r="0.5" fill="#f36145"/>',
              '<circle cx="292.4" cy="29.2" r="0.8" fill="#d7b249"/>',
              '</g>']
    else:
        s += ['<circle cx="292.4" cy="29.2" r="0.8" fill="#d7b249"/>',
              '<rect x="291.5" y="29" width="10" height="5.5" fill="#cba269" opacity="0.45"/>']
    return "\n".join(s) + "\n"


def scene(letter=True):
    s = []
    # the walls: green damask above a panelled wainscot, lit from the left
    s.append('<rect x="0" y="0" width="320" height="100" fill="url(#st_wall)"/>')
    r = rng(203)
    for y in range(10, 96, 8):
        for x in range(8 + (y // 8 % 2) * 6, 314, 12):
            s.append(f'<path d="M{x} {y-2.5} q2 2.5 0 5 q-2 -2.5 0 -5 Z" fill="#346920" opacity="0.55"/>')
    s.append('<rect x="0" y="0" width="320" height="100" fill="url(#st_light)"/>')
    s.append('<rect x="7" y="6" width="306" height="5" fill="#5d381c"/><rect x="7" y="10" width="306" height="1" fill="#a67545"/>')
    s.append('<rect x="7" y="11" width="306" height="2" fill="#102c10" opacity="0.7"/>')
    s.append('<rect x="7" y="94" width="306" height="14" fill="url(#st_panel)"/>')
    s.append('<rect x="7" y="94" width="306" height="1.2" fill="#8a5930"/>')
    for x in range(10, 312, 30):
        s.append(f'<rect x="{x}" y="97" width="26" height="8" fill="none" stroke="#281010" stroke-width="0.7"/>')
        s.append(f'<rect x="{x+0.7}" y="97.7" width="25" height="0.6" fill="#794d28" opacity="0.8"/>')
    s.append(treasure_map())
    s.append(bookshelf())
    s.append(vitrine())
    s.append(pinboard(letter))
    # a portrait between the map and the cabinet
    s.append('<rect x="212" y="17" width="20" height="24" fill="#a27928"/><rect x="214" y="19" width="16" height="20" fill="#3c1814"/>')
    s.append('<ellipse cx="222" cy="27" rx="3.6" ry="4.4" fill="#db9e75"/>')
    s.append('<path d="M215 39 q7 -9 14 0 Z" fill="#20347d"/><path d="M218.4 24 q3.6 -5 7.2 0 q-3.6 -2 -7.2 0 Z" fill="#e3dfd7"/>')
    s.append('<rect x="212" y="17" width="20" height="0.8" fill="#ebcb6d"/>')
    # the floor: boards and a red rug with a border
    s.append('<rect x="7" y="108" width="306" height="51" fill="url(#st_floor)"/>')
    for k in range(-8, 9):
        s.append(f'<line x1="{f(160 + k*16)}" y1="108" x2="{f(160 + k*40)}" y2="159" stroke="#382010" stroke-width="0.6"/>')
    s.append('<rect x="7" y="108" width="306" height="2" fill="#201008" opacity="0.6"/>')
    s.append('<path d="M70 116 H250 L276 156 H44 Z" fill="#8a1814"/>')
    s.append('<path d="M75 118.5 H245 L268 153.5 H52 Z" fill="none" stroke="#d7b249" stroke-width="1"/>')
    s.append('<path d="M80 121 H240 L260 151 H60 Z" fill="none" stroke="#3c1814" stroke-width="1.4"/>')
    s.append('<path d="M160 126 l24 10 l-24 10 l-24 -10 Z" fill="#20347d" opacity="0.7"/>')
    s.append('<path d="M160 130 l14 6 l-14 6 l-14 -6 Z" fill="#d7b249" opacity="0.6"/>')
    for x in range(72, 250, 4):
        s.append(f'<line x1="{x}" y1="115" x2="{x}" y2="116" stroke="#e3dfd7" stroke-width="0.6"/>')
    # the writing desk in the left foreground, with a candle, an inkwell and a quill
    s.append('<ellipse cx="60" cy="156" rx="50" ry="4" fill="#140c04" opacity="0.6"/>')
    s.append('<path d="M14 126 H108 L112 134 H10 Z" fill="url(#st_desk)"/>')
    s.append('<path d="M14 126 H108 L109 127.5 H13 Z" fill="#be925d"/>')
    s.append('<rect x="10" y="134" width="102" height="4" fill="#382010"/>')
    s.append('<rect x="14" y="138" width="5" height="21" fill="#452414"/><rect x="103" y="138" width="5" height="21" fill="#301410"/>')
    s.append('<rect x="22" y="138" width="34" height="10" fill="#5d381c"/><rect x="38" y="142" width="3" height="1.5" fill="#d7b249"/>')
    s.append('<path d="M40 124 h20 l3 4 h-22 Z" fill="#efdfb2"/>')
    s.append('<path d="M44 125.2 h13 M44 126.4 h11" stroke="#96794d" stroke-width="0.4"/>')
    s.append('<rect x="70" y="121" width="6" height="5" rx="1" fill="#182461"/><rect x="71" y="120" width="4" height="1.5" fill="#0c0c0c"/>')
    s.append('<path d="M73 121 Q78 110 86 104 Q80 112 74 121 Z" fill="#f7ebc7"/>')
    s.append('<rect x="26" y="123.5" width="10" height="2.4" rx="1" fill="#be9634"/>')
    s.append('<rect x="29.5" y="112" width="3" height="12" fill="#f7ebc7"/>')
    s.append('<circle cx="31" cy="108" r="12" fill="url(#st_flame)"/>')
    s.append('<path d="M31 106 q-1.6 2.6 0 5 q1.6 -2.4 0 -5 Z" fill="#ffd351"/>')
    s.append('<line x1="31" y1="110.5" x2="31" y2="112" stroke="#2c2c2c" stroke-width="0.5"/>')
    return "".join(s)


def picture(letter=True):
    return room(scene(letter), DEFS)


LETTER_LINES = [
    "Werter Freund!",
    "",
    "Endlich lade ich Sie",
    "zu mir nach Velma-",
    "stein ein. Wer Ihnen",
    "diesen Brief bringt,",
    "ist mein Patenkind.",
    "Seien Sie freundlich",
    "zu ihm!",
    "",
    "In Freundschaft,",
    "Ihr Konrad A. Velm",
]

# The same letter in the English edition.
LETTER_LINES_EN = [
    "Dear friend!",
    "",
    "At long last I invite",
    "you to visit me at",
    "Velmastein. Whoever",
    "brings you this",
    "letter is my godchild.",
    "Do be kind to the",
    "young one!",
    "",
    "Yours in friendship,",
    "Konrad A. Velm",
]


def letter_text(heading, lines):
    s = [font.text(heading, 92 - font.width(heading) * 2 // 2 - 2, 24, "#8a1814", scale=2)]
    y = 47
    for line in lines:
        if line:
            s.append(font.text(line, 24, y, "#301410", slant=0.17))
        y += 9 if line else 4
    return "".join(s)


def letter_picture():
    """The letter close up on the desk: written in brown ink, the heading in red, a seal."""
    s = ['<rect x="0" y="0" width="320" height="200" fill="#0c0808"/>',
         # the desk under the letter
         '<rect x="0" y="0" width="320" height="200" fill="url(#st_desk)"/>']
    for y in range(6, 200, 9):
        s.append(f'<path d="M0 {y} Q80 {y+3} 160 {y} T320 {y}" stroke="#452414" stroke-width="0.7" fill="none" opacity="0.7"/>')
    s += ['<path d="M15 20 L169 17 L170 153 L13 155 Z" fill="#2c180c" opacity="0.5" transform="translate(2 2)"/>',
          '<path d="M15 19 L168 17 L169 152 L13 154 Z" fill="url(#st_paper)"/>',
          # folds of the sheet
          '<path d="M14 64 L168.5 62" stroke="#cbb279" stroke-width="0.8"/>',
          '<path d="M14 109 L169 107" stroke="#cbb279" stroke-width="0.8"/>',
          '<path d="M14 65 L168.5 63" stroke="#fbfbf7" stroke-width="0.5" opacity="0.6"/>',
          '<path d="M15 19 l8 0 l-8 6 Z" fill="#dbc38e"/>',
          blobs(16, 22, 166, 150, 204, 22, ["#dbc38e", "#cbb279"], 1, 3, opacity=0.35)]
    s.append('<path d="M40 41 Q92 44 146 40" stroke="#8a1814" stroke-width="0.8" fill="none"/>')
    s.append(font.bilingual(letter_text("Invitation", LETTER_LINES_EN),
                            letter_text("Einladung", LETTER_LINES)))
    # the seal at the bottom right
    s += ['<circle cx="150" cy="140" r="7" fill="#8a1814"/>',
          '<circle cx="150" cy="140" r="5" fill="none" stroke="#cb3024" stroke-width="0.8"/>',
          '<path d="M147 143 L150 136 L153 143 Z" fill="none" stroke="#490808" stroke-width="0.9"/>',
          '<rect x="149" y="138.5" width="2" height="2" fill="#490808"/>',
          '<circle cx="147.5" cy="137.5" r="1" fill="#f36145" opacity="0.8"/>',
          '<path d="M146 146 l-2 4 l3 -1 Z M154 146 l2 4 l-3 -1 Z" fill="#8a1814"/>']
    return doc("".join(s), DEFS, note="shown clipped to (12,16)-(170,154)")
