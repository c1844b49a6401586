"""Turns the descriptions in samples/ into designs."""

import shutil
import subprocess
import tomllib

from .build import ROOT, executable, program_folder
from .wine import tell_if_failed, windows_path

SAMPLES = ROOT / "samples"


def make_design(prefix, preset, design, template, merge_list, items):
    """Writes a design that is linked to a list, with a text for each of the template's items."""
    program = program_folder(preset)
    paths = [program, program / "TEMPLATE" / template, merge_list, design]
    lines = [f"{item}={line}" for item, text in items.items() for line in text.splitlines()]
    process = prefix.start_quietly(executable(preset, "make_design"), *map(windows_path, paths), *lines)
    if tell_if_failed(process) != 0:
        raise subprocess.CalledProcessError(process.returncode, ["make_design"])
    return design


def install_sample(prefix, preset, folder, name="addresses"):
    """Gives the path of the sample's design. Files that the folder has already may be the user's by now, and stay."""
    sample = tomllib.loads((SAMPLES / f"{name}.toml").read_text())
    design, merge_list = folder / sample["design"], folder / sample["list"]
    folder.mkdir(exist_ok=True)
    if not merge_list.exists():
        shutil.copy(SAMPLES / sample["list"], merge_list)
    if not design.exists():
        make_design(prefix, preset, design, sample["template"], merge_list, sample["items"])
    return design
