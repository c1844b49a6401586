"""The table that ./bench prints."""

import re

FIGURE = re.compile(r"^FIGURE\|(.*)\|(.*)\|(.*)\|(.*)$", re.MULTILINE)

_figures = []


def report_figure(what, value, unit, target=0):
    """A figure above its target, when it has one, fails the run."""
    _figures.append((what, value, unit, target))


def record_figures(output):
    for what, value, unit, target in FIGURE.findall(output):
        report_figure(what, float(value), unit, float(target))


def _is_missed(value, target):
    return 0 < target < value


def pytest_sessionfinish(session):
    if any(_is_missed(value, target) for _, value, _, target in _figures):
        session.exitstatus = 1


def pytest_terminal_summary(terminalreporter):
    for what, value, unit, target in _figures:
        verdict = f"at most {target:g}: {'MISSED' if _is_missed(value, target) else 'met'}" if target else ""
        terminalreporter.write_line(f"{what:<72}{value:>10.2f} {unit:<6}{verdict}".rstrip())
