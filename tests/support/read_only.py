"""A folder that nothing may write to, as on a read-only medium."""

import contextlib
import subprocess

import pytest


@contextlib.contextmanager
def read_only_folder(store, medium):
    """Shows the files of `store` in `medium`, mounted read-only; the test is skipped where no mount can be made."""
    medium.mkdir()
    mounted = subprocess.run(["mount", "--bind", "-o", "ro", store, medium], capture_output=True)
    if mounted.returncode != 0:
        pytest.skip(f"a read-only medium cannot be made here: {mounted.stderr.decode().strip()}")
    try:
        with pytest.raises(OSError):
            (medium / "written").write_bytes(b"")
        yield medium
    finally:
        subprocess.run(["umount", medium], check=True)
