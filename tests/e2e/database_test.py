"""Keeping an address list in the program."""

from dbfread import DBF

from workshop.driver import wait_until

# Where the address list is in the database page of the New dialog, from the dialog's corner.
ADDRESS_LIST = (91, 91)
FILE_DIALOG = "#32770"


def retype_name(program, name):
    program.press("alt+n")
    wait_until(lambda: any(program.driver.focus() == box.handle for box in program.driver.find("Edit")), "the name box")
    program.press("End", "shift+Home")
    program.type(name)
    program.press("Return")


def test_an_address_list_is_created_filled_and_read_by_others(program):
    program.start_ready()
    program.press("ctrl+n")
    chooser = program.dialog("New")
    program.wait_for_keyboard(chooser)
    program.press("Right")
    left, top, *_ = chooser.box
    program.click(left + ADDRESS_LIST[0], top + ADDRESS_LIST[1], times=2)
    program.answer_file_dialog("Create Database", "friends")
    program.driver.wait_for(title="friends.qvd (Database)")
    assert all((program.folder / f"friends{extension}").exists() for extension in (".qvd", ".DBF", ".mdx"))

    for first, last in [("Yo", "Young"), ("Al", "Adams"), ("Mo", "Miller")]:
        program.command("NewRecord")
        program.type(f"{first}\t{last}")
    program.command("SaveRecord")
    program.command("FirstRecord")
    table = program.folder / "friends.DBF"
    wait_until(lambda: len(DBF(table)) == 3, "three records")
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
