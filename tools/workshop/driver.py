"""Looks at and talks to the windows of a prefix, through tests/support/driver."""

import subprocess
import time
from dataclasses import dataclass

PATIENCE_SECONDS = 60
POLL_SECONDS = 0.03
WM_CLOSE = 0x0010
WM_COMMAND = 0x0111
FRAME_CLASS = "mLbpMdiFrame32"


def wait_until(condition, what="the condition", seconds=PATIENCE_SECONDS):
    """The first true value of `condition()`."""
    deadline = time.monotonic() + seconds
    while not (value := condition()):
        if time.monotonic() > deadline:
            raise TimeoutError(f"waited in vain for {what}")
        time.sleep(POLL_SECONDS)
    return value


@dataclass
class Window:
    handle: int
    parent: int
    control_id: int
    visible: bool
    enabled: bool
    box: tuple  # left, top, right, bottom on the screen
    client: tuple
    window_class: str
    title: str


@dataclass
class MenuItem:
    depth: int
    command: int
    enabled: bool
    checked: bool
    highlighted: bool
    text: str


class Driver:
    """While it runs it also keeps the prefix's server and desktop alive, so that programs start quickly."""

    def __init__(self, prefix, executable):
        self._process = prefix.start(
            executable, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, encoding="cp1252"
        )
        self.windows()

    def ask(self, *words):
        """Sends one request and gives the rows of its answer."""
        print(*words, file=self._process.stdin, flush=True)
        rows = []
        while (line := self._process.stdout.readline()) != ".\n":
            if not line:
                raise RuntimeError("the window driver has ended")
            rows.append(line.rstrip("\n").split("\x1f"))
        return rows

    def windows(self):
        """All windows, children included, from front to back."""
        found = []
        for *numbers, window_class, title in self.ask("windows"):
            handle, parent, control_id, visible, enabled, *edges = map(int, numbers)
            boxes = tuple(edges[:4]), tuple(edges[4:])
            found.append(Window(handle, parent, control_id, bool(visible), bool(enabled), *boxes, window_class, title))
        return found

    def find(self, window_class=None, title=None):
        """The visible windows of a class whose titles contain a text."""
        return [
            window
            for window in self.windows()
            if window.visible and window_class in (None, window.window_class) and (title or "") in window.title
        ]

    def wait_for(self, window_class=None, title=None):
        return wait_until(lambda: self.find(window_class, title), f"the window {window_class} {title!r}")[0]

    def ready_frame(self):
        """The program's frame if start-up is over, else None. Strips are made while the document area is hidden."""
        windows = self.windows()
        shown = {window.window_class.lower(): window for window in windows if window.visible}
        has_strips = any(window.window_class == "QVCTLSTRIP" for window in windows)
        return shown.get(FRAME_CLASS.lower()) if has_strips and "mdiclient" in shown else None

    def started_frame(self, frame_class, shown_child, *children):
        """The handle of the shown and enabled frame of a class, if it has a shown child of `shown_child`'s class and
        one of each of `children`'s classes, else None. Asks the same few questions of any program, however many
        windows it has."""
        rows = self.ask("started", frame_class, shown_child, *children)
        return int(rows[0][0]) if rows else None

    def wait_closed(self, window, seconds=PATIENCE_SECONDS):
        def is_closed():
            return all(other.handle != window.handle for other in self.find())

        wait_until(is_closed, f"{window.title!r} to close", seconds)

    def focus(self):
        """The handle of the window that has the keyboard."""
        return int(self.ask("focus")[0][0])

    def menu_owner(self):
        """The handle of the window whose menu the thread in front is tracking, 0 when no menu is active, and -1 when
        one is active that no window owns."""
        [[active, owner]] = self.ask("menumode")
        return (int(owner) or -1) if active == "1" else 0

    def input_clock(self):
        """The system's clock in milliseconds, and its time when the desktop last took a key or a click."""
        [[now, last]] = self.ask("inputclock")
        return int(now), int(last)

    def is_idle(self, window):
        """Whether the window's thread answers and has taken every message posted and every key and click that reached
        it; a busy thread that does not answer in time is not idle."""
        return self.waiting(window) == 0

    def waiting(self, window):
        """The kinds of message, as the system's QS_ flags, that wait in the window's thread to be taken; None when
        the thread does not answer in time."""
        rows = self.ask("queue", window.handle)
        return int(rows[0][0]) if rows and rows[0][0] else None

    def menu(self, window):
        """The items of a window's menu bar, each popup refreshed as if it had been opened."""
        rows = self.ask("menu", window.handle)
        return [
            MenuItem(int(depth), int(command), *(flag == "1" for flag in flags), text)
            for depth, command, *flags, text in rows
        ]

    def post(self, window, message, wparam=0, lparam=0):
        self.ask("post", window.handle, message, wparam, lparam)

    def send(self, window, message, wparam=0, lparam=0):
        return int(self.ask("send", window.handle, message, wparam, lparam)[0][0])

    def command(self, window, command):
        self.post(window, WM_COMMAND, command)

    def clipboard_text(self):
        return "\n".join(row[0] for row in self.ask("clipboard"))

    def put_dib(self, path):
        """Puts a packed DIB, read from a file, on the clipboard as another program would."""
        [[put]] = self.ask("dib", path)
        assert put == "1", f"no DIB from {path} on the clipboard"

    def clipboard_metafile(self):
        """The mapping mode and the extent of the clipboard's metafile picture, read as another program reads them."""
        [row] = self.ask("metafile")
        return tuple(int(field) for field in row)
