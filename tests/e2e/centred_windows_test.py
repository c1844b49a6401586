"""The program's own windows stand in the middle of the frame wherever the frame is on the screen, and in the middle of
the screen while the frame is minimised."""

import pytest

from workshop.display import SIZE
from workshop.driver import wait_until

WM_SYSCOMMAND = 0x0112
SC_MINIMIZE, SC_RESTORE = 0xF020, 0xF120
ABOUT_CLASS = "QVDABOUT"
SCREEN = tuple(int(side) for side in SIZE.split("x"))
SCREEN_MIDDLE = (SCREEN[0] / 2, SCREEN[1] / 2)
# A box of odd width or height has its middle between two pixels, which either side of it may take.
ROUNDING = 1


def middle(box):
    left, top, right, bottom = box
    return (left + right) / 2, (top + bottom) / 2


def near(point, other):
    return all(abs(a - b) <= ROUNDING for a, b in zip(point, other))


def frame_box(program):
    return next(window.box for window in program.driver.find() if window.handle == program.frame.handle)


@pytest.mark.parametrize("how", ["maximised", "restored", "minimised"])
def test_the_about_box_stands_in_the_middle_of_the_frame_or_of_the_screen(program, how):
    program.start_ready()
    # The frame of a first start is maximised.
    frame = frame_box(program)
    command = {"restored": SC_RESTORE, "minimised": SC_MINIMIZE}.get(how)
    if command:
        program.driver.post(program.frame, WM_SYSCOMMAND, command)
        wait_until(lambda: frame_box(program) != frame, f"the frame to be {how}")
        frame = frame_box(program)
    if how == "restored":
        assert not near(middle(frame), SCREEN_MIDDLE), f"a restored frame {frame} that tells nothing apart"
    expected = SCREEN_MIDDLE if how == "minimised" else middle(frame)

    program.command("About")
    about = program.driver.wait_for(ABOUT_CLASS)
    program.keep_screenshot(f"about-over-{how}-frame")
    assert near(middle(about.box), expected), (how, frame, about.box)
    program.press("Escape")
    program.driver.wait_closed(about)
    program.exit()
