"""Strings, commands, lists, raw data, tips and rendered pictures."""

import io
import struct
import subprocess
import zlib
from itertools import accumulate

from PIL import Image

from .project import RecordType
from .source import Keys, SourceError, terminated

TIPS_MAGIC = 0x12674532
LOGO_STORE_MAGIC = 0xFF005651
PACKED_STREAM_MAGIC = 0x38105247
PACKED_CHUNK_SIZE = 30000


def add_string(source, name, value):
    number, text = value
    source.declare("shared_str" if source.is_shared else "str", name, number)
    source.module.add_string(number, text)


def add_command(source, name, value):
    number, *status = value if isinstance(value, list) else [value]
    for names in source.project.declarations.values():
        if taken := [other for other, known in names.get("cmd", {}).items() if known == number]:
            raise SourceError(f"duplicate id {number}: it is cmd::{taken[0]}")
    source.declare("cmd", name, number)
    if status:
        source.project.own.add_string(number, *status)


def add_constants(source, namespace, names):
    for name, number in names.items():
        source.declare(namespace, name, number)


def add_string_list(source, name, keys: Keys):
    texts = [terminated(text) for text in keys.take("texts")]
    *offsets, size = accumulate(map(len, texts), initial=0)
    body = struct.pack("<hH", len(texts), size & 0xFFFF) + b"".join(texts) + struct.pack(f"<{len(texts)}I", *offsets)
    source.module.add_record(RecordType.STRING_LIST, source.declare("string_list", name, keys.take("id")), body)


def array_record(values):
    return struct.pack(f"<{len(values) + 1}h", len(values), *values)


def add_array(source, name, keys: Keys):
    number = source.declare("number_list", name, keys.take("id"))
    source.module.add_record(RecordType.ARRAY, number, array_record(keys.take("values")))


def add_data(source, name, keys: Keys):
    number = keys.take("id")
    if isinstance(number, int):
        source.declare("data_id", name, number)
    if "colours" in keys:
        contents = b"".join(bytes.fromhex(colour) + b"\0" for colour in keys.take("colours").split())
    else:
        contents = terminated(keys.take("text").replace("\n", "\r\n"))
    source.module.add_file(number, keys.take("type"), contents)


def add_tips(source, name, tips):
    texts = [terminated(tip) for tip in tips]
    head = struct.pack("<II", TIPS_MAGIC, len(texts))
    entry = struct.Struct("<IH")
    offsets = accumulate(map(len, texts), initial=len(head) + entry.size * len(texts))
    index = b"".join(entry.pack(offset, len(text)) for offset, text in zip(offsets, texts))
    source.project.program_files[f"{name}.tip"] = head + index + b"".join(texts)


def _rendered_bitmap(path):
    """A drawing in Encapsulated PostScript as a 256-colour BMP file, one pixel to the point."""
    options = ["-q", "-dEPSCrop", "-r72", "-dTextAlphaBits=4", "-dGraphicsAlphaBits=4", "-sDEVICE=png16m", "-o", "-"]
    picture = Image.open(io.BytesIO(subprocess.run(["gs", *options, path], check=True, stdout=subprocess.PIPE).stdout))
    bitmap = io.BytesIO()
    picture.quantize().save(bitmap, "BMP", dpi=(96, 96))
    return bitmap.getvalue()


def add_picture(source, name, keys: Keys):
    bitmap = _rendered_bitmap(source.path.parent / keys.take("drawing"))
    source.module.add_record(RecordType.BLOCK, source.declare("picture_id", name, keys.take("id")), bitmap)


def add_picture_file(source, name, drawing):
    source.project.program_files[name] = _rendered_bitmap(source.path.parent / drawing)


def _packed_stream(data):
    raw = [data[start : start + PACKED_CHUNK_SIZE] for start in range(0, len(data), PACKED_CHUNK_SIZE)]
    packed = [zlib.compress(chunk) for chunk in raw]
    chunks = b"".join(struct.pack("<II", len(before), len(after)) + after for before, after in zip(raw, packed))
    largest = max(map(len, raw)), max(map(len, packed))
    return struct.pack("<5I", PACKED_STREAM_MAGIC, len(data), len(chunks), *largest) + chunks


def add_logos(source, name, drawings):
    streams = [_packed_stream(_rendered_bitmap(source.path.parent / drawing)) for drawing in drawings]
    head = struct.pack("<I2xH80x", LOGO_STORE_MAGIC, len(streams))
    *offsets, _ = accumulate(map(len, streams), initial=len(head) + 4 * len(streams))
    source.project.program_files[f"{name}.LGS"] = head + struct.pack(f"<{len(streams)}I", *offsets) + b"".join(streams)
