#!/usr/bin/python3
"""Import the King James Version from the SWORD module engKJV2006eb.

Writes resources/data/bible.xml: verse text only, one element per line.
Reads the module with pysword; falls back to diatheke when pysword is
missing or cannot open the module. Fails loudly when the result does not
have the KJV's 66 books, 1,189 chapters and 31,102 verses.
"""

import argparse
import collections
import os
import re
import subprocess
import sys
from xml.sax.saxutils import unescape

MODULE = "engKJV2006eb"
SWORD_PATH = "/usr/share/sword"
BIBLE_NAME = "King James Version"
EXPECTED_CHAPTERS = 1189
EXPECTED_VERSES = 31102

# (OSIS id used by SWORD, name written to the XML), in canonical order.
BOOKS = [
    ("Gen", "Genesis"), ("Exod", "Exodus"), ("Lev", "Leviticus"),
    ("Num", "Numbers"), ("Deut", "Deuteronomy"), ("Josh", "Joshua"),
    ("Judg", "Judges"), ("Ruth", "Ruth"), ("1Sam", "1 Samuel"),
    ("2Sam", "2 Samuel"), ("1Kgs", "1 Kings"), ("2Kgs", "2 Kings"),
    ("1Chr", "1 Chronicles"), ("2Chr", "2 Chronicles"), ("Ezra", "Ezra"),
    ("Neh", "Nehemiah"), ("Esth", "Esther"), ("Job", "Job"),
    ("Ps", "Psalm"), ("Prov", "Proverbs"), ("Eccl", "Ecclesiastes"),
    ("Song", "Song of Solomon"), ("Isa", "Isaiah"), ("Jer", "Jeremiah"),
    ("Lam", "Lamentations"), ("Ezek", "Ezekiel"), ("Dan", "Daniel"),
    ("Hos", "Hosea"), ("Joel", "Joel"), ("Amos", "Amos"),
    ("Obad", "Obadiah"), ("Jonah", "Jonah"), ("Mic", "Micah"),
    ("Nah", "Nahum"), ("Hab", "Habakkuk"), ("Zeph", "Zephaniah"),
    ("Hag", "Haggai"), ("Zech", "Zechariah"), ("Mal", "Malachi"),
    ("Matt", "Matthew"), ("Mark", "Mark"), ("Luke", "Luke"),
    ("John", "John"), ("Acts", "Acts"), ("Rom", "Romans"),
    ("1Cor", "1 Corinthians"), ("2Cor", "2 Corinthians"),
    ("Gal", "Galatians"), ("Eph", "Ephesians"), ("Phil", "Philippians"),
    ("Col", "Colossians"), ("1Thess", "1 Thessalonians"),
    ("2Thess", "2 Thessalonians"), ("1Tim", "1 Timothy"),
    ("2Tim", "2 Timothy"), ("Titus", "Titus"), ("Phlm", "Philemon"),
    ("Heb", "Hebrews"), ("Jas", "James"), ("1Pet", "1 Peter"),
    ("2Pet", "2 Peter"), ("1John", "1 John"), ("2John", "2 John"),
    ("3John", "3 John"), ("Jude", "Jude"), ("Rev", "Revelation"),
]

# Elements dropped with everything inside them: footnotes (which carry the
# cross references) and headings, including psalm superscriptions and the
# subscriptions after the Pauline epistles.
DROP_WITH_CONTENT = ("note", "title")
# Elements whose words are verse text: Strong's-tagged words, italics
# (transChange), LORD in small caps, words of Christ, foreign words.
KEEP_CONTENT = {"w", "transChange", "divineName", "q", "seg", "foreign"}
# Empty milestones for paragraphs, poetry lines and stanzas, chapters, books.
MILESTONES = {"div", "chapter", "l", "lg", "lb", "milestone"}

TAG = re.compile(r"</?([A-Za-z]+)\b[^>]*>")
# The module keeps a few stray USFM markers (\nd for the divine name) that
# the OSIS conversion missed.
USFM_MARKER = re.compile(r"\\\+?[a-z]+[0-9]*\*?")
PILCROW = "\u00b6"


class ImportFailure(Exception):
    pass


def fail(message):
    raise ImportFailure(message)


# --- reading ---------------------------------------------------------------

def read_with_pysword(sword_path):
    """Return [(osis, [[raw verse, ...] per chapter])] from pysword."""
    from pysword.modules import SwordModules

    modules = SwordModules(sword_path)
    modules.parse_modules()
    bible = modules.get_bible_from_module(MODULE)
    structure = bible.get_structure().get_books()
    books = structure.get("ot", []) + structure.get("nt", [])
    result = []
    for book in books:
        chapters = []
        for number, length in enumerate(book.chapter_lengths, start=1):
            chapters.append([pysword_verse(bible, book.osis_name, number, v)
                             for v in range(1, length + 1)])
        result.append((book.osis_name, chapters))
    return result


def pysword_verse(bible, osis, chapter, verse):
    # get_iter skips verses the module lacks, so ask one verse at a time
    # and turn a gap into an empty verse that verification reports.
    texts = list(bible.get_iter(books=[osis], chapters=[chapter],
                                verses=[verse], clean=False))
    return texts[0] if texts else ""


DIATHEKE_LINE = re.compile(
    r"(?:^|[\s>])((?:I{1,3} )?[A-Z][a-z]+(?: (?:of )?[A-Z][a-z]+)*)"
    r" ([0-9]+):([0-9]+): (.*)$")


def read_with_diatheke():
    """Return the same shape as read_with_pysword, from diatheke's output."""
    return [(osis, diatheke_book(osis)) for osis, _ in BOOKS]


def diatheke_book(osis):
    output = subprocess.run(
        ["diatheke", "-b", MODULE, "-f", "internal", "-k", osis],
        check=True, capture_output=True, text=True).stdout
    chapters = []
    for line in output.splitlines():
        match = DIATHEKE_LINE.search(line)
        if not match:
            continue
        chapter, verse = int(match.group(2)), int(match.group(3))
        # Text before the reference is the verse's heading block; drop it.
        while len(chapters) < chapter:
            chapters.append([])
        verses = chapters[chapter - 1]
        while len(verses) < verse - 1:
            verses.append("")
        verses.append(match.group(4))
    return chapters


def read_source(source, sword_path):
    if source in ("auto", "pysword"):
        try:
            return read_with_pysword(sword_path), "pysword"
        except Exception as error:  # any failure here means "try diatheke"
            if source == "pysword":
                raise
            print("pysword failed (%s); using diatheke" % error,
                  file=sys.stderr)
    return read_with_diatheke(), "diatheke"


# --- cleaning --------------------------------------------------------------

def drop_elements(raw, stats):
    for name in DROP_WITH_CONTENT:
        pattern = re.compile(r"<%s\b[^>]*?(?:/>|>.*?</%s>)" % (name, name),
                             re.DOTALL)
        raw, count = pattern.subn(" ", raw)
        stats["dropped <%s>" % name] += count
    return raw


def strip_tags(raw, where):
    def replace(match):
        name = match.group(1)
        if name not in KEEP_CONTENT and name not in MILESTONES:
            fail("%s: unexpected markup %s" % (where, match.group(0)))
        # Milestones separate words; inline elements never do.
        return " " if name in MILESTONES else ""
    return TAG.sub(replace, raw)


def clean_verse(raw, where, stats):
    text = drop_elements(raw, stats)
    text = strip_tags(text, where)
    if "<" in text or ">" in text:
        fail("%s: markup left after cleaning: %r" % (where, text))
    text = unescape(text, {"&quot;": '"', "&apos;": "'"})
    text, count = USFM_MARKER.subn("", text)
    stats["dropped USFM markers"] += count
    if "\\" in text:
        fail("%s: backslash left after cleaning: %r" % (where, text))
    stats["dropped pilcrows"] += text.count(PILCROW)
    text = text.replace(PILCROW, " ")
    stats["verses with line breaks"] += bool(re.search(r"[\r\n]", text))
    return " ".join(text.split())


def clean_bible(raw_books, stats):
    """Return [(name, [[verse text, ...] per chapter])] in canonical order."""
    osis_ids = [osis for osis, _ in raw_books]
    expected = [osis for osis, _ in BOOKS]
    if osis_ids != expected:
        fail("module books differ from the canonical list:\n  %s"
             % " ".join(osis_ids))
    bible = []
    for (osis, chapters), (_, name) in zip(raw_books, BOOKS):
        cleaned = []
        for c, verses in enumerate(chapters, start=1):
            cleaned.append([clean_verse(raw, "%s %d:%d" % (name, c, v), stats)
                            for v, raw in enumerate(verses, start=1)])
        bible.append((name, cleaned))
    return bible


# --- checking --------------------------------------------------------------

def verify(bible):
    problems = []
    if len(bible) != len(BOOKS):
        problems.append("%d books, expected %d" % (len(bible), len(BOOKS)))
    chapters = sum(len(chs) for _, chs in bible)
    if chapters != EXPECTED_CHAPTERS:
        problems.append("%d chapters, expected %d"
                        % (chapters, EXPECTED_CHAPTERS))
    verses = sum(len(vs) for _, chs in bible for vs in chs)
    if verses != EXPECTED_VERSES:
        problems.append("%d verses, expected %d" % (verses, EXPECTED_VERSES))
    for name, chs in bible:
        for c, vs in enumerate(chs, start=1):
            if not vs:
                problems.append("%s %d has no verses" % (name, c))
            for v, text in enumerate(vs, start=1):
                if not text:
                    problems.append("%s %d:%d is empty" % (name, c, v))
    if problems:
        fail("verification failed:\n  " + "\n  ".join(problems))
    return len(bible), chapters, verses


# --- writing ---------------------------------------------------------------

def attribute(value):
    value = (value.replace("&", "&amp;").replace("<", "&lt;")
             .replace(">", "&gt;").replace('"', "&quot;"))
    value = value.replace("\r\n", "\n").replace("\r", "\n")
    return value.replace("\n", "&#13;&#10;")


def xml_lines(bible):
    yield '<?xml version="1.0"?>'
    yield '<BIBLE NAME="%s">' % attribute(BIBLE_NAME)
    for name, chapters in bible:
        yield '    <BOOK NAME="%s">' % attribute(name)
        for c, verses in enumerate(chapters, start=1):
            yield '        <CHAPTER NUMBER="%d">' % c
            for v, text in enumerate(verses, start=1):
                yield ('            <VERSE NUMBER="%d" TEXT="%s"/>'
                       % (v, attribute(text)))
            yield '        </CHAPTER>'
        yield '    </BOOK>'
    yield '</BIBLE>'


def write_xml(bible, path):
    data = "".join(line + "\n" for line in xml_lines(bible)).encode("utf-8")
    temp = path + ".tmp"
    with open(temp, "wb") as out:
        out.write(data)
    os.replace(temp, path)
    return len(data)


# --- reporting -------------------------------------------------------------

def report(bible, counts, stats, size, source):
    print("source: %s" % source)
    print("books %d, chapters %d, verses %d" % counts)
    for key in sorted(stats):
        print("%s: %d" % (key, stats[key]))
    chars = collections.Counter(ch for _, chs in bible for vs in chs
                                for text in vs for ch in text if ord(ch) > 127)
    for ch, count in chars.most_common():
        print("non-ASCII U+%04X %r: %d" % (ord(ch), ch, count))
    longest = max(((len(text), name, c, v) for name, chs in bible
                   for c, vs in enumerate(chs, start=1)
                   for v, text in enumerate(vs, start=1)))
    print("longest verse: %s %d:%d, %d characters"
          % (longest[1], longest[2], longest[3], longest[0]))
    print("wrote %d bytes" % size)


def default_output():
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.join(here, "..", "..", "resources", "data", "bible.xml")


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", choices=("auto", "pysword", "diatheke"),
                        default="auto")
    parser.add_argument("--sword-path", default=SWORD_PATH)
    parser.add_argument("--output", default=default_output())
    return parser.parse_args()


def main():
    args = parse_args()
    stats = collections.Counter()
    try:
        raw_books, source = read_source(args.source, args.sword_path)
        bible = clean_bible(raw_books, stats)
        counts = verify(bible)
    except ImportFailure as error:
        print("import_kjv: %s" % error, file=sys.stderr)
        return 1
    size = write_xml(bible, os.path.normpath(args.output))
    report(bible, counts, stats, size, source)
    return 0


if __name__ == "__main__":
    sys.exit(main())
