#!/usr/bin/python3
"""Import a scripture text from its SWORD module into resources/data.

Writes verse text only, one element per line. Reads the module with
pysword; falls back to diatheke when pysword is missing or cannot open
the module. Fails loudly when the result does not have the text's
expected numbers of books, chapters and verses.
"""

import argparse
import collections
import os
import re
import subprocess
import sys
import unicodedata
from xml.sax.saxutils import unescape

SWORD_PATH = "/usr/share/sword"
DATA_DIR = os.path.normpath(os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "data"))

Text = collections.namedtuple(
    "Text", "key module title language file books chapters verses")

# The verse counts are the verses that hold text: a verse the module leaves
# empty is left out and the others keep their numbers. The WEB's versification
# (NRSVA) has 31,104 verses; the WEB gives Luke 17:36, Acts 8:37, 15:34 and
# 24:7 only in footnotes and has Romans 16:25-27, 3 John 1:15 and
# Revelation 12:18 in the verses before them. The RV1909 module has the KJV's
# 31,102 places but fills them with the Spanish verse numbering, which leaves
# 18 of them empty (Job 38:39-41 and 40:20-24, Jonah 1:17, ...) and runs a
# longer Spanish chapter's last verses into its last place (Job 39:30).
TEXTS = collections.OrderedDict((text.key, text) for text in [
    Text("kjv", "engKJV2006eb", "King James Version", "en", "kjv.xml",
         66, 1189, 31102),
    Text("web", "engWEB2015eb", "World English Bible", "en", "web.xml",
         66, 1189, 31095),
    Text("rv1909", "spaRV1909eb", "Reina Valera 1909", "es", "rv1909.xml",
         66, 1189, 31084),
])

# (OSIS id used by SWORD, English name written to the XML), in canonical
# order. SWORD's own English names differ ("I Samuel", "Psalms",
# "Revelation of John"); the committed KJV keeps these, so the English
# texts do too. Other languages take their names from SWORD's locale file.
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
CANON = [osis for osis, _ in BOOKS]

# Elements dropped with everything inside them: footnotes (which carry the
# cross references), headings (including psalm superscriptions and the
# subscriptions after the Pauline epistles) and the speaker labels of the
# Song of Solomon.
DROP_WITH_CONTENT = ("note", "title", "speaker")
# Elements whose words are verse text: Strong's-tagged words, italics
# (transChange), LORD in small caps, quotations, foreign words, book titles.
KEEP_CONTENT = {"w", "transChange", "divineName", "q", "seg", "foreign",
                "name"}
# Paragraphs, poetry lines and stanzas, chapters, books, list items: these
# separate words.
MILESTONES = {"div", "chapter", "l", "lg", "lb", "milestone", "list", "item"}
# Elements that hold whole words. Where one ends and the next begins with
# nothing between (not even a blank), the module has glued two words.
WORD_ELEMENTS = {"w", "transChange", "q"}
# Left where a dropped element was, so that it still counts as a boundary.
DROPPED = "<dropped/>"
# A blank never goes before these.
CLOSING_PUNCTUATION = set(".,;:!?)]}\u00bb\u2019\u201d\u2026")
# Spanish writes object pronouns onto an infinitive, a plural command or a
# gerund ("beberlo", "guardadlo", "oyéndolo"). The RV1909 module splits
# such a word into the verb's word element and the pronoun, marked as
# added, with nothing between: that pair is one word, not two.
ENCLITIC_PRONOUNS = {
    "es": re.compile(r"(?:me|te|se|nos|os|le|la|lo|les|las|los)+"),
}
ENCLITIC_HOST = re.compile(r"(?:r|d|ndo)$", re.IGNORECASE)

TAG = re.compile(r"<(/?)([A-Za-z]+)\b[^>]*?(/?)>")
MARKUP_RUN = re.compile(r"(?:<[^>]*>)+")
# The last verse of a book carries whatever follows the book: the WEB's
# glossary sits there.
BOOK_END = re.compile(r'<div\b(?=[^>]*\beID=)(?=[^>]*\btype="book")[^>]*>')
# The KJV module keeps a few stray USFM markers (\nd for the divine name)
# that the OSIS conversion missed.
USFM_MARKER = re.compile(r"\\\+?[a-z]+[0-9]*\*?")
PILCROW = "\u00b6"


class ImportFailure(Exception):
    pass


def fail(message):
    raise ImportFailure(message)


# --- reading ---------------------------------------------------------------
# Both readers return [(osis, SWORD's English name, [[raw verse, ...] per
# chapter])] in the module's order.

def read_with_pysword(module, sword_path):
    from pysword.modules import SwordModules

    modules = SwordModules(sword_path)
    modules.parse_modules()
    bible = modules.get_bible_from_module(module)
    keep_last_block(bible)
    structure = bible.get_structure().get_books()
    books = structure.get("ot", []) + structure.get("nt", [])
    result = []
    for book in books:
        chapters = []
        for number, length in enumerate(book.chapter_lengths, start=1):
            chapters.append([pysword_verse(bible, book.osis_name, number, v)
                             for v in range(1, length + 1)])
        result.append((book.osis_name, book.name, chapters))
    return result


def keep_last_block(bible):
    # pysword inflates the module's whole book block again for every verse;
    # remembering the last block makes a full import take seconds.
    inflate = getattr(bible, "_decompressed_text", None)
    if inflate is None:
        return
    last = {}

    def cached(testament, number):
        key = (testament, number)
        if key not in last:
            last.clear()
            last[key] = inflate(testament, number)
        return last[key]
    bible._decompressed_text = cached


def pysword_verse(bible, osis, chapter, verse):
    # get_iter skips verses the module lacks, so ask one verse at a time
    # and turn a gap into an empty verse.
    texts = list(bible.get_iter(books=[osis], chapters=[chapter],
                                verses=[verse], clean=False))
    return texts[0] if texts else ""


DIATHEKE_LINE = re.compile(
    r"(?:^|[\s>])((?:I{1,3} )?[A-Z][a-z]+(?: (?:of )?[A-Z][a-z]+)*)"
    r" ([0-9]+):([0-9]+): (.*)$")


def read_with_diatheke(module):
    # One run for all 66 books: diatheke takes a while to start. "-o fs"
    # keeps an empty element where each footnote or cross reference was:
    # like any dropped element it marks where two words meet. The C locale
    # keeps the book names English, as the line pattern expects.
    environment = dict(os.environ, LC_ALL="C", LANG="C")
    output = subprocess.run(
        ["diatheke", "-b", module, "-f", "internal", "-o", "fs",
         "-k", ";".join(CANON)],
        check=True, capture_output=True, env=environment).stdout
    books = diatheke_books(output.decode("utf-8"))
    if len(books) != len(CANON):
        fail("diatheke gave %d books, expected %d: %s"
             % (len(books), len(CANON), ", ".join(name for name, _ in books)))
    return [(osis, name, chapters)
            for osis, (name, chapters) in zip(CANON, books)]


def diatheke_books(output):
    """Return [(name, [[raw verse, ...] per chapter])] in output order."""
    books = []
    for line in output.splitlines():
        match = DIATHEKE_LINE.search(line)
        if not match:
            continue
        if not books or books[-1][0] != match.group(1):
            books.append((match.group(1), []))
        chapters = books[-1][1]
        chapter, verse = int(match.group(2)), int(match.group(3))
        # Text before the reference is the verse's heading block; drop it.
        while len(chapters) < chapter:
            chapters.append([])
        verses = chapters[chapter - 1]
        while len(verses) < verse - 1:
            verses.append("")
        verses.append(match.group(4))
    return books


def read_source(text, source, sword_path):
    if source in ("auto", "pysword"):
        try:
            return read_with_pysword(text.module, sword_path), "pysword"
        except Exception as error:  # any failure here means "try diatheke"
            if source == "pysword":
                raise
            print("pysword failed (%s); using diatheke" % error,
                  file=sys.stderr)
    return read_with_diatheke(text.module), "diatheke"


def module_conf(module, sword_path):
    """Return the path of the module's conf file, or None if not installed."""
    folder = os.path.join(sword_path, "mods.d")
    try:
        names = sorted(os.listdir(folder))
    except OSError:
        return None
    for name in names:
        if name.lower() == module.lower() + ".conf":
            return os.path.join(folder, name)
    return None


def module_version(module, sword_path):
    """Return the Version= line of the module's conf file, or "unknown"."""
    path = module_conf(module, sword_path)
    if path:
        with open(path, encoding="utf-8") as conf:
            for line in conf:
                if line.startswith("Version="):
                    return line.split("=", 1)[1].strip()
    return "unknown"


# --- book names ------------------------------------------------------------

def read_locale(path):
    """Return the [Text] section of a SWORD locale file.

    It maps SWORD's English book names to the language's own names.
    """
    names, section = {}, None
    with open(path, encoding="utf-8") as source:
        for line in source:
            line = line.strip()
            if line.startswith("[") and line.endswith("]"):
                section = line[1:-1]
            elif section == "Text" and "=" in line and line[0] != "#":
                key, value = line.split("=", 1)
                names[key.strip()] = value.strip()
    return names


def locale_path(language, sword_path):
    return os.path.join(sword_path, "locales.d", "%s-utf8.conf" % language)


def book_names(text, sword_names, sword_path):
    if text.language == "en":
        return [name for _, name in BOOKS]
    path = locale_path(text.language, sword_path)
    try:
        locale = read_locale(path)
    except OSError as error:
        fail("cannot read the book names: %s" % error)
    missing = [name for name in sword_names if not locale.get(name)]
    if missing:
        fail("%s has no name for: %s" % (path, ", ".join(missing)))
    return [locale[name] for name in sword_names]


# --- cleaning --------------------------------------------------------------

def cut_book_end(raw, stats):
    match = BOOK_END.search(raw)
    if not match:
        return raw
    rest = raw[match.end():]
    if TAG.sub("", rest).strip():
        stats["dropped matter after a book's end"] += 1
    return raw[:match.end()]


def drop_elements(raw, stats):
    for name in DROP_WITH_CONTENT:
        pattern = re.compile(r"<%s\b[^>]*?(?:/>|>.*?</%s>)" % (name, name),
                             re.DOTALL)
        raw, count = pattern.subn(DROPPED, raw)
        stats["dropped <%s>" % name] += count
    return raw


def glued(tags):
    """True when a word element ends and another begins in these tags."""
    ended = False
    for closing, name, empty in tags:
        if name == "dropped" or (closing and name in WORD_ELEMENTS):
            ended = True
        elif ended and not closing and not empty and name in WORD_ELEMENTS:
            return True
    return False


def between_words(text, start, end):
    before = text[start - 1:start]
    after = text[end:end + 1]
    return (before.strip() != "" and after.strip() != ""
            and after not in CLOSING_PUNCTUATION)


def enclitic(text, start, end, tags, language):
    """True when the tags run from a verb into its added object pronoun."""
    pronouns = ENCLITIC_PRONOUNS.get(language)
    closing, name, _ = tags[-1]
    if pronouns is None or closing or name != "transChange":
        return False
    added = text[end:].split("<", 1)[0]
    verb = re.split(r"[\s>]", text[:start])[-1]
    return bool(pronouns.fullmatch(added) and ENCLITIC_HOST.search(verb)
                and text.startswith("</transChange>", end + len(added)))


def join_markup(text, where, stats, language):
    """Replace each run of tags by a blank where it separates words."""
    def replace(match):
        start, end = match.span()
        tags = TAG.findall(match.group(0))
        for _, name, _ in tags:
            if (name != "dropped" and name not in KEEP_CONTENT
                    and name not in MILESTONES):
                fail("%s: unexpected markup <%s>" % (where, name))
        if any(name in MILESTONES for _, name, _ in tags):
            return " "
        if not glued(tags) or not between_words(text, start, end):
            return ""
        if enclitic(text, start, end, tags, language):
            stats["kept pronouns on their verb"] += 1
            return ""
        stats["parted glued words"] += 1
        return " "
    return MARKUP_RUN.sub(replace, text)


def clean_verse(raw, where, stats, language="en"):
    text = cut_book_end(raw, stats)
    text = drop_elements(text, stats)
    text = join_markup(text, where, stats, language)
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


def select_books(raw_books, stats):
    """Keep the 66 books, which must come in canonical order."""
    chosen = [book for book in raw_books if book[0] in CANON]
    left_out = [book[0] for book in raw_books if book[0] not in CANON]
    if [book[0] for book in chosen] != CANON:
        fail("module books differ from the canonical list:\n  %s"
             % " ".join(book[0] for book in chosen))
    stats["left out books outside the 66"] += len(left_out)
    return chosen, left_out


def clean_chapter(verses, where, stats, language):
    """Return the cleaned verses, None for each that has no text."""
    texts = [clean_verse(raw, "%s:%d" % (where, v), stats, language) or None
             for v, raw in enumerate(verses, start=1)]
    stats["left out verses without text"] += texts.count(None)
    return texts


def clean_bible(text, raw_books, sword_path, stats):
    """Return [(name, [[verse text or None, ...] per chapter])] and the
    books outside the 66 that were left out."""
    chosen, left_out_books = select_books(raw_books, stats)
    names = book_names(text, [book[1] for book in chosen], sword_path)
    bible = [(name, [clean_chapter(verses, "%s %d" % (name, c), stats,
                                   text.language)
                     for c, verses in enumerate(chapters, start=1)])
             for (_, _, chapters), name in zip(chosen, names)]
    return bible, left_out_books


def left_out_verses(bible):
    return ["%s %d:%d" % (name, c, v) for name, chs in bible
            for c, vs in enumerate(chs, start=1)
            for v, verse in enumerate(vs, start=1) if verse is None]


def numbered(verses):
    """(number, text) for each verse that is not left out."""
    return [(v, verse) for v, verse in enumerate(verses, start=1)
            if verse is not None]


# --- checking --------------------------------------------------------------

def verify(bible, text):
    problems = []
    if len(bible) != text.books:
        problems.append("%d books, expected %d" % (len(bible), text.books))
    chapters = sum(len(chs) for _, chs in bible)
    if chapters != text.chapters:
        problems.append("%d chapters, expected %d"
                        % (chapters, text.chapters))
    verses = sum(len(numbered(vs)) for _, chs in bible for vs in chs)
    if verses != text.verses:
        problems.append("%d verses, expected %d" % (verses, text.verses))
    for name, chs in bible:
        for c, vs in enumerate(chs, start=1):
            if not numbered(vs):
                problems.append("%s %d has no verses" % (name, c))
            for v, verse in numbered(vs):
                if not verse.strip():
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


def xml_lines(bible, title):
    yield '<?xml version="1.0"?>'
    yield '<BIBLE NAME="%s">' % attribute(title)
    for name, chapters in bible:
        yield '    <BOOK NAME="%s">' % attribute(name)
        for c, verses in enumerate(chapters, start=1):
            yield '        <CHAPTER NUMBER="%d">' % c
            for v, verse in numbered(verses):
                yield ('            <VERSE NUMBER="%d" TEXT="%s"/>'
                       % (v, attribute(verse)))
            yield '        </CHAPTER>'
        yield '    </BOOK>'
    yield '</BIBLE>'


def xml_bytes(bible, title):
    return "".join(line + "\n" for line in xml_lines(bible, title)).encode(
        "utf-8")


def write_file(data, path):
    temp = path + ".tmp"
    with open(temp, "wb") as out:
        out.write(data)
    os.replace(temp, path)


# --- the whole import ------------------------------------------------------

Result = collections.namedtuple(
    "Result", "bible counts stats left_out_books source")


def import_text(text, source="auto", sword_path=SWORD_PATH):
    stats = collections.Counter()
    raw_books, used = read_source(text, source, sword_path)
    bible, left_out_books = clean_bible(text, raw_books, sword_path, stats)
    counts = verify(bible, text)
    return Result(bible, counts, stats, left_out_books, used)


# Always reported, even when nothing was done.
REPORTED = ("parted glued words", "left out verses without text",
            "left out books outside the 66")


def report(text, result, size, sword_path):
    print("%s: %s, module %s version %s, read with %s"
          % (text.key, text.title, text.module,
             module_version(text.module, sword_path), result.source))
    print("books %d, chapters %d, verses %d" % result.counts)
    for key in sorted(set(result.stats) | set(REPORTED)):
        print("%s: %d" % (key, result.stats[key]))
    if result.left_out_books:
        print("left out books: %s" % " ".join(result.left_out_books))
    left_out = left_out_verses(result.bible)
    if left_out:
        print("left out verses: %s" % ", ".join(left_out))
    texts = [verse for _, chs in result.bible for vs in chs
             for _, verse in numbered(vs)]
    chars = collections.Counter(ch for verse in texts for ch in verse
                                if ord(ch) > 127)
    for ch, count in sorted(chars.items()):
        print("non-ASCII U+%04X %s %s: %d"
              % (ord(ch), ch, unicodedata.name(ch, "?"), count))
    longest = max(((len(verse), name, c, v) for name, chs in result.bible
                   for c, vs in enumerate(chs, start=1)
                   for v, verse in numbered(vs)))
    print("longest verse: %s %d:%d, %d characters"
          % (longest[1], longest[2], longest[3], longest[0]))
    print("wrote %d bytes" % size)


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--text", choices=list(TEXTS), required=True)
    parser.add_argument("--source", choices=("auto", "pysword", "diatheke"),
                        default="auto")
    parser.add_argument("--sword-path", default=SWORD_PATH)
    parser.add_argument("--output",
                        help="default: resources/data/ and the text's file")
    return parser.parse_args()


def main():
    args = parse_args()
    text = TEXTS[args.text]
    try:
        result = import_text(text, args.source, args.sword_path)
    except ImportFailure as error:
        print("import_text: %s" % error, file=sys.stderr)
        return 1
    data = xml_bytes(result.bible, text.title)
    write_file(data, args.output or os.path.join(DATA_DIR, text.file))
    report(text, result, len(data), args.sword_path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
