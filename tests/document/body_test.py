"""The stored form of a document, read by a parser that shares no code with the writer."""

from support.body import read_body


def has(record, /, **expected):
    assert {name: getattr(record, name) for name in expected} == expected


def test_every_field_lies_in_its_place(sandbox):
    sandbox.run_googletest("document_tests", "BodySample.Everything")
    data = (sandbox.folder / "everything.bin").read_bytes()
    body = read_body(data)

    assert [entry.type for entry in body.directory] == [
        0,
        1,
        2,
        3,
        5,
        6,
        7,
        8,
        12,
        10,
        11,
        4,
        13,
        31,
        14,
        15,
        19,
        27,
        9,
    ]
    written = sorted(body.spans, key=body.spans.get)
    assert written == [31, 3, 5, 10, 11, 4, 13, 14, 15, 9, 2, 7, 1, 0, 6, 8, 12, 19, 27]
    edges = [14 + 8 * len(written), *(edge for kind in written for edge in body.spans[kind]), len(data)]
    assert edges[::2] == edges[1::2], "the records leave no gaps"

    has(body.merge, kind=64, record=2, path=b"C:\\list.csv")
    has(body.frame_defaults, wrap=(120,) * 4, widths=(10200, 300), heights=(13200, 0))
    has(body.grid, steps=(300 << 16,) * 2, guides=3, tolerance=5)
    has(body.page_layouts[0], page=(0, 0, 10200, 13200), options=1, gutter=11, without_masters=12, first_number=13)
    has(body.page_layouts[0], ordinal=14, first_page=15, flags=2, master_count=1, unused=(0, 0, 0))
    has(body.tab_sets[1].stops[0], type=1, leader=3, position=2400)
    has(body.colours[5], name="Red", rgb=0x0000FF)

    first = body.main_flow.paragraphs[0]
    has(first, flags=0x000A, format=1, section=0, page_layout=0, level=2)
    assert b"\2" + bytes(8) + b"\2" in first.text
    has(first.objects[0], type=3, data=b"pixels")
    has(body.main_flow.areas[0], paragraph=0, page=0, insets=(1200,) * 4, layout_width=10200)

    [page] = body.pages
    assert page.guides == [[100, 200], []]
    effect, group, ellipse, rounded, line, picture, frame = page.objects
    has(frame, slot=3, design=4, block=5, design_flags=0x200, horizontal_fit=0, vertical_fit=0x20, order=21)
    has(frame, max_size=(22, 24), min_size=(23, 25), angle=9000, origin=(1500, 0), size=(2000, 1500))
    has(frame, area_index=0, item_key=70000)
    has(frame.flow, spread=(3, 0x8000))
    assert frame.flow.paragraphs[0].text == b"In a frame"
    has(picture, crop=(1, 2, 3, 4), angle=35000, kind=4, natural=(40000, 32), depth=24, origin=(5, 6), size=(7, 8))
    has(picture, picture_flags=0x0008, colours=(2, 254), data=b"pixels")
    has(line, colour=len(body.colours) - 1, pen_width=33, slot=-2)
    has(rounded, corner=(300, 200), outline=(2, 5, 17, 33, 50), fill=(0, 1, 40, 100, 3, 7))
    has(ellipse, type=6, wrap=(120,) * 4)
    has(group, placement=(0x81, 2), fit=(51, 52), order=53)
    assert [member.type for member in group.members] == [5, 6]
    has(group.entries[0], member=1, left=(4, 1, -60), top=(0, 0, 0))
    has(effect, angle=4500, origin=(61, 62), size=(63, 64), face=1, style=0x87, fit_mode=1, alignment=2, shape_row=65)
    has(effect, shape_outline_width=66, outline_colours=(3, 4), text_outline_width=67, shadow=(-5, 6))
    has(effect, shadow_fill=(0, 1, 50, 0, 0, 0), margins=(71, 72, 73, 74), data=b"Sale")
