"""Every menu item of a design window and of a database window, chosen once."""

from support.walking import UNHELPFUL, dismiss, settle, top_windows
from workshop.driver import wait_until
from workshop.samples import install_sample
from workshop.wine import windows_path

# Items that end the window or the program, or hand over to a mail service that the rig lacks.
# A recent file would put another window in front of the one being walked.
LEFT_FOR_LAST = {"Exit", "Close", "CloseAll", "Send", "FirstRecentFile", "SecondRecentFile", "FirstWindow"}
# Items whose words are also the caption of the dialog that they open, which has no dots, and items that only ask
# whether to go ahead.
CAPTIONS = {"Field", "DeleteRecord", "CutRecord"}
# The program's own dialogs and the system's. The Help items show the manual, or say why they cannot.
DIALOG_CLASSES = {"QVDIALOG", "#32770"}
HELP = "Help"


def walk(program, kind, pages, reset):
    """Chooses each enabled item once, and gives for each whether it was chosen and what it opened; `pages` gets the
    help page of each dialog."""
    names = {number: name for name, number in vars(program.names.cmd).items()}
    known = set(top_windows(program))
    report = []
    for item in program.driver.menu(program.frame):
        if item.command == 0 or item.command not in names:
            continue
        name = names[item.command]
        # What the commands before it did may have changed its state: a drawing tool greys the text commands.
        if reset:
            program.command(reset)
            settle(program)
        item = next((now for now in program.driver.menu(program.frame) if now.command == item.command), item)
        if name in LEFT_FOR_LAST or not item.enabled:
            report.append((name, item.text, False, []))
            continue
        program.command(name)
        opened = dismiss(program, known, f"menu-{kind}-{name}", pages, promised="..." in item.text)
        report.append((name, item.text, True, list(opened)))
    return report


def walk_and_close(program, kind, window_class, reset=None):
    program.driver.wait_for(window_class)
    pages = {}
    report = walk(program, kind, pages, reset)
    unhelpful = {title: page for title, page in pages.items() if page in UNHELPFUL}
    assert not unhelpful, "F1 in these dialogs finds no page of their own"
    silent = [name for name, text, chosen, opened in report if chosen and "..." in text and not opened]
    assert not silent, "these items promise a dialog but open none"
    unmarked = [
        name
        for name, text, chosen, opened in report
        if any(kind in DIALOG_CLASSES for kind, _ in opened)
        and "..." not in text
        and name not in CAPTIONS
        and not name.startswith(HELP)
    ]
    assert not unmarked, "these items open a dialog without saying so"
    assert program.driver.find(window_class), "the document window is still there"
    program.command("Exit")
    # A design that the walk changed asks to be saved, a database whether it may close.
    answers = {"Plumtag": "n", "Database": "y"}
    while question := wait_until(
        lambda: program.process.poll() is not None
        or [window for window in program.driver.find("QVDIALOG") if window.title in answers]
    ):
        if question is True:
            break
        program.wait_for_keyboard(question[0])
        program.press(answers[question[0].title])
        program.driver.wait_closed(question[0])
    assert program.wait_for_exit() == 0, program.output()


def test_every_menu_item_of_a_design_and_a_database_window(program):
    design = install_sample(program.sandbox.rig.prefix, program.sandbox.preset, program.folder / "Samples")
    program.start_ready(windows_path(design))
    walk_and_close(program, "design", "QVLXBOARD", reset="TextTool")

    template = windows_path(program.folder / "TEMPLATE" / "ADDRESS.qvt")
    program.set("StartupFile", Type=1, FileType=0, File="*" + template)
    program.start()
    program.answer_file_dialog("Create Database", "people")
    program.wait_ready()
    # This start shows the tip of the day, which keeps the frame from taking commands until it is closed.
    program.answer("Tips of the Day", "Escape")
    walk_and_close(program, "database", "QVFORM")
