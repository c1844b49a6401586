"""The plum that stands in a picture item until the user puts a logo there, as a placeable metafile."""

import struct

SIDE = 1000
SET_WINDOW_ORIGIN, SET_WINDOW_EXTENT, SELECT, CREATE_PEN, CREATE_BRUSH = 0x020B, 0x020C, 0x012D, 0x02FA, 0x02FC
POLYGON, ELLIPSE, END = 0x0324, 0x0418, 0
NULL_PEN = 5

STALK = [(470, 290), (430, 70), (480, 55), (520, 290)]
LEAF = [(490, 190), (560, 70), (690, 20), (850, 40), (780, 160), (650, 215)]
# Colour, kind of record, and its points.
DRAWING = [
    (0x2B4A6B, POLYGON, STALK),
    (0x3C8C3C, POLYGON, LEAF),
    (0x6E2A7A, ELLIPSE, [(110, 230), (890, 1000)]),
    (0xBE86C8, ELLIPSE, [(250, 380), (390, 560)]),
]


def _record(function, *words):
    return struct.pack(f"<IH{len(words)}H", 3 + len(words), function, *words)


def plum():
    records = [_record(SET_WINDOW_ORIGIN, 0, 0), _record(SET_WINDOW_EXTENT, SIDE, SIDE)]
    records += [_record(CREATE_PEN, NULL_PEN, 0, 0, 0, 0), _record(SELECT, 0)]
    for brush, (colour, function, points) in enumerate(DRAWING, start=1):
        coordinates = [value for point in points for value in point]
        words = [len(points), *coordinates] if function == POLYGON else reversed(coordinates)
        records += [_record(CREATE_BRUSH, 0, colour & 0xFFFF, colour >> 16, 0), _record(SELECT, brush)]
        records.append(_record(function, *words))
    body = b"".join(records) + _record(END)
    header = struct.pack("<3HIHIH", 1, 9, 0x300, 9 + len(body) // 2, len(DRAWING) + 1, max(map(len, records)) // 2, 0)
    return struct.pack("<I2x4hH6x", 0x9AC6CDD7, 0, 0, SIDE, SIDE, SIDE) + header + body
