"""A sheet and a half of name badges, each numbered by a counter that moves on with every badge printed."""

from support import print_dialog
from support.rig import keep_picture
from workshop.driver import wait_until

BADGES = 12
PER_SHEET = 8  # two across, four down
COUNTER_KIND = 8  # its place in the kinds of the Insert Field dialog


def step(program, name):
    program.keep_screenshot(f"name-badges-{name}")


def wait_for_board_keys(program):
    wait_until(lambda: any(program.driver.focus() == w.handle for w in program.driver.find("QVLXCHILD")), "the caret")


def test_twelve_name_badges_print_their_counter_in_order(program):
    program.start()
    program.wait_ready()
    program.answer("Welcome", "Return")
    preferences = program.dialog("Preferences")
    program.wait_for_keyboard(preferences)
    program.type("Ada Plum")
    program.press("Tab")
    program.type("Orchard Press")
    step(program, "user-information")
    program.press("Return")
    program.driver.wait_closed(preferences)

    # Labels on Letter paper > Name badge > the first stock, eight to a sheet.
    program.wait_for_keyboard(program.dialog("New"))
    program.press("Tab", "End", "Return", *["Down"] * 5, "Return", "Down")
    step(program, "new")
    program.press("Return")
    program.answer("Tips of the Day", "Escape")
    wait_for_board_keys(program)

    # The name line becomes "Guest" and the badge's number.
    program.type("Guest ")
    program.choose("alt+i", "e")
    dialog = program.dialog("Insert Field")
    program.wait_for_keyboard(dialog)
    program.press("Home", *["Down"] * COUNTER_KIND, "alt+o", "Home")
    step(program, "insert-counter")
    program.press("Return")
    program.driver.wait_closed(dialog)
    wait_for_board_keys(program)
    step(program, "board")

    dialog = print_dialog.open_for_copies(program, BADGES)
    before = program.screenshot(dialog)
    program.press("Tab")
    wait_until(lambda: program.screenshot(dialog) != before, "the count of pages")
    step(program, "print")
    program.press("Return")
    program.driver.wait_closed(dialog)

    [job] = program.sandbox.print_jobs()
    assert len(job.pages) == 2
    numbers = []
    for number, page in enumerate(job.pages):
        keep_picture(job.render(number), f"name-badges-sheet-{number + 1}")
        guests = sorted(page.find("Guest"), key=lambda word: (round(word.top), word.left))
        assert len(guests) == min(PER_SHEET, BADGES - number * PER_SHEET)
        for guest in guests:
            [value] = [word.text for word in page.words if word.top == guest.top and 0 < word.left - guest.right < 20]
            numbers.append(value)
        assert not page.find("Ada"), "the name line was typed over"
    assert numbers == [str(n) for n in range(1, BADGES + 1)], "in the order of reading, sheet by sheet"
    program.press("alt+F4")
    program.answer("Plumtag", "n")
    assert program.wait_for_exit() == 0
