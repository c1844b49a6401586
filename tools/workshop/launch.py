"""Starts the runnable folder for a person: on their screen, or on a virtual one when there is none."""

import contextlib
import os
import shutil
import tempfile
import time
from pathlib import Path

from . import wine
from .build import BUILD, RUNNABLE, executable
from .display import VirtualDisplay
from .driver import Driver, wait_until
from .samples import install_sample
from .settings import read_settings, write_settings

PREFIX = BUILD / "wine"
PRINTED = BUILD / "printed"
SCREENSHOT = BUILD / "screenshot.png"
PROGRAM = RUNNABLE / "lbapp.exe"
SAMPLES = RUNNABLE / "Samples"
WM_NULL = 0
STILL_SECONDS = 0.3
GREETED = {"QVLayoutrix": {"UserDefined": 1, "TipsOfDayOn": 0}, "StartupFile": {"Type": 1}}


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
    return wine.tell_if_failed(prefix.start_quietly(PROGRAM, *arguments))


def let_paint(driver, frame, display):
    """Waits until the program takes messages and two pictures of the screen, a moment apart, are the same."""

    def is_still():
        driver.send(frame, WM_NULL)
        before = display.screenshot()
        time.sleep(STILL_SECONDS)
        return display.screenshot() == before

    with contextlib.suppress(TimeoutError):  # a caret may blink for ever
        wait_until(is_still, seconds=10 * STILL_SECONDS)


def start_on_design(prefix, driver, display, program, arguments):
    """Starts the program and waits until it is ready and painted. Gives the process, and its frame, or None when the
    process has ended (it has only printed, or it failed)."""
    process = prefix.start_quietly(program, *arguments, cwd=program.parent)
    frame = wait_until(lambda: driver.ready_frame() or process.poll() is not None, "the program to start")
    if process.poll() is not None:
        return process, None
    let_paint(driver, frame, display)
    return process, frame


def greeted_copy(folder, target):
    """A copy of a program folder with settings under which the program has greeted its user already: a first start
    would ask for the user's name and offer a tip, where a picture should show the program at work."""
    shutil.copytree(folder, target)
    settings = target / "lbapp.app"
    values = read_settings(settings) if settings.exists() else {}
    for section, keys in GREETED.items():
        values.setdefault(section, {}).update(keys)
    write_settings(settings, values)
    return target / "lbapp.exe"


def print_design(prefix, driver, display, program, design, printed):
    """Has the program print a design with all that its Print dialog proposes, and gives the PDF, which arrives in the
    folder `printed`."""
    earlier = set(printed.glob("*.pdf"))
    process = prefix.start_quietly(program, f"-P:{design.name}", cwd=design.parent)
    dialog = driver.wait_for("QVDIALOG", "Print")
    wait_until(lambda: driver.focus() == dialog.handle, "the Print dialog to get the focus")
    display.xdotool("key", "Return")
    if wine.tell_if_failed(process) != 0:
        raise SystemExit("Plumtag failed to print the sample design")
    return wait_until(lambda: set(printed.glob("*.pdf")) - earlier, "the printed sheet").pop()


def _run_unseen(arguments):
    display = VirtualDisplay()
    with tempfile.TemporaryDirectory(dir=BUILD) as scratch:
        scratch = Path(scratch)
        prefix = wine.clone(scratch / "prefix", display.name, executable("release", "add_printer"))
        try:
            prefix.use_virtual_desktop()
            prefix.print_to(PRINTED, "pdf")
            driver = Driver(prefix, executable("release", "driver"))
            sample = install_sample(prefix, "release", SAMPLES)
            program = greeted_copy(RUNNABLE, scratch / "Plumtag")
            if not arguments:
                print(
                    f"{sample} is printed: {print_design(prefix, driver, display, program, sample, PRINTED)}",
                    flush=True,
                )
            process, frame = start_on_design(prefix, driver, display, program, arguments or [wine.windows_path(sample)])
            if not frame:
                return wine.tell_if_failed(process)
            display.screenshot().save(SCREENSHOT)
        finally:
            prefix.stop()
            display.close()
    print(f"There is no display, so Plumtag ran on a virtual one. Screenshot: {SCREENSHOT}")
    return 0
