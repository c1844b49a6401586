def test_the_program_starts_and_closes(program):
    program.start()
    program.driver.wait_for(title="Plumtag")
    program.press("alt+F4")
    assert program.wait_for_exit() == 0
