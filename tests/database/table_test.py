"""The table and its index, as two other readers of dBASE files see them."""

import subprocess

from dbfread import DBF


def test_other_programs_read_the_same_records_and_keys(sandbox):
    sandbox.run_googletest("database_tests", "TableSample.Edited")
    expected = [line.split() for line in (sandbox.folder / "expected.txt").read_bytes().splitlines()]
    assert len(expected) > 50

    table = DBF(sandbox.folder / "people.dbf", encoding="latin-1")
    in_file_order = sorted(expected, key=lambda entry: int(entry[1]))
    assert [record["NAME"].encode("latin-1") for record in table] == [name for name, _ in in_file_order]
    assert table.header.mdx_flag == 1
    assert table.header.numrecords == len(table) + len(table.deleted) > len(table)

    dump = subprocess.run(["index_dump", "--tag=BYNAME", sandbox.folder / "people.mdx"], capture_output=True)
    assert [line.split() for line in dump.stdout.splitlines()] == expected, dump.stderr


def test_a_packed_table_names_its_own_count(sandbox):
    sandbox.run_googletest("database_tests", "TableSample.PackedAndClosed")
    path = sandbox.folder / "people.dbf"
    table = DBF(path, encoding="latin-1")
    assert table.header.numrecords == 3
    assert [record["NAME"] for record in table] == ["c", "b", "e"]
    assert not list(table.deleted)
    assert path.stat().st_size == table.header.headerlen + 3 * table.header.recordlen + 1
