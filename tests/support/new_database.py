"""Makes a database from one of the lists of the New dialog, as a user does."""

# Where the lists are in the database page of the New dialog, from the dialog's corner.
ADDRESS_LIST = (91, 91)
ITEM_LIST = (91, 105)


def create_database(program, entry, name):
    program.press("ctrl+n")
    chooser = program.dialog("New")
    program.wait_for_keyboard(chooser)
    program.press("ctrl+Tab")
    left, top, *_ = chooser.box
    program.click(left + entry[0], top + entry[1], times=2)
    program.answer_file_dialog("Create Database", name)
    program.driver.wait_for(title=f"{name}.qvd (Database)")
