"""What a print job put on paper, as Ghostscript and poppler see it. Lengths are points from the top left corner."""

import html
import io
import re
import subprocess
from dataclasses import dataclass
from functools import cached_property

from PIL import Image

PAGE = re.compile(r'<page width="([\d.]+)" height="([\d.]+)">(.*?)</page>', re.DOTALL)
WORD = re.compile(r'<word xMin="(\S+)" yMin="(\S+)" xMax="(\S+)" yMax="(\S+)">(.*?)</word>')


@dataclass
class Word:
    left: float
    top: float
    right: float
    bottom: float
    text: str


@dataclass
class Page:
    width: float
    height: float
    words: list

    def find(self, text):
        return [word for word in self.words if word.text == text]


class PrintJob:
    def __init__(self, postscript):
        self.postscript = postscript

    @cached_property
    def pdf(self):
        path = self.postscript.with_suffix(".pdf")
        subprocess.run(["ps2pdf", "-dDoNumCopies", self.postscript, path], check=True)
        return path

    @cached_property
    def pages(self):
        listing = subprocess.run(["pdftotext", "-bbox", self.pdf, "-"], check=True, capture_output=True, text=True)
        return [
            Page(float(width), float(height), [_word(*fields) for fields in WORD.findall(body)])
            for width, height, body in PAGE.findall(listing.stdout)
        ]

    def render(self, page=0, dpi=100):
        stem = self.postscript.with_name(f"{self.postscript.stem}-{page}")
        number = str(page + 1)
        options = ["-png", "-singlefile", "-r", str(dpi), "-f", number, "-l", number]
        subprocess.run(["pdftoppm", *options, self.pdf, stem], check=True)
        return Image.open(f"{stem}.png").convert("RGB")

    def render_grey(self, page, dpi):
        """Quick enough for resolutions at which places can be measured."""
        number = str(page + 1)
        command = ["pdftoppm", "-gray", "-r", str(dpi), "-f", number, "-l", number, self.pdf]
        return Image.open(io.BytesIO(subprocess.run(command, check=True, capture_output=True).stdout))


def _word(left, top, right, bottom, text):
    return Word(float(left), float(top), float(right), float(bottom), html.unescape(text))


# Where the labels of a sheet of thirty (three across, ten down on Letter paper) lie, in points.
THIRTY_UP_COLUMNS = 3
THIRTY_UP_COLUMN_PITCH, THIRTY_UP_ROW_PITCH, THIRTY_UP_TOP_MARGIN = 198, 72, 36


def thirty_up_labels(page):
    """For each used label of a sheet of thirty, in order, its lines as (top, text)."""
    found = {}
    for word in sorted(page.words, key=lambda word: word.left):
        row = int((word.top - THIRTY_UP_TOP_MARGIN) // THIRTY_UP_ROW_PITCH)
        column = int(word.left // (THIRTY_UP_COLUMN_PITCH + 4))
        found.setdefault(row * THIRTY_UP_COLUMNS + column, {}).setdefault(round(word.top), []).append(word.text)
    return [[(top, " ".join(words)) for top, words in sorted(found[place].items())] for place in sorted(found)]
