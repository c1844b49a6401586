"""Pixel art: strip images, bitmaps, icons and cursors, drawn with one letter for each of the 16 colours."""

import re
import struct

from PIL import Image, ImageDraw

from .project import RecordType
from .source import Line, SourceError, inside

LETTERS = "krgybmcSsRGYBMCw"
COLOURS = (
    "000000 800000 008000 808000 000080 800080 008080 C0C0C0 808080 FF0000 00FF00 FFFF00 0000FF FF00FF 00FFFF FFFFFF"
)
RGB = dict(zip(LETTERS, (tuple(bytes.fromhex(colour)) for colour in COLOURS.split())))
CLEAR = "."
INVERTED = "x"
STRIP_WIDTH = 32
IMAGE_STRIP, MASK_STRIP, IMAGE_INDEX = 31000, 31001, 16
HEADING = re.compile(r"(image|bitmap|icon|cursor) ")


def _disabled(rows):
    """The engraved look: dark pixels turn grey, with a white edge below and to the right."""

    def is_dark(x, y):
        return x >= 0 and y >= 0 and rows[y][x] in "krgybmcsRBM"

    def pixel(x, y):
        return "s" if is_dark(x, y) else "w" if is_dark(x - 1, y - 1) else CLEAR

    return ["".join(pixel(x, y) for x in range(len(row))) for y, row in enumerate(rows)]


EFFECTS = {
    "turned": lambda rows: ["".join(column) for column in zip(*reversed(rows))],
    "mirrored": lambda rows: [row[::-1] for row in rows],
    "flipped": lambda rows: rows[::-1],
    "silhouette": lambda rows: [re.sub(r"[^.k]", "k", re.sub("[wS]", CLEAR, row)) for row in rows],
    "disabled": _disabled,
}


def _pixel_rows(rows, bits, value_of):
    """Bottom-up rows of a device-independent bitmap."""
    data = b""
    for row in reversed(rows):
        digits = "".join(format(value_of(letter), f"0{bits}b") for letter in row)
        digits += "0" * (-len(digits) % 32)
        data += int(digits, 2).to_bytes(len(digits) // 8, "big")
    return data


def _dib(rows, letters, height):
    bits = 1 if len(letters) == 2 else 4
    head = struct.pack("<IiiHH24x", 40, len(rows[0]), height, 1, bits)
    palette = b"".join(bytes(RGB[letter][::-1]) + b"\0" for letter in letters)
    pixels = _pixel_rows(rows, bits, lambda letter: max(letters.find(letter.replace(INVERTED, "w")), 0))
    return head + palette, pixels


def _bitmap_file(rows, letters):
    head, pixels = _dib(rows, letters, len(rows))
    offset = 14 + len(head)
    return struct.pack("<2sI4xI", b"BM", offset + len(pixels), offset) + head + pixels


def _icon_file(rows, letters, hot_spot=None):
    head, pixels = _dib(rows, letters, 2 * len(rows))
    image = head + pixels + _pixel_rows(rows, 1, lambda letter: int(letter in CLEAR + INVERTED))
    kind, words = (2, hot_spot) if hot_spot else (1, (1, 4))
    return (
        struct.pack("<HHHBBBxHHII", 0, kind, 1, len(rows[0]), len(rows), len(letters), *words, len(image), 22) + image
    )


def _padded(rows, width, height):
    if len(rows) > height or len(rows[0]) > width:
        raise SourceError(f"it is larger than {width} x {height}")
    return [row.ljust(width, CLEAR) for row in rows] + [CLEAR * width] * (height - len(rows))


def _blocks(text):
    blocks = []
    for line in map(str.strip, text.splitlines()):
        if HEADING.match(line):
            blocks.append((Line(line), []))
        elif blocks and line and not line.startswith("#"):
            blocks[-1][1].append(line)
    return blocks


def _drawing(heading, rows, drawings):
    if original := heading.take("like", None):
        if original not in drawings:
            raise SourceError(f"{original} is not drawn earlier in this file")
        rows = drawings[original]
    if not rows or (stray := set("".join(rows)) - set(LETTERS + CLEAR + INVERTED)):
        raise SourceError(f"unknown colour {stray}" if rows else "it has no pixels")
    rows = _padded(rows, max(map(len, rows)), len(rows))
    for name, effect in EFFECTS.items():
        rows = effect(rows) if heading.take(name, False) else rows
    return rows


def _add_drawing(source, heading, rows):
    module = source.module
    number = source.declare(heading.kind, heading.name, heading.take("id"))
    letters = "kw" if heading.take("mono", False) or heading.kind == "cursor" else LETTERS
    if heading.kind == "bitmap":
        module.add_file(number, "BITMAP", _bitmap_file([row.replace(CLEAR, "w") for row in rows], letters))
    elif heading.kind == "icon":
        module.add_file(number, "ICON", _icon_file(_padded(rows, 32, 32), letters))
    elif heading.kind == "cursor":
        module.add_file(number, "CURSOR", _icon_file(_padded(rows, 32, 32), letters, heading.take("hot", [0, 0])))
    elif number in module.images:
        raise SourceError(f"duplicate id {number}")
    else:
        _padded(rows, STRIP_WIDTH, 255)
        module.images[number] = rows


def add_art(source, text):
    """Gives the drawings of the file by name."""
    drawings = {}
    for heading, rows in _blocks(text):
        with inside(heading.source):
            drawings[heading.name] = _drawing(heading, rows, drawings)
            _add_drawing(source, heading, drawings[heading.name])
            heading.finish()
    return drawings


def add_image_strips(module):
    """Stacks the module's images into its colour and mask strips; equal ones share their rows."""
    strip, tops = [CLEAR * STRIP_WIDTH], {}
    index = struct.pack("<H", len(module.images))
    for number, rows in sorted(module.images.items()):
        top = tops.setdefault(tuple(rows), len(strip))
        if top == len(strip):
            strip += _padded(rows, STRIP_WIDTH, len(rows))
        index += struct.pack("<HHH", number, top, top) + 2 * bytes([0, len(rows[0]), len(rows), 0])
    mask = ["".join("w" if letter in CLEAR + INVERTED else "k" for letter in row) for row in strip]
    module.add_file(IMAGE_STRIP, "BITMAP", _bitmap_file(strip, LETTERS))
    module.add_file(MASK_STRIP, "BITMAP", _bitmap_file(mask, "kw"))
    module.add_record(RecordType.IMAGE_INDEX, IMAGE_INDEX, index)


def contact_sheet(drawings):
    zoom, columns, cell_width, cell_height = 3, 12, 116, 116
    sheet = Image.new("RGB", (columns * cell_width, -(-len(drawings) // columns) * cell_height), (212, 208, 200))
    pen = ImageDraw.Draw(sheet)
    for position, (name, rows) in enumerate(drawings):
        left, top = position % columns * cell_width + 2, position // columns * cell_height
        pen.text((left, top), name, "black")
        for y, row in enumerate(rows):
            for x, letter in enumerate(row):
                corner = left + x * zoom, top + 14 + y * zoom
                if letter != CLEAR:
                    pen.rectangle((*corner, corner[0] + zoom - 1, corner[1] + zoom - 1), RGB.get(letter, RGB["k"]))
    return sheet
