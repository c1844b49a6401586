"""The printer that the user chooses, which is not the system's default, takes every print until another is chosen:
also after prints from the command line, which name a printer of their own, and after a restart."""

import shutil

from dbfread import DBF
import pytest

from support.new_database import ADDRESS_LIST, create_database
from support.printing import PrintJob
from support.settings import read_settings
from workshop.driver import PATIENCE_SECONDS, wait_until
from workshop.samples import install_sample
from workshop.wine import windows_path

DEFAULT, CHOSEN = "PDF", "Proofs"
# The two printers as the shell's Print To verb names them: device, driver and port.
PRINT_TO = {DEFAULT: "PDF,PDF,LPT1:", CHOSEN: "Proofs,PDF,LPT2:"}
# How a step prints: by Ctrl+P, or from the command line with -p:; a printer's name stands for -q: naming it.
KEY, SWITCH = "ctrl+p", "-p:"
# Prints in turn, each with the printer that is to get it: after choosing the second printer, and after choosing the
# default again.
WITH_A_CHOICE = [
    (KEY, CHOSEN, "after Printer Setup"),
    (SWITCH, DEFAULT, "-p: prints on the default"),
    (KEY, CHOSEN, "the print after -p:"),
    (DEFAULT, DEFAULT, "-q: prints on the printer it names"),
    (KEY, CHOSEN, "the print after -q:"),
]
WITHOUT_A_CHOICE = [
    (KEY, DEFAULT, "after choosing the default again"),
    (CHOSEN, CHOSEN, "-q: naming the printer that is not the default"),
    (KEY, DEFAULT, "the print after -q: without a choice"),
]
PICTURE_DPI = 20
A4 = (210, 297)  # mm
SAME_SHAPE = 0.02
LABELS_PER_SHEET = 30
# Calibration offsets are in twentieths of an inch.
ACROSS_OFFSET, DOWN_OFFSET = 4, 2
POINTS_PER_OFFSET = 72 / 20


def stored_choice(program):
    """The printer that the shared settings file beside the program keeps as the user's, or None."""
    shared = program.folder / "lbapp.sys"
    return read_settings(shared).get("setup", {}).get("winprn") if shared.exists() else None


class Printers:
    """Counts the jobs that each printer of the prefix has had, and tells where the latest went."""

    def __init__(self, program):
        self.program = program
        self.counts = {DEFAULT: 0, CHOSEN: 0}

    def expect(self, printer, what):
        self.counts[printer] += 1
        jobs = self.program.sandbox.jobs_by_printer(sum(self.counts.values()))
        got = {name: len(each) for name, each in jobs.items()}
        assert got == self.counts, f"{what}: the job should have gone to {printer}"
        assert jobs[printer][-1].pages, what

    def latest(self, printer):
        """The last job that `printer` has had of those counted."""
        return self.program.sandbox.jobs_by_printer(sum(self.counts.values()))[printer][-1]


def choose_in_printer_setup(program, specific):
    """Works the Printer Setup dialog by its keys: the specific printer is the last of the list. A closed list opens at
    the first key, takes the next and closes at Return."""
    program.choose("alt+f", "r")
    dialog = program.dialog("Printer Setup")
    program.wait_for_keyboard(dialog)
    if specific:
        program.press("alt+s", "Tab", "Down", "End", "Return")
    else:
        program.press("alt+d")
    program.press("Return")
    program.driver.wait_closed(dialog)


def print_design(program):
    # The box of the last print may still be going: the key is for the design, once it has the keyboard again.
    program.wait_for_keyboard(program.driver.wait_for("QVLXBOARD"))
    program.press("ctrl+p")
    program.answer("Print", "Return")


def print_from_the_command_line(program, design, printer=None):
    """Starts a second program that hands the print over to the running one, whose dialog is answered."""
    switch = f"-q:{windows_path(design)}:{PRINT_TO[printer]}" if printer else f"-p:{windows_path(design)}"
    second = program.spawn(switch)
    program.answer("Print", "Return")
    assert second.wait(PATIENCE_SECONDS) == 0


def print_in_turn(program, printers, design, steps):
    """Each step prints the design by its key, or from the command line with -p: or with -q: and the printer that it
    names, and holds where the job went."""
    for how, printer, what in steps:
        if how == KEY:
            print_design(program)
        else:
            print_from_the_command_line(program, design, None if how == SWITCH else how)
        printers.expect(printer, what)


def test_the_chosen_printer_stays_after_prints_from_the_command_line_and_a_restart(program):
    design = install_sample(program.sandbox.rig.prefix, program.sandbox.preset, program.folder / "Samples")
    printers = Printers(program)
    program.start_ready(windows_path(design))
    program.driver.wait_for("QVLXBOARD")

    choose_in_printer_setup(program, specific=True)
    print_in_turn(program, printers, design, WITH_A_CHOICE)
    program.exit()
    assert stored_choice(program) == "Proofs,LPT2:"

    # At a first start the print switch prints and ends the program without showing it.
    program.start(f"-p:{windows_path(design)}")
    program.answer("Print", "Return")
    assert program.wait_for_exit() == 0
    printers.expect(DEFAULT, "-p: at a first start")

    program.start_ready(windows_path(design))
    program.driver.wait_for("QVLXBOARD")
    print_design(program)
    printers.expect(CHOSEN, "after a restart")

    # Back to the default, which -q: naming the other printer leaves the program with.
    choose_in_printer_setup(program, specific=False)
    print_in_turn(program, printers, design, WITHOUT_A_CHOICE)
    program.exit()
    assert stored_choice(program) is None


def open_print_dialog(program, title="Print"):
    """Opens the print dialog of the window that has the keyboard by Ctrl+P, and gives it once it has the keyboard."""
    program.press("ctrl+p")
    dialog = program.dialog(title)
    program.wait_for_keyboard(dialog)
    return dialog


def choose_in_list(program, last):
    """Chooses the last entry of the Printer list of the print dialog that has the keyboard, or its first, the
    default."""
    program.press("alt+p", "Down", "End" if last else "Home", "Return")


def test_each_print_dialog_prints_on_the_printer_chosen_in_it_and_cancel_takes_the_choice_back(program):
    printers = Printers(program)
    program.start_ready()
    program.new_design()
    dialog = open_print_dialog(program)
    choose_in_list(program, last=True)
    program.press("Return")
    printers.expect(CHOSEN, "the design's Print dialog")
    print_design(program)
    printers.expect(CHOSEN, "the next Print dialog, which shows the printer chosen in the last")
    dialog = open_print_dialog(program)
    choose_in_list(program, last=False)
    program.press("Escape")
    program.driver.wait_closed(dialog)
    assert stored_choice(program) == "Proofs,LPT2:", "Cancel takes the choice back"


def test_the_print_records_dialog_prints_on_the_printer_and_the_page_chosen_in_it(program):
    """The records of a database, on a landscape A4 page that the Page Setup of their print dialog chose, where Letter
    and portrait come first."""
    printers = Printers(program)
    program.start_ready()
    create_database(program, ADDRESS_LIST, "friends")
    program.type("Ada\tLovelace")
    program.press("F2")
    wait_until(lambda: len(DBF(program.folder / "friends.DBF")) == 1, "the record")
    dialog = open_print_dialog(program, "Print Records")
    choose_in_list(program, last=True)
    program.press("alt+g")
    program.answer("Page Setup", "alt+s", "Down", "Down", "Return", "alt+a", "Return")
    program.wait_for_keyboard(dialog)
    program.press("Return")
    printers.expect(CHOSEN, "the Print Records dialog")
    job = printers.latest(CHOSEN)
    [page] = job.pages
    assert page.find("Lovelace")
    # The driver turns the paper, not the page's box: the turned page shows only in its picture.
    picture = job.render(dpi=PICTURE_DPI)
    assert picture.width / picture.height == pytest.approx(A4[1] / A4[0], rel=SAME_SHAPE), "a landscape A4 page"
    program.choose("alt+f", "x")
    program.answer("Database", "Return")
    assert program.wait_for_exit() == 0
    assert stored_choice(program) == "Proofs,LPT2:"


def test_a_print_to_a_file_reaches_no_printer(program):
    """Wine writes a job for the port "FILE:" into a file of that name in the current folder, where Windows would ask
    for a name: either way, the job is in a file, and no printer has it."""
    program.start_ready()
    program.new_design()
    dialog = open_print_dialog(program)
    program.press("alt+t", "Return")
    program.driver.wait_closed(dialog)
    output = program.folder / "FILE:"
    printed = program.sandbox.printed_on_any_printer
    wait_until(lambda: printed() or output.exists() and output.read_bytes().rstrip().endswith(b"%%EOF"), "the job")
    assert not printed()
    kept = program.folder / "to-file.ps"
    shutil.copy(output, kept)
    [page] = PrintJob(kept).pages
    assert len(page.find("Street")) == 1, "one copy of the design"


def street_places(job):
    [page] = job.pages
    return sorted((round(word.left, 1), round(word.top, 1)) for word in page.find("Street"))


def test_a_calibration_of_the_chosen_printer_moves_its_prints_alone(program):
    printers = Printers(program)
    program.start_ready()
    program.new_design()

    def print_full_page(printer, what):
        program.press("ctrl+p")
        program.answer("Print", "alt+g", "Return")
        printers.expect(printer, what)
        return street_places(printers.latest(printer))

    plain = print_full_page(DEFAULT, "before any calibration")
    program.choose("alt+f", "l")
    calibrate = program.dialog("Calibrate Printer")
    program.wait_for_keyboard(calibrate)
    choose_in_list(program, last=True)
    for mnemonic, value in (("h", ACROSS_OFFSET), ("v", DOWN_OFFSET)):
        program.press(f"alt+{mnemonic}", "End", "shift+Home")
        program.type(str(value))
    # The dialog's own sheet goes to the printer that it is calibrating.
    program.press("alt+c")
    printers.expect(CHOSEN, "the calibration sheet of the printer chosen in the dialog")
    [sheet] = printers.latest(CHOSEN).pages
    assert sheet.find("Fold"), "the instructions of the calibration sheet"
    program.press("Return")
    program.driver.wait_closed(calibrate)

    shift = (ACROSS_OFFSET * POINTS_PER_OFFSET, DOWN_OFFSET * POINTS_PER_OFFSET)
    moved = print_full_page(CHOSEN, "the printer that was calibrated, which the calibration chose")
    assert len(moved) == len(plain) == LABELS_PER_SHEET
    for (x, y), (plain_x, plain_y) in zip(moved, plain):
        assert (x - plain_x, y - plain_y) == pytest.approx(shift, abs=0.5)

    choose_in_printer_setup(program, specific=False)
    assert print_full_page(DEFAULT, "the default again") == plain, "the default printer keeps its own calibration"


def choose_the_other_in_printer_setup(program):
    program.press("alt+s", "Tab", "Down", "End", "Return")


# The dialogs that list the printers, each with how it is opened and how the printer that is not the default is chosen
# in it.
PRINTER_DIALOGS = [
    ("Print", lambda program: program.press("ctrl+p"), lambda program: choose_in_list(program, last=True)),
    ("Calibrate Printer", lambda program: program.choose("alt+f", "l"), lambda program: choose_in_list(program, True)),
    ("Printer Setup", lambda program: program.choose("alt+f", "r"), choose_the_other_in_printer_setup),
]
# The ways out of a dialog that keep the printer chosen before it: the Cancel key, Alt+F4, and Close on the system
# menu, which is what the close box gives too.
WAYS_BACK = [("Escape",), ("alt+F4",), ("alt+space", "c")]


def test_every_way_out_of_a_printer_dialog_settles_the_choice_by_the_time_it_is_gone(program):
    printers = Printers(program)
    program.start_ready()
    program.new_design()
    for title, open_dialog, choose_the_other in PRINTER_DIALOGS:
        for keys in WAYS_BACK + [("Return",)]:
            program.wait_for_keyboard(program.driver.wait_for("QVLXBOARD"))
            open_dialog(program)
            dialog = program.dialog(title)
            program.wait_for_keyboard(dialog)
            choose_the_other(program)
            program.press(*keys)
            program.driver.wait_closed(dialog)
            confirmed = keys == ("Return",)
            assert stored_choice(program) == ("Proofs,LPT2:" if confirmed else None), f"{title} left by {keys}"
            if title == "Print" and confirmed:
                printers.expect(CHOSEN, "the Print dialog's OK")
            print_design(program)
            printers.expect(CHOSEN if confirmed else DEFAULT, f"the print after {title} was left by {keys}")
        choose_in_printer_setup(program, specific=False)


WM_SYSCOMMAND, SC_CLOSE = 0x0112, 0xF060


def test_a_print_dialog_closed_while_its_refusal_is_up_takes_the_choice_back(program):
    """The close box, given while the Print dialog refuses a quantity of none, ends the dialog as a Cancel once the
    refusal is answered: nothing is printed and the printer chosen in it is taken back."""
    printers = Printers(program)
    program.start_ready()
    program.new_design()
    dialog = open_print_dialog(program)
    choose_in_list(program, last=True)
    program.press("alt+q", "End", "shift+Home")
    program.type("0")
    program.press("Return")
    refusal = wait_until(
        lambda: [window for window in program.driver.find("QVDIALOG") if window.handle != dialog.handle],
        "the refusal",
    )[0]
    program.driver.post(dialog, WM_SYSCOMMAND, SC_CLOSE)
    program.wait_for_keyboard(refusal)
    program.press("Return")
    program.driver.wait_closed(dialog)
    assert stored_choice(program) is None
    print_design(program)
    printers.expect(DEFAULT, "the print after the closed dialog")
