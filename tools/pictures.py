#!/usr/bin/python3
"""Makes the pictures of the README anew: the program with the sample design open, and the first printed page of that
design merged with its address list.  Usage: tools/pictures.py [folder], by default docs/pictures/.

Both come from the release build, run under Wine on a virtual screen in a prefix of their own; the page is a real print
job on the printer "PDF", turned into an image by pdftoppm.

Then it makes the pictures of the manual's task pages, in docs/manual/pictures/: each is a step of the errand that the
page describes, as the end-to-end test that runs the same errand by keys and mouse leaves it on the screen.
"""

import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

from PIL import Image

TOOLS = Path(__file__).resolve().parent
sys.path[:0] = [str(TOOLS), str(TOOLS.parent / "tests")]

from support.settings import write_settings  # noqa: E402
from workshop import wine  # noqa: E402
from workshop.build import BUILD, ROOT, build, executable, program_folder  # noqa: E402
from workshop.display import VirtualDisplay  # noqa: E402
from workshop.driver import PATIENCE_SECONDS, Driver, wait_until  # noqa: E402
from workshop.launch import let_paint  # noqa: E402
from workshop.samples import install_sample  # noqa: E402

PICTURES = ROOT / "docs" / "pictures"
MANUAL_PICTURES = ROOT / "docs" / "manual" / "pictures"
KEPT_PICTURES = BUILD / "pictures"
# The picture that each errand's test keeps, and the name that the manual gives it.
TASK_PICTURES = {
    "return-addresses-print": "return-addresses",
    "spreadsheet-list-fields": "spreadsheet-list",
    "envelope-with-merge-fields": "envelopes",
    "print-both-sides": "folded-card",
    "address-list-form": "address-book",
}
ERRANDS = "return_addresses or spreadsheet_list or envelopes or folded_card"
PAGE_DOTS_PER_INCH = 64
COLOURS = 64

# A first start would greet the user, offer a tip and ask for a new design; the README shows a design at work.
SETTINGS = {"QVLayoutrix": {"UserDefined": 1, "TipsOfDayOn": 0}, "StartupFile": {"Type": 1}}


def _print(prefix, driver, display, program, design, printed):
    process = prefix.start(program, f"-P:{wine.windows_path(design)}", cwd=program.parent)
    dialog = driver.wait_for("QVDIALOG", "Print")
    wait_until(lambda: driver.focus() == dialog.handle, "the Print dialog to get the focus")
    display.xdotool("key", "Return")
    if process.wait(PATIENCE_SECONDS) != 0:
        raise SystemExit("the program failed to print the sample")
    return wait_until(lambda: list(printed.glob("*.pdf")), "the printed sheet")[0]


def _save_page(pdf, target):
    with tempfile.TemporaryDirectory() as scratch:
        stem = Path(scratch) / "page"
        subprocess.run(
            ["pdftoppm", "-png", "-r", str(PAGE_DOTS_PER_INCH), "-f", "1", "-l", "1", "-singlefile", pdf, stem],
            check=True,
        )
        with Image.open(stem.with_suffix(".png")) as page:
            _save_small(page.convert("RGB"), target)


def _save_small(image, target):
    image.quantize(COLOURS).save(target, optimize=True)
    print(target)


def _task_pictures(target):
    target.mkdir(parents=True, exist_ok=True)
    subprocess.run([ROOT / "test", "e2e", "-k", ERRANDS], check=True)
    for kept, name in TASK_PICTURES.items():
        with Image.open(KEPT_PICTURES / f"{kept}.png") as picture:
            _save_small(picture.convert("RGB"), target / f"{name}.png")


def main(arguments):
    target = Path(arguments[0]) if arguments else PICTURES
    target.mkdir(parents=True, exist_ok=True)
    build("release", "lbapp", "rig", "make_design")
    display = VirtualDisplay()
    with tempfile.TemporaryDirectory(dir=BUILD) as scratch:
        scratch = Path(scratch)
        folder = scratch / "Plumtag"
        shutil.copytree(program_folder("release"), folder)
        write_settings(folder / "lbapp.app", SETTINGS)
        prefix = wine.clone(scratch / "prefix", display.name, executable("release", "add_printer"))
        try:
            prefix.use_virtual_desktop()
            prefix.print_to(scratch / "printed", "pdf")
            driver = Driver(prefix, executable("release", "driver"))
            design = install_sample(prefix, "release", folder / "Samples")

            printed = _print(prefix, driver, display, folder / "lbapp.exe", design, scratch / "printed")
            _save_page(printed, target / "printed-sheet.png")

            process = prefix.start(folder / "lbapp.exe", wine.windows_path(design), cwd=folder)
            frame = wait_until(lambda: driver.ready_frame() or process.poll() is not None, "the program to start")
            if process.returncode is not None:
                raise SystemExit("the program ended before it showed the design")
            let_paint(driver, frame, display)
            _save_small(display.screenshot(), target / "program.png")
        finally:
            prefix.stop()
            display.close()
    _task_pictures(MANUAL_PICTURES)


if __name__ == "__main__":
    main(sys.argv[1:])
