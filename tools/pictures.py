#!/usr/bin/python3
"""Makes the pictures of the README and the manual anew from the release build.  Usage: tools/pictures.py

The printed page of the README is the first page of the sample design merged with its address list, a real print job
on the printer "PDF", turned into an image by pdftoppm. Each picture of the program's screen is taken by the
end-to-end test that brings the program into the state that the picture shows, the README's with the sample design
open and each of the manual's at a step of the errand that its page describes; those tests hold the pictures to the
screen, so after a change of the screen this is run again, and the new pictures are committed with the change.
"""

import os
import subprocess
import sys
import tempfile
from pathlib import Path

from PIL import Image

TOOLS = Path(__file__).resolve().parent
sys.path[:0] = [str(TOOLS), str(TOOLS.parent / "tests")]

from support.doc_pictures import PRINTED_SHEET, REMAKING, SHOWN  # noqa: E402
from workshop import wine  # noqa: E402
from workshop.build import BUILD, ROOT, build, executable, program_folder  # noqa: E402
from workshop.display import VirtualDisplay  # noqa: E402
from workshop.driver import Driver  # noqa: E402
from workshop.launch import greeted_copy, print_design  # noqa: E402
from workshop.samples import install_sample  # noqa: E402

KEPT_PICTURES = BUILD / "pictures"
# The tests that take the pictures of the screen.
TAKERS = "readme_picture or return_addresses or spreadsheet_list or envelopes or folded_card"
PAGE_DOTS_PER_INCH = 64
COLOURS = 64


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


def _printed_sheet():
    display = VirtualDisplay()
    with tempfile.TemporaryDirectory(dir=BUILD) as scratch:
        scratch = Path(scratch)
        prefix = wine.clone(scratch / "prefix", display.name, executable("release", "add_printer"))
        try:
            prefix.use_virtual_desktop()
            prefix.print_to(scratch / "printed", "pdf")
            driver = Driver(prefix, executable("release", "driver"))
            program = greeted_copy(program_folder("release"), scratch / "Plumtag")
            design = install_sample(prefix, "release", scratch / "Plumtag" / "Samples")
            _save_page(print_design(prefix, driver, display, program, design, scratch / "printed"), PRINTED_SHEET)
        finally:
            prefix.stop()
            display.close()


def _screen_pictures():
    # A screen kept by an earlier run would pass for a new one when no test now reaches the state of its picture.
    kept = {name: KEPT_PICTURES / f"{name}.png" for name in SHOWN}
    for screen in kept.values():
        screen.unlink(missing_ok=True)
    subprocess.run([ROOT / "test", "e2e", "-k", TAKERS], check=True, env={**os.environ, REMAKING: "1"})
    if untaken := [name for name, screen in kept.items() if not screen.exists()]:
        raise SystemExit(f"No test kept the screen for {', '.join(untaken)}: add its test to TAKERS in {__file__}")
    for name, target in SHOWN.items():
        target.parent.mkdir(parents=True, exist_ok=True)
        with Image.open(kept[name]) as picture:
            _save_small(picture.convert("RGB"), target)


def main():
    build("release", "lbapp", "rig", "make_design")
    _printed_sheet()
    _screen_pictures()


if __name__ == "__main__":
    main()
