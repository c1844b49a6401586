"""The ids of the program's resources by their names: `names.cmd.Exit`, `names.tip_dialog.id.NextTip`."""

import re
from functools import cache
from types import SimpleNamespace

from workshop.build import BUILD

NAMESPACE = re.compile(r"^namespace ([\w:]+) \{(.*?)^\}", re.MULTILINE | re.DOTALL)
CONSTANT = re.compile(r"(\w+) = (-?\d+);")


@cache
def resource_names(preset):
    """Read from the id headers that the resource compiler wrote for a build."""
    root = SimpleNamespace()
    for header in (BUILD / preset / "generated" / "res").glob("*.h"):
        for path, body in NAMESPACE.findall(header.read_text()):
            scope = root
            for part in path.split("::"):
                scope = vars(scope).setdefault(part, SimpleNamespace())
            vars(scope).update((name, int(number)) for name, number in CONSTANT.findall(body))
    return root
