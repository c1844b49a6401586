"""Makes the speller's dictionary from a word list, and the language database that names it.

usage: dictionary WORD_LIST LICENCE PROGRAM_FOLDER

The user's own dictionary is not made here, so that a build never touches it: the speller starts it with the first word.
"""

import shutil
import struct
import sys
from pathlib import Path

ENCODING = "cp1252"
DICTIONARY = "qvlen1.dct"

CONTAINER_MAGIC, HEADER_SIZE, LANGUAGE_DATABASE = 0xFF005651, 12, 24
FIRST_RECORD = 9216
HAS_SPELLER = 0x0001

CODE, WINDOWS_ID, RECORD_ID, NAME = "ENU", 0x0409, 1, "English (American)"
SPELLER_VALUES = (16, 128, 128)
# The speller library, hyphenation, the user's dictionary, the thesaurus and its library. Libraries lack their ending.
FILES = ("qvspell", "", "user.dic", "", "")
DAYS = "Sunday/Sun Monday/Mon Tuesday/Tue Wednesday/Wed Thursday/Thu Friday/Fri Saturday/Sat"
MONTHS = """/ January/Jan February/Feb March/Mar April/Apr May/May June/June July/July August/Aug September/Sept
    October/Oct November/Nov December/Dec"""


def dictionary(word_list):
    """A word on each line, in the order in which the speller searches them."""
    words = [word for word in word_list.split() if word.encode(ENCODING, "ignore").decode(ENCODING) == word]
    words.sort(key=lambda word: word.lower().encode(ENCODING))
    return "".join(f"{word}\n" for word in words).encode(ENCODING)


def text(value, size):
    return value.encode(ENCODING).ljust(size, b"\0")


def calendar_names(names):
    pairs = [name.split("/") for name in names.split()]
    return b"".join(text(full, 20) + text(short, 10) for full, short in pairs)


def language_database():
    index = struct.pack("<IHH4xH2x", CONTAINER_MAGIC, HEADER_SIZE, LANGUAGE_DATABASE, 1)
    index += struct.pack("<2H", WINDOWS_ID, HAS_SPELLER) + text(NAME, 40) + text(CODE, 40)
    index += struct.pack("<I2xH", FIRST_RECORD, RECORD_ID)

    record = text(CODE, 40) + struct.pack("<2H2xH", WINDOWS_ID, HAS_SPELLER, RECORD_ID) + text(NAME, 40)
    record += text(DICTIONARY, 20) + struct.pack("<3H", *SPELLER_VALUES)
    record += b"".join(text(name, 20) for name in FILES) + bytes(120)
    return index.ljust(FIRST_RECORD, b"\0") + record + calendar_names(DAYS) + calendar_names(MONTHS)


def build(word_list, licence, folder):
    folder.mkdir(parents=True, exist_ok=True)
    (folder / DICTIONARY).write_bytes(dictionary(word_list.read_text(encoding="utf-8")))
    shutil.copyfile(licence, folder / f"{Path(DICTIONARY).stem}-licence.txt")
    (folder / "lang.db1").write_bytes(language_database())


if __name__ == "__main__":
    build(*map(Path, sys.argv[1:]))
