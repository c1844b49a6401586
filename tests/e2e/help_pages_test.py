"""Help in a dialog, by its Help button or by F1, opens the page of the manual that names the dialog's topic."""

import sys

from support.walking import page_requested
from workshop.build import ROOT

sys.path.insert(0, str(ROOT / "tools"))
import manual  # noqa: E402

MANUAL = ROOT / "docs" / "manual"


def pages_by_topic():
    """The page that the manual gives for each help context, as it says in the topics of each page."""
    names = manual.context_names(ROOT / "resources")
    pages = {}
    for path in sorted(MANUAL.glob("*.md")):
        for topic in manual.topics_of(path, path.read_text(), names):
            pages[topic] = f"{path.stem}.html"
    return pages, names


def test_help_in_a_dialog_opens_the_page_of_its_topic(program):
    pages, names = pages_by_topic()
    program.start_ready()
    program.new_design()
    program.type("Zorp adress")
    cases = [
        # how the dialog is opened, its class and title, the keys that ask for help, and the topic it promises
        (("F7",), "QVDIALOG", "Spell Check", "alt+h", names["SpellCheck"]),
        (("ctrl+p",), "QVDIALOG", "Print", "F1", names["print_dialog"]),
        (("ctrl+o",), "#32770", "Open", "alt+h", program.names.design_help.Open),
        (("alt+t", "c"), "QVDIALOG", "Customize Speed Tools", "alt+h", names["CustomiseSpeedTools"]),
    ]
    opened, promised = {}, {}
    for keys, window_class, title, help_keys, topic in cases:
        program.press(*keys)
        dialog = program.driver.wait_for(window_class, title)
        program.wait_for_keyboard(dialog)
        opened[title] = page_requested(program, help_keys)
        promised[title] = pages[str(topic)]
        program.keep_screenshot(f"help-{title}")
        program.press("Escape")
        program.driver.wait_closed(dialog)
    assert opened == promised
    program.command("Exit")
    program.answer(None, "alt+n")
    assert program.wait_for_exit() == 0
