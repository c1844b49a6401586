import pytest

from support.rig import keep_picture


def names(page, across=False):
    """Down the first column, then down the second; or across the first row, then across the next."""
    found = [word for word in page.words if word.text.startswith("Name")]
    if across:
        return sorted(found, key=lambda word: (round(word.top), word.left))
    return sorted(found, key=lambda word: (round(word.left), word.top))


def test_records_go_down_then_across(sandbox):
    sandbox.run_googletest("database_tests", "RecordPrintSample.ARangeInColumns")
    [job] = sandbox.print_jobs()
    keep_picture(job.render(), "printed-records")
    first, second = map(names, job.pages)
    assert [word.text for word in first + second] == [f"Name{number}" for number in range(102, 122)]
    assert len(first) == 15 and all(page.find("Address") for page in job.pages)
    assert first[7].left - first[0].left == pytest.approx(252, abs=0.5)
    assert first[8].top == pytest.approx(first[0].top, abs=0.5)


def test_a_file_prints_each_live_record_once_even_if_none_fits(sandbox):
    sandbox.run_googletest("database_tests", "RecordPrintSample.AFileWithADeletedRecordOnPagesTooSmall")
    [job] = sandbox.print_jobs()
    assert [[word.text for word in names(page)] for page in job.pages] == [["Name103"], ["Name102"]]
    assert not job.pages[0].find("Norway")


def test_records_can_go_across_first(sandbox):
    sandbox.run_googletest("database_tests", "RecordPrintSample.AcrossFirst")
    [job] = sandbox.print_jobs()
    keep_picture(job.render(), "printed-records-across")
    first, second = [[word.text for word in names(page, across=True)] for page in job.pages]
    assert first + second == [f"Name{number}" for number in range(101, 117)] and len(first) == 14
    left, right = names(job.pages[0], across=True)[:2]
    assert right.top == pytest.approx(left.top, abs=0.5) and right.left > left.left + 200
