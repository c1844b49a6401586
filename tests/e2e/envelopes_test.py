"""An address list kept in the program, put in order, searched, and printed onto envelopes, all by keys."""

from dbfread import DBF
from PIL import ImageChops

from support.doc_pictures import hold_picture
from support.new_database import wait_for_form
from support.rig import keep_picture
from workshop.driver import wait_until

# First name, last name, company, two address lines, city, state, postcode, country, phone: the form's order.
PEOPLE = [
    ("Yo", "Young", "", "5 Elm Row", "", "Leeds", "", "LS1 4AP", "", ""),
    ("Al", "Adams", "Plum Press", "12 Oak Street", "Flat 2", "Bath", "", "BA1 1AA", "", ""),
    ("Mo", "Miller", "", "3 Ash Lane", "", "York", "", "YO1 7HH", "", ""),
]
CITY, POSTCODE = 5, 7
FIELD_COUNT = 10
MERGE_FIELD_KIND = 5  # its place in the kinds of the Insert Field dialog
CARET_WIDTH = 3  # pixels


def wait_for_caret(program, title):
    program.driver.wait_for(title=title)
    wait_until(lambda: any(program.driver.focus() == w.handle for w in program.driver.find("QVLXCHILD")), "the caret")


def database_menu(program, *keys):
    program.choose("alt+d", *keys, "Return")


def insert_merge_field(program, index):
    """Insert > Field, a field of the merge file; it waits until the envelope shows the field."""
    envelope = program.driver.wait_for("QVLXCHILD")
    before = program.screenshot(envelope)
    program.choose("alt+i", "e")
    dialog = program.dialog("Insert Field")
    program.wait_for_keyboard(dialog)
    program.press("Home", *["Down"] * MERGE_FIELD_KIND, "alt+o", "Home", *["Down"] * index, "Return")
    program.driver.wait_closed(dialog)
    wait_until(lambda: wider_than_a_caret(before, program.screenshot(envelope)), "the field on the envelope")


def wider_than_a_caret(before, after):
    """Whether what changed between two pictures is wider than a blinking caret."""
    changed = ImageChops.difference(before, after).getbbox()
    return changed is not None and changed[2] - changed[0] > CARET_WIDTH


def new_envelope_merged_with(program, name):
    """Labels and Cards > Envelopes > (sorted by product) > the white No. 10, with the list `name` as its merge file."""
    program.press("ctrl+n")
    program.wait_for_keyboard(program.dialog("New"))
    program.press("ctrl+shift+Tab", "Tab", "Down", "Down", "Return", "Down", "Return", "Down", "Down", "Return")
    wait_for_caret(program, "Untitled 1 (Design)")
    program.choose("alt+f", "m")
    merge_file = program.file_dialog("Set Merge File")
    program.press("alt+n")
    program.type(name)
    program.press("Return")
    program.driver.wait_closed(merge_file)


def new_address_list(program):
    """From a first start, New > Databases > Address List saved as "friends"; its table's path."""
    program.start_ready()
    # Choosing the page by key puts the keyboard in its list.
    program.press("ctrl+n")
    program.wait_for_keyboard(program.dialog("New"))
    program.press("ctrl+Tab", "Down", "Return")
    program.answer_file_dialog("Create Database", "friends")
    wait_for_form(program, "friends")
    return program.folder / "friends.DBF"


def test_a_kept_list_is_sorted_searched_and_merged_onto_envelopes(program):
    table = new_address_list(program)
    for number, person in enumerate(PEOPLE):
        if number:
            program.press("F2")
        program.type("\t".join(person))
    database_menu(program, "Down")  # Save Record
    wait_until(lambda: len(DBF(table)) == len(PEOPLE), "the records")
    hold_picture(program, "address-list-form")

    # Set Sort Field: the city instead of the last name. A closed choice opens on its first arrow key.
    database_menu(program, *["Up"] * 6)
    sort = program.dialog("Set Sort Field")
    program.wait_for_keyboard(sort)
    program.press("Down", "Down", "Down", "Down", "Down", "Return")
    program.keep_screenshot("set-sort-field")
    program.press("Return")
    program.driver.wait_closed(sort)

    # Find the one in York and give it a phone number, which lands on that record alone.
    program.press("ctrl+f")
    find = program.dialog("Find Record")
    program.wait_for_keyboard(find)
    program.type("York")
    program.press("alt+i", *["Down"] * CITY, "space")
    program.keep_screenshot("find-record")
    program.press("Return")
    program.driver.wait_closed(find)
    program.press(*["Tab"] * (FIELD_COUNT - 1))
    program.type("555 0101")
    database_menu(program, "Down")
    wait_until(lambda: any(record["PHONE"] for record in DBF(table)), "the phone number")
    assert {record["LAST"]: record["PHONE"] for record in DBF(table)} == {
        "Young": "",
        "Adams": "",
        "Miller": "555 0101",
    }

    # An envelope with the list's fields on it.
    new_envelope_merged_with(program, "friends.qvd")
    insert_merge_field(program, 0)
    program.type(" ")
    insert_merge_field(program, 1)
    program.press("Tab")
    insert_merge_field(program, 3)
    program.press("Return")
    insert_merge_field(program, CITY)
    program.type(" ")
    insert_merge_field(program, POSTCODE)
    hold_picture(program, "envelope-with-merge-fields")

    program.press("ctrl+p")
    dialog = program.dialog("Print")
    program.wait_for_keyboard(dialog)
    program.keep_screenshot("envelope-print")
    program.press("Return")
    program.driver.wait_closed(dialog)
    job = program.sandbox.print_jobs()[-1]
    by_city = sorted(PEOPLE, key=lambda person: person[CITY])
    assert len(job.pages) == len(PEOPLE)
    for page, person in zip(job.pages, by_city):
        text = " ".join(word.text for word in sorted(page.words, key=lambda word: (round(word.top), word.left)))
        first, last, _, street, _, city, _, code, *_ = person
        assert text.endswith(f"{first} {last} {street} {city} {code}"), text
        [name] = page.find(last)
        assert page.find("Your")[0].left < name.left, "the sender sits left of the recipient"
    keep_picture(job.render(0, 60), "printed-envelope")


def test_a_record_still_being_typed_is_saved_and_printed(program):
    table = new_address_list(program)
    for person in PEOPLE:
        program.type("\t".join(person))
        program.press("F2")
    wait_until(lambda: len(DBF(table)) == len(PEOPLE), "the records")
    program.type("Zed\tZimmer")  # sorts last, and is not saved yet

    new_envelope_merged_with(program, "friends.qvd")
    insert_merge_field(program, 1)

    program.press("ctrl+p")
    program.answer("Print", "Return")
    locked = program.dialog("Database Record locked")
    program.wait_for_keyboard(locked)
    program.keep_screenshot("record-being-typed", locked)
    program.press("y")
    job = program.sandbox.print_jobs()[-1]
    assert len(DBF(table)) == len(PEOPLE) + 1
    surnames = ["Adams", "Miller", "Young", "Zimmer"]
    printed = [[word.text for word in page.words if word.text in surnames] for page in job.pages]
    assert printed == [[name] for name in surnames]
