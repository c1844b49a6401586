"""Makes a database from one of the lists of the New dialog, as a user does."""

from support.walking import settle

# Where the lists are in the database page of the New dialog, from the dialog's corner.
ADDRESS_LIST = (91, 91)
ITEM_LIST = (91, 105)


def create_database(program, entry, name):
    program.press("ctrl+n")
    chooser = program.dialog("New")
    program.wait_for_keyboard(chooser)
    program.press("ctrl+Tab")
    # A click lands on whatever page is up when the system places it: the lists' page, once the key is taken.
    settle(program)
    left, top, *_ = chooser.box
    program.click(left + entry[0], top + entry[1], times=2)
    program.answer_file_dialog("Create Database", name)
    wait_for_form(program, name)


def wait_for_form(program, name):
    """Waits for the form of the new database `name` to take keys, which it does only after it shows its title."""
    program.wait_for_keyboard(program.driver.wait_for("QVFORM", f"{name}.qvd (Database)"))
