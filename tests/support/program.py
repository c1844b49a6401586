"""The real program, used the way a person uses it."""

from support.rig import keep_picture, symbolised
from workshop.build import program_folder
from workshop.driver import PATIENCE_SECONDS

LEFT_BUTTON = 1


class Program:
    def __init__(self, sandbox):
        self.sandbox = sandbox
        self.folder = sandbox.folder
        self.driver = sandbox.rig.driver
        self.display = sandbox.rig.display
        self.process = None
        self._log = sandbox.folder.parent / "output.txt"
        sandbox.install(program_folder(sandbox.preset) / "lbapp.exe")

    def spawn(self, *arguments):
        """Starts one more process of the program."""
        with open(self._log, "a") as log:
            prefix = self.sandbox.rig.prefix
            return prefix.start(self.sandbox.program, *arguments, cwd=self.folder, stdout=log, stderr=log)

    def start(self, *arguments):
        self.process = self.spawn(*arguments)

    def wait_for_exit(self):
        return self.process.wait(PATIENCE_SECONDS)

    def output(self):
        return symbolised(self._log.read_text(errors="replace"), self.sandbox.program) if self._log.exists() else ""

    def press(self, *keys):
        """Keys by their X names: "Return", "ctrl+z", "alt+f"."""
        self.display.xdotool("key", *keys)

    def type(self, text):
        self.display.xdotool("type", "--", text)

    def click(self, x, y, button=LEFT_BUTTON, times=1):
        self.display.xdotool("mousemove", x, y, "click", "--repeat", times, "--delay", 30, button)

    def drag(self, start, end):
        middle = [(a + b) // 2 for a, b in zip(start, end)]
        self.display.xdotool("mousemove", *start, "mousedown", LEFT_BUTTON)
        self.display.xdotool("mousemove", *middle)
        self.display.xdotool("mousemove", *end, "mouseup", LEFT_BUTTON)

    def screenshot(self, window=None):
        return self.display.screenshot(window.box if window else None)

    def keep_screenshot(self, name, window=None):
        return keep_picture(self.screenshot(window), name)
