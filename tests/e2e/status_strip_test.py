"""The status strip, as it reads when a tool has done its work."""

import shutil
from pathlib import Path

from support.rig import keep_picture
from workshop.driver import wait_until

PICTURES = Path(__file__).parent.parent / "fixtures" / "pictures"
INSERT_MENU = "&Insert"
DRAG_WIDTH, DRAG_HEIGHT, DRAG_STEP = 80, 50, 110


def status_text_field(program):
    """The picture of the strip's first field, where the tools explain themselves."""
    left, top, right, bottom = max(program.driver.find("QVCTLSTRIP"), key=lambda strip: strip.box[3]).box
    return program.screenshot().crop((left + 2, top + 2, left + (right - left) // 2, bottom - 2))


def creating_tools(program):
    """The items of the Insert menu that choose a tool which makes an object with the mouse, with their letters."""
    tools = {number for name, number in vars(program.names.cmd).items() if name.endswith("Tool")}
    items, inside = [], False
    for item in program.driver.menu(program.frame):
        if item.depth == 0:
            inside = item.text == INSERT_MENU
        elif inside and item.command in tools and item.command != program.names.cmd.OleTool:
            items.append(item)
    return [(item.text.replace("&", ""), item.text[item.text.index("&") + 1].lower()) for item in items]


def answer_what_the_tool_asks(program, name):
    if name == "Picture":
        program.answer_file_dialog("New Picture", "grey.jpg")
    elif dialogs := program.driver.find("QVDIALOG"):
        program.wait_for_keyboard(dialogs[0])
        program.press("Return")
        program.driver.wait_closed(dialogs[0])


def test_the_status_strip_forgets_a_tool_that_has_made_its_object(program):
    """Once an object is made, the pointer rests on its corner until the user moves it; the strip tells what the tool
    in force does, not how the pointer would size the new object, for every kind, also where a dialog came between."""
    shutil.copy(PICTURES / "grey.jpg", program.folder / "grey.jpg")
    program.start_ready()
    board = program.new_design()
    left, top, _, _ = program.driver.wait_for("QVLXCHILD").box
    program.choose("alt+t", "t")  # the text tool, to which each creating tool hands back
    program.display.xdotool("mousemove", 5, 5)
    expected = status_text_field(program)

    kinds = creating_tools(program)
    assert len(kinds) >= 6, kinds
    for index, (name, letter) in enumerate(kinds):
        x, y = left + 20 + index * DRAG_STEP, top + 250
        program.choose("alt+i", letter)
        program.drag((x, y), (x + DRAG_WIDTH, y + DRAG_HEIGHT))
        answer_what_the_tool_asks(program, name)
        program.wait_for_keyboard(board)
        # On a loaded machine the drag may still be on its way when the board has the keyboard; a strip that keeps
        # telling how to size the object never comes back to the tool's own words.
        try:
            wait_until(lambda: status_text_field(program).tobytes() == expected.tobytes(), "the tool's own words")
        except TimeoutError:
            keep_picture(program.screenshot(), f"status-strip-after-{name}")
            raise AssertionError(f"the status strip after a {name} was made") from None
    keep_picture(program.screenshot(), "status-strip-after-every-kind")

    # A real move over the last corner tells again what the pointer can do there.
    program.display.xdotool("mousemove_relative", "--", "-1", "0")
    wait_until(lambda: status_text_field(program).tobytes() != expected.tobytes(), "the pointer's help")
