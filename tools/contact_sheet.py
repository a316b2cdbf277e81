#!/usr/bin/env python3
"""Contact sheet of the game's pictures: each at 1x, its name under it, in rows of four.

usage: contact_sheet.py OUT.png PICTURE.png...
"""
import os
import sys

try:
    from PIL import Image, ImageDraw, ImageFont
except ImportError:
    sys.exit("contact_sheet: needs python3-pil (PIL)")

COLUMNS = 4
GAP = 8
LABEL = 14


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__.strip())
    out, sources = argv[0], argv[1:]
    tiles = []
    for path in sources:
        try:
            with Image.open(path) as im:
                tiles.append((os.path.splitext(os.path.basename(path))[0], im.convert("RGB")))
        except OSError as err:
            sys.exit("contact_sheet: %s: %s" % (path, err))
    if not tiles:
        sys.exit("contact_sheet: no pictures given")
    tile_w = max(im.width for _, im in tiles)
    tile_h = max(im.height for _, im in tiles)
    rows = (len(tiles) + COLUMNS - 1) // COLUMNS
    cols = min(COLUMNS, len(tiles))
    sheet = Image.new("RGB", (GAP + cols * (tile_w + GAP), GAP + rows * (tile_h + LABEL + GAP)),
                      (48, 48, 56))
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.load_default()
    for n, (name, im) in enumerate(tiles):
        x = GAP + (n % COLUMNS) * (tile_w + GAP)
        y = GAP + (n // COLUMNS) * (tile_h + LABEL + GAP)
        sheet.paste(im, (x, y))
        draw.text((x, y + tile_h + 2), name, fill=(240, 240, 240), font=font)
    sheet.save(out)


if __name__ == "__main__":
    main(sys.argv[1:])
