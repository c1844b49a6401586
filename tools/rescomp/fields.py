"""The field table of a dialog: which control shows which value."""

import struct

from .source import SourceError, terminated

TYPES = dict(
    text=1,
    integer=2,
    check=3,
    radio=4,
    text_list=5,
    integer_list=6,
    text_combo=7,
    integer_combo=8,
    decimal=9,
    action=10,
    open_chooser=11,
    save_chooser=12,
    mixed_check=13,
    static=14,
    decimal_combo=15,
    decimal_list=16,
    choice=17,
    page_size=18,
    oriented_page_size=19,
    measure=20,
    integer_spin=21,
    decimal_spin=22,
    measure_spin=23,
    measure_list=24,
    measure_combo=25,
    multi_list=26,
    tree=27,
    tab_pages=28,
    folder_chooser=30,
)
FLAGS = dict(
    confirm=0x1,
    expand=0x1,
    sort_texts=0x2,
    in_place=0x2,
    inches=0x2,
    centimetres=0x4,
    points=0x8,
    picas=0x10,
    millimetres=0x20,
    no_define=0x40,
    portrait=0x40,
    disabled=0x100000,
    hidden=0x200000,
    shown_on_expand=0x400000,
    optional=0x800000,
    read_all=0x8000000,
    notify=0x40000000,
)
DIALOG_HELP, COLOUR_LIST, SEND_LIMIT, CHECK_RANGE, STRING_TABLE = 0x4, 0x80, 0x40000, 0x80000, 0x80000000
CONTROLS_COVERED = dict(choice=3, page_size=3, oriented_page_size=6, integer_spin=2, decimal_spin=2, measure_spin=2)
NUMBER_EDITS = ("integer", "decimal", "measure", "integer_spin", "decimal_spin", "measure_spin")
LIMIT_IN_AUX = ("text_combo", "open_chooser", "save_chooser", "folder_chooser")
NO_CONTROL = 0xFFFE
UNITS_PER_INCH = 1200
LENGTH_PLACES = 3
LARGEST_NUMBER = 32766
TEXT_SIZE = 256
COLOUR_BLOCK_SIZE = 40
RECORD = struct.Struct("<HIHHh4sHHH4s")
TAB_PAGE = struct.Struct("<H8xIH18x")


class Field:
    def __init__(self, project, line, type_name):
        self.name = line.name
        self.type_name = line.take("type", type_name)
        if self.type_name not in TYPES:
            raise SourceError(f"unknown field type {self.type_name}")
        self.id = NO_CONTROL
        self.position = line.take("at", None)
        self.flags = line.take("flags", 0) | line.take_bits(FLAGS)
        self.value = line.take("value", 0)
        self.items = line.take_list("items")
        self.pages = []
        self.count = line.take("count", len(self.items) or CONTROLS_COVERED.get(self.type_name, 1))
        self.stride, self.aux1, self.aux2 = line.take("stride", 0), 0, 0
        self.range = 0, 0
        self.step = 0, 0
        self.buffer_size = 0
        self._take_number_settings(project, line)
        self._take_text_settings(line)
        if self.type_name.endswith(("_list", "_combo", "tree")) and not self.items:
            self.count = 0

    def _take_number_settings(self, project, line):
        if self.type_name.startswith(("measure", "decimal")) or self.type_name.endswith("page_size"):
            decimal = self.type_name.startswith("decimal")
            self.aux1 = line.take("scale", 100 if decimal else UNITS_PER_INCH)
            # Lengths show thousandths, which a sheet's measures need, the same in every dialog.
            self.aux2 = line.take("places", 2 if decimal else LENGTH_PLACES)
        if self.type_name in NUMBER_EDITS:
            self.flags |= CHECK_RANGE if "min" in line or "max" in line else 0
            self.range = line.take("min", 0), line.take("max", LARGEST_NUMBER)
        if self.type_name in NUMBER_EDITS and self.type_name != "decimal":
            self.step = line.take("step", max(self.aux1 // 10, 1)), project.number("str", line.take("message", 0))

    def _take_text_settings(self, line):
        if limit := line.take("limit", 0):
            self.flags |= SEND_LIMIT
            if self.type_name in LIMIT_IN_AUX:
                self.aux1 = limit
            else:
                self.stride = limit
        is_text = self.type_name == "text" or (self.type_name in LIMIT_IN_AUX and limit)
        self.buffer_size = line.take("buffer", (limit + 1 if limit else TEXT_SIZE) if is_text else 0)
        self.aux2 = self.buffer_size or self.aux2

    def pack(self, store):
        """The stored record. `store` puts bytes into the table's data area and gives their offset."""
        flags, data, text = self.flags, struct.pack("<hh", *self.range), struct.pack("<HH", *self.step)
        if flags & COLOUR_LIST:
            data = struct.pack("<I", store(bytes(COLOUR_BLOCK_SIZE)))
        elif self.pages:
            entries = [TAB_PAGE.pack(page.lazy, store(terminated(page.title)), page.id) for page in self.pages]
            data = struct.pack("<I", store(b"".join(entries)))
        elif self.items and self.type_name.startswith(("text", "multi")) or self.items and self.buffer_size:
            flags |= STRING_TABLE
            offsets = [store(terminated(str(item))) for item in self.items]
            data = struct.pack("<I", store(struct.pack(f"<{len(offsets)}I", *offsets)))
        elif self.items:
            data = struct.pack("<I", store(struct.pack(f"<{len(self.items)}h", *self.items)))
        if self.buffer_size:
            text = struct.pack("<I", store(bytes(self.buffer_size)))
        words = self.id, self.count, self.value, data, self.stride, self.aux1, self.aux2, text
        return RECORD.pack(TYPES[self.type_name], flags, *words)


FILLER = RECORD.pack(TYPES["static"], 0, NO_CONTROL, 1, 0, b"", 0, 0, 0, b"")


def assign_positions(fields):
    """Pinned fields keep their positions and the others follow the last of them; None stands in the gaps."""
    pinned = [field for field in fields if field.position is not None]
    table = [None] * (max((field.position for field in pinned), default=-1) + 1)
    for field in pinned:
        if table[field.position]:
            raise SourceError(f"{table[field.position].name} and {field.name} are both at {field.position}")
        table[field.position] = field
    return table + [field for field in fields if field not in pinned]


def table_record(table):
    data = bytearray()

    def store(contents):
        data.extend(bytes(len(data) % 2))
        offset = RECORD.size * len(table) + len(data)
        data.extend(contents)
        return offset

    records = b"".join(field.pack(store) if field else FILLER for field in table)
    return struct.pack("<H", len(table)) + records + data
