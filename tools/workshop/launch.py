"""Starts the runnable folder for a person: on their screen, or on a virtual one when there is none."""

import os
import tempfile
from pathlib import Path

from . import wine
from .build import BUILD, RUNNABLE, executable
from .display import VirtualDisplay
from .driver import Driver

PREFIX = BUILD / "wine"
PRINTED = BUILD / "printed"
SCREENSHOT = BUILD / "screenshot.png"
PROGRAM = RUNNABLE / "lbapp.exe"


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


def _run_unseen(arguments):
    display = VirtualDisplay()
    with tempfile.TemporaryDirectory(dir=BUILD) as scratch:
        prefix = wine.clone(Path(scratch) / "prefix", display.name, executable("release", "add_printer"))
        try:
            prefix.use_virtual_desktop()
            prefix.print_to(PRINTED, "pdf")
            driver = Driver(prefix, executable("release", "driver"))
            prefix.start(PROGRAM, *arguments)
            driver.wait_for(title="Plumtag")
            display.screenshot().save(SCREENSHOT)
        finally:
            prefix.stop()
            display.close()
    print(f"There is no display, so Plumtag ran on a virtual one. Screenshot: {SCREENSHOT}")
    return 0
