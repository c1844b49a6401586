"""A picture that lies over selected text is inverted with it, and comes back as it was once the selection goes."""

from PIL import Image, ImageChops

from support.rig import colour_mask, row_shares
from workshop.driver import wait_until

BANDS = ((0xE0, 0x20, 0x20), (0x20, 0x20, 0xE0))  # top, bottom
INVERTED_TOP = tuple(255 - value for value in BANDS[0])
MIN_RUN = 40  # pixels of a row that make it a row of the picture, not of an icon
NEAR = 40  # how far each colour of a pixel of a band may lie from the band's


def write_bands(path):
    picture = Image.new("RGB", (40, 20), BANDS[0])
    picture.paste(BANDS[1], (0, 10, 40, 20))
    picture.save(path, "BMP")


def near(pixel, colour):
    return max(abs(a - b) for a, b in zip(pixel, colour)) < NEAR


def picture_box(shot):
    """The box of the picture's two bands, as the board shows it unselected: the rows that hold a run of them."""
    bands = ImageChops.lighter(*(colour_mask(shot, colour, NEAR) for colour in BANDS))
    rows = [y for y, share in enumerate(row_shares(bands)) if share * shot.width > MIN_RUN]
    if not rows:
        return None
    inset = 3  # within the selection marks of a picture just placed
    left, _, right, _ = bands.crop((0, rows[0], shot.width, rows[-1] + 1)).getbbox()
    return left + inset, rows[0] + inset, right - inset, rows[-1] + 1 - inset


def top_band(shot, box):
    left, top, right, bottom = box
    return shot.getpixel(((left + right) // 2, top + (bottom - top) // 4))


def test_a_picture_over_the_selected_line_is_inverted_and_comes_back_whatever_repaints_it(program):
    write_bands(program.folder / "bands.bmp")
    program.start_ready()
    board = program.new_design()
    left, top, _, _ = program.driver.wait_for("QVLXCHILD").box
    program.choose("alt+i", "p")
    program.drag((left + 300, top + 60), (left + 500, top + 140))  # over the name, the first frame's only line
    program.answer_file_dialog("New Picture", "bands.bmp")
    box = wait_until(lambda: picture_box(program.screenshot(board)), "the picture")
    board = program.reopen_design(board, "over")

    def shows(what, condition):
        return wait_until(lambda: condition(shot := program.screenshot(board)) and shot, what)

    inverted = lambda shot: near(top_band(shot, box), INVERTED_TOP)  # noqa: E731
    # Opening selects the whole text of the first frame, the name, and the picture over it is inverted with it.
    shows("the picture inverted on opening", inverted)
    program.press("Home")
    plain = shows("the picture upright", lambda shot: near(top_band(shot, box), BANDS[0]))
    as_it_was = lambda shot: not ImageChops.difference(shot.crop(box), plain.crop(box)).getbbox()  # noqa: E731

    board_left, board_top, _, _ = board.box
    line = board_top + box[1] + 10
    press = program.press
    cases = {
        "a dialog over the selection": (
            lambda: press("shift+End"),
            lambda: (press("ctrl+n"), program.answer("New", "Escape")),
        ),
        "a selection dragged with the mouse": (
            lambda: program.drag((board_left + 210, line), (board_left + box[2] + 40, line)),
            lambda: None,
        ),
        "typing over the selection, then undo": (
            lambda: press("shift+End"),
            lambda: (program.type("X"), press("ctrl+z")),
        ),
    }
    for name, (select, meanwhile) in cases.items():
        select()
        shows(f"{name}: the picture inverted", inverted)
        meanwhile()
        press("Home")
        shows(f"{name}: the picture as it was", as_it_was)
