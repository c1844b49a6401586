"""Pictures that Pillow wrote, as the program reads them; and what Ghostscript makes of printed ones."""

import io
import random
import re
import struct
import zlib

import pytest

from PIL import Image, ImageChops, ImageStat

RASTER, EPS, JPEG, REFUSED = 0, 2, 4, -1
FRAME = b"\xff\xc0"


def photograph(width=64, height=48):
    """Detail in brightness and smooth colour, so that the way in which chroma is enlarged hardly matters."""
    y = [128 + (x * 7 + row * 11) % 90 - 45 for row in range(height) for x in range(width)]
    cb = [100 + row for row in range(height) for _ in range(width)]
    cr = [100 + abs(x % 100 - 50) for _ in range(height) for x in range(width)]
    return Image.merge("YCbCr", [Image.frombytes("L", (width, height), bytes(b)) for b in (y, cb, cr)]).convert("RGB")


def saved(image, kind="JPEG", **options):
    out = io.BytesIO()
    image.save(out, kind, **options)
    return out.getvalue()


def patched(jpeg, marker, offset, data):
    at = jpeg.index(marker) + offset
    return jpeg[:at] + data + jpeg[at + len(data) :]


def with_restarts(units=4, rows=6):
    """Pillow writes no restart markers, so the intervals are the scans of separate files, one for each row of units."""
    whole = photograph(8 * units, 8 * rows)
    files = [saved(whole.crop((0, 8 * row, whole.width, 8 * row + 8)), subsampling=0) for row in range(rows)]
    scan = files[0].index(b"\xff\xda")
    head = patched(files[0][:scan], FRAME, 5, whole.height.to_bytes(2, "big")) + b"\xff\xdd\0\4\0" + bytes([units])
    data = b"".join(file[scan + 14 : -2] + bytes([0xFF, 0xD0 + row]) for row, file in enumerate(files))
    return head + files[0][scan : scan + 14] + data[:-2] + b"\xff\xd9"


def read_by_program(sandbox, files):
    """The kind and depth of each file."""
    (sandbox.folder / "in").mkdir()
    for name, data in files.items():
        (sandbox.folder / "in" / name).write_bytes(data)
    report = sandbox.run_googletest("graphics_tests", "PictureSample.EveryFile")
    return {name: (int(kind), int(depth)) for name, kind, depth in re.findall(r"FILE (\S+) (\S+) (\d+)", report)}


def difference(path, expected):
    """The mean and the largest difference of any channel."""
    stat = ImageStat.Stat(ImageChops.difference(Image.open(path).convert("RGB"), expected.convert("RGB")))
    return max(stat.mean), max(high for _, high in stat.extrema)


def test_the_jpeg_decoder_agrees_with_pillow(sandbox):
    grey = saved(photograph().convert("L"))
    files = {
        "444": saved(photograph(), subsampling=0, quality=95),
        "422": saved(photograph(), subsampling=1),
        "420": saved(photograph(17, 9), subsampling=2),
        "grey": grey,
        "grey2x2": patched(grey, FRAME, 11, b"\x22"),
        "restarts": with_restarts(),
        "three-tables": saved(photograph(), subsampling=0, qtables=[[4] * 64, [2] * 64, [9] * 64]),
        "wide": saved(photograph(4200, 20), subsampling=2),
        "stored": saved(photograph()),
    }
    found = read_by_program(sandbox, {**files, "cut": with_restarts()[:-150]})
    for name, data in files.items():
        assert found[name] == (JPEG, 8 if "grey" in name else 24), name
        mean, largest = difference(sandbox.folder / f"{name}.decoded.dib", Image.open(io.BytesIO(data)))
        # The fixed-point transform is about 1 off in each sample, and blue adds up nearly three of them.
        assert mean < 4 and largest < 20, name
    assert difference(sandbox.folder / "stored.shown.dib", photograph())[0] < 10

    cut = Image.open(sandbox.folder / "cut.decoded.dib")
    assert cut.getpixel((0, 0)) != (0, 0, 0)
    assert cut.crop((0, 40, 32, 48)).getbbox() is None


def test_other_formats_are_read_by_content(sandbox):
    photo = photograph()
    see_through = photo.convert("RGBA")
    see_through.paste((0, 0, 0, 0), (0, 0, 20, 20))
    baseline = saved(photo)
    files = {
        "progressive": (saved(photo, progressive=True), 24),
        "exif": (baseline[:2] + b"\xff\xe1\0\x16Exif\0\0II*\0\x08\0\0\0" + bytes(6) + baseline[20:], 24),
        "png": (saved(see_through, "PNG"), 24),
        "gif": (saved(photo, "GIF"), 8),
        "grey-png": (saved(photo.convert("L"), "PNG"), 8),
        "stored-tiff": (saved(photo, "TIFF"), 24),
        "mono-tiff": (saved(photo.convert("1"), "TIFF"), 1),
        "mono-bmp": (saved(photo.convert("1"), "BMP"), 1),
    }
    # Each kind again packed inside a design, where it is unpacked in memory rather than read from its own file.
    files |= {f"stored-{name}": file for name, file in files.items() if not name.startswith("stored")}
    found = read_by_program(sandbox, {name: data for name, (data, _) in files.items()})
    for name, (data, depth) in files.items():
        assert found[name] == (RASTER, depth), name
        on_white = Image.alpha_composite(
            Image.new("RGBA", photo.size, "white"), Image.open(io.BytesIO(data)).convert("RGBA")
        )
        assert difference(sandbox.folder / f"{name}.shown.dib", on_white)[0] < 1.5, name


def sixteen_bits(grey):
    return Image.frombytes("I;16", grey.size, b"".join(struct.pack("<H", level * 257) for level in grey.getdata()))


def test_large_pictures_of_every_kind_of_png_show_as_they_are(sandbox):
    # Larger than they are shown, which the program's way of reading them straight to that size is for.
    photo = photograph().resize((1500, 1000), Image.Resampling.BICUBIC)
    see_through = photo.convert("RGBA")
    see_through.paste((0, 0, 0, 0), (0, 0, 600, 400))
    half_see_through = photo.convert("LA")
    half_see_through.putalpha(128)
    files = {
        "mono": saved(photo.convert("1"), "PNG"),
        "grey": saved(photo.convert("L"), "PNG"),
        "grey-16": saved(sixteen_bits(photo.convert("L")), "PNG"),
        "grey-alpha": saved(half_see_through, "PNG"),
        "palette": saved(photo.convert("P"), "PNG"),
        "palette-4": saved(photo.convert("P", colors=16), "PNG", bits=4),
        "colour": saved(photo, "PNG"),
        "alpha": saved(see_through, "PNG"),
        "interlaced": saved(photo, "PNG", interlace=1),
    }
    read_by_program(sandbox, files)
    for name, data in files.items():
        image = photo.convert("L") if name == "grey-16" else Image.open(io.BytesIO(data))
        on_white = Image.alpha_composite(Image.new("RGBA", image.size, "white"), image.convert("RGBA"))
        expected = on_white.resize((500, 500), Image.Resampling.BOX)
        assert difference(sandbox.folder / f"{name}.shown.dib", expected)[0] < 3, name


def quadrant_png(side, colours):
    """A square of four colours, made row by row, since most rows only repeat the one above."""

    def rows():
        for half in (colours[:2], colours[2:]):
            yield b"\0" + b"".join(bytes(colour) * (side // 2) for colour in half)
            for _ in range(side // 2 - 1):
                yield b"\2" + bytes(3 * side)

    packer = zlib.compressobj()
    data = b"".join(packer.compress(row) for row in rows()) + packer.flush()

    def chunk(name, body):
        return struct.pack(">I", len(body)) + name + body + struct.pack(">I", zlib.crc32(name + body))

    header = struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) + chunk(b"IEND", b"")


def quadrant_jpeg(side, colours):
    picture = Image.new("RGB", (side, side))
    for number, colour in enumerate(colours):
        left, top = number % 2 * side // 2, number // 2 * side // 2
        picture.paste(colour, (left, top, left + side // 2, top + side // 2))
    return saved(picture, quality=50)


def close_to(got, wanted):
    return all(max(map(abs, map(int.__sub__, pixel, colour))) < 30 for pixel, colour in zip(got, wanted))


@pytest.mark.parametrize("kind, make", [(RASTER, quadrant_png), (JPEG, quadrant_jpeg)])
def test_a_small_file_of_very_many_pixels_is_read_to_the_size_it_is_needed_at(sandbox, kind, make):
    colours = [(200, 0, 0), (0, 0, 200), (0, 150, 0), (250, 200, 0)]
    data = make(12000, colours)
    assert len(data) < 5_000_000
    (sandbox.folder / "large").write_bytes(data)
    report = sandbox.run_googletest("graphics_tests", "PictureSample.LargePictureShownAndPrinted")

    assert re.search(r"NATURAL (\d+) (\d+)", report).groups() == ("12000", "12000")
    assert int(re.search(r"KIND (\d+)", report).group(1)) == kind
    shown = Image.open(sandbox.folder / "large.shown.dib").convert("RGB")
    assert close_to([shown.getpixel(point) for point in ((100, 75), (300, 75), (100, 225), (300, 225))], colours)
    [job] = sandbox.print_jobs()
    paper = job.render(dpi=100)
    # At 1 inch from the corner of the page, 2 inches wide and 1.5 high.
    printed = [paper.getpixel(point) for point in ((150, 137), (250, 137), (150, 212), (250, 212))]
    assert close_to(printed, colours), printed
    # The picture's pixels take 432 MB; what it is shown and printed at, a few.
    assert int(re.search(r"PEAK (\d+)", report).group(1)) < 300_000_000


def test_an_eps_shows_its_tiff_preview(sandbox):
    code, preview = b"%!PS\n%%BoundingBox: 0 0 48 36\n", saved(photograph(), "TIFF")
    header = struct.pack("<3I8x2I4x", 0xC6D3D0C5, 32, len(code), 32 + len(code), len(preview))
    files = dict.fromkeys(["plain", "stored"], header + code + preview)
    assert read_by_program(sandbox, files) == dict.fromkeys(files, (EPS, 1))
    for name in files:
        assert difference(sandbox.folder / f"{name}.shown.dib", photograph()) == (0, 0)


def test_damaged_files_are_refused_or_drawn(sandbox):
    jpeg = saved(photograph())
    impossible = {
        "no-width": patched(jpeg, FRAME, 7, b"\0\0"),
        "no-sampling": patched(jpeg, FRAME, 11, b"\0"),
        "short-segment": patched(jpeg, b"\xff\xdb", 2, b"\0\1"),
        "long-scan-header": patched(jpeg, b"\xff\xda", 2, b"\1\0"),
        "no-frame": patched(jpeg, FRAME, 1, b"\xe5"),
    }
    chance = random.Random(5)
    damaged = {}
    for number in range(120):
        data = bytearray([jpeg, with_restarts()][number % 2])
        for _ in range(3):
            data[chance.randrange(data.index(FRAME) + 9, len(data))] = chance.randrange(256)
        damaged[f"random{number}"] = bytes(data)
    for kind in "PNG", "GIF", "BMP", "TIFF":
        damaged[f"cut-{kind}"] = saved(photograph(), kind)[:300]

    found = read_by_program(sandbox, impossible | damaged)
    assert len(found) == len(impossible) + len(damaged)
    assert [name for name in impossible if found[name][0] == JPEG] == []
    assert found["no-width"][0] == REFUSED


def test_turned_and_cropped_pictures_print_as_they_show(sandbox):
    sandbox.run_googletest("graphics_tests", "PictureSample.OnScreenAndPaper")
    [job] = sandbox.print_jobs()
    screen = Image.open(sandbox.folder / "screen.dib").convert("RGB")
    paper = job.render(dpi=100)
    assert screen.getpixel((115, 120)) == (255, 0, 0)
    assert max(high for _, high in ImageChops.difference(screen.reduce(10), paper.reduce(10)).getextrema()) < 100

    pieces = job.postscript.read_bytes().split(b"/b4_Inc_state save def")[1:]
    code = re.escape((sandbox.folder / "picture.eps").read_bytes())
    assert all(
        re.search(rb"translate .*scale .* translate\n" + code + rb".*b4_Inc_state restore", p, re.S) for p in pieces
    )
    assert [b"closepath clip newpath" in piece for piece in pieces] == [False] * 4 + [True] * 4


def test_a_damaged_eps_leaves_the_rest_of_its_page(sandbox):
    sandbox.run_googletest("graphics_tests", "PictureSample.DamagedEpsAmongOthers")
    [job] = sandbox.print_jobs()
    [page] = job.pages
    [before], [after] = page.find("Before"), page.find("After")
    assert after.left == pytest.approx(before.left, abs=0.5)
    assert after.top - before.top == pytest.approx(4 * 72, abs=0.5)
    assert b"showpage {} def" not in job.postscript.read_bytes()
