"""The strips under a real mouse."""

from support.program import RIGHT_BUTTON
from support.walking import settle
from workshop.wine import windows_path
from workshop.driver import wait_until

# How long a pointer at rest waits for a tool's tip before it is moved onto the tool again.
TIP_SECONDS = 5


def speed_tools(program):
    wanted = program.names.strip_window_id.FrameSpeedTools
    return next((strip for strip in program.driver.find("QVCTLSTRIP") if strip.control_id == wanted), None)


def test_a_strip_names_its_tools_and_is_dragged_from_place_to_place(program):
    frame = program.start_ready()
    left, top, _, _ = speed_tools(program).box
    program.display.xdotool("mousemove", left + 14, top + 14, "mousemove", left + 15, top + 15)
    program.driver.wait_for("QVPOPHELP")
    program.keep_screenshot("popup-help")

    program.drag((left + 300, top + 14), (500, 400))
    floating = program.driver.wait_for("QVCTLSTRIP", "Strip")
    wait_until(lambda: program.driver.find("QVCTLSTRIP", "Strip")[0].box[0] == 500, "the strip to arrive")
    program.keep_screenshot("floating-strip")
    left, top, _, _ = program.driver.wait_for("QVCTLSTRIP", "Strip").client
    program.drag((left + 6, top + 6), (frame.client[0], 400))
    program.driver.wait_closed(floating)
    left, top, right, bottom = wait_until(lambda: speed_tools(program)).box
    assert left == frame.client[0] and bottom - top > right - left

    program.click(left + 10, bottom - 50, RIGHT_BUTTON)
    program.driver.wait_for("#32768")
    program.press("h")
    wait_until(lambda: not speed_tools(program), "the strip to hide")
    program.exit()


def rest_on_until_its_tip(program, x, y, tries=10):
    """A tool is within reach once the pointer resting on it brings up its tip; another window in front gives none.
    The pointer moves only once the program answers, so that a busy machine does not spend a try's wait before the
    program has seen the move."""
    for _ in range(tries):
        settle(program)
        program.display.xdotool("mousemove", x, y + 1, "mousemove", x, y)
        try:
            return wait_until(lambda: program.driver.find("QVPOPHELP"), "the tool's tip", seconds=TIP_SECONDS)
        except TimeoutError:
            continue
    raise TimeoutError("no tip for the tool under the pointer")


def new_design(program):
    program.press("ctrl+n")
    program.answer("New", "Tab", "End", "Return", "Down", "Down", "Return", "Down", "Down", "Return")
    program.driver.wait_for("QVLXBOARD")


def use_the_floating_strip(program):
    """Its first tool, New, under its caption, is within reach, and still is once the dialog that it opens has gone."""
    left, top, _, _ = program.driver.wait_for("QVCTLSTRIP", "Strip").client
    rest_on_until_its_tip(program, left + 12, top + 28)
    program.click(left + 12, top + 28)
    program.answer("New", "Escape")
    rest_on_until_its_tip(program, left + 12, top + 28)


def test_a_floating_strip_stays_in_front_of_the_frame(program):
    """Closing all windows, starting again and opening a design show windows in the frame anew; the strip, the frame's
    own or the design's, which floats with it, must stay where it can be used, also when a dialog was in front of it
    as it came."""
    program.start_ready()
    left, top, _, _ = speed_tools(program).box
    program.drag((left + 300, top + 14), (500, 400))
    wait_until(lambda: program.driver.find("QVCTLSTRIP", "Strip"), "the strip to float")
    for step in ("CloseAll", "a restart", "a new design", "a restart and a new design"):
        if step == "CloseAll":
            program.command("CloseAll")
        elif step == "a restart":
            program.exit()
            program.start_ready()
        elif step == "a new design":
            new_design(program)
        else:
            program.command("CloseAll")
            program.exit()
            program.start_ready()
            new_design(program)
        use_the_floating_strip(program)
    program.keep_screenshot("floating-design-strip")
    program.command("CloseAll")
    program.answer("Plumtag", "n")  # The New dialog remembers its last choice: a design whose fields were filled in.
    program.exit()


def test_a_floating_strip_stays_behind_a_message_that_comes_as_the_frame_is_activated(program):
    """A file dialog that closes activates the frame, and a file that cannot be read is told at once: the strip that
    floats where the message's button comes must leave it in front, where it can be pressed."""
    program.start_ready()
    left, top, _, _ = speed_tools(program).box
    program.drag((left + 300, top + 14), (600, 480))  # under the middle of the message's bottom row
    wait_until(lambda: program.driver.find("QVCTLSTRIP", "Strip"), "the strip to float")
    damaged = program.folder / "damaged.lbn"
    damaged.write_bytes(b"not a design")
    program.command("Open")
    program.answer_file_dialog("Open", windows_path(damaged))
    message = program.driver.wait_for("QVDIALOG", "Error")
    program.wait_for_keyboard(message)
    left, _, right, bottom = message.box
    button = ((left + right) // 2, bottom - 26)  # OK, in the middle of its bottom row.
    [strip] = program.driver.find("QVCTLSTRIP", "Strip")
    assert strip.box[0] < button[0] < strip.box[2] and strip.box[1] < button[1] < strip.box[3]
    program.keep_screenshot("message-over-floating-strip")
    program.click(*button)
    program.driver.wait_closed(message)
    program.exit()
