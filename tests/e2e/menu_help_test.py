"""F1 in a menu: the help of the item that is highlighted."""

from workshop.driver import wait_until

MENU_CLASS = "#32768"


def page_named(program):
    """The page that help would show, which the rig, having no browser, names in a message."""
    box = wait_until(lambda: program.driver.find("#32770", "Help"))[0]
    texts = [window.title for window in program.driver.windows() if window.parent == box.handle]
    program.press("Return")
    program.driver.wait_closed(box)
    return next(text.rpartition("\\")[2] for text in texts if ".html" in text)


def test_f1_in_a_menu_shows_the_page_of_the_highlighted_item(program):
    program.start_ready()
    program.press("alt+f")
    wait_until(lambda: program.driver.find(MENU_CLASS), "the File menu")
    program.press("F1")
    assert page_named(program) == "main-window.html", "the page that tells of New"
    program.exit()
