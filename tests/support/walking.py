"""What walking a menu needs: knowing which windows a command opened, closing them, and asking each dialog for its
help page."""

from support.rig import keep_picture
from workshop.driver import PATIENCE_SECONDS, wait_until

WM_CLOSE = 0x0010
# More windows than one command opens one after another: a command that goes on opening them is at fault.
MOST_WINDOWS_OPENED = 8
# What the help page of a dialog must not be: the contents, or nothing.
UNHELPFUL = ("index.html", "no keyboard", "no help", "no page")
# Windows that come and go by themselves and need no answer.
PASSING_CLASSES = {"QVPOPHELP", "tooltips_class32", "#32768", "IME", "QVCTLSTRIP", "MDIClient"}
DIALOG_CLASSES = {"QVDIALOG", "#32770"}


def top_windows(program):
    """Windows of their own, owned by none or by the frame, as dialogs are."""
    return {
        window.handle: window
        for window in program.driver.find()
        if (window.parent in (0, program.frame.handle) or window.window_class in DIALOG_CLASSES)
        and window.window_class not in PASSING_CLASSES
    }


def settle(program):
    """Waits until the program has taken what was posted or typed to it, and done it or sits in a dialog: until nothing
    waits in its queue and its windows stay as they are from one look to the next. An answer alone is no such sign,
    since a message that is sent goes before those that wait."""
    seen = None

    def steady():
        nonlocal seen
        assert program.process.poll() is None, f"the program has ended\n{program.output()}"
        if not program.driver.is_idle(program.frame):
            seen = None
            return False
        now = sorted((window.handle, window.title, window.enabled) for window in top_windows(program).values())
        was, seen = seen, now
        return now == was

    wait_until(steady, "the program to settle")


def help_page(program, dialog):
    """The page of the manual that F1 brings up in a dialog. A busy machine may give a dialog the keyboard, and bring
    up the page, late: only after the whole patience of the rig is a dialog taken to have no keyboard or no help."""

    def focus_inside():
        panes = {window.handle for window in program.driver.windows() if window.parent == dialog.handle}
        return program.driver.focus() in panes | {dialog.handle}

    try:
        wait_until(focus_inside, "the keyboard in the dialog")
    except TimeoutError:
        return "no keyboard"
    return page_requested(program, "F1")


def page_requested(program, *keys, seconds=PATIENCE_SECONDS):
    """The file name of the page that the keys have help open in the prefix's viewer, or what stood in its way."""
    earlier = len(program.sandbox.pages_opened())
    program.press(*keys)
    try:
        answer = wait_until(
            lambda: program.sandbox.pages_opened()[earlier:] or program.driver.find("#32770", "Help"),
            "the help page",
            seconds,
        )
    except TimeoutError:
        return "no help"
    if isinstance(answer[0], str):
        return answer[0]
    # The program tells why it could not show a page.
    program.press("Return")
    program.driver.wait_closed(answer[0])
    return "no page"


def opened_window(program, known):
    """Waits for a window that is not among those `known`. A command that was posted may not have been taken yet when
    the program first answers, and one that opens a dialog may answer while it prepares it: so a settled program is no
    sign that the promised window will not come."""
    try:
        wait_until(lambda: any(handle not in known for handle in top_windows(program)), "the promised window")
    except TimeoutError:
        pass


def close_opened(program, known, look=None):
    """Closes each window that opened besides the `known` ones, with Escape first and then as a close box would, and
    gives each once it has gone; `look` sees each while it is still up."""
    closed = []
    for _ in range(MOST_WINDOWS_OPENED):
        settle(program)
        opened = [window for handle, window in top_windows(program).items() if handle not in known]
        if not opened:
            return
        window = opened[0]
        if look:
            look(window)
        program.press("Escape")
        # A window that is still there once the program has taken the key is closed as a close box would.
        settle(program)
        if any(other.handle == window.handle for other in program.driver.find()):
            program.driver.post(window, WM_CLOSE)
        closed.append(window.title)
        yield window
    raise AssertionError(f"windows keep opening: {closed}")


def dismiss(program, known, picture, pages, promised=False):
    """Closes each window that a command opened as `close_opened` does, keeping a picture and the help page of each.
    Where the command `promised` a window, that window is waited for first."""
    if promised:
        opened_window(program, known)

    def look(window):
        keep_picture(program.screenshot(), picture)
        pages[window.title] = help_page(program, window) if window.window_class == "QVDIALOG" else None

    for window in close_opened(program, known, look):
        yield window.window_class, window.title
