"""Puts one template file together."""

import struct

from .fitting import Fitter
from .logo import SIDE, plum
from .objects import BLACK, WHITE, Picture, Rect, paragraphs
from .tables import Tables, directory

FILE_HEADER = struct.pack("<I4H", 0xFF005651, 12, 19, 61, 1)
CREATOR = struct.pack("<HH4x", 1, 63)
LAYOUT_RECORD, CREATOR_RECORD = 10, 13
ZOOMS = (50, 75, 100, 150, 200)
SHEET_FLAGS, LANDSCAPE = 0x230, 0x4
ITEM_KINDS = {"text": 1, "effect": 2, "picture": 4}
EVERY_CHOICE = b"\xff" * 8
SIDES = ("outside", "inside")
MOST_BLOCKS = 10
DEFAULT_NAMING = {
    "file_name": "PLUM{code}.LBT",
    "entry_name": "Plum {code} {title} {measures}, {stock}",
    "category": "{family}\\{category}",
}


def _counted(data):
    return struct.pack("<H", len(data)) + data


def _texts(texts):
    return _counted(b"".join(text.encode("cp1252") + b"\0" for text in texts))


def _chain(objects):
    return b"".join(one.stored() for one in objects)


def _shorts(values):
    return struct.pack(f"<{len(values)}h", *values)


def _set_of_one(entry):
    """A choice that is the same on every stock."""
    return struct.pack("<H", 1) + EVERY_CHOICE + entry


class BlockWriter:
    def __init__(self, block, sheet, looks, tables, fields):
        self.block, self.sheet, self.looks, self.tables = block, sheet, looks, tables
        self.fitter = Fitter(block, looks, tables, fields)
        self.items = self.fitter.items
        self.sides = SIDES[: sheet.sides]

    def record(self):
        block = self.block
        layouts = [self._plain_layout(), *map(self._layout, block.use["layouts"])]
        data = b"".join([*map(self._item, self.items), *map(self._stock, self.sheet.stocks), *layouts])
        place = block.across.origin, block.down.origin, block.width, block.height, *block.gaps
        geometry = block.flags, len(layouts), *place, block.columns, block.rows, block.bleed, len(self.items)
        return struct.pack("<H11hI", *geometry, len(data)) + data

    def preview(self, stock):
        objects = self._artwork(stock, "outside") + self.fitter.side(self.block.use["layouts"][0]["outside"])[0]
        colours = self.tables.colours.values()
        body = struct.pack(f"<H{len(colours)}I", len(colours), *colours)
        body += b"".join(one.preview() for one in objects) + bytes(12)
        return b"QVLBPRVHDR" + bytes(4) + _counted(body)

    def _item(self, item):
        if item.kind == "text":
            chain = paragraphs(item.stored)
            content = struct.pack("<H", len(chain)) + b"".join(chain)
        elif item.kind == "effect":
            content = _counted("\n".join(item.lines).encode("cp1252"))
        else:
            content = Picture(Rect(0, 0, SIDE, SIDE), 0, plum()).stored()
        return struct.pack("<H", ITEM_KINDS[item.kind]) + content + _counted(item.title.encode())

    def _artwork(self, stock, side):
        return self.fitter.side(stock.get(side, ""))[0]

    def _stock(self, stock):
        record = struct.pack("<40sH", stock["name"].encode(), len(self.sides))
        for side_number, side in enumerate(self.sides):
            artwork = self._artwork(stock, side)
            record += struct.pack("<hH", len(artwork), side_number) + _chain(artwork)
        return record

    def _plain_layout(self):
        side = struct.pack("<H", 1) + self.fitter.plain_frame().stored() + _shorts([0] * len(self.items))
        return _shorts([0, 0, 0, 0, 1]) + EVERY_CHOICE + side * len(self.sides)

    def _layout(self, layout):
        looks = self.looks
        styles = [self.fitter.side(layout[side])[1] for side in self.sides]
        settings = [(item, style) for side in styles for item, style in zip(self.items, side)]
        accents = [_set_of_one(self._objects(layout, accent)) for accent in looks["accents"]]
        fonts = [self._font_set(settings, font) for font in looks["fonts"][1:]]
        sizes = [self._size_set(settings, percent) for percent in looks["sizes"]]
        colours = [self._colour_set(settings, inks) for inks in looks["colours"]]
        counts = _shorts([len(accents), len(fonts), len(sizes), len(colours), 1])
        return counts + EVERY_CHOICE + self._objects(layout) + b"".join(accents + fonts + sizes + colours)

    def _objects(self, layout, accent=None):
        record = b""
        for side in self.sides:
            objects, styles = (
                self.fitter.side(layout[side], accent["hue"]) if accent else self.fitter.side(layout[side])
            )
            objects = (self.fitter.ornament(accent) if accent else []) + objects
            formats = [self._paragraph_format(item, style) for item, style in zip(self.items, styles)]
            record += struct.pack("<H", len(objects)) + _chain(objects) + _shorts(formats)
        return record

    def _character_format(self, item, style, font):
        return self.tables.character(font[item.role], style.size, WHITE if style.reversed else BLACK)

    def _paragraph_format(self, item, style):
        return self.tables.paragraph(self._character_format(item, style, self.looks["fonts"][0]), style.alignment)

    def _font_set(self, settings, font):
        return _set_of_one(_shorts([self._character_format(item, style, font) for item, style in settings]))

    def _size_set(self, settings, percent):
        return _set_of_one(EVERY_CHOICE + _shorts([style.size * percent // 100 for _, style in settings]))

    def _colour_set(self, settings, inks):
        colours = [WHITE if style.reversed else self.tables.colour(inks[item.role]) for item, style in settings]
        return _set_of_one(b"".join(struct.pack("<B3x", colour) for colour in colours))


class TemplateWriter:
    def __init__(self, sheet, looks, colours, fields):
        self.sheet, self.looks, self.tables = sheet, looks, Tables(colours)
        self.blocks = [BlockWriter(block, sheet, looks, self.tables, fields) for block in sheet.blocks]

    def named(self, pattern_name, stock_number=0):
        sheet = self.sheet
        words = dict(code=sheet.code, title=sheet.title, measures=sheet.measures, family=sheet.family)
        words.update(number=int(sheet.code) + stock_number, stock=sheet.stocks[stock_number]["name"])
        pattern = self.looks.get(pattern_name, DEFAULT_NAMING[pattern_name])
        return pattern.format(category=sheet.use.get("category", sheet.use["title"]), **words)

    def contents(self):
        # The blocks come first, since making them fills the tables.
        blocks = b"".join(block.record() for block in self.blocks)
        tables = self.tables.records(self.sheet.width, self.sheet.height)
        directory_start = len(FILE_HEADER) + 6
        contents = bytearray(directory_start + 8 * (len(tables) + 2))
        listed = []

        def append(data):
            contents.extend(data)
            return len(contents) - len(data)

        listed.append((CREATOR_RECORD, len(CREATOR), append(CREATOR)))
        listed += [(kind, len(entries), append(b"".join(entries))) for kind, entries in tables.items()]
        previews = [[append(block.preview(stock)) for block in self.blocks] for stock in self.sheet.stocks]
        layout = self._layout_head(previews) + blocks
        listed.append((LAYOUT_RECORD, len(layout) & 0xFFFF, append(layout)))
        head = FILE_HEADER + directory(listed)
        return head + contents[len(head) :]

    def _layout_head(self, previews):
        sheet = self.sheet
        numbers = range(len(sheet.stocks))
        record = _shorts(ZOOMS) + struct.pack("<H", len(numbers))
        record += _texts(self.named("category", number) for number in numbers)
        record += _texts(self.named("entry_name", number) for number in numbers)
        record += _texts([f"{sheet.title}: {sheet.measures}."]) + _texts([""]) + _texts([sheet.use["about"]])
        record += _shorts(numbers)
        record += _shorts([sheet.width, sheet.height, len(numbers), len(self.blocks), sheet.sides, sheet.parts])
        record += struct.pack("<H", SHEET_FLAGS | (LANDSCAPE if sheet.is_landscape else 0))
        for stock, offsets in zip(sheet.stocks, previews):
            colour = bytes.fromhex(stock.get("colour", "FFFFFF"))
            padding = [0] * (MOST_BLOCKS - len(offsets))
            record += struct.pack(f"<4H{MOST_BLOCKS}I", "colour" in stock, *colour, *offsets, *padding)
        return record
