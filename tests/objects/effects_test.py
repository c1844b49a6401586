import pytest
from PIL import ImageChops, ImageFilter

DPI = 50


def test_every_shape_prints_letters_seven_inches_wide(sandbox):
    sandbox.run_googletest("objects_tests", "EffectSample.EveryShape")
    [job] = sandbox.print_jobs()
    for row in range(43):
        ink = ImageChops.invert(job.render_grey(1 + row, DPI))
        left, top, right, bottom = (edge / DPI for edge in ink.getbbox())
        assert 0.7 <= left < 1.5 and 6 < right <= 7.8 and top >= 0.95 and bottom <= 8.05, row
        if row == 0:
            assert (left, top, right, bottom) == pytest.approx((0.75, 1, 7.75, 8), abs=0.03)
        darkness = sum(level * count for level, count in enumerate(ink.histogram())) / 255 / (7 * DPI) ** 2
        assert 0.002 < darkness < 0.4, f"row {row} is empty, or a tint"


def test_each_label_gets_its_own_record(sandbox):
    sandbox.run_googletest("objects_tests", "EffectSample.Merged")
    [job] = sandbox.print_jobs()
    page = job.render_grey(0, DPI)
    # An "I" that fills its box is a block of ink; the second record is empty.
    stems = page.filter(ImageFilter.MaxFilter(9)).point(lambda level: level < 128)
    thirds = [stems.crop((n * page.width // 3, 0, (n + 1) * page.width // 3, page.height)) for n in range(3)]
    assert [third.getbbox() is not None for third in thirds] == [True, False, True]


def test_templates_print_their_greetings(sandbox):
    sandbox.run_googletest("objects_tests", "EffectSample.Templates")
    # In inches, for the three layouts of the name badge and then of the folded card.
    places = [
        (1.7, 0.95, 3.0, 1.25),
        (1.5, 0.9, 3.3, 1.4),
        (1.05, 0.9, 2.3, 1.3),
        (4.9, 1.3, 7.8, 2.4),
        (5.0, 1.3, 7.8, 2.6),
        (4.9, 3.1, 7.8, 4.1),
    ]
    for job, place in zip(sandbox.print_jobs(), places, strict=True):
        greeting = job.render_grey(0, DPI).crop([round(edge * DPI) for edge in place])
        dark = sum(greeting.histogram()[:128]) / (greeting.width * greeting.height)
        assert 0.1 < dark < 0.9, place
