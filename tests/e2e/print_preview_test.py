"""The pictures of a sheet in the New dialog and of its first page in the Print dialog keep the sheet's proportions,
and say when the sheet prints turned: a sheet taller than wide and an envelope wider than tall, so that a width taken
for a height shows."""

from PIL import Image, ImageChops, ImageFilter
import pytest

from support.print_dialog import label_outlines
from workshop.driver import wait_until

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
# The New dialog's keys to a sheet from its first list; the width and height of its paper and of its labels' grid, in
# inches; and whether the printer takes it turned. The envelope is fed short edge first, so it prints turned.
SHEETS = {
    "addresses": (("Tab", "End", "Return", "Down", "Down", "Return", "Down", "Down"), (8.5, 11), (8.125, 10), False),
    "envelope": (("Tab", "Down", "Down", "Return", "Down", "Return", "Down", "Down"), (9.5, 4.125), (9.5, 4.125), True),
}
# Where the New dialog shows the sheet, in shares of its width and height: right of the list, above the check boxes.
NEW_SHEET_PLACE = (0.53, 0.1, 0.83, 0.7)
# How far above the page the note may stand, in pixels, and the share of the pixels of a row of text that are ink at
# most; a row with more is the page's frame.
NOTE_ROOM = 80
TEXT_SHARE = 0.5
SAME_SHAPE = 0.03


def paper_in_new_dialog(picture):
    """The box of the white paper in the New dialog's picture of the sheet. The dialog's lit edges are white too, but
    only a pixel wide, and wearing every white area down by a pixel takes them away."""
    width, height = picture.size
    place = [round(share * size) for share, size in zip(NEW_SHEET_PLACE, (width, height, width, height))]
    region = picture.crop(place)
    white = ImageChops.difference(region, Image.new("RGB", region.size, WHITE)).convert("L")
    areas = white.point(lambda value: 255 * (value == 0)).filter(ImageFilter.MinFilter(3))
    left, top, right, bottom = inflated(areas.getbbox())
    return left + place[0], top + place[1], right + place[0], bottom + place[1]


def inflated(box):
    left, top, right, bottom = box
    return left - 1, top - 1, right + 1, bottom + 1


def note_above(picture, box):
    """The ink of a text over the middle third of the page, above it."""
    left, top, right, _ = box
    third = (right - left) // 3
    ink = 0
    for y in range(max(top - NOTE_ROOM, 0), top):
        row = sum(picture.getpixel((x, y)) == BLACK for x in range(left + third, right - third))
        ink += row if row < TEXT_SHARE * third else 0
    return ink


def has_paper(picture):
    try:
        left, top, right, bottom = paper_in_new_dialog(picture)
    except TypeError:  # no white area at all
        return False
    return right - left > 1 and bottom - top > 1


@pytest.mark.parametrize("name", SHEETS)
def test_the_sheet_in_the_new_and_print_dialogs_has_its_shape(program, name):
    keys, paper, (width, height), turned = SHEETS[name]
    program.start_ready()
    program.press("ctrl+n")
    new = program.dialog("New")
    program.wait_for_keyboard(new)
    program.press(*keys)
    # The sheet is drawn once its entry is chosen; a grey picture has no paper yet. The keys pass only over folders,
    # which show none, and over the same sheet in another colour.
    shown = wait_until(lambda: has_paper(shot := program.screenshot(new)) and shot, "the sheet")
    program.keep_screenshot(f"new-sheet-{name}", new)
    left, top, right, bottom = box = paper_in_new_dialog(shown)
    assert (right - left) / (bottom - top) == pytest.approx(paper[0] / paper[1], rel=SAME_SHAPE)
    assert bool(note_above(shown, box)) == turned, "the note that the sheet prints turned"
    program.press("Return")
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
