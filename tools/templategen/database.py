"""Puts one database template together: its fields, a form, a print layout and a sort order."""

import struct
from dataclasses import dataclass

from rescomp.source import SourceError

from .objects import WHITE, Frame, Rect, Rule
from .tables import Tables, with_directory

FILE_HEADER = struct.pack("<I4H", 0xFF005651, 12, 20, 1, 0)
FIELDS_SECTION, FORM_SECTION, LAYOUT_SECTION, TAG_SECTION, DESCRIPTIONS_SECTION = 10, 11, 12, 13, 14
# Counts, the offer to pack and merging all rely on an order that leaves the deleted records out.
TAG_NAME, TAG_FILTER, FIRST_ORDER = "SORT", ".NOT.DELETED()", 0

FACE, ACCENT = "Arial", "Plum"
BODY_SIZE, SMALL_SIZE, HEADING_SIZE = 167, 150, 267
HEADING_HEIGHT = 375
NO_CARET, ARROW_STOP, SCROLLS_SIDEWAYS = 0x0800, 0x1000, 0x0004
LONGEST_LINE = 30000

# The form's lengths are whole pixels at 96 to the inch.
FORM_WIDTH, FORM_MARGIN, FORM_GAP, FORM_HEAD = 6000, 300, 150, 550
TITLE_HEIGHT, BOX_HEIGHT, BOX_INSET, ROW_PITCH = 225, 250, 25, 600

PAGE_WIDTH, PAGE_HEIGHT, PAGE_MARGIN = 10200, 13200, 900
RECORD_WIDTH, COLUMN_GAP, LINE_PITCH, RECORD_GAP = 4200, 300, 190, 200
SEVERAL_DOWN_AND_ACROSS = 0x0006


def _string(text):
    return struct.pack("<H", len(text)) + text.encode("cp1252")


def _area(objects=(), width=0, height=0):
    return struct.pack(">3i", len(objects), height, width) + b"".join(one.stored() for one in objects)


@dataclass
class Cell:
    """One field in a row such as "*FIRST:40 ?LAST:60"; see docs/templates.md."""

    number: int
    x: int
    width: int
    bold: bool
    title: bool


class DatabaseWriter:
    def __init__(self, source, colours):
        self.source, self.fields, self.tables = source, source["fields"], Tables(colours)
        self.numbers = {field["name"]: number for number, field in enumerate(self.fields, 1)}
        on_form = [cell.number for row in source["form"] for cell in self._cells(row, FORM_WIDTH, 0)]
        if sorted(on_form) != sorted(self.numbers.values()):
            raise SourceError("the form must show every field once")

    def contents(self):
        # The areas come first, since making them fills the tables.
        form, layout = self._form(), self._layout()
        tables = self.tables.records(PAGE_WIDTH, PAGE_HEIGHT)
        descriptions = _string(self.source["about"] + "\0") + _string(self._field_list() + "\0")
        tag = b"".join(map(_string, [TAG_NAME, self.source["sort"], TAG_FILTER])) + bytes(2)
        sections = [(DESCRIPTIONS_SECTION, len(descriptions), descriptions)]
        sections += [(kind, len(entries), b"".join(entries)) for kind, entries in tables.items()]
        sections += [(FIELDS_SECTION, 1, self._fields()), (FORM_SECTION, 1, form), (LAYOUT_SECTION, 1, layout)]
        return with_directory(FILE_HEADER, [*sections, (TAG_SECTION, 1, tag)])

    def _field_list(self):
        return "Fields:\n\n" + "\n".join(field["title"] for field in self.fields)

    def _fields(self):
        section = _string(self.source["name"]) + _string("") + struct.pack(">5H", 1, 1, 1, *[len(self.fields)] * 2)
        for field in self.fields:
            section += _string(field["name"]) + struct.pack("<H", ord(field["type"]))
            section += struct.pack(">2H", field["width"], field.get("decimals", 0))
        return section + b"".join(_string(field["name"]) + _string(field["title"]) + bytes(2) for field in self.fields)

    def _cells(self, row, width, gap):
        used = 0
        for word in row.split():
            name, _, share = word.lstrip("*?").partition(":")
            if name not in self.numbers:
                raise SourceError(f"no field is called {name}")
            left, used = used, used + int(share or 100)
            x, right = ((width + gap) * percent // 100 // 25 * 25 for percent in (left, used))
            yield Cell(self.numbers[name], x, right - x - gap, word[0] == "*", word[0] == "?")

    def _frame(self, box, text, size, bold=False, colour="Black", options=NO_CARET, **more):
        character = self.tables.character({"face": FACE, "bold": bold}, size, self.tables.colour(colour))
        return Frame(box, 0, "top", self.tables.paragraph(character, "left"), text=text, options=options, **more)

    def _heading(self, x, y, width):
        title = self._frame(
            Rect(x, y, width, HEADING_HEIGHT - 25), self.source["name"], HEADING_SIZE, bold=True, colour=ACCENT
        )
        return [title, Rule(Rect(x, y + HEADING_HEIGHT, width, 0), self.tables.colour(ACCENT), 12)]

    def _form(self):
        width, y = FORM_WIDTH - 2 * FORM_MARGIN, FORM_MARGIN + FORM_HEAD
        objects = self._heading(FORM_MARGIN, FORM_MARGIN - 50, width)
        typing = dict(options=ARROW_STOP | SCROLLS_SIDEWAYS, widest=LONGEST_LINE, inset=BOX_INSET, fill=WHITE)
        for row in self.source["form"]:
            for cell in self._cells(row, width, FORM_GAP):
                title = Rect(FORM_MARGIN + cell.x, y, cell.width, TITLE_HEIGHT - 25)
                box = Rect(title.x, y + TITLE_HEIGHT, cell.width, BOX_HEIGHT)
                objects.append(self._frame(title, f"=DBTITLE{cell.number}", SMALL_SIZE))
                objects.append(self._frame(box, f"=DBDATA{cell.number}", BODY_SIZE, **typing))
            y += ROW_PITCH
        return _string("Form") + struct.pack(">h", FIRST_ORDER) + _area(objects, FORM_WIDTH, y + FORM_MARGIN - 100)

    def _layout(self):
        rows, width = self.source["printed"], RECORD_WIDTH - COLUMN_GAP
        height = len(rows) * LINE_PITCH + RECORD_GAP
        record = [Rule(Rect(0, height - RECORD_GAP // 2, width, 0), self.tables.colour("Black"), 4)]
        for line, row in enumerate(rows):
            for cell in self._cells(row, width, 50):
                code = f"=DBTITLE{cell.number}" if cell.title else f"=DBDATA{cell.number}"
                box = Rect(cell.x, line * LINE_PITCH, cell.width, LINE_PITCH)
                record.append(self._frame(box, code, SMALL_SIZE, cell.bold, ACCENT if cell.title else "Black"))
        # Only the first column has the page's head. As high as a record, it leaves the rows of all columns level.
        head = _area(self._heading(0, height - HEADING_HEIGHT - RECORD_GAP // 2, width), RECORD_WIDTH, height)
        page = struct.pack(">7i", SEVERAL_DOWN_AND_ACROSS, PAGE_WIDTH, PAGE_HEIGHT, *[PAGE_MARGIN] * 4)
        sections = _area() + head + _area(record, RECORD_WIDTH, height) + _area() * 2
        return _string("List") + struct.pack(">h", FIRST_ORDER) + page + sections
