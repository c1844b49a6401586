"""Everything that the sources define, gathered for the two modules and the id headers."""

import struct
from collections import defaultdict
from enum import IntEnum

from .source import SourceError

LARGEST_RECORD = 65535
RECORD_TYPES = 15
HEADER_SIZE = 92


class RecordType(IntEnum):
    FIELDS = 1
    BLOCK = 5
    STRING_LIST = 6
    LAYOUT = 7
    IMAGE_INDEX = 9
    ACCELERATORS = 12
    STRIP = 13
    ARRAY = 14


class Module:
    """The program or its shared library: a resource script, and a resource file of the program's own format."""

    def __init__(self, name, resource_file):
        self.name = name
        self.resource_file = resource_file
        self.strings = {}
        self.images = {}
        self.script = []
        self.files = {}
        self._records = defaultdict(dict)
        self._system_ids = set()

    def add_string(self, number, text):
        if self.strings.setdefault(number, text) != text:
            raise SourceError(f"string {number} is already {self.strings[number]!r}")

    def add_record(self, record_type, number, body):
        if number in self._records[record_type]:
            raise SourceError(f"duplicate id {number}")
        if len(body) > LARGEST_RECORD:
            raise SourceError(f"a record of {len(body)} bytes is above the limit of {LARGEST_RECORD}")
        self._records[record_type][number] = body

    def add_statement(self, number, resource_type, rest):
        if (number, resource_type) in self._system_ids:
            raise SourceError(f"duplicate id {number}")
        self._system_ids.add((number, resource_type))
        self.script.append(f"{number} {resource_type} {rest}")

    def add_file(self, number, resource_type, contents):
        name = f"{self.name}-{resource_type.lower()}-{number}.bin"
        self.files[name] = contents
        self.add_statement(number, resource_type, f'"data/{name}"')

    def resource_file_bytes(self):
        contents = bytearray(HEADER_SIZE)
        directory = b""
        for record_type in range(RECORD_TYPES):
            index = b""
            for number, body in sorted(self._records[record_type].items()):
                index += struct.pack("<8xHI", number, len(contents))
                head = b"" if record_type == RecordType.IMAGE_INDEX else struct.pack("<hH", record_type, len(body))
                contents += head + body
            directory += struct.pack("<2xhI", len(self._records[record_type]), len(contents))
            contents += index
        contents[:HEADER_SIZE] = struct.pack("<82s4s2xI", b"Plumtag resources\r\n\x1a", b"jklm", len(contents))
        return bytes(contents + directory)


class Project:
    def __init__(self):
        self.own = Module("lbapp", "LBAPP.RSX")
        self.shared = Module("lbshared", "SYSTEM.RSX")
        self.program_files = {}
        self.declarations = defaultdict(lambda: defaultdict(dict))  # area, namespace, name: number
        self._names = {}

    def declare(self, area, namespace, name, number):
        if not name.isidentifier():
            raise SourceError(f"{name!r} is no C++ name")
        if (namespace, name) in self._names:
            raise SourceError(f"{namespace}::{name} is already declared in resources/{self._names[namespace, name][0]}")
        self._names[namespace, name] = area, number
        self.declarations[area][namespace][name] = number

    def number(self, namespace, name):
        """What a name stands for. A number stands for itself."""
        if isinstance(name, int) or name.isdigit():
            return int(name)
        if (namespace, name) not in self._names:
            raise SourceError(f"there is no {namespace}::{name}")
        return self._names[namespace, name][1]

    def header(self, area):
        lines = [f"// Made from resources/{area} by the resource compiler.", "#pragma once"]
        for namespace, names in self.declarations[area].items():
            lines += ["", f"namespace {namespace} {{"]
            lines += [f"inline constexpr int {name} = {number};" for name, number in names.items()]
            lines += ["}"]
        return "\n".join(lines) + "\n"


class Source:
    """One source file: where its definitions go."""

    def __init__(self, project, path, is_shared):
        self.project = project
        self.path = path
        self.is_shared = is_shared
        self.module = project.shared if is_shared else project.own

    def declare(self, namespace, name, number):
        self.project.declare(self.path.parent.name, namespace, name, number)
        return number
