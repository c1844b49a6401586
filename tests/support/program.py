"""The real program, used the way a person uses it."""

import signal

from support.names import resource_names
from support.rig import keep_picture, symbolised
from support.settings import read_settings, write_settings
from support.walking import settle
from workshop.build import program_folder, program_symbols
from workshop.driver import PATIENCE_SECONDS, wait_until
from workshop.wine import windows_path

LEFT_BUTTON = 1
RIGHT_BUTTON = 3
POPUP_MENU_CLASS = "#32768"
MAIN_SECTION = "QVLayoutrix"
# What Wine says when a program ends by an exception that nothing caught, and what the checked build adds.
CRASH_SIGNS = ("Unhandled page fault", "Unhandled exception", "Unhandled stack overflow", "CRASH")
KILLED = -signal.SIGKILL
CLOCK_SPAN = 1 << 32
CLOCK_HALF = CLOCK_SPAN // 2


def ticks_since(earlier, later):
    """Milliseconds from one reading of the system's 32-bit clock to a later one, across its wrap."""
    return (later - earlier + CLOCK_HALF) % CLOCK_SPAN - CLOCK_HALF


class Run:
    """One process of the program, and how the test expects it to end."""

    def __init__(self, process, arguments):
        self.process = process
        self.arguments = arguments
        self.expected = 0

    def fault(self):
        code = self.process.poll()
        if code is None or code == self.expected:
            return None
        how = "was killed" if code < 0 else f"ended with exit code {code}"
        return f"the program {how} where the test expected {self.expected}: {' '.join(['lbapp', *self.arguments])}"


class Program:
    def __init__(self, sandbox):
        self.sandbox = sandbox
        self.folder = sandbox.folder
        self.driver = sandbox.rig.driver
        self.display = sandbox.rig.display
        self.process = None
        self.frame = None
        self._runs = []
        self.names = resource_names(sandbox.preset)
        self._settings = self.folder / "lbapp.app"
        self._log = sandbox.folder.parent / "output.txt"
        sandbox.install(program_folder(sandbox.preset) / "lbapp.exe")

    def spawn(self, *arguments):
        """Starts one more process of the program, which is to end with exit code 0 unless the test says otherwise."""
        with open(self._log, "a") as log:
            prefix = self.sandbox.rig.prefix
            process = prefix.start(self.sandbox.program, *arguments, cwd=self.folder, stdout=log, stderr=log)
        return self.track(process, arguments)

    def track(self, process, arguments=()):
        """Holds a process that the test started itself to the same rules."""
        self._runs.append(Run(process, [str(argument) for argument in arguments]))
        return process

    def _run_of(self, process):
        process = process or self.process
        return next(run for run in self._runs if run.process is process)

    def expect_exit(self, code, process=None):
        """The exit code with which the process, the last started by default, is to end."""
        self._run_of(process).expected = code

    def kill(self, process=None):
        """Ends the process as a power cut or the task manager would."""
        process = process or self.process
        self.expect_exit(KILLED, process)
        process.kill()
        return process.wait(PATIENCE_SECONDS)

    def ending_faults(self):
        """What went wrong in how the program ended: a crash, or an exit code that the test did not expect."""
        faults = [fault for run in self._runs if (fault := run.fault())]
        output = self.output()
        faults += [f"the program says {sign!r}" for sign in CRASH_SIGNS if sign in output]
        return faults

    def start(self, *arguments):
        self.process = self.spawn(*arguments)

    def skip_greetings(self):
        """Settings under which a start asks nothing, shows no tip and no New dialog, and registers no file types."""
        self.set(MAIN_SECTION, UserDefined=1, TipsOfDayOn=0)
        self.set("StartupFile", Type=1)
        self.set("System", Path=windows_path(self.folder) + "\\")

    def start_ready(self, *arguments):
        """Starts the program past its first-run dialogs, and gives its frame once that takes commands."""
        self.skip_greetings()
        self.start(*arguments)
        return self.wait_ready()

    def wait_ready(self):
        def ready():
            assert self.process.poll() is None, f"the program has ended\n{self.output()}"
            return self.driver.ready_frame()

        self.frame = wait_until(ready, "the frame")
        return self.frame

    def command(self, name):
        """Posts a command to the frame by its resource name: "Print". A posted message would overtake the keys and
        clicks that wait in the program's queue, so it is posted only once the program has taken those."""
        wait_until(self._has_taken_all, "the program to take the keys and clicks before the command")
        self.driver.command(self.frame, getattr(self.names.cmd, name))

    def _has_taken_all(self):
        """Whether the program has taken all that was given to it; one whose frame has gone, or is hidden on its way
        out, takes nothing more."""
        if self.process.poll() is not None or all(window.handle != self.frame.handle for window in self.driver.find()):
            return True
        return self.driver.is_idle(self.frame)

    def menu_item(self, name):
        command = getattr(self.names.cmd, name)
        return next(item for item in self.driver.menu(self.frame) if item.command == command)

    def dialog(self, title=None):
        return self.driver.wait_for("QVDIALOG", title)

    def wait_for_keyboard(self, window):
        """Waits for the keyboard in the window, or in one of its panes."""

        def inside():
            parents = {other.handle: other.parent for other in self.driver.windows()}
            focus = self.driver.focus()
            while focus and focus != window.handle:
                focus = parents.get(focus)
            return focus == window.handle

        wait_until(inside, f"{window.title!r} to get the focus")

    def answer(self, title, *keys):
        """Waits for a dialog, presses keys in it, and waits for it to go."""
        dialog = self.dialog(title)
        self.wait_for_keyboard(dialog)
        self.press(*keys)
        self.driver.wait_closed(dialog)

    def file_dialog(self, title):
        """Waits for a file dialog of the system's, and for the keyboard in its name box: the dialog shows before it
        takes keys."""
        dialog = self.driver.wait_for("#32770", title)
        wait_until(lambda: any(self.driver.focus() == w.handle for w in self.driver.find("Edit")), "the name box")
        return dialog

    def answer_file_dialog(self, title, name):
        dialog = self.file_dialog(title)
        self.type(name)
        self.press("Return")
        self.driver.wait_closed(dialog)

    def exit(self):
        self.command("Exit")
        assert self.wait_for_exit() == 0, self.output()

    def settings(self):
        """What is in the settings file, as {section: {key: text}}."""
        return read_settings(self._settings) if self._settings.exists() else {}

    def set(self, section, **values):
        """Changes settings while the program is not running."""
        settings = self.settings()
        settings.setdefault(section, {}).update(values)
        write_settings(self._settings, settings)

    def wait_for_exit(self, expected=0):
        """The exit code of the last process started, which is to be `expected`."""
        self.expect_exit(expected)
        return self.process.wait(PATIENCE_SECONDS)

    def output(self):
        if not self._log.exists():
            return ""
        return symbolised(self._log.read_text(errors="replace"), program_symbols(self.sandbox.preset))

    def press(self, *keys):
        """Keys by their X names: "Return", "ctrl+z", "alt+f"."""
        self.give("key", *keys)

    def choose(self, menu_key, *item_keys):
        """A menu item by its keys. They wait for the menu, which a busy machine may open late."""
        self.press(menu_key)
        self.driver.wait_for(POPUP_MENU_CLASS)
        self.press(*item_keys)

    def type(self, text):
        if text:
            self.give("type", "--", text)

    def click(self, x, y, button=LEFT_BUTTON, times=1):
        self.give("mousemove", x, y, "click", "--repeat", times, "--delay", 30, button)

    def drag(self, start, end):
        middle = [(a + b) // 2 for a, b in zip(start, end)]
        self.give("mousemove", *start, "mousedown", LEFT_BUTTON)
        self.display.xdotool("mousemove", *middle)  # a move of no length would reach nobody
        self.give("mousemove", *end, "mouseup", LEFT_BUTTON)

    def give(self, *xdotool_words):
        """Sends keys, or clicks of the mouse, and waits until the prefix's desktop has taken them: on a busy machine
        they may still be on their way when the program has taken all that reached it, and seems settled."""
        sent, _ = self.driver.input_clock()
        self.display.xdotool(*xdotool_words)
        wait_until(lambda: ticks_since(sent, self.driver.input_clock()[1]) >= 0, "the keys or the mouse to arrive")

    def new_design(self):
        """Makes the first untitled design, of the address labels that the New dialog offers, and gives its board."""
        self.press("ctrl+n")
        self.answer("New", "Tab", "End", "Return", "Down", "Down", "Return", "Down", "Down", "Return")
        self.driver.wait_for(title="Untitled 1 (Design)")
        # The board may still be taking its place when its title shows: a test reads where it is from the screen.
        settle(self)
        return self.driver.wait_for("QVLXBOARD")

    def reopen_design(self, board, name):
        """Saves the design of a board under a name, closes it, opens the file again and gives the new board."""
        self.press("ctrl+s")
        self.answer_file_dialog("Save As", name)
        self.driver.wait_for(title=f"{name}.lbn (Design)")
        self.choose("alt+f", "c")
        self.driver.wait_closed(board)
        self.press("ctrl+o")
        self.answer_file_dialog("Open", f"{name}.lbn")
        self.driver.wait_for(title=f"{name}.lbn (Design)")
        return self.driver.wait_for("QVLXBOARD")

    def screenshot(self, window=None):
        return self.display.screenshot(window.box if window else None)

    def keep_screenshot(self, name, window=None):
        return keep_picture(self.screenshot(window), name)
