"""Folders that nothing may be written to: on a read-only medium, and on a disk that is full."""

import contextlib
import subprocess

import pytest

# Room for what the tests put there before they fill the rest.
FULL_DISK_BYTES = 4 * 1024 * 1024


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


@contextlib.contextmanager
def small_disk(folder):
    """A disk of its own in `folder`, small enough for a test to fill; skipped where no mount can be made."""
    folder.mkdir()
    mounted = subprocess.run(
        ["mount", "-t", "tmpfs", "-o", f"size={FULL_DISK_BYTES}", "tmpfs", folder], capture_output=True
    )
    if mounted.returncode != 0:
        pytest.skip(f"a small disk cannot be made here: {mounted.stderr.decode().strip()}")
    try:
        yield folder
    finally:
        subprocess.run(["umount", folder], check=True)
