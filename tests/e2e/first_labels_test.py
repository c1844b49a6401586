"""A newcomer's first sheet of labels, with nothing but keys and clicks."""

import pytest

from support.body import read_body
from workshop.driver import wait_until

BODY_START = 34
BLACK = (0, 0, 0)
SELECTED_NAME_PIXELS = 12000
PLUM = (0x7A, 0x2A, 0x6E)


def label_picture(program):
    return program.screenshot(program.driver.wait_for("QVLXCHILD"))


def pixels_of(colour, picture):
    return sum(count for count, each in picture.getcolors(1 << 24) if each == colour)


def picture_with_name_selected(program):
    """A selection has no blinking caret, so such pictures can be compared."""
    picture = label_picture(program)
    name = picture.crop((0, 0, picture.width, picture.height * 3 // 10))
    is_steady = all(picture == label_picture(program) for _ in range(4))
    return pixels_of(BLACK, name) > SELECTED_NAME_PIXELS and is_steady and picture


def wait_for_keyboard(program, title):
    program.driver.wait_for(title=title)
    wait_until(lambda: any(program.driver.focus() == w.handle for w in program.driver.find("QVLXCHILD")), "the caret")


def test_from_the_new_dialog_to_a_printed_sheet(program):
    program.start_ready()

    # Labels on Letter paper > Address > Plum 101 in white.
    program.press("ctrl+n")
    program.answer("New", "Tab", "End", "Return", "Down", "Down", "Return", "Down", "Down", "Return")
    wait_for_keyboard(program, "Untitled 1 (Design)")
    program.type("Ada Lovelace\t12 St James Square")
    program.press("Return")
    program.type("London")

    # The right arrow of the second of the five lists gives the next layout, which has a plum line under the name.
    left, _, right, bottom = program.driver.wait_for("QVLXBOARD").client
    program.click(left + 28 + (right - left - 26) * 2 // 5 - 14, bottom - 15)
    wait_until(lambda: pixels_of(PLUM, label_picture(program)), "the new layout")

    program.press("ctrl+s")
    program.answer_file_dialog("Save As", "ada")
    wait_for_keyboard(program, "ada.lbn (Design)")
    program.press("Tab", "shift+Tab")
    before = wait_until(lambda: picture_with_name_selected(program), "the name to be selected")

    saved = (program.folder / "ada.lbn").read_bytes()
    assert saved[:12] == bytes.fromhex("5156 00FF 0C00 1200 3D00 0100")
    assert saved[BODY_START : BODY_START + 10] == bytes.fromhex("2D59 4131 0200 4B00 1200")
    body = read_body(saved, BODY_START)
    assert [entry.type for entry in body.directory] == [0, 1, 2, 3, 5, 6, 7, 8, 12, 10, 11, 4, 13, 31, 14, 15, 19, 27]
    assert body.spans[31][0] == 192 and body.printer.startswith(b"PDF,")

    board = program.driver.wait_for("QVLXBOARD")
    program.choose("alt+f", "c")
    program.driver.wait_closed(board)
    program.press("ctrl+o")
    program.answer_file_dialog("Open", "ada.lbn")
    wait_for_keyboard(program, "ada.lbn (Design)")
    wait_until(lambda: label_picture(program) == before, "the same picture")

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
