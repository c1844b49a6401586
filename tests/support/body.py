"""Reads the body of a design file without any of the program's code. Only today's layout, little-endian."""

import struct
from types import SimpleNamespace

MAGIC = 0x3141592D

BOXED = "wrap:4h insets:4h top:BB3h bottom:BB3h left:BB3h right:BB3h spacing:h shade:6B"
SHAPE = "wrap:4h unused:2B fill:6B outline:BB3h"
OBJECT_HEAD = "marker:B type:H flags:H x:h y:h width:h height:h page:h slot:h design:h block:h design_flags:H"
OBJECT_RECORDS = {
    1: f"{BOXED} horizontal_fit:B vertical_fit:B order:h max_size:2h angle:H origin:2h size:2h min_size:2h unused:3h"
    " area_index:i item_key:i",
    3: f"{BOXED} picture_flags:H options:2B colours:2B crop:4h length:i origin:2h size:2h angle:H kind:H natural:2H"
    " depth:H",
    4: "colour:B unused:B pen_width:h",
    5: f"{SHAPE} corner:2h",
    6: SHAPE,
    7: "wrap:4h member_count:H entry_count:H placement:2B fit:2h order:h",
    8: f"{BOXED} angle:H origin:2h size:2h face:h style:H fit_mode:B alignment:B shape_row:h shape_outline_width:h"
    " outline_colours:2B text_outline_width:h shadow:2b text_fill:6B shadow_fill:6B shape_fill:6B margins:4h length:H",
    10: f"{BOXED} natural:2h line:84s",
}
PIECE = (
    "area:H x:h text_top:h ascent:H text_height:h width:h left:h right:h format:h flags:H offset:H length:H top:h"
    " pitch:h"
)
TABLES = {
    0: ("faces", "name:30s family:B charset:B"),
    1: (
        "char_formats",
        "style:h face:h size:h extra:h bits:H mixed:B small_caps:B colour:B spacing:B width:B raise_size:B raised:b"
        " slot:B",
    ),
    2: (
        "para_formats",
        "flags:H mixed:B level:B indents:3h space:2h line_spacing:h style:h char_format:h tab_set:h bullet:h relayout:h"
        " border_set:h",
    ),
    3: ("char_styles", "name:24s based_on:h shortcut:h flags:H format:h percent:H mask:I"),
    5: ("para_styles", "name:24s based_on:h next:h shortcut:h flags:H format:h masks:2I"),
    7: ("bullets", "kind:H size:h x:h y:h colour:h character:h format:h"),
    8: ("border_sets", "lines:40B spacing:h distances:4h shade:6B extent:B flags:B"),
    12: ("sections", "flags:H number:h"),
    27: ("colours", "name:32s rgb:I"),
}
SETTINGS = {
    13: ("flags", "first:H second:H"),
    14: ("grid", "steps:2i snap:B guides:B tolerance:B unused:B"),
    19: ("frame_defaults", f"{BOXED} options:H order:h widths:2h heights:2h angle:h"),
}


class Reader:
    def __init__(self, data, position):
        self.data = data
        self.position = position

    def take(self, size):
        self.position += size
        assert self.position <= len(self.data)
        return self.data[self.position - size : self.position]

    def record(self, layout, into=None):
        """Fields are written name:format. One of a single value is that value, and a text ends at its terminator."""
        record = into or SimpleNamespace()
        for name, form in (field.split(":") for field in layout.split()):
            values = struct.unpack("<" + form, self.take(struct.calcsize("<" + form)))
            value = values[0] if len(values) == 1 else values
            setattr(record, name, value.split(b"\0")[0].decode("cp1252") if name == "name" else value)
        return record

    def records(self, layout, count):
        return [self.record(layout) for _ in range(count)]

    def paragraph(self):
        paragraph = self.record("flags:H length:H piece_count:H format:h section:h page_layout:h level:h")
        paragraph.text = self.take(paragraph.length)
        paragraph.objects = [self.object() for unit in units(paragraph.text) if unit[0] == 2]
        paragraph.pieces = self.records(PIECE, paragraph.piece_count)
        return paragraph

    def flow(self):
        flow = self.record("paragraph_count:H area_count:H flags:H area_position:i table_position:i spread:hH")
        flow.paragraphs = [self.paragraph() for _ in range(flow.paragraph_count)]
        assert flow.area_position in (0, self.position)
        flow.areas = self.records("paragraph:H start:4H page:h rect:4h insets:4h layout_width:h", flow.area_count)
        return flow

    def object(self):
        item = self.record(OBJECT_HEAD)
        self.record(OBJECT_RECORDS[item.type], into=item)
        if item.type == 1:
            item.flow = self.flow()
        elif item.type in (3, 8):
            item.data = self.take(item.length)
        elif item.type == 7:
            item.entries = self.records("member:H left:3h top:3h right:3h bottom:3h", item.entry_count)
            item.members = [self.object() for _ in range(item.member_count)]
        return item

    def page(self):
        page = self.record("top:i object_count:H guide_counts:2H layout:h")
        page.objects = [self.object() for _ in range(page.object_count)]
        page.guides = [[guide.at for guide in self.records("at:h", count)] for count in page.guide_counts]
        return page

    def page_layout(self):
        layout = self.record(
            "page:4h margins:4h options:H gutter:h without_masters:h first_number:h master_count:h ordinal:h flags:H"
            " first_page:h unused:3h"
        )
        layout.masters = [self.page() for _ in range(layout.master_count)]
        return layout

    def tab_set(self):
        tabs = self.record("count:h interval:h")
        tabs.stops = self.records("type:B leader:B position:h", max(tabs.count, 0))
        return tabs


def units(text):
    """The characters and inline codes of a paragraph's text."""
    while text:
        size = {1: 7, 2: 10, 3: int.from_bytes(text[1:3], "little") + 8}.get(text[0], 1)
        yield text[:size]
        text = text[size:]


def read_body(data, start=0):
    """The body that begins at `start` of a file's bytes. `spans` tells where each record lies."""
    reader = Reader(data, start)
    body = reader.record("magic:I version:H revision:H entry_count:H")
    assert (body.magic, body.version, body.revision) == (MAGIC, 2, 75)
    body.directory = reader.records("type:H count:H position:I", body.entry_count)
    body.spans = {}
    lists = {6: ("tab_sets", reader.tab_set), 10: ("page_layouts", reader.page_layout), 11: ("pages", reader.page)}
    for entry in body.directory:
        reader.position = entry.position
        if entry.type in TABLES:
            name, layout = TABLES[entry.type]
            value = reader.records(layout, entry.count)
        elif entry.type in SETTINGS:
            name, layout = SETTINGS[entry.type]
            value = reader.record(layout)
        elif entry.type in lists:
            name, read = lists[entry.type]
            value = [read() for _ in range(entry.count)]
        elif entry.type == 4:
            name, value = "main_flow", reader.flow()
        elif entry.type == 9:
            name, value = "merge", reader.record(f"kind:h record:h path:{entry.count - 4}s")
        else:
            name, value = {15: "printer", 31: "origin"}[entry.type], reader.take(entry.count)
        setattr(body, name, value)
        body.spans[entry.type] = (entry.position, reader.position)
    return body
