"""Reads and writes the program's settings file, as {section: {key: text}}."""

import struct

HEADER = struct.Struct("<80sH4sHHii")
SECTION = struct.Struct("<40si")
RECORD = struct.Struct("<40sHii")
SECTIONS = 32
VALUE_ROOM = 272


def _text(field):
    return field.split(b"\0")[0].decode("cp1252")


def read_settings(path):
    data = path.read_bytes()
    settings = {}
    for name, offset in SECTION.iter_unpack(data[HEADER.size :][: SECTIONS * SECTION.size]):
        while _text(name) and offset > 0:
            key, capacity, following, _ = RECORD.unpack_from(data, offset)
            settings.setdefault(_text(name), {})[_text(key)] = _text(data[offset + RECORD.size :][:capacity])
            offset = following
    return settings


def write_settings(path, settings):
    first_record = HEADER.size + SECTIONS * SECTION.size
    step = RECORD.size + VALUE_ROOM
    directory = records = b""
    for name, values in settings.items():
        directory += SECTION.pack(name.encode(), first_record + len(records))
        for index, (key, value) in enumerate(values.items()):
            here = first_record + len(records)
            links = here + step if index < len(values) - 1 else 0, here - step if index else 0
            records += RECORD.pack(key.encode(), VALUE_ROOM, *links)
            records += str(value).encode("cp1252").ljust(VALUE_ROOM, b"\0")
    header = HEADER.pack(b"Plumtag settings", 0x1A, b"jklm", 256, len(settings), HEADER.size, 0)
    path.write_bytes(header + directory.ljust(SECTIONS * SECTION.size, b"\0") + records)
