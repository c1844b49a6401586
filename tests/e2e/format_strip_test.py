"""The lists of the format strip, used by keys."""

from workshop.driver import wait_until


def new_design_with_text(program, text):
    program.start_ready()
    program.press("ctrl+n")
    program.answer("New", "Tab", "End", "Return", "Down", "Down", "Return", "Down", "Down", "Return")
    program.driver.wait_for(title="Untitled 1 (Design)")
    wait_until(lambda: any(program.driver.focus() == w.handle for w in program.driver.find("QVLXCHILD")), "the caret")
    program.type(text)
    program.press("shift+Home")


def undo_text(program):
    return next(item.text for item in program.driver.menu(program.frame) if item.command == program.names.cmd.Undo)


def steady_picture(program, window):
    def steady():
        first = program.screenshot(window)
        return first == program.screenshot(window) and first

    return wait_until(steady, "a steady picture")


def back_in_the_text(program):
    wait_until(lambda: any(program.driver.focus() == w.handle for w in program.driver.find("QVLXCHILD")), "the text")


def test_a_refused_size_changes_nothing_and_a_chosen_one_is_undone_at_once(program):
    new_design_with_text(program, "Ada Lovelace")
    design = program.driver.wait_for("QVLXCHILD")
    before, undo_before = steady_picture(program, design), undo_text(program)

    # Typing in the open list, Enter and the refusal; Esc after moving through the list.
    program.press("ctrl+shift+p")
    program.type("1000")
    program.keep_screenshot("format-strip-size-typed")
    program.press("Return")
    program.answer(None, "Return")
    back_in_the_text(program)
    program.press("ctrl+shift+p", "Down", "Down", "Escape")
    back_in_the_text(program)
    wait_until(lambda: program.screenshot(design) == before, "the text as it was")
    program.keep_screenshot("format-strip-size-refused")
    assert program.driver.find("QVDIALOG") == []
    assert undo_text(program) == undo_before

    program.press("ctrl+shift+p", "Down", "Return")
    back_in_the_text(program)
    wait_until(lambda: program.screenshot(design) != before, "the new size")
    assert "Format" in undo_text(program)
    program.press("ctrl+z")
    wait_until(lambda: program.screenshot(design) == before, "the size undone")
    program.press("alt+F4")
    program.answer("Plumtag", "n")
    assert program.wait_for_exit() == 0


def list_shown(program):
    return bool(program.driver.find("QVCOMBOLB"))


def test_alt_down_and_alt_up_open_and_close_lists(program):
    new_design_with_text(program, "Ada")
    program.press("ctrl+shift+p")
    wait_until(lambda: list_shown(program), "the size list")
    for key, shown in ("alt+Up", False), ("alt+Down", True):
        program.press(key)
        wait_until(lambda: list_shown(program) == shown, f"{key} to reach the size box")
    program.keep_screenshot("format-strip-alt-down")
    program.press("Escape")
    back_in_the_text(program)

    program.choose("alt+o", "h")
    dialog = program.dialog("Character")
    program.wait_for_keyboard(dialog)
    for key, shown in ("alt+Down", True), ("alt+Up", False), ("alt+Down", True), ("alt+Down", False):
        program.press(key)
        wait_until(lambda: list_shown(program) == shown, f"{key} to reach the list of the dialog")
        if shown:
            program.keep_screenshot("character-dialog-alt-down")
    program.press("Escape")
    program.driver.wait_closed(dialog)
    program.press("alt+F4")
    program.answer("Plumtag", "n")
    assert program.wait_for_exit() == 0
