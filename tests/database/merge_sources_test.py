"""A merge list where nothing may be written."""

import subprocess

import pytest


def test_a_list_on_a_read_only_medium_is_read(sandbox):
    store, medium = sandbox.folder / "store", sandbox.folder / "medium"
    store.mkdir()
    medium.mkdir()
    (store / "list.txt").write_bytes(b"a,b\r\n1,2\r\n")
    mounted = subprocess.run(["mount", "--bind", "-o", "ro", store, medium], capture_output=True)
    if mounted.returncode != 0:
        pytest.skip(f"a read-only medium cannot be made here: {mounted.stderr.decode().strip()}")
    try:
        with pytest.raises(OSError):
            (medium / "list.txt").open("ab")
        sandbox.run_googletest("database_tests", "MergeSourceSample.ReadsAListOnAReadOnlyMedium")
    finally:
        subprocess.run(["umount", medium], check=True)
