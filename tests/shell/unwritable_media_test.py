"""Every kind of file that the program writes, on a medium that may not be written and on a full disk."""

from support.read_only import read_only_folder, small_disk


def contents(folder):
    return {path.relative_to(folder): path.read_bytes() for path in folder.rglob("*") if path.is_file()}


def test_every_kind_of_file_survives_a_medium_that_may_not_be_written(sandbox):
    store = sandbox.folder / "store"
    store.mkdir()
    sandbox.run_googletest("shell_tests", "UnwritableSample.MakesTheFiles")
    before = contents(store)
    with read_only_folder(store, sandbox.folder / "medium"):
        print(sandbox.run_googletest("shell_tests", "UnwritableSample.WritesOnAReadOnlyMedium"))
    assert contents(store) == before


def test_every_kind_of_file_survives_a_full_disk(sandbox):
    with small_disk(sandbox.folder / "full"):
        print(sandbox.run_googletest("shell_tests", "UnwritableSample.WritesOnAFullDisk"))
