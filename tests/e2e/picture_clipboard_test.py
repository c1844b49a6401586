"""A metafile picture copied in a design, as another program finds it on the clipboard."""

import struct

from support.walking import settle

MM_ANISOTROPIC = 8
HUNDREDTHS_OF_MM_PER_INCH = 2540


def placeable_metafile(width, height, units_per_inch):
    """A picture of one line, `width` x `height` units of its own."""
    records = struct.pack("<IHhh", 5, 0x0213, height, width) + struct.pack("<IH", 3, 0)
    words = 9 + len(records) // 2
    header = struct.pack("<IHhhhhHIH", 0x9AC6CDD7, 0, 0, 0, width, height, units_per_inch, 0, 0)
    return header + struct.pack("<HHHIHIH", 1, 9, 0x300, words, 0, 5, 0) + records


def test_a_copied_metafile_keeps_its_size(program):
    # Two inches by one, counted in thousandths of an inch.
    (program.folder / "wide.wmf").write_bytes(placeable_metafile(2000, 1000, 1000))
    program.start_ready()
    program.new_design()
    left, top, _, _ = program.driver.wait_for("QVLXCHILD").box

    program.choose("alt+i", "p")
    program.drag((left + 50, top + 40), (left + 170, top + 120))
    program.answer_file_dialog("New Picture", "wide.wmf")
    program.press("ctrl+c")
    # The clipboard holds the picture once the program has taken the key.
    settle(program)
    program.keep_screenshot("picture-clipboard-inserted")
    assert program.driver.clipboard_metafile() == (
        MM_ANISOTROPIC,
        2 * HUNDREDTHS_OF_MM_PER_INCH,
        HUNDREDTHS_OF_MM_PER_INCH,
    )
