"""The windows that stay open while the user types: where they first appear."""

import pytest

from workshop.samples import install_sample
from workshop.wine import windows_path

# Each by the keys of its Insert menu item, and its title.
MODELESS_WINDOWS = {"Merge Fields": "m", "Insert Symbol": "y"}


def overlap(one, other):
    return one[0] < other[2] and other[0] < one[2] and one[1] < other[3] and other[1] < one[3]


@pytest.mark.parametrize("title", MODELESS_WINDOWS)
def test_a_modeless_window_first_opens_beside_the_label_and_hides_no_strip_or_list(program, title):
    design = install_sample(program.sandbox.rig.prefix, program.sandbox.preset, program.folder)
    program.start_ready(windows_path(design))
    program.driver.wait_for("QVLXBOARD")
    program.choose("alt+i", MODELESS_WINDOWS[title])
    dialog = program.dialog(title)
    program.wait_for_keyboard(dialog)
    window = dialog.box
    program.keep_screenshot(f"first-place-{title}")

    left, top, right, bottom = program.driver.wait_for("MDIClient").box
    assert left <= window[0] and top <= window[1] and window[2] <= right and window[3] <= bottom, "in the work area"
    for strip in program.driver.find("QVCTLSTRIP"):
        assert not overlap(window, strip.box), f"over the strip at {strip.box}"
    # The label, with the lists of the variation bar below it at the foot of the design's window. Where there is room
    # above the label the window keeps clear of all of it; else it leaves the side where the lines begin.
    label = program.driver.wait_for("QVLXCHILD").box
    assert window[3] <= label[3], "down by the lists at the foot"
    assert window[0] >= (label[0] + label[2]) // 2, "over the beginnings of the label's lines"
    if window[3] - window[1] < label[1] - top:
        assert not overlap(window, label), "over the label, where there is room above it"
