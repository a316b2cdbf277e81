"""The two settlers as vector figures, in the manner of the tower's spirit: smooth shapes with
gradients lit from the upper left, dark outlines, drawn over the canvas scene. Each figure is
drawn about its feet: figure(x, y, scale) puts the soles' middle at (x, y); at scale 1 Jost
stands 80 pixels tall and Wenzel 92.

Jost the tinkerer: stocky and bald, a grey fringe and a walrus moustache, brass goggles
pushed up on his head, a blue shirt with rolled sleeves under a leather apron, a spanner in
his fist. Wenzel the gardener: long and thin, a straw hat with a red band, a long russet
beard going grey, green dungarees over a checked shirt, his hoe in his hand.

Moods: "grumpy" and "happy" for Jost, "sad" and "happy" for Wenzel.
"""
from kit import C

DEFS = f"""<radialGradient id="pp_skin" cx="0.38" cy="0.32" r="0.75">
 <stop offset="0" stop-color="{C('skin', 8)}"/><stop offset="0.55" stop-color="{C('skin', 6)}"/>
 <stop offset="1" stop-color="{C('skin', 4)}"/></radialGradient>
<radialGradient id="pp_arm" cx="0.3" cy="0.3" r="0.9">
 <stop offset="0" stop-color="{C('skin', 7)}"/><stop offset="1" stop-color="{C('skin', 4)}"/></radialGradient>
<linearGradient id="jo_shirt" x1="0" y1="0" x2="1" y2="0.4">
 <stop offset="0" stop-color="{C('sky', 6)}"/><stop offset="0.6" stop-color="{C('sky', 3)}"/>
 <stop offset="1" stop-color="{C('deepblue', 6)}"/></linearGradient>
<linearGradient id="jo_apron" x1="0" y1="0" x2="1" y2="0.3">
 <stop offset="0" stop-color="{C('earth', 12)}"/><stop offset="0.5" stop-color="{C('earth', 9)}"/>
 <stop offset="1" stop-color="{C('earth', 6)}"/></linearGradient>
<linearGradient id="jo_legs" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="{C('steel', 4)}"/><stop offset="1" stop-color="{C('steel', 2)}"/></linearGradient>
<radialGradient id="jo_stache" cx="0.4" cy="0.3" r="0.8">
 <stop offset="0" stop-color="{C('grey', 16)}"/><stop offset="1" stop-color="{C('grey', 10)}"/></radialGradient>
<radialGradient id="jo_lens" cx="0.35" cy="0.35" r="0.7">
 <stop offset="0" stop-color="{C('sky', 11)}"/><stop offset="1" stop-color="{C('water', 4)}"/></radialGradient>
<linearGradient id="we_shirt" x1="0" y1="0" x2="1" y2="0.3">
 <stop offset="0" stop-color="{C('red', 8)}"/><stop offset="0.6" stop-color="{C('red', 6)}"/>
 <stop offset="1" stop-color="{C('red', 4)}"/></linearGradient>
<linearGradient id="we_dung" x1="0" y1="0" x2="1" y2="0.2">
 <stop offset="0" stop-color="{C('foliage', 11)}"/><stop offset="0.55" stop-color="{C('foliage', 8)}"/>
 <stop offset="1" stop-color="{C('foliage', 5)}"/></linearGradient>
<linearGradient id="we_beard" x1="0" y1="0" x2="0.3" y2="1">
 <stop offset="0" stop-color="{C('earth', 13)}"/><stop offset="0.6" stop-color="{C('earth', 10)}"/>
 <stop offset="1" stop-color="{C('grey', 11)}"/></linearGradient>
<radialGradient id="we_straw" cx="0.35" cy="0.3" r="0.8">
 <stop offset="0" stop-color="{C('brass', 8)}"/><stop offset="0.6" stop-color="{C('brass', 6)}"/>
 <stop offset="1" stop-color="{C('brass', 4)}"/></radialGradient>
<linearGradient id="pp_boot" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="{C('darkwood', 7)}"/><stop offset="1" stop-color="{C('darkwood', 2)}"/></linearGradient>
"""

INK = C("darkwood", 1)


def _reaching_arm(shoulder, hand, sleeve, cuff, width):
    """An arm stretched from the shoulder to the hand: the sleeve most of the way, the bare
    forearm, the hand."""
    (sx, sy), (hx, hy) = shoulder, hand
    ex, ey = sx + (hx - sx) * 0.62, sy + (hy - sy) * 0.62
    ink = f'stroke="{INK}" stroke-width="0.8"'
    return [
        f'<path d="M{sx} {sy} L{ex:.2f} {ey:.2f}" stroke="{INK}" stroke-width="{width + 1.4}" stroke-linecap="round"/>',
        f'<path d="M{ex:.2f} {ey:.2f} L{hx} {hy}" stroke="{INK}" stroke-width="{width * 0.62 + 1.4}" stroke-linecap="round"/>',
        f'<path d="M{sx} {sy} L{ex:.2f} {ey:.2f}" stroke="{sleeve}" stroke-width="{width}" stroke-linecap="round"/>',
        f'<path d="M{ex:.2f} {ey:.2f} L{hx} {hy}" stroke="{C("skin", 6)}" stroke-width="{width * 0.62}" stroke-linecap="round"/>',
        f'<path d="M{ex - (hx - sx) * 0.04:.2f} {ey - (hy - sy) * 0.04 - width / 2:.2f} l0 {width}" stroke="{cuff}" stroke-width="1.6"/>',
        f'<ellipse cx="{hx}" cy="{hy}" rx="2.8" ry="2.5" fill="url(#pp_arm)" {ink}/>',
    ]


def _g(x, y, scale, body):
    return (f'<g transform="translate({x} {y}) scale({scale})" stroke-linejoin="round">\n'
            + body + "</g>\n")


def jost(x, y, scale=1.0, mood="grumpy", spanner=True, reach=None):
    """reach: a point (about his feet, unscaled) his left hand stretches out to, instead of
    resting on his hip."""
    happy = mood == "happy"
    ink = f'stroke="{INK}" stroke-width="0.8"'
    out = [
        # shadow on the ground
        f'<ellipse cx="2" cy="0" rx="15" ry="2.4" fill="{C("grey", 1)}" opacity="0.45"/>',
        # boots
        f'<path d="M-11 0 C-11 -3 -9 -5 -6 -5 L-1 -5 L-1 0 Z" fill="url(#pp_boot)" {ink}/>',
        f'<path d="M1 0 L1 -5 L6 -5 C9 -5 11 -3 11 0 Z" fill="url(#pp_boot)" {ink}/>',
        # trousers
        f'<path d="M-10 -30 L-9 -5 L-1.5 -5 L0 -24 L1.5 -5 L9 -5 L10 -30 Z" fill="url(#jo_legs)" {ink}/>',
        # the shirt's body, broad
        f'<path d="M-14 -54 C-16 -50 -16 -40 -14 -28 L14 -28 C16 -40 16 -50 14 -54 '
        f'C10 -58 -10 -58 -14 -54 Z" fill="url(#jo_shirt)" {ink}/>',
        # the leather apron with its straps and pocket
        f'<path d="M-9 -52 L-6 -56 M9 -52 L6 -56" stroke="{C("earth", 5)}" stroke-width="1.6"/>',
        f'<path d="M-9 -52 L9 -52 L10 -40 C11 -30 12 -22 12 -14 L-12 -14 C-12 -22 -11 -30 -10 -40 Z" '
        f'fill="url(#jo_apron)" {ink}/>',
        f'<path d="M-7 -38 L3 -38 L3 -30 L-7 -30 Z" fill="{C("earth", 8)}" stroke="{C("earth", 4)}" stroke-width="0.6"/>',
        # a screwdriver and a pencil in the pocket
        f'<path d="M-5 -38 L-5.5 -44" stroke="{C("red", 6)}" stroke-width="1.6" stroke-linecap="round"/>',
        f'<path d="M-5.5 -44 L-5.8 -47" stroke="{C("steel", 7)}" stroke-width="0.7"/>',
        f'<path d="M0 -38 L1 -43" stroke="{C("ochre", 6)}" stroke-width="1.1"/>',
        f'<path d="M-10 -40 C-4 -41 4 -41 10 -40" stroke="{C("earth", 5)}" stroke-width="1.1" fill="none"/>',
    ]
    # arms: his right (our left) hangs with the spanner, his left rests on his hip
    out += [
        f'<path d="M-14 -53 C-19 -50 -20 -42 -19 -36 L-14 -36 C-14 -42 -13 -47 -12 -50 Z" fill="url(#jo_shirt)" {ink}/>',
        f'<path d="M-19 -37 C-20 -31 -19 -26 -18 -22 L-14 -22 C-14 -27 -14 -32 -14 -37 Z" fill="url(#pp_arm)" {ink}/>',
        f'<ellipse cx="-16.2" cy="-20.5" rx="3.4" ry="3" fill="url(#pp_arm)" {ink}/>',
        # the rolled cuff
        f'<path d="M-19.5 -37 L-13.8 -37" stroke="{C("sky", 7)}" stroke-width="1.8"/>',
    ]
    if reach is None:
        out += [
            f'<path d="M14 -53 C19 -51 22 -45 21 -40 L17 -38 C17 -43 15 -47 13 -49 Z" fill="url(#jo_shirt)" {ink}/>',
            f'<path d="M21 -40 C21 -35 17 -31 13 -30 L12 -33 C15 -34 17 -37 17 -39 Z" fill="url(#pp_arm)" {ink}/>',
            f'<ellipse cx="12" cy="-31.5" rx="2.8" ry="2.5" fill="url(#pp_arm)" {ink}/>',
            f'<path d="M21 -41 L17 -38.6" stroke="{C("sky", 7)}" stroke-width="1.8"/>',
        ]
    else:
        out += _reaching_arm((15, -51), reach, "url(#jo_shirt)", C("sky", 7), 6.0)
    if spanner:
        out += [
            f'<path d="M-16 -18 L-17 -6" stroke="{C("steel", 6)}" stroke-width="2.2" stroke-linecap="round"/>',
            f'<path d="M-16 -18 L-17 -6" stroke="{C("steel", 8)}" stroke-width="0.7"/>',
            f'<path d="M-20 -6 C-20 -3 -14 -3 -14 -6 L-15.5 -5.5 L-16 -7 L-18 -7 L-18.5 -5.5 Z" '
            f'fill="{C("steel", 6)}" stroke="{C("steel", 2)}" stroke-width="0.6"/>',
        ]
    # the neck, the head, the ears
    out += [
        f'<path d="M-5 -58 L5 -58 L4 -54 L-4 -54 Z" fill="{C("skin", 5)}"/>',
        f'<ellipse cx="-8.6" cy="-67" rx="2" ry="2.8" fill="url(#pp_arm)" {ink}/>',
        f'<ellipse cx="8.6" cy="-67" rx="2" ry="2.8" fill="url(#pp_arm)" {ink}/>',
        f'<ellipse cx="0" cy="-68" rx="8.6" ry="10" fill="url(#pp_skin)" {ink}/>',
        # a shine on the bald top
        f'<ellipse cx="-3" cy="-75.5" rx="2.6" ry="1.3" fill="{C("skin", 8)}" opacity="0.9"/>',
        # the grey fringe over the ears
        f'<path d="M-8.4 -70.5 C-9.6 -68.5 -9.4 -66 -8.2 -64.5 M8.4 -70.5 C9.6 -68.5 9.4 -66 8.2 -64.5" '
        f'stroke="{C("grey", 12)}" stroke-width="1.6" fill="none" stroke-linecap="round"/>',
        # the goggles pushed up on the forehead, their strap round the head
        f'<path d="M-8.6 -72.5 C-4 -74.5 4 -74.5 8.6 -72.5" stroke="{C("darkwood", 3)}" stroke-width="1.4" fill="none"/>',
        f'<circle cx="-3.4" cy="-74.4" r="2.4" fill="url(#jo_lens)" stroke="{C("brass", 4)}" stroke-width="1.1"/>',
        f'<circle cx="3.4" cy="-74.4" r="2.4" fill="url(#jo_lens)" stroke="{C("brass", 4)}" stroke-width="1.1"/>',
        f'<circle cx="-4.2" cy="-75.2" r="0.6" fill="{C("grey", 16)}"/>',
        f'<circle cx="2.6" cy="-75.2" r="0.6" fill="{C("grey", 16)}"/>',
    ]
    if happy:
        out += [
            # brows up, eyes closed in a grin, red cheeks, a broad smile under the moustache
            f'<path d="M-6.4 -71 C-5 -73 -2.6 -73 -1.2 -71.4 M6.4 -71 C5 -73 2.6 -73 1.2 -71.4" '
            f'stroke="{C("grey", 11)}" stroke-width="1.4" fill="none" stroke-linecap="round"/>',
            f'<path d="M-5.4 -67.2 C-4.5 -69 -2.8 -69 -1.9 -67.2 M5.4 -67.2 C4.5 -69 2.8 -69 1.9 -67.2" '
            f'stroke="{C("darkwood", 1)}" stroke-width="1.1" fill="none" stroke-linecap="round"/>',
            f'<ellipse cx="-5.6" cy="-64.4" rx="2" ry="1.3" fill="{C("red", 8)}" opacity="0.8"/>',
            f'<ellipse cx="5.6" cy="-64.4" rx="2" ry="1.3" fill="{C("red", 8)}" opacity="0.8"/>',
            f'<path d="M-4.6 -61.6 C-2.4 -57.4 2.4 -57.4 4.6 -61.6 Z" fill="{C("red", 3)}" stroke="{C("darkwood", 2)}" stroke-width="0.5"/>',
            f'<path d="M-3.2 -60.9 L3.2 -60.9" stroke="{C("grey", 16)}" stroke-width="0.9"/>',
        ]
    else:
        out += [
            # heavy brows drawn down to the nose, small eyes under them, a frown line
            f'<ellipse cx="-3.3" cy="-67.6" rx="1.5" ry="1" fill="{C("grey", 16)}"/>',
            f'<ellipse cx="3.3" cy="-67.6" rx="1.5" ry="1" fill="{C("grey", 16)}"/>',
            f'<circle cx="-2.9" cy="-67.4" r="0.8" fill="{C("darkwood", 1)}"/>',
            f'<circle cx="2.9" cy="-67.4" r="0.8" fill="{C("darkwood", 1)}"/>',
            f'<path d="M-6.6 -71.4 L-1 -68.8 M6.6 -71.4 L1 -68.8" stroke="{C("grey", 9)}" '
            'stroke-width="1.8" stroke-linecap="round"/>',
            f'<path d="M-0.6 -72.5 L0 -70.6 L0.6 -72.5" stroke="{C("skin", 3)}" stroke-width="0.5" fill="none"/>',
            f'<path d="M-3 -59.2 C-1.2 -60.6 1.2 -60.6 3 -59.2" stroke="{C("red", 3)}" stroke-width="0.9" fill="none"/>',
        ]
    out += [
        # the bulbous nose and the walrus moustache over it all
        f'<ellipse cx="0" cy="-65.5" rx="2.1" ry="2" fill="{C("skin", 6)}" stroke="{C("skin", 3)}" stroke-width="0.5"/>',
        f'<ellipse cx="-0.6" cy="-66.2" rx="0.7" ry="0.5" fill="{C("skin", 8)}"/>',
        f'<path d="M0 -63.6 C-3 -64.4 -6.6 -63.6 -7.4 -59.6 C-5 -61.4 -2.6 -61.2 0 -61.8 '
        f'C2.6 -61.2 5 -61.4 7.4 -59.6 C6.6 -63.6 3 -64.4 0 -63.6 Z" fill="url(#jo_stache)" '
        f'stroke="{C("grey", 7)}" stroke-width="0.5"/>',
    ]
    return _g(x, y, scale, "\n".join(out) + "\n")


def wenzel(x, y, scale=1.0, mood="sad", hoe=True, reach=None, rag=False):
    """reach: a point his right hand stretches out to; rag: a chalky rag in his left fist."""
    happy = mood == "happy"
    ink = f'stroke="{INK}" stroke-width="0.8"'
    out = [
        f'<ellipse cx="3" cy="0" rx="14" ry="2.2" fill="{C("grey", 1)}" opacity="0.45"/>',
    ]
    if hoe:
        # the hoe stands beside him, its blade in the soil, the handle in his left fist
        out += [
            f'<path d="M13 -1 L14.5 -76" stroke="{C("earth", 6)}" stroke-width="2.2" stroke-linecap="round"/>',
            f'<path d="M12.6 -2 L14 -74" stroke="{C("earth", 12)}" stroke-width="0.7"/>',
            f'<path d="M9 0 L19 0 L18 -5 L10 -5 Z" fill="{C("steel", 5)}" stroke="{C("steel", 2)}" stroke-width="0.6"/>',
            f'<path d="M10.5 -4.5 L17.5 -4.5" stroke="{C("steel", 7)}" stroke-width="0.6"/>',
        ]
    out += [
        # boots
        f'<path d="M-9 0 C-9 -3 -7 -4.5 -4.5 -4.5 L-1 -4.5 L-1 0 Z" fill="url(#pp_boot)" {ink}/>',
        f'<path d="M1 0 L1 -4.5 L4.5 -4.5 C7 -4.5 9 -3 9 0 Z" fill="url(#pp_boot)" {ink}/>',
        # the dungarees' legs, rolled up once, and the bib
        f'<path d="M-8 -46 L-7.5 -4.5 L-1.2 -4.5 L0 -36 L1.2 -4.5 L7.5 -4.5 L8 -46 Z" fill="url(#we_dung)" {ink}/>',
        f'<path d="M-7.6 -8 L-1.2 -8 M1.2 -8 L7.6 -8" stroke="{C("foliage", 12)}" stroke-width="1.4"/>',
        # the checked shirt
        f'<path d="M-10 -66 C-12 -60 -11 -52 -9 -44 L9 -44 C11 -52 12 -60 10 -66 C7 -69 -7 -69 -10 -66 Z" '
        f'fill="url(#we_shirt)" {ink}/>',
        f'<path d="M-10 -60 L10 -60 M-10 -54 L10 -54 M-9 -48 L9 -48 M-5 -68 L-5 -44 M0 -68 L0 -44 M5 -68 L5 -44" '
        f'stroke="{C("red", 3)}" stroke-width="0.7" opacity="0.8"/>',
        f'<path d="M-7 -58 L7 -58 L8 -44 L-8 -44 Z" fill="url(#we_dung)" {ink}/>',
        f'<path d="M-6 -58 L-7 -67 M6 -58 L7 -67" stroke="{C("foliage", 6)}" stroke-width="1.6"/>',
        f'<circle cx="-5.6" cy="-57" r="0.9" fill="{C("brass", 7)}"/>',
        f'<circle cx="5.6" cy="-57" r="0.9" fill="{C("brass", 7)}"/>',
        f'<path d="M-4 -53 L2 -53 L2 -48 L-4 -48 Z" fill="{C("foliage", 6)}" stroke="{C("foliage", 4)}" stroke-width="0.5"/>',
        # a trowel in the bib pocket
        f'<path d="M-2 -53 L-2.4 -57" stroke="{C("earth", 8)}" stroke-width="1.2"/>',
        # his left arm holds the hoe
        f'<path d="M10 -65 C13 -62 15 -56 15 -50 L12 -49 C12 -54 11 -58 9 -61 Z" fill="url(#we_shirt)" {ink}/>',
    ]
    if hoe:
        out.append(f'<ellipse cx="13.8" cy="-48.5" rx="2.5" ry="2.7" fill="url(#pp_arm)" {ink}/>')
    else:
        out.append(f'<ellipse cx="13.4" cy="-48" rx="2.5" ry="2.7" fill="url(#pp_arm)" {ink}/>')
    if rag:
        out.append(f'<path d="M11 -46 C10 -41 12 -37 11 -33 L15 -34 C16 -38 15 -42 16 -46 Z" '
                   f'fill="{C("grey", 15)}" stroke="{C("grey", 9)}" stroke-width="0.5"/>')
    if reach is None:
        # his right arm hangs
        out += [
            f'<path d="M-10 -65 C-14 -61 -15 -52 -14 -42 L-10.5 -42 C-11 -50 -10 -58 -8.6 -62 Z" fill="url(#we_shirt)" {ink}/>',
            f'<path d="M-14 -47 L-10.5 -47" stroke="{C("red", 3)}" stroke-width="0.6"/>',
            f'<ellipse cx="-12.3" cy="-40.5" rx="2.6" ry="2.8" fill="url(#pp_arm)" {ink}/>',
        ]
    else:
        out += _reaching_arm((-9.5, -63), reach, "url(#we_shirt)", C("red", 4), 5.0)
    out += [
        # neck, ears, head
        f'<path d="M-3.5 -70 L3.5 -70 L3 -66 L-3 -66 Z" fill="{C("skin", 5)}"/>',
        f'<ellipse cx="-7" cy="-79" rx="1.7" ry="2.5" fill="url(#pp_arm)" {ink}/>',
        f'<ellipse cx="7" cy="-79" rx="1.7" ry="2.5" fill="url(#pp_arm)" {ink}/>',
        f'<ellipse cx="0" cy="-79.5" rx="7" ry="8.6" fill="url(#pp_skin)" {ink}/>',
        # the long russet beard, greying at its point
        f'<path d="M-6.6 -78 C-7.4 -71 -5 -64 0 -59 C5 -64 7.4 -71 6.6 -78 C4 -74 -4 -74 -6.6 -78 Z" '
        f'fill="url(#we_beard)" stroke="{C("earth", 5)}" stroke-width="0.6"/>',
        f'<path d="M-3 -72 C-2.6 -68 -1.4 -64 0 -61 M3 -72 C2.6 -68 1.4 -64 0 -61" '
        f'stroke="{C("earth", 7)}" stroke-width="0.5" fill="none"/>',
    ]
    if happy:
        out += [
            f'<path d="M-5.2 -82.6 C-4 -84.4 -2.2 -84.4 -1.2 -82.8 M5.2 -82.6 C4 -84.4 2.2 -84.4 1.2 -82.8" '
            f'stroke="{C("earth", 5)}" stroke-width="1.1" fill="none" stroke-linecap="round"/>',
            f'<path d="M-4.6 -79.8 C-3.8 -81.4 -2.4 -81.4 -1.7 -79.8 M4.6 -79.8 C3.8 -81.4 2.4 -81.4 1.7 -79.8" '
            f'stroke="{C("darkwood", 1)}" stroke-width="1" fill="none" stroke-linecap="round"/>',
            f'<ellipse cx="-4.6" cy="-77.4" rx="1.6" ry="1" fill="{C("red", 8)}" opacity="0.8"/>',
            f'<ellipse cx="4.6" cy="-77.4" rx="1.6" ry="1" fill="{C("red", 8)}" opacity="0.8"/>',
            f'<path d="M-3.6 -74.6 C-1.8 -71 1.8 -71 3.6 -74.6 Z" fill="{C("red", 3)}" stroke="{C("darkwood", 2)}" stroke-width="0.4"/>',
            f'<path d="M-2.6 -74.1 L2.6 -74.1" stroke="{C("grey", 16)}" stroke-width="0.8"/>',
        ]
    else:
        out += [
            # worried brows, drooping eyes, the mouth turned down in the beard
            f'<ellipse cx="-2.8" cy="-80" rx="1.3" ry="0.9" fill="{C("grey", 16)}"/>',
            f'<ellipse cx="2.8" cy="-80" rx="1.3" ry="0.9" fill="{C("grey", 16)}"/>',
            f'<circle cx="-2.8" cy="-79.7" r="0.75" fill="{C("darkwood", 1)}"/>',
            f'<circle cx="2.8" cy="-79.7" r="0.75" fill="{C("darkwood", 1)}"/>',
            f'<path d="M-5.2 -81.6 L-1.4 -83.8 M5.2 -81.6 L1.4 -83.8" stroke="{C("earth", 5)}" '
            'stroke-width="1.2" stroke-linecap="round"/>',
            f'<path d="M-4.3 -79 C-3.4 -78.2 -2.2 -78.2 -1.5 -78.9 M4.3 -79 C3.4 -78.2 2.2 -78.2 1.5 -78.9" '
            f'stroke="{C("skin", 3)}" stroke-width="0.6" fill="none"/>',
            f'<path d="M-2.4 -72 C-1 -73.6 1 -73.6 2.4 -72" stroke="{C("red", 3)}" stroke-width="1" fill="none"/>',
        ]
    out += [
        f'<ellipse cx="0" cy="-77.5" rx="1.5" ry="1.9" fill="{C("skin", 6)}" stroke="{C("skin", 3)}" stroke-width="0.4"/>',
        f'<path d="M0 -75.8 C-2.4 -76.6 -4.8 -75.6 -5.4 -72.6 C-3.6 -74.2 -1.8 -74.4 0 -74.6 '
        f'C1.8 -74.4 3.6 -74.2 5.4 -72.6 C4.8 -75.6 2.4 -76.6 0 -75.8 Z" fill="{C("earth", 11)}" '
        f'stroke="{C("earth", 6)}" stroke-width="0.4"/>',
        # the straw hat: a wide brim, the crown, the red band, a few straws sticking out
        f'<ellipse cx="0" cy="-86" rx="14.5" ry="3.6" fill="url(#we_straw)" {ink}/>',
        f'<path d="M-7 -86.5 C-7.4 -91 -5 -95 0 -95 C5 -95 7.4 -91 7 -86.5 Z" fill="url(#we_straw)" {ink}/>',
        f'<path d="M-7.1 -88.2 C-3 -87.2 3 -87.2 7.1 -88.2 L7 -86.6 C3 -85.6 -3 -85.6 -7 -86.6 Z" fill="{C("red", 5)}"/>',
        f'<path d="M-12 -84 L-15 -82.5 M11 -83.6 L14 -82 M-3 -83 L-3.6 -81" stroke="{C("ochre", 7)}" stroke-width="0.6"/>',
        f'<path d="M-4 -92.5 C-2 -93.8 1 -94 3 -93.2" stroke="{C("ochre", 8)}" stroke-width="0.8" fill="none"/>',
    ]
    return _g(x, y, scale, "\n".join(out) + "\n")
