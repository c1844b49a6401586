import shutil
import zipfile

import pytest

from workshop.package import write_package
from workshop.wine import windows_path


def test_the_unpacked_zip_prints_from_a_folder_with_a_blank_in_its_name(program, tmp_path):
    sandbox = program.sandbox
    if sandbox.preset != "release":
        pytest.skip("only the release build is packaged")
    shutil.rmtree(program.folder)
    with zipfile.ZipFile(write_package("release", tmp_path)) as package:
        package.extractall(tmp_path / "My Programs")
    program.folder = tmp_path / "My Programs" / "Plumtag"
    sandbox.program = program.folder / "lbapp.exe"
    assert (program.folder / "Licences" / "zlib.txt").exists()

    # The sample design was made elsewhere, and finds its list beside it.
    program.start(f"-P:{windows_path(program.folder / 'Samples' / 'Addresses.lbn')}")
    program.answer("Print", "Return")
    assert program.wait_for_exit() == 0
    [page] = sandbox.print_jobs()[0].pages
    assert len(page.words) > 200 and page.find("Quillfeather")
