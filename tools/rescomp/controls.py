"""Turns the lines of a dialog's layout into controls, fields and the elements that place them."""

import math

from . import geometry
from .fields import COLOUR_LIST, DIALOG_HELP, Field
from .geometry import LINE_HEIGHT, TEXT_HEIGHT, Column, Element, Frame, Labelled, Row, Stack, text_width
from .source import Line, SourceError, inside

VISIBLE, BORDER, VERTICAL_SCROLL, GROUP, TAB_STOP = 0x10000000, 0x800000, 0x200000, 0x20000, 0x10000
PUSH, DEFAULT_PUSH, CHECK_BOX, GROUP_BOX, RADIO, THREE_STATE, OWNER_DRAWN = range(7)
LABEL_STYLES = dict(centre=0x10, right=0x20, sunken=0x40, panel=0x100, no_wrap=0x200, border=BORDER)
ETCHED_FRAME, STRIP_IMAGE = 0x1, 0x7
EDIT_STYLES = dict(read_only=0x100, returns=0x40)
SCROLLS_SIDEWAYS, SEVERAL_LINES = 0x4, 0x28
LIST_STYLES = dict(multiple=0x1, owner_drawn=0x10, sorted=0x40, extended=0x80, check_marks=0x200)
ANY_HEIGHT = 0x4
COMBO_STYLES = dict(simple=0x1, owner_drawn=0x10, sorted=0x40, no_match=0x100)
COMBO_WITH_EDIT, COMBO_WITHOUT_EDIT = 0x208A, 0x200E
TAB_LOOK = 0x6

BUTTON_WIDTH, BUTTON_HEIGHT, BUTTON_PADDING = 50, 14, 10
MARK_WIDTH, MARK_HEIGHT = 15, 10
NUMBER_WIDTHS = dict(integer=30, decimal=36, measure=44)
SPIN_WIDTH = 10
# A drop-down holds this many rows, and the list shortens itself to fewer items; the two dialog units are its border.
DROP_DOWN_ROWS = 8
TAB_INSETS = (3, 15, 3, 3)
RUNTIME_BUTTONS = range(1, 6)


class Control(Element):
    def __init__(self, window_class, style, text="", **room):
        super().__init__(**room)
        self.window_class, self.style, self.text = window_class, style | VISIBLE | GROUP, text
        self.name = None
        self.id = None
        self.follows = None  # the control whose id is one less
        self.field = None
        self.hidden_height = 0  # of a drop-down list
        self.layers = ()  # which alternative it belongs to, for each stack around it
        self.is_frame = False
        self.reserved_ids = 1


class LayoutBuilder:
    """One method for each kind of line."""

    def __init__(self, dialog):
        self._dialog = dialog
        self._layers = ()
        self._last_options = {}
        self.controls = []
        self.fields = []
        self.expansion = None

    def build(self, line):
        """The element for a line, or None when it takes no room in its row or column."""
        with inside(line.source):
            only = line.take("only", self._dialog.name)
            method = getattr(self, f"make_{line.kind}", None)
            if not method:
                raise SourceError(f"unknown kind {line.kind}")
            if only != self._dialog.name:
                return None
            element = self._adjusted(line, method(line))
            line.finish()
            return element

    def _adjusted(self, line, element):
        if not element:
            return None
        if "box" in line:
            element.wide = element.tall = True
            element.place(*line.take("box"))
            return None
        if line.take("grow", False):
            element.grows = element.wide = True
        if indent := line.take("indent", 0):
            return Frame(element, (MARK_WIDTH - 3 if indent is True else indent, 0, 0, 0))
        return element

    def _children(self, line):
        return [element for child in line.children if (element := self.build(child))]

    def _add(self, control):
        control.layers = self._layers
        self.controls.append(control)
        return control

    def _control(self, line, window_class, style, field_type, text="", **room):
        for key, stretches in (("width", "wide"), ("height", "tall")):
            if key in line:
                room.update({key: line.take(key), stretches: False})
        style = (style | line.take("style", 0)) & ~(TAB_STOP if line.take("no_tab", False) else 0)
        control = self._add(Control(window_class, style, text, **room))
        control.wide |= line.take("grow", False)
        control.name, control.id = line.name, line.take("id", None)
        if field_type and line.name and not line.take("unbound", False):
            control.field = self._field(line, field_type)
        return control

    def _field(self, line, field_type):
        self.fields.append(Field(self._dialog.project, line, field_type))
        return self.fields[-1]

    def _label_for(self, line):
        """Made before its control, to which its mnemonic then leads."""
        if line.text is None:
            return None
        label = self._add(Control("QVSTATIC", 0, line.text, width=text_width(line.text), height=TEXT_HEIGHT))
        label.id = line.take("label_id", None)
        label.name = f"{line.name}Label" if label.id else None
        return label

    def _labelled(self, line, label, element, above=False):
        if unit := line.take("unit", None):
            element = Row([element, self.build(Line(f'label "{unit}"'))], geometry.LABEL_GAP)
        if not label:
            return element
        return Column([label, element], 2) if line.take("above", above) else Labelled(label, element)

    # Containers

    def make_column(self, line):
        return Column(self._children(line), line.take("gap", geometry.ROW_GAP))

    def make_row(self, line):
        return Row(self._children(line), line.take("gap", geometry.COLUMN_GAP))

    def make_grid(self, line):
        return geometry.grid(self._children(line), line.take("columns"), line.take("gap", geometry.COLUMN_GAP))

    def make_group(self, line):
        text = line.text or ""
        frame = self._control(line, "QVBUTTON", GROUP_BOX, "static", text, width=text_width(text) + 16)
        frame.is_frame = frame.wide = frame.tall = True
        return Stack([frame, Frame(self.make_column(line), geometry.GROUP_INSETS)])

    def make_stack(self, line):
        outer, children = self._layers, []
        for child in line.children:
            self._layers = (*outer, (id(line), id(child)))
            children.append(self.build(child))
        self._layers = outer
        return Stack([child for child in children if child])

    def make_buttons(self, line):
        if not line.children:
            line.children = [Line("ok"), Line("cancel")] + ([Line("help")] if self._dialog.help is not None else [])
        buttons = self._children(line)
        if line.take("vertical", False):
            width = max(button.width for button in buttons)
            for button in buttons:
                button.width = width
            return Column(buttons)
        spring = [] if any(button.grows for button in buttons) else [Element(wide=True)]
        return Frame(Row(spring + buttons, geometry.ROW_GAP), (-geometry.ROW_GAP * len(spring), 3, 0, 0))

    def make_space(self, line):
        return Element(line.take("width", 0), line.take("height", 0))

    def make_expansion(self, line):
        self.expansion = self.make_column(line)
        return self.expansion

    # Buttons

    def make_button(self, line):
        if line.take("id", None) in RUNTIME_BUTTONS and "at" not in line:
            line.add_defaults(unbound=True)
        line.add_defaults(notify=True)
        style = TAB_STOP | (DEFAULT_PUSH if line.take("default", False) else PUSH)
        width = max(BUTTON_WIDTH, text_width(line.text) + BUTTON_PADDING)
        return self._control(line, "QVBUTTON", style, "action", line.text, width=width, height=BUTTON_HEIGHT)

    def _standard_button(self, line, name, text, **settings):
        line.name, line.text = line.name or name, line.text or text
        line.add_defaults(**settings)
        return self.make_button(line)

    def make_ok(self, line):
        return self._standard_button(line, "Ok", "OK", id=1, default=not line.take("not_default", False))

    def make_cancel(self, line):
        return self._standard_button(line, "Cancel", "Cancel", id=2)

    def make_help(self, line):
        return self._standard_button(line, "Help", "Help", flags=DIALOG_HELP, value=self._dialog.help, notify=False)

    def _option(self, line, style, field_type):
        """Lines with one name make one field, whose buttons have consecutive ids and follow each other."""
        previous = self._last_options.get(line.name)
        text = line.text or ""
        room = dict(width=MARK_WIDTH + text_width(text), height=MARK_HEIGHT)
        control = self._control(line, "QVBUTTON", style | TAB_STOP, None if previous else field_type, text, **room)
        control.name = line.take("as", None if previous else line.name)
        self._last_options[line.name] = control
        if previous:
            control.follows = previous
            control.style &= ~(GROUP | TAB_STOP if style == RADIO else GROUP)
            self.controls.insert(self.controls.index(previous) + 1, self.controls.pop())
            for field in self.fields:
                field.count += field.name == line.name
        return control

    def make_check(self, line):
        if line.take("mixed", False):
            line.add_defaults(stride=1)
            return self._option(line, THREE_STATE, "mixed_check")
        return self._option(line, CHECK_BOX, "check")

    def make_radio(self, line):
        return self._option(line, RADIO, "radio")

    def make_canvas(self, line):
        line.add_defaults(notify=True)
        style = OWNER_DRAWN | (TAB_STOP if line.take("tab", False) else 0)
        return self._control(line, "QVBUTTON", style, "action", width=60, height=40, wide=True, tall=True)

    def make_canvases(self, line):
        """One field over a grid of canvases with consecutive ids, through which the arrow keys move."""
        line.add_defaults(notify=True)
        cells = [self._control(line, "QVBUTTON", OWNER_DRAWN | TAB_STOP, "check")]
        while len(cells) < cells[0].field.count:
            cell = self._add(Control("QVBUTTON", OWNER_DRAWN, width=cells[0].width, height=cells[0].height))
            cell.style &= ~GROUP
            cell.follows = cells[-1]
            cells.append(cell)
        columns = line.take("columns")
        return Column([Row(cells[first : first + columns], 0) for first in range(0, len(cells), columns)], 0)

    # Statics

    def make_label(self, line):
        text, style = line.text or "", line.take_bits(LABEL_STYLES)
        is_framed = style & (LABEL_STYLES["sunken"] | LABEL_STYLES["panel"] | BORDER)
        lines = line.take("lines", geometry.wrapped_lines(text, line.take("width", math.inf)))
        height = lines * TEXT_HEIGHT + (lines > 1) + (LINE_HEIGHT - TEXT_HEIGHT if is_framed else 0)
        # A named label is given its text by the program, so it takes all the room there is.
        room = dict(width=text_width(text) + (4 if is_framed else 0), height=height, wide=bool(line.name or style))
        return self._control(line, "QVSTATIC", style, "static", text, **room)

    def make_rule(self, line):
        return self._control(line, "QVSTATIC", ETCHED_FRAME, "static", height=1, wide=True)

    def make_image(self, line):
        return self._control(line, "QVSTATIC", STRIP_IMAGE, "static", line.text or "", width=22, height=20)

    # Edits

    def make_edit(self, line):
        label, lines = self._label_for(line), line.take("lines", 1)
        style = BORDER | TAB_STOP | line.take_bits(EDIT_STYLES)
        style |= SEVERAL_LINES | VERTICAL_SCROLL if lines > 1 else SCROLLS_SIDEWAYS
        room = dict(width=90, height=LINE_HEIGHT + (lines - 1) * TEXT_HEIGHT, wide=True)
        return self._labelled(line, label, self._control(line, "QVEDIT", style, "text", **room), lines > 1)

    def _number(self, line):
        label, has_spin = self._label_for(line), line.take("spin", False)
        field_type = f"{line.kind}_spin" if has_spin else line.kind
        room = dict(width=NUMBER_WIDTHS[line.kind], height=LINE_HEIGHT)
        element = self._control(line, "QVEDIT", BORDER | TAB_STOP | SCROLLS_SIDEWAYS, field_type, **room)
        if has_spin:
            spin = self._add(Control("QVSPIN", 0, width=SPIN_WIDTH, height=LINE_HEIGHT))
            spin.follows = element
            element = Row([element, spin], 0)
        return self._labelled(line, label, element)

    make_integer = make_decimal = make_measure = _number

    # Lists

    def make_list(self, line):
        label, style = self._label_for(line), line.take_bits(LIST_STYLES)
        is_multiple = any(word in line for word in ("multiple", "extended", "check_marks"))
        field_type = "multi_list" if is_multiple else f"{line.take('of', 'text')}_list"
        room = dict(width=90, height=line.take("rows", 6) * TEXT_HEIGHT + 3, wide=True, tall=True)
        style |= BORDER | VERTICAL_SCROLL | TAB_STOP | ANY_HEIGHT
        return self._labelled(line, label, self._control(line, "QVLISTBOX", style, field_type, **room), above=True)

    def make_tree(self, line):
        line.add_defaults(type="tree", owner_drawn=True)
        return self.make_list(line)

    def make_combo(self, line, style=COMBO_WITH_EDIT):
        label, entries = self._label_for(line), line.take("of", "text")
        style |= TAB_STOP | line.take_bits(COMBO_STYLES)
        texts = [item for item in line.take_list("items") if isinstance(item, str)]
        width = max(map(text_width, texts), default=NUMBER_WIDTHS.get(entries, 70) - 6) + 20
        room = dict(width=width, height=LINE_HEIGHT, wide=entries == "text")
        if "simple" in line:
            room.update(height=LINE_HEIGHT + line.take("rows", 6) * TEXT_HEIGHT + 4, tall=True)
        control = self._control(line, "QVCOMBOBOX", style, f"{entries}_combo", **room)
        control.hidden_height = 0 if "simple" in line else DROP_DOWN_ROWS * TEXT_HEIGHT + 2
        return self._labelled(line, label, control, above="simple" in line)

    def make_choice(self, line):
        return self.make_combo(line, COMBO_WITHOUT_EDIT)

    def make_colour(self, line):
        line.add_defaults(flags=COLOUR_LIST, owner_drawn=True)
        return self.make_choice(line)

    # The rest

    def make_tabs(self, line):
        pages = [self._dialog.sibling(name) for name in line.take_list("pages")]
        strip = self._control(line, "QVITEMLIST", TAB_LOOK | TAB_STOP, "tab_pages")
        strip.is_frame = strip.wide = strip.tall = True
        strip.field.pages, strip.field.count = pages, len(pages)
        strip.width = sum(text_width(page.title) + 14 for page in pages)
        size = dict(width=max(page.root.width for page in pages), height=max(page.root.height for page in pages))
        pane = self._add(Control("QVMINI", TAB_STOP, wide=True, tall=True, **size))
        pane.follows, pane.reserved_ids = strip, len(pages)
        for page in pages:
            page.pane = pane
        if line.take("flat", False):
            self.fields += [field for page in pages for field in page.give_up_fields()]
        return Stack([strip, Frame(pane, TAB_INSETS)])

    def make_control(self, line):
        style = TAB_STOP if line.take("tab", False) else 0
        room = dict(width=20, height=LINE_HEIGHT, wide=True)
        return self._control(line, line.take("class"), style, "action", line.text or "", **room)

    def make_field(self, line):
        field = self._field(line, "static")
        field.id = line.take("id", field.id)
