"""The CMake builds, and the runnable folder that is made from the release build."""

import filecmp
import os
import shutil
import subprocess
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
BUILD = ROOT / "build"
RUNNABLE = BUILD / "plumtag"
JOBS = int(os.environ.get("PLUMTAG_JOBS", os.cpu_count()))


def build(preset, *targets):
    if not (BUILD / preset / "build.ninja").exists():
        subprocess.run(["cmake", "--preset", preset], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    command = ["ninja", "-C", BUILD / preset, "--quiet", "-k", "10", "-j", str(JOBS), *targets]
    subprocess.run(command, check=True)


def program_folder(preset):
    """The program as it was built, which nobody runs in place: it writes its settings beside itself."""
    return BUILD / preset / "plumtag"


def program_symbols(preset):
    """The debug information of the program, which the build keeps apart from it."""
    return BUILD / preset / "lbapp.debug"


def executable(preset, name):
    return BUILD / preset / "bin" / f"{name}.exe"


def update_runnable_folder():
    """Copies what changed in the release build, and leaves the user's settings, stocks and designs alone."""
    built = program_folder("release")
    for source in built.rglob("*"):
        target = RUNNABLE / source.relative_to(built)
        if source.is_file() and not (target.exists() and filecmp.cmp(source, target, shallow=False)):
            target.parent.mkdir(parents=True, exist_ok=True)
            shutil.copy(source, target)
            # The program trusts its template indexes, so a changed template has to invalidate them.
            for index in target.parent.glob("*.[lL][bB][xX]"):
                index.unlink()
