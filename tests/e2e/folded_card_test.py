"""A folded card with bent lettering on its front, printed on both sides of the sheet with a stop to turn it."""

from support.doc_pictures import hold_picture
from support.rig import keep_picture
from workshop.driver import wait_until

POINTS_PER_INCH = 72
CARD_HEIGHT = 5.5 * POINTS_PER_INCH  # two cards to a Letter sheet, one above the other
FOLD = 4.25 * POINTS_PER_INCH
DPI = 50


def wait_for_caret(program, title):
    program.driver.wait_for(title=title)
    wait_until(lambda: any(program.driver.focus() == w.handle for w in program.driver.find("QVLXCHILD")), "the caret")


def plum_pixels(picture, box):
    """Pixels of the plum lettering in a box given in points."""
    left, top, right, bottom = (round(edge * DPI / POINTS_PER_INCH) for edge in box)
    pixels = picture.crop((left, top, right, bottom)).getdata()
    return sum(1 for red, green, blue in pixels if red - green > 60 and blue - green > 30)


def test_a_folded_card_prints_its_outside_and_inside_on_the_two_sides(program):
    program.start_ready()

    # Labels and Cards > Cards on Letter paper > (sorted by product) > the white folded card.
    program.press("ctrl+n")
    program.wait_for_keyboard(program.dialog("New"))
    program.press("Tab", "Down", "Return", "Down", "Return", *["Down"] * 12, "Return")
    wait_for_caret(program, "Untitled 1 (Design)")
    program.type("for Ada")

    board = program.driver.wait_for("QVLXCHILD")
    left, top, right, bottom = board.box
    program.click(left + (right - left) * 3 // 4, top + (bottom - top) * 3 // 10, times=2)  # the lettering
    effect = program.dialog("Text Effect Properties")
    program.wait_for_keyboard(effect)
    program.type("Happy birthday")
    program.keep_screenshot("text-effect-properties")
    left, top, *_ = effect.box
    program.click(left + 439, top + 319)  # OK
    program.driver.wait_closed(effect)
    program.keep_screenshot("folded-card-outside")

    program.choose("alt+v", "i")
    program.type("Many happy returns")
    program.keep_screenshot("folded-card-inside")

    program.press("ctrl+p")
    dialog = program.dialog("Print")
    program.wait_for_keyboard(dialog)
    program.press("alt+e")  # Stop to turn the paper
    hold_picture(program, "print-both-sides")
    program.press("Return")
    program.answer("Turn the Paper", "Return")
    outside, inside = wait_until(lambda: len(jobs := program.sandbox.print_jobs()) == 2 and jobs, "the inside")

    # Turned from side to side, the top card stays on top: its front and its inside both lie right of the fold.
    [front], [back] = outside.pages, inside.pages
    assert [word.text for word in front.words] == ["for", "Ada"]
    assert [word.text for word in back.words] == ["Many", "happy", "returns", "Your", "name"]
    for word in front.words + back.words:
        assert FOLD < word.left and word.bottom < CARD_HEIGHT, word

    # The lettering is drawn, not written: it is plum, above the occasion, and only on the outside.
    lettering = (FOLD, 0, 612, CARD_HEIGHT * 0.45)
    pictures = [job.render(0, DPI) for job in (outside, inside)]
    keep_picture(pictures[0], "folded-card-printed-outside")
    keep_picture(pictures[1], "folded-card-printed-inside")
    assert plum_pixels(pictures[0], lettering) > 500
    assert plum_pixels(pictures[1], lettering) == 0
