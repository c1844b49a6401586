"""Labels clicked one after another on the whole sheet: what the user does next belongs to the label clicked."""

import pytest

from support.rig import colour_mask
from workshop.driver import wait_until

BLACK = (0, 0, 0)
WHITE = 255  # in a mask of the pixels of a colour
GUIDE = (0, 127, 127)
SHEET_INCHES = 8.5
# Where the labels of the address stock lie on its sheet, in inches.
LABEL_LEFT, LABEL_TOP, LABEL_WIDTH, LABEL_HEIGHT, PITCH_ACROSS, PITCH_DOWN = 0.1875, 0.5, 2.625, 1, 2.75, 1
POINTS_PER_INCH = 72
OUTLINE_REACH = 5  # pixels left of a label's edge that its outline may lie in, as the zoom rounds it


class Sheet:
    """The sheet as the board shows it, found by its black frame."""

    def __init__(self, program):
        # The pane is looked for again at each look: the view of the sheet may not have taken its place yet.
        def corner():
            pane = program.driver.wait_for("QVLXCHILD")
            return self.frame_corner(program.screenshot(pane), pane)

        self.left, self.top, self.scale = wait_until(corner, "the sheet")

    @staticmethod
    def frame_corner(shot, pane):
        """The sheet's top left corner on the screen, and pixels per inch: a black line along its top and its left."""
        black = colour_mask(shot, BLACK)
        for y in range(shot.height):
            row = black.crop((0, y, shot.width, y + 1))
            count = row.histogram()[WHITE]
            if count <= shot.width // 4:
                continue
            first, _, end, _ = row.getbbox()
            scale = (end - 1 - first) / SHEET_INCHES
            bottom = min(shot.height, y + round(scale * SHEET_INCHES))
            if end - first == count and black.crop((first, y, first + 1, bottom)).histogram()[WHITE] == bottom - y:
                return pane.box[0] + first, pane.box[1] + y, scale
        return None

    def point(self, label, across, down):
        """A point of label `label` (numbered across the sheet), at fractions of its width and height."""
        row, column = divmod(label, 3)
        x = LABEL_LEFT + column * PITCH_ACROSS + across * LABEL_WIDTH
        y = LABEL_TOP + row * PITCH_DOWN + down * LABEL_HEIGHT
        return round(self.left + x * self.scale), round(self.top + y * self.scale)

    def outlined(self, program, label):
        """Whether the label has the current design's outline, which lies just outside its grey one."""
        x, y = self.point(label, 0, 0.5)
        shot = program.screenshot()
        return any(shot.getpixel((x - step, y)) == BLACK for step in range(1, OUTLINE_REACH))


def label_of(word):
    """Which label of the printed sheet a word lies in."""
    column = int((word.left / POINTS_PER_INCH - LABEL_LEFT) // PITCH_ACROSS)
    row = int((word.top / POINTS_PER_INCH - LABEL_TOP) // PITCH_DOWN)
    return row * 3 + column


def printed_labels(program, text, job=1):
    program.press("ctrl+p")
    program.answer("Print", "alt+g", "Return")
    [page] = program.sandbox.print_jobs(job)[job - 1].pages
    return sorted(label_of(word) for word in page.find(text))


def two_designs_on_the_sheet(program):
    """A new design with a second one, shown on the whole sheet; the second is current."""
    program.start_ready()
    program.new_design()
    program.choose("alt+v", "l")
    sheet = Sheet(program)
    program.choose("alt+d", "n")
    wait_until(lambda: sheet.outlined(program, 1), "the second design")
    return sheet


@pytest.mark.parametrize("where", [(0.15, 0.2), (0.8, 0.8)], ids=["on its text", "below its text"])
def test_one_click_puts_the_caret_in_the_label_clicked(program, where):
    sheet = two_designs_on_the_sheet(program)
    program.click(*sheet.point(0, *where))
    wait_until(lambda: sheet.outlined(program, 0), "the outline on the first label")
    program.type(" Zed ")  # a word of its own, wherever in the text the click put the caret
    program.keep_screenshot("full-page-typed")
    # The two designs take turns on the printed sheet, the first in the even places.
    assert {label % 2 for label in printed_labels(program, "Zed")} == {0}


def guide_rows(program, sheet, label):
    """The rows of the screen in which a guide crosses the label, near its right edge, clear of its text."""
    shot = program.screenshot()
    x, top = sheet.point(label, 0.95, 0)
    _, bottom = sheet.point(label, 0.95, 1)
    return [y for y in range(top, bottom) if shot.getpixel((x, y)) == GUIDE]


def test_a_press_level_with_a_guide_of_another_label_takes_the_label_not_the_guide(program):
    sheet = two_designs_on_the_sheet(program)
    program.command("SelectTool")
    ruler = program.driver.wait_for("QVRULER").box
    x, y = sheet.point(1, 0.6, 0.5)
    program.drag((x, (ruler[1] + ruler[3]) // 2), (x, y))
    [row] = wait_until(lambda: guide_rows(program, sheet, 1), "the guide dragged from the ruler")

    x, _ = sheet.point(0, 0.6, 0)
    program.drag((x, row), (x, row + 15))
    wait_until(lambda: sheet.outlined(program, 0), "the label pressed to become current")
    # Guides show in the current label, where this one is still as it was.
    assert wait_until(lambda: guide_rows(program, sheet, 0), "the guide in the label pressed") == [row]
    program.keep_screenshot("full-page-guide")
