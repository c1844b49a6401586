"""The resource library as it is built, read by pefile."""

import struct
import subprocess

import pefile
import pytest

US_ENGLISH = 1033
DIALOG, STRING, RCDATA = 5, 6, 10


@pytest.fixture
def library(sandbox):
    return pefile.PE(str(sandbox.folder / "lbshared.dll"))


def resource(library, kind, name):
    directory = library.DIRECTORY_ENTRY_RESOURCE
    for wanted in (kind, name):
        [directory] = [entry.directory for entry in directory.entries if wanted in (entry.id, str(entry.name))]
    [place] = [entry.data.struct for entry in directory.entries if entry.id == US_ENGLISH]
    return library.get_data(place.OffsetToData, place.Size)


def string(library, number):
    block = resource(library, STRING, number // 16 + 1)
    for _ in range(number % 16 + 1):
        end = 2 + 2 * struct.unpack_from("<H", block)[0]
        text, block = block[2:end], block[end:]
    return text.decode("utf-16-le")


def test_it_holds_resources_and_exports_nothing(library):
    assert not hasattr(library, "DIRECTORY_ENTRY_EXPORT") or not library.DIRECTORY_ENTRY_EXPORT.symbols
    assert [string(library, number) for number in (1115, 1002, 1111)] == ["&OK", "", "Sept"]
    controls_and_size = "<8xH4xHH"
    assert struct.unpack_from(controls_and_size, resource(library, DIALOG, 30010)) == (1, 200, 150)
    assert struct.unpack_from(controls_and_size, resource(library, DIALOG, 30011)) == (14, 264, 134)

    palette = list(struct.iter_unpack("3Bx", resource(library, RCDATA, 32000)))
    assert len(palette) == 256
    assert [palette[entry] for entry in (10, 112, 144, 246)] == [(0, 0, 51), (8, 8, 8), (153, 0, 0), (255, 251, 240)]


def test_the_postscript_fragments_clean_up_after_a_picture(library):
    before, after = (resource(library, "PS_FRAG", name) for name in ("PS_EPSPRE", "PS_EPSPOST"))
    assert before.endswith(b"} if\r\n\r\n\0") and after.endswith(b"userdict\r\n\0")
    depths = b"count = countdictstack =\n"
    untidy_picture = b"1 (junk) 5 dict begin 5 dict begin showpage\n"
    job = b"7 7 " + depths + before[:-1] + untidy_picture + after[:-1] + depths
    output = subprocess.run(["gs", "-q", "-dNODISPLAY", "-dBATCH", "-"], input=job, capture_output=True, check=True)
    operands, dictionaries, *afterwards = output.stdout.split()
    assert afterwards == [operands, dictionaries]
