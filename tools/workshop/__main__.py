"""The commands behind ./run, ./test, ./bench, ./package and .ci/run."""

import itertools
import os
import subprocess
import sys

from .build import BUILD, JOBS, ROOT, build, update_runnable_folder
from .checks import check_sources, tidy_sources
from .launch import launch
from .package import PROCESSORS, write_package

TESTS = ROOT / "tests"
BENCHMARK_SECONDS = 1800


def _pytest(*arguments):
    return subprocess.run([sys.executable, "-m", "pytest", *map(str, arguments)], cwd=ROOT).returncode


def _build_release(*more_targets):
    build("release", "lbapp", "rig", "make_design", *more_targets)
    update_runnable_folder()


def run(files):
    print("Building Plumtag (the first time takes a few minutes)", flush=True)
    _build_release()
    return launch(files)


def test(arguments):
    areas = list(itertools.takewhile(lambda word: not word.startswith("-"), arguments))
    options = arguments[len(areas) :]
    known = sorted(folder.name for folder in TESTS.iterdir() if any(folder.glob("*_test.*")))
    if unknown := set(areas) - set(known):
        raise SystemExit(f"There are no tests for {', '.join(unknown)}. The areas are: {', '.join(known)}")
    areas = areas or known

    targets = [f"{area}_tests" for area in areas if any((TESTS / area).glob("*.cpp"))]
    if "e2e" in areas and os.environ.get("PLUMTAG_E2E_BUILD") == "checked":
        targets += ["lbapp", "make_design"]
    elif "e2e" in areas:
        _build_release()
    build("checked", "rig", "program_data", *targets)
    return _pytest("-n", JOBS, *[TESTS / area for area in areas], *options)


def bench(names):
    _build_release("benchmarks")
    selection = ["-k", " or ".join(names)] if names else []
    return _pytest(ROOT / "benchmarks", f"--timeout={BENCHMARK_SECONDS}", *selection)


def package(_):
    for preset in PROCESSORS:
        build(preset, "lbapp")
        print(write_package(preset, BUILD))
    return 0


def ci(_):
    check_sources()
    status = test([])
    build("i686", "lbapp")
    return status


def check(_):
    check_sources()
    return 0


def tidy(paths):
    build("checked", "resources")
    return 0 if tidy_sources(paths) else 1


COMMANDS = {command.__name__: command for command in (run, test, bench, package, ci, check, tidy)}

if __name__ == "__main__":
    try:
        sys.exit(COMMANDS[sys.argv[1]](sys.argv[2:]))
    except subprocess.CalledProcessError as failure:
        sys.exit(f"{failure.cmd[0]} failed")
