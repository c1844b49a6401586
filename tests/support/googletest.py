"""Makes every GoogleTest a pytest item, run in a process and a program folder of its own.

A suite whose name ends in "Sample" is left out: it only makes something for a Python test to judge.
"""

import re
import tempfile
from pathlib import Path

import pytest

from support.figures import record_figures
from support.fixtures import SHARED_RIGS, is_benchmark, preset_of
from support.rig import Sandbox

TEST = re.compile(r"^TEST(_F|_P)?\(\s*(\w+),\s*(\w+)\s*\)", re.MULTILINE)


def pytest_collect_file(file_path, parent):
    if file_path.name.endswith(("_test.cpp", "_bench.cpp")):
        return GoogleTestFile.from_parent(parent, path=file_path)
    return None


class GoogleTestFile(pytest.File):
    def collect(self):
        for kind, suite, name in TEST.findall(self.path.read_text()):
            if not suite.endswith("Sample"):
                pattern = f"*{suite}.{name}/*" if kind == "_P" else f"{suite}.{name}"
                yield GoogleTest.from_parent(self, name=f"{suite}.{name}", pattern=pattern)


class GoogleTest(pytest.Item):
    def __init__(self, *, pattern, **arguments):
        super().__init__(**arguments)
        self._pattern = pattern

    def runtest(self):
        preset = preset_of(self)
        program = "benchmarks" if is_benchmark(self) else f"{self.path.parent.name}_tests"
        with tempfile.TemporaryDirectory() as folder:
            output = Sandbox(SHARED_RIGS.get(preset), preset, Path(folder)).run_googletest(program, self._pattern)
        print(output)
        record_figures(output)

    def repr_failure(self, excinfo):
        return str(excinfo.value) if excinfo.errisinstance(AssertionError) else super().repr_failure(excinfo)

    def reportinfo(self):
        return self.path, None, self.name
