"""The manual as a reader meets it."""

import re
import tomllib
from pathlib import Path

from support.doc_pictures import PRINTED_SHEET, SHOWN

ROOT = Path(__file__).resolve().parents[2]
ITEM = re.compile(r'^\s*item \w+ "([^"]+)"', re.MULTILINE)
PICTURE = re.compile(r"!\[[^]]*\]\(([^)]+\.png)\)")
CHOSEN = re.compile(r"\b[Cc]hoose \*\*([^*]+)\*\*")
SHORTCUT_MENU = re.compile(r"right mouse button|right-click", re.IGNORECASE)
# A menu path in bold, or at the head of a row of a table: its last part is the item, up to a bracket or a comma.
MENU_PATH = re.compile(r"\*\*((?:[A-Z][\w ]*? > )+[^*]+?)\*\*|^\| ([A-Z][\w ]*(?: > [^|(,]+)+)", re.MULTILINE)


def menu_commands():
    """The texts of every menu's items, as the manual writes them."""
    texts = set()
    for path in ROOT.glob("resources/*/*.toml"):
        for menu in tomllib.loads(path.read_text(encoding="utf-8")).get("menus", {}).values():
            for text in ITEM.findall(menu["items"]):
                texts.add(re.split(r"\\[tb]", text)[0].replace("&", "").removesuffix("..."))
    return texts


def test_every_command_that_a_page_asks_for_is_named_with_its_menu():
    commands, bare = menu_commands(), []
    for page in sorted(ROOT.glob("docs/manual/*.md")):
        text = page.read_text()
        for chosen in CHOSEN.finditer(text):
            # A shortcut menu is placed by saying where to click.
            if chosen[1] in commands and not SHORTCUT_MENU.search(text[max(chosen.start() - 100, 0) : chosen.start()]):
                bare.append(f"{page.name}: {chosen[1]}")
    assert len(commands) > 50
    assert not bare, "write these as **Menu > Command**"


def test_every_menu_path_that_the_manual_writes_ends_in_an_item_of_the_program():
    commands, unknown = menu_commands(), []
    for page in [ROOT / "README.md", *sorted(ROOT.glob("docs/manual/*.md"))]:
        for path in (bold or row for bold, row in MENU_PATH.findall(page.read_text())):
            item = " ".join(path.split(" > ")[-1].split())
            if item[0].isalpha() and item not in commands:
                unknown.append(f"{page.name}: {path}")
    assert not unknown, "the program's menus have no such item"


def test_every_picture_of_the_program_that_a_page_shows_is_held_to_the_screen():
    pages = [ROOT / "README.md", *sorted(ROOT.glob("docs/manual/*.md"))]
    shown = {(page.parent / path).resolve() for page in pages for path in PICTURE.findall(page.read_text())}
    assert PRINTED_SHEET in shown
    unheld = sorted(str(path.relative_to(ROOT)) for path in shown - {PRINTED_SHEET} - set(SHOWN.values()))
    assert not unheld, "no test holds these pictures to the program"
