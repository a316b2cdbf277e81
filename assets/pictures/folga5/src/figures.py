"""The figures drawn over the tower entrance: the knocker's spirit (who answers the knock)
with his speech bubble, and the apparition that haunts the entrance while the letter is
not delivered. Vector shapes; the scene under them is canvas, so they change nothing
around themselves.
"""
from kit import C

DEFS = f"""<radialGradient id="sp_face" cx="0.4" cy="0.35" r="0.7">
 <stop offset="0" stop-color="{C('steel', 7)}"/><stop offset="0.55" stop-color="{C('steel', 5)}"/>
 <stop offset="1" stop-color="{C('steel', 3)}"/></radialGradient>
<linearGradient id="sp_cloak" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="{C('violet', 4)}"/><stop offset="0.55" stop-color="{C('violet', 3)}"/>
 <stop offset="1" stop-color="{C('violet', 2)}" stop-opacity="0"/></linearGradient>
<linearGradient id="sp_cloak_lit" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="{C('violet', 5)}" stop-opacity="0.9"/><stop offset="1" stop-color="{C('violet', 3)}" stop-opacity="0"/></linearGradient>
<linearGradient id="sp_beard" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="{C('grey', 16)}"/><stop offset="1" stop-color="{C('grey', 10)}"/></linearGradient>
<radialGradient id="sp_eye" cx="0.5" cy="0.5" r="0.5">
 <stop offset="0" stop-color="{C('fire', 8)}"/><stop offset="0.5" stop-color="{C('red', 8)}"/>
 <stop offset="1" stop-color="{C('red', 4)}"/></radialGradient>
<radialGradient id="sp_glow" cx="0.5" cy="0.5" r="0.5">
 <stop offset="0" stop-color="{C('violet', 7)}" stop-opacity="0.45"/>
 <stop offset="1" stop-color="{C('violet', 4)}" stop-opacity="0"/></radialGradient>
<linearGradient id="gh_body" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="{C('sky', 12)}" stop-opacity="0.92"/><stop offset="0.6" stop-color="{C('sky', 10)}" stop-opacity="0.7"/>
 <stop offset="1" stop-color="{C('sky', 8)}" stop-opacity="0"/></linearGradient>
<radialGradient id="gh_glow" cx="0.5" cy="0.45" r="0.5">
 <stop offset="0" stop-color="{C('sky', 11)}" stop-opacity="0.5"/><stop offset="1" stop-color="{C('sky', 6)}" stop-opacity="0"/></radialGradient>
"""


def spirit(opacity=1.0, sparkle=False):
    """The knocker's spirit: a grumpy old iron-faced fellow in a violet cloak, arms crossed,
    his lower half a trail of smoke that winds back into the knocker's ring."""
    g = f'<g opacity="{opacity}">' if opacity < 1 else "<g>"
    out = [g,
           '<ellipse cx="124" cy="92" rx="42" ry="50" fill="url(#sp_glow)"/>',
           # the trail of smoke from the ring (80,121) up into the cloak
           f'<path d="M82 121 C88 134 100 140 108 132 C114 126 110 118 116 116" stroke="{C("violet", 5)}" '
           'stroke-width="5" fill="none" opacity="0.55" stroke-linecap="round"/>',
           f'<path d="M84 122 C90 131 99 135 106 129" stroke="{C("violet", 7)}" stroke-width="1.5" '
           'fill="none" opacity="0.6"/>',
           # the cloak, fading into smoke below
           '<path d="M106 80 C98 94 100 116 108 132 C114 142 126 146 134 140 C146 128 150 108 144 90 '
           'C140 82 132 78 122 78 C114 78 109 78 106 80 Z" fill="url(#sp_cloak)"/>',
           '<path d="M108 84 C103 98 104 116 110 128 C112 110 112 96 116 84 Z" fill="url(#sp_cloak_lit)"/>',
           # the hood's collar behind the head
           f'<path d="M104 72 C104 60 112 50 122 50 C134 50 142 60 141 74 L136 84 L108 84 Z" fill="{C("violet", 2)}"/>',
           # crossed arms: sleeves and bony grey hands
           f'<path d="M104 98 C112 94 128 96 142 100 L141 107 C128 104 114 104 105 106 Z" fill="{C("violet", 3)}"/>',
           f'<path d="M104 98 C112 96 126 97 140 100" stroke="{C("violet", 6)}" stroke-width="1" fill="none"/>',
           f'<ellipse cx="109" cy="101" rx="3.2" ry="2.4" fill="{C("steel", 5)}"/>',
           f'<ellipse cx="138" cy="103" rx="3.2" ry="2.4" fill="{C("steel", 4)}"/>',
           f'<path d="M107 100 h4 M107 102 h4" stroke="{C("steel", 2)}" stroke-width="0.5"/>',
           # ears
           '<path d="M110.5 58 L104 54.5 L106 62 L110.5 65 Z" fill="url(#sp_face)"/>',
           '<path d="M133.5 58 L140 54.5 L138 62 L133.5 65 Z" fill="url(#sp_face)"/>',
           # head
           '<ellipse cx="122" cy="61" rx="12.5" ry="14" fill="url(#sp_face)"/>',
           f'<path d="M112 52 C114 46 120 44 126 46" stroke="{C("steel", 8)}" stroke-width="1.2" fill="none" opacity="0.8"/>',
           # white hair tufts at the sides
           f'<path d="M111 56 C106 55 103 52 102 48 M111 53 C107 51 106 48 107 45 M112 58 C108 59 105 58 103 56" '
           f'stroke="{C("grey", 15)}" stroke-width="1.3" fill="none" stroke-linecap="round"/>',
           f'<path d="M133 56 C138 55 141 52 142 48 M133 53 C137 51 138 48 137 45 M132 58 C136 59 139 58 141 56" '
           f'stroke="{C("grey", 14)}" stroke-width="1.3" fill="none" stroke-linecap="round"/>',
           # the long beard
           '<path d="M111 66 C110 78 114 92 121 104 C126 94 133 80 133 66 C128 72 116 72 111 66 Z" fill="url(#sp_beard)"/>',
           f'<path d="M116 74 C117 84 119 92 121 100 M126 74 C126 84 124 92 122 100 M121 72 L121 98" '
           f'stroke="{C("grey", 9)}" stroke-width="0.6" fill="none"/>',
           # moustache, hanging down grumpily
           f'<path d="M122 66 C117 65 112 67 110 73 C114 70 118 70 122 69 C126 70 130 70 134 73 C132 67 127 65 122 66 Z" fill="{C("grey", 16)}"/>',
           f'<path d="M117 72 Q122 70 127 72" stroke="{C("grey", 2)}" stroke-width="1" fill="none"/>',
           # the nose
           f'<path d="M122 56 C119 60 117 64 119 67 C121 68 124 68 125 66 C126 63 124 60 122 56 Z" fill="{C("skin", 4)}"/>',
           f'<ellipse cx="120.8" cy="64.8" rx="1" ry="0.8" fill="{C("skin", 6)}"/>',
           # glowing eyes under heavy, angry brows
           '<ellipse cx="116.5" cy="58" rx="2.6" ry="1.8" fill="url(#sp_eye)"/>',
           '<ellipse cx="127.5" cy="58" rx="2.6" ry="1.8" fill="url(#sp_eye)"/>',
           f'<circle cx="116.8" cy="58" r="0.7" fill="{C("grey", 1)}"/>',
           f'<circle cx="127.2" cy="58" r="0.7" fill="{C("grey", 1)}"/>',
           f'<path d="M110 53 L120 56.5 L120 55 L111 51.5 Z" fill="{C("grey", 16)}"/>',
           f'<path d="M134 53 L124 56.5 L124 55 L133 51.5 Z" fill="{C("grey", 15)}"/>',
           f'<path d="M112 63 C114 64 116 64 117 63 M127 63 C128 64 130 64 132 63" stroke="{C("steel", 2)}" '
           'stroke-width="0.6" fill="none"/>',
           ]
    if sparkle:
        for x, y, r in ((96, 70, 1.2), (150, 62, 1.0), (102, 118, 1.4), (146, 124, 1.1),
                        (132, 40, 1.0), (110, 40, 0.9), (90, 96, 1.0), (156, 92, 1.2),
                        (118, 134, 1.0)):
            out.append(f'<path d="M{x} {y - 3 * r} L{x + r * 0.6} {y - r * 0.6} L{x + 3 * r} {y} '
                       f'L{x + r * 0.6} {y + r * 0.6} L{x} {y + 3 * r} L{x - r * 0.6} {y + r * 0.6} '
                       f'L{x - 3 * r} {y} L{x - r * 0.6} {y - r * 0.6} Z" fill="{C("violet", 8)}"/>')
    out.append("</g>")
    return "\n".join(out) + "\n"


def bubble():
    """The speech bubble the spirit speaks in: a flat light field (his words are printed in
    black at x 155..280, y 40..87) with a tail to his mouth."""
    fill = C("parchment", 9)
    edge = C("parchment", 3)
    return (f'<path d="M151 66 L138 71 L151 74 Z" fill="{fill}" stroke="{edge}" stroke-width="1"/>'
            f'<rect x="151.5" y="37.5" width="138" height="55" rx="7" fill="{fill}" stroke="{edge}" stroke-width="1"/>'
            f'<path d="M151.6 67 L151.6 73" stroke="{fill}" stroke-width="1.6"/>'
            f'<rect x="153" y="39" width="135" height="52" rx="6" fill="none" stroke="{C("parchment", 10)}" stroke-width="0.8"/>'
            f'<rect x="154" y="40" width="133" height="50" fill="{fill}"/>\n')


def apparition():
    """The apparition: a pale, tattered ghost rising before the tower door, arms spread,
    black hollow eyes, a broken chain hanging from one wrist."""
    return f"""<g>
<ellipse cx="85" cy="95" rx="62" ry="62" fill="url(#gh_glow)"/>
<path d="M85 40 C70 40 62 54 62 68 C62 78 58 86 46 92 C36 97 28 96 22 92 C28 102 40 106 52 104
 C56 118 54 134 48 148 C56 142 60 150 66 144 C70 152 76 146 80 154 C84 146 90 152 94 145 C98 152 104 146 108 150
 C104 136 110 118 116 104 C128 106 140 102 148 92 C142 96 132 96 124 92 C112 86 108 78 108 68
 C108 54 100 40 85 40 Z" fill="url(#gh_body)"/>
<path d="M70 60 C68 52 76 46 84 46" stroke="{C('grey', 16)}" stroke-width="2" fill="none" opacity="0.7"/>
<path d="M72 60 L82 63 C82 68 76 70 73 66 Z" fill="{C('night', 1)}"/>
<path d="M97 60 L87 63 C87 68 93 70 96 66 Z" fill="{C('night', 1)}"/>
<circle cx="77" cy="65" r="0.9" fill="{C('sky', 12)}"/>
<circle cx="92" cy="65" r="0.9" fill="{C('sky', 12)}"/>
<path d="M79 76 C81 73 87 73 89 76 C90 82 87 88 84 88 C81 88 78 82 79 76 Z" fill="{C('night', 2)}"/>
<path d="M80 77 L82 79 L84 77 L86 79 L88 77" stroke="{C('sky', 10)}" stroke-width="0.6" fill="none"/>
<path d="M30 94 C27 96 24 99 22 102 M140 93 C143 96 146 98 148 102" stroke="{C('sky', 11)}" stroke-width="1.2" fill="none" opacity="0.8"/>
<g fill="none" stroke="{C('steel', 4)}" stroke-width="1.4">
 <ellipse cx="144" cy="106" rx="2" ry="3"/><ellipse cx="144" cy="112" rx="2" ry="3"/>
 <ellipse cx="143" cy="118" rx="2" ry="3"/><ellipse cx="142" cy="124" rx="2" ry="3"/>
</g>
<path d="M56 110 C60 124 58 136 54 146 M100 110 C98 124 100 136 104 146 M78 100 C78 116 80 132 80 150"
 stroke="{C('sky', 8)}" stroke-width="1" fill="none" opacity="0.5"/>
</g>
"""
