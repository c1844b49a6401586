"""A first start, the user's own address, and thirty return-address labels begun on a used sheet."""

import struct

import pytest
from support.doc_pictures import keep_step
from support.rig import keep_picture
from support import print_dialog
from support.print_dialog import Sheet, click_start_label
from workshop.driver import wait_until

INCH = 1200
COLUMNS, ROWS = 4, 20
LEFT, TOP, PITCH, HEIGHT, WIDTH = 0.3 * INCH, 0.5 * INCH, (2.05 * INCH, 0.5 * INCH), 0.5 * INCH, 1.75 * INCH
SHEET = Sheet(COLUMNS, ROWS, (WIDTH / INCH, HEIGHT / INCH), (PITCH[0] / INCH, PITCH[1] / INCH))
START = 6  # the seventh label: the first six were used before
COPIES = 30
POINT = 72 / INCH


def step(program, name):
    keep_step(program, f"return-addresses-{name}")


def fill_in(program, texts):
    """Types the text of each field, in tab order, into boxes that start empty."""
    for text in texts:
        program.type(text)
        program.press("Tab")


def tip(folder, index):
    """The text of a tip in the program's tips file."""
    data = (folder / "lbapp.tip").read_bytes()
    offset, length = struct.unpack_from("<IH", data, 8 + 6 * index)
    return data[offset : offset + length - 1].decode("cp1252")


def test_a_sheet_of_return_addresses_begins_at_the_seventh_label(program):
    program.start()
    program.wait_ready()
    welcome = program.dialog("Welcome")
    program.wait_for_keyboard(welcome)
    step(program, "welcome")
    program.answer(welcome.title, "Return")

    preferences = program.dialog("Preferences")
    program.wait_for_keyboard(preferences)
    left, top = preferences.box[:2]
    program.click(left + 630, top + 80)  # far right in the Name box, which starts empty
    fill_in(program, ["Ada Plum", "Orchard Press", "", "1 Orchard Lane", "", "Salem", "OR", "97301"])
    step(program, "user-information")
    program.press("Return")
    program.driver.wait_closed(preferences)
    # The settings file is written as the dialog ends, which a loaded machine may let the test overtake.
    wait_until(lambda: program.settings().get("UserInfo", {}).get("State") == "OR", "the user information stored")
    assert program.settings()["UserInfo"]["Name"] == "Ada Plum"

    # Labels on Letter paper > Return address > the first stock: it shows the address just given.
    program.wait_for_keyboard(program.dialog("New"))
    program.press("Tab", "End", "Return", *["Down"] * 7, "Return", "Down")
    step(program, "new")
    program.press("Return")
    program.wait_for_keyboard(program.dialog("Tips of the Day"))
    step(program, "tip")
    program.answer("Tips of the Day", "Escape")
    program.driver.wait_for("QVLXBOARD")
    step(program, "board")
    assert "New" not in tip(program.folder, 0), "the first tip helps with the design in front, not with New"

    dialog = print_dialog.open_for_copies(program, COPIES)
    click_start_label(program, dialog, SHEET, START)
    step(program, "print")
    program.press("Return")
    program.driver.wait_closed(dialog)

    [job] = program.sandbox.print_jobs()
    [page] = job.pages
    keep_picture(job.render(), "return-addresses-sheet")
    towns = sorted(page.find("Salem"), key=lambda word: (round(word.top), word.left))
    assert len(towns) == len(page.find("Ada")) == len(page.find("Orchard")) == len(page.find("97301")) == COPIES
    first, code = towns[0], next(word for word in page.find("97301") if word.top == towns[0].top)
    assert (first.left + code.right) / 2 == pytest.approx((LEFT + 2 * PITCH[0] + WIDTH / 2) * POINT, abs=1)
    assert TOP * POINT + PITCH[1] * POINT < first.top < TOP * POINT + 2 * PITCH[1] * POINT
    assert all(word.top > TOP * POINT + PITCH[1] * POINT for word in page.words), "the used labels stay empty"
    last_row, last_column = divmod(START + COPIES - 1, COLUMNS)
    last = towns[-1]
    assert TOP + last_row * PITCH[1] < last.top / POINT < TOP + (last_row + 1) * PITCH[1]
    assert LEFT + last_column * PITCH[0] < last.left / POINT < LEFT + last_column * PITCH[0] + WIDTH
    # The town line holds the state; the second address line, left blank, shows nothing and closes up.
    town_line = [word.text for word in sorted(page.words, key=lambda word: word.left) if word.top == first.top]
    assert town_line[:3] == ["Salem", "OR", "97301"]
    for sample in ("Second", "address", "State", "Your"):
        assert not page.find(sample), sample
    street = max(
        (
            word
            for word in page.find("Lane")
            if word.top < first.top and word.left < code.right and word.right > first.left
        ),
        key=lambda word: word.top,
    )
    assert first.top - street.top < 2.2 * (first.bottom - first.top), "no empty line between the street and the town"
    program.press("alt+F4")  # nothing was typed, so there is nothing to save
    assert program.wait_for_exit() == 0
