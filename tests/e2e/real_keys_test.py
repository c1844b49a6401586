"""Every key of the manual's key table, and every editing and moving key, pressed on the keyboard as a person presses
it, in a design window in its states and in an address list's form. After each key, and after whatever dialog it
opened has been cancelled, no menu is active, and a letter typed goes where the keyboard is: into the text of the
design or the form, or into the box of a strip that the key went to, and opens nothing.

The sweeps inside the program press keys through its message loop, past the system's own handling of the keyboard;
these press them on the virtual screen. `./test` presses every key in the form, and each key in one of the three
states of the design window, a third of them in each; PLUMTAG_REAL_KEYS=all presses each in every state.
"""

import os
import re

import pytest
from dbfread import DBF

from support.new_database import ADDRESS_LIST, create_database
from support.walking import ESCAPE_SECONDS, WM_CLOSE, settle, top_windows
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
    """A key of the manual as the X server names it: "Ctrl+Shift+F6" as "ctrl+shift+F6"."""
    parts = re.fullmatch(r"((?:(?:Ctrl|Shift|Alt)\+)*)(.+)", manual_key.strip())
    modifiers = [X_NAMES[name] for name in parts[1].split("+") if name]
    key = parts[2]
    return "+".join([*modifiers, X_NAMES.get(key, key.lower() if len(key) == 1 else key)])


def manual_keys(window):
    """The keys that the manual's table gives in every window and in a "design" or a "database", in X names."""
    keys, group = [], None
    for line in MANUAL.read_text().splitlines():
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if len(cells) != 2 or set(cells[0]) <= {"-"}:
            continue
        if not cells[1]:
            group = cells[0]
        elif group == "in every window" or group.startswith(f"in a {window}"):
            keys += [x_name(key) for key in cells[0].split(",")]
    assert "ctrl+F4" in keys and "alt+BackSpace" in keys, f"the sweep cannot read the key table of {MANUAL}"
    return keys


class Place:
    """The document windows of one kind that the keys are pressed in: `make` opens one and gives it, and the one in
    front takes the keys. When a key has closed them all, or ended the program, they are made afresh."""

    def __init__(self, program, window_class, make, states, count=1):
        self.program, self.window_class, self.make, self.states, self.count = program, window_class, make, states, count
        self.kind = {"QVLXBOARD": "design", "QVFORM": "database"}[window_class]
        self.open()

    def open(self):
        program = self.program
        if program.process is None or program.process.poll() is not None:
            program.start_ready()
        while (shown := len(program.driver.find(self.window_class))) < self.count:
            self.make()
            wait_until(lambda: len(program.driver.find(self.window_class)) > shown, f"a {self.kind} window")
        settle(program)
        self.known = set(top_windows(program))
        self.seen = self.frame_look()

    def front(self):
        """The document window in front, or None when none of the kind is left."""
        return next(iter(self.program.driver.find(self.window_class)), None)

    def frame_look(self):
        """What the frame shows of the window in front: its menus, its strips, and the window's place."""
        program = self.program
        menus = tuple(item.text for item in program.driver.menu(program.frame) if item.depth == 0)
        strips = len(program.driver.find(STRIP_CLASS))
        front = self.front()
        return menus, strips, front and front.box

    def holds(self, handle, window_class=None):
        """Whether the window is the one in front, a strip with `window_class`, or inside it."""
        windows = {other.handle: other for other in self.program.driver.windows()}
        front = self.front()
        while handle in windows and handle != front.handle and windows[handle].window_class != window_class:
            handle = windows[handle].parent
        return handle in windows and (window_class is not None or handle == front.handle)

    def ready(self):
        """Cancels what is open and makes sure that the window in front has the keyboard."""
        program = self.program
        if program.process.poll() is None:
            leave_menus(program)
            dismiss(program, self.known)
        if program.process.poll() is not None or len(program.driver.find(self.window_class)) < self.count:
            self.open()
        elif not self.holds(program.driver.focus()):
            program.press("Escape")  # back from the box of a strip
        program.wait_for_keyboard(self.front())


def leave_menus(program):
    for _ in range(4):
        if not program.driver.menu_owner():
            return
        program.press("Escape")
        settle(program)


def dismiss(program, known):
    """Cancels the windows that opened besides the `known` ones, and gives their titles."""
    titles = []
    for _ in range(6):
        settle(program)
        opened = [window for handle, window in top_windows(program).items() if handle not in known]
        if not opened:
            return titles
        titles.append(opened[0].title)
        program.press("Escape")
        try:
            program.driver.wait_closed(opened[0], seconds=ESCAPE_SECONDS)
        except TimeoutError:
            program.driver.post(opened[0], WM_CLOSE)
    raise AssertionError(f"windows keep opening: {titles}")


def undo_text(program):
    return next(
        (item.text for item in program.driver.menu(program.frame) if item.command == program.names.cmd.Undo), ""
    )


def press_and_type(place, state, key):
    """Presses the key in the state, then a letter, and gives what went wrong, or None."""
    program = place.program
    place.ready()
    state(program)
    settle(program)
    program.press(key)
    if key == "alt+F4":
        # It may end the program, which then has nothing left to ask.
        wait_until(lambda: program.process.poll() is not None or program.driver.find("QVDIALOG"), "Alt+F4's work")
        if program.process.poll() is not None:
            return None
    settle(program)
    if program.driver.menu_owner():
        return "leaves a menu active"
    opened = dismiss(program, place.known)
    if program.driver.menu_owner():
        return f"leaves a menu active once {opened} is cancelled"
    if not place.front():
        return None  # it closed the last window, as a database's Ctrl+W does
    if (seen := place.frame_look()) != place.seen:
        return f"leaves the frame showing {seen} instead of {place.seen}"
    focus = program.driver.focus()
    program.type(LETTER)
    settle(program)
    if program.driver.menu_owner():
        return f"makes {LETTER!r}, typed next, open a menu"
    if typed_into := dismiss(program, place.known):
        return f"makes {LETTER!r}, typed next, open {typed_into}"
    if place.holds(focus, STRIP_CLASS):
        return None  # the key sent the keyboard to a box of a strip, and the letter went there
    if not place.holds(focus):
        return f"leaves the keyboard outside the {place.kind} window in front"
    if (
        place.kind == "design"
        and state.__name__ != "nothing_selected"
        and not undo_text(program).startswith(UNDO_TYPING)
    ):
        return f"makes {LETTER!r}, typed next, reach no text"
    return None


def sweep(place, keys, state_index):
    """Presses the keys in one of the place's states, the share of them that falls to it, and fails on what it found."""
    state = place.states[state_index]
    share = 1 if ALL else len(place.states)
    chosen = [key for index, key in enumerate(keys) if (index + state_index) % share == 0]
    faults = []
    for key in chosen:
        print(f"pressing {key}")  # the last one printed is the one that a failure came at
        if fault := press_and_type(place, state, key):
            place.program.keep_screenshot(f"real-keys-{place.kind}-{state.__name__}-{key}")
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
    """Makes a design of the address labels that the New dialog offers, as the File menu does."""
    boards = {window.handle for window in program.driver.find("QVLXBOARD")}
    program.choose("alt+f", "n")
    program.answer("New", "Tab", "End", "Return", "Down", "Down", "Return", "Down", "Down", "Return")
    wait_until(lambda: [w for w in program.driver.find("QVLXBOARD") if w.handle not in boards], "a design")


@pytest.mark.parametrize("state", range(len(DESIGN_STATES)), ids=[state.__name__ for state in DESIGN_STATES])
def test_every_key_pressed_in_a_design_leaves_the_keyboard_in_it(program, state):
    # Two designs, so that the keys that go from window to window or close one have another to go to.
    place = Place(program, "QVLXBOARD", lambda: new_design(program), DESIGN_STATES, count=2)
    sweep(place, design_keys(), state)


def field_typed_in(program):
    program.press("Escape")


def test_every_key_pressed_in_a_form_leaves_the_keyboard_in_it(program):
    made = 0

    def make():
        nonlocal made
        made += 1
        create_database(program, ADDRESS_LIST, f"people{made}")

    place = Place(program, "QVFORM", make, [field_typed_in])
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


def frame_shows_a_maximised_design(program):
    """Whether the frame shows the design in front maximised, with the design's menus and strips."""
    [front, *_] = program.driver.find("QVLXBOARD")
    menus = [item.text for item in program.driver.menu(program.frame) if item.depth == 0]
    strips = program.driver.find(STRIP_CLASS)
    return "&Design" in menus and len(strips) == 3 and front.box[0] < program.frame.client[0]


@pytest.mark.parametrize(
    "designs, keys, left",
    [(2, ["ctrl+F4"], 1), (1, ["ctrl+F6"], 1), (1, ["ctrl+shift+F6"], 1), (2, ["ctrl+F6", "ctrl+F4"], 1)],
    ids=["close-one-of-two", "next-of-one", "previous-of-one", "close-the-one-behind"],
)
def test_the_keys_that_go_between_and_close_windows_leave_the_one_in_front_maximised(program, designs, keys, left):
    program.start_ready()
    for _ in range(designs):
        new_design(program)
    for key in keys:
        settle(program)
        program.press(key)
    settle(program)
    if question := program.driver.find("QVDIALOG", "Plumtag"):
        program.wait_for_keyboard(question[0])
        program.press("n")
        program.driver.wait_closed(question[0])
    wait_until(lambda: len(program.driver.find("QVLXBOARD")) == left, f"{left} design(s) left")
    settle(program)
    assert frame_shows_a_maximised_design(program), program.keep_screenshot("frame-after-" + "-".join(keys))


def test_ctrl_f6_goes_round_every_design_window(program):
    program.start_ready()
    for _ in range(3):
        new_design(program)
    fronts = []
    for _ in range(3):
        settle(program)
        program.press("ctrl+F6")
        settle(program)
        fronts.append(program.driver.find("QVLXBOARD")[0].title)
    assert fronts == ["Untitled 2 (Design)", "Untitled 1 (Design)", "Untitled 3 (Design)"]
    assert frame_shows_a_maximised_design(program)
