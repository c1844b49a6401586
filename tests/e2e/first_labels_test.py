"""A newcomer's first sheet of labels, with nothing but keys and clicks."""

import pytest
from PIL import ImageChops

from support.body import read_body
from workshop.driver import wait_until

BODY_START = 34
PLUM = (0x7A, 0x2A, 0x6E)


def board_picture(program):
    """The label as it shows once it has stopped changing."""
    surface = program.driver.wait_for("QVLXCHILD")
    pictures = []

    def is_steady():
        pictures.append(program.screenshot(surface))
        return len(pictures) > 5 and all(picture == pictures[-1] for picture in pictures[-5:])

    wait_until(is_steady, "the design to be painted")
    return pictures[-1]


def wait_for_keyboard(program, title):
    program.driver.wait_for(title=title)
    wait_until(lambda: any(program.driver.focus() == w.handle for w in program.driver.find("QVLXCHILD")), "the caret")


def answer_file_dialog(program, title, name):
    dialog = program.driver.wait_for("#32770", title)
    wait_until(lambda: any(program.driver.focus() == w.handle for w in program.driver.find("Edit")), "the name box")
    program.type(name)
    program.press("Return")
    program.driver.wait_closed(dialog)


def test_from_the_new_dialog_to_a_printed_sheet(program):
    program.start_ready()

    # Labels on Letter paper > Address > Plum 101 in white.
    program.press("ctrl+n")
    program.answer("New", "Tab", "Tab", "End", "Return", "Down", "Down", "Return", "Down", "Down", "Return")
    wait_for_keyboard(program, "Untitled 1 (Design)")
    program.type("Ada Lovelace\t12 St James Square")
    program.press("Return")
    program.type("London")

    # The right arrow of the second of the five lists gives the next layout, which has a plum line under the name.
    left, _, right, bottom = program.driver.wait_for("QVLXBOARD").client
    program.click(left + 28 + (right - left - 26) * 2 // 5 - 14, bottom - 15)
    wait_until(lambda: PLUM in {colour for _, colour in board_picture(program).getcolors(1 << 24)}, "the new layout")

    program.press("ctrl+s")
    answer_file_dialog(program, "Save As", "ada")
    wait_for_keyboard(program, "ada.lbn (Design)")
    program.press("Tab", "shift+Tab")
    before = board_picture(program)

    saved = (program.folder / "ada.lbn").read_bytes()
    assert saved[:12] == bytes.fromhex("5156 00FF 0C00 1200 3D00 0100")
    assert saved[BODY_START : BODY_START + 10] == bytes.fromhex("2D59 4131 0200 4B00 1200")
    body = read_body(saved, BODY_START)
    assert [entry.type for entry in body.directory] == [0, 1, 2, 3, 5, 6, 7, 8, 12, 10, 11, 4, 13, 31, 14, 15, 19, 27]
    assert body.spans[31][0] == 192 and body.printer.startswith(b"PDF,")

    board = program.driver.wait_for("QVLXBOARD")
    program.press("alt+f", "c")
    program.driver.wait_closed(board)
    program.press("ctrl+o")
    answer_file_dialog(program, "Open", "ada.lbn")
    wait_for_keyboard(program, "ada.lbn (Design)")
    wait_until(lambda: not ImageChops.difference(before, board_picture(program)).getbbox(), "the same picture")

    program.press("ctrl+p")
    program.answer("Print", "alt+g", "Return")
    [job] = program.sandbox.print_jobs()
    [page] = job.pages
    towns = sorted(page.find("London"), key=lambda word: (round(word.top), word.left))
    assert len(towns) == len(page.find("Lovelace")) == 30
    for position, word in enumerate(towns):
        row, column = divmod(position, 3)
        assert (word.left + word.right) / 2 == pytest.approx(108 + 198 * column, abs=0.5)
        assert word.top - towns[0].top == pytest.approx(72 * row, abs=0.5)

    wait_for_keyboard(program, "ada.lbn (Design)")
    program.press("alt+F4")
    assert program.wait_for_exit() == 0
