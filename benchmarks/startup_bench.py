"""From the start of the process to its first turn with nothing to do."""

import os
import time
from pathlib import Path

from support.figures import report_figure
from workshop.build import executable
from workshop.driver import WM_CLOSE

RUNS = 9
IDLE_SECONDS = 3
WM_NULL = 0


def start_once(program, path, find_frame):
    """In seconds. A program answers a message only once it has reached its loop."""
    began = time.perf_counter()
    process = program.sandbox.rig.prefix.start(path, cwd=program.folder)
    while not (frame := find_frame()):
        assert process.poll() is None
        time.sleep(0.004)
    program.driver.send(frame, WM_NULL)
    took = time.perf_counter() - began
    program.driver.post(frame, WM_CLOSE)
    process.wait()
    return took


def best_starts(program, contenders):
    """The best start of each program in milliseconds, their starts taken in turns, so that a spell of load falls on
    both alike."""
    times = [[] for _ in contenders]
    for _ in range(RUNS):
        for taken, (path, find_frame) in zip(times, contenders):
            taken.append(start_once(program, path, find_frame))
    return [1000 * min(taken) for taken in times]


def processor_milliseconds(process):
    user, system = Path(f"/proc/{process.pid}/stat").read_text().rpartition(")")[2].split()[11:13]
    return 1000 * (int(user) + int(system)) / os.sysconf("SC_CLK_TCK")


def test_startup(program):
    program.skip_greetings()
    driver = program.driver
    empty_mdi = (executable("release", "empty_mdi"), lambda: next(iter(driver.find("EmptyMdi")), None))
    empty, ours = best_starts(program, [empty_mdi, (program.sandbox.program, driver.ready_frame)])
    report_figure("start an empty MDI program", empty, "ms")
    report_figure("start Plumtag", ours, "ms", target=round(2 * empty))

    driver.send(program.start_ready(), WM_NULL)
    time.sleep(1)
    before = processor_milliseconds(program.process)
    time.sleep(IDLE_SECONDS)
    used = processor_milliseconds(program.process) - before
    report_figure(f"processor time in {IDLE_SECONDS} idle seconds", used, "ms", target=10)
