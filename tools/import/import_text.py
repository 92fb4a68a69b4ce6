#!/usr/bin/python3
"""Import a scripture text from its SWORD module into resources/data.

Writes verse text only, one element per line, and beside it a markup file
with the headings, paragraphs, poetry lines, words of Jesus, added words
and notes at their places in that text. Reads the module with pysword;
falls back to diatheke when pysword is missing or cannot open the module,
and then writes the XML only. Fails loudly when the result does not have
the text's expected numbers of books, chapters and verses, or when the
markup's text differs from the XML's.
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
# chapter])] in the module's order, and the raw headings: {osis: [(book
# heading, chapter heading) per chapter]} from pysword, None from diatheke,
# whose output has lost the notes' text and the quotations' speakers.

def read_with_pysword(module, sword_path):
    from pysword.modules import SwordModules

    modules = SwordModules(sword_path)
    modules.parse_modules()
    bible = modules.get_bible_from_module(module)
    keep_last_block(bible)
    structure = bible.get_structure()
    testaments = structure.get_books()
    result, headings = [], {}
    for testament in ("ot", "nt"):
        for book in testaments.get(testament, []):
            chapters = []
            for number, length in enumerate(book.chapter_lengths, start=1):
                chapters.append([pysword_verse(bible, book.osis_name, number,
                                               v)
                                 for v in range(1, length + 1)])
            result.append((book.osis_name, book.name, chapters))
            headings[book.osis_name] = pysword_headings(bible, structure,
                                                        testament, book)
    return result, headings


def pysword_headings(bible, structure, testament, book):
    """Return (book heading or "", chapter heading) for each chapter.

    SWORD keeps a book's heading and each chapter's heading in entries of
    their own, before the verses: the first paragraph's start, the first
    poetry line and headings such as Psalm 119's "ALEPH." sit there.
    pysword reads verses only, so this uses its index arithmetic (book
    heading first, then a chapter heading before each chapter's verses).
    """
    start = structure._book_offset(book.name)
    book_heading = bible._text_for_index(testament, start) or ""
    result = []
    for number in range(1, book.num_chapters + 1):
        index = start + book.chapter_offset(number - 1) - 1
        heading = bible._text_for_index(testament, index) or ""
        result.append((book_heading if number == 1 else "", heading))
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
            for osis, (name, chapters) in zip(CANON, books)], None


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
    """Return the raw books, the raw headings by book (None from diatheke)
    and the source used."""
    if source in ("auto", "pysword"):
        try:
            return read_with_pysword(text.module, sword_path) + ("pysword",)
        except Exception as error:  # any failure here means "try diatheke"
            if source == "pysword":
                raise
            print("pysword failed (%s); using diatheke" % error,
                  file=sys.stderr)
    return read_with_diatheke(text.module) + ("diatheke",)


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


def drop_elements(raw, stats, kept=None):
    """Drop notes, headings and speaker labels. With a list for kept, each
    dropped element is appended to it and its place is marked with its
    index there (the mark is a boundary all the same)."""
    def keep(match):
        kept.append(match.group(0))
        return '<dropped n="%d"/>' % (len(kept) - 1)
    for name in DROP_WITH_CONTENT:
        pattern = re.compile(r"<%s\b[^>]*?(?:/>|>.*?</%s>)" % (name, name),
                             re.DOTALL)
        raw, count = pattern.subn(DROPPED if kept is None else keep, raw)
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


def join_markup(text, where, stats, language, runs=None):
    """Replace each run of tags by a blank where it separates words.

    With a list for runs, appends (start, end, tags, replacement) for each.
    """
    def replace(match):
        new = run_replacement(match)
        if runs is not None:
            runs.append((match.start(), match.end(), match.group(0), new))
        return new

    def run_replacement(match):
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


# --- markup ----------------------------------------------------------------
# Beside the XML, each text gets a markup file with what the cleaning takes
# out of the verses: headings, paragraphs, poetry lines, the words of Jesus,
# added words and notes. Its offsets count characters of the verse's TEXT
# as the XML has it, so the markup comes from cleaning each raw verse again
# while following where every raw position ends up; the text this gives
# must equal clean_verse's, or the import fails.

MARKUP_MAGIC = "VERIDANE-MARKUP 1"
# Item letters in the order they stand on a line.
ITEM_ORDER = "TPLJANE"
FULL_TAG = re.compile(r"<(/?)([A-Za-z]+)\b([^>]*?)(/?)>")
ATTRIBUTE = re.compile(r'\b([A-Za-z]+)="([^"]*)"')
ANNOTATE_REF = re.compile(
    r'<reference\b(?=[^>]*\btype="annotateRef")[^>]*>.*?</reference>',
    re.DOTALL)
# In a book's heading, what comes before its own book start belongs to
# other books (the WEB keeps books outside the versification there); the
# book's own titles are its name, which the XML has.
BOOK_START = re.compile(r'<div\b(?=[^>]*\bsID=)(?=[^>]*\btype="book")[^>]*>')
BOOK_TITLE = re.compile(
    r'<title\b(?=[^>]*\btype="(?:main|x-introduction)")[^>]*>.*?</title>',
    re.DOTALL)
ENTITY = re.compile(r"&(?:lt|gt|quot|apos|amp);")
ENTITIES = {"&lt;": "<", "&gt;": ">", "&quot;": '"', "&apos;": "'",
            "&amp;": "&"}
BLANKS = re.compile(r"\s+")
EDGE_BLANK = re.compile(r"^ | $")
STRONG_NUMBER = re.compile(r"(?:strong:)?([GH])0*([1-9][0-9]*)")
WORD_ELEMENT = re.compile(r"<w\b[^>]*?(?<!/)>(.*?)</w>", re.DOTALL)
TAGGED_WORD = re.compile(r'<w\b[^>]*\blemma="[^"]*strong:')

Event = collections.namedtuple("Event", "position kind value")


def mapped_sub(text, pattern, replace):
    """pattern.sub(replace, text), and where each position of text went.

    positions[i] is the new position of text[i]; positions[len(text)] is
    the new length. A position inside a match goes to its replacement's
    start.
    """
    out, positions, length, done = [], [], 0, 0
    for match in pattern.finditer(text):
        start, end = match.span()
        positions.extend(range(length, length + start - done))
        length += start - done
        new = replace(match) if callable(replace) else replace
        positions.extend([length] * (end - start))
        out += [text[done:start], new]
        length += len(new)
        done = end
    positions.extend(range(length, length + len(text) - done + 1))
    out.append(text[done:])
    return "".join(out), positions


def attributes(text):
    return dict(ATTRIBUTE.findall(text))


def plain_text(markup):
    """The plain text of a heading or a note, whitespace collapsed."""
    text = FULL_TAG.sub(lambda m: " " if m.group(2) in MILESTONES else "",
                        markup)
    text = unescape(text, {"&quot;": '"', "&apos;": "'"})
    text = USFM_MARKER.sub("", text).replace(PILCROW, " ")
    return " ".join(text.split())


def note_text(note):
    """A note as a reader sees it: without the verse label the module puts
    first ("1.4 "). The KJV's marginal notes then read "catch word: note"."""
    inner = re.sub(r"^<note\b[^>]*>|</note>$", "", note)
    return plain_text(ANNOTATE_REF.sub("", inner))


def tag_events(position, tag, kept, stats):
    """The events one tag of a run gives, all at the run's position."""
    closing, name, attrs, empty = tag.groups()
    values = attributes(attrs)
    if name == "dropped" and "n" in values:
        element = kept[int(values["n"])]
        kind = FULL_TAG.match(element).group(2)
        if kind == "title":
            # A heading is plain text here: its italics go.
            stats["left out added words inside headings"] += len(
                re.findall(r'<transChange\b[^>]*type="added"', element))
            text = plain_text(element)
            if text:
                return [Event(position, "title", text)]
            stats["left out empty headings"] += 1
        elif kind == "note":
            if attributes(FULL_TAG.match(element).group(3)).get(
                    "type") == "crossReference":
                stats["left out cross references"] += 1
            else:
                return [Event(position, "N", note_text(element))]
        else:
            stats["left out <%s>" % kind] += 1
        return []
    if name == "div" and values.get("type") == "x-p" and "sID" in values:
        return [Event(position, "P", None)]
    if name == "lb" and values.get("type") == "x-p":
        # A break between stanzas of poetry: a paragraph starts there.
        return [Event(position, "P", None)]
    if name == "l" and not closing and "eID" not in values and (
            "sID" in values or not empty):
        return [Event(position, "L", int(values.get("level", "1")))]
    if name == "q" and not (empty and "sID" not in values):
        if closing or "eID" in values:
            return [Event(position, "q-", None)]
        return [Event(position, "q+", values.get("who"))]
    if name == "transChange" and not empty:
        if closing:
            return [Event(position, "t-", None)]
        return [Event(position, "t+", values.get("type"))]
    if name == "w" and not empty:
        if closing:
            return [Event(position, "w-", None)]
        return [Event(position, "w+", strong_numbers(values.get("lemma",
                                                                 ""), stats))]
    return []


def strong_numbers(lemma, stats):
    """The Strong's numbers of a lemma attribute, normalised ("H430"), in
    the module's order. The modules write "strong:H0853 strong:H0430" and
    also "strong:G2424 G5547"."""
    numbers = []
    for token in lemma.split():
        match = STRONG_NUMBER.fullmatch(token)
        if match:
            numbers.append(match.group(1) + str(int(match.group(2))))
        else:
            stats["left out lemmas that are not Strong's numbers"] += 1
    return tuple(numbers)


def walk_verse(raw, where, language):
    """Clean a raw verse as clean_verse does; return its text and its
    events, placed in that text, in the order they stand in the verse.

    Also returns the indices of the dropped elements that gave no event
    (a note inside a heading).
    """
    scratch = collections.Counter()
    kept, runs, events = [], [], []
    text = cut_book_end(raw, scratch)
    text = drop_elements(text, scratch, kept)
    # Each word element's own words, to check where its range lands.
    words = iter([plain_text(inner) for inner in WORD_ELEMENT.findall(text)])
    scratch["left out tagged words inside headings and notes"] += sum(
        len(TAGGED_WORD.findall(element)) for element in kept)
    text = join_markup(text, where, scratch, language, runs)
    delta, used = 0, set()
    for start, end, tags, new in runs:
        for tag in FULL_TAG.finditer(tags):
            if tag.group(2) == "dropped":
                used.add(int(attributes(tag.group(3)).get("n", -1)))
            for event in tag_events(start + delta, tag, kept, scratch):
                if event.kind == "w+":
                    event = event._replace(value=(event.value,
                                                  next(words, None)))
                events.append(event)
        delta += len(new) - (end - start)

    def step(pattern, replace):
        nonlocal text, events
        text, positions = mapped_sub(text, pattern, replace)
        events = [e._replace(position=positions[e.position]) for e in events]

    step(ENTITY, lambda m: ENTITIES[m.group(0)])
    step(USFM_MARKER, "")
    # The KJV's pilcrow marks a paragraph where it stands.
    pilcrows = [Event(m.start(), "P", None)
                for m in re.finditer(PILCROW, text)]
    events = sorted(events + pilcrows, key=lambda e: e.position)
    step(re.compile(PILCROW), " ")
    step(BLANKS, " ")
    step(EDGE_BLANK, "")
    unused = [kind for n, kind in enumerate(
        FULL_TAG.match(element).group(2) for element in kept) if n not in used]
    return text, events, scratch, unused


def forward(text, position):
    while position < len(text) and text[position] == " ":
        position += 1
    return position


def back(text, position):
    while position > 0 and text[position - 1] == " ":
        position -= 1
    return position


class MarkupState:
    """What runs on from one verse to the next within a book."""

    def __init__(self):
        self.quotes = []      # the speakers of the open quotations
        self.changes = []     # the types of the open transChange elements
        self.pending = []     # (kind, value) starting the next verse
        self.word = None      # the open word element's (start, numbers,
        #                       its own words)


def verse_items(text, events, where, state, stats):
    """Turn a verse's events into its items: {letter: [value, ...]}."""
    items = collections.defaultdict(list)
    for kind, value in state.pending:
        items[kind].append((0, value) if kind == "L" else
                           (0 if kind == "P" else value))
    state.pending = []
    jesus = "Jesus" in state.quotes
    added = "added" in state.changes
    starts = {"J": 0 if jesus else None, "A": 0 if added else None}

    def close(letter, end):
        start, starts[letter] = starts[letter], None
        if end > start:
            items[letter].append((start, end))
        else:
            stats["left out empty %s ranges" % letter] += 1

    for position, kind, value in events:
        if kind in ("P", "L"):
            at = forward(text, position)
            if at == len(text):
                state.pending.append((kind, value))
            else:
                items[kind].append(at if kind == "P" else (at, value))
        elif kind == "title":
            if position == 0 or not text:
                if text:
                    items["T"].append(value)
                else:
                    state.pending.append(("T", value))
            elif position == len(text):
                items["E"].append(value)
            else:
                fail("%s: a heading inside the verse's text" % where)
        elif kind == "N":
            if text:
                items["N"].append((back(text, position), value))
            else:
                stats["left out notes of verses without text"] += 1
        elif kind == "q+":
            state.quotes.append(value)
            if value == "Jesus" and starts["J"] is None:
                starts["J"] = forward(text, position)
        elif kind == "q-":
            if not state.quotes:
                fail("%s: a quotation ends that did not begin" % where)
            if (state.quotes.pop() == "Jesus"
                    and "Jesus" not in state.quotes):
                close("J", back(text, position))
        elif kind == "t+":
            state.changes.append(value)
            if value == "added" and starts["A"] is None:
                starts["A"] = forward(text, position)
        elif kind == "t-":
            if not state.changes:
                fail("%s: an added word ends that did not begin" % where)
            if (state.changes.pop() == "added"
                    and "added" not in state.changes):
                close("A", back(text, position))
        elif kind == "w+":
            if state.word is not None:
                fail("%s: a word element inside another" % where)
            state.word = (forward(text, position),) + value
        elif kind == "w-":
            if state.word is None:
                fail("%s: a word element ends that did not begin" % where)
            start, numbers, words = state.word
            state.word = None
            end = back(text, position)
            if numbers:
                # The range must hold exactly the element's own words.
                if text[start:end] != words or start >= end:
                    fail("%s: word %r lands on %r (%d-%d)"
                         % (where, words, text[start:end], start, end))
                items["W"].append((start, end, numbers))
    if state.word is not None:
        fail("%s: a word element runs on past the verse" % where)
    for letter in "JA":
        if starts[letter] is not None:
            # Runs on into the next verse: cut at this verse's end.
            if text:
                close(letter, len(text))
            starts[letter] = None
    if not text:
        return {}
    # A pilcrow and a paragraph milestone often mark the same start; an
    # empty poetry line leaves its start on the next line's.
    stats["merged paragraph starts at one place"] += (
        len(items["P"]) - len(set(items["P"])))
    items["P"] = sorted(set(items["P"]))
    lines = collections.OrderedDict()
    for at, level in items["L"]:
        if at in lines:
            stats["left out empty poetry lines"] += 1
        lines[at] = level
    items["L"] = sorted(lines.items())
    items["J"] = merged_runs(text, items["J"])
    return {letter: values for letter, values in items.items() if values}


def merged_runs(text, ranges):
    """Join ranges that only blanks part: the WEB ends a quotation of
    Jesus at each poetry line and note and begins it again after."""
    runs = []
    for start, end in ranges:
        if runs and not text[runs[-1][1]:start].strip():
            runs[-1] = (runs[-1][0], max(end, runs[-1][1]))
        else:
            runs.append((start, end))
    return runs


def heading_matter(book_heading, chapter_heading, osis, stats):
    """The part of verse 1's heading entries that bears on the verse.

    A book heading counts only from the book's own start: before it stand
    other books (the WEB keeps books outside the versification there, and
    its Hosea heading holds only the Greek Daniel, cut short).
    """
    raw = ""
    if book_heading:
        starts = [m for m in BOOK_START.finditer(book_heading)
                  if attributes(m.group(0)).get("osisID") == osis]
        if starts:
            raw = book_heading[starts[-1].start():]
        else:
            stats["left out book headings without the book's start"] += 1
    return BOOK_TITLE.sub("", raw + chapter_heading)


def markup_bible(text, raw_books, headings, bible, stats):
    """Return [((book, chapter, verse), items)] for the verses with markup
    and [((book, chapter, verse), [(start, end, numbers)])] for those with
    tagged words.

    Fails unless every verse comes out with the text clean_bible gave it.
    """
    chosen, _ = select_books(raw_books, collections.Counter())
    result, words = [], []
    for number, ((osis, _, chapters), (name, texts)) in enumerate(
            zip(chosen, bible), start=1):
        state = MarkupState()
        for c, (verses, cleaned) in enumerate(zip(chapters, texts), start=1):
            for v, (raw, expected) in enumerate(zip(verses, cleaned),
                                                start=1):
                where = "%s %d:%d" % (name, c, v)
                if v == 1 and headings:
                    raw = heading_matter(*headings[osis][c - 1], osis=osis,
                                         stats=stats) + raw
                verse, events, scratch, unused = walk_verse(raw, where,
                                                            text.language)
                if verse != (expected or ""):
                    fail("%s: the markup walk gives another text:\n  %r\n"
                         "  %r" % (where, verse, expected))
                stats["left out cross references"] += scratch[
                    "left out cross references"]
                for kind in unused:
                    stats["left out <%s> inside a heading" % kind] += 1
                for key in ("left out <speaker>",
                            "left out added words inside headings",
                            "left out tagged words inside headings and notes",
                            "left out lemmas that are not Strong's numbers"):
                    stats[key] += scratch[key]
                items = verse_items(verse, events, where, state, stats)
                check_items(verse, items, where)
                tagged = items.pop("W", None)
                if tagged:
                    words.append(((number, c, v), tagged))
                if items:
                    result.append(((number, c, v), items))
        if state.quotes or state.changes or state.pending:
            fail("%s: markup open at the book's end" % name)
    return result, words


def check_items(verse, items, where):
    for ch in verse:
        if ord(ch) > 0xFFFF:
            fail("%s: U+%X is outside the BMP" % (where, ord(ch)))
    for letter, values in items.items():
        for value in values:
            if letter in "JAW":
                start, end = value[:2]
                if not (0 <= start < end <= len(verse)) or " " in (
                        verse[start], verse[end - 1]):
                    fail("%s: bad range %s%d-%d" % (where, letter, start, end))
            elif letter in "PLN":
                at = value if letter == "P" else value[0]
                if not 0 <= at <= len(verse):
                    fail("%s: bad offset %s%d" % (where, letter, at))
            if letter in "TNE":
                field = value if letter in "TE" else value[1]
                if not field or any(ord(ch) > 0xFFFF for ch in field):
                    fail("%s: bad text in %s: %r" % (where, letter, field))


def markup_file(text):
    return os.path.splitext(text.file)[0] + ".markup"


def escape_field(value):
    return (value.replace("\\", "\\\\").replace("\t", "\\t")
            .replace("\n", "\\n"))


def format_item(letter, value):
    if letter in "TE":
        return letter + escape_field(value)
    if letter == "P":
        return "P%d" % value
    if letter == "L":
        return "L%d:%d" % value
    if letter in "JA":
        return "%s%d-%d" % ((letter,) + value)
    return "N%d:%s" % (value[0], escape_field(value[1]))


def markup_lines(markup, text, version):
    yield MARKUP_MAGIC
    yield "# %s, from the SWORD module %s version %s" % (
        text.title, text.module, version)
    yield "# written by tools/import/import_text.py beside %s" % text.file
    for (book, chapter, verse), items in markup:
        fields = ["%d" % book, "%d" % chapter, "%d" % verse]
        for letter in ITEM_ORDER:
            fields += [format_item(letter, value)
                       for value in items.get(letter, [])]
        yield "\t".join(fields)


def markup_bytes(markup, text, version):
    return "".join(line + "\n" for line in markup_lines(
        markup, text, version)).encode("utf-8")


def markup_counts(markup):
    counts = collections.Counter()
    for _, items in markup:
        for letter, values in items.items():
            counts[letter] += len(values)
    return counts


# --- word numbers ----------------------------------------------------------
# The Strong's numbers of the tagged words, in a file of their own beside
# the markup, so that a reader loads them only when first needed. The WEB's
# tags are left out: they often sit on the wrong word (its Genesis 1:1 has
# H430 on "In"), and H3068 is on only a fifth of its "Yahweh".

WORDS_MAGIC = "VERIDANE-WORDS 1"
WORD_TEXTS = ("kjv", "rv1909")


def words_file(text):
    return os.path.splitext(text.file)[0] + ".words"


def format_word(start, end, numbers):
    return "W%d-%d:%s" % (start, end, " ".join(numbers))


def words_lines(words, text, version):
    yield WORDS_MAGIC
    yield "# %s, from the SWORD module %s version %s" % (
        text.title, text.module, version)
    yield ("# written by tools/import/import_text.py beside %s: the Strong's "
           "numbers of its tagged words" % text.file)
    for (book, chapter, verse), tagged in words:
        yield "\t".join(["%d" % book, "%d" % chapter, "%d" % verse]
                        + [format_word(*word) for word in tagged])


def words_bytes(words, text, version):
    return "".join(line + "\n" for line in words_lines(
        words, text, version)).encode("utf-8")


def words_counts(words):
    """Tagged words, distinct Greek and Hebrew numbers, words with two or
    more numbers."""
    tagged = [numbers for _, verse in words for _, _, numbers in verse]
    distinct = {number for numbers in tagged for number in numbers}
    return collections.OrderedDict([
        ("verses", len(words)), ("tagged words", len(tagged)),
        ("distinct Greek numbers",
         sum(number[0] == "G" for number in distinct)),
        ("distinct Hebrew numbers",
         sum(number[0] == "H" for number in distinct)),
        ("words with two or more numbers",
         sum(len(numbers) > 1 for numbers in tagged))])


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
    "Result",
    "bible counts stats left_out_books source markup markup_stats words")


def import_text(text, source="auto", sword_path=SWORD_PATH):
    stats = collections.Counter()
    raw_books, headings, used = read_source(text, source, sword_path)
    bible, left_out_books = clean_bible(text, raw_books, sword_path, stats)
    counts = verify(bible, text)
    markup, words, markup_stats = None, None, collections.Counter()
    if headings is not None:
        markup, words = markup_bible(text, raw_books, headings, bible,
                                     markup_stats)
    return Result(bible, counts, stats, left_out_books, used, markup,
                  markup_stats, words)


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


ITEM_NAMES = collections.OrderedDict([
    ("T", "titles before"), ("P", "paragraphs"), ("L", "poetry lines"),
    ("J", "words of Jesus"), ("A", "added words"), ("N", "notes"),
    ("E", "titles after")])


def report_markup(result, size):
    if result.markup is None:
        print("markup: not written; diatheke's output has lost the notes' "
              "text and the quotations' speakers (install python3-pysword)")
        return
    counts = markup_counts(result.markup)
    print("markup: %d verses" % len(result.markup))
    for letter, name in ITEM_NAMES.items():
        print("markup %s %s: %d" % (letter, name, counts[letter]))
    for key in sorted(result.markup_stats):
        print("markup %s: %d" % (key, result.markup_stats[key]))
    print("wrote %d bytes of markup" % size)


def report_words(text, result, size):
    if result.words is None:
        return
    if text.key not in WORD_TEXTS:
        print("word numbers: not written; this text's tags are unreliable")
        return
    for key, count in words_counts(result.words).items():
        print("word numbers %s: %d" % (key, count))
    print("word numbers left out inside headings and notes: %d"
          % result.markup_stats[
              "left out tagged words inside headings and notes"])
    print("wrote %d bytes of word numbers" % size)


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--text", choices=list(TEXTS), required=True)
    parser.add_argument("--source", choices=("auto", "pysword", "diatheke"),
                        default="auto")
    parser.add_argument("--sword-path", default=SWORD_PATH)
    parser.add_argument("--output",
                        help="default: resources/data/ and the text's file")
    parser.add_argument("--markup-output",
                        help="default: the text's file with .markup for .xml")
    parser.add_argument("--words-output",
                        help="default: the text's file with .words for .xml")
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
    size = 0
    if result.markup is not None:
        markup = markup_bytes(result.markup, text,
                              module_version(text.module, args.sword_path))
        write_file(markup, args.markup_output
                   or os.path.join(DATA_DIR, markup_file(text)))
        size = len(markup)
    report_markup(result, size)
    size = 0
    if result.words is not None and text.key in WORD_TEXTS:
        words = words_bytes(result.words, text,
                            module_version(text.module, args.sword_path))
        write_file(words, args.words_output
                   or os.path.join(DATA_DIR, words_file(text)))
        size = len(words)
    report_words(text, result, size)
    return 0


if __name__ == "__main__":
    sys.exit(main())
