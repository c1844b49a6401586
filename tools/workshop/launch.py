"""Starts the runnable folder for a person: on their screen, or on a virtual one when there is none."""

import contextlib
import os
import tempfile
import time
from pathlib import Path

from . import wine
from .build import BUILD, RUNNABLE, executable
from .display import VirtualDisplay
from .driver import PATIENCE_SECONDS, Driver, wait_until
from .samples import install_sample

PREFIX = BUILD / "wine"
PRINTED = BUILD / "printed"
SCREENSHOT = BUILD / "screenshot.png"
PROGRAM = RUNNABLE / "lbapp.exe"
SAMPLES = RUNNABLE / "Samples"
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
    print(f'A design to try: {install_sample(prefix, "release", SAMPLES)}')
    print(f'What you print on the printer "PDF" arrives in {PRINTED}', flush=True)
    return prefix.start(PROGRAM, *arguments).wait()


def let_paint(driver, frame, display):
    """Waits until the program takes messages and two pictures of the screen, a moment apart, are the same."""

    def is_still():
        driver.send(frame, WM_NULL)
        before = display.screenshot()
        time.sleep(STILL_SECONDS)
        return display.screenshot() == before

    with contextlib.suppress(TimeoutError):  # a caret may blink for ever
        wait_until(is_still, seconds=10 * STILL_SECONDS)


def _print_design(prefix, driver, display, design):
    """Has the program print a design with all that its Print dialog proposes, and gives the PDF."""
    earlier = set(PRINTED.glob("*.pdf"))
    process = prefix.start(PROGRAM, f"-P:{design.name}", cwd=design.parent)
    dialog = driver.wait_for("QVDIALOG", "Print")
    wait_until(lambda: driver.focus() == dialog.handle, "the Print dialog to get the focus")
    display.xdotool("key", "Return")
    process.wait(PATIENCE_SECONDS)
    return wait_until(lambda: set(PRINTED.glob("*.pdf")) - earlier, "the printed sheet").pop()


def _run_unseen(arguments):
    display = VirtualDisplay()
    with tempfile.TemporaryDirectory(dir=BUILD) as scratch:
        prefix = wine.clone(Path(scratch) / "prefix", display.name, executable("release", "add_printer"))
        try:
            prefix.use_virtual_desktop()
            prefix.print_to(PRINTED, "pdf")
            driver = Driver(prefix, executable("release", "driver"))
            sample = install_sample(prefix, "release", SAMPLES)
            if not arguments:
                print(f"{sample} is printed: {_print_design(prefix, driver, display, sample)}", flush=True)
            process = prefix.start(PROGRAM, *arguments)
            frame = wait_until(lambda: driver.ready_frame() or process.poll() is not None, "the program to start")
            if process.returncode is not None:  # it has only printed, or has failed
                return process.returncode
            let_paint(driver, frame, display)
            display.screenshot().save(SCREENSHOT)
        finally:
            prefix.stop()
            display.close()
    print(f"There is no display, so Plumtag ran on a virtual one. Screenshot: {SCREENSHOT}")
    return 0
