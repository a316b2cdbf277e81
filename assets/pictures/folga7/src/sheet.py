"""Sheet 019: the frames of the two animations, each cut from the scene it belongs to and
laid where the program's shifts bring it into its window (see ../README.md).

Screen column = sheet column + x shift, screen row = sheet row + y shift.

Pond (window (28,142)-(80,158), shift (-195, 124 - 19 f)), frames f = 0, 1, 2:
    sheet x 223..275, y 18 + 19 f .. 34 + 19 f.
Grating strip 1 (window (261,68)-(280,155), shift (261 - 24 k, 68)), frames k = 0..8:
    sheet x 24 k .. 24 k + 19, y 0..87.
Grating strip 2 (window (261,80)-(284,156), shift (261 - 24 k, -22)), frames k = 0..8:
    sheet x 24 k .. 24 k + 23, y 102..178.
"""
import pond
import silo
from kit import R, Canvas, doc

POND_SHIFTS = (124, 105, 86)
COLUMN_SHIFTS = tuple(261 - 24 * k for k in range(9))


def sheet_canvas():
    c = Canvas()
    c.rect(0, 0, 319, 199, R("grey", 1))
    for fno, ys in enumerate(POND_SHIFTS):
        c.blit(pond.pond_frame(fno).shifted(195, -ys))
    for k, xs in enumerate(COLUMN_SHIFTS):
        c.blit(silo.frame(1, k).shifted(-xs, -68))
        c.blit(silo.frame(2, k).shifted(-xs, 22))
    return c


def picture():
    return doc(sheet_canvas().svg(),
               note="Animation sheet: the pond's short circuit (3 frames) and the silo's "
                    "grating opening (strip 1 and strip 2, 9 frames each).")
