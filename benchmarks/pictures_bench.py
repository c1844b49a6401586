from PIL import Image, ImageFilter

from support.figures import record_figures


def test_printing_a_photograph(sandbox):
    channels = [Image.effect_noise((800, 600), 90).filter(ImageFilter.GaussianBlur(1.5)) for _ in range(3)]
    Image.merge("RGB", channels).save(sandbox.folder / "photograph.jpg", quality=85)
    record_figures(sandbox.run_googletest("benchmarks", "PictureSample.PhotographOnThirtyLabels"))


def test_a_huge_picture_in_a_small_file(sandbox):
    # Gentle gradients, which a PNG keeps in a few hundred kilobytes.
    side = 12000
    across = Image.linear_gradient("L").resize((side, side))
    Image.merge("RGB", [across, across.transpose(Image.Transpose.ROTATE_90), across.point(lambda v: 255 - v)]).save(
        sandbox.folder / "huge.png"
    )
    record_figures(sandbox.run_googletest("benchmarks", "PictureSample.HugePictureOnALabel"))
