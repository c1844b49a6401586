"""A file of the program's own kind that cannot be read is refused in words, however the user opens it."""

import struct

from support.walking import settle
from workshop.driver import wait_until
from workshop.samples import install_sample
from workshop.wine import windows_path

VERSION_BLOCK = 12
DIRECTORY = 18
ENTRY_SIZE = 8
DESIGN_TYPE = 18
BODY_HEADER = 10
PAGES_RECORD = 11


def put(data, offset, form, value):
    struct.pack_into("<" + form, data, offset, value)


def section_offset(data, index):
    return struct.unpack_from("<I", data, DIRECTORY + index * ENTRY_SIZE + 4)[0]


def body(data):
    return section_offset(data, 0)


def body_entry(data, record):
    """Where the body's directory lists the record: its type, its count and its place."""
    start = body(data)
    (count,) = struct.unpack_from("<H", data, start + 8)
    entries = (start + BODY_HEADER + index * ENTRY_SIZE for index in range(count))
    return next(entry for entry in entries if struct.unpack_from("<H", data, entry)[0] == record)


def with_template_named(data, name):
    """The template name opens the layout section, which is the last of the file, so it may change its length."""
    layout = section_offset(data, 1)
    (length,) = struct.unpack_from("<H", data, layout)
    stored = name.encode() + b"\0"
    return data[:layout] + struct.pack("<H", len(stored)) + stored + data[layout + 2 + length :]


def damaged(data, damage):
    data = bytearray(data)
    damage(data)
    return bytes(data)


# Each beside the damage it carries. The first says what a design cut off says, and the others must say the same.
DESIGN_DAMAGE = {
    "cut off": lambda design: design[: len(design) // 2],
    "no header size": lambda design: damaged(design, lambda d: put(d, 4, "H", 0)),
    "layout version 0": lambda design: damaged(design, lambda d: put(d, VERSION_BLOCK + 2, "H", 0)),
    "body at 0": lambda design: damaged(design, lambda d: put(d, DIRECTORY + 4, "I", 0)),
    "wrong body magic": lambda design: damaged(design, lambda d: put(d, body(d), "I", 0x12345678)),
    "body version 99": lambda design: damaged(design, lambda d: put(d, body(d) + 4, "H", 99)),
    "template CON": lambda design: with_template_named(design, "CON"),
    # A port's name was read as the port, which never answered.
    "template COM1": lambda design: with_template_named(design, "COM1.LBT"),
    "template LPT1": lambda design: with_template_named(design, "LPT1.LBT"),
    "template AUX": lambda design: with_template_named(design, "aux.lbt"),
    # Counts that no file of this size could hold were taken for a want of memory.
    "32768 pages": lambda design: damaged(design, lambda d: put(d, body_entry(d, PAGES_RECORD) + 2, "H", 0x8000)),
    "65535 pages": lambda design: damaged(design, lambda d: put(d, body_entry(d, PAGES_RECORD) + 2, "H", 0xFFFF)),
}


def damaged_files(program):
    folder = program.folder
    design = install_sample(program.sandbox.rig.prefix, program.sandbox.preset, folder).read_bytes()
    files = []
    for number, (name, damage) in enumerate(DESIGN_DAMAGE.items()):
        path = folder / f"damaged{number}.lbn"
        path.write_bytes(damage(design))
        files.append((name, path))

    sound_database = (folder / "TEMPLATE" / "ADDRESS.qvt").read_bytes()
    for name, offset, value in (("says design", 6, DESIGN_TYPE), ("version 2", 10, 2)):
        path = folder / f"{name.replace(' ', '-')}.qvd"
        path.write_bytes(damaged(sound_database, lambda d: put(d, offset, "H", value)))
        files.append((f"a database whose header {name}", path))
    return files


def steady_picture(program, window):
    def steady():
        pictures = [program.screenshot(window) for _ in range(3)]
        return all(picture == pictures[0] for picture in pictures) and pictures[0]

    return wait_until(steady, "a steady picture of the message")


class Messages:
    """What each file made the program say, judged against what it says of the first, a design cut off."""

    def __init__(self, program, way):
        self.program = program
        self.way = way
        self.first = None
        self.said = {}

    def note(self, name, done=None):
        """Waits for an error message, and answers it, or for `done`, which comes only after the file was read."""
        found = wait_until(lambda: self.program.driver.find("QVDIALOG", "Error") or done(), name)
        if found is True:
            self.said[name] = "nothing"
            return
        dialog = found[0]
        self.program.wait_for_keyboard(dialog)
        picture = steady_picture(self.program, dialog)
        self.program.keep_screenshot(f"damaged-{self.way}-{name}", dialog)
        self.first = self.first or picture
        self.said[name] = "Error reading file" if picture == self.first else "something else"
        self.program.press("Return")
        self.program.driver.wait_closed(dialog)


def opened_nothing(program):
    clients = {client.handle for client in program.driver.find("MDIClient")}
    return not [window for window in program.driver.windows() if window.visible and window.parent in clients]


def test_damaged_designs_say_error_reading_file_from_every_way_of_opening(program):
    program.skip_greetings()
    files = damaged_files(program)

    on_command_line = Messages(program, "command-line")
    for name, path in files:
        program.start(windows_path(path))
        on_command_line.note(name, lambda: bool(program.driver.ready_frame()))
        program.wait_ready()
        assert opened_nothing(program), name
        program.exit()

    program.start_ready()
    by_second_start = Messages(program, "second-start")
    for name, path in files:
        second = program.spawn(windows_path(path))
        by_second_start.note(name, lambda: second.poll() is not None)
        assert second.wait() == 0
        assert opened_nothing(program), name

    # A message box takes commands, so a posted one would not wait for the file to be read; but once the program has
    # taken the Return that closed the file dialog, and its windows stay, the file has been read.
    from_open_dialog = Messages(program, "open-dialog")
    for name, path in files:
        program.command("Open")
        program.answer_file_dialog("Open", windows_path(path))
        from_open_dialog.note(name, lambda: settle(program) or not program.driver.find("QVDIALOG", "Error"))
    assert opened_nothing(program)
    program.exit()

    every = {name: "Error reading file" for name, _ in files}
    assert [on_command_line.said, by_second_start.said, from_open_dialog.said] == [every] * 3
