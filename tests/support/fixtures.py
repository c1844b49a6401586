"""The pytest fixtures."""

import os
import shutil

import pytest

from support.program import Program
from support.rig import Rig, Sandbox


def is_benchmark(node):
    return node.path.parent.name == "benchmarks"


def preset_of(node):
    return "release" if is_benchmark(node) else "checked"


class SharedRigs:
    """In-process tests share one prefix for each worker; a failure may have spoilt it, so it is then replaced."""

    def __init__(self):
        self._rigs = {}

    def get(self, preset):
        if preset not in self._rigs:
            self._rigs[preset] = Rig.on_new_display(preset)
        return self._rigs[preset]

    def close(self):
        while self._rigs:
            self._rigs.popitem()[1].close()


SHARED_RIGS = SharedRigs()


def pytest_sessionfinish():
    SHARED_RIGS.close()


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    report = (yield).get_result()
    if report.failed and call.when == "call":
        if program := getattr(item, "funcargs", {}).get("program"):
            picture = program.keep_screenshot(f"failed-{item.name}")
            report.sections.append(("the program", f"screenshot: {picture}\n{program.output()}"))
        SHARED_RIGS.close()


@pytest.fixture
def sandbox(request, tmp_path):
    """A program folder in which `run_googletest` makes something for an independent tool to judge."""
    preset = preset_of(request.node)
    return Sandbox(SHARED_RIGS.get(preset), preset, tmp_path)


@pytest.fixture
def program(request, tmp_path):
    """The program, not started yet, as on a machine where it has never run."""
    preset = "release" if is_benchmark(request.node) else os.environ.get("PLUMTAG_E2E_BUILD", "release")
    rig = Rig.on_new_display(preset)
    request.addfinalizer(rig.close)
    program = Program(Sandbox(rig, preset, tmp_path))
    yield program
    faults = program.ending_faults()
    output = program.output()
    shutil.rmtree(program.folder, ignore_errors=True)
    assert not faults, "\n".join([*faults, output])
