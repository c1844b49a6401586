"""The end-to-end tests see how the program ended: a crash of either build, or an exit code that nobody expected."""

from support.program import Program
from support.rig import Sandbox
from workshop.build import executable
from workshop.driver import PATIENCE_SECONDS


def stand_in(program, tmp_path):
    """A program beside the test's own, on the same screen, whose endings are judged here and not by the fixture."""
    other = Program(Sandbox(program.sandbox.rig, program.sandbox.preset, tmp_path / "stand-in"))
    other.sandbox.install(executable("release", "crash_on_start"))
    return other


def test_a_crash_or_an_unexpected_exit_code_is_a_fault_and_an_expected_end_is_not(program, tmp_path):
    other = stand_in(program, tmp_path)
    crashed = other.spawn()
    crashed.wait(PATIENCE_SECONDS)
    assert other.ending_faults() == [
        "the program ended with exit code 5 where the test expected 0: lbapp",
        "the program says 'Unhandled page fault'",
    ]

    other = stand_in(program, tmp_path / "later")
    # Exit codes as given, and those that the test said it expected.
    for argument, expected in (("0", None), ("3", None), ("4", 4)):
        process = other.spawn(argument)
        process.wait(PATIENCE_SECONDS)
        if expected is not None:
            other.expect_exit(expected, process)
    assert other.ending_faults() == ["the program ended with exit code 3 where the test expected 0: lbapp 3"]
