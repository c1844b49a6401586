"""The format tables of a template. Equal formats share an entry, and entry 0 is what a new document has."""

import struct

ALIGNMENTS = {"left": 0, "right": 1, "centre": 2}
NORMAL_WEIGHT, BOLD_WEIGHT, ITALIC = 4, 7, 0x80
NORMAL_PITCH = 50
SINGLE_SPACING = 100
DEFAULT_TAB_INTERVAL = 600
PAGE_MARGIN = 1200
BODY_VERSION, BODY_REVISION = 2, 75


def directory(entries):
    """What follows a file's header. Each entry is a record's type, its count word and its offset."""
    head = struct.pack("<3H", BODY_VERSION, BODY_REVISION, len(entries))
    return head + b"".join(struct.pack("<HHI", *entry) for entry in entries)


def with_directory(header, records):
    """A whole file, from each record's type, count word and bytes."""
    offset, entries = len(header + directory([(0, 0, 0)] * len(records))), []
    for kind, count, data in records:
        entries.append((kind, count, offset))
        offset += len(data)
    return header + directory(entries) + b"".join(data for _, _, data in records)


def style_bits(font):
    return (BOLD_WEIGHT if font.get("bold") else NORMAL_WEIGHT) | (ITALIC if font.get("italic") else 0)


class Tables:
    def __init__(self, colours):
        self.colours = colours  # name: 0x00BBGGRR, in the order of the program's list
        self._faces, self._characters, self._paragraphs = [], [], []
        self.paragraph(self.character({"face": "Times New Roman"}, size=200), "left")

    @staticmethod
    def _intern(table, entry):
        if entry not in table:
            table.append(entry)
        return table.index(entry)

    def colour(self, name):
        return list(self.colours).index(name)

    def face(self, name):
        return self._intern(self._faces, struct.pack("<30s2x", name.encode()))

    def character(self, font, size, colour=0):
        values = self.face(font["face"]), size, style_bits(font), colour, NORMAL_PITCH, NORMAL_PITCH
        return self._intern(self._characters, struct.pack("<2xhh2xH2xBBB3x", *values))

    def paragraph(self, character, alignment):
        entry = struct.pack("<H12xh2xh8x", ALIGNMENTS[alignment], SINGLE_SPACING, character)
        return self._intern(self._paragraphs, entry)

    def records(self, page_width, page_height):
        """The entries of each table, by its record type in a template."""
        page_layout = struct.pack("<4x6h4x", page_width, page_height, *[PAGE_MARGIN] * 4)
        page_layout += struct.pack("<5h8x", 0, 1, 1, 1, 2) + bytes(12)  # one empty master page follows
        return {
            0: self._faces,
            1: self._characters,
            2: self._paragraphs,
            3: [struct.pack("<24s14x", b"Normal")],
            4: [struct.pack("<24s6xH10x", b"Normal", 3)],
            5: [struct.pack("<hh", 0, DEFAULT_TAB_INTERVAL)],
            6: [struct.pack("<h12x", 1)],
            7: [bytes(58)],
            8: [page_layout],
            9: [struct.pack("<hh", 16, 1)],
            15: [struct.pack("<32sI", name.encode(), value) for name, value in self.colours.items()],
        }
