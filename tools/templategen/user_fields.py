"""Fields of the user information in the texts of a use.

A use writes such a field as the key under which the program keeps the entry, in braces: "{Name}". The template holds
the field itself, so that a new design shows what the user told the program, or the entry's sample text where the user
gave nothing; the samples are what the generator measures and sketches.
"""

import re
import struct

from rescomp.source import SourceError

KEYS, SAMPLES, WIDTHS = 2020, 2021, 2022
FIELD = re.compile(r"\{(\w+)\}")
CODE, END_OF_CODE, USER_INFO = 3, 0xFF, 6
NEVER_SHOWN = 0xFFFF


class UserFields:
    def __init__(self, strings):
        lists = {entry["id"]: entry["texts"] for entry in strings["lists"].values()}
        keys, self._samples, widths = lists[KEYS], lists[SAMPLES], lists[WIDTHS]
        self._entries = {key: (number, int(widths[number])) for number, key in enumerate(keys)}

    def _entry(self, key):
        if key not in self._entries:
            raise SourceError(f"no user information is kept as {key!r}")
        return self._entries[key]

    def shown(self, text):
        """The text as a design shows it while the user has given nothing."""
        return FIELD.sub(lambda match: self._samples[self._entry(match[1])[0]], text)

    def stored(self, text):
        """The bytes of a paragraph's text, with a field code in place of each field."""
        pieces = FIELD.split(text)
        data = b""
        for index, piece in enumerate(pieces):
            data += self._code(*self._entry(piece)) if index % 2 else piece.encode("cp1252")
        return data

    @staticmethod
    def _code(entry, width):
        body = struct.pack("<hhH", width, entry, NEVER_SHOWN) + bytes(width)
        return (
            struct.pack("<BHB", CODE, len(body), USER_INFO) + body + struct.pack("<BHB", END_OF_CODE, len(body), CODE)
        )
