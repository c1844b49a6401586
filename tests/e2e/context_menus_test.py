"""Every item of every right-click menu, chosen once: on text, on objects, on both rulers in both styles, on the
variation bar, and on a strip."""

from support.program import POPUP_MENU_CLASS, RIGHT_BUTTON
from support.rig import keep_picture
from support.walking import UNHELPFUL, dismiss, settle, top_windows
from workshop.driver import wait_until

# Chosen after the rest of their menu: they take away what was clicked, or turn the menu into another one.
TAKES_AWAY = ("Cut", "RulerStyle", "ShowHRuler", "ShowVRuler", "StripHide", "HideBar")
# Chosen before the rest: under Wine a dialog that closes over a floating strip leaves the strip behind the frame.
FIRST = ("StripProperties",)
# How often a right-click, or a key in its menu, is tried.
CLICKS = 3
# What tells each menu from the others: an item that it has, and one that it lacks.
MARKS = {
    "Text": ("FormatCharacter", None),
    "Object": ("Ungroup", None),
    "Object in Text": ("ContextProperties", "Ungroup"),
    "Ruler": ("FormatParagraph", None),
    "Ruler Guides": ("HorizontalGuides", None),
    "Vertical Ruler": ("ShowVRuler", "VerticalGuides"),
    "Vertical Ruler Guides": ("VerticalGuides", None),
    "Bar with text": ("VaryStock", "DeselectAll"),
    "Bar with objects": ("DeselectAll", None),
    "Strip": ("StripFloat", None),
}


def is_menu(title, names):
    has, lacks = MARKS[title]
    return has in names and lacks not in names


class Walk:
    """Right-clicks one place again and again, and chooses the items of the menu that comes up there."""

    def __init__(self, program, pages):
        self.program = program
        self.pages = pages
        self.names = {number: name for name, number in vars(program.names.cmd).items()}
        self.chosen = {}

    def open(self, where):
        """Right-clicks until the menu comes up: Wine lets go of the mouse a moment after a menu has gone, and a click
        in that moment is lost. A click is taken for lost only once the program has taken all that reached it."""
        point = where()
        for _ in range(CLICKS):
            self.program.click(*point, RIGHT_BUTTON)
            settle(self.program)
            if popups := self.program.driver.find(POPUP_MENU_CLASS):
                return popups[0], [item for item in self.program.driver.menu(popups[0]) if item.command]
        raise AssertionError(f"no menu comes up at {point}")

    def close(self, popup):
        self.keys(popup, "Escape", until=lambda: not self.program.driver.find(POPUP_MENU_CLASS))

    def keys(self, popup, key, until):
        """Presses a key in an open menu until it has done its work: a key may reach the menu before it takes keys,
        and be lost. It is pressed again only once the program has taken it without the work showing."""
        for _ in range(CLICKS):
            self.program.press(key)
            settle(self.program)
            if value := until():
                return value
        raise AssertionError(f"the menu does not take {key}")

    def highlight(self, popup, row):
        """Moves the highlight to the item in `row`. Only a key that comes before the menu takes keys is lost, so the
        first is pressed again until a highlight shows; should the first have been slow rather than lost, the
        highlight then stands past the row, and Up brings it back. Every later key is waited for, never pressed
        again, since a second press would move the highlight twice."""
        self.keys(popup, "Down", until=lambda: self.highlighted(popup) is not None)
        while (now := self.highlighted(popup)) != row:
            self.program.press("Down" if now < row else "Up")
            wait_until(lambda now=now: self.highlighted(popup) != now, "the highlight to move")

    def item(self, where, name):
        """Chooses an item by the keys that a user without a mouse would press; gives whether it could be chosen."""
        popup, items = self.open(where)
        [position] = [index for index, item in enumerate(items) if self.names.get(item.command) == name]
        if not items[position].enabled:
            self.close(popup)
            return False
        known = set(top_windows(self.program))
        # Down goes from item to item, over the separators; the highlight shows where it has got to. Once the menu
        # has taken keys, Return is waited for: pressed again, it would reach what the item opened.
        self.highlight(popup, position)
        self.program.press("Return")
        wait_until(lambda: not self.program.driver.find(POPUP_MENU_CLASS), "the menu to go")
        text = items[position].text
        opened = dismiss(self.program, known, f"context-{name}", self.pages, promised="..." in text)
        self.chosen[name] = text, list(opened)
        return True

    def highlighted(self, popup):
        items = [item for item in self.program.driver.menu(popup) if item.command]
        return next((row for row, item in enumerate(items) if item.highlighted), None)

    def menu(self, titles, where, after=None):
        """Chooses each item of the menu, the ones that take away its place last; `after` follows each of those.
        Gives which of the `titles` it was, and whether each item could be chosen."""
        popup, items = self.open(where)
        names = [self.names[item.command] for item in items]
        [title] = [title for title in titles if is_menu(title, names)] or [f"none of {titles}: {names}"]
        assert title in titles, title
        keep_picture(self.program.screenshot(), f"context-{title}")
        self.close(popup)
        for name in sorted(names, key=lambda name: (name not in FIRST, name in TAKES_AWAY)):
            if self.item(where, name) and name in TAKES_AWAY and after:
                after()
        return title, {item.text: item.enabled for item in items}


def client_point(window, across, down):
    left, top, right, bottom = window.client
    return round(left + (right - left) * across), round(top + (bottom - top) * down)


class Label:
    """Where the label lies on the screen: between the two rulers, which the walk later hides."""

    def __init__(self, program):
        horizontal = program.driver.wait_for("QVRULER").box
        vertical = program.driver.wait_for("QVVRULER").box
        self.left, self.top, self.right, self.bottom = vertical[2], horizontal[3], horizontal[2], vertical[3]

    def point(self, across, down):
        return round(self.left + (self.right - self.left) * across), round(self.top + (self.bottom - self.top) * down)


def visible(program, window_class):
    return next(iter(program.driver.find(window_class)), None)


def test_every_item_of_every_right_click_menu(program):
    program.start_ready()
    program.press("ctrl+n")
    program.answer("New", "Tab", "End", "Return", "Down", "Down", "Return", "Down", "Down", "Return")
    program.driver.wait_for(title="Untitled 1 (Design)")
    program.driver.wait_for("QVLXCHILD")
    label = Label(program)

    # A frame of text and a rectangle of our own, away from what the layout brought.
    program.command("TextFrameTool")
    program.drag(label.point(0.45, 0.35), label.point(0.95, 0.6))
    program.type("Plum tags")
    program.command("RectangleTool")
    program.drag(label.point(0.3, 0.92), label.point(0.6, 0.99))
    settle(program)

    pages = {}
    walk = Walk(program, pages)
    undo = lambda: program.press("ctrl+z")  # noqa: E731
    on_text = lambda: label.point(0.6, 0.45)  # noqa: E731
    on_rectangle = lambda: label.point(0.45, 0.955)  # noqa: E731

    program.command("TextTool")
    program.click(*on_text())
    program.press("End", "shift+Home")
    states = dict([walk.menu(["Text"], on_text, after=undo)])
    program.command("TextTool")
    states.update([walk.menu(["Object in Text"], on_rectangle, after=undo)])
    program.command("SelectTool")
    states.update([walk.menu(["Object"], on_rectangle, after=undo)])

    # A ruler shows guides to the selection tool and indents to the text tool; hiding it is the last item of each.
    rulers = (
        ("QVRULER", "ShowHRuler", ["Ruler", "Ruler Guides"]),
        ("QVVRULER", "ShowVRuler", ["Vertical Ruler", "Vertical Ruler Guides"]),
    )
    for tool in ("SelectTool", "TextTool"):
        for ruler_class, show, _ in rulers:
            if not visible(program, ruler_class):
                program.command(show)
                program.driver.wait_for(ruler_class)
        program.command(tool)
        program.click(*on_text())
        for ruler_class, _, styles in rulers:
            ruler = program.driver.wait_for(ruler_class)
            states.update([walk.menu(styles, lambda ruler=ruler: client_point(ruler, 0.6, 0.5))])

    # The variation bar, whose menu depends on the tool: between its first two lists.
    left, _, right, bottom = program.driver.wait_for("QVLXBOARD").client
    between_lists = (left + 28 + (right - left - 26) // 5 - 7, bottom - 15)
    for tool, title in (("TextTool", "Bar with text"), ("SelectTool", "Bar with objects")):
        program.command(tool)
        states.update([walk.menu([title], lambda: between_lists, after=lambda: program.command("ShowVariationBar"))])

    # The top strip, which its menu sends from side to side, and which floats in a window of its own.
    top_strip = min(program.driver.find("QVCTLSTRIP"), key=lambda strip: strip.box[1]).control_id

    def on_strip():
        strip = wait_until(
            lambda: next(iter(program.driver.find("QVCTLSTRIP", "Strip")), None)
            or next((strip for strip in program.driver.find("QVCTLSTRIP") if strip.control_id == top_strip), None)
        )
        left, top, right, bottom = strip.client
        # Past the last tool: along a docked strip, or in the corner of a floating one.
        if strip.title:
            return client_point(strip, 0.9, 0.97)
        return client_point(strip, 0.5, 0.97) if bottom - top > right - left else client_point(strip, 0.97, 0.5)

    states.update([walk.menu(["Strip"], on_strip)])

    unhelpful = {title: page for title, page in pages.items() if page in UNHELPFUL}
    assert not unhelpful, "F1 in these dialogs finds no page of their own"
    silent = [name for name, (text, opened) in walk.chosen.items() if "..." in text and not opened]
    assert not silent, "these items promise a dialog but open none"
    # Grey when first opened: pasting before anything was copied, and text onto an object; borders, which lines
    # have instead; ungrouping what is no group, and the verbs of an object that has none; sending an object to the
    # end of the stack where it stands already.
    grey = {
        (menu, text.split("\t")[0]) for menu, items in states.items() for text, enabled in items.items() if not enabled
    }
    assert grey == {
        ("Text", "&Paste"),
        ("Object in Text", "&Paste"),
        ("Object in Text", "&Object"),
        ("Object in Text", "Bring to &Front"),
        ("Object", "Bor&ders..."),
        ("Object", "&Ungroup"),
        ("Object", "&Object"),
        ("Object", "Send to &Back"),
    }
    assert program.driver.find("QVLXCHILD"), "the design is still open"
