"""A Wine prefix on a virtual screen, and program folders to run things in."""

import re
import shutil
import subprocess
import tempfile
from pathlib import Path

from PIL import Image, ImageChops

from support.printing import PrintJob
from workshop import wine
from workshop.build import BUILD, ROOT, executable, program_folder
from workshop.display import VirtualDisplay
from workshop.driver import Driver, wait_until

PICTURES = BUILD / "pictures"
IMAGE_BASE = 0x140000000
FRAME = re.compile(r"  frame \+(0x[0-9a-f]+)")
# The prefix's printers, by the files in which their jobs arrive: the port of each names them (tools/wine/spool).
PRINTER_JOBS = {"PDF": "job-*.ps", "Proofs": "proofs-job-*.ps"}


def share_alike(first, second):
    """The share of the pixels that two pictures of the same size have in common."""
    histogram = ImageChops.difference(first.convert("RGB"), second.convert("RGB")).convert("L").histogram()
    return histogram[0] / sum(histogram)


def colour_mask(picture, colour, tolerance=1):
    """A picture that is white where each of a pixel's colours lies less than `tolerance` from `colour`'s, and black
    elsewhere. The imaging library does the work: a loop in Python over every pixel of a screen takes longer than the
    rig's patience on a loaded machine."""
    bands = [
        band.point(lambda value, wanted=wanted: 255 if abs(value - wanted) < tolerance else 0)
        for band, wanted in zip(picture.convert("RGB").split(), colour)
    ]
    return ImageChops.multiply(ImageChops.multiply(bands[0], bands[1]), bands[2])


def row_shares(mask):
    """For each row of a mask, the share of its pixels that are white, from 0 to 1."""
    return [value / 255 for value in mask.convert("F").resize((1, mask.height), Image.BOX).getdata()]


def keep_picture(image, name):
    PICTURES.mkdir(exist_ok=True)
    path = PICTURES / (re.sub(r"[^\w.-]+", "_", name) + ".png")
    image.save(path)
    return path


def symbolised(output, program):
    """Output in which the frames of a crash report have become names and lines."""
    addresses = [hex(IMAGE_BASE + int(offset, 16)) for offset in FRAME.findall(output)]
    if not addresses:
        return output
    command = ["x86_64-w64-mingw32-addr2line", "-Cfps", "-e", program, *addresses]
    names = iter(subprocess.run(command, capture_output=True, text=True).stdout.splitlines())
    return FRAME.sub(lambda _: "  " + next(names, "?"), output)


class Rig:
    def __init__(self, preset, display):
        self.display = display
        self._scratch = Path(tempfile.mkdtemp(dir=BUILD, prefix="rig-"))
        self.prefix = wine.clone(self._scratch / "prefix", display.name, executable(preset, "add_printer"))
        self.prefix.use_virtual_desktop()
        self.driver = Driver(self.prefix, executable(preset, "driver"))

    @classmethod
    def on_new_display(cls, preset):
        return cls(preset, VirtualDisplay())

    def close(self):
        self.prefix.stop()
        self.display.close()
        shutil.rmtree(self._scratch, ignore_errors=True)


class Sandbox:
    """A private copy of the program folder, with a folder for what is printed from it."""

    def __init__(self, rig, preset, parent):
        self.rig = rig
        self.preset = preset
        self.folder = parent / "program"
        self.program = self.folder / "lbapp.exe"
        self._printed = parent / "printed"
        self._pages = parent / "pages.txt"
        shutil.copytree(program_folder(preset), self.folder, ignore=shutil.ignore_patterns("lbapp.exe"))
        rig.prefix.print_to(self._printed, "ps")
        rig.prefix.environment["PLUMTAG_SOURCE"] = wine.windows_path(ROOT)
        rig.prefix.environment["PLUMTAG_BUILD"] = wine.windows_path(BUILD / preset)
        rig.prefix.environment["PLUMTAG_PAGES_OPENED"] = wine.windows_path(self._pages)

    def install(self, program):
        """Tests run under the program's own name, by which it finds its resource and settings files."""
        self.program.unlink(missing_ok=True)
        shutil.copy(program, self.program)

    def run_googletest(self, program_name, test, *arguments):
        """Runs one GoogleTest in a process of its own, and gives its output."""
        self.install(executable(self.preset, program_name))
        with tempfile.TemporaryFile("w+", encoding="cp1252", errors="replace") as log:
            command = [self.program, f"--gtest_filter={test}", *arguments]
            process = self.rig.prefix.start(*command, cwd=self.folder, stdout=log, stderr=log)
            try:
                process.wait()
            except BaseException as interruption:  # the time limit, or Ctrl+C
                picture = keep_picture(self.rig.display.screenshot(), f"hang-{test}")
                process.kill()
                raise AssertionError(f"{test} hangs ({interruption}); its screen: {picture}") from None
            log.seek(0)
            output = symbolised(log.read(), self.program)
        self.program.unlink()
        for shot in self.folder.glob("*.shot.bmp"):
            keep_picture(Image.open(shot), shot.name.removesuffix(".shot.bmp"))
        if process.returncode != 0 or not re.search(r"\[  PASSED  \] [1-9]", output):
            raise AssertionError(f"{test} ended with status {process.returncode}\n{output}")
        return output

    def pages_opened(self):
        """The file names of the web pages that the prefix's viewer was asked to open, in order."""
        lines = self._pages.read_text().splitlines() if self._pages.exists() else []
        return [line.rpartition("\\")[2] for line in lines]

    def print_jobs(self, count=1):
        """The jobs that the default printer, "PDF", has printed so far, once there are at least `count`."""
        wait_until(lambda: len(list(self._printed.glob(PRINTER_JOBS["PDF"]))) >= count, f"{count} print job(s)")
        return [PrintJob(path) for path in sorted(self._printed.glob(PRINTER_JOBS["PDF"]))]

    def printed_on_any_printer(self):
        """Whether a job has reached a printer."""
        return any(any(self._printed.glob(pattern)) for pattern in PRINTER_JOBS.values())

    def jobs_by_printer(self, count):
        """The jobs of each printer by its name, once the printers have `count` jobs between them."""

        def jobs():
            found = {name: sorted(self._printed.glob(pattern)) for name, pattern in PRINTER_JOBS.items()}
            return sum(map(len, found.values())) >= count and found

        found = wait_until(jobs, f"{count} print job(s) on the printers")
        return {name: [PrintJob(path) for path in paths] for name, paths in found.items()}
