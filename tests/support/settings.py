"""Reads and writes the program's settings file, as {section: {key: text}}: the workshop's code, which ./run uses."""

from workshop.settings import read_settings, write_settings  # noqa: F401
