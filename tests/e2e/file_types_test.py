"""Registering the program's documents with Windows."""

import shutil
import subprocess

from workshop.driver import wait_until


def registered(program, key):
    prefix = program.sandbox.rig.prefix
    query = prefix.start("reg", "query", "HKCR\\" + key, "/ve", stdout=subprocess.PIPE, encoding="cp1252")
    return query.communicate()[0].partition("REG_SZ")[2].strip()


def run_once(program):
    program.start()
    program.wait_ready()
    program.exit()


def test_documents_are_registered_once_with_commands_that_start_the_program(program):
    program.skip_greetings()
    program.set("System", Path="")
    # Short enough to have no short form without the blank.
    folder = shutil.copytree(program.folder, program.folder.parent / "my app")
    program.sandbox.program = folder / "lbapp.exe"
    script = folder / "QV.REG"
    (program.folder / "REGEDIT.EXE").write_text("An impostor in the current folder.")

    run_once(program)
    wait_until(lambda: registered(program, "Plumtag.Database") == "Plumtag Database", "the script to be run")
    assert registered(program, ".lbn") == "Plumtag.Design"
    for verb, argument in dict(open="%1", print="-P:%1", printto="-Q:%1:%2,%3,%4").items():
        command = registered(program, f"Plumtag.Design\\shell\\{verb}\\command")
        path = command.removesuffix(f' "{argument}"')
        assert path != command and path.strip('"').endswith("lbapp.exe")
        assert " " not in path or path[0] == path[-1] == '"'

    # Without its memory of the folder the program checks again, and finds nothing to write.
    script.unlink()
    shutil.copy(program.folder / "lbapp.app", folder)
    run_once(program)
    assert not script.exists()

    design = program.folder / "any.lbn"
    design.touch()
    program.process = program.track(program.sandbox.rig.prefix.start("start", "/wait", "/unix", design), [design])
    program.driver.wait_for(title="Plumtag")
