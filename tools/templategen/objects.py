"""Page objects: what each is, its stored form, and how it shows in a preview."""

import struct
from dataclasses import dataclass, field
from enum import IntEnum

BLACK, WHITE, TRANSPARENT = 0, 7, 254
NO_MARGINS = bytes(8)
NO_LINE = struct.pack("<BB3h", 0, BLACK, 17, 33, 50)
NO_BORDER = NO_LINE * 4 + bytes(2)
NEEDS_LAYOUT = 0x8000
FRAME_FLOW = 0x0001
FLOW_ALIGNMENTS = {"top": 0, "middle": 0x0800, "bottom": 0x1000}
NAVIGATION_STOP, FOLLOWS_TEXT_DOWNWARDS = 0x3000, 0x0100
LEAST_FRAME_WIDTH = 300
PLACEHOLDER, EMBEDDED, KEEPS_PROPORTIONS = 0x0400, 0x2000, 0x8000
FULL_COLOUR = 0x0008
KEEPS_SIZE, TO_TARGETS_END = 1, 4


class ObjectType(IntEnum):
    FRAME = 1
    PICTURE = 3
    LINE = 4
    RECTANGLE = 5
    ELLIPSE = 6
    GROUP = 7
    EFFECT = 8


@dataclass
class Rect:
    x: int
    y: int
    width: int
    height: int

    def inset(self, by):
        return Rect(self.x + by, self.y + by, self.width - 2 * by, self.height - 2 * by)

    def __iter__(self):
        return iter((self.x, self.y, self.width, self.height))


def shading(colour=BLACK, percent=0):
    return bytes([0, 1 if percent else 0, percent or 100, 100, colour, WHITE])


def paragraphs(lines, paragraph_format=0):
    """A chain of paragraphs, closed by the empty one that every chain ends with."""
    texts = [line if isinstance(line, bytes) else line.encode("cp1252") for line in [*lines, ""]]
    return [struct.pack("<HH2xH6x", NEEDS_LAYOUT, len(text), paragraph_format) + text for text in texts]


def _head(object_type, box, key=0, flags=0):
    return struct.pack("<xHH4h2xh6x", object_type, flags, *box, key)


def _boxed():
    """Wrap margins, insets, border and shading of an object that has none."""
    return NO_MARGINS * 2 + NO_BORDER + shading()


def _unturned(box):
    return struct.pack("<4xhh", box.width, box.height)


def _preview_head(object_type, box):
    return struct.pack("<hH4H", object_type, 0, max(box.x, 0), max(box.y, 0), box.width, box.height)


@dataclass
class Shape:
    type: ObjectType
    box: Rect
    colour: int
    fill: int = 0  # percent
    line: int = 0
    corner: int = 0

    def _looks(self):
        outline = struct.pack("<BB3h", 1, self.colour, self.line, 33, 50) if self.line else NO_LINE
        corners = struct.pack("<hh", self.corner, self.corner) if self.type == ObjectType.RECTANGLE else b""
        return bytes(2) + shading(self.colour, self.fill) + outline + corners

    def stored(self):
        return _head(self.type, self.box) + NO_MARGINS + self._looks()

    def preview(self):
        return _preview_head(self.type, self.box) + self._looks()


@dataclass
class Rule:
    ends: Rect
    colour: int
    thickness: int

    def _box(self):
        return self.ends.inset(-(self.thickness // 2))

    def stored(self):
        return _head(ObjectType.LINE, self._box()) + struct.pack("<Bxh", self.colour, self.thickness)

    def preview(self):
        return _preview_head(ObjectType.LINE, self._box()) + struct.pack("<Bxh", self.colour, self.thickness)


@dataclass
class Frame:
    box: Rect
    key: int
    placement: str
    paragraph_format: int = 0
    inset: int = 0
    follows_text: bool = False
    bars: list = field(default_factory=list)  # what stands for its text in a preview
    text: str = ""
    options: int = NAVIGATION_STOP
    widest: int = 0  # to which its text is laid out; 0 for its own width
    fill: int | None = None

    def stored(self):
        box, insets = self.box, struct.pack("<4h", *[self.inset] * 4)
        options = self.options | (FOLLOWS_TEXT_DOWNWARDS if self.follows_text else 0)
        record = NO_MARGINS + insets + NO_BORDER + (shading() if self.fill is None else shading(self.fill, 100))
        record += struct.pack("<H4h", options, max(self.key, 1), self.widest or box.width, 2 * box.height, 0)
        record += _unturned(box)
        record += struct.pack("<hh10xi", LEAST_FRAME_WIDTH, 0, self.key)
        chain = paragraphs([self.text], self.paragraph_format)
        flow = struct.pack("<3H12x", len(chain), 1, FRAME_FLOW | FLOW_ALIGNMENTS[self.placement])
        edges = box.x, box.y, box.x + box.width, box.y + box.height
        area = struct.pack("<12x4h", *edges) + insets + struct.pack("<h", box.width)
        return _head(ObjectType.FRAME, box, self.key) + record + flow + b"".join(chain) + area

    def preview(self):
        return b"".join(bar.preview() for bar in self.bars)


@dataclass
class Picture:
    box: Rect
    key: int
    data: bytes = b""  # none in a layout, which only says where the item's picture goes
    bars: list = field(default_factory=list)

    def stored(self):
        flags = KEEPS_PROPORTIONS | (EMBEDDED if self.data else PLACEHOLDER)
        record = _boxed() + struct.pack("<H2xBB8xI", FULL_COLOUR, BLACK, TRANSPARENT, len(self.data))
        return (
            _head(ObjectType.PICTURE, self.box, self.key, flags) + record + _unturned(self.box) + bytes(10) + self.data
        )

    preview = Frame.preview


@dataclass
class Effect:
    box: Rect
    key: int
    shape: int
    face: int
    style: int
    colour: int
    bars: list = field(default_factory=list)

    def stored(self):
        fit_mode = centred = 1
        record = _boxed() + struct.pack("<h", 0) + _unturned(self.box)
        record += struct.pack("<hH2B", self.face, self.style, fit_mode, centred)
        record += struct.pack("<hh2Bh2b", self.shape, 0, BLACK, BLACK, 0, -10, 30)
        record += shading(self.colour, 100) + shading() + shading() + NO_MARGINS + struct.pack("<H", 0)
        return _head(ObjectType.EFFECT, self.box, self.key) + record

    preview = Frame.preview


@dataclass
class Stack:
    """A group of frames, each of which hangs from the bottom edge of the one before."""

    members: list

    def stored(self):
        first, last = self.members[0].box, self.members[-1].box
        box = Rect(first.x, first.y, first.width, last.y + last.height - first.y)
        record = NO_MARGINS + struct.pack("<HH8x", len(self.members), len(self.members))
        for index in range(len(self.members)):
            own = struct.pack("<3h", KEEPS_SIZE, index, 0)
            top = struct.pack("<3h", TO_TARGETS_END, index - 1, 0) if index else own
            record += struct.pack("<h", index) + own + top + own + own
        return _head(ObjectType.GROUP, box) + record + b"".join(member.stored() for member in self.members)

    def preview(self):
        return b"".join(member.preview() for member in self.members)
