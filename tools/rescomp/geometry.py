"""Works out where the controls of a dialog lie. All lengths are dialog units."""

import math
from dataclasses import dataclass
from functools import cache

from PIL import ImageFont

MARGIN = 7
ROW_GAP = 4
COLUMN_GAP = 7
LABEL_GAP = 3
TEXT_HEIGHT = 8
LINE_HEIGHT = 13
GROUP_INSETS = (7, 12, 7, 7)

DIALOG_FONT = "/usr/share/wine/fonts/tahoma.ttf"
DIALOG_FONT_PIXELS = 11
UNITS_PER_PIXEL = (4 / 6, 8 / 13)
# The dialog font differs a little from one Windows to the next.
WIDTH_ALLOWANCE = 1.08


@cache
def _font():
    return ImageFont.truetype(DIALOG_FONT, DIALOG_FONT_PIXELS, layout_engine=ImageFont.Layout.BASIC)


def text_width(text):
    pixels = max(_font().getlength(line) for line in text.replace("&", "").split("\n"))
    return math.ceil(pixels * WIDTH_ALLOWANCE * UNITS_PER_PIXEL[0]) + 1


def wrapped_lines(text, width):
    count = 0
    for paragraph in text.split("\n"):
        line = ""
        count += 1
        for word in paragraph.split():
            line = f"{line} {word}".strip()
            if line != word and text_width(line) > width:
                line, count = word, count + 1
    return count


@dataclass
class Box:
    x: int
    y: int
    width: int
    height: int

    @property
    def right(self):
        return self.x + self.width

    @property
    def bottom(self):
        return self.y + self.height

    def overlaps(self, other):
        return self.x < other.right and other.x < self.right and self.y < other.bottom and other.y < self.bottom

    def contains(self, other):
        return self.x <= other.x and self.y <= other.y and other.right <= self.right and other.bottom <= self.bottom


class Element:
    """Something that takes room. `wide` and `tall` say whether it uses more room than it needs when offered."""

    def __init__(self, width=0, height=0, wide=False, tall=False):
        self.width, self.height, self.wide, self.tall = width, height, wide, tall
        self.grows = False  # takes the spare room of its row or column before any other
        self.box = None

    def place(self, x, y, width, height):
        self.box = Box(x, y, width if self.wide else self.width, height if self.tall else self.height)
        self.arrange(self.box)

    def arrange(self, box):
        """Places what lies inside."""


def _shares(children, spare, stretches):
    """How much of the spare room each child gets. What does not divide evenly goes to the last takers, so that the
    last of them still ends where the room ends."""
    takers = [child for child in children if child.grows] or [child for child in children if stretches(child)]
    if not takers:
        return [0] * len(children)
    share, left_over = divmod(spare, len(takers))
    extra = {id(child) for child in takers[len(takers) - left_over :]} if left_over > 0 else set()
    return [share + (id(child) in extra) if child in takers else 0 for child in children]


class Column(Element):
    def __init__(self, children, gap=ROW_GAP):
        _align_labels(children)
        height = sum(child.height for child in children) + gap * max(len(children) - 1, 0)
        width = max((child.width for child in children), default=0)
        super().__init__(width, height, any(child.wide for child in children), any(child.tall for child in children))
        self.children, self.gap = children, gap

    def measure(self):
        self.width = max((child.width for child in self.children), default=0)

    def arrange(self, box):
        y = box.y
        for child, share in zip(self.children, _shares(self.children, box.height - self.height, lambda c: c.tall)):
            child.place(box.x, y, box.width, child.height + share)
            y += child.height + share + self.gap


class Row(Element):
    def __init__(self, children, gap=COLUMN_GAP):
        super().__init__(0, 0, any(child.wide for child in children), any(child.tall for child in children))
        self.children, self.gap = children, gap
        self.measure()

    def measure(self):
        self.width = sum(child.width for child in self.children) + self.gap * max(len(self.children) - 1, 0)
        self.height = max((child.height for child in self.children), default=0)

    def arrange(self, box):
        x = box.x
        line = min(self.height, LINE_HEIGHT + 1)
        for child, share in zip(self.children, _shares(self.children, box.width - self.width, lambda c: c.wide)):
            drop = 0 if child.tall else max(line - child.height + 1, 0) // 2
            child.place(x, box.y + drop, child.width + share, box.height)
            x += child.width + share + self.gap


class Labelled(Row):
    """A control with its label to the left."""

    def __init__(self, label, control):
        super().__init__([label, control], LABEL_GAP)


def _group_column(element):
    """The column inside a group box, or None for anything else."""
    if type(element) is Frame and type(element.child) is Stack and len(element.child.children) == 2:
        element = element.child
    is_group = type(element) is Stack and len(element.children) == 2 and getattr(element.children[0], "is_frame", False)
    if (
        is_group
        and getattr(element.children[0], "window_class", "") == "QVBUTTON"
        and type(element.children[1]) is Frame
    ):
        inner = element.children[1].child
        return [element.children[1], inner] if type(inner) is Column else None
    return None


def _is_cell(element):
    """A cell of a grid, which adds room but moves nothing."""
    return type(element) is Frame and element.insets == (0, 0, 0, 0) and _group_column(element) is None


def _label_chains(children, path=(), place=()):
    """The ways down to the labelled controls that begin the lines of a column, also through a column that begins a
    row and through the group boxes that stand one above the other, so that their fields begin in one column too. Each
    comes with its place: which element it is of the rows on its way, so that the second fields of rows in boxes one
    above the other line up as well as the first."""
    for child in children:
        yield from _chains_from([*path, child], len(path), place)


def _chains_from(chain, start, place):
    """The chains that continue `chain`, whose first `start` elements are the way to its column. Inside a group box
    the later elements of a row begin chains of their own, with their index added to the place."""
    while (type(chain[-1]) is Row and chain[-1].children) or _is_cell(chain[-1]):
        if type(chain[-1]) is Row and _group_depth(chain):
            for index, later in enumerate(chain[-1].children[1:], 1):
                if type(later) in (Labelled, Column):
                    yield from _chains_from([*chain, later], len(chain) - 1, (*place, index))
        chain.append(chain[-1].child if _is_cell(chain[-1]) else chain[-1].children[0])
    group = _group_column(chain[-1])
    if isinstance(chain[-1], Labelled):
        yield chain, place
    elif type(chain[-1]) is Column and (len(chain) > start + 1 or getattr(chain[-1], "is_grid", False)):
        yield from _label_chains(chain[-1].children, tuple(chain), place)
    elif group:
        if type(chain[-1]) is Frame:
            chain.append(chain[-1].child)
        yield from _label_chains(group[1].children, (*chain, *group), place)


def _align_labels(children):
    """The labels that begin the lines of a column get one width, so that their controls line up. Lines inside group
    boxes are indented by the box, so they line up with the lines of other boxes, not with those outside any."""
    chains = list(_label_chains(children))
    for key in {(_group_depth(chain), place) for chain, place in chains}:
        level = [chain for chain, place in chains if (_group_depth(chain), place) == key]
        width = max(chain[-1].children[0].width for chain in level)
        for chain in level:
            chain[-1].children[0].width = width
            for element in reversed(chain):
                element.measure()


def _group_depth(chain):
    return sum(1 for element in chain if _group_column(element) and type(element) is Stack)


def grid(children, columns, gap):
    for column in range(columns):
        _align_labels(children[column::columns])
    widths = [max((child.width for child in children[column::columns]), default=0) for column in range(columns)]
    cells = [Frame(child, width=widths[index % columns]) for index, child in enumerate(children)]
    rows = [Row(cells[start : start + columns], gap) for start in range(0, len(cells), columns)]
    column = Column(rows, min(gap, ROW_GAP))
    column.is_grid = True
    return column


class Frame(Element):
    """Room around one element."""

    def __init__(self, child, insets=(0, 0, 0, 0), width=0, height=0):
        left, top, right, bottom = self.insets = insets
        size = max(child.width + left + right, width), max(child.height + top + bottom, height)
        super().__init__(*size, child.wide, child.tall)
        self.least = (width, height)
        self.child, self.grows = child, child.grows

    def measure(self):
        left, top, right, bottom = self.insets
        self.width = max(self.child.width + left + right, self.least[0])
        self.height = max(self.child.height + top + bottom, self.least[1])

    def arrange(self, box):
        left, top, right, bottom = self.insets
        self.child.place(box.x + left, box.y + top, box.width - left - right, box.height - top - bottom)


class Stack(Element):
    """Elements that share one place."""

    def __init__(self, children):
        size = max(child.width for child in children), max(child.height for child in children)
        super().__init__(*size, any(child.wide for child in children), any(child.tall for child in children))
        self.children = children

    def measure(self):
        self.width = max(child.width for child in self.children)
        self.height = max(child.height for child in self.children)

    def arrange(self, box):
        for child in self.children:
            child.place(box.x, box.y, box.width, box.height)
