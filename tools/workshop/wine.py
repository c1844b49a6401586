"""Wine prefixes of the project's own.

Making a prefix is slow, so one master is kept in the user's cache for each recipe, and cloned with hard links.
"""

import fcntl
import hashlib
import os
import platform
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

from . import display
from .build import ROOT

WINE = "/usr/lib/wine/wine64"
# This Wine has no preloader to reserve the addresses that it maps at fixed places, so now and then a randomly placed
# library takes one and the process dies before it starts ("failed to map the shared user data"). Without address
# randomisation the layout is the same every time, and those addresses stay free.
START_WINE = ("setarch", platform.machine(), "--addr-no-randomize", WINE)
WINESERVER = "/usr/lib/wine/wineserver64"
WINE_FONTS = Path("/usr/share/wine/fonts")
RECIPE = ROOT / "tools" / "wine"
# The prefix's program for web pages, which settings.reg names (tools/wine/page_viewer.cpp).
PAGE_VIEWER = "page_viewer.exe"
CACHE = Path(os.environ.get("XDG_CACHE_HOME", Path.home() / ".cache")) / "plumtag"

# Wine rewrites these in place, so a clone needs copies of its own.
MUTABLE_FILES = ("*.reg", ".update-timestamp", "drive_c/windows/*.ini")

# With no window manager, keyboard focus and stacking only work inside a desktop window of Wine's own.
VIRTUAL_DESKTOP = rf"""
[Software\\Wine\\Explorer]
"Desktop"="Default"

[Software\\Wine\\Explorer\\Desktops]
"Default"="{display.SIZE}"
"""


def windows_path(path):
    return "Z:" + str(Path(path).resolve()).replace("/", "\\")


class Prefix:
    def __init__(self, folder, display_name):
        self.folder = Path(folder)
        self.environment = {
            **os.environ,
            "WINEPREFIX": str(folder),
            "WINESERVER": WINESERVER,
            "WINEDEBUG": os.environ.get("WINEDEBUG", "-all"),
            "WINEDLLOVERRIDES": "mscoree,mshtml,winemenubuilder.exe=",
            "DISPLAY": display_name,
            "LC_ALL": "C.UTF-8",
            "PLUMTAG_SPOOLER": str(RECIPE / "spool"),
        }

    def start(self, *command, **options):
        return subprocess.Popen([*START_WINE, *map(str, command)], env=self.environment, **options)

    def start_quietly(self, *command, **options):
        """Starts a process whose output, Wine's own messages among them, is held back: `tell_if_failed` shows it."""
        held = tempfile.TemporaryFile()
        process = self.start(*command, stdout=held, stderr=held, **options)
        process.held_output = held
        return process

    def call(self, *command):
        subprocess.run([*START_WINE, *map(str, command)], env=self.environment, check=True, stderr=subprocess.DEVNULL)

    def print_to(self, folder, file_format):
        """Jobs of the "PDF" printer go to `folder`, as "pdf" or "ps" files."""
        folder.mkdir(parents=True, exist_ok=True)
        self.environment.update(PLUMTAG_PRINTED=str(folder), PLUMTAG_PRINT_FORMAT=file_format)

    def use_virtual_desktop(self):
        with open(self.folder / "user.reg", "a") as registry:
            registry.write(VIRTUAL_DESKTOP)

    def stop(self):
        """Ends every process of this prefix, and no other."""
        subprocess.run([WINESERVER, "-k"], env=self.environment)
        subprocess.run([WINESERVER, "-w"], env=self.environment)


def tell_if_failed(process):
    """The exit code of a process started by `start_quietly`, once it has ended; what it said is shown only when it
    failed, since Wine says things of its own that would only alarm a person."""
    code = process.wait()
    if code != 0:
        process.held_output.seek(0)
        sys.stderr.write(process.held_output.read().decode(errors="replace"))
        sys.stderr.flush()
    process.held_output.close()
    return code


def clone(folder, display_name, add_printer):
    """A new prefix in `folder`. `add_printer` is the built tools/wine/add_printer.cpp, beside which the other programs
    of tools/wine are built."""
    master = _master(add_printer)
    if subprocess.run(["cp", "-al", master, folder], stderr=subprocess.DEVNULL).returncode != 0:
        shutil.rmtree(folder, ignore_errors=True)
        shutil.copytree(master, folder, symlinks=True)
    for pattern in MUTABLE_FILES:
        for source in master.glob(pattern):
            target = folder / source.relative_to(master)
            target.unlink()
            shutil.copy2(source, target)
    return Prefix(folder, display_name)


def _master(add_printer):
    recipe = b"".join(path.read_bytes() for path in sorted(RECIPE.iterdir()))
    version = subprocess.run([WINE, "--version"], capture_output=True).stdout
    master = CACHE / f"prefix-{hashlib.sha256(recipe + version).hexdigest()[:12]}"
    CACHE.mkdir(parents=True, exist_ok=True)
    with open(CACHE / "lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not master.exists():
            draft = CACHE / "draft"
            shutil.rmtree(draft, ignore_errors=True)
            _prepare(Prefix(draft, ""), add_printer)
            draft.rename(master)
    return master


def _prepare(prefix, add_printer):
    print("Preparing Wine (only the first time)", flush=True)
    try:
        prefix.call("wineboot", "-i")
        shutil.copytree(WINE_FONTS, prefix.folder / "drive_c/windows/Fonts", dirs_exist_ok=True)
        prefix.call("regedit", "/S", windows_path(RECIPE / "settings.reg"))
        prefix.call(add_printer, windows_path(RECIPE / "pdf.ppd"))
        shutil.copy(Path(add_printer).with_name(PAGE_VIEWER), prefix.folder / "drive_c/windows" / PAGE_VIEWER)
    finally:
        prefix.stop()
