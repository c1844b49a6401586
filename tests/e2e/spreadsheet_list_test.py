"""A hundred and twenty addresses from a list that a spreadsheet saved, merged onto a design made by keys alone and
printed from the seventh label of a used sheet."""

from support.printing import thirty_up_labels
from support.doc_pictures import keep_step
from support.rig import keep_picture
from support.print_dialog import Sheet, click_start_label
from workshop.driver import wait_until

RECORDS = 120
PER_SHEET = 30
SHEET = Sheet(3, 10, (2.625, 1), (2.75, 1))
START = 6  # the seventh label: the first six were used before
POINTS_PER_INCH = 72
FIELDS = ["Name", "Address", "Address 2", "City", "State", "Zip"]
FIRST_NAMES = ["Zoë", "Björn", "François", "Søren", "Šárka", "Œdipe", "Núñez", 'Anna "Nan"']
TOWNS = ["Münster", "Besançon", "Ålesund", "Logroño"]


def people():
    """The rows of the list, each as the spreadsheet's cells."""
    for n in range(RECORDS):
        second_line = f"Flat {n % 7 + 1}, rear" if n % 3 == 0 else ""
        yield [
            f"{FIRST_NAMES[n % 8]} Plum{n}",
            f"{n + 1} Orchard Lane",
            second_line,
            TOWNS[n % 4],
            "OR",
            f"{97000 + n}",
        ]


def spreadsheet_cell(text):
    """Quoted when it holds a comma or a quote, as spreadsheets save them."""
    return '"' + text.replace('"', '""') + '"' if "," in text or '"' in text else text


def write_list(path):
    rows = [FIELDS, *people()]
    path.write_bytes("".join(",".join(map(spreadsheet_cell, row)) + "\r\n" for row in rows).encode("cp1252"))


def step(program, name):
    keep_step(program, f"spreadsheet-list-{name}")


def wait_for_board_keys(program):
    wait_until(lambda: any(program.driver.focus() == w.handle for w in program.driver.find("QVLXCHILD")), "the caret")


def insert_field(program, field):
    """Insert > Merge Field, and the field chosen from the list, which then hands the keys back to the label."""
    program.choose("alt+i", "m")
    program.wait_for_keyboard(program.dialog("Merge Fields"))
    program.press("Home", *["Down"] * FIELDS.index(field), "alt+i")
    wait_for_board_keys(program)


def test_a_spreadsheet_list_prints_every_address_whole(program):
    write_list(program.folder / "people.csv")
    program.start_ready()

    # Labels on Letter paper > Address > Plum 101 in white.
    program.press("ctrl+n")
    program.answer("New", "Tab", "End", "Return", "Down", "Down", "Return", "Down", "Down", "Return")
    wait_for_board_keys(program)

    program.choose("alt+f", "m")
    dialog = program.file_dialog("Set Merge File")
    program.type("people.csv")
    step(program, "set-merge-file")
    program.press("Return")
    program.driver.wait_closed(dialog)
    wait_for_board_keys(program)

    insert_field(program, "Name")
    program.press("Tab")
    insert_field(program, "Address")
    program.press("Return")
    insert_field(program, "Address 2")
    program.press("Return")
    insert_field(program, "City")
    program.type(", ")
    insert_field(program, "State")
    program.type(" ")
    insert_field(program, "Zip")
    step(program, "fields")

    program.press("ctrl+p")
    dialog = program.dialog("Print")
    program.wait_for_keyboard(dialog)
    click_start_label(program, dialog, SHEET, START)
    step(program, "print")
    program.press("Return")
    program.driver.wait_closed(dialog)

    [job] = program.sandbox.print_jobs()
    for number in range(len(job.pages)):
        keep_picture(job.render(number), f"spreadsheet-list-page-{number + 1}")
    printed = [label for page in job.pages for label in thirty_up_labels(page)]
    expected = [
        [name, street, *([second] if second else []), f"{town}, {state} {code}"]
        for name, street, second, town, state, code in people()
    ]
    assert len(job.pages) == -(-(START + RECORDS) // PER_SHEET)
    assert [[text for _, text in label] for label in printed] == expected
    assert len(thirty_up_labels(job.pages[0])) == PER_SHEET - START
    first_used_top = (SHEET.grid()[1] + START // SHEET.columns) * POINTS_PER_INCH
    assert min(word.top for word in job.pages[0].words) > first_used_top, "the used labels stay empty"
    steps = [label[-1][0] - label[-2][0] for label in printed]
    assert max(steps) - min(steps) <= 1, "an empty second line closes up"
    program.press("alt+F4")
    program.answer("Plumtag", "n")
    assert program.wait_for_exit() == 0
