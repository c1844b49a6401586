"""Keeping an address list in the program."""

from dbfread import DBF

from workshop.driver import wait_until

# Where the address list is in the database page of the New dialog, from the dialog's corner.
ADDRESS_LIST = (91, 91)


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

    program.command("Exit")
    program.answer("Database", "Return")  # Are you sure you want to close...
    assert program.wait_for_exit() == 0
    header = (program.folder / "friends.qvd").read_bytes()[:18]
    assert header == bytes.fromhex("51 56 00 FF 0C 00 14 00 01 00 00 00 02 00 4B 00 10 00")
