"""What the foundation writes, read by tools that share no code with it."""

import random
import struct
import zlib
from datetime import date

import olefile

JULIAN_OFFSET = 1721425


def test_packed_and_compound_files_are_standard(sandbox):
    data = random.Random(1).randbytes(200_000)  # which grows when it is compressed
    (sandbox.folder / "input.bin").write_bytes(data)
    sandbox.run_googletest("foundation_tests", "StreamSample.PackedAndCompoundFiles")

    with olefile.OleFileIO(sandbox.folder / "compound.bin") as compound:
        assert compound.openstream("CONTENTS").read() == data

    stored = (sandbox.folder / "packed.bin").read_bytes()
    position, lengths, unpacked = 21, [], b""
    while stored[position:] != b">":
        raw, packed = struct.unpack_from("<II", stored, position)
        unpacked += zlib.decompress(stored[position + 8 :][:packed])
        lengths.append((raw, packed))
        position += 8 + packed
    assert unpacked == data
    assert [raw for raw, _ in lengths] == [54505, 54505, 54505, 36485]
    assert struct.unpack_from("<5I", stored, 1) == (0x38105247, len(data), position - 21, *map(max, zip(*lengths)))


def test_a_profile_stays_linked_when_its_newest_key_grows(sandbox):
    sandbox.run_googletest("foundation_tests", "ProfileSample.NewestKeyOutgrowsItsRecord")
    stored = (sandbox.folder / "test.app").read_bytes()

    def text(field):
        return field.split(b"\0")[0].decode()

    def records(offset, before=0):
        while offset:
            name, capacity, following, previous = struct.unpack_from("<40sHII", stored, offset)
            assert previous == before
            yield text(name), capacity, text(stored[offset + 50 :][:capacity])
            before, offset = offset, following

    *header, first_free, section, first_key = struct.unpack_from("<H4sHHII40sI", stored, 80)
    assert (*header, text(section)) == (0x1A, b"jklm", 256, 1, 98, "View")
    assert list(records(first_key)) == [("Third", 48, "x" * 40), ("Second", 16, "Second"), ("First", 16, "First")]
    assert [record[:2] for record in records(first_free)] == [("", 16)]
    assert len(stored) == 1506 + 4 * 50 + 3 * 16 + 48


def test_day_numbers_agree_with_the_calendar(sandbox):
    ordinals = [*range(1, date.max.toordinal(), 997), date.max.toordinal()]
    for year in (1900, 2000):
        ordinals += range(date(year, 1, 1).toordinal() - 1, date(year, 3, 2).toordinal())
    days = [0, -1, 2**31 - 1] + [ordinal + JULIAN_OFFSET for ordinal in ordinals]
    (sandbox.folder / "days.txt").write_text(" ".join(map(str, days)))
    sandbox.run_googletest("foundation_tests", "DateSample.DigitsOfListedDays")

    expected = [" " * 8] * 3 + [date.fromordinal(ordinal).isoformat().replace("-", "") for ordinal in ordinals]
    assert (sandbox.folder / "dates.txt").read_text().splitlines() == expected
