"""F1 in a menu: the help of the item that is highlighted."""

from support.walking import page_requested
from workshop.driver import wait_until

MENU_CLASS = "#32768"


def test_f1_in_a_menu_shows_the_page_of_the_highlighted_item(program):
    program.start_ready()
    program.press("alt+f")
    wait_until(lambda: program.driver.find(MENU_CLASS), "the File menu")
    assert page_requested(program, "F1") == "main-window.html", "the page that tells of New"
    program.press("Escape", "Escape")
    program.exit()
