"""Menus, accelerator tables and control strips: the three ways to reach a command."""

import re
import struct
from itertools import accumulate

from .project import RecordType
from .simple import array_record
from .source import Keys, SourceError, check_mnemonics, encode, inside, parse_outline

MODIFIERS = {"Shift": 1, "Ctrl": 2, "Alt": 4}
VIRTUAL_KEYS = {
    **{character: ord(character) for character in "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"},
    **{f"F{number}": 0x6F + number for number in range(1, 13)},
    **dict(Backspace=8, Tab=9, Enter=13, Esc=27, Space=32, PageUp=33, PageDown=34, End=35, Home=36),
    **dict(Left=37, Up=38, Right=39, Down=40, Insert=45, Delete=46, PadPlus=107, PadMinus=109, Plus=187, Minus=189),
}

DOCK_POSITIONS = ["top", "bottom", "left", "right", "floating"]
STRIP_FLAGS = dict(
    top=0x8,
    bottom=0x10,
    left=0x20,
    right=0x40,
    floating=0x80,
    anywhere=0x100,
    centred=0x200,
    no_edges=0x400,
    status=0x800,
    fixed_size=0x1000,
    floating_gaps=0x2000,
)
GROUP_KINDS = dict(tool=1, buttons=2, radios=3, cycle=4, combo=6, choice=11, images=15, commands=16, text=18)
TOOL_SIZE = [24, 22]


def quoted(text):
    """A text as a resource script wants it."""
    plain = (chr(byte) if 32 <= byte < 127 and byte not in b'"\\' else f"\\{byte:03o}" for byte in encode(text))
    return f'"{"".join(plain)}"'


def _menu_lines(project, parent, indent):
    check_mnemonics(line.text or "" for line in parent.children)
    yield indent + "BEGIN"
    for line in parent.children:
        with inside(line.source):
            text = quoted(re.sub(r"\{(\w+)\}", lambda name: str(project.number("image", name[1])), line.text or ""))
            states = "".join(f", {word.upper()}" for word in ("grayed", "checked") if line.take(word, False))
            line.finish()
            if line.kind == "popup":
                yield f"{indent}  POPUP {text}{states}"
                yield from _menu_lines(project, line, indent + "  ")
            elif line.kind == "item":
                yield f"{indent}  MENUITEM {text}, {project.number('cmd', line.name)}{states}"
            elif line.kind == "separator":
                yield f"{indent}  MENUITEM SEPARATOR"
            else:
                raise SourceError("a menu holds popup, item and separator")
    yield indent + "END"


def add_menu(source, name, keys: Keys):
    lines = _menu_lines(source.project, parse_outline(keys.take("items"), "menu"), "")
    source.module.add_statement(source.declare("menu", name, keys.take("id")), "MENU", "\n" + "\n".join(lines))


def add_accelerators(source, name, keys: Keys):
    buckets = [[] for _ in range(8)]
    for stroke, command in keys.take("keys").items():
        *modifiers, key = stroke.split("+")
        if key not in VIRTUAL_KEYS or not set(modifiers) <= MODIFIERS.keys():
            raise SourceError(f"unknown key {stroke}")
        entry = struct.pack("<HH", VIRTUAL_KEYS[key], source.project.number("cmd", command))
        buckets[sum(MODIFIERS[modifier] for modifier in modifiers)].append(entry)
    starts = accumulate(map(len, buckets), initial=0)
    table = b"".join(struct.pack("<HH", start, len(bucket)) for start, bucket in zip(starts, buckets))
    entries = b"".join(entry for bucket in buckets for entry in bucket)
    source.module.add_record(RecordType.ACCELERATORS, source.declare("accel", name, keys.take("id")), table + entries)


def _strip_group(source, line):
    project = source.project
    if line.kind not in GROUP_KINDS:
        raise SourceError(f"a strip holds {', '.join(GROUP_KINDS)}")
    tool_number = project.number("image", line.take("image", 0))
    tip = project.number("str", line.take("tip", 0))
    # The number of a tool's first image is also that of its name, which serves as its tip unless it has another.
    if line.text:
        source.module.add_string(tool_number or tip, line.text)
        tip = tip or tool_number
    style = line.take("style", 0) | line.take("images", 0) << 4
    kind = line.take("kind", GROUP_KINDS[line.kind])
    head = project.number("cmd", line.name), style, kind, line.take("count", 1), line.take("state", 0)
    group = struct.pack("<HHxBBb2xhHhhh", *head, line.take("gap", 0), tool_number, *line.take("size", TOOL_SIZE), tip)
    line.finish()
    return group


def add_strip(source, name, keys: Keys):
    number = source.declare("strip", name, keys.take("id"))
    options = Keys(dict.fromkeys(keys.take_list("flags"), True))
    flags = DOCK_POSITIONS.index(keys.take("position", "top")) | options.take_bits(STRIP_FLAGS)
    options.finish()
    lines = parse_outline(keys.take("groups"), "strip").children
    body = struct.pack("<IHHH", flags, keys.take("width", 0), keys.take("height", 0), len(lines))
    for line in lines:
        with inside(line.source):
            body += _strip_group(source, line)
    source.module.add_record(RecordType.STRIP, number, body)
    if keys.take("command_map", False):
        commands = [source.project.number("cmd", line.name) for line in lines]
        source.module.add_record(RecordType.ARRAY, number, array_record(commands))
