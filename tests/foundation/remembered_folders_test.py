def test_dialogs_return_to_their_folders_but_diskettes_are_not_stored(sandbox, tmp_path):
    """Only from outside can Wine be given a drive A:."""
    (tmp_path / "diskette").mkdir()
    drive = sandbox.rig.prefix.folder / "dosdevices" / "a:"
    drive.symlink_to(tmp_path / "diskette")
    try:
        sandbox.run_googletest("foundation_tests", "ProfileSample.FileDialogsVisitFolders")
    finally:
        drive.unlink()
