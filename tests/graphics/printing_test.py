import pytest
from PIL import Image, ImageChops


def test_text_and_gradients_land_in_place_on_two_letter_pages(sandbox):
    sandbox.run_googletest("graphics_tests", "PrintSample.TwoLetterPages")
    [job] = sandbox.print_jobs()
    assert [(page.width, page.height) for page in job.pages] == [(612, 792), (612, 792)]

    text = job.pages[0]
    [first], [last], [turned] = text.find("Plum"), text.find("jam"), text.find("Turned")
    assert first.left == pytest.approx(72, abs=0.3)
    assert last.right == pytest.approx(360, abs=0.3)
    assert first.top < 144 < first.bottom
    assert turned.top == pytest.approx(360, abs=0.3)
    assert turned.left < 72 < turned.right

    picture = job.render(page=1, dpi=128)
    bands = [picture.getpixel((128 + 12 * band + 6, 192))[0] for band in range(64)]
    assert bands == sorted(set(bands))
    assert bands[-1] == 255


def test_changing_the_copies_keeps_the_job_and_its_paper(sandbox):
    sandbox.run_googletest("graphics_tests", "PrintSample.CopiesChangeOnNt")
    [job] = sandbox.print_jobs()
    assert job.pages[-1].find("Second")
    assert job.render(page=len(job.pages) - 1, dpi=72).size == (792, 612)


def test_windows_95_goes_on_in_a_second_document(sandbox):
    sandbox.run_googletest("graphics_tests", "PrintSample.CopiesChangeOnWindows95")
    first, second = sorted(sandbox.print_jobs(2), key=lambda job: job.pages[0].words[0].text)
    assert first.pages[0].find("First") and second.pages[0].find("Second")
    assert second.render(dpi=72).size == (792, 612)
    assert b"part 2" in second.postscript.read_bytes()


def test_screen_and_paper_show_the_same_scene(sandbox):
    sandbox.run_googletest("graphics_tests", "PrintSample.SceneOnScreenAndPaper")
    screen = Image.open(sandbox.folder / "scene.dib").convert("RGB")
    paper = sandbox.print_jobs()[0].render(dpi=100)
    # Averaged over small squares, the two differ only by their antialiasing.
    difference = ImageChops.difference(screen.reduce(10), paper.reduce(10))
    assert max(high for _, high in difference.getextrema()) < 64
    assert screen.getextrema()[1][0] == 0
