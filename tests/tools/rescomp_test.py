import struct

import pytest

from rescomp.compiler import compile_resources
from rescomp.source import SourceError

DIALOG = """
[dialogs.sample]
id = 7
title = "Sample"
help = 99
layout = '''
integer Count "&Copies:" id=10 at=2 min=1 max=999 spin
choice Side "Side of the &paper:" items="Front","Back"
group "Place"
    radio Place "&After" id=20
    edit Where limit=31
    radio Place "At the &end" as=AtEnd
tabs Pages pages=first
buttons
'''

[dialogs.first]
id = 8
title = "First"
layout = '''
list Names "&Names:"
colour Ink "&Ink:"
'''
"""


def compiled(folder, **files):
    area = folder / "resources" / "area"
    area.mkdir(parents=True)
    for suffix, text in files.items():
        (area / f"source.{suffix}").write_text(text)
    compile_resources(area.parent, folder, folder)
    return (folder / "LBAPP.RSX").read_bytes(), (folder / "res" / "area.h").read_text()


def record(contents, record_type, wanted):
    magic, directory = struct.unpack_from("<4s2xI", contents, 82)
    assert magic == b"jklm"
    count, index = struct.unpack_from("<2xhI", contents, directory + 8 * record_type)
    offset = dict(struct.iter_unpack("<8xHI", contents[index : index + 14 * count]))[wanted]
    stored_type, size = struct.unpack_from("<hH", contents, offset)
    assert stored_type == record_type
    return contents[offset + 4 : offset + 4 + size]


def controls(layout):
    rest = layout[14:].split(b"\0", 3)[3]
    for _ in range(layout[4]):
        *box, number = struct.unpack_from("<4hH", rest)
        _, text, rest = rest[14:].split(b"\0", 2)
        rest = rest[1:]
        yield number, box


def test_one_description_gives_layout_fields_and_names(tmp_path):
    contents, header = compiled(tmp_path, toml=DIALOG)
    for declaration in ("Dialog = 7", "Count = 2", "Side = 3", "AtEnd = 21", "Ok = 1"):
        assert f"inline constexpr int {declaration};" in header

    table = record(contents, 1, 7)[2:]
    field_type, _, number, count, _, lowest, highest = struct.unpack_from("<HIHHhhh", table, 2 * 26)
    assert (field_type, number, count, lowest, highest) == (21, 10, 2, 1, 999)
    side_id, side_count, _, texts = struct.unpack_from("<HHhI", table, 3 * 26 + 6)
    [second_text] = struct.unpack_from("<I", table, texts + 4)
    assert side_count == 2 and table[second_text:].startswith(b"Back\0")

    boxes = dict(controls(record(contents, 7, 7)))
    assert boxes[10][0] == boxes[side_id][0], "controls line up behind labels of different lengths"
    order = list(boxes)
    assert order[order.index(20) + 1] == 21, "the buttons of a group follow each other"


def dialog(*lines):
    return "[dialogs.bad]\nid = 1\nlayout = '''\n" + "\n".join(lines) + "\n'''"


def test_labels_line_up_through_a_column_that_begins_a_row(tmp_path):
    contents, _ = compiled(
        tmp_path,
        toml=dialog(
            'edit Address "&Address:" id=10',
            "row",
            "    column",
            '        edit City "&City:" id=11',
            "    column",
            '        edit State "&State:" id=12',
        ),
    )
    boxes = dict(controls(record(contents, 7, 1)))
    assert boxes[10][0] == boxes[11][0]


def test_the_second_fields_of_boxes_one_above_the_other_line_up(tmp_path):
    contents, _ = compiled(
        tmp_path,
        toml=dialog(
            'group "One"',
            "    row",
            '        edit Width "&Width:" id=10',
            '        edit Columns "&Columns:" id=11',
            'group "Two"',
            "    row",
            '        edit Left "&Left:" id=12',
            '        edit Top "&Top:" id=13',
        ),
    )
    boxes = dict(controls(record(contents, 7, 1)))
    assert boxes[10][0] == boxes[12][0]
    assert boxes[11][0] == boxes[13][0]


@pytest.mark.parametrize(
    "suffix, text, complaint",
    [
        ("toml", dialog('check A "a" id=10', 'check B "b" id=10'), "duplicate id 10"),
        ("toml", dialog('check A "&Bold"', 'check B "&Back"'), "same mnemonic"),
        ("toml", dialog('check A "a"', 'check B "b" box=8,8,9,9'), "A and B overlap"),
        ("toml", dialog('check A "a" box=500,0,9,9'), "A lies outside"),
        ("toml", dialog('check A "a" notfy'), "unknown key notfy"),
        ("toml", '[strings]\nA = [5, "one"]\nB = [5, "two"]', "B: string 5 is already"),
        ("toml", f'[lists.Big]\nid = 1\ntexts = ["{"x" * 65535}"]', "above the limit"),
        ("toml", "[menus.M]\nid = 1\nitems = 'item Nothing \"x\"'", "there is no cmd::Nothing"),
        ("art", "image A id=5\nk\nimage B id=5\nw", "duplicate id 5"),
    ],
    ids=range(9),
)
def test_silent_failures_are_refused_by_file_and_name(tmp_path, suffix, text, complaint):
    with pytest.raises(SourceError, match=rf"source\.{suffix}: .*{complaint}"):
        compiled(tmp_path, **{suffix: text})
