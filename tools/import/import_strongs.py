#!/usr/bin/python3
"""Import Strong's Greek and Hebrew dictionaries into resources/data.

Reads the SWORD modules StrongsGreek and StrongsHebrew (zLD) straight from
their files: diatheke finds the wrong entry for an unpadded key and prints
the Hebrew module as Latin-1, since its .conf has no Encoding line. Writes
one plain-text line per entry and fails unless every entry splits into its
fields.
"""

import argparse
import collections
import os
import re
import struct
import sys
import zlib

import import_text as imp

DICT_MAGIC = "VERIDANE-STRONGS 1"
DICT_FILE = "strongs.dict"

Dictionary = collections.namedtuple("Dictionary",
                                    "letter module entries")
DICTIONARIES = [Dictionary("G", "StrongsGreek", 5624),
                Dictionary("H", "StrongsHebrew", 8674)]

ELEMENT = r"<%s\b(?=[^>]*%s)[^>]*>(.*?)</%s>"
# The headword in its script is the first <orth> without a type; the
# Greek module follows it with a Beta Code form ("writing").
HEADWORD = re.compile(r"<orth>(.*?)</orth>", re.DOTALL)
TRANSLITERATION = re.compile(ELEMENT % ("orth", 'type="trans"', "orth"),
                             re.DOTALL)
PRONUNCIATION = re.compile(r"<pron\b[^>]*>(.*?)</pron>", re.DOTALL)
# Forms of other words quoted in the etymology: their script stays, their
# Beta Code and transliteration go.
QUOTED_FORM = re.compile(r'<orth\b[^>]*type="(?:writing|trans)"[^>]*>.*?'
                         r'</orth>', re.DOTALL)
TAGS = re.compile(r"<(/?)([A-Za-z]+)\b[^>]*?/?>")
# Where the KJV's renderings begin: the Greek module writes ":--", the
# Hebrew ": -". A few Hebrew entries repeat the last clause, so the last
# marker counts.
GREEK_RENDERINGS = re.compile(r"\s*--\s*")
HEBREW_RENDERINGS = re.compile(r":\s+-\s+")
# The Hebrew module turned each comma after a word into braces round it:
# "{chief} (fore-) father ({[-less]}) X {patrimony} principal".
BRACED = re.compile(r"\{([^{}]*)\}")
# It also writes the sin's ś as a Greek ώ ("yiώrâ'êl").
SIN = ("\u03ce", "\u015b")
# A quoted form taken out leaves a blank before the punctuation after it.
BLANK_BEFORE_PUNCTUATION = re.compile(r" +(?=[,;:.)\]])")


class ImportFailure(Exception):
    pass


def fail(message):
    raise ImportFailure(message)


def module_folder(module, sword_path):
    conf = imp.module_conf(module, sword_path)
    if conf is None:
        fail("SWORD module %s is not installed" % module)
    settings = {}
    with open(conf, encoding="utf-8") as source:
        for line in source:
            if "=" in line:
                key, value = line.split("=", 1)
                settings.setdefault(key.strip(), value.strip())
    if settings.get("ModDrv") != "zLD":
        fail("%s: expected ModDrv=zLD, found %s"
             % (module, settings.get("ModDrv")))
    path = settings["DataPath"]
    return os.path.normpath(os.path.join(sword_path, os.path.dirname(path))
                            ), os.path.basename(path), settings


def read_zld(folder, name):
    """[(key, entry text)] in the index's order.

    zLD: .idx holds (offset, size) into .dat for each key; .dat holds
    "KEY\\r\\n" and the (block, entry) the text is in; .zdx holds (offset,
    size) into .zdt for each zlib block; a block starts with its entry
    count and (offset, size) per entry. Every number is 32-bit little
    endian.
    """
    def load(suffix):
        with open(os.path.join(folder, name + suffix), "rb") as source:
            return source.read()
    idx, dat, zdx, zdt = (load(s) for s in (".idx", ".dat", ".zdx", ".zdt"))
    blocks = {}

    def block(number):
        if number not in blocks:
            offset, size = struct.unpack_from("<II", zdx, 8 * number)
            data = zlib.decompress(zdt[offset:offset + size])
            count = struct.unpack_from("<I", data)[0]
            blocks[number] = [data[start:start + length] for start, length in
                              (struct.unpack_from("<II", data, 4 + 8 * i)
                               for i in range(count))]
        return blocks[number]

    entries = []
    for n in range(len(idx) // 8):
        offset, size = struct.unpack_from("<II", idx, 8 * n)
        key, rest = dat[offset:offset + size].split(b"\n", 1)
        number, entry = struct.unpack_from("<II", rest)
        text = block(number)[entry].rstrip(b"\0").decode("utf-8")
        entries.append((key.rstrip(b"\r").decode("ascii"), text))
    return entries


def plain(markup):
    text = TAGS.sub(lambda m: " " if m.group(2) == "lb" else "", markup)
    text = text.replace("&lt;", "<").replace("&gt;", ">").replace(
        "&quot;", '"').replace("&amp;", "&")
    return " ".join(text.split())


def unbraced(text):
    return BRACED.sub(r"\1,", text).replace(",)", "),").replace(SIN[0],
                                                                 SIN[1])


def first(pattern, entry):
    """The plain text of the pattern's first match and where it ends;
    ("", 0) without one (an entry "Not Used" has only a definition)."""
    match = pattern.search(entry)
    if not match:
        return "", 0
    return plain(match.group(1)), match.end()


def split_entry(letter, key, entry):
    """(word, transliteration, pronunciation, definition, renderings).

    The definition is what follows the pronunciation up to the KJV's
    renderings; the renderings keep what the module adds after them
    ("Compare G5368.").
    """
    word, after_word = first(HEADWORD, entry)
    transliteration, after_transliteration = first(TRANSLITERATION, entry)
    pronunciation, end = first(PRONUNCIATION, entry)
    end = max(end, after_word, after_transliteration)
    body = plain(QUOTED_FORM.sub("", entry[end:]))
    if not body or (word and not (transliteration and pronunciation)):
        fail("%s%s: cannot split %r" % (letter, key, entry))
    marker = GREEK_RENDERINGS if letter == "G" else HEBREW_RENDERINGS
    found = list(marker.finditer(body))
    if found:
        definition = body[:found[-1 if letter == "H" else 0].start()]
        renderings = body[found[-1 if letter == "H" else 0].end():]
    else:
        definition, renderings = body, ""
    definition = definition.rstrip(" :;,")
    if letter == "H":
        transliteration, pronunciation, definition, renderings = (
            unbraced(field) for field in (transliteration, pronunciation,
                                          definition, renderings))
    definition, renderings = (BLANK_BEFORE_PUNCTUATION.sub("", field)
                              for field in (definition, renderings))
    fields = (word, transliteration, pronunciation, definition, renderings)
    return tuple(" ".join(field.split()) for field in fields)


def read_dictionary(dictionary, sword_path, stats):
    """{number: fields} for one module; fails unless it has exactly the
    keys 1 to its expected count."""
    folder, name, settings = module_folder(dictionary.module, sword_path)
    entries = {}
    for key, text in read_zld(folder, name):
        if not re.fullmatch(r"[0-9]{5}", key):
            fail("%s: unexpected key %r" % (dictionary.module, key))
        number = int(key)
        if number in entries:
            # The Hebrew module has 02200 twice, both the same: keep the
            # first. Different texts would need a choice, so stop.
            if entries[number][0] != text:
                fail("%s: %s twice, with different texts"
                     % (dictionary.module, key))
            stats["%s duplicate entries dropped" % dictionary.letter] += 1
            stats.setdefault("duplicates", []).append(dictionary.letter + key)
            continue
        entries[number] = (text, split_entry(dictionary.letter, key, text))
        if not entries[number][1][4]:
            stats["%s entries without the KJV's renderings"
                  % dictionary.letter] += 1
        if not entries[number][1][0]:
            stats["%s entries without a word (%s)" % (
                dictionary.letter, entries[number][1][3])] += 1
    if sorted(entries) != list(range(1, dictionary.entries + 1)):
        fail("%s: %d entries, expected %d numbered from 1"
             % (dictionary.module, len(entries), dictionary.entries))
    return {number: fields for number, (_, fields) in entries.items()}, \
        settings.get("Version", "unknown")


def used_numbers(data_dir):
    """{number: [text keys]} of the numbers the committed .words use."""
    used = collections.defaultdict(set)
    for key in imp.WORD_TEXTS:
        path = os.path.join(data_dir, imp.words_file(imp.TEXTS[key]))
        with open(path, encoding="utf-8") as source:
            for line in source:
                for field in line.rstrip("\n").split("\t")[3:]:
                    for number in field.split(":", 1)[1].split():
                        used[number].add(key)
    return used


def missing_numbers(dictionaries, used):
    """The numbers used by the texts that have no entry, sorted."""
    return sorted((number for number in used
                   if int(number[1:]) not in dictionaries[number[0]]),
                  key=lambda n: (n[0], int(n[1:])))


def dict_lines(dictionaries, versions, missing):
    yield DICT_MAGIC
    for d in DICTIONARIES:
        yield "# %s: from the SWORD module %s version %s" % (
            d.letter, d.module, versions[d.letter])
    yield ("# number, word, transliteration, pronunciation, definition, "
           "the KJV's renderings; written by tools/import/import_strongs.py")
    yield "# used by the texts without an entry: %s" % (
        " ".join(missing) or "none")
    for d in DICTIONARIES:
        entries = dictionaries[d.letter]
        for number in sorted(entries):
            yield "\t".join(["%s%d" % (d.letter, number)]
                            + [imp.escape_field(f) for f in entries[number]])


def dict_bytes(dictionaries, versions, missing):
    return "".join(line + "\n" for line in dict_lines(
        dictionaries, versions, missing)).encode("utf-8")


def import_dictionaries(sword_path=imp.SWORD_PATH, data_dir=imp.DATA_DIR):
    stats, dictionaries, versions = collections.Counter(), {}, {}
    for d in DICTIONARIES:
        dictionaries[d.letter], versions[d.letter] = read_dictionary(
            d, sword_path, stats)
    used = used_numbers(data_dir)
    return dictionaries, versions, missing_numbers(dictionaries, used), \
        used, stats


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sword-path", default=imp.SWORD_PATH)
    parser.add_argument("--output", help="default: resources/data/%s"
                        % DICT_FILE)
    args = parser.parse_args()
    try:
        dictionaries, versions, missing, used, stats = import_dictionaries(
            args.sword_path)
    except (ImportFailure, OSError) as error:
        print("import_strongs: %s" % error, file=sys.stderr)
        return 1
    data = dict_bytes(dictionaries, versions, missing)
    imp.write_file(data, args.output or os.path.join(imp.DATA_DIR,
                                                     DICT_FILE))
    for d in DICTIONARIES:
        print("%s: %s version %s, %d entries" % (
            d.letter, d.module, versions[d.letter],
            len(dictionaries[d.letter])))
    for key in sorted(k for k in stats if k != "duplicates"):
        print("%s: %d" % (key, stats[key]))
    print("duplicates dropped: %s" % " ".join(stats.get("duplicates", [])))
    print("numbers the texts use: %d" % len(used))
    print("used without an entry: %s" % (", ".join(
        "%s (%s)" % (n, " ".join(sorted(used[n]))) for n in missing)
        or "none"))
    print("wrote %d bytes" % len(data))
    return 0


if __name__ == "__main__":
    sys.exit(main())
