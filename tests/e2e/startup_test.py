"""Starting and ending: the greetings of a first run, the single instance, and what is remembered."""

import struct
import subprocess

import pytest

from support.program import MAIN_SECTION
from support.rig import IMAGE_BASE, symbolised
from workshop.build import program_folder, program_symbols
from workshop.driver import FRAME_CLASS, PATIENCE_SECONDS, wait_until
from workshop.samples import install_sample
from workshop.wine import windows_path

QUESTION = "Welcome"
# The Help item that switches the tips, and the title of the window that shows them, call them alike.
TIPS = "Tips of the Day"


def test_a_first_run_greets_the_user_and_the_question_comes_five_times(program):
    program.set("StartupFile", Type=1)
    program.start()
    frame = program.wait_ready()
    assert frame.client[2] - frame.client[0] == program.screenshot().width, "the frame is maximised"
    assert not program.driver.find("QVDABOUT")
    program.answer(QUESTION, "Escape")
    program.answer(TIPS, "alt+n", "alt+s", "Return")
    tips = program.menu_item("TipsAtStartup")
    assert (tips.text, tips.checked) == (f"&{TIPS}", False)
    program.exit()
    saved = program.settings()[MAIN_SECTION]
    assert (saved["UserDefined"], saved["TipsOfDayOn"], saved["TipsOfDayIdx"]) == ("4294967292", "0", "2")

    for _ in range(4):
        program.start()
        program.wait_ready()
        program.answer(QUESTION, "Escape")
        program.exit()
    program.start()
    program.wait_ready()
    program.exit()
    assert program.settings()[MAIN_SECTION]["UserDefined"] == "0"


def remove(path, names):
    path.unlink()


def truncate(path, names):
    path.write_bytes(path.read_bytes()[:3000])


def replace_with_spell_library(path, names):
    """A library that loads, but holds none of the resources."""
    path.write_bytes((path.parent / "qvspell32.dll").read_bytes())


def renumber_image(path, image_id):
    """Gives one image of the resource file's index another id, so that a lookup by its own finds nothing."""
    directory_offset_at, directory_entry_size, image_index_type, record_offset_at = 88, 8, 9, 10
    stored_image_size = 14
    data = bytearray(path.read_bytes())
    directory = struct.unpack_from("<I", data, directory_offset_at)[0]
    _, _, index = struct.unpack_from("<HhI", data, directory + directory_entry_size * image_index_type)
    body = struct.unpack_from("<I", data, index + record_offset_at)[0]
    count = struct.unpack_from("<H", data, body)[0]
    entries = range(body + 2, body + 2 + stored_image_size * count, stored_image_size)
    [entry] = [entry for entry in entries if struct.unpack_from("<H", data, entry)[0] == image_id]
    struct.pack_into("<H", data, entry, 1)
    path.write_bytes(bytes(data))


def lose_the_check_mark(path, names):
    """The list boxes cannot be made without it."""
    renumber_image(path, names.image.CheckMark)


@pytest.mark.parametrize(
    "name, damage",
    [
        ("SYSTEM.RSX", remove),
        ("lbshared.dll", remove),
        ("lbshared.dll", truncate),
        ("lbshared.dll", replace_with_spell_library),
        ("SYSTEM.RSX", lose_the_check_mark),
    ],
    ids=["resource file missing", "library missing", "library truncated", "library without resources", "image lost"],
)
def test_without_its_resources_the_program_says_so_and_ends(program, name, damage):
    damage(program.folder / name, program.names)
    program.start()
    program.driver.wait_for("Static", "cannot start")
    assert not program.driver.find(FRAME_CLASS)
    program.driver.command(program.driver.wait_for("#32770", "Plumtag"), 1)
    assert program.wait_for_exit(expected=255) == 255


def test_without_an_image_that_it_can_do_without_the_program_starts(program):
    """A tree only draws its leaves without their picture."""
    renumber_image(program.folder / "SYSTEM.RSX", program.names.image.Leaf)
    program.start_ready()
    program.exit()


def test_a_second_start_hands_its_files_to_the_first(program):
    program.start_ready()
    assert program.spawn().wait(PATIENCE_SECONDS) == 0

    second = program.spawn("missing.lbn")
    error = program.dialog("Error")
    # Meanwhile the frame is disabled, and a third start gives up at once.
    assert program.spawn("other.lbn").wait(PATIENCE_SECONDS) == 0
    program.answer(error.title, "Return")
    assert second.wait(PATIENCE_SECONDS) == 0
    assert len(program.driver.find(FRAME_CLASS)) == 1
    program.exit()


def test_a_print_switch_handed_over_is_printed_by_the_running_program(program):
    design = install_sample(program.sandbox.rig.prefix, program.sandbox.preset, program.folder / "Samples")
    program.start_ready()
    second = program.spawn(f"-P:{windows_path(design)}")
    program.answer("Print", "Return")
    assert second.wait(PATIENCE_SECONDS) == 0
    assert program.sandbox.print_jobs()[-1].pages
    assert len(program.driver.find(FRAME_CLASS)) == 1
    assert not program.driver.find("QVLXBOARD"), "printed, not opened"
    program.exit()


def test_a_waiting_start_takes_over_when_the_first_dies(program):
    program.skip_greetings()
    resources = program.folder / "SYSTEM.RSX"
    hidden = resources.rename(program.folder / "hidden")
    first = program.spawn()
    program.driver.wait_for("Static", "cannot start")
    hidden.rename(resources)

    program.start()
    try:
        program.process.wait(1)
    except subprocess.TimeoutExpired:
        assert not program.driver.find(FRAME_CLASS)
    program.kill(first)
    program.wait_ready()
    program.exit()


def test_the_frame_remembers_its_state_and_a_print_run_leaves_it_alone(program):
    program.start_ready()
    for command in ("RestoreProgram", "PopupHelp", "ShowControlStrip"):
        program.command(command)
    program.exit()
    program.set(MAIN_SECTION, WinMax=1, MdiMax=0)

    program.start("-p:missing")
    wait_until(lambda: program.process.poll() is not None or program.driver.find("QVDIALOG"), "the print run")
    assert not program.driver.find(FRAME_CLASS)
    if program.process.poll() is None:
        program.answer("Error", "Return")
    assert program.wait_for_exit() == 0
    saved = program.settings()[MAIN_SECTION]
    assert [saved[key] for key in ("WinMax", "MdiMax", "PopupHelp", "CtrlStrip")] == ["1", "0", "0", "0"]

    program.start_ready()
    shown = {strip.control_id for strip in program.driver.find("QVCTLSTRIP")}
    assert shown == {program.names.strip_window_id.FrameStatus, program.names.strip_window_id.FrameSpeedTools}
    assert not program.menu_item("PopupHelp").checked
    program.press("alt+F4")
    assert program.wait_for_exit() == 0


def test_a_template_given_to_open_is_refused_in_words(program):
    program.skip_greetings()
    program.start(windows_path(program.folder / "TEMPLATE" / "PLUM101.LBT"))
    program.answer("Error", "Return")
    program.wait_ready()
    assert not program.driver.find("QVLXBOARD")
    program.exit()


def test_guides_hidden_for_new_views_stay_hidden_after_a_restart(program):
    for run in ("hidden", "restarted"):
        program.start_ready()
        program.press("ctrl+n")
        program.answer("New", "Tab", "End", "Return", "Down", "Down", "Return", "Down", "Down", "Return")
        program.driver.wait_for("QVLXBOARD")
        program.choose("alt+t", "p")
        preferences = program.dialog("Preferences")
        program.wait_for_keyboard(preferences)
        program.click(preferences.box[0] + 162, preferences.box[1] + 45)
        if run == "hidden":
            program.press("alt+g", "alt+u")
        program.keep_screenshot(f"guides-{run}", preferences)
        program.press("Return")
        program.driver.wait_closed(preferences)
        program.command("Exit")
        program.answer("Plumtag", "alt+n")
        assert program.wait_for_exit() == 0
        # The second run writes back what it read at its start.
        assert program.settings()[MAIN_SECTION]["Guides"] == "0"


def test_the_program_file_carries_no_debug_information_and_crashes_are_still_named():
    # A start reads every section of the file into memory; the debug information is most of a build with it.
    program = program_folder("release") / "lbapp.exe"
    sections = subprocess.run(["x86_64-w64-mingw32-objdump", "-h", program], capture_output=True, text=True).stdout
    assert ".text" in sections and ".debug" not in sections

    symbols = subprocess.run(["x86_64-w64-mingw32-nm", program], capture_output=True, text=True).stdout
    [entry] = [int(line.split()[0], 16) for line in symbols.splitlines() if line.endswith(" T WinMain")]
    named = symbolised(f"  frame +{entry - IMAGE_BASE:#x}\n", program_symbols("release"))
    assert named.strip().startswith("WinMain at main.cpp:")


def test_every_setting_that_an_end_writes_comes_back_from_the_next_start(program):
    """Each switch that the program writes on its way out, set against its default, is read at the next start and
    written back as it was; so are chosen colours and the other small numbers."""
    program.start_ready()
    program.exit()
    left_alone = {"UserDefined", "TipsOfDayOn", "Version", "NoSelection", "WinMax", "MdiMax"}  # Set here, or by design.
    opposite = {"0": "1", "1": "0", "2": "0"}
    changed = {
        section: {key: opposite[value] for key, value in values.items() if value in opposite and key not in left_alone}
        for section, values in program.settings().items()
        if section in (MAIN_SECTION, "View")
    }
    changed[MAIN_SECTION] |= {"Display": "7", "DefaultDesignType": "2"}
    changed["View"]["Mode"] = "1"
    # A colour that the user chose (the flag of its last four digits); the others follow the system's.
    colours = ("Desktop", "BoardLight", "BoardMedium", "BoardDark", "PageRef")
    changed["Colors"] = {key: f"00{index:02X}34560001" for index, key in enumerate(colours, start=1)}
    for section, values in changed.items():
        program.set(section, **values)
    given = program.settings()

    program.start_ready()
    program.exit()
    written = program.settings()
    assert {section: {key: written[section].get(key) for key in values} for section, values in changed.items()} == {
        section: {key: given[section][key] for key in values} for section, values in changed.items()
    }
