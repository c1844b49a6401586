"""Replacing and checking the spelling in a new design, with real keys."""

from workshop.driver import wait_until


def wait_for_caret(program):
    wait_until(lambda: any(program.driver.focus() == w.handle for w in program.driver.find("QVLXCHILD")), "the caret")


def start_with_text(program, text):
    program.start_ready()
    program.press("ctrl+n")
    program.answer("New", "Tab", "End", "Return", "Down", "Down", "Return", "Down", "Down", "Return")
    wait_for_caret(program)
    # The address lies in front, so it is the frame at which a search begins and ends.
    program.press("Tab")
    program.type(text)


def wait_for_text(program, text):
    wait_for_caret(program)
    program.command("SelectAll")

    def is_copied():
        program.command("Copy")
        return program.driver.clipboard_text().strip() == text

    wait_until(is_copied, repr(text))


def dismiss_box_over(program, dialog):
    wait_until(lambda: len(program.driver.find("QVDIALOG", dialog.title)) == 2, "the message")
    [box] = [window for window in program.driver.find("QVDIALOG", dialog.title) if window.handle != dialog.handle]
    program.wait_for_keyboard(box)
    program.press("Return")
    program.driver.wait_closed(dialog)


def test_words_are_replaced_and_corrected_and_an_added_one_stays_known(program):
    start_with_text(program, "Teh cat, Zorp, recieve")
    program.press("ctrl+h")
    program.answer("Replace", *"cat", "alt+w", *"dog", "alt+a")
    wait_for_text(program, "Teh dog, Zorp, recieve")

    program.press("F7")
    dialog = program.dialog("Spell Check")
    program.wait_for_keyboard(dialog)
    program.press("Return", "alt+a", "Return")
    dismiss_box_over(program, dialog)
    wait_for_text(program, "The dog, Zorp, receive")

    program.command("Exit")
    program.answer(None, "alt+n")
    assert program.wait_for_exit() == 0
    start_with_text(program, "Zorp adress")
    program.press("F7")
    dialog = program.dialog("Spell Check")
    program.wait_for_keyboard(dialog)
    program.press("Return")
    dismiss_box_over(program, dialog)
    wait_for_text(program, "Zorp address")
