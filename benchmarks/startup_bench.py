"""From the start of the process to its first turn with nothing to do."""

import os
import time
from dataclasses import dataclass
from pathlib import Path

from support.figures import report_figure
from workshop.build import executable
from workshop.driver import FRAME_CLASS, PATIENCE_SECONDS, WM_CLOSE

RUNS = 9
IDLE_SECONDS = 3
WM_NULL = 0
DOCUMENT_AREA = "MDIClient"
STRIP_CLASS = "QVCTLSTRIP"


@dataclass
class Frame:
    handle: int


def start_once(program, path, frame_looks):
    """In seconds. A program answers a message only once it has reached its loop. Its frame is looked for with the
    same few questions whatever the program: a look that lists every window would cost the program with more windows
    more of the server's time while it starts."""
    began = time.perf_counter()
    process = program.sandbox.rig.prefix.start(path, cwd=program.folder)
    deadline = began + PATIENCE_SECONDS
    while not (handle := program.driver.started_frame(*frame_looks)):
        assert process.poll() is None
        # A dialog of the start that nobody answers holds the frame disabled for good.
        assert time.perf_counter() < deadline, f"the frame of {Path(path).name} never stood ready"
        time.sleep(0.004)
    frame = Frame(handle)
    program.driver.send(frame, WM_NULL)
    took = time.perf_counter() - began
    # A box or dialog that came up after the look, such as a question of the first run, answers the message in its own
    # loop while the start is not over; it has disabled the frame, which is still up behind it.
    assert program.driver.started_frame(*frame_looks), f"a modal window ended the start of {Path(path).name}"
    program.driver.post(frame, WM_CLOSE)
    process.wait()
    return took


def best_starts(program, contenders):
    """The best start of each program in milliseconds, their starts taken in turns, so that a spell of load falls on
    both alike."""
    times = [[] for _ in contenders]
    for _ in range(RUNS):
        for taken, (path, frame_looks) in zip(times, contenders):
            taken.append(start_once(program, path, frame_looks))
    return [1000 * min(taken) for taken in times]


def processor_milliseconds(process):
    user, system = Path(f"/proc/{process.pid}/stat").read_text().rpartition(")")[2].split()[11:13]
    return 1000 * (int(user) + int(system)) / os.sysconf("SC_CLK_TCK")


def test_startup(program):
    program.skip_greetings()
    driver = program.driver
    # Plumtag's start is over once its strips are made and its document area is shown again.
    empty_mdi = (executable("release", "empty_mdi"), ("EmptyMdi", DOCUMENT_AREA))
    plumtag = (program.sandbox.program, (FRAME_CLASS, DOCUMENT_AREA, STRIP_CLASS))
    empty, ours = best_starts(program, [empty_mdi, plumtag])
    report_figure("start an empty MDI program", empty, "ms")
    report_figure("start Plumtag", ours, "ms", target=round(2 * empty))

    driver.send(program.start_ready(), WM_NULL)
    time.sleep(1)
    before = processor_milliseconds(program.process)
    time.sleep(IDLE_SECONDS)
    used = processor_milliseconds(program.process) - before
    report_figure(f"processor time in {IDLE_SECONDS} idle seconds", used, "ms", target=10)
