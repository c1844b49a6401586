"""Starts the runnable folder for a person: on their screen, or on a virtual one when there is none."""

import contextlib
import os
import tempfile
import time
from pathlib import Path

from . import wine
from .build import BUILD, RUNNABLE, executable
from .display import VirtualDisplay
from .driver import Driver, wait_until

PREFIX = BUILD / "wine"
PRINTED = BUILD / "printed"
SCREENSHOT = BUILD / "screenshot.png"
PROGRAM = RUNNABLE / "lbapp.exe"
WM_NULL = 0
STILL_SECONDS = 0.3


def launch(files):
    arguments = [wine.windows_path(name) if Path(name).exists() else name for name in files]
    if os.environ.get("DISPLAY"):
        return _run_on_screen(os.environ["DISPLAY"], arguments)
    return _run_unseen(arguments)


def _run_on_screen(display_name, arguments):
    if not PREFIX.exists():
        wine.clone(PREFIX, display_name, executable("release", "add_printer"))
    prefix = wine.Prefix(PREFIX, display_name)
    prefix.print_to(PRINTED, "pdf")
    print(f'What you print on the printer "PDF" arrives in {PRINTED}', flush=True)
    return prefix.start(PROGRAM, *arguments).wait()


def _let_paint(driver, frame, display):
    """Waits until the program takes messages and two pictures of the screen, a moment apart, are the same."""

    def is_still():
        driver.send(frame, WM_NULL)
        before = display.screenshot()
        time.sleep(STILL_SECONDS)
        return display.screenshot() == before

    with contextlib.suppress(TimeoutError):  # a caret may blink for ever
        wait_until(is_still, seconds=10 * STILL_SECONDS)


def _run_unseen(arguments):
    display = VirtualDisplay()
    with tempfile.TemporaryDirectory(dir=BUILD) as scratch:
        prefix = wine.clone(Path(scratch) / "prefix", display.name, executable("release", "add_printer"))
        try:
            prefix.use_virtual_desktop()
            prefix.print_to(PRINTED, "pdf")
            driver = Driver(prefix, executable("release", "driver"))
            process = prefix.start(PROGRAM, *arguments)
            frame = wait_until(lambda: driver.ready_frame() or process.poll() is not None, "the program to start")
            if process.returncode is not None:  # it has only printed, or has failed
                return process.returncode
            _let_paint(driver, frame, display)
            display.screenshot().save(SCREENSHOT)
        finally:
            prefix.stop()
            display.close()
    print(f"There is no display, so Plumtag ran on a virtual one. Screenshot: {SCREENSHOT}")
    return 0
