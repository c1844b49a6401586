"""Pictures that other programs wrote without a part that their format lets them leave out."""

import struct

from workshop.driver import wait_until

# A GIF of one pixel, with a table of colours neither for the file nor for its picture.
BARE_GIF = (
    b"GIF87a"
    + struct.pack("<HHBBB", 1, 1, 0, 0, 0)
    + b"\x2c"
    + struct.pack("<HHHHB", 0, 0, 1, 1, 0)
    + b"\x02\x02\x44\x01\x00\x3b"
)
# One that every version of the program has refused: the file ends before its picture.
CUT_GIF = b"GIF87a" + struct.pack("<HHBBB", 1, 1, 0x80, 0, 0) + b"\xff\x00\x00\x00\x00\xff"


def steady_picture(program, window):
    def steady():
        pictures = [program.screenshot(window) for _ in range(3)]
        return all(picture == pictures[0] for picture in pictures) and pictures[0]

    return wait_until(steady, "a steady picture of the message")


def refusal_of(program, name):
    """Draws a picture frame and names the file for it, which the dialog refuses; gives the picture of what it said."""
    label = program.driver.wait_for("QVLXCHILD")
    left, top, _, _ = label.box
    program.choose("alt+i", "p")
    program.drag((left + 30, top + 30), (left + 200, top + 120))
    dialog = program.file_dialog("New Picture")
    program.type(name)
    program.press("Return")
    message = program.driver.wait_for(None, "Error")
    program.wait_for_keyboard(message)
    said = steady_picture(program, message)
    program.keep_screenshot(f"foreign-picture-{name}", message)
    program.press("Return")
    program.driver.wait_closed(message)
    program.press("Escape")
    program.driver.wait_closed(dialog)
    return said


def test_a_gif_without_colours_is_a_bad_picture_and_the_program_goes_on(program):
    (program.folder / "cut.gif").write_bytes(CUT_GIF)
    (program.folder / "bare.gif").write_bytes(BARE_GIF)
    program.start_ready()
    program.new_design()

    invalid_picture_file = refusal_of(program, "cut.gif")
    assert refusal_of(program, "bare.gif") == invalid_picture_file

    # The program lives on to ask about the design, and ends as it should.
    program.command("Exit")
    asked = wait_until(
        lambda: program.process.poll() is not None or program.driver.find("QVDIALOG"), "the end or the question"
    )
    if asked is not True:
        program.wait_for_keyboard(asked[0])
        program.press("alt+n")
    assert program.wait_for_exit() == 0, program.output()
