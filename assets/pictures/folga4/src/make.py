"""Writes every FOLGA4 picture source (../DatenNNN.svg) from the scene scripts here.
The palette, the frame and the pixel canvas come from ../../folga7/src/kit.py, the lettering
of the key's tag from ../../folga3/src/font.py.

    python3 make.py            # all pictures
    python3 make.py 210 214    # only these
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(1, os.path.join(HERE, "..", "..", "folga7", "src"))

import kit  # noqa: E402
import clearing  # noqa: E402
import workshop  # noqa: E402
import garden  # noqa: E402
import closeup  # noqa: E402

OUT = os.path.dirname(HERE)

PICTURES = {
    "210": clearing.base_picture,
    "211": lambda: clearing.state_picture(False, True, note="Clearing: the chalk line wiped away."),
    "212": lambda: clearing.state_picture(True, False, note="Clearing: the knotty log split, "
                                          "its hollow empty."),
    "213": lambda: clearing.state_picture(False, False, note="Clearing: the chalk line wiped "
                                          "away, the knotty log split."),
    "214": workshop.base_picture,
    "215": workshop.peace_picture,
    "216": garden.base_picture,
    "217": garden.bloom_picture,
    "218": clearing.peace_picture,
    "219": closeup.picture,
}


def main(args):
    for num in args or sorted(PICTURES):
        kit.write(os.path.join(OUT, f"Daten{num}.svg"), PICTURES[num]())


if __name__ == "__main__":
    main(sys.argv[1:])
