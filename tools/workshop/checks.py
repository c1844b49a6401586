"""Checks of the sources themselves: formatting, lint, and that includes point down."""

import re
import subprocess

from .build import ROOT

# From the bottom up. Folders of one group may include each other.
LAYERS = [
    {"platform", "shared_resources"},
    {"foundation"},
    {"runtime"},
    {"graphics"},
    {"controls"},
    {"dialogs"},
    {"docwin", "objects", "text", "document"},
    {"designer", "designs", "database", "ole"},
    {"shell"},
]
LEVELS = {folder: level for level, group in enumerate(LAYERS) for folder in group}
INCLUDE = re.compile(r'^#include "(\w+)/[^"]*"', re.MULTILINE)
SHELL_SCRIPTS = ["run", "test", "bench", ".ci/run", "tools/workshop.sh", "tools/wine/spool"]


def upward_includes(source_root):
    for path in sorted(source_root.glob("*/**/*.[ch]*")):
        name = path.relative_to(source_root)
        for include in INCLUDE.finditer(path.read_text()):
            if LEVELS.get(include[1], 0) > LEVELS[name.parts[0]]:
                yield f"src/{name}: {include[0]} points up"


def _files(*patterns):
    folders = [ROOT / name for name in ("src", "tests", "tools", "benchmarks")]
    return [path for folder in folders for pattern in patterns for path in folder.rglob(pattern)]


def check_sources():
    python_files = [*_files("*.py"), ROOT / "conftest.py"]
    commands = [
        ["clang-format", "--dry-run", "--Werror", *_files("*.h", "*.cpp")],
        ["/usr/bin/black", "--check", "--quiet", "--diff", *python_files],
        ["/usr/bin/flake8", *python_files],
        ["shellcheck", *SHELL_SCRIPTS],
    ]
    faults = [f"{command[0]} objects" for command in commands if subprocess.run(command, cwd=ROOT).returncode]
    faults += upward_includes(ROOT / "src")
    if faults:
        raise SystemExit("\n".join(faults))
