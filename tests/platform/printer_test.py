import pytest


def test_the_rig_finds_a_printed_word_where_it_was_put(sandbox):
    sandbox.run_googletest("platform_tests", "PrinterSample.WordAtOneAndTwoInches")
    [page] = sandbox.print_jobs()[0].pages
    [word] = page.find("Plum")
    assert (page.width, page.height) == (612, 792)
    assert word.left == pytest.approx(72, abs=0.2)
    assert word.top == pytest.approx(144, abs=2)
