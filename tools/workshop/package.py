"""The zips that are handed to users."""

import subprocess
import tempfile
import zipfile
from pathlib import Path

from . import wine
from .build import BUILD, build, executable, program_folder
from .display import VirtualDisplay
from .samples import install_sample

PROCESSORS = {"release": "x86_64", "i686": "i686"}
PACKAGE_DOCS = Path("/usr/share/doc")
# Of what is linked in. The dictionary's licence is a part of the program folder already.
LICENCES = {
    "zlib.txt": PACKAGE_DOCS / "libz-mingw-w64-dev/copyright",
    "MinGW-w64 runtime.txt": PACKAGE_DOCS / "mingw-w64-common/copyright",
    "GCC runtime.txt": PACKAGE_DOCS / "gcc-mingw-w64-base/copyright",
    "GPL-3.txt": Path("/usr/share/common-licenses/GPL-3"),
}


def _without_symbols(program, preset):
    with tempfile.NamedTemporaryFile() as stripped:
        subprocess.run([f"{PROCESSORS[preset]}-w64-mingw32-strip", "-o", stripped.name, program], check=True)
        return Path(stripped.name).read_bytes()


def _make_samples(folder):
    """The sample design and its list. The 64-bit build makes them for both zips, since a design file is the same
    whichever target wrote it, and the program finds the list again beside a design that has moved."""
    build("release", "rig", "make_design")
    display = VirtualDisplay()
    try:
        prefix = wine.clone(folder / "prefix", display.name, executable("release", "add_printer"))
        try:
            install_sample(prefix, "release", folder / "Samples")
        finally:
            prefix.stop()
    finally:
        display.close()
    return folder / "Samples"


def write_package(preset, folder):
    """Gives the path of the zip."""
    built, path = program_folder(preset), folder / f"plumtag-{PROCESSORS[preset]}.zip"
    with tempfile.TemporaryDirectory(dir=BUILD) as scratch, zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as package:
        for file in sorted(file for file in built.rglob("*") if file.is_file()):
            contents = _without_symbols(file, preset) if file.suffix in (".exe", ".dll") else file.read_bytes()
            package.writestr(f"Plumtag/{file.relative_to(built)}", contents)
        for sample in sorted(_make_samples(Path(scratch)).iterdir()):
            package.write(sample, f"Plumtag/Samples/{sample.name}")
        for name, licence in LICENCES.items():
            package.write(licence, f"Plumtag/Licences/{name}")
    return path
