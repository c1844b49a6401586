"""A stock that the library lacks: measured out by keys, printed, calibrated, and found again after a restart."""

import pytest

from workshop.driver import wait_until

POINTS_PER_INCH = 72
PAGE_WIDTH = 8.5 * POINTS_PER_INCH
COLUMNS, ROWS = 3, 5
WIDTH, HEIGHT, LEFT, TOP, ACROSS, DOWN = 2, 1, 0.5, 1, 0.25, 0.5  # inches
# The stock dialog's mnemonic for each measurement, and what is typed there.
MEASUREMENTS = list(zip("wecrltad", (WIDTH, HEIGHT, COLUMNS, ROWS, LEFT, TOP, ACROSS, DOWN)))
# Printer calibration: offsets in 1/20 inch, scales in thousandths.
ACROSS_OFFSET, DOWN_OFFSET, ACROSS_SCALE = 4, 2, 10
NAME = "Jam jars"
TEXT = "Plum"


def retype(program, mnemonic, value):
    program.press(f"alt+{mnemonic}", "End", "shift+Home")
    program.type(str(value))


def wait_for_caret(program, title):
    program.driver.wait_for(title=title)
    wait_until(lambda: any(program.driver.focus() == w.handle for w in program.driver.find("QVLXCHILD")), "the caret")


def print_full_page(program, job_number):
    program.press("ctrl+p")
    program.answer("Print", "alt+g", "Return")
    [page] = program.sandbox.print_jobs(job_number)[job_number - 1].pages
    words = sorted(page.find(TEXT), key=lambda word: (round(word.top), word.left))
    assert len(words) == COLUMNS * ROWS
    return [(word.left, word.top) for word in words]


def new_design_on_the_stock(program):
    """The label is blank: a text frame is drawn across most of it."""
    program.driver.wait_for(title="Untitled")
    # The frame is drawn where the mouse goes, so the view has to have taken its final place first: a window still being
    # laid out would put the frame, and the printed text, elsewhere than the last time.
    seen = []

    def steady_client():
        seen.append(program.driver.wait_for("QVLXCHILD").client)
        return len(seen) > 2 and seen[-1] == seen[-2] == seen[-3]

    wait_until(steady_client, "the design's view to settle")
    left, top, right, bottom = seen[-1]
    program.choose("alt+i", "t")
    program.drag((left + (right - left) // 10, top + (bottom - top) // 10), (right - 20, bottom - 20))
    wait_for_caret(program, "Untitled")
    program.type(TEXT)


def test_a_custom_stock_is_measured_calibrated_and_kept(program):
    program.start_ready()
    program.press("ctrl+n")
    chooser = program.dialog("New")
    program.wait_for_keyboard(chooser)
    left, top, *_ = chooser.box
    program.click(left + 805, top + 210)  # Custom...
    stock = program.dialog("Custom Stock")
    program.wait_for_keyboard(stock)
    for mnemonic, value in MEASUREMENTS:
        retype(program, mnemonic, value)
    program.press("alt+n")
    naming = program.dialog("Template Name")
    program.wait_for_keyboard(naming)
    program.type(NAME)
    program.press("Tab", "Tab", "End")  # filed under Labels on Letter paper
    program.keep_screenshot("custom-stock-name")
    program.press("Tab", "Return")
    program.driver.wait_closed(naming)
    program.keep_screenshot("custom-stock")
    program.press("Return")
    program.driver.wait_closed(stock)
    program.keep_screenshot("custom-stock-chosen")
    program.press("alt+c", "Tab", "Return")  # from the Modify button, by way of the list
    new_design_on_the_stock(program)
    program.keep_screenshot("custom-stock-design")

    # Uncalibrated, the labels follow the measurements.
    plain = print_full_page(program, 1)
    first_x, first_y = plain[0]
    assert LEFT * POINTS_PER_INCH <= first_x < (LEFT + WIDTH) * POINTS_PER_INCH
    assert TOP * POINTS_PER_INCH <= first_y < (TOP + HEIGHT) * POINTS_PER_INCH
    for place, (x, y) in enumerate(plain):
        row, column = divmod(place, COLUMNS)
        assert x - first_x == pytest.approx(column * (WIDTH + ACROSS) * POINTS_PER_INCH, abs=0.5)
        assert y - first_y == pytest.approx(row * (HEIGHT + DOWN) * POINTS_PER_INCH, abs=0.5)

    # Calibrated, each label moves by the offsets, and across by the scale about the middle of the page.
    program.choose("alt+f", "l")
    calibrate = program.dialog("Calibrate Printer")
    program.wait_for_keyboard(calibrate)
    for mnemonic, value in [("h", ACROSS_OFFSET), ("v", DOWN_OFFSET), ("o", ACROSS_SCALE)]:
        retype(program, mnemonic, value)
    program.keep_screenshot("calibrate-printer")
    program.press("Return")
    program.driver.wait_closed(calibrate)
    calibrated = print_full_page(program, 2)
    for place, ((x, y), (plain_x, plain_y)) in enumerate(zip(calibrated, plain)):
        column = place % COLUMNS
        label_left = (LEFT + column * (WIDTH + ACROSS)) * POINTS_PER_INCH
        shift = (label_left - PAGE_WIDTH / 2) * ACROSS_SCALE / 1000 + ACROSS_OFFSET * POINTS_PER_INCH / 20
        assert x - plain_x == pytest.approx(shift, abs=0.5), place
        assert y - plain_y == pytest.approx(DOWN_OFFSET * POINTS_PER_INCH / 20, abs=0.5), place

    program.press("ctrl+s")
    program.answer_file_dialog("Save As", "jars")
    program.exit()

    # After a restart the chooser finds the stock by its name, and the printer keeps its calibration.
    program.start_ready()
    program.press("ctrl+n")
    program.wait_for_keyboard(program.dialog("New"))
    program.press("alt+s")
    search = program.dialog("Search")
    program.wait_for_keyboard(search)
    program.type(NAME)
    program.press("Return")
    program.driver.wait_closed(search)
    program.keep_screenshot("custom-stock-found")
    program.press("Return")
    new_design_on_the_stock(program)
    assert print_full_page(program, 3) == calibrated
