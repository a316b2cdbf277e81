"""Writes every FOLGA5 picture source (../DatenNNN.svg) from the scene scripts here.
The palette, the frame and the pixel canvas come from ../../folga7/src/kit.py.

    python3 make.py            # all pictures
    python3 make.py 115 112    # only these
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(1, os.path.join(HERE, "..", "..", "folga7", "src"))

import kit  # noqa: E402
import device  # noqa: E402
import entrance  # noqa: E402
import figures  # noqa: E402

OUT = os.path.dirname(HERE)

PICTURES = {
    "110": device.device_room,
    "113": lambda: device.keypad(down=False),
    "114": lambda: device.keypad(down=True),
    "115": lambda: entrance.picture(door_open=False),
    "112": lambda: entrance.picture(door_open=True),
    "117": lambda: entrance.picture(False, figures.spirit() + figures.bubble(), figures.DEFS,
                                    "The knocker's spirit with his speech bubble, privy door shut."),
    "111": lambda: entrance.picture(True, figures.spirit() + figures.bubble(), figures.DEFS,
                                    "The knocker's spirit with his speech bubble, privy door open."),
    "116": lambda: entrance.picture(False, figures.spirit(0.5, sparkle=True), figures.DEFS,
                                    "The knocker's spirit appearing."),
    "118": lambda: entrance.picture(False, figures.apparition(), figures.DEFS,
                                    "The apparition before the tower door."),
}


def main(args):
    for num in args or sorted(PICTURES):
        kit.write(os.path.join(OUT, f"Daten{num}.svg"), PICTURES[num]())


if __name__ == "__main__":
    main(sys.argv[1:])
