"""templategen <folder of sources> <file that defines the program's colour list> <file that defines the user
information's keys and samples> <output folder>"""

import sys
import tomllib
from pathlib import Path

from rescomp.source import SourceError, inside

from .database import DatabaseWriter
from .sheets import Sheet
from .template import TemplateWriter
from .user_fields import UserFields

COLOUR_LIST = 2030


def _read(path):
    return tomllib.loads(path.read_text(encoding="utf-8"))


def _program_colours(path):
    [texts] = [entry["texts"] for entry in _read(path)["lists"].values() if entry["id"] == COLOUR_LIST]
    return {name: int(value, 16) for name, value in (text.split(":") for text in texts)}


def generate(sources, colour_file, strings_file, output):
    looks, colours, fields = (
        _read(sources / "looks.toml"),
        _program_colours(colour_file),
        UserFields(_read(strings_file)),
    )
    uses = {path.stem: _read(path) for path in sources.glob("uses/*.toml")}
    output.mkdir(parents=True, exist_ok=True)
    for code, source in _read(sources / "sheets.toml").items():
        with inside(f"sheet {code}"):
            writer = TemplateWriter(Sheet(code, source, looks, uses), looks, colours, fields)
            (output / writer.named("file_name")).write_bytes(writer.contents())
    for path in sources.glob("databases/*.toml"):
        with inside(path.name):
            (output / f"{path.stem.upper()}.qvt").write_bytes(DatabaseWriter(_read(path), colours).contents())


if __name__ == "__main__":
    try:
        generate(*map(Path, sys.argv[1:]))
    except SourceError as error:
        sys.exit(f"error: {error}")
