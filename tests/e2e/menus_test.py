"""Every menu item of a design window and of a database window, chosen once."""

import time

from support.rig import keep_picture
from workshop.driver import wait_until
from workshop.samples import install_sample
from workshop.wine import windows_path

WM_NULL = 0x0000
WM_CLOSE = 0x0010
# Well below the driver's own patience with a message that is sent.
ANSWER_SECONDS = 20
HELP_SECONDS = 5
# What the help page of a dialog must not be: the contents, or nothing.
UNHELPFUL = ("index.html", "no keyboard", "no help", "no page")
# Windows that come and go by themselves and need no answer.
PASSING_CLASSES = {"QVPOPHELP", "tooltips_class32", "#32768", "IME", "QVCTLSTRIP", "MDIClient"}
DIALOG_CLASSES = {"QVDIALOG", "#32770"}
# Items that end the window or the program, or hand over to a mail service that the rig lacks.
# A recent file would put another window in front of the one being walked.
LEFT_FOR_LAST = {"Exit", "Close", "CloseAll", "Send", "FirstRecentFile", "SecondRecentFile", "FirstWindow"}


def top_windows(program):
    """Windows of their own, owned by none or by the frame, as dialogs are."""
    return {
        window.handle: window
        for window in program.driver.find()
        if (window.parent in (0, program.frame.handle) or window.window_class in DIALOG_CLASSES)
        and window.window_class not in PASSING_CLASSES
    }


def settle(program):
    """Waits until the program has taken what was posted to it, or sits in a dialog."""
    for _ in range(2):
        started = time.monotonic()
        program.driver.send(program.frame, WM_NULL)
        assert time.monotonic() - started < ANSWER_SECONDS, "the program does not answer"
        time.sleep(0.05)
    assert program.process.poll() is None, f"the program has ended\n{program.output()}"


def help_page(program, dialog):
    """The page of the manual that F1 brings up in a dialog, which the rig, having no browser, names in a message."""
    inside = {dialog.handle} | {window.handle for window in program.driver.windows() if window.parent == dialog.handle}
    try:
        wait_until(lambda: program.driver.focus() in inside, seconds=HELP_SECONDS)
    except TimeoutError:
        return "no keyboard"
    program.press("F1")
    try:
        box = wait_until(lambda: program.driver.find("#32770", "Help"), seconds=HELP_SECONDS)[0]
    except TimeoutError:
        return "no help"
    texts = [window.title for window in program.driver.windows() if window.parent == box.handle]
    program.press("Return")
    program.driver.wait_closed(box)
    return next((text.rpartition("\\")[2] for text in texts if ".html" in text), "no page")


def dismiss(program, known, picture, pages):
    """Closes each window that a command opened, with Escape first and then as a close box would."""
    for _ in range(8):
        settle(program)
        opened = [window for handle, window in top_windows(program).items() if handle not in known]
        if not opened:
            return
        window = opened[0]
        keep_picture(program.screenshot(), picture)
        pages[window.title] = help_page(program, window) if window.window_class == "QVDIALOG" else None
        program.press("Escape")
        time.sleep(0.2)
        settle(program)
        if any(w.handle == window.handle for w in program.driver.find()):
            program.driver.post(window, WM_CLOSE)
        yield window.window_class, window.title
    raise AssertionError(f"{picture}: windows keep opening")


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
        report.append((name, item.text, True, list(dismiss(program, known, f"menu-{kind}-{name}", pages))))
    return report


def walk_and_close(program, kind, window_class, reset=None):
    program.driver.wait_for(window_class)
    pages = {}
    report = walk(program, kind, pages, reset)
    unhelpful = {title: page for title, page in pages.items() if page in UNHELPFUL}
    assert not unhelpful, "F1 in these dialogs finds no page of their own"
    silent = [name for name, text, chosen, opened in report if chosen and "..." in text and not opened]
    assert not silent, "these items promise a dialog but open none"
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
    walk_and_close(program, "database", "QVFORM")
