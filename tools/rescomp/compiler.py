"""Reads all sources, and writes what is made of them."""

import hashlib
import re
import struct
import tomllib

from . import art, menus, simple
from .dialogs import add_dialogs
from .project import Project, Source
from .source import Keys, SourceError, inside

SHARED_AREA = "shared_resources"
SHARED_MARK = re.compile(r'^module = "shared"$', re.MULTILINE)


def _with_keys(add):
    def add_checked(source, name, values):
        keys = Keys(values)
        add(source, name, keys)
        keys.finish()

    return add_checked


# In the order in which they are read: a section may use the names of those before it.
SECTIONS = {
    "constants": simple.add_constants,
    "strings": simple.add_string,
    "commands": simple.add_command,
    "lists": _with_keys(simple.add_string_list),
    "arrays": _with_keys(simple.add_array),
    "data": _with_keys(simple.add_data),
    "pictures": _with_keys(simple.add_picture),
    "picture_files": simple.add_picture_file,
    "logos": simple.add_logos,
    "tips": simple.add_tips,
    "menus": _with_keys(menus.add_menu),
    "accelerators": _with_keys(menus.add_accelerators),
    "strips": _with_keys(menus.add_strip),
}


def sources(project, folder, pattern):
    for path in sorted(folder.glob(f"*/{pattern}")):
        text = path.read_text(encoding="utf-8")
        yield Source(project, path, path.parent.name == SHARED_AREA or bool(SHARED_MARK.search(text))), text


def _parsed(source, text):
    with inside(source.path):
        try:
            tables = tomllib.loads(text)
        except tomllib.TOMLDecodeError as error:
            raise SourceError(error) from None
        if unknown := tables.keys() - SECTIONS.keys() - {"dialogs", "module"}:
            raise SourceError(f"unknown key {', '.join(unknown)}")
    return source, tables


def read_project(folder):
    project = Project()
    for source, text in sources(project, folder, "*.art"):
        with inside(source.path):
            art.add_art(source, text)
    for source, text in sources(project, folder, "*.rc"):
        source.module.script.append(text)
    files = [_parsed(source, text) for source, text in sources(project, folder, "*.toml")]

    def definitions(section):
        return [(source, name, value) for source, tables in files for name, value in tables.get(section, {}).items()]

    for section, add in SECTIONS.items():
        for source, name, value in definitions(section):
            with inside(f"{source.path}: {name}"):
                try:
                    add(source, name, value)
                except (TypeError, ValueError, struct.error) as error:
                    raise SourceError(f"a value has the wrong form ({error})") from None
    add_dialogs(definitions("dialogs"))
    for module in (project.own, project.shared):
        art.add_image_strips(module)
    return project


def _write(path, contents):
    """Leaves an unchanged file alone, so that nothing is rebuilt for it."""
    if not path.exists() or path.read_bytes() != contents:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(contents)


def _script(module):
    # The build only watches the script, so it has to change with the files that it names.
    digest = hashlib.sha256(b"".join(module.files.values())).hexdigest()
    lines = [f"// Made by the resource compiler: {digest}", "#include <winresrc.h>", "#pragma code_page(1252)"]
    lines += ["LANGUAGE LANG_ENGLISH, SUBLANG_ENGLISH_US", *module.script]
    if module.strings:
        strings = [f"  {number} {menus.quoted(text)}" for number, text in sorted(module.strings.items())]
        lines += ["STRINGTABLE", "BEGIN", *strings, "END"]
    return "\n".join(lines) + "\n"


def compile_resources(folder, generated, program):
    project = read_project(folder)
    for area in folder.iterdir():
        _write(generated / "res" / f"{area.name}.h", project.header(area.name).encode())
    for module in (project.own, project.shared):
        for name, contents in module.files.items():
            _write(generated / "data" / name, contents)
        _write(generated / f"{module.name}.rc", _script(module).encode("cp1252"))
        _write(program / module.resource_file, module.resource_file_bytes())
    for name, contents in project.program_files.items():
        _write(program / name, contents)
