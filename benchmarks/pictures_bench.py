from PIL import Image, ImageFilter

from support.figures import record_figures


def test_printing_a_photograph(sandbox):
    channels = [Image.effect_noise((800, 600), 90).filter(ImageFilter.GaussianBlur(1.5)) for _ in range(3)]
    Image.merge("RGB", channels).save(sandbox.folder / "photograph.jpg", quality=85)
    record_figures(sandbox.run_googletest("benchmarks", "PictureSample.PhotographOnThirtyLabels"))


def test_huge_pictures_in_small_files(sandbox):
    # Gentle gradients, which a PNG keeps in a few hundred kilobytes, and a JPEG in a few megabytes.
    side = 12000
    across = Image.linear_gradient("L").resize((side, side))
    picture = Image.merge("RGB", [across, across.transpose(Image.Transpose.ROTATE_90), across.point(lambda v: 255 - v)])
    picture.save(sandbox.folder / "huge.png")
    picture.save(sandbox.folder / "huge.jpg", quality=50)
    for test in "HugePngOnALabel", "HugeJpegOnALabel":
        record_figures(sandbox.run_googletest("benchmarks", f"PictureSample.{test}"))
