"""A virtual screen, with keyboard, mouse and screenshots."""

import os
import subprocess

from PIL import ImageGrab

SIZE = "1280x900"


class VirtualDisplay:
    def __init__(self):
        # The server picks a free display number itself, and reports it once it is ready.
        reader, writer = os.pipe()
        command = ["Xvfb", "-displayfd", str(writer), "-screen", "0", f"{SIZE}x24", "-nolisten", "tcp", "-noreset"]
        self._server = subprocess.Popen(command, pass_fds=[writer], stderr=subprocess.DEVNULL)
        os.close(writer)
        with os.fdopen(reader) as report:
            self.name = f":{int(report.readline())}"

    def close(self):
        self._server.terminate()
        self._server.wait()

    def screenshot(self, box=None):
        return ImageGrab.grab(box, xdisplay=self.name)

    def xdotool(self, *words):
        subprocess.run(["xdotool", *map(str, words)], env={**os.environ, "DISPLAY": self.name}, check=True)
