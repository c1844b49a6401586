"""Which record lands on which label."""


def labels(job, *starts):
    """The words that begin as one of `starts`, in the order of the labels."""
    words = [word for word in job.pages[0].words if word.text.startswith(starts)]
    return " ".join(word.text for word in sorted(words, key=lambda word: (round(word.top), word.left)))


def test_copies_and_ranges(sandbox):
    sandbox.run_googletest("database_tests", "MergeSample.CopiesAndRanges")
    assert [labels(job, "1", "2") for job in sandbox.print_jobs(3)] == [
        "1A 2A 1B 2B 1C 2C 1A 2A 1B 2B 1C 2C",
        "1B 2B 1C 2C",
        "1A 2A 1B 2B 1C 2C",
    ]


def test_the_overflow_check_does_not_advance_a_counter(sandbox):
    sandbox.run_googletest("database_tests", "MergeSample.Counter")
    assert labels(sandbox.print_jobs()[0], "#") == "#A1 #B2 #C3"
