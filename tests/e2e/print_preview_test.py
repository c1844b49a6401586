"""The Print dialog's picture of the first page keeps the sheet's proportions, and says when the sheet prints turned:
a sheet taller than wide and an envelope wider than tall, so that a width taken for a height shows."""

import pytest

from support.print_dialog import label_outlines
from workshop.driver import wait_until

BLACK = (0, 0, 0)
# The New dialog's keys to a sheet from its first list; the width and height of its labels' grid, in inches; and
# whether the printer takes it turned. The envelope is fed short edge first, so it prints turned.
SHEETS = {
    "addresses": (("Tab", "End", "Return", "Down", "Down", "Return", "Down", "Down", "Return"), (8.125, 10), False),
    "envelope": (("Tab", "Down", "Down", "Return", "Down", "Return", "Down", "Down", "Return"), (9.5, 4.125), True),
}
# How far above the page the note may stand, in pixels, and the share of the pixels of a row of text that are ink at
# most; a row with more is the page's frame.
NOTE_ROOM = 80
TEXT_SHARE = 0.5
SAME_SHAPE = 0.03


def note_above(picture, box):
    """The ink of a text over the middle third of the page, above it."""
    left, top, right, _ = box
    third = (right - left) // 3
    ink = 0
    for y in range(max(top - NOTE_ROOM, 0), top):
        row = sum(picture.getpixel((x, y)) == BLACK for x in range(left + third, right - third))
        ink += row if row < TEXT_SHARE * third else 0
    return ink


@pytest.mark.parametrize("name", SHEETS)
def test_the_first_page_in_the_print_dialog_has_the_sheets_shape(program, name):
    keys, (width, height), turned = SHEETS[name]
    program.start_ready()
    program.press("ctrl+n")
    program.wait_for_keyboard(program.dialog("New"))
    program.press(*keys)
    program.driver.wait_for(title="Untitled 1 (Design)")
    program.press("ctrl+p")
    dialog = program.dialog("Print")
    program.wait_for_keyboard(dialog)
    picture = wait_until(lambda: label_outlines(shot := program.screenshot(dialog)) and shot, "the first page")
    program.keep_screenshot(f"print-preview-{name}", dialog)

    left, top, right, bottom = box = label_outlines(picture)
    assert (right - left) / (bottom - top) == pytest.approx(width / height, rel=SAME_SHAPE)
    assert bool(note_above(picture, box)) == turned, "the note that the sheet prints turned"
    program.press("Escape")
    program.driver.wait_closed(dialog)
    program.exit()
