"""Which record lands on which label."""


def labels(job, *starts):
    """The words that begin as one of `starts`, in the order of the labels."""
    words = [word for word in job.pages[0].words if word.text.startswith(starts)]
    return " ".join(word.text for word in sorted(words, key=lambda word: (round(word.top), word.left)))


def test_copies_and_ranges(sandbox):
    sandbox.run_googletest("database_tests", "MergeSample.CopiesAndRanges")
    assert [labels(job, "1", "2") for job in sandbox.print_jobs(4)] == [
        "1A 2A 1B 2B 1C 2C 1A 2A 1B 2B 1C 2C",
        "1B 2B 1C 2C",
        "1A 2A 1B 2B 1C 2C",
        "1A 2A 1B 2B",
    ]


def test_the_overflow_check_does_not_advance_a_counter(sandbox):
    sandbox.run_googletest("database_tests", "MergeSample.Counter")
    assert labels(sandbox.print_jobs()[0], "#") == "#A1 #B2 #C3"


def test_a_cell_of_two_lines_stays_in_its_label(sandbox):
    sandbox.run_googletest("database_tests", "MergeSample.ACellOfTwoLines")
    page = sandbox.print_jobs()[0].pages[0]
    [ada], [oslo], [bo] = page.find("Ada"), page.find("Oslo"), page.find("Bo")
    assert oslo.top > ada.top and oslo.left == ada.left, "the second line of the cell, below the first"
    assert bo.top == ada.top and bo.left > ada.left, "the next record on the next label"
