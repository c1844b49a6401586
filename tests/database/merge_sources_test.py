"""A merge list where nothing may be written."""

from support.read_only import read_only_folder


def test_a_list_on_a_read_only_medium_is_read(sandbox):
    store = sandbox.folder / "store"
    store.mkdir()
    (store / "list.txt").write_bytes(b"a,b\r\n1,2\r\n")
    with read_only_folder(store, sandbox.folder / "medium"):
        sandbox.run_googletest("database_tests", "MergeSourceSample.ReadsAListOnAReadOnlyMedium")
