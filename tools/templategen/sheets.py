"""The geometry of a sheet, from the figures on its packet. Results are in 1/1200 inch."""

from dataclasses import dataclass

UNITS = {"in": 1200, "mm": 1200 / 25.4, "units": 1}
STAGGERED, ROUND = 0x4000, 0x2000


@dataclass
class Axis:
    """How labels follow each other in one direction."""

    count: int
    origin: int
    size: int
    pitch: int

    @property
    def gap(self):
        return self.pitch - self.size


def _axis(count, size, pitch, origin, paper):
    extent = size + (count - 1) * pitch
    origin = (paper - extent) / 2 if origin is None else origin
    axis = Axis(count, max(round(origin), 0), round(size), round(pitch))
    # Labels that fill the paper may pass its edge once they are rounded.
    while axis.origin + axis.size + (count - 1) * axis.pitch > round(paper):
        axis.size, axis.pitch = axis.size - 1, axis.pitch - 1
    return axis


class Block:
    def __init__(self, source, use, unit, paper):
        self.use = use
        self.figures = source["size"]
        self.columns, self.rows = source["grid"]
        self.staggered = source.get("staggered", False)
        sizes = [length * unit for length in source["size"]]
        pitches = [length * unit for length in source.get("pitch", source["size"])]
        origins = [length * unit for length in source["origin"]] if "origin" in source else [None, None]
        places_across = self.columns * (2 if self.staggered else 1)
        self.across, self.down = map(_axis, (places_across, self.rows), sizes, pitches, origins, paper)
        self.width, self.height = self.across.size, self.down.size
        self.bleed = min(use.get("bleed", 0), self._free_room()) if "bleed" in use else 0

    def _free_room(self):
        return min(self.across.origin, self.down.origin, self.across.gap // 2, self.down.gap // 2)

    @property
    def flags(self):
        return (STAGGERED if self.staggered else 0) | (ROUND if self.use.get("round") else 0)

    @property
    def gaps(self):
        """As they are stored: staggered rows have their pitches there."""
        return [axis.pitch if self.staggered else axis.gap for axis in (self.across, self.down)]


class Sheet:
    def __init__(self, code, source, looks, uses):
        paper = looks["papers"][source["paper"]]
        unit = UNITS[paper["unit"]]
        self.code, self.paper, self.unit_name = code, source["paper"], paper["unit"]
        self.is_envelope = paper.get("envelope", False)
        self.parts = source.get("parts", 1)
        size = paper["size"][0] * unit, paper["size"][1] * unit / self.parts
        self.width, self.height = map(round, size)
        self.is_landscape = paper["size"][0] > paper["size"][1]
        self.blocks = [Block(block, uses[block["use"]], unit, size) for block in source["blocks"]]
        self.use = self.blocks[0].use
        self.title = source.get("title", self.use["title"])
        self.sides = 2 if "inside" in self.use["layouts"][0] else 1
        self.stocks = looks["stocks"] + self.use.get("stocks", [])

    @property
    def measures(self):
        """What the packet says."""
        if self.is_envelope:
            return f"{self.paper}, {self._size_of(self.blocks[0])}"
        count = sum(block.columns * block.rows for block in self.blocks) * self.parts
        return f"{' and '.join(map(self._size_of, self.blocks))}, {count} per sheet"

    @property
    def family(self):
        return "Envelopes" if self.is_envelope else f"{self.use.get('family', 'Labels')} on {self.paper} paper"

    def _size_of(self, block):
        width, height = (f"{round(length, 3 if length * 16 % 1 == 0 else 2):g}" for length in block.figures)
        return f"{width} {self.unit_name}" if block.flags & ROUND else f"{width} x {height} {self.unit_name}"
