"""Keeping an address list in the program."""

import shutil

from dbfread import DBF

from support.new_database import ADDRESS_LIST, ITEM_LIST, create_database
from support.read_only import read_only_folder
from support.walking import settle
from workshop.driver import wait_until
from workshop.wine import windows_path

FILE_DIALOG = "#32770"
WM_SYSCOMMAND = 0x0112
SC_CLOSE = 0xF060


def retype_name(program, name):
    program.press("alt+n")
    wait_until(lambda: any(program.driver.focus() == box.handle for box in program.driver.find("Edit")), "the name box")
    program.press("End", "shift+Home")
    program.type(name)
    program.press("Return")


def test_an_address_list_is_created_filled_and_read_by_others(program):
    program.start_ready()
    create_database(program, ADDRESS_LIST, "friends")
    assert all((program.folder / f"friends{extension}").exists() for extension in (".qvd", ".DBF", ".mdx"))

    # Typed keys wait in the program's queue behind one another, but a posted command would overtake them: so each
    # record is stored by its key, New Record, and a command is posted only once the records show that the keys are in.
    for first, last in [("Yo", "Young"), ("Al", "Adams"), ("Mo", "Miller")]:
        program.type(f"{first}\t{last}")
        program.press("F2")
    table = program.folder / "friends.DBF"
    wait_until(lambda: len(DBF(table)) == 3, "three records")
    program.command("FirstRecord")
    settle(program)
    program.keep_screenshot("database-window")
    assert [record["LAST"] for record in DBF(table)] == ["Young", "Adams", "Miller"]
    assert [record["FIRST"] for record in DBF(table)] == ["Yo", "Al", "Mo"]

    # Save As copies the three files; the open database's own name is refused, and a copy that fails changes nothing.
    (program.folder / "copy.mdx").mkdir()
    program.command("SaveDatabaseAs")
    save_as = program.driver.wait_for(FILE_DIALOG, "Save Database As")
    retype_name(program, "friends")
    program.answer("Database is Open", "Return")
    retype_name(program, "copy")
    program.answer("Database Exists", "alt+y")
    program.driver.wait_closed(save_as)
    program.answer("Error", "Return")  # Write error
    # The copy is taken away once the message is answered: the title, which stays as it was, is no sign of that.
    settle(program)
    program.driver.wait_for(title="friends.qvd (Database)")
    assert not (program.folder / "copy.DBF").exists()

    (program.folder / "copy.mdx").rmdir()
    program.command("SaveDatabaseAs")
    program.driver.wait_for(FILE_DIALOG, "Save Database As")
    retype_name(program, "copy")
    program.driver.wait_for(title="copy.qvd (Database)")
    for name in ("friends", "copy"):
        assert all((program.folder / f"{name}{extension}").exists() for extension in (".qvd", ".DBF", ".mdx"))
    assert [record["LAST"] for record in DBF(program.folder / "copy.DBF")] == ["Young", "Adams", "Miller"]

    program.command("Exit")
    program.answer("Database", "Return")  # Are you sure you want to close...
    assert program.wait_for_exit() == 0
    header = (program.folder / "copy.qvd").read_bytes()[:18]
    assert header == bytes.fromhex("51 56 00 FF 0C 00 14 00 01 00 00 00 02 00 4B 00 10 00")


def test_an_item_list_stores_what_it_shows(program):
    program.start_ready()
    create_database(program, ITEM_LIST, "items")
    program.type("Plum jam\t\t\t12-3\t")
    program.answer("Field Error", "Return")  # Not a Valid Number!
    program.command("SaveRecord")
    program.answer("Field Error", "Return")
    assert len(DBF(program.folder / "items.DBF")) == 0

    program.press("End", "shift+Home")
    program.type("19.99\tyes")
    program.press("F2")
    wait_until(lambda: len(DBF(program.folder / "items.DBF")) == 1, "the record")
    [record] = DBF(program.folder / "items.DBF")
    assert (record["ITEM"], record["PRICE"], record["INSTOCK"]) == ("Plum jam", 19.99, True)
    program.keep_screenshot("item-list")


def stored_friends(program):
    """Three records, in files that the program has closed, in a folder of their own: "store"."""
    program.start_ready()
    create_database(program, ADDRESS_LIST, "friends")
    for first, last in [("Yo", "Young"), ("Al", "Adams"), ("Mo", "Miller")]:
        program.type(f"{first}\t{last}")
        program.press("F2")
    wait_until(lambda: len(DBF(program.folder / "friends.DBF")) == 3, "three records")
    program.command("Exit")
    program.answer("Database", "Return")  # Are you sure you want to close...
    assert program.wait_for_exit() == 0

    store = program.folder / "store"
    store.mkdir()
    for path in program.folder.glob("friends.*"):
        shutil.move(path, store / path.name)
    return store


def test_a_delete_on_a_read_only_medium_changes_nothing(program):
    store = stored_friends(program)
    before = {path.name: path.read_bytes() for path in store.iterdir()}
    with read_only_folder(store, program.folder / "medium") as medium:
        program.start_ready(windows_path(medium / "friends.qvd"))
        program.driver.wait_for(title="friends.qvd (Database)")
        program.command("NextRecord")
        program.command("DeleteRecord")
        program.answer("Warning", "Return")  # Are you sure you want to delete...
        program.answer("Error", "Return")  # File is read only
        # Nothing was deleted, so nothing is offered to be packed: only the close is asked about.
        program.command("Exit")
        program.answer("Database", "Return")
        program.answer("Error", "Return")  # File is read only
        assert program.wait_for_exit() == 0, program.output()
    assert {path.name: path.read_bytes() for path in store.iterdir()} == before


def test_a_close_given_while_a_refusal_is_up_waits_for_it(program):
    """The window's close box and File > Close, given while the refusal of a delete is still up, close the database
    only once the delete is over."""
    store = stored_friends(program)
    before = {path.name: path.read_bytes() for path in store.iterdir()}
    with read_only_folder(store, program.folder / "medium") as medium:
        program.start_ready(windows_path(medium / "friends.qvd"))
        form = program.driver.wait_for("QVFORM", "friends.qvd (Database)")
        program.command("NextRecord")
        program.command("DeleteRecord")
        program.answer("Warning", "Return")  # Are you sure you want to delete...
        refusal = program.dialog("Error")
        program.driver.post(form, WM_SYSCOMMAND, SC_CLOSE)
        program.command("Close")
        program.wait_for_keyboard(refusal)
        program.press("Return")  # File is read only
        program.driver.wait_closed(refusal)
        assert program.driver.find(title="friends.qvd (Database)"), "the window closed under the delete"
        # Nothing was deleted: only the close is asked about, once, and the document cannot be stored.
        program.answer("Database", "Return")  # Are you sure you want to close...
        program.answer("Error", "Return")  # File is read only
        program.driver.wait_closed(form)
        program.exit()
    assert {path.name: path.read_bytes() for path in store.iterdir()} == before


def test_opening_a_database_clears_what_a_killed_pack_left_beside_it(program):
    """A pack that was killed leaves its file beside the database; the recent list that would have led the next start
    there was never saved, so opening the database is what clears it."""
    store = stored_friends(program)
    left = store / "qvd2f1.tmp"
    left.write_bytes(b"half a table")
    users = store / "qvdnote.tmp"
    users.write_bytes(b"the user's own")

    program.start_ready()
    program.press("ctrl+o")
    program.answer_file_dialog("Open", windows_path(store / "friends.qvd"))
    program.driver.wait_for(title="friends.qvd (Database)")
    assert not left.exists()
    assert users.read_bytes() == b"the user's own"
