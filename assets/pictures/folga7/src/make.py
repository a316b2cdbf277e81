"""Writes every FOLGA7 picture source (../DatenNNN.svg) from the scene scripts here.

    python3 make.py            # all pictures
    python3 make.py 014 015    # only these
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import board  # noqa: E402
import kit  # noqa: E402
import pond  # noqa: E402
import sheet  # noqa: E402
import silo  # noqa: E402

OUT = os.path.dirname(kit.HERE)

PICTURES = {
    "012": lambda: board.picture(False),
    "013": lambda: board.picture(True),
    "014": lambda: pond.picture(False),
    "015": lambda: pond.picture(True),
    "016": lambda: silo.picture(silo.SHUT, "Silo room: the salt silo with its grating shut."),
    "017": lambda: silo.picture(silo.DRAWN, "Silo room, the bolt of the grating drawn back: "
                                "the picture under the grating animation."),
    "018": lambda: silo.picture(silo.OPEN, "Silo room: the grating open, the salt heap below."),
    "019": sheet.picture,
}


def main(args):
    for num in args or sorted(PICTURES):
        kit.write(os.path.join(OUT, f"Daten{num}.svg"), PICTURES[num]())


if __name__ == "__main__":
    main(sys.argv[1:])
