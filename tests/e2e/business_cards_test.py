"""Ten business cards with the user's logo, varied by the variation bar, and printed with crop marks."""

from PIL import Image

from support import print_dialog
from support.rig import keep_picture
from workshop.driver import wait_until
from workshop.wine import windows_path

DPI = 100
CARDS = 10
COLUMNS, ROWS = 2, 4
PER_SHEET = COLUMNS * ROWS
GRID = (0.25, 0.5, 8.25, 10.5)  # inches, with the cards 4 and 2.5 inches apart
PITCH = (4, 2.5)
LOGO = (0x20, 0x90, 0xD0)


def step(program, name):
    program.keep_screenshot(f"business-cards-{name}")


def pixels(picture, near):
    """How many pixels have about that colour."""
    return sum(
        count for count, colour in picture.getcolors(1 << 24) if all(abs(a - b) < 40 for a, b in zip(colour, near))
    )


def wait_for_board_keys(program):
    wait_until(lambda: any(program.driver.focus() == w.handle for w in program.driver.find("QVLXCHILD")), "the caret")


def test_business_cards_with_a_logo_print_with_crop_marks(program):
    Image.new("RGB", (90, 60), LOGO).save(program.folder / "logo.bmp")
    program.set("StartupFile", Type=1)
    program.set("System", Path=f"{windows_path(program.folder)}\\")
    program.start()
    program.wait_ready()

    # A first start that is told only the user's name.
    program.answer("Welcome", "Return")
    preferences = program.dialog("Preferences")
    program.wait_for_keyboard(preferences)
    program.type("Ada Plum")  # the caret waits in the first box
    program.press("Return")
    program.driver.wait_closed(preferences)
    program.answer("Tips of the Day", "Escape")

    # Cards on Letter paper > (sorted by product) > Plum 118 in white, eight to a sheet with room between them.
    program.press("ctrl+n")
    program.answer("New", "Tab", "Home", "Down", "Return", "Down", "Return", *["Down"] * 6, "Return")
    board = program.driver.wait_for("QVLXBOARD")
    wait_for_board_keys(program)

    # The right arrow of the second of the five lists of the variation bar gives the next layout.
    left, _, right, bottom = board.client
    before = program.screenshot(board)
    program.click(left + 28 + (right - left - 26) * 2 // 5 - 14, bottom - 15)
    wait_until(lambda: program.screenshot(board) != before, "the next layout")
    step(program, "varied")

    # Insert > Picture, drawn in the free top left corner of the card.
    program.choose("alt+i", "p")
    card_left, card_top, _, _ = program.driver.wait_for("QVLXCHILD").box
    program.drag((card_left + 50, card_top + 40), (card_left + 170, card_top + 120))
    program.answer_file_dialog("New Picture", "logo.bmp")
    wait_until(lambda: pixels(program.screenshot(board), LOGO) > 1000, "the logo")
    step(program, "logo")

    dialog = print_dialog.open_for_copies(program, CARDS)
    program.press("alt+k")
    step(program, "print")
    program.press("Return")
    program.driver.wait_closed(dialog)

    [job] = program.sandbox.print_jobs()
    assert len(job.pages) == -(-CARDS // PER_SHEET)
    for number, page in enumerate(job.pages):
        cards = min(PER_SHEET, CARDS - number * PER_SHEET)
        # The name came from the first start; what it was not told shows nothing, not the sample texts.
        for word in ("Ada", "Plum"):
            assert len(page.find(word)) == cards, word
        for sample in ("title", "company", "Street", "Phone", "Your"):
            assert not page.find(sample), sample
        assert {word.text for word in page.words} == {"Ada", "Plum"}, "the lines of what was not told close up"
        sheet = job.render(number, DPI)
        keep_picture(sheet, f"business-cards-sheet-{number + 1}")
        check_cards(sheet, cards)
    program.press("alt+F4")
    program.answer("Plumtag", "n")  # the picture was added
    assert program.wait_for_exit() == 0


def check_cards(sheet, cards):
    """The logo on the first `cards` cards of the sheet and on no other, and crop marks outside them."""
    for place in range(PER_SHEET):
        row, column = divmod(place, COLUMNS)
        x, y = GRID[0] + column * PITCH[0], GRID[1] + row * PITCH[1]
        card = sheet.crop(tuple(round(edge * DPI) for edge in (x, y, x + PITCH[0], y + PITCH[1])))
        logo = pixels(card, LOGO) > 0.3 * 0.2 * DPI * DPI
        assert logo == (place < cards), f"the logo on the card in row {row}, column {column}"
    left, top, right, bottom = (round(edge * DPI) for edge in GRID)
    margins = [(0, 0, sheet.width, top - 2), (0, bottom + 2, sheet.width, sheet.height), (0, 0, left - 2, sheet.height)]
    assert all(pixels(sheet.crop(box), (0, 0, 0)) for box in margins), "crop marks outside the cards"
