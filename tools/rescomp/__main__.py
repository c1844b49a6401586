"""
rescomp build <resources> <folder for generated sources> <program folder>
rescomp sheet <picture.png> <file.art>...
"""

import sys
from pathlib import Path

from .art import add_art, contact_sheet
from .compiler import compile_resources
from .project import Project, Source
from .source import SourceError


def write_sheet(picture, *files):
    drawings = [add_art(Source(Project(), path, False), path.read_text()) for path in files]
    contact_sheet([drawing for file in drawings for drawing in file.items()]).save(picture)


COMMANDS = {"build": compile_resources, "sheet": write_sheet}

if __name__ == "__main__":
    if len(sys.argv) < 3 or sys.argv[1] not in COMMANDS:
        sys.exit(__doc__)
    try:
        COMMANDS[sys.argv[1]](*map(Path, sys.argv[2:]))
    except SourceError as error:
        sys.exit(f"error: {error}")
