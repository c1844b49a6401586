"""Pictures whose rows are stored from the top, as some programs write them, in a file, on the clipboard and saved
compressed inside a design."""

import struct

from PIL import Image

from support.rig import colour_mask, keep_picture, row_shares
from workshop.driver import wait_until
from workshop.wine import windows_path

FILE_COLOURS = ((0xE0, 0x20, 0x20), (0x20, 0x20, 0xE0))  # top, bottom
CLIPBOARD_COLOURS = ((0x20, 0xC0, 0x20), (0xE0, 0x20, 0xE0))
SIZE = (40, 20)
DPI = 100
FIRST_LABEL = (0, 0, 280, 150)  # pixels of the page at DPI
NEAR = 40  # how far each colour of a pixel of a band may lie from the band's
FEWEST_PIXELS = 20


def top_down_dib(top, bottom):
    """A packed true-colour DIB of two bands whose header's negative height says that its first row is the top."""
    picture = Image.new("RGB", SIZE, top)
    picture.paste(bottom, (0, SIZE[1] // 2, *SIZE))
    header = struct.pack("<IiiHHI20x", 40, SIZE[0], -SIZE[1], 1, 24, 0)
    return header + picture.tobytes("raw", "BGR")  # rows of 120 bytes need no padding


def bmp_file(dib):
    return b"BM" + struct.pack("<IIi", 14 + len(dib), 0, 14 + 40) + dib


def middle_row(picture, colour):
    """The mean row of the pixels of about that colour, or None when there are too few to judge."""
    shares = row_shares(colour_mask(picture, colour, NEAR))
    if sum(shares) * picture.width <= FEWEST_PIXELS:
        return None
    return sum(row * share for row, share in enumerate(shares)) / sum(shares)


def upright(picture, colours):
    top, bottom = (middle_row(picture, colour) for colour in colours)
    return top is not None and bottom is not None and top < bottom


def both_upright(picture):
    return upright(picture, FILE_COLOURS) and upright(picture, CLIPBOARD_COLOURS)


def print_the_design(program, name):
    """Prints the design through its Print dialog and gives the one job's first page, kept under the name."""
    program.press("ctrl+p")
    program.answer("Print", "alt+g", "Return")
    [job] = program.sandbox.print_jobs()
    page = job.render(0, DPI)
    keep_picture(page, name)
    return page


def test_top_down_pictures_stand_upright_on_screen_on_paper_and_after_reopening(program):
    dib = top_down_dib(*CLIPBOARD_COLOURS)
    (program.folder / "bands.dib").write_bytes(dib)
    (program.folder / "bands.bmp").write_bytes(bmp_file(top_down_dib(*FILE_COLOURS)))
    program.start_ready()
    board = program.new_design()
    left, top, _, _ = program.driver.wait_for("QVLXCHILD").box

    program.choose("alt+i", "p")
    program.drag((left + 30, top + 30), (left + 330, top + 150))  # wider than the pasted one will be
    program.answer_file_dialog("New Picture", "bands.bmp")
    wait_until(lambda: upright(program.screenshot(board), FILE_COLOURS), "the inserted picture, upright")

    program.driver.put_dib(windows_path(program.folder / "bands.dib"))
    program.press("ctrl+v")
    shown = wait_until(lambda: both_upright(shot := program.screenshot(board)) and shot, "the pasted one, upright")
    keep_picture(shown, "top-down-pictures-shown")

    page = print_the_design(program, "top-down-pictures-printed")
    assert both_upright(page.crop(FIRST_LABEL))

    board = program.reopen_design(board, "bands")
    program.press("Home")  # the opened design selects its first frame's text, whose highlight inverts the pictures
    wait_until(lambda: both_upright(program.screenshot(board)), "both upright after reopening")


def test_a_picture_saved_compressed_in_the_design_shows_and_prints_once_its_own_file_is_gone(program):
    (program.folder / "bands.bmp").write_bytes(bmp_file(top_down_dib(*FILE_COLOURS)))
    program.start_ready()
    board = program.new_design()
    left, top, _, _ = program.driver.wait_for("QVLXCHILD").box
    program.choose("alt+i", "p")
    program.drag((left + 30, top + 30), (left + 330, top + 150))
    program.answer_file_dialog("New Picture", "bands.bmp")
    wait_until(lambda: upright(program.screenshot(board), FILE_COLOURS), "the inserted picture, upright")
    program.press("alt+Return")
    program.answer("Picture Properties", "alt+s", "alt+c", "Return")

    program.press("ctrl+s")
    program.answer_file_dialog("Save As", "stored")
    program.driver.wait_for(title="stored.lbn (Design)")
    program.choose("alt+f", "c")
    program.driver.wait_closed(board)
    (program.folder / "bands.bmp").unlink()
    program.press("ctrl+o")
    program.answer_file_dialog("Open", "stored.lbn")
    board = program.driver.wait_for("QVLXBOARD")
    program.press("Home")  # the opened design selects its first frame's text, whose highlight inverts the picture
    shown = wait_until(lambda: upright(shot := program.screenshot(board), FILE_COLOURS) and shot, "the stored picture")
    keep_picture(shown, "stored-picture-shown")

    page = print_the_design(program, "stored-picture-printed")
    assert upright(page.crop(FIRST_LABEL), FILE_COLOURS)
