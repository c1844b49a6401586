from PIL import Image

from support.figures import record_figures


def test_merging_onto_text_effects(sandbox):
    Image.radial_gradient("L").resize((160, 120)).convert("RGB").save(sandbox.folder / "photograph.jpg")
    record_figures(sandbox.run_googletest("benchmarks", "EffectSample.MergedLabels"))
    jobs = sandbox.print_jobs()
    assert [len(job.pages) for job in jobs] == [9, 34]
