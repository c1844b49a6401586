"""What all kinds of source share: errors, checked key access, and the indented outlines of layouts and menus."""

import json
import re
from contextlib import contextmanager

REQUIRED = object()
WORD = re.compile(r'(?:[^\s"]|"(?:\\.|[^"\\])*")+')
NUMBER = re.compile(r"-?(0x[0-9a-fA-F]+|[1-9][0-9]*|0)")


class SourceError(Exception):
    pass


@contextmanager
def inside(place):
    """Adds where it happened to any error."""
    try:
        yield
    except SourceError as error:
        raise SourceError(f"{place}: {error}") from None


def encode(text):
    try:
        return text.encode("cp1252")
    except UnicodeEncodeError:
        raise SourceError(f"{text!r} does not fit code page 1252") from None


def terminated(text):
    return encode(text) + b"\0"


class Keys:
    """The settings of one thing. Every one must be taken, so that a misspelt key is an error."""

    def __init__(self, values):
        self._values = dict(values)
        self._taken = set()

    def __contains__(self, key):
        return key in self._values

    def take(self, key, default=REQUIRED):
        self._taken.add(key)
        if key not in self._values and default is REQUIRED:
            raise SourceError(f"'{key}' is missing")
        return self._values.get(key, default)

    def take_list(self, key):
        value = self.take(key, [])
        return value if isinstance(value, list) else [value]

    def take_bits(self, table):
        """The bits of those words of `table` that are present."""
        bits = 0
        for word, bit in table.items():
            bits |= bit if self.take(word, False) else 0
        return bits

    def add_defaults(self, **values):
        self._taken |= values.keys()
        self._values = {**values, **self._values}

    def finish(self):
        if unknown := self._values.keys() - self._taken:
            raise SourceError(f"unknown key {', '.join(sorted(unknown))}")


class Line(Keys):
    """One line of an outline: `kind [Name] ["text"] [key=value | word]...`, and the lines indented below it."""

    def __init__(self, source):
        self.source = source.strip()
        self.kind, *words = WORD.findall(source)
        self.name = words.pop(0) if words and (words[0][0].isupper() or words[0].isdigit()) else None
        self.text = _value(words.pop(0)) if words and words[0][0] == '"' else None
        self.children = []
        pairs = (word.partition("=") for word in words)
        super().__init__({key: _value(value) if equals else True for key, equals, value in pairs})

    def walk(self):
        yield self
        for child in self.children:
            yield from child.walk()


def _value(word):
    parts = re.findall(r'"(?:\\.|[^"\\])*"|[^,]+', word)
    if len(parts) != 1:
        return [_value(part) for part in parts]
    if word.startswith('"'):
        try:
            return json.loads(word, strict=False)
        except ValueError:
            raise SourceError(f"bad escape in {word}") from None
    return int(word, 0) if NUMBER.fullmatch(word) else word


def parse_outline(text, root_kind):
    root = Line(root_kind)
    parents = [(-1, root)]
    for source in text.splitlines():
        if not source.strip() or source.lstrip().startswith("#"):
            continue
        indent = len(source) - len(source.lstrip())
        while parents[-1][0] >= indent:
            parents.pop()
        line = Line(source)
        parents[-1][1].children.append(line)
        parents.append((indent, line))
    return root


def check_mnemonics(texts):
    owners = {}
    for text in texts:
        for letter in re.findall(r"&(.)", text.replace("&&", ""))[:1]:
            if letter.lower() in owners:
                raise SourceError(f"{owners[letter.lower()]!r} and {text!r} have the same mnemonic")
            owners[letter.lower()] = text
