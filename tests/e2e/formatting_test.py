"""The formatting dialogs, opened on text whose paragraphs and characters differ, and what they set found again after
the design was saved and opened anew."""

from support.rig import keep_picture
from workshop.driver import wait_until

WM_NULL = 0x0000

# Each dialog by its command, with the keys that change something in it.
DIALOGS = [
    ("Borders", "Border", ["Right", "Right", "space"]),
    ("FormatCharacter", "Character", ["alt+i"]),
    ("FormatParagraph", "Paragraph", ["alt+l", "1"]),
    ("FormatTabs", "Tabs", ["alt+o", "2", "alt+t"]),
    ("FormatBullets", "Bullets", ["alt+r"]),
    ("Shades", "Shading", ["alt+t", "Tab", "End", "BackSpace", "BackSpace", "BackSpace", "2", "5"]),
]


def wait_for_caret(program, title):
    program.driver.wait_for(title=title)
    wait_until(lambda: any(program.driver.focus() == w.handle for w in program.driver.find("QVLXCHILD")), "the caret")


def settle(program):
    """Waits until the program has taken what was posted to it."""
    program.driver.send(program.frame, WM_NULL)


def open_dialog(program, command, title):
    program.command(command)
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
    for command, title, _ in DIALOGS:
        dialog = open_dialog(program, command, title)
        pictures[title] = steady_picture(program, dialog)
        keep_picture(pictures[title], f"formatting-{name}-{command}")
        program.press("Escape")
        program.driver.wait_closed(dialog)
    return pictures


def test_formats_set_in_the_dialogs_survive_saving(program):
    program.start_ready()
    program.press("ctrl+n")
    program.answer("New", "Tab", "Tab", "End", "Return", "Down", "Down", "Return", "Down", "Down", "Return")
    wait_for_caret(program, "Untitled 1 (Design)")
    program.type("Ada Lovelace")
    program.press("Return")
    program.type("London")
    # The second paragraph gets its own indent, bullet and bold letters, so that both kinds of format differ.
    program.press("shift+Home", "ctrl+b", "ctrl+m", "ctrl+shift+b", "ctrl+a")
    mixed = shown_looks(program, "mixed")

    for command, title, keys in DIALOGS:
        dialog = open_dialog(program, command, title)
        program.press(*keys)
        program.press("Return")
        program.driver.wait_closed(dialog)
    before = shown_looks(program, "set")
    assert [title for title in before if before[title] == mixed[title]] == [], "these dialogs changed nothing"

    save_and_reopen(program, "looks")
    program.press("ctrl+a")
    after = shown_looks(program, "reopened")
    dialog = open_dialog(program, "Preferences", "Preferences")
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
    program.answer("New", "Tab", "Tab", "End", "Return", "Down", "Down", "Return", "Down", "Down", "Return")
    wait_for_caret(program, "Untitled 1 (Design)")
    left, top, right, bottom = program.driver.wait_for("QVLXCHILD").box
    width, height = right - left, bottom - top
    for tool, x in ("RectangleTool", 0.15), ("EllipseTool", 0.55):
        program.command(tool)
        settle(program)
        program.drag(
            (left + int(width * x), top + height * 7 // 10), (left + int(width * (x + 0.2)), bottom - height // 10)
        )
        settle(program)
    # The ellipse, drawn last, is selected: it gets a thinner line than the rectangle's.
    dialog = open_dialog(program, "Lines", "Line Style")
    program.press("Left", "space", "Return")
    program.driver.wait_closed(dialog)
    program.command("SelectTool")
    program.press("ctrl+a")
    dialog = open_dialog(program, "Lines", "Line Style")
    before = steady_picture(program, dialog)
    keep_picture(before, "formatting-line-style-mixed")
    program.press("Escape")
    program.driver.wait_closed(dialog)
    keep_picture(program.screenshot(), "formatting-shapes")

    save_and_reopen(program, "shapes")
    program.command("SelectTool")
    settle(program)
    program.press("ctrl+a")
    dialog = open_dialog(program, "Lines", "Line Style")
    wait_until(lambda: program.screenshot(dialog) == before, "the same line style after reopening")
