"""Every key of the manual's key table, and every editing and moving key, pressed on the keyboard as a person presses
it, in a design window in its states and in an address list's form. After each key, and after whatever dialog it
opened has been cancelled, no menu is active, and a letter typed goes where the keyboard is: into the text of the
design or the form, or into the box of a strip that the key went to, and opens nothing.

The sweeps inside the program press keys through its message loop, past the system's own handling of the keyboard;
these press them on the virtual screen. `./test` presses each key in one state of the design window, each a third of
them; PLUMTAG_REAL_KEYS=all presses each in every state.
"""

import os
import re

import pytest
from dbfread import DBF

from support.new_database import ADDRESS_LIST, create_database
from support.walking import WM_CLOSE, settle, top_windows
from workshop.build import ROOT
from workshop.driver import wait_until

MANUAL = ROOT / "docs" / "manual" / "keyboard.md"
# How the manual writes a key, and how the X server names it.
X_NAMES = {
    "Ctrl": "ctrl", "Shift": "shift", "Alt": "alt", "Backspace": "BackSpace", "Enter": "Return", "Tab": "Tab",
    "Delete": "Delete", "Insert": "Insert", "PgUp": "Prior", "PgDn": "Next", "Left": "Left", "Right": "Right",
    "Up": "Up", "Down": "Down", "Home": "Home", "End": "End", "Esc": "Escape", "=": "equal",
    "Num +": "KP_Add", "Num -": "KP_Subtract",
}  # fmt: skip
# The editing and moving keys, alone and with Ctrl and Shift, that must leave a text as it was at its edges.
STILL_KEYS = [
    *(f"{modifiers}{key}" for modifiers in ("", "ctrl+") for key in ("Delete", "BackSpace")),
    "ctrl+Return",
    "ctrl+shift+Return",
    *(
        f"{modifiers}{key}"
        for modifiers in ("", "shift+", "ctrl+", "ctrl+shift+")
        for key in ("Left", "Right", "Up", "Down", "Home", "End", "Prior", "Next")
    ),
    "Escape",
]
LETTER = "t"  # the Tools menu's letter, which the menu bar would take
STRIP_CLASS = "QVCTLSTRIP"
UNDO_TYPING = "&Undo Typing"
ALL = os.environ.get("PLUMTAG_REAL_KEYS") == "all"


def x_name(manual_key):
    """"Ctrl+Shift+F6" as the X server names it: "ctrl+shift+F6"."""
    parts = re.fullmatch(r"((?:(?:Ctrl|Shift|Alt)\+)*)(.+)", manual_key.strip())
    modifiers = [X_NAMES[name] for name in parts[1].split("+") if name]
    key = parts[2]
    return "+".join([*modifiers, X_NAMES.get(key, key.lower() if len(key) == 1 else key)])


def manual_keys(window):
    """The keys that the manual's table gives for "design" or "database", in X names, with their groups."""
    keys, group = [], None
    for line in MANUAL.read_text().splitlines():
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if len(cells) != 2 or set(cells[0]) <= {"-"}:
            continue
        if not cells[1]:
            group = cells[0]
        elif group == "in every window" or group.startswith(f"in a {window}"):
            keys += [x_name(key) for key in cells[0].split(",")]
    return keys


class Place:
    """A document window that the keys are pressed in, made afresh when a key closed it."""

    def __init__(self, program, kind, make, states):
        self.program, self.kind, self.make, self.states = program, kind, make, states
        self.window = make()

    def contains(self, handle):
        parents = {other.handle: other.parent for other in self.program.driver.windows()}
        while handle and handle != self.window.handle:
            handle = parents.get(handle)
        return handle == self.window.handle

    def in_a_strip(self, handle):
        windows = {other.handle: other for other in self.program.driver.windows()}
        while handle in windows and windows[handle].window_class != STRIP_CLASS:
            handle = windows[handle].parent
        return handle in windows

    def ready(self, known):
        """Cancels what is open and gives back the window, made again if it has gone."""
        program = self.program
        leave_menus(program)
        dismiss(program, known)
        if not any(window.handle == self.window.handle for window in program.driver.find()):
            self.window = self.make()
        elif not self.contains(program.driver.focus()):
            program.press("Escape")  # back from the box of a strip
        program.wait_for_keyboard(self.window)


def leave_menus(program):
    for _ in range(4):
        if not program.driver.menu_owner():
            return
        program.press("Escape")
        settle(program)


def dismiss(program, known):
    """Cancels the windows that opened since `known`, and gives their titles."""
    titles = []
    for _ in range(6):
        settle(program)
        opened = [window for handle, window in top_windows(program).items() if handle not in known]
        if not opened:
            return titles
        titles.append(opened[0].title)
        program.press("Escape")
        try:
            program.driver.wait_closed(opened[0], seconds=3)
        except TimeoutError:
            program.driver.post(opened[0], WM_CLOSE)
    raise AssertionError(f"windows keep opening: {titles}")


def undo_text(program):
    return next((item.text for item in program.driver.menu(program.frame) if item.command == program.names.cmd.Undo), "")


def press_and_type(place, state, key, known):
    """Presses the key in the state, then a letter, and gives what went wrong, or None."""
    program = place.program
    place.ready(known)
    state(program)
    settle(program)
    program.press(key)
    settle(program)
    if program.driver.menu_owner():
        return "leaves a menu active"
    opened = dismiss(program, known)
    if program.driver.menu_owner():
        return f"leaves a menu active once {opened} is cancelled"
    if not any(window.handle == place.window.handle for window in program.driver.find()):
        return None  # it closed the window, as Ctrl+F4 and a database's Ctrl+W do
    focus = program.driver.focus()
    program.type(LETTER)
    settle(program)
    if program.driver.menu_owner():
        return f"makes {LETTER!r}, typed next, open a menu"
    if typed_into := dismiss(program, known):
        return f"makes {LETTER!r}, typed next, open {typed_into}"
    if place.in_a_strip(focus):
        return None  # the key sent the keyboard to a box of a strip, and the letter went there
    if not place.contains(focus):
        return f"leaves the keyboard outside the {place.kind} window"
    if place.kind == "design" and state.__name__ != "nothing_selected" and not undo_text(program).startswith(UNDO_TYPING):
        return f"makes {LETTER!r}, typed next, reach no text"
    return None


def sweep(place, keys, state_index):
    """Presses the keys in one of the place's states, the share of them that falls to it, and fails on what it found."""
    program = place.program
    known = set(top_windows(program))
    state = place.states[state_index]
    share = 1 if ALL else len(place.states)
    chosen = [key for index, key in enumerate(keys) if (index + state_index) % share == 0]
    faults = []
    for key in chosen:
        print(f"pressing {key}")  # the last one printed is the one that a failure came at
        if fault := press_and_type(place, state, key, known):
            program.keep_screenshot(f"real-keys-{place.kind}-{state.__name__}-{key}")
            faults.append(f"{key} {fault}")
    print(f"{place.kind}, {state.__name__}: {len(chosen)} of {len(keys)} keys pressed on the keyboard")
    assert not faults, f"in the {place.kind} window, {state.__name__}:\n" + "\n".join(faults)


def caret_in_a_text(program):
    program.command("TextTool")
    program.press("Tab", "shift+Tab", "End")


def text_selected(program):
    program.command("TextTool")
    program.press("Tab", "shift+Tab")


def nothing_selected(program):
    program.command("SelectTool")
    program.press("Escape")


DESIGN_STATES = [caret_in_a_text, text_selected, nothing_selected]


def design_keys():
    return [*dict.fromkeys([*manual_keys("design"), *STILL_KEYS])]


def new_design(program):
    """Makes a design of the address labels that the New dialog offers, changed so that closing it asks first (Alt+F4
    is then cancelled, not carried out), and gives its window."""
    boards = {window.handle for window in program.driver.find("QVLXBOARD")}
    program.press("ctrl+n")
    program.answer("New", "Tab", "End", "Return", "Down", "Down", "Return", "Down", "Down", "Return")
    board = wait_until(lambda: [w for w in program.driver.find("QVLXBOARD") if w.handle not in boards], "a design")[0]
    program.wait_for_keyboard(board)
    program.type("Ada")
    return board


@pytest.mark.parametrize("state", range(len(DESIGN_STATES)), ids=[state.__name__ for state in DESIGN_STATES])
def test_every_key_pressed_in_a_design_leaves_the_keyboard_in_it(program, state):
    program.start_ready()
    place = Place(program, "design", lambda: new_design(program), DESIGN_STATES)
    sweep(place, design_keys(), state)


def field_typed_in(program):
    program.press("Escape")


def test_every_key_pressed_in_a_form_leaves_the_keyboard_in_it(program):
    program.start_ready()
    made = 0

    def make():
        nonlocal made
        made += 1
        create_database(program, ADDRESS_LIST, f"people{made}")
        return program.driver.wait_for("QVFORM")

    place = Place(program, "database", make, [field_typed_in])
    sweep(place, [*dict.fromkeys([*manual_keys("database"), *STILL_KEYS])], 0)


def test_a_record_typed_after_undo_by_alt_backspace_is_stored(program):
    program.start_ready()
    create_database(program, ADDRESS_LIST, "friends")
    program.wait_for_keyboard(program.driver.wait_for("QVFORM"))
    program.press("alt+BackSpace")
    program.type("Bo")
    program.press("Tab")
    program.type("Tarrow")
    program.press("F2")
    table = program.folder / "friends.DBF"
    wait_until(lambda: len(DBF(table)) == 1, "the record")
    assert [(record["FIRST"], record["LAST"]) for record in DBF(table)] == [("Bo", "Tarrow")]
