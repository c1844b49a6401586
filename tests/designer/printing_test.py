"""Labels land on their stickers. The places expected come from the figures on the packets, not from the program."""

import tomllib
from pathlib import Path

import pytest
from PIL import ImageOps

from support.rig import keep_picture
from workshop.build import ROOT
from workshop.wine import windows_path

MM_PER_UNIT = {"in": 25.4, "mm": 1}
TOLERANCE_MM = 0.2
DOTS_PER_MM = 20
SEARCH_MM = 4
# Enough to tell a page's shape by its picture.
SHAPE_DPI = 20
SAME_SHAPE = 0.02

SHEETS = tomllib.loads((ROOT / "templates/sheets.toml").read_text())
PAPERS = tomllib.loads((ROOT / "templates/looks.toml").read_text())["papers"]

# The fixture: 3 x 10 labels of 180 x 72 points.
FIXTURE_CENTRES = [(108 + 198 * column, 72 + 72 * row) for row in range(10) for column in range(3)]


def label_centres(sheet):
    """In millimetres, on the front."""
    paper = PAPERS[sheet["paper"]]
    parts = sheet.get("parts", 1)
    room = paper["size"][0], paper["size"][1] / parts
    for block in sheet["blocks"]:
        (columns, rows), size = block["grid"], block["size"]
        pitch = block.get("pitch", size)
        stride = 2 if block.get("staggered") else 1
        extent = size[0] + (columns * stride - 1) * pitch[0], size[1] + (rows - 1) * pitch[1]
        left, top = block.get("origin") or [(whole - used) / 2 for whole, used in zip(room, extent)]
        for part in range(parts):
            for row in range(rows):
                for column in range(columns):
                    x = left + (column * stride + row % stride) * pitch[0] + size[0] / 2
                    y = part * room[1] + top + row * pitch[1] + size[1] / 2
                    yield x * MM_PER_UNIT[paper["unit"]], y * MM_PER_UNIT[paper["unit"]]


def worst_error(job, page, centres):
    """How far, in millimetres, the marks lie from the centres at most."""
    picture = job.render_grey(page, DOTS_PER_MM * 25.4)
    errors = []
    for x, y in centres:
        box = [round(edge * DOTS_PER_MM) for edge in (x - SEARCH_MM, y - SEARCH_MM, x + SEARCH_MM, y + SEARCH_MM)]
        mark = ImageOps.invert(picture.crop(box)).getbbox()
        if not mark:
            return float("inf")
        found = [(box[axis] + (mark[axis] + mark[axis + 2]) / 2) / DOTS_PER_MM for axis in (0, 1)]
        errors.append(((found[0] - x) ** 2 + (found[1] - y) ** 2) ** 0.5)
    return max(errors)


def millimetres(points):
    return [(x * 25.4 / 72, y * 25.4 / 72) for x, y in points]


@pytest.mark.timeout(900)
def test_every_label_of_the_library_is_printed_in_place(sandbox):
    paths = [next(sandbox.folder.rglob(f"PLUM{code}.LBT")) for code in SHEETS]
    Path(sandbox.folder, "templates.txt").write_text("".join(windows_path(path) + "\n" for path in paths))
    sandbox.run_googletest("designer_tests", "LabelSample.EveryTemplateOfTheLibrary")

    errors = {}
    for (code, sheet), job in zip(SHEETS.items(), sandbox.print_jobs(len(SHEETS))):
        paper = PAPERS[sheet["paper"]]
        width = paper["size"][0] * MM_PER_UNIT[paper["unit"]]
        front = list(label_centres(sheet))
        sides = [front, [(width - x, y) for x, y in front]]
        errors[code] = max(worst_error(job, side, sides[side]) for side in range(len(job.pages)))
    print(f"worst of {len(errors)} sheets: {max(errors.values()):.3f} mm")
    assert {code: error for code, error in errors.items() if error > TOLERANCE_MM} == {}


def test_printing_starts_at_the_clicked_label(sandbox):
    sandbox.run_googletest("designer_tests", "LabelSample.StartPosition")
    sixty, more, whole_pages = sandbox.print_jobs(3)
    assert [len(page.find("Ada")) for page in sixty.pages] == [25, 30, 5]
    assert [len(page.find("Ada")) for page in more.pages] == [25, 30, 30, 30, 5]
    assert [len(page.find("Ada")) for page in whole_pages.pages] == [30, 30, 30]
    assert whole_pages.postscript.read_bytes().count(b"%%Page:") == 1, "the printer makes the copies"

    # The text is centred in the sixth label, whose corner is at 414, 108.
    first = min(sixty.pages[0].find("Ada"), key=lambda word: word.top)
    assert (first.left + first.right) / 2 == pytest.approx(414 + 90, abs=0.5)
    assert 108 < first.top < first.bottom < 108 + 30


def test_calibration_moves_and_stretches_the_page(sandbox):
    sandbox.run_googletest("designer_tests", "LabelSample.Calibrated")
    sheet, labels = sandbox.print_jobs(2)
    [name] = sheet.pages[0].find("Vertical")
    assert (name.left + name.right) / 2 == pytest.approx(306, abs=0.5)

    # It is the corners that are scaled about the middle of the page.
    corrected = [(x - 2 * 3.6, y + (y - 36 - 396) * 0.02 + 3.6) for x, y in FIXTURE_CENTRES]
    assert worst_error(labels, 0, millimetres(corrected)) < TOLERANCE_MM


def test_each_part_of_a_calibration_sheet_is_stretched_within_itself(sandbox):
    sheet = SHEETS["204"]
    assert sheet.get("parts") == 2
    Path(sandbox.folder, "templates.txt").write_text(windows_path(next(sandbox.folder.rglob("PLUM204.LBT"))))
    sandbox.run_googletest("designer_tests", "LabelSample.CalibrationSheetOfTwoParts")
    [job] = sandbox.print_jobs(1)
    picture = job.render_grey(0, DOTS_PER_MM * 25.4)
    page_height = picture.height / DOTS_PER_MM

    # A corner is stretched by a tenth within its part, then the part is moved down as it is, and the whole page
    # shrinks back about its middle by the same tenth.
    paper = PAPERS[sheet["paper"]]
    scale = MM_PER_UNIT[paper["unit"]]
    part_height = paper["size"][1] * scale / 2
    size = [edge * scale for edge in sheet["blocks"][0]["size"]]
    tops = {}
    for x, y in label_centres(sheet):
        part, within = divmod(y - size[1] / 2, part_height)
        left = x - size[0] / 2
        # Beside the rulers, and clear of the instructions.
        probe = left + 7 if left < 50 else left + size[0] - 7
        tops[probe, round(y)] = part * part_height + within * 1.1 - page_height / 2 * 0.1

    def inked_row_near(x, y):
        column = picture.crop((round((x - 0.5) * DOTS_PER_MM), 0, round((x + 0.5) * DOTS_PER_MM), picture.height))
        dots = list(column.getdata())
        inked = [row for row in range(column.height) if min(dots[row * column.width : (row + 1) * column.width]) < 128]
        return min((row / DOTS_PER_MM for row in inked), key=lambda row: abs(row - y), default=float("inf"))

    errors = {where: abs(inked_row_near(where[0], top) - top) for where, top in tops.items()}
    assert max(errors.values()) < TOLERANCE_MM * 2, errors


def test_the_calibration_sheet_of_an_envelope_lies_as_the_envelope_does(sandbox):
    """The sheet of an envelope, which prints turned, has the shape of the envelope: wider than tall."""
    [block] = SHEETS["501"]["blocks"]
    width, height = block["size"]
    Path(sandbox.folder, "templates.txt").write_text(windows_path(next(sandbox.folder.rglob("PLUM501.LBT"))))
    sandbox.run_googletest("designer_tests", "LabelSample.CalibrationSheet")
    [job] = sandbox.print_jobs(1)
    picture = job.render_grey(0, SHAPE_DPI)
    assert picture.width / picture.height == pytest.approx(width / height, rel=SAME_SHAPE)


def test_counters_advance_once_a_label_and_crop_marks_meet_the_cuts(sandbox):
    sandbox.run_googletest("designer_tests", "LabelSample.CropMarksAndCounters")
    marked, plain = sandbox.print_jobs(2)
    numbers = [sorted(int(w.text) for w in job.pages[0].words if w.text.isdigit()) for job in (marked, plain)]
    assert numbers == [[7, 8, 9, 10], [11, 12]]

    def inked_columns(job):
        picture = job.render_grey(0, 72)
        return {x for x in range(picture.width) if picture.getpixel((x, 20)) < 250}

    cuts = {18, 198, 216, 396, 414, 594}
    assert {min(cuts, key=lambda cut: abs(cut - x)) for x in inked_columns(marked)} == cuts
    assert all(min(abs(cut - x) for cut in cuts) <= 1 for x in inked_columns(marked))
    assert not inked_columns(plain)


def test_raised_text_prints_at_its_own_size(sandbox):
    sandbox.run_googletest("designer_tests", "LabelSample.RaisedText")
    [job] = sandbox.print_jobs(1)
    keep_picture(job.render(0, 200).crop((0, 0, 700, 300)), "raised-text")
    [plain] = job.pages[0].find("Plain")
    [raised] = job.pages[0].find("Raised")
    assert raised.bottom < plain.bottom, "raised above the line"
    assert (raised.bottom - raised.top) / (plain.bottom - plain.top) == pytest.approx(0.8, abs=0.06)


def test_stock_artwork_stays_on_its_label(sandbox):
    sandbox.run_googletest("designer_tests", "LabelSample.ArtworkStaysOnItsLabel")
    [job] = sandbox.print_jobs(1)
    # One label is printed, at 18-198 by 36-108 points, and its artwork fills it up to the cuts.
    inked = ImageOps.invert(job.render_grey(0, 72)).getbbox()
    assert inked == pytest.approx((18, 36, 198, 108), abs=1)


def test_insides_follow_in_a_second_job_behind_their_fronts(sandbox):
    sandbox.run_googletest("designer_tests", "LabelSample.TwoSidesFromAFile")

    def cards(job):
        return [
            [(w.text, w.left > 306) for w in sorted(p.words, key=lambda w: w.text) if w.top < 200] for p in job.pages
        ]

    outsides, insides = sandbox.print_jobs(2)
    assert cards(outsides) == [[("F0", False), ("F1", True)], [("F2", False)]]
    assert cards(insides) == [[("B2", True)], [("B0", True), ("B1", False)]]


def test_each_record_gets_its_label_and_the_next_number(sandbox):
    sandbox.run_googletest("designer_tests", "LabelSample.MergedRecords")

    def labels(job):
        words = sorted(job.pages[0].words, key=lambda word: ((word.top - 36) // 72, word.left // 198, word.top))
        return " ".join(word.text for word in words)

    assert [labels(job) for job in sandbox.print_jobs(2)] == ["Bob 1 Cyd 2 Bob 3 Cyd 4", "Ada 5 Bob 6 Cyd 7"]


def test_text_in_a_group_flows_around_a_rectangle_drawn_over_it(sandbox):
    sandbox.run_googletest("designer_tests", "LabelSample.TextInAGroupFlowsAroundARectangleDrawnOverIt")
    [job] = sandbox.print_jobs(1)
    keep_picture(job.render(0, 200).crop((0, 0, 600, 350)), "text-around-a-rectangle")
    centre_x, centre_y = FIXTURE_CENTRES[0]
    corner = centre_x - 90, centre_y - 36
    edges = [float(edge) for edge in (sandbox.folder / "rectangle.txt").read_text().split()]
    left, top, right, bottom = (edge + corner[index % 2] for index, edge in enumerate(edges))

    words = [word for word in job.pages[0].find("plum") if word.top < corner[1] + 72]
    assert len(words) == 3, words
    beside = [word for word in words if word.top < bottom and word.bottom > top]
    assert beside, f"no text on the rectangle's rows: {words}"
    under = [word for word in beside if word.left < right and word.right > left]
    assert not under, f"text under the rectangle at {left:.1f}-{right:.1f}: {under}"
    assert any(word.left >= right for word in beside), f"no text right of the rectangle: {words}"
