"""Writes every FOLGA6 picture source (../DatenNNN.svg) from the scene scripts here.
The palette, the frame and the pixel canvas come from ../../folga7/src/kit.py.

    python3 make.py            # all pictures
    python3 make.py 220 228    # only these
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(1, os.path.join(HERE, "..", "..", "folga7", "src"))

import kit  # noqa: E402
import boathouse  # noqa: E402
import island  # noqa: E402
import shore  # noqa: E402

OUT = os.path.dirname(HERE)

PICTURES = {
    "220": lambda: shore.picture(door_open=False, marble=True),
    "221": lambda: shore.picture(door_open=False, marble=False),
    "222": lambda: shore.picture(door_open=True, marble=True),
    "223": lambda: shore.picture(door_open=True, marble=False),
    "224": lambda: boathouse.picture(cup=True, lamp=True),
    "225": lambda: boathouse.picture(cup=False, lamp=True),
    "226": lambda: boathouse.picture(cup=True, lamp=False),
    "227": lambda: boathouse.picture(cup=False, lamp=False),
    "228": lambda: island.picture(turning=False),
    "229": lambda: island.picture(turning=True),
}


def main(args):
    for num in args or sorted(PICTURES):
        kit.write(os.path.join(OUT, f"Daten{num}.svg"), PICTURES[num]())


if __name__ == "__main__":
    main(sys.argv[1:])
