"""Dialogs: one description gives the layout, the field table and the names of both."""

import struct
from functools import cached_property
from itertools import combinations

from .controls import LayoutBuilder
from .fields import DIALOG_HELP, FLAGS, assign_positions, table_record
from .geometry import MARGIN, Box, Frame
from .project import RecordType
from .source import Keys, Line, SourceError, check_mnemonics, inside, parse_outline, terminated

WINDOW_STYLE = 0x80C80000  # a popup with a caption and a system menu
PAGE_STYLE = 0x40000000
NO_ID = 0xFFFF
FIRST_FREE_ID = 200
MOST_CONTROLS = 255
LONGEST_TEXT = 127


class Dialog:
    def __init__(self, source, name, values, siblings):
        self.source, self.project, self.name, self._siblings = source, source.project, name, siblings
        self._keys = keys = Keys(values)
        self.id = keys.take("id")
        self.title = keys.take("title", "")
        self.help = keys.take("help", None)
        self.lazy = keys.take("lazy", False)
        self.pane = None  # set when it is the page of a tabbed dialog
        self._has_table = keys.take("table", "like" not in keys)
        self._builder = LayoutBuilder(self)

    def sibling(self, name):
        if name not in self._siblings:
            raise SourceError(f"there is no dialog {name}")
        return self._siblings[name]

    @property
    def layout_text(self):
        return self.sibling(self._keys.take("like")).layout_text if "like" in self._keys else self._keys.take("layout")

    @cached_property
    def root(self):
        outline = parse_outline(self.layout_text, "column")
        content = self._builder.build(outline)
        has_help = any(field.type_name == "action" and field.flags & DIALOG_HELP for field in self._builder.fields)
        if self.help is not None and not has_help:
            self._builder.build(Line(f"field Help type=action flags={DIALOG_HELP} value={self.help}"))
        root = Frame(content, (self._keys.take("margin", MARGIN),) * 4, *self._keys.take("size", [0, 0]))
        root.wide = root.tall = True
        return root

    def give_up_fields(self):
        """For a page whose fields stand in the table of its dialog."""
        self._has_table = False
        fields, self._builder.fields = self._builder.fields, []
        return fields

    def arrange(self):
        room = self.pane.box if self.pane else self.root
        self.root.place(0, 0, room.width, room.height)

    def emit(self):
        self._assign_ids()
        self._check_controls()
        table = assign_positions(self._builder.fields)
        self.source.module.add_record(RecordType.LAYOUT, self.id, self._layout_record())
        if self._has_table:
            self.source.module.add_record(RecordType.FIELDS, self.id, table_record(table))
        self._declare_names(table)
        self._keys.finish()

    def _assign_ids(self):
        controls = self._builder.controls
        used = {}

        def claim(control):
            for number in range(control.id, control.id + control.reserved_ids):
                if other := used.get(number):
                    raise SourceError(f"duplicate id {number}: {_describe(other)} and {_describe(control)}")
                used[number] = control
            if control.field:
                control.field.id = control.id
            for follower in controls:
                if follower.follows is control:
                    if follower.id not in (None, control.id + 1):
                        raise SourceError(f"{_describe(follower)} must have the id {control.id + 1}")
                    follower.id = control.id + 1
                    claim(follower)

        leaders = [control for control in controls if not control.follows]
        for control in [control for control in leaders if control.id is not None]:
            claim(control)
        for control in leaders:
            if control.id is None and (control.name or control.field):
                control.id = max(FIRST_FREE_ID, max(used, default=0) + 1)
                claim(control)

    def _check_controls(self):
        controls = self._builder.controls
        if len(controls) > MOST_CONTROLS:
            raise SourceError(f"more than {MOST_CONTROLS} controls")
        for control in controls:
            if len(control.text) > LONGEST_TEXT:
                raise SourceError(f"{_describe(control)} has more than {LONGEST_TEXT} characters")
            if not self.root.box.contains(control.box):
                raise SourceError(f"{_describe(control)} lies outside the dialog")
        for first, second in combinations(controls, 2):
            if not _are_alternatives(first, second):
                check_mnemonics([first.text, second.text])
                if first.box.overlaps(second.box) and not (first.is_frame and first.box.contains(second.box)):
                    raise SourceError(f"{_describe(first)} and {_describe(second)} overlap")

    def _initial_box(self):
        """An expanding dialog starts without its expansion; the button that shows it knows the full size."""
        full, expansion = self.root.box, self._builder.expansion
        if not expansion:
            return full
        for field in self._builder.fields:
            if field.type_name == "action" and field.flags & FLAGS["expand"]:
                field.stride, field.aux2 = full.width, full.height
        return Box(0, 0, full.width, expansion.box.y)

    def _layout_record(self):
        controls, box = self._builder.controls, self._initial_box()
        style = self._keys.take("style", PAGE_STYLE if self.pane else WINDOW_STYLE)
        record = struct.pack("<IBx4h", style, len(controls), 0, 0, box.width, box.height)
        record += terminated("") + terminated("") + terminated(self.title)
        for control in controls:
            box, number = control.box, NO_ID if control.id is None else control.id
            record += struct.pack("<4h", box.x, box.y, box.width, box.height + control.hidden_height)
            record += struct.pack("<HI", number, control.style)
            record += terminated(control.window_class) + terminated(control.text) + b"\0"
        return record

    def _declare_names(self, table):
        self.source.declare(self.name, "Dialog", self.id)
        for position, field in enumerate(table):
            if field:
                self.source.declare(self.name, field.name, position)
        ids = {field.name: field.id for field in table if field}
        ids.update({control.name: control.id for control in self._builder.controls if control.name})
        for name, number in ids.items():
            self.source.declare(f"{self.name}::id", name, number)


def _describe(control):
    return control.name or repr(control.text or control.window_class)


def _are_alternatives(first, second):
    chosen = dict(first.layers)
    return any(chosen.get(stack, layer) != layer for stack, layer in second.layers)


def add_dialogs(definitions):
    """`definitions` holds (source, name, table) of every dialog, since tab pages may come from other files."""
    dialogs = {}
    for source, name, values in definitions:
        with inside(f"{source.path}: {name}"):
            if name in dialogs:
                raise SourceError(f"the name is also used in {dialogs[name].source.path}")
            dialogs[name] = Dialog(source, name, values, dialogs)

    def each(action, chosen):
        for dialog in chosen:
            with inside(f"{dialog.source.path}: {dialog.name}"):
                action(dialog)

    each(lambda dialog: dialog.root, dialogs.values())
    # A page is as large as the pane that its dialog gives it.
    each(Dialog.arrange, sorted(dialogs.values(), key=lambda dialog: dialog.pane is not None))
    # Pages come first here, since a dialog may hold the fields of their controls.
    each(Dialog.emit, sorted(dialogs.values(), key=lambda dialog: dialog.pane is None))
