"""The README's picture: the program with the sample design open, as `./run` shows it."""

from support.doc_pictures import hold_picture
from workshop.samples import install_sample
from workshop.wine import windows_path


def test_the_readme_shows_the_sample_design_as_the_program_opens_it(program):
    design = install_sample(program.sandbox.rig.prefix, program.sandbox.preset, program.folder / "Samples")
    program.start_ready(windows_path(design))
    program.driver.wait_for(title="Addresses.lbn (Design)")
    hold_picture(program, "readme-program")
    program.exit()
