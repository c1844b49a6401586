import pytest

UNIT = 72 / 1200


def test_objects_are_printed_in_place_without_the_marks_of_the_screen(sandbox):
    sandbox.run_googletest("objects_tests", "PrintSample.EveryKindOfObject")
    [job] = sandbox.print_jobs()
    [page] = job.pages

    [left], [right], [centre] = page.find("Left"), page.find("Right"), page.find("Centre")
    assert left.left == pytest.approx(300 * UNIT, abs=0.5)
    assert right.right == pytest.approx(2700 * UNIT, abs=0.5)
    assert (centre.left + centre.right) / 2 == pytest.approx(1500 * UNIT, abs=0.5)
    assert len(page.find("Turned")) == 4
    assert not page.find("Overflows")
    assert not any("¶" in word.text for word in page.words)

    picture = job.render(dpi=120).convert("RGB")
    assert picture.getpixel((770, 368)) == (255, 0, 0), "the mark of text that does not fit is printed"
    assert picture.crop((200, 460, 400, 600)).getcolors() == [(200 * 140, (255, 255, 255))], "no guide, frame or handle"


def test_patterns_are_printed_as_drawn_and_cut_to_their_shapes(sandbox):
    blue, yellow, white = (0, 0, 255), (255, 255, 0), (255, 255, 255)
    sandbox.run_googletest("objects_tests", "PrintSample.EveryPattern")
    [job] = sandbox.print_jobs()
    picture = job.render(dpi=300).convert("RGB")

    def patch(column, row):
        """The middle of a shape, as rows of colours."""
        left, top = 209 + 175 * column, 209 + 200 * row
        return [[picture.getpixel((left + x, top + y)) for x in range(32)] for y in range(32)]

    for row in (0, 1):
        horizontal, vertical = patch(0, row), patch(1, row)
        assert all(len(set(line)) == 1 for line in horizontal)
        assert [line[0] for line in horizontal].count(blue) == 8
        assert all(line == vertical[0] for line in vertical) and set(vertical[0]) == {blue, yellow}
    assert picture.getpixel((158, 358)) == white, "the corner beside an ellipse"
