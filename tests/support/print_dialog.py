"""The Print dialog as a user works it: by keys for the number of copies, and by a click on its picture of the first
page for the label to start at."""

from dataclasses import dataclass

from PIL import Image, ImageChops

from workshop.driver import wait_until

OUTLINE = (0, 0, 255)  # the blue of the labels' outlines in the picture
LETTER = (8.5, 11)


@dataclass
class Sheet:
    """A grid of labels, in inches, that lies in the middle of a Letter page."""

    columns: int
    rows: int
    size: tuple
    pitch: tuple

    def grid(self):
        """Left, top, right and bottom of the labels on the page."""
        width = (self.columns - 1) * self.pitch[0] + self.size[0]
        height = (self.rows - 1) * self.pitch[1] + self.size[1]
        left, top = (LETTER[0] - width) / 2, (LETTER[1] - height) / 2
        return left, top, left + width, top + height

    def middle(self, position):
        """The middle of a label, counted from the top left across the rows."""
        row, column = divmod(position, self.columns)
        left, top, *_ = self.grid()
        return left + column * self.pitch[0] + self.size[0] / 2, top + row * self.pitch[1] + self.size[1] / 2


def label_outlines(picture):
    """The box around the blue outlines of the labels in a picture of the print dialog."""
    blue = Image.new("RGB", picture.size, OUTLINE)
    return ImageChops.difference(picture, blue).convert("L").point(lambda value: 255 * (value == 0)).getbbox()


def click_start_label(program, dialog, sheet, position):
    """Clicks the label at `position` in the picture of the first page, once it is drawn, and waits for the picture
    to show it."""
    before = wait_until(lambda: label_outlines(picture := program.screenshot(dialog)) and picture, "the first page")
    left, top, right, bottom = label_outlines(before)
    grid = sheet.grid()
    x, y = sheet.middle(position)
    x = (x - grid[0]) / (grid[2] - grid[0])
    y = (y - grid[1]) / (grid[3] - grid[1])
    program.click(round(dialog.box[0] + left + x * (right - left)), round(dialog.box[1] + top + y * (bottom - top)))
    wait_until(lambda: program.screenshot(dialog) != before, "the new start")


def open_for_copies(program, copies):
    """Opens the Print dialog by its key and asks for that many copies of each design; the dialog."""
    program.press("ctrl+p")
    dialog = program.dialog("Print")
    program.wait_for_keyboard(dialog)
    program.press("alt+h", "alt+q")
    program.type(str(copies))
    return dialog
