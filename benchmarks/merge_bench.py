"""The real program prints three-line addresses, 30 to a sheet, with the overflow check on."""

import re
import subprocess
import tempfile
import time
from pathlib import Path

from support.figures import report_figure
from workshop.build import executable
from workshop.samples import make_design
from workshop.wine import windows_path

RUNS = 2
# A merge of 10,000 records and the bare program take turns this many times, so that a spell of load on a shared
# machine falls on both alike; the best of each is kept.
PAIRS = 4
LOOK_SECONDS = 0.005
TIMEOUT_SECONDS = 300
ITEMS = {"Name": "{Name}", "Address": "{Street}\n{Town}"}


def write_list(path, records):
    lines = (
        f"Person No{number},{number % 240 + 1} Damson Lane,Plumfield {number % 97:05}\n" for number in range(records)
    )
    path.write_text("Name,Street,Town\n" + "".join(lines))


def peak_mebibytes(process):
    found = re.search(r"VmHWM:\s*(\d+)", Path(f"/proc/{process.pid}/status").read_text())
    return int(found[1]) / 1024 if found else 0


def print_merged(program, design, watch_memory=False):
    """The milliseconds from OK in the Print dialog to the program's end, and its peak memory if it is watched. Looking
    at the memory every few milliseconds takes processor time from the print, which the bare program is not charged,
    so a timed run only waits for the end, told of it by the system at once."""
    program.start(f"-P:{windows_path(design)}")
    program.wait_for_keyboard(program.dialog("Print"))
    program.press("Return")
    began, peak = time.perf_counter(), 0
    while watch_memory and program.process.poll() is None:
        assert time.perf_counter() - began < TIMEOUT_SECONDS, "the merge did not end"
        peak = max(peak, peak_mebibytes(program.process))
        time.sleep(LOOK_SECONDS)
    assert program.process.wait(TIMEOUT_SECONDS) == 0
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
    prefix = program.sandbox.rig.prefix
    runs = [(print_merged(program, design)[0], print_bare(prefix, merge_list)) for _ in range(PAIRS)]
    many, bare = map(min, zip(*runs))
    report_figure("merge 1,000 records", few, "ms")
    report_figure("merge 10,000 records", many, "ms")
    report_figure("merge 10,000 records, against 1,000", many / few, "times", target=11)
    report_figure("merge 10,000 records, against a bare program", many / bare, "times", target=1.1)


def print_to_file(program, design, file_format):
    """The milliseconds from OK to the program's end with the job's file in a folder of its own, and that file."""
    environment = program.sandbox.rig.prefix.environment
    kept = {key: environment[key] for key in ("PLUMTAG_PRINTED", "PLUMTAG_PRINT_FORMAT")}
    folder = Path(tempfile.mkdtemp(dir=program.folder, prefix=file_format))
    program.sandbox.rig.prefix.print_to(folder, file_format)
    try:
        program.start(f"-P:{windows_path(design)}")
        program.wait_for_keyboard(program.dialog("Print"))
        program.press("Return")
        began = time.perf_counter()
        while program.process.poll() is None or not (jobs := list(folder.glob(f"job-*.{file_format}"))):
            assert time.perf_counter() - began < TIMEOUT_SECONDS
            time.sleep(LOOK_SECONDS)
        assert program.process.returncode == 0
        return 1000 * (time.perf_counter() - began), jobs[0]
    finally:
        environment.update(kept)


def test_merge_to_the_pdf_printer(program):
    design, _ = make_labels(program, 10_000)
    runs = []
    for _ in range(RUNS):
        to_pdf, _ = print_to_file(program, design, "pdf")
        to_postscript, postscript = print_to_file(program, design, "ps")
        began = time.perf_counter()
        subprocess.run(["ps2pdf", "-dDoNumCopies", postscript, postscript.with_suffix(".pdf")], check=True)
        runs.append((to_pdf, to_postscript + 1000 * (time.perf_counter() - began)))
    to_pdf, by_hand = map(min, zip(*runs))
    report_figure("10,000 merged labels to the PDF printer", to_pdf, "ms")
    report_figure("the same to PostScript, and ps2pdf of its file", by_hand, "ms")
    report_figure("10,000 merged labels to the PDF printer, against the same", to_pdf / by_hand, "times", target=1.15)


def test_merge_of_a_long_list(program):
    design, merge_list = make_labels(program, 1000)
    _, few = print_merged(program, design, watch_memory=True)
    write_list(merge_list, 40_000)
    _, many = print_merged(program, design, watch_memory=True)
    report_figure("peak memory of merging 1,000 records", few, "MiB", target=64)
    report_figure("peak memory of merging 40,000 records", many, "MiB", target=min(64, round(few + 2)))

    job = program.sandbox.print_jobs(2)[-1]
    text = subprocess.run(["pdftotext", "-raw", job.pdf, "-"], check=True, capture_output=True, text=True).stdout
    assert sorted(map(int, re.findall(r"No(\d+)", text))) == list(range(40_000))
