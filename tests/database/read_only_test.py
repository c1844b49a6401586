"""A database on a medium that may not be written."""

from support.read_only import read_only_folder


def test_a_delete_on_a_read_only_medium_changes_nothing(sandbox):
    store = sandbox.folder / "store"
    store.mkdir()
    sandbox.run_googletest("database_tests", "ReadOnlySample.MakesADatabase")
    before = {path.name: path.read_bytes() for path in store.iterdir()}
    with read_only_folder(store, sandbox.folder / "medium"):
        sandbox.run_googletest("database_tests", "ReadOnlySample.RefusesADeleteAndOffersNoPack")
    assert {path.name: path.read_bytes() for path in store.iterdir()} == before
