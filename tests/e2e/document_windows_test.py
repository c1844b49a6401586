"""Going from one document window to the next and closing them with the keys of their system menus, as the Window menu
lists them, until the frame shows its own menu again."""

import shutil
import struct

import pytest

from support.new_database import ADDRESS_LIST, create_database
from support.program import POPUP_MENU_CLASS
from workshop.driver import wait_until
from workshop.samples import install_sample
from workshop.wine import windows_path


def listed(program):
    """The Window menu's entries for the documents, with the one in front marked by a star."""
    first = program.names.cmd.FirstWindow
    return [
        item.text + (" *" if item.checked else "")
        for item in program.driver.menu(program.frame)
        if first <= item.command < first + 10
    ]


def in_front(program):
    return next(entry for entry in listed(program) if entry.endswith(" *"))


def menu_bar(program):
    return [item.text for item in program.driver.menu(program.frame) if item.depth == 0]


def look_into(program, menu_key, name):
    """Opens a menu of the menu bar, keeps a picture of it, and closes it again."""
    program.press(menu_key)
    popup = program.driver.wait_for(POPUP_MENU_CLASS)
    program.keep_screenshot(name)
    program.press("Escape", "Escape")
    program.driver.wait_closed(popup)


def press_and_wait(program, key, change):
    before = change()
    program.press(key)
    return wait_until(lambda: (now := change()) != before and now, f"{key} to change something")


def close_in_front(program, key, answer=None):
    """Presses a key that closes the document in front, answers its question if it asks one, and waits."""
    count = len(listed(program))
    program.press(key)
    questions = ("Plumtag", "Database")  # the save question of a design, and whether a database may close

    def closed_or_asked():
        return len(listed(program)) < count or [w for w in program.driver.find("QVDIALOG") if w.title in questions]

    asked = wait_until(closed_or_asked, f"{key} to close")
    if asked is not True and answer:
        program.wait_for_keyboard(asked[0])
        program.press(answer)
    wait_until(lambda: len(listed(program)) < count, f"{key} to close the document")


def test_ctrl_f6_goes_round_the_documents_and_ctrl_f4_and_ctrl_w_close_them(program):
    design = install_sample(program.sandbox.rig.prefix, program.sandbox.preset, program.folder / "Samples")
    other = design.with_name("other.lbn")
    shutil.copy(design, other)
    program.start_ready(windows_path(design), windows_path(other))
    program.driver.wait_for(title="other.lbn (Design)")

    create_database(program, ADDRESS_LIST, "friends")

    # Every document is named in the Window menu from the moment its window is there.
    entries = listed(program)
    assert sorted(entry.split(" ", 1)[1] for entry in entries) == [
        "Addresses.lbn (Design)",
        "friends.qvd (Database) *",
        "other.lbn (Design)",
    ], entries
    look_into(program, "alt+w", "window-menu-of-a-database")

    # Ctrl+F6 goes on from a database window and from design windows alike; Ctrl+Shift+F6 goes back.
    seen = {in_front(program)}
    for _ in range(2):
        now = press_and_wait(program, "ctrl+F6", lambda: in_front(program))
        press_and_wait(program, "ctrl+shift+F6", lambda: in_front(program))
        press_and_wait(program, "ctrl+F6", lambda: in_front(program))
        seen.add(now)
    assert len(seen) == 3, seen

    # Ctrl+F4 closes a design, Ctrl+W the database; the last to go gives the frame back its own menu.
    pictures = ["file-menu-of-a-design", "view-menu-of-a-design"]
    while any("(Design)" in entry for entry in listed(program)):
        while not in_front(program).endswith("(Design) *"):
            press_and_wait(program, "ctrl+F6", lambda: in_front(program))
        if pictures:
            look_into(program, "alt+f", pictures.pop(0))
            look_into(program, "alt+v", pictures.pop(0))
        close_in_front(program, "ctrl+F4", answer="n")
    assert listed(program) == ["&1 friends.qvd (Database) *"]
    assert "&Database" in menu_bar(program)

    close_in_front(program, "ctrl+w", answer="y")
    wait_until(lambda: menu_bar(program) == ["&File", "&Edit", "&Window", "&Help"], "the frame's own menu")
    # Its own strips are back, and drawn: no band is left blank.
    for strip in program.driver.find("QVCTLSTRIP"):
        wait_until(lambda: len(program.screenshot(strip).getcolors(1 << 24)) > 2, f"the strip {strip.title!r} drawn")
    program.keep_screenshot("frame-after-the-last-document")
    program.exit()


def dbase_table(names):
    """A dBASE table of one character field, as another program writes it."""
    field = struct.pack("<11sc4xBB14x", b"NAME", b"C", 20, 0)
    header = struct.pack("<B3BIHH20x", 3, 126, 12, 30, len(names), 32 + 32 + 1, 1 + 20)
    records = b"".join(b" " + name.encode().ljust(20) for name in names)
    return header + field + b"\r" + records + b"\x1a"


def cut_off_design(program):
    design = install_sample(program.sandbox.rig.prefix, program.sandbox.preset, program.folder).read_bytes()
    return design[: len(design) // 2]


REFUSED_FILES = {
    "guests.dbf": lambda program: dbase_table(["Ada", "Grace"]),
    "cut.lbn": cut_off_design,
}


@pytest.mark.parametrize("name", REFUSED_FILES)
def test_a_file_that_open_refuses_leaves_the_frame_as_it_was_behind_the_message(program, name):
    """A dBASE table is merged, not opened, and a design cut off is refused further in: while the refusal is up,
    nothing behind it may look like an open design."""
    (program.folder / name).write_bytes(REFUSED_FILES[name](program))
    program.start_ready()
    frame_menus = menu_bar(program)
    strips = sorted(strip.control_id for strip in program.driver.find("QVCTLSTRIP"))

    program.press("ctrl+o")
    program.answer_file_dialog("Open", name)
    message = program.dialog("Error")
    program.wait_for_keyboard(message)
    program.keep_screenshot(f"open-refuses-{name}")
    assert [text for text in menu_bar(program) if text] == frame_menus
    assert sorted(strip.control_id for strip in program.driver.find("QVCTLSTRIP")) == strips
    program.press("Return")
    program.driver.wait_closed(message)
    wait_until(lambda: not program.driver.find("QVLXBOARD"), "the refused design's window to go")
    assert menu_bar(program) == frame_menus
    program.exit()
