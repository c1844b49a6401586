"""Checks of the sources themselves: formatting, lint, and that includes point down."""

import re
import subprocess
from concurrent.futures import ThreadPoolExecutor

from .build import BUILD, JOBS, ROOT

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
SHELL_SCRIPTS = ["run", "test", "bench", "package", ".ci/run", "tools/workshop.sh", "tools/wine/spool"]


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


def _clang_options():
    """What lets clang read the sources with the cross compiler's headers."""
    answer = subprocess.run(
        ["x86_64-w64-mingw32-g++-posix", "-print-file-name=include"], capture_output=True, text=True
    )
    library = f"{answer.stdout.strip()}/c++"
    folders = [library, f"{library}/x86_64-w64-mingw32", "/usr/x86_64-w64-mingw32/include"]
    options = ["--target=x86_64-w64-mingw32", "-std=c++20", "-funsigned-char", "-DWIN32_LEAN_AND_MEAN", "-DNOMINMAX"]
    return [*options, f"-I{ROOT}/src", f"-I{BUILD}/checked/generated", *[f"-isystem{folder}" for folder in folders]]


def tidy_sources(paths):
    """Runs clang-tidy over the program's files, or those below some paths. Tells whether all were clean."""
    options = _clang_options()
    chosen = [ROOT / path for path in paths or ["src"]]
    files = [file for file in sorted((ROOT / "src").rglob("*.cpp")) if any(map(file.is_relative_to, chosen))]

    def is_clean(file):
        result = subprocess.run(["clang-tidy", "--quiet", file, "--", *options], capture_output=True, text=True)
        print(result.stdout, end="", flush=True)
        return result.returncode == 0

    with ThreadPoolExecutor(JOBS) as pool:
        return all(list(pool.map(is_clean, files)))
