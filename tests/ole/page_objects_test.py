import struct
import uuid

import olefile

from support.rig import keep_picture

APPLICATION_CLASS = uuid.UUID("6f1d3b52-9c47-4e0a-b35e-2781d46ac910")


def storages(file):
    return [path[0] for path in file.listdir(streams=False, storages=True)]


def test_a_design_is_a_compound_file_while_it_has_objects(sandbox):
    sandbox.run_googletest("ole_tests", "OleObjectsSample.InsertCopyReopenAndDelete")

    with olefile.OleFileIO(sandbox.folder / "one.lbn") as file:
        assert uuid.UUID(file.root.clsid) == APPLICATION_CLASS
        assert storages(file) == ["Obj 1"]
        contents = file.openstream("CONTENTS").read()
    assert contents.startswith(bytes.fromhex("51 56 00 FF"))
    assert struct.pack("<64sHIiiIH", "Obj 1".encode("utf-16-le"), 0, 1, 1270, 635, 0, 0) in contents

    with olefile.OleFileIO(sandbox.folder / "two.lbn") as file:
        assert len(storages(file)) == 2
    assert not olefile.isOleFile(sandbox.folder / "none.lbn")


def test_an_object_prints_on_every_label_without_its_hatching(sandbox):
    sandbox.run_googletest("ole_tests", "OleObjectsSample.Print")
    page = sandbox.print_jobs()[0].render().convert("RGB")
    keep_picture(page, "ole-printed")
    # The tile is half an inch wide and a quarter high, at (0.5, 0.67) inch on the first label; the page has 100 dots
    # to the inch. Its disc lies in the top left third.
    for left, top in [(50, 67), (50 + 2 * 275, 67 + 9 * 100)]:
        below_the_disc = page.crop((left + 4, top + 11, left + 46, top + 21))
        assert [colour for _, colour in below_the_disc.getcolors()] == [(255, 0, 0)]
