"""The real program prints three-line addresses, 30 to a sheet, with the overflow check on."""

import re
import subprocess
import time
from pathlib import Path

from support.figures import report_figure
from workshop.build import executable
from workshop.samples import make_design
from workshop.wine import windows_path

RUNS = 2
LOOK_SECONDS = 0.005
ITEMS = {"Name": "{Name}", "Address": "{Street}\n{Town}"}


def write_list(path, records):
    lines = (
        f"Person No{number},{number % 240 + 1} Damson Lane,Plumfield {number % 97:05}\n" for number in range(records)
    )
    path.write_text("Name,Street,Town\n" + "".join(lines))


def peak_mebibytes(process):
    found = re.search(r"VmHWM:\s*(\d+)", Path(f"/proc/{process.pid}/status").read_text())
    return int(found[1]) / 1024 if found else 0


def print_merged(program, design):
    """The milliseconds from OK in the Print dialog to the program's end, and its peak memory."""
    program.start(f"-P:{windows_path(design)}")
    program.wait_for_keyboard(program.dialog("Print"))
    program.press("Return")
    began, peak = time.perf_counter(), 0
    while program.process.poll() is None:
        peak = max(peak, peak_mebibytes(program.process))
        time.sleep(LOOK_SECONDS)
    assert program.process.returncode == 0
    return 1000 * (time.perf_counter() - began), peak


def print_bare(prefix, merge_list):
    process = prefix.start(executable("release", "bare_labels"), windows_path(merge_list), stdout=subprocess.PIPE)
    return float(process.communicate()[0])


def make_labels(program, records):
    prefix, merge_list = program.sandbox.rig.prefix, program.folder / "list.csv"
    write_list(merge_list, records)
    program.set("Dialogs", PrintCheckOverflow=1)
    return make_design(prefix, "release", program.folder / "labels.lbn", "PLUM101.LBT", merge_list, ITEMS), merge_list


def test_merge_time(program):
    design, merge_list = make_labels(program, 1000)
    few = min(print_merged(program, design)[0] for _ in range(RUNS))

    write_list(merge_list, 10_000)
    runs = [(print_merged(program, design)[0], print_bare(program.sandbox.rig.prefix, merge_list)) for _ in range(RUNS)]
    many, bare = map(min, zip(*runs))
    report_figure("merge 1,000 records", few, "ms")
    report_figure("merge 10,000 records", many, "ms")
    report_figure("merge 10,000 records, against 1,000", many / few, "times", target=11)
    report_figure("merge 10,000 records, against a bare program", many / bare, "times", target=1.3)


def test_merge_of_a_long_list(program):
    design, merge_list = make_labels(program, 1000)
    _, few = print_merged(program, design)
    write_list(merge_list, 40_000)
    _, many = print_merged(program, design)
    report_figure("peak memory of merging 1,000 records", few, "MiB", target=64)
    report_figure("peak memory of merging 40,000 records", many, "MiB", target=min(64, round(few + 2)))

    job = program.sandbox.print_jobs(2)[-1]
    text = subprocess.run(["pdftotext", "-raw", job.pdf, "-"], check=True, capture_output=True, text=True).stdout
    assert sorted(map(int, re.findall(r"No(\d+)", text))) == list(range(40_000))
