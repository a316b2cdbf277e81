"""Writes every FOLGA8 picture source (../DatenNNN.svg) from the scene scripts here.
The palette, the frame and the pixel canvas come from ../../folga7/src/kit.py.

    python3 make.py            # all pictures
    python3 make.py 230 236    # only these
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(1, os.path.join(HERE, "..", "..", "folga7", "src"))

import kit  # noqa: E402
import clearing  # noqa: E402
import edge  # noqa: E402
import ending  # noqa: E402
import heart  # noqa: E402

OUT = os.path.dirname(HERE)

PICTURES = {
    "230": lambda: edge.picture(False, False),
    "231": lambda: edge.picture(True, False),
    "232": lambda: edge.picture(False, True),
    "233": lambda: edge.picture(True, True),
    "234": lambda: clearing.picture(False),
    "235": lambda: clearing.picture(True),
    "236": lambda: heart.picture("running"),
    "237": lambda: heart.picture("stopped"),
    "238": lambda: heart.picture("empty"),
    "240": ending.picture_240,
    "241": ending.picture_241,
    "242": ending.picture_242,
    "243": ending.picture_243,
}


def main(args):
    for num in args or sorted(PICTURES):
        kit.write(os.path.join(OUT, f"Daten{num}.svg"), PICTURES[num]())


if __name__ == "__main__":
    main(sys.argv[1:])
