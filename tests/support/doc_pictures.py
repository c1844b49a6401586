"""The pictures of the README and the manual that show the program. The test that brings the program into the state
that a picture shows holds the picture to the screen there, so that a change of the screen that leaves a picture
behind fails; tools/pictures.py runs the same tests to take the pictures anew."""

import os
import time

from PIL import Image, ImageChops

from support.rig import keep_picture
from workshop.build import ROOT
from workshop.driver import wait_until
from workshop.launch import let_paint

MANUAL = ROOT / "docs" / "manual" / "pictures"
# The one picture that shows no screen: a page that the program printed.
PRINTED_SHEET = ROOT / "docs" / "pictures" / "printed-sheet.png"
# The name under which a test keeps the screen, and the picture that shows it.
SHOWN = {
    "readme-program": ROOT / "docs" / "pictures" / "program.png",
    "return-addresses-print": MANUAL / "return-addresses.png",
    "spreadsheet-list-fields": MANUAL / "spreadsheet-list.png",
    "envelope-with-merge-fields": MANUAL / "envelopes.png",
    "print-both-sides": MANUAL / "folded-card.png",
    "address-list-form": MANUAL / "address-book.png",
}
# Set by tools/pictures.py, which takes the screens that the tests keep for the new pictures.
REMAKING = "PLUMTAG_REMAKING_PICTURES"
# A pixel differs when one of its colours moved by more than this: less is the picture's smaller palette.
COLOUR_TOLERANCE = 40
# What may differ besides: a caret that blinks, and the edges of glyphs that anti-aliasing draws a shade apart. A strip
# moved by a pixel moves the edges of all its boxes and letters, thousands of pixels.
DIFFERING_PIXELS = 150
# A screen taken for a new picture has stayed alike over this many looks, this far apart.
STEADY_LOOKS = 3
LOOK_SECONDS = 0.5


def differing_pixels(screen, picture):
    if screen.size != picture.size:
        return screen.width * screen.height
    channels = ImageChops.difference(screen.convert("RGB"), picture).split()
    largest = ImageChops.lighter(ImageChops.lighter(channels[0], channels[1]), channels[2])
    return sum(largest.histogram()[COLOUR_TOLERANCE + 1 :])


def steady_screen(program):
    """The screen once it has stayed alike for a while: a new picture must not catch work that paints later."""
    looks = [program.screenshot()]

    def is_steady():
        time.sleep(LOOK_SECONDS)
        looks.append(program.screenshot())
        recent = looks[-STEADY_LOOKS:]
        return len(recent) == STEADY_LOOKS and all(
            differing_pixels(recent[0], look) <= DIFFERING_PIXELS for look in recent[1:]
        )

    wait_until(is_steady, "the screen to stay as it is")
    return looks[-1]


def hold_picture(program, name):
    """Keeps the screen under `name` once the program has painted it, and holds to it the picture that shows it."""
    let_paint(program.driver, program.frame, program.display)
    if os.environ.get(REMAKING):
        keep_picture(steady_screen(program), name)
        return
    screen = program.screenshot()
    keep_picture(screen, name)
    with Image.open(SHOWN[name]) as shown:
        picture = shown.convert("RGB")
    count = differing_pixels(screen, picture)
    if count <= DIFFERING_PIXELS:
        return

    def is_alike():
        nonlocal screen, count
        screen = program.screenshot()
        count = differing_pixels(screen, picture)
        return count <= DIFFERING_PIXELS

    try:
        # A screen still being painted, by idle work or on a loaded machine, has the rig's whole patience to come to
        # its picture.
        wait_until(is_alike)
    except TimeoutError:
        kept = keep_picture(screen, f"{name}-unlike")
        path = SHOWN[name].relative_to(ROOT)
        raise AssertionError(
            f"{path} no longer shows the program: {count} pixels differ from the screen, {kept}; "
            "tools/pictures.py takes the pictures anew"
        ) from None


def keep_step(program, name):
    """Keeps the screen of a step of an errand under `name`, and holds the picture that shows it, if any, to it."""
    if name in SHOWN:
        hold_picture(program, name)
    else:
        program.keep_screenshot(name)
