from PIL import Image, ImageFilter

from support.figures import record_figures


def test_printing_a_photograph(sandbox):
    channels = [Image.effect_noise((800, 600), 90).filter(ImageFilter.GaussianBlur(1.5)) for _ in range(3)]
    Image.merge("RGB", channels).save(sandbox.folder / "photograph.jpg", quality=85)
    record_figures(sandbox.run_googletest("benchmarks", "PictureSample.PhotographOnThirtyLabels"))
