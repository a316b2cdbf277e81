"""Writes every FOLGA2 picture source (../DatenNNN.svg) from the scene scripts here.
The palette, the frame and the pixel canvas come from ../../folga7/src/kit.py.

    python3 make.py            # all pictures
    python3 make.py 200 201    # only these
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(1, os.path.join(HERE, "..", "..", "folga7", "src"))

import kit  # noqa: E402
import heath  # noqa: E402
import hut  # noqa: E402
import ring  # noqa: E402
import runes  # noqa: E402

OUT = os.path.dirname(HERE)

PICTURES = {
    "200": heath.picture,
    "201": lambda: ring.picture(False),
    "202": lambda: ring.picture(True),
    "203": runes.picture,
    "204": lambda: hut.picture(False),
    "205": lambda: hut.picture(True),
}


def main(args):
    for num in args or sorted(PICTURES):
        kit.write(os.path.join(OUT, f"Daten{num}.svg"), PICTURES[num]())


if __name__ == "__main__":
    main(sys.argv[1:])
