"""The Insert Symbol dialog used by keys alone, beside the document that it inserts into."""

from support.rig import keep_picture, share_alike
from workshop.driver import wait_until


# A point of the dialog's caption, which shows whether it is active.
CAPTION = (40, 8)
CAPTION_HEIGHT = 18


def focus_class(program):
    focus = program.driver.focus()
    return next((w.window_class for w in program.driver.windows() if w.handle == focus), None)


def wait_for_focus(program, window_class):
    wait_until(lambda: focus_class(program) == window_class, f"the keyboard in {window_class}")


def steady_picture(program, window):
    def steady():
        first = program.screenshot(window)
        return first == program.screenshot(window) and first

    return wait_until(steady, f"a steady picture of {window.title!r}")


def document_text(program):
    program.press("ctrl+a", "ctrl+c")
    return wait_until(program.driver.clipboard_text, "the text on the clipboard")


def test_every_control_of_insert_symbol_is_reached_by_keys(program):
    program.start_ready()
    program.press("ctrl+n")
    program.answer("New", "Tab", "End", "Return", "Down", "Down", "Return", "Down", "Down", "Return")
    program.driver.wait_for(title="Untitled 1 (Design)")
    wait_for_focus(program, "QVLXCHILD")
    program.type("Ada ")
    program.choose("alt+i", "y")
    dialog = program.dialog("Insert Symbol")
    wait_for_focus(program, "QVINSSYMDLG")
    opened = steady_picture(program, dialog)
    keep_picture(opened, "insert-symbol-opened")

    # From the grid to the font list, which takes the special characters; then back to the grid for the last of them.
    program.press("Tab")
    wait_for_focus(program, "QVDIALOG")
    program.press("Down", "Down", "Return")
    keep_picture(steady_picture(program, dialog), "insert-symbol-special")
    assert focus_class(program) == "QVDIALOG", "choosing a face inserts nothing"
    program.press("shift+Tab")
    wait_for_focus(program, "QVINSSYMDLG")
    program.press("End")
    chosen = steady_picture(program, dialog)
    program.press("Return")
    wait_for_focus(program, "QVLXCHILD")
    body = (0, CAPTION_HEIGHT, *chosen.size)
    inserted = steady_picture(program, dialog)
    assert share_alike(chosen.crop(body), inserted.crop(body)) > 0.9, "the dialog stays in front of the design"

    # Back in the dialog, its font list is reached by its mnemonic, and the dialog stays in front; Tab goes round
    # Insert and Close to the grid.
    program.choose("alt+i", "y")
    wait_for_focus(program, "QVINSSYMDLG")
    program.press("alt+f")
    wait_for_focus(program, "QVDIALOG")
    program.press("Up", "Up", "Return")
    for _ in range(3):
        program.press("Tab")
    wait_for_focus(program, "QVINSSYMDLG")
    keep_picture(steady_picture(program, dialog), "insert-symbol-again")
    active = opened.getpixel(CAPTION)
    assert program.screenshot(dialog).getpixel(CAPTION) == active, "the dialog is still the active one"
    program.press("Right", "alt+i")
    wait_for_focus(program, "QVLXCHILD")

    program.choose("alt+i", "y")
    wait_for_focus(program, "QVINSSYMDLG")
    program.press("Escape")
    program.driver.wait_closed(dialog)
    wait_for_focus(program, "QVLXCHILD")
    keep_picture(program.screenshot(), "insert-symbol-design")
    assert document_text(program).startswith("Ada \xbe0")
