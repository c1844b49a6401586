"""From a list of addresses to a printed sheet."""

import csv

import pytest

from support.body import read_body
from support.printing import thirty_up_labels
from support.rig import share_alike
from workshop.driver import wait_until
from workshop.samples import SAMPLES, install_sample, make_design
from workshop.wine import windows_path

BODY_START = 34
IDOK = 1
FILE_DIALOG = "#32770"
CAPTION_HEIGHT = 18


def texts(page):
    return [[text for _, text in label] for label in thirty_up_labels(page)]


def print_all(program, design):
    program.start(f"-P:{windows_path(design)}")
    program.answer("Print", "Return")
    assert program.wait_for_exit() == 0
    return program.sandbox.print_jobs()[-1]


def test_the_sample_prints_every_address(program):
    design = install_sample(program.sandbox.rig.prefix, program.sandbox.preset, program.folder / "Samples")
    [page] = print_all(program, design).pages

    with open(SAMPLES / "addresses.csv") as file:
        people = [list(row.values()) for row in csv.DictReader(file)]
    lines = [[name, company, street, f"{town}, {state} {code}"] for name, company, street, town, state, code in people]
    assert texts(page) == [[line for line in label if line] for label in lines]

    without_company, with_company = thirty_up_labels(page)[:2]
    assert without_company[1][0] == pytest.approx(with_company[1][0], abs=1), "an empty line closes up"


def steady_picture(program, window):
    def steady():
        first = program.screenshot(window)
        return first == program.screenshot(window) and first

    return wait_until(steady, f"a steady picture of {window.title!r}")


def choose_merge_file(program, name):
    program.command("SetMergeFile")
    dialog = program.file_dialog("Set Merge File")
    program.press("alt+n")
    program.type(name)
    return dialog


def test_a_list_is_linked_moved_and_cleared(program):
    here = program.folder / "here"
    here.mkdir()
    (here / "old.csv").write_text("Old,Other\nx,y\n")
    (here / "people.csv").write_bytes(b'Name,City\r\nAda,Bergen\r\n"Smith, ""Bo""",Oslo\r\nCy,Hamar\r\n')
    (here / "binary.csv").write_bytes(bytes(range(256)))
    rig, preset = program.sandbox.rig, program.sandbox.preset
    items = {"Name": "To ", "Address": "Norway"}
    design = make_design(rig.prefix, preset, here / "labels.lbn", "PLUM101.LBT", here / "old.csv", items)
    program.start_ready(windows_path(design))
    program.driver.wait_for("QVLXBOARD")

    dialog = choose_merge_file(program, "binary.csv")
    program.keep_screenshot("set-merge-file")
    program.press("Return")
    program.answer("Error", "Return")
    program.press("alt+n")
    program.type("people.csv")
    program.press("Return")
    program.driver.wait_closed(dialog)

    program.press("End")
    program.command("InsertMergeField")
    fields = program.dialog("Merge Fields")
    program.wait_for_keyboard(fields)
    width, height = fields.box[2] - fields.box[0], fields.box[3] - fields.box[1]
    before = steady_picture(program, fields).crop((0, CAPTION_HEIGHT, width, height))
    program.press("alt+i")
    wait_until(lambda: "Insert Field" in program.menu_item("Undo").text, "the field")
    assert program.driver.find("QVDIALOG", "Merge Fields"), "the list stays open"
    # The design takes the keyboard back, for typing between the fields, and the list stays in front of it.
    wait_until(lambda: program.driver.focus() != fields.handle, "the keyboard in the design")
    program.press("space")
    program.keep_screenshot("merge-field-inserted")
    after = steady_picture(program, fields).crop((0, CAPTION_HEIGHT, width, height))
    assert share_alike(before, after) > 0.9, "the list stays in front of the design"
    program.command("Save")
    program.exit()

    data = design.read_bytes()
    body = read_body(data, BODY_START)
    assert (len(body.directory), body.directory[-1].type) == (19, 9)
    assert [entry.position for entry in body.directory if entry.type == 31] == [200]
    assert b"{Name}\0" in data

    moved = here.rename(program.folder / "there") / design.name
    [page] = print_all(program, moved).pages
    assert [label[0] for label in texts(page)] == ["To Ada", 'To Smith, "Bo"', "To Cy"]

    program.start_ready(windows_path(moved))
    program.driver.wait_for("QVLXBOARD")
    dialog = choose_merge_file(program, "")
    program.press("alt+c")
    program.keep_screenshot("clear-merge-file")
    program.driver.command(dialog, IDOK)
    program.driver.wait_closed(dialog)
    program.command("Save")
    program.exit()
    assert b"people.csv" not in moved.read_bytes()
