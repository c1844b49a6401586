"""An object of another program in a design: inserted with the mouse, saved, opened again, edited and printed."""

from subprocess import PIPE

import olefile
import pytest

from support.rig import keep_picture
from workshop.build import BUILD, executable
from workshop.driver import PATIENCE_SECONDS, wait_until
from workshop.wine import windows_path

NEW_TILE = (255, 0, 0)
RECOLOURED_TILE = (0, 0, 255)
TILE_CLASS = "3A7C51E0-52D1-4B7E-910C-6E4408D27B01"  # the test server's


def pixels_of(colour, picture):
    return sum(count for count, each in picture.convert("RGB").getcolors(1 << 24) if each == colour)


def register_tile_server(program):
    server = BUILD / program.sandbox.preset / "bin" / "test_server.dll"
    program.sandbox.rig.prefix.call("regsvr32", "/s", windows_path(server))


def contents(path):
    with olefile.OleFileIO(path) as file:
        return file.openstream("CONTENTS").read()


def label_picture(program):
    return program.screenshot(program.driver.wait_for("QVLXCHILD"))


def start_with_a_tile(program):
    """A new design with the test server's tile on its label: the design's surface, and the tile's pixels."""
    register_tile_server(program)
    program.start_ready()
    program.press("ctrl+n")
    program.answer("New", "Tab", "End", "Return", "Down", "Down", "Return", "Down", "Down", "Return")
    surface = program.driver.wait_for("QVLXCHILD")
    program.wait_for_keyboard(surface)

    program.command("OleTool")
    left, top, right, bottom = surface.box
    program.click((left + right) // 2, top + (bottom - top) // 3)
    dialog = program.driver.wait_for("#32770", "Insert Object")
    program.wait_for_keyboard(dialog)
    program.keep_screenshot("ole-insert-object", dialog)
    program.press("t", "Return")
    program.driver.wait_closed(dialog)
    return surface, wait_until(lambda: pixels_of(NEW_TILE, label_picture(program)), "the tile on the label")


def close(program, board):
    program.choose("alt+f", "c")
    program.driver.wait_closed(board)


def a_closed_design_with_a_tile(program):
    """Saves the new design with its tile as tile.lbn and closes it; gives its surface and the tile's pixels."""
    surface, inserted = start_with_a_tile(program)
    program.press("ctrl+s")
    program.answer_file_dialog("Save As", "tile")
    close(program, program.driver.wait_for("QVLXBOARD", "tile.lbn (Design)"))
    return surface, inserted


def inside_the_tile(surface):
    left, top, right, bottom = surface.box
    return (left + right) // 2 + 50, top + (bottom - top) // 3 + 50


def open_design(program, name="tile"):
    """Opens a design of the program's folder and gives its board once the keyboard is in it."""
    program.press("ctrl+o")
    program.answer_file_dialog("Open", f"{name}.lbn")
    board = program.driver.wait_for("QVLXBOARD", f"{name}.lbn (Design)")
    program.wait_for_keyboard(program.driver.wait_for("QVLXCHILD"))
    return board


def test_an_inserted_object_is_saved_reopened_and_printed(program):
    surface, inserted = start_with_a_tile(program)
    program.keep_screenshot("ole-inserted")

    program.press("ctrl+s")
    program.answer_file_dialog("Save As", "tile")
    program.driver.wait_for(title="tile.lbn (Design)")
    with olefile.OleFileIO(program.folder / "tile.lbn") as file:
        assert [path[0] for path in file.listdir(streams=False, storages=True)] == ["Obj 1"]
        assert file.openstream("CONTENTS").read().startswith(bytes.fromhex("51 56 00 FF"))

    close(program, program.driver.wait_for("QVLXBOARD"))
    open_design(program)

    def same_tile():
        # The new object was selected, and the outline of a selection covers a little of the tile.
        return abs(pixels_of(NEW_TILE, label_picture(program)) - inserted) < inserted // 20

    wait_until(same_tile, "the tile after reopening")

    # The server's first verb, from the object's submenu of the Edit menu.
    program.command("SelectTool")
    program.click(*inside_the_tile(surface))
    program.choose("alt+e", "o")
    wait_until(lambda: sum(menu.visible for menu in program.driver.find("#32768")) == 2, "the object's verbs")
    program.keep_screenshot("ole-verbs")
    program.press("r")
    wait_until(lambda: pixels_of(RECOLOURED_TILE, label_picture(program)), "the recoloured tile")
    program.press("ctrl+s")

    program.press("ctrl+p")
    program.answer("Print", "alt+g", "Return")
    [job] = program.sandbox.print_jobs()
    page = job.render()
    keep_picture(page, "ole-printed-sheet")
    # The design shows on all 30 labels, three across at 2.75 inches and ten down at 1 inch; the page has 100 dots to
    # the inch, and the tile of half an inch by a quarter, less its disc, is some 1050 of them.
    for row in range(10):
        for column in range(3):
            label = page.crop((column * 275, 50 + row * 100, (column + 1) * 275, 150 + row * 100))
            assert pixels_of(RECOLOURED_TILE, label) > 800, (row, column)
    program.exit()


def lose_storage(path, name):
    """Gives an element of the design file (an object's storage, or a stream in one) another name of the same length,
    so that it is not found."""
    data = path.read_bytes()
    old, new = name.encode("utf-16-le"), name[::-1].encode("utf-16-le")
    # A directory entry holds the name's length in bytes, its terminator included, just after its 64 bytes of name.
    length = (len(old) + 2).to_bytes(2, "little")
    [entry] = [at for at in range(len(data)) if data.startswith(old, at) and data[at + 64 : at + 66] == length]
    path.write_bytes(data[:entry] + new + data[entry + len(old) :])


@pytest.mark.parametrize(
    "lost, kept",
    [
        ("Obj 1", []),  # the record still names a storage that is gone: nothing is left to keep
        ("Tile", [["Obj 1", "eliT"]]),  # the server cannot load what the storage holds, which goes on as it stands
    ],
)
def test_a_design_whose_object_is_damaged_can_still_be_saved(program, lost, kept):
    a_closed_design_with_a_tile(program)
    path = program.folder / "tile.lbn"
    lose_storage(path, lost)
    open_design(program)
    program.type("Quince")
    program.press("ctrl+s")

    def saved():
        if any(error.visible for error in program.driver.find("QVDIALOG", "Error")):
            return "refused"
        return b"Quince" in contents(path) and "saved"

    assert wait_until(saved, "the save") == "saved"
    with olefile.OleFileIO(path) as file:
        assert [entry for entry in file.listdir() if entry[0] == "Obj 1"] == kept
    program.keep_screenshot("ole-damaged-saved")
    program.exit()


def test_an_object_whose_program_is_missing_keeps_its_data_when_it_is_saved_or_copied(program):
    surface, inserted = a_closed_design_with_a_tile(program)
    # As on a machine without the program: OLE then loads the object through its default handler.
    program.sandbox.rig.prefix.call("reg", "delete", rf"HKCR\CLSID\{{{TILE_CLASS}}}", "/f")
    board = open_design(program)
    program.type("Quince")
    program.press("ctrl+s")
    wait_until(lambda: b"Quince" in contents(program.folder / "tile.lbn"), "the save")
    program.command("SelectTool")
    program.click(*inside_the_tile(surface))
    program.press("ctrl+c")
    close(program, board)
    program.press("ctrl+n")
    program.answer("New", "Return")
    program.wait_for_keyboard(program.driver.wait_for("QVLXCHILD"))
    program.press("ctrl+v", "ctrl+s")
    program.answer_file_dialog("Save As", "copy")
    close(program, program.driver.wait_for("QVLXBOARD", "copy.lbn (Design)"))

    register_tile_server(program)
    for name in "tile", "copy":
        board = open_design(program, name)
        wait_until(lambda: pixels_of(NEW_TILE, label_picture(program)) > inserted // 2, f"the tile in {name}")
        close(program, board)
    program.exit()


def test_another_program_finds_an_object_of_an_open_design_by_its_file_and_name(program):
    surface, _ = start_with_a_tile(program)
    program.press("ctrl+s")
    program.answer_file_dialog("Save As", "tile")
    program.driver.wait_for(title="tile.lbn (Design)")
    client = executable(program.sandbox.preset, "link_client")
    answer = program.sandbox.rig.prefix.start(client, windows_path(program.folder / "tile.lbn"), "Obj 1", stdout=PIPE)
    assert answer.communicate(timeout=PATIENCE_SECONDS)[0].split() == [b"00000000", f"{{{TILE_CLASS}}}".encode()]

    # The design goes on as before.
    program.command("TextTool")
    program.click(surface.box[0] + 100, surface.box[1] + 60)
    program.type("Quince")
    program.press("ctrl+s")
    wait_until(lambda: b"Quince" in contents(program.folder / "tile.lbn"), "the save")
    program.exit()
