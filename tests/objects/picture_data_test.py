import struct

from PIL import Image


def test_clipboard_dibs_become_bmp_files(sandbox):
    source = Image.merge("RGB", [Image.linear_gradient("L").rotate(angle) for angle in (0, 90, 180)]).resize((33, 20))
    indexed = source.quantize(256)
    indexed.save(sandbox.folder / "indexed.dib")
    header = struct.pack("<IiiHHI20x3I", 40, *source.size, 1, 32, 3, 0xFF0000, 0xFF00, 0xFF)
    (sandbox.folder / "masks.dib").write_bytes(header + source.tobytes("raw", "BGRX", 0, -1))

    sandbox.run_googletest("objects_tests", "ClipboardSample.SavesDibs")
    for name, expected, pixel_offset in ("indexed.bmp", indexed, 1078), ("masks.bmp", source, 66):
        assert struct.unpack_from("<I", (sandbox.folder / name).read_bytes(), 10) == (pixel_offset,)
        assert Image.open(sandbox.folder / name).convert("RGB").tobytes() == expected.convert("RGB").tobytes()
