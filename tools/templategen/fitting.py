"""Fits the layouts of a use, which are written in percent, to the labels of one block."""

import math
import re
from dataclasses import dataclass, replace
from functools import cache

from PIL import ImageFont

from rescomp.source import parse_outline

from .objects import WHITE, Effect, Frame, ObjectType, Picture, Rect, Rule, Shape, Stack
from .tables import style_bits

UNITS_PER_POINT = 1200 / 72
LINE_PITCH = 1.24  # of the size, in the loosest of the faces
AVERAGE_LETTER = 0.5
MARGIN_SHARE, LEAST_MARGIN, MOST_MARGIN = 0.1, 70, 400
ROUND_MARGIN_SHARE, RIM_SHARE = 0.17, 0.5
# Bold sans is the widest type on offer.
WIDEST_FONT = "/usr/share/wine/fonts/tahomabd.ttf"
HOUSE_HUE = "Plum"
SHAPES = {"rectangle": ObjectType.RECTANGLE, "ellipse": ObjectType.ELLIPSE}


@cache
def _width_in_sizes(text):
    return ImageFont.truetype(WIDEST_FONT, 200, layout_engine=ImageFont.Layout.BASIC).getlength(text) / 200


@dataclass
class Item:
    kind: str
    name: str
    lines: list  # as a new design shows them
    stored: list  # the bytes of each paragraph, fields included
    role: str
    size: int  # the largest that looks right, in points
    room_lines: int
    room_letters: int

    @classmethod
    def parse(cls, line, fields):
        lines = (line.text or "").split("\n")
        role = "heading" if line.take("heading", False) else "body"
        room = line.take("lines", len(lines)), line.take("letters", 0)
        shown, stored = [fields.shown(text) for text in lines], [fields.stored(text) for text in lines]
        item = cls(line.kind, line.name, shown, stored, role, line.take("size", 12), *room)
        line.finish()
        return item

    @property
    def title(self):
        return re.sub(r"(?<=[a-z])(?=[A-Z])", " ", self.name)

    def size_in(self, box, growth):
        """A size in half points at which the item's text fits the box, even after it grew by a factor."""
        widest = max(self.room_letters * AVERAGE_LETTER, *map(_width_in_sizes, self.lines))
        limit = min(box.height / (self.room_lines * LINE_PITCH), box.width / widest) / growth / UNITS_PER_POINT
        return round(min(self.size, math.floor(2 * limit) / 2) * UNITS_PER_POINT)


@dataclass
class TextStyle:
    """How one item is set in one layout."""

    size: int = 200
    alignment: str = "left"
    reversed: bool = False  # white, on one of the layout's shapes


def _word_among(line, words, default):
    return next((word for word in words if line.take(word, False)), default)


class Fitter:
    def __init__(self, block, looks, tables, fields):
        self.block, self.looks, self.tables = block, looks, tables
        self.items = [Item.parse(line, fields) for line in parse_outline(block.use["items"], "items").children]
        self._label = Rect(0, 0, block.width, block.height)
        shorter = min(block.width // block.use.get("panels", 1), block.height)
        margin = min(max(round(shorter * MARGIN_SHARE), LEAST_MARGIN), MOST_MARGIN)
        rim = self._label.inset(round(margin * RIM_SHARE))
        self.margin = round(shorter * ROUND_MARGIN_SHARE) if block.use.get("round") else margin
        self._areas = {"label": self._label, "rim": rim, "content": self._label.inset(self.margin)}

    def side(self, outline, hue=HOUSE_HUE):
        """The objects of one side from back to front, and the style of each item."""
        self._styles, self._hue = [TextStyle() for _ in self.items], self.tables.colour(hue)
        return [self._object(line) for line in parse_outline(outline, "side").children], self._styles

    def ornament(self, accent):
        outline = accent["round" if self.block.use.get("round") else "square"]
        return self.side(outline, accent["hue"])[0]

    def plain_frame(self):
        """What a design that does not vary starts with."""
        body = next(item for item in reversed(self.items) if item.kind == "text")
        size = replace(body, room_lines=4, size=max(body.size, 11)).size_in(self._areas["content"], 1)
        character = self.tables.character(self.looks["fonts"][0]["body"], size)
        alignment = "centre" if self.block.use.get("round") else "left"
        return Frame(self._label, 0, "middle", self.tables.paragraph(character, alignment), self.margin)

    def _object(self, line):
        made = getattr(self, f"_make_{'shape' if line.kind in SHAPES else line.kind}")(line)
        line.finish()
        return made

    def _box(self, line):
        area_name = line.take("area", "content")
        area, percents = self._areas[area_name], line.take("box", [0, 0, 100, 100])
        origins, extents = (area.x, area.y) * 2, (area.width, area.height) * 2
        edges = [round(origin + extent * percent / 100) for origin, extent, percent in zip(origins, extents, percents)]
        if area_name == "label":
            bleeds = {0: -self.block.bleed, 100: self.block.bleed}
            edges = [edge + bleeds.get(percent, 0) for edge, percent in zip(edges, percents)]
        box = Rect(edges[0], edges[1], edges[2] - edges[0], edges[3] - edges[1])
        return _square_within(box) if line.take("even", line.kind == "picture") else box

    def _key(self, line):
        return 1 + [item.name for item in self.items].index(line.name)

    def _ink(self, line, otherwise):
        return WHITE if line.take("reversed", False) or line.take("paper", False) else otherwise

    def _make_shape(self, line):
        looks = line.take("fill", 0), line.take("line", 0), 2 * line.take("corner", 0)
        return Shape(SHAPES[line.kind], self._box(line), self._ink(line, self._hue), *looks)

    def _make_line(self, line):
        return Rule(self._box(line), self._hue, line.take("line"))

    def _make_frame(self, line):
        box, key = self._box(line), self._key(line)
        item = self.items[key - 1]
        item = replace(item, room_letters=line.take("letters", item.room_letters))
        size = item.size_in(box, max(100, *self.looks["sizes"]) / 100)
        style = TextStyle(size, _word_among(line, ("centre", "right"), "left"), line.take("reversed", False))
        self._styles[key - 1] = style
        frame = Frame(box, key, _word_among(line, ("middle", "bottom"), "top"))
        frame.bars = _text_bars(frame, item, style)
        return frame

    def _make_group(self, line):
        members = [self._object(child) for child in line.children]
        for member in members:
            member.follows_text = True
        return Stack(members)

    def _make_picture(self, line):
        box = self._box(line)
        stand_in = Shape(ObjectType.ELLIPSE, box.inset(box.width // 8), self.tables.colour(HOUSE_HUE), fill=100)
        return Picture(box, self._key(line), bars=[stand_in])

    def _make_effect(self, line):
        box, colour, font = self._box(line), self._ink(line, self._hue), self.looks["fonts"][0]["heading"]
        stand_in = Shape(ObjectType.RECTANGLE, box.inset(box.height // 4), colour, fill=100)
        face = self.tables.face(font["face"])
        return Effect(box, self._key(line), line.take("shape"), face, style_bits(font), colour, [stand_in])


def _square_within(box):
    side = min(box.width, box.height)
    return Rect(box.x + (box.width - side) // 2, box.y + (box.height - side) // 2, side, side)


def _text_bars(frame, item, style):
    box, pitch = frame.box, round(style.size * LINE_PITCH)
    top = box.y + (box.height - pitch * len(item.lines)) * ("top", "middle", "bottom").index(frame.placement) // 2
    colour, percent = (WHITE, 100) if style.reversed else (0, 80 if item.role == "heading" else 45)
    bars = []
    for index, text in enumerate(item.lines):
        width = round(len(text) * AVERAGE_LETTER * style.size)
        left = box.x + (box.width - width) * ("left", "centre", "right").index(style.alignment) // 2
        bar = Rect(left, top + index * pitch + pitch // 4, width, pitch // 2)
        bars.append(Shape(ObjectType.RECTANGLE, bar, colour, percent))
    return bars
