# Writes GIF files with PIL's own encoder, for the picture decoder's differential test.
# Each line of the list file: SOURCE.png OUT.gif INTERLACE(0|1)
import sys

from PIL import Image

with open(sys.argv[1]) as jobs:
    for line in jobs:
        src, out, interlace = line.split()
        Image.open(src).save(out, interlace=interlace == "1", optimize=False)
