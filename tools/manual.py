"""Makes the manual: a web page for each Markdown file, a page of contents, and the help file that lists their topics.

usage: manual SOURCE_FOLDER RESOURCES_FOLDER HELP_FILE

A page begins with its title, and names the topics that it answers in a comment:

    # Printing
    <!-- topics: Print print_dialog 2022 -->

A topic is a help context: its number, or the name of a command, of a help_context constant, or of a dialog.
"""

import html
import re
import shutil
import sys
import tomllib
from pathlib import Path

import markdown

FOLDER = "manual"
PICTURES = "pictures"  # beside the pages, which show them as pictures/NAME.png
CONTENTS = "index"
NAMED_TOPICS = ("contents", "using-help")
PAGE = """<!DOCTYPE html>
<html lang="en">
<meta charset="utf-8">
<title>{title} - Plumtag Help</title>
<style>
body {{ max-width: 44em; margin: 2em auto; padding: 0 1em; font: 16px/1.5 sans-serif; color: #222 }}
h1, h2, a {{ color: #6b2a66 }}
table {{ border-collapse: collapse }}
td, th {{ padding: .25em .75em; border-bottom: 1px solid #ddd; text-align: left; vertical-align: top }}
</style>
<nav><a href="index.html">Contents</a></nav>
{body}
</html>
"""


class ManualError(Exception):
    pass


def context_names(resources):
    names = {}
    for path in sorted(resources.glob("*/*.toml")):
        source = tomllib.loads(path.read_text())
        names |= {
            name: value[0] if isinstance(value, list) else value for name, value in source.get("commands", {}).items()
        }
        names |= source.get("constants", {}).get("help_context", {})
        names |= {name: dialog["help"] for name, dialog in source.get("dialogs", {}).items() if "help" in dialog}
    return names


def topics_of(path, text, names):
    for word in " ".join(re.findall(r"<!--\s*topics:(.*?)-->", text, re.DOTALL)).split():
        topic = names.get(word, word)
        topic = str(names.get(topic, topic))
        if not topic.isdigit() and topic not in NAMED_TOPICS:
            raise ManualError(f"{path}: unknown topic {word}")
        yield topic


def title_of(path, text):
    if not (heading := re.search(r"^# (.+)$", text, re.MULTILINE)):
        raise ManualError(f"{path}: no title")
    return heading[1]


def render(title, text):
    body = markdown.markdown(text, extensions=["tables", "fenced_code"])
    return PAGE.format(title=html.escape(title), body=re.sub(r'(href="[\w-]+)\.md', r"\1.html", body))


def build(source, resources, help_file):
    names = context_names(resources)
    texts = {path: path.read_text() for path in sorted(source.glob("*.md"))}
    titles = {path: title_of(path, text) for path, text in texts.items()}
    links = sorted(f"- [{title}]({path.name})\n" for path, title in titles.items() if path.stem != CONTENTS)
    texts[source / f"{CONTENTS}.md"] += "\n" + "".join(links)

    folder = help_file.parent / FOLDER
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    if (source / PICTURES).is_dir():
        shutil.copytree(source / PICTURES, folder / PICTURES)
    pages = {}
    for path, text in texts.items():
        for picture in re.findall(rf"\]\(({PICTURES}/[^)]+)\)", text):
            if not (source / picture).is_file():
                raise ManualError(f"{path}: no picture {picture}")
        (folder / f"{path.stem}.html").write_text(render(titles[path], text))
        for topic in topics_of(path, text, names):
            if pages.setdefault(topic, path) != path:
                raise ManualError(f"{path}: topic {topic} is also in {pages[topic].name}")
    help_file.write_text("".join(f"{topic} {FOLDER}\\{path.stem}.html\n" for topic, path in pages.items()))


if __name__ == "__main__":
    try:
        build(*map(Path, sys.argv[1:]))
    except ManualError as error:
        sys.exit(str(error))
