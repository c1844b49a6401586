"""The formatting dialogs, opened on text whose paragraphs and characters differ, and what they set found again after
the design was saved and opened anew."""

import pytest
from support.rig import keep_picture
from workshop.driver import wait_until

# Of an outline drawn across a fifth of the label.
SHAPE_PIXELS = 300

# Each dialog by its item of the Format menu, with the keys that change something in it. Menus are chosen by keys,
# which reach the program in their order, as a command posted in between would not.
DIALOGS = [
    ("d", "Border", ["Right", "Right", "space"]),
    ("h", "Character", ["alt+i"]),
    ("g", "Paragraph", ["alt+l", "1"]),
    ("s", "Tabs", ["alt+o", "2", "alt+t"]),
    ("l", "Bullets", ["alt+r"]),
    ("a", "Shading", ["alt+t", "Tab", "End", "BackSpace", "BackSpace", "BackSpace", "2", "5"]),
]


def wait_for_caret(program, title):
    program.driver.wait_for(title=title)
    wait_until(lambda: any(program.driver.focus() == w.handle for w in program.driver.find("QVLXCHILD")), "the caret")


def dark_pixels(picture):
    return sum(1 for red, green, blue in picture.convert("RGB").getdata() if red + green + blue < 200)


def open_dialog(program, menu, item, title):
    program.choose(menu, item)
    dialog = program.dialog(title)
    program.wait_for_keyboard(dialog)
    return dialog


def steady_picture(program, dialog):
    """The dialog once two pictures in a row agree, so that a blinking caret does not count."""

    def steady():
        first = program.screenshot(dialog)
        return first == program.screenshot(dialog) and first

    return wait_until(steady, f"a steady picture of {dialog.title!r}")


def save_and_reopen(program, name):
    program.press("ctrl+s")
    program.answer_file_dialog("Save As", name)
    board = program.driver.wait_for("QVLXBOARD", f"{name}.lbn (Design)")
    program.choose("alt+f", "c")
    program.driver.wait_closed(board)
    program.press("ctrl+o")
    program.answer_file_dialog("Open", f"{name}.lbn")
    wait_for_caret(program, f"{name}.lbn (Design)")


def shown_looks(program, name):
    """A picture of each dialog on the selection, each closed without a change."""
    pictures = {}
    for item, title, _ in DIALOGS:
        dialog = open_dialog(program, "alt+o", item, title)
        pictures[title] = steady_picture(program, dialog)
        keep_picture(pictures[title], f"formatting-{name}-{title}")
        program.press("Escape")
        program.driver.wait_closed(dialog)
    return pictures


def test_formats_set_in_the_dialogs_survive_saving(program):
    program.start_ready()
    program.press("ctrl+n")
    program.answer("New", "Tab", "End", "Return", "Down", "Down", "Return", "Down", "Down", "Return")
    wait_for_caret(program, "Untitled 1 (Design)")
    program.type("Ada Lovelace")
    program.press("Return")
    program.type("London")
    # The second paragraph gets its own indent, bullet and bold letters, so that both kinds of format differ.
    program.press("shift+Home", "ctrl+b", "ctrl+m", "ctrl+shift+b", "ctrl+a")
    mixed = shown_looks(program, "mixed")

    for item, title, keys in DIALOGS:
        dialog = open_dialog(program, "alt+o", item, title)
        program.press(*keys)
        program.press("Return")
        program.driver.wait_closed(dialog)
    before = shown_looks(program, "set")
    assert [title for title in before if before[title] == mixed[title]] == [], "these dialogs changed nothing"

    save_and_reopen(program, "looks")
    program.press("ctrl+a")
    after = shown_looks(program, "reopened")
    dialog = open_dialog(program, "alt+t", "p", "Preferences")
    for page, x in enumerate((65, 162, 260, 355)):
        program.click(dialog.box[0] + x, dialog.box[1] + 45)
        program.keep_screenshot(f"formatting-preferences-{page}", dialog)
    program.press("Escape")
    program.driver.wait_closed(dialog)
    keep_picture(program.screenshot(), "formatting-design")
    assert [title for title in before if before[title] != after[title]] == []


def test_a_line_style_on_shapes_survives_saving(program):
    program.start_ready()
    program.press("ctrl+n")
    program.answer("New", "Tab", "End", "Return", "Down", "Down", "Return", "Down", "Down", "Return")
    wait_for_caret(program, "Untitled 1 (Design)")
    left, top, right, bottom = program.driver.wait_for("QVLXCHILD").box
    width, height = right - left, bottom - top
    for tool, item, x in ("rectangle", "r", 0.15), ("ellipse", "i", 0.55):
        program.choose("alt+i", item)
        box = (left + int(width * x), top + height * 7 // 10, left + int(width * (x + 0.2)), bottom - height // 10)
        program.drag(box[:2], box[2:])
        wait_until(lambda: dark_pixels(program.screenshot().crop(box)) > SHAPE_PIXELS, f"the shape of {tool}")
    # The ellipse, drawn last, is selected: it gets a thinner line than the rectangle's.
    dialog = open_dialog(program, "alt+o", "e", "Line Style")
    program.press("Left", "space", "Return")
    program.driver.wait_closed(dialog)
    program.choose("alt+t", "o")
    program.press("ctrl+a")
    dialog = open_dialog(program, "alt+o", "e", "Line Style")
    before = steady_picture(program, dialog)
    keep_picture(before, "formatting-line-style-mixed")
    program.press("Escape")
    program.driver.wait_closed(dialog)
    keep_picture(program.screenshot(), "formatting-shapes")

    save_and_reopen(program, "shapes")
    program.choose("alt+t", "o")
    program.press("ctrl+a")
    dialog = open_dialog(program, "alt+o", "e", "Line Style")
    wait_until(lambda: program.screenshot(dialog) == before, "the same line style after reopening")


# The dialogs that define styles, by their item of the Format menu, with the number of pages before their Style page.
STYLE_DIALOGS = [("h", "Character", 2), ("g", "Paragraph", 4)]
STYLE_NAME = "Plum"


def style_page(program, item, title, pages_before):
    """The dialog in its define mode on the style of that name, with its Style page in front and the keyboard in its
    shortcut key, and a steady picture of it."""
    dialog = open_dialog(program, "alt+o", item, title)
    program.press("alt+d", "alt+s")
    program.type(STYLE_NAME)
    program.press(*["ctrl+Tab"] * pages_before, "alt+k")
    return dialog, steady_picture(program, dialog)


def confirm_without_a_question(program, dialog):
    """OK in a dialog where the style is as it was saved: the dialog closes without offering to save it."""

    def asked():
        return program.driver.find("QVDIALOG", "Plumtag")

    def gone():
        return all(window.handle != dialog.handle for window in program.driver.find())

    program.press("Return")
    wait_until(lambda: asked() or gone(), f"{dialog.title!r} to close")
    assert not asked(), "a style that nobody changed was offered for saving"


@pytest.mark.parametrize("item, title, pages_before", STYLE_DIALOGS, ids=[title for _, title, _ in STYLE_DIALOGS])
def test_a_new_shortcut_key_alone_is_kept_in_the_style_and_its_file(program, item, title, pages_before):
    program.start_ready()
    program.press("ctrl+n")
    program.answer("New", "Tab", "End", "Return", "Down", "Down", "Return", "Down", "Down", "Return")
    wait_for_caret(program, "Untitled 1 (Design)")
    program.type("Ada")
    program.press("ctrl+a")
    # A new style with the key F10, added and confirmed.
    dialog, _ = style_page(program, item, title, pages_before)
    program.press("Down", "End", "Return", "alt+a")
    confirm_without_a_question(program, dialog)

    # Only its key changes, to F9: OK offers to keep it.
    dialog, old = style_page(program, item, title, pages_before)
    program.press("Down", "Up", "Return")
    new = steady_picture(program, dialog)
    keep_picture(new, f"style-key-{title}")
    assert new != old, "the key was not changed"
    program.press("Return")
    program.answer("Plumtag", "Return")
    program.driver.wait_closed(dialog)

    dialog, kept = style_page(program, item, title, pages_before)
    assert kept == new, "the new key was dropped"
    confirm_without_a_question(program, dialog)
    save_and_reopen(program, "styled")
    program.press("ctrl+a")
    dialog, reopened = style_page(program, item, title, pages_before)
    assert reopened == new, "the new key was not saved"
    program.press("Escape")
    program.driver.wait_closed(dialog)
