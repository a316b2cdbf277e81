"""The console of the KAV 300 (picture 010), and the same console with every control pressed
(picture 011, shown one control's rectangle at a time for the pressed look).

The machine types its texts onto the screen (x 35..280, y 20..98) and the target years into
the date window (x 230..262, y 110..138); both are left as plain dark glass.
Controls (pixels): power button x 280..292, y 106..136 in the switch strip (280,13)-(291,150);
menu line 1 x 51..217, y 119..129, pressed look (45,118)-(220,130); menu line 2 x 51..217,
y 131..141, pressed look (45,130)-(220,145).
"""
from kit import room, blobs, rng, f
import font

DEFS = """<linearGradient id="co_steel" x1="0" y1="0" x2="0.3" y2="1">
 <stop offset="0" stop-color="#798a9e"/><stop offset="0.5" stop-color="#616d82"/>
 <stop offset="1" stop-color="#495565"/></linearGradient>
<linearGradient id="co_bezel" x1="0" y1="0" x2="1" y2="1">
 <stop offset="0" stop-color="#343c4d"/><stop offset="1" stop-color="#1c2430"/></linearGradient>
<linearGradient id="co_glass" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#0c102c"/><stop offset="1" stop-color="#080c20"/></linearGradient>
<linearGradient id="co_key" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#96a6ba"/><stop offset="1" stop-color="#616d82"/></linearGradient>
<linearGradient id="co_keydown" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#343c4d"/><stop offset="1" stop-color="#495565"/></linearGradient>
<linearGradient id="co_strip" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="#1c2430"/><stop offset="0.5" stop-color="#343c4d"/>
 <stop offset="1" stop-color="#1c2430"/></linearGradient>
<radialGradient id="co_red" cx="0.4" cy="0.35" r="0.6">
 <stop offset="0" stop-color="#f78669"/><stop offset="0.5" stop-color="#cb3024"/>
 <stop offset="1" stop-color="#65100c"/></radialGradient>
<radialGradient id="co_reddown" cx="0.55" cy="0.6" r="0.6">
 <stop offset="0" stop-color="#aa2018"/><stop offset="0.6" stop-color="#65100c"/>
 <stop offset="1" stop-color="#280404"/></radialGradient>
"""


def menu_key(x1, y1, x2, y2, label, label_en, pressed):
    w, h = x2 - x1, y2 - y1
    d = 1 if pressed else 0
    s = [f'<rect x="{x1-1}" y="{y1-1}" width="{w+2}" height="{h+2}" rx="1.5" fill="#0c0c0c"/>']
    if not pressed:
        s += [f'<rect x="{x1}" y="{y1}" width="{w}" height="{h}" rx="1.2" fill="url(#co_key)"/>',
              f'<rect x="{x1+1}" y="{y1}" width="{w-2}" height="1" fill="#d3dfeb"/>',
              f'<rect x="{x1}" y="{y2-1}" width="{w}" height="1" fill="#343c4d"/>',
              f'<rect x="{x1+3}" y="{y1+2}" width="4" height="{h-4}" fill="#9ec351"/>']
    else:
        s += [f'<rect x="{x1}" y="{y1}" width="{w}" height="{h}" rx="1.2" fill="url(#co_keydown)"/>',
              f'<rect x="{x1}" y="{y1}" width="{w}" height="1.4" fill="#1c2430"/>',
              f'<rect x="{x1}" y="{y1}" width="1.4" height="{h}" fill="#1c2430"/>',
              f'<rect x="{x1+4}" y="{y1+3}" width="4" height="{h-4}" fill="#b2cf61"/>',
              f'<rect x="{x1+3}" y="{y1+2}" width="6" height="{h-2}" fill="#b2cf61" opacity="0.3"/>']
    ty = y1 + (h - 7) // 2 + d
    ink = "#1c2430" if not pressed else "#0c1034"
    s.append(font.bilingual(font.text(label_en, x1 + 12 + d, ty, ink),
                            font.text(label, x1 + 12 + d, ty, ink)))
    return "\n".join(s) + "\n"


def strip(pressed):
    """The switch strip at the right: a column of lamps and the red power button."""
    s = ['<rect x="279" y="12" width="14" height="140" rx="1.5" fill="#0c0c0c"/>',
         '<rect x="280" y="13" width="12" height="138" fill="url(#co_strip)"/>']
    lit = ["#9ec351", "#9ec351", "#9ec351", "#e3c71c", "#e3c71c", "#df4930", "#df4930"]
    for i, c in enumerate(lit):
        y = 20 + i * 11
        if pressed:
            c = "#343818"
        s.append(f'<rect x="283" y="{y}" width="6" height="7" rx="1" fill="#0c0c0c"/>')
        s.append(f'<rect x="284" y="{y+1}" width="4" height="5" rx="0.8" fill="{c}"/>')
        if not pressed:
            s.append(f'<rect x="284.5" y="{y+1.5}" width="1.5" height="1.5" fill="#fbfbf7" opacity="0.6"/>')
    ink = "#b2c3d3" if not pressed else "#616d82"
    s.append(font.bilingual(font.mini("OFF", 280, 100, ink), font.mini("AUS", 280, 100, ink)))
    s.append('<rect x="280.5" y="107" width="11" height="29" rx="2" fill="#0c0c0c"/>')
    if not pressed:
        s += ['<rect x="281.5" y="108" width="9" height="26" rx="2" fill="url(#co_red)"/>',
              '<rect x="282.5" y="108.5" width="7" height="1.2" rx="0.6" fill="#ffaa8e"/>',
              '<circle cx="286" cy="121" r="2.6" fill="none" stroke="#fbe796" stroke-width="0.8"/>',
              '<rect x="285.6" y="117" width="0.9" height="4" fill="#fbe796"/>',
              '<rect x="281.5" y="133" width="9" height="2" fill="#490808"/>']
    else:
        s += ['<rect x="281.5" y="109" width="9" height="26" rx="2" fill="url(#co_reddown)"/>',
              '<rect x="281.5" y="109" width="9" height="1.4" fill="#0c0c0c"/>',
              '<circle cx="286.4" cy="122" r="2.6" fill="none" stroke="#a27928" stroke-width="0.8"/>',
              '<rect x="286" y="118" width="0.9" height="4" fill="#a27928"/>']
    for y in range(140, 150, 3):
        s.append(f'<rect x="282" y="{y}" width="8" height="1.2" fill="#0c0c0c"/>')
    if pressed:
        s.append('<rect x="280" y="13" width="12" height="138" fill="#0c0c0c" opacity="0.25"/>')
    return "\n".join(s) + "\n"


def scene(pressed=False):
    s = ['<rect x="0" y="0" width="320" height="160" fill="#343c4d"/>',
         '<rect x="7" y="6" width="306" height="153" fill="url(#co_steel)"/>',
         blobs(7, 6, 313, 159, 501, 260, ["#96a6ba", "#495565"], 0.3, 0.9, opacity=0.35)]
    for (x, y) in ((10, 9), (309, 9), (10, 155), (309, 155), (160, 155)):
        s.append(f'<circle cx="{x}" cy="{y}" r="1.4" fill="#343c4d"/><circle cx="{x-0.4}" cy="{y-0.4}" r="0.6" fill="#b2c3d3"/>')
    # the screen: a deep bezel and plain dark glass for the machine's texts
    s += ['<rect x="13" y="8" width="268" height="98" rx="3" fill="url(#co_bezel)"/>',
          '<rect x="13" y="8" width="268" height="1" fill="#96a6ba"/>',
          '<rect x="13" y="105" width="268" height="1" fill="#96a6ba" opacity="0.6"/>',
          '<rect x="18" y="12" width="261" height="90" rx="2" fill="#040818"/>',
          '<rect x="19" y="12.5" width="260" height="89" rx="2" fill="url(#co_glass)"/>',
          # a glint in the corner, clear of the lines of text
          '<path d="M21 14 h10 l-10 4 Z" fill="#283c8e" opacity="0.8"/>',
          '<path d="M21 99 h6 v1.5 h-6 Z" fill="#101845"/>']
    # the speaker grille at the left below the screen
    for y in range(112, 150, 3):
        s.append(f'<rect x="14" y="{y}" width="24" height="1.6" rx="0.8" fill="#1c2430"/>')
        s.append(f'<rect x="14" y="{y+1.6}" width="24" height="0.6" fill="#96a6ba" opacity="0.6"/>')
    # the menu panel with its two keys
    s += ['<rect x="43" y="115" width="180" height="33" rx="2" fill="#343c4d"/>',
          '<rect x="43" y="147" width="180" height="1" fill="#96a6ba"/>']
    s.append(menu_key(47, 119, 219, 129, "1  WARNHINWEISE", "1  WARNINGS", pressed))
    s.append(menu_key(47, 132, 219, 144, "2  ZIELDATUM WAEHLEN", "2  CHOOSE TARGET DATE", pressed))
    # the date window for the target years
    s += ['<rect x="225" y="105" width="53" height="37" rx="2" fill="url(#co_bezel)"/>',
          '<rect x="225" y="141" width="53" height="1" fill="#96a6ba" opacity="0.6"/>',
          '<rect x="227" y="107" width="49" height="33" fill="#040818"/>',
          '<rect x="227.5" y="107.5" width="48" height="32" fill="url(#co_glass)"/>',
          font.bilingual(font.mini("TARGET YEAR", 230, 145, "#1c2430"),
                         font.mini("ZIELJAHR", 236, 145, "#1c2430"))]
    # the name plate
    s += ['<rect x="96" y="150" width="62" height="8" fill="#a27928"/>',
          '<rect x="97" y="151" width="60" height="6" fill="#d7b249"/>',
          font.bilingual(font.mini("KAV 300 TIME", 104, 152, "#3c2808"),
                         font.mini("KAV 300 ZEIT", 104, 152, "#3c2808"))]
    s.append(strip(pressed))
    # the side panel at the right with a key switch
    s += ['<rect x="295" y="20" width="14" height="14" rx="7" fill="#343c4d"/>',
          '<circle cx="302" cy="27" r="5" fill="#b2c3d3"/><rect x="301.3" y="23.5" width="1.4" height="7" fill="#343c4d"/>',
          '<rect x="296" y="40" width="12" height="40" fill="#1c2430"/>']
    for y in range(42, 80, 4):
        s.append(f'<rect x="297" y="{y}" width="10" height="2" fill="#495565"/>')
    return "".join(s)


def picture(pressed=False):
    return room(scene(pressed), DEFS)
