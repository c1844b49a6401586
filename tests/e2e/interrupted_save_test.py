"""A program that is killed while it saves leaves the design that was saved before it, and its next start clears away
the file that the killed save was writing."""

import resource
import signal

from support.walking import settle
from workshop.build import executable
from workshop.driver import Driver, wait_until
from workshop.wine import windows_path

COPIES = "999"
# How the system ends a process that writes past the file size it is allowed.
PAST_THE_SIZE_LIMIT = -signal.SIGXFSZ


def wait_for_title(program, title):
    """Waits for the design's window under its new name, and for the save that named it to be over."""
    program.driver.wait_for(title=title)
    wait_until(lambda: any(program.driver.focus() == w.handle for w in program.driver.find("QVLXCHILD")), "the caret")
    settle(program)


def make_it_large(program):
    program.command("DuplicateDesign")
    program.answer("Duplicate Design", *COPIES, "Return")
    program.type("more")


def kill_while_writing(program, written_bytes):
    """Saves, and has the program die at the write that would take a file past `written_bytes`, as a power cut at that
    moment would. A save is over within a few hundredths of a second, often before the keys that began it are known
    to have arrived, so no look from outside can count on finding it under way; a limit on the size of the files that
    the process writes stops it at that very byte however busy the machine is."""
    left_before = set(program.folder.glob("qvd*.tmp"))
    settle(program)
    _, hard = resource.prlimit(program.process.pid, resource.RLIMIT_FSIZE)
    resource.prlimit(program.process.pid, resource.RLIMIT_FSIZE, (written_bytes, hard))
    program.expect_exit(PAST_THE_SIZE_LIMIT)
    program.press("ctrl+s")
    wait_until(lambda: program.process.poll() is not None, "the save to reach the size limit")
    assert program.process.returncode == PAST_THE_SIZE_LIMIT, "the program did not die at the size limit while saving"
    written = [path.stat().st_size for path in set(program.folder.glob("qvd*.tmp")) - left_before]
    assert written == [written_bytes], "the save wrote no file beside the design"


def test_a_save_killed_halfway_leaves_the_earlier_design(program):
    program.start_ready()
    program.press("ctrl+n")
    program.answer("New", "Tab", "End", "Return", "Down", "Down", "Return", "Down", "Down", "Return")
    wait_for_title(program, "Untitled 1 (Design)")
    program.type("Ada Lovelace")
    program.press("ctrl+s")
    program.answer_file_dialog("Save As", "card")
    wait_for_title(program, "card.lbn (Design)")
    earlier = (program.folder / "card.lbn").read_bytes()

    # Once as soon as the new file appears, once when it is well under way.
    for written_bytes in (0, 4 * len(earlier)):
        make_it_large(program)
        kill_while_writing(program, written_bytes)
        assert (program.folder / "card.lbn").read_bytes() == earlier
        assert list(program.folder.glob("qvd*.tmp")), "the killed save left nothing to clear"
        program.start("card.lbn")
        program.wait_ready()
        wait_for_title(program, "card.lbn (Design)")
        assert not list(program.folder.glob("qvd*.tmp"))

    program.exit()


def test_the_start_clears_leftovers_on_fixed_drives_only(program, tmp_path):
    """A recent file on a disc drive is not looked into at start, so that the drive is never woken or asked for its
    disk; its leftovers wait for the next save there."""
    prefix = program.sandbox.rig.prefix
    disc = tmp_path / "disc"
    disc.mkdir()
    (prefix.folder / "dosdevices" / "r:").symlink_to(disc)
    drives = tmp_path / "drives.reg"
    drives.write_text('REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Wine\\Drives]\n"r:"="cdrom"\n')
    prefix.call("regedit", "/S", windows_path(drives))
    # Wine takes the types of its drives when it starts.
    prefix.stop()
    program.driver = program.sandbox.rig.driver = Driver(prefix, executable(program.sandbox.preset, "driver"))
    for folder in (disc, program.folder):
        (folder / "qvd1.tmp").write_bytes(b"killed")
    on_disc, on_disk = r"R:\card.lbn", windows_path(program.folder / "card.lbn")
    program.set("FileHistory", nFiles=2, File1=on_disc, Type1=1, File2=on_disk, Type2=1)

    program.start_ready()
    program.exit()
    assert (disc / "qvd1.tmp").exists()
    assert not (program.folder / "qvd1.tmp").exists()


def test_opening_a_design_clears_the_leftovers_beside_it(program):
    """A run that was killed never wrote the recent list that would have led the next start to the design's folder."""
    program.start_ready()
    program.new_design()
    program.type("Ada Lovelace")
    program.press("ctrl+s")
    program.answer_file_dialog("Save As", "card")
    wait_for_title(program, "card.lbn (Design)")
    program.exit()
    elsewhere = program.folder / "elsewhere"
    elsewhere.mkdir()
    (program.folder / "card.lbn").rename(elsewhere / "card.lbn")
    left = elsewhere / "qvd1.tmp"
    left.write_bytes(b"killed")

    program.start_ready()
    program.press("ctrl+o")
    program.answer_file_dialog("Open", windows_path(elsewhere / "card.lbn"))
    wait_for_title(program, "card.lbn (Design)")
    assert not left.exists()
    program.exit()
