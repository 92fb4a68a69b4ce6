"""Tests for the word numbers, the Strong's dictionaries and the pairing of
the RV1909's verses with the KJV's.

Run: python3 -m unittest discover -s tools/import

The checks of the committed files always run; those that read a SWORD
module skip when it is not installed.
"""

import collections
import os
import re
import unicodedata
import unittest
import xml.etree.ElementTree as ET

import import_strongs as strongs
import import_text as imp
import pair_verses
import test_import_text as base

KJV, WEB, RV = imp.TEXTS["kjv"], imp.TEXTS["web"], imp.TEXTS["rv1909"]
NUMBER = re.compile(r"[GH][1-9][0-9]*")


def xml_verses(text):
    root = ET.parse(os.path.join(imp.DATA_DIR, text.file)).getroot()
    return {(b, int(chapter.get("NUMBER")), int(verse.get("NUMBER"))):
            verse.get("TEXT") for b, book in enumerate(root, start=1)
            for chapter in book for verse in chapter}


def read_words(data):
    """Parse a words file: [((book, chapter, verse), [(start, end,
    (number, ...))])]; raises ValueError on any malformed line."""
    lines = data.decode("utf-8").split("\n")
    if lines[0] != imp.WORDS_MAGIC or lines[-1] != "":
        raise ValueError("bad first or last line")
    result = []
    for line in lines[1:-1]:
        if line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) < 4:
            raise ValueError("a verse without words: %r" % line)
        key = tuple(int(field) for field in fields[:3])
        words = []
        for field in fields[3:]:
            match = re.fullmatch(r"W(0|[1-9][0-9]*)-([1-9][0-9]*):(.+)",
                                 field)
            if not match:
                raise ValueError("bad word %r" % field)
            numbers = tuple(match.group(3).split(" "))
            if not all(NUMBER.fullmatch(n) for n in numbers):
                raise ValueError("bad numbers %r" % field)
            words.append((int(match.group(1)), int(match.group(2)), numbers))
        result.append((key, words))
    return result


def walk(raws, language="en"):
    """The tagged words of consecutive raw verses: [(text, words)]."""
    state, stats, result = imp.MarkupState(), collections.Counter(), []
    for n, raw in enumerate(raws, start=1):
        where = "Test 1:%d" % n
        text, events, _, _ = imp.walk_verse(raw, where, language)
        items = imp.verse_items(text, events, where, state, stats)
        imp.check_items(text, items, where)
        result.append((text, [(text[s:e], numbers)
                              for s, e, numbers in items.get("W", [])]))
    return result


class WordWalkTest(unittest.TestCase):
    def test_lemmas(self):
        rows = [
            ("padded", "strong:H0430", ("H430",)),
            ("two, each prefixed", "strong:H0853 strong:H0430",
             ("H853", "H430")),
            ("two, one prefix", "strong:G2424 G5547", ("G2424", "G5547")),
            ("a repeat kept in order", "strong:G3461 G3461 G2532",
             ("G3461", "G3461", "G2532")),
            ("no Strong's number", "lemma.TR:agape", ()),
            ("empty", "", ()),
        ]
        for row, lemma, expected in rows:
            with self.subTest(row):
                self.assertEqual(imp.strong_numbers(
                    lemma, collections.Counter()), expected)

    def test_words_at_their_places(self):
        rows = [
            ("words and blanks",
             ['In the <w lemma="strong:H7225">beginning</w> <w lemma="strong'
              ':H0430">God</w> <w>made</w>.'],
             [("In the beginning God made.",
               [("beginning", ("H7225",)), ("God", ("H430",))])]),
            ("blanks inside the element trimmed, a note after it",
             ['<w lemma="strong:H7225"> EN el  principio </w><note>x</note>'
              '<w lemma="strong:H1254 H0430">crió Dios</w>'],
             [("EN el principio crió Dios",
               [("EN el principio", ("H7225",)),
                ("crió Dios", ("H1254", "H430"))])]),
            ("a pilcrow and an entity inside",
             ['<q who="Jesus">\u00b6 <w lemma="strong:G1063">For</w> <w '
              'lemma="strong:G3588">&amp;c</w></q>'],
             [("For &c", [("For", ("G1063",)), ("&c", ("G3588",))])]),
            ("tagged words of a heading left out",
             ['<title type="psalm"><w lemma="strong:H4210">A Psalm</w>'
              '</title> <w lemma="strong:H3068">LORD</w>, how'],
             [("LORD, how", [("LORD", ("H3068",))])]),
        ]
        for row, raws, expected in rows:
            with self.subTest(row):
                self.assertEqual(walk(raws), expected)

    def test_word_running_past_the_verse_fails(self):
        with self.assertRaisesRegex(imp.ImportFailure, "past the verse"):
            walk(['<w lemma="strong:H1">one', 'two</w>'])

    def test_tagged_word_without_words_fails(self):
        with self.assertRaisesRegex(imp.ImportFailure, "lands on"):
            walk(['one <w lemma="strong:H1"> <note>x</note></w> two'])

    def test_line_layout(self):
        words = [((43, 3, 16), [(15, 20, ("G25",)), (0, 3, ("G1", "G2"))])]
        lines = imp.words_bytes(words, KJV, "2.9").decode().split("\n")
        self.assertEqual(lines[0], "VERIDANE-WORDS 1")
        self.assertTrue(all(line.startswith("# ") for line in lines[1:3]))
        self.assertIn("engKJV2006eb version 2.9", lines[1])
        self.assertEqual(lines[3:], ["43\t3\t16\tW15-20:G25\tW0-3:G1 G2", ""])


class CommittedWordsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.words, cls.verses = {}, {}
        for key in imp.WORD_TEXTS:
            text = imp.TEXTS[key]
            with open(os.path.join(imp.DATA_DIR, imp.words_file(text)),
                      "rb") as source:
                cls.words[key] = read_words(source.read())
            cls.verses[key] = xml_verses(text)

    def rows(self):
        for key in imp.WORD_TEXTS:
            with self.subTest(key):
                yield key, self.words[key], self.verses[key]

    def test_only_the_reliably_tagged_texts(self):
        self.assertEqual(sorted(imp.WORD_TEXTS), ["kjv", "rv1909"])
        self.assertFalse(os.path.exists(os.path.join(
            imp.DATA_DIR, imp.words_file(WEB))))

    def test_keys_increase_and_name_verses_of_the_xml(self):
        for _, words, verses in self.rows():
            keys = [key for key, _ in words]
            self.assertEqual(keys, sorted(set(keys)))
            self.assertEqual([key for key in keys if key not in verses], [])

    def test_ranges_on_the_words_of_the_text(self):
        for _, words, verses in self.rows():
            bad = []
            for key, tagged in words:
                verse, done = verses[key], 0
                for start, end, numbers in tagged:
                    if not (done <= start < end <= len(verse)) or " " in (
                            verse[start], verse[end - 1]):
                        bad.append((key, start, end))
                    done = end
            self.assertEqual(bad, [])

    def test_known_words(self):
        # (text, verse, the word in TEXT, its numbers); None: untagged.
        rows = [
            ("kjv", (1, 1, 1), "God", ("H430",)),
            ("kjv", (1, 1, 1), "In", None),
            ("kjv", (43, 3, 16), "loved", ("G25",)),
            ("rv1909", (1, 1, 1), "Dios", ("H430",)),
            ("rv1909", (43, 3, 16), "amó", ("G25",)),
            ("rv1909", (40, 1, 1), "de Jesucristo", ("G2424", "G5547")),
        ]
        for key, verse, word, numbers in rows:
            with self.subTest((key, verse, word)):
                text = self.verses[key][verse]
                found = [n for s, e, n in dict(self.words[key])[verse]
                         if text[s:e] == word]
                self.assertEqual(found, [numbers] if numbers else [])


class ModuleWordsTest(unittest.TestCase):
    """The word numbers against the module's own OSIS."""
    results = base.ModuleTest.results

    def imported(self, text):
        missing = base.module_missing(text)
        if missing:
            self.skipTest(missing)
        if text.key not in self.results:
            self.results[text.key] = imp.import_text(text)
        result = self.results[text.key]
        if result.words is None:
            self.skipTest("word numbers need pysword")
        return result

    def test_verses_against_the_modules_osis(self):
        # (row, text, OSIS book, chapter, verse, a word, its numbers or
        # None for a word the module leaves untagged)
        rows = [
            ("kjv Genesis 1:1 God", KJV, "Gen", 1, 1, "God", ("H430",)),
            ("kjv Genesis 1:1 In", KJV, "Gen", 1, 1, "In", None),
            ("kjv John 3:16 loved", KJV, "John", 3, 16, "loved", ("G25",)),
            ("rv1909 Genesis 1:30, two numbers", RV, "Gen", 1, 30, None,
             2),
            ("rv1909 Juan 3:16 amó", RV, "John", 3, 16, "amó", ("G25",)),
            ("rv1909 Job 39:1", RV, "Job", 39, 1, "CAZARÁS", ("H6679",)),
        ]
        for row, text, osis, chapter, verse, word, numbers in rows:
            with self.subTest(row):
                result = self.imported(text)
                raw = base.raw_verse(text, osis, chapter, verse)
                # The module's tagged words, read with a pattern of their
                # own: (plain words, numbers) in order.
                wanted = [(imp.plain_text(inner), tuple(
                    "%s%d" % (n[0], int(n[1:])) for n in
                    lemma.replace("strong:", "").split()))
                    for lemma, inner in re.findall(
                        r'<w lemma="([^"]*)">(.*?)</w>', raw)]
                key = (imp.CANON.index(osis) + 1, chapter, verse)
                content = result.bible[key[0] - 1][1][chapter - 1][verse - 1]
                found = [(content[s:e], n)
                         for s, e, n in dict(result.words)[key]]
                self.assertEqual(found, wanted)
                if word is None:
                    self.assertGreaterEqual(
                        len([n for _, n in found if len(n) >= numbers]), 1)
                elif numbers is None:
                    self.assertIn(word, content.split())
                    self.assertNotIn(word, [w for w, _ in found])
                else:
                    self.assertIn((word, numbers), found)

    def test_import_gives_the_committed_files(self):
        for key in imp.WORD_TEXTS:
            text = imp.TEXTS[key]
            with self.subTest(key):
                result = self.imported(text)
                with open(os.path.join(imp.DATA_DIR, text.file),
                          "rb") as committed:
                    self.assertEqual(imp.xml_bytes(result.bible, text.title),
                                     committed.read())
                data = imp.words_bytes(result.words, text, imp.module_version(
                    text.module, imp.SWORD_PATH))
                with open(os.path.join(imp.DATA_DIR, imp.words_file(text)),
                          "rb") as committed:
                    self.assertEqual(data, committed.read())

    def test_counts(self):
        for key in imp.WORD_TEXTS:
            text = imp.TEXTS[key]
            with self.subTest(key):
                result = self.imported(text)
                counts = imp.words_counts(result.words)
                # Every tagged word of the verses, counted in the raw text.
                raw_books, _ = imp.read_with_pysword(text.module,
                                                     imp.SWORD_PATH)
                tagged = sum(len(re.findall(r'<w lemma="strong:', raw))
                             for _, _, chapters in raw_books
                             for verses in chapters for raw in verses)
                multiple = sum(len(re.findall(
                    r'<w lemma="strong:[GH][0-9]+ ', raw))
                    for _, _, chapters in raw_books
                    for verses in chapters for raw in verses)
                self.assertEqual(
                    counts["tagged words"] + result.markup_stats[
                        "left out tagged words inside headings and notes"],
                    tagged)
                self.assertEqual(counts["words with two or more numbers"],
                                 multiple)


def read_dict(data):
    """{number: (word, transliteration, pronunciation, definition,
    renderings)} and the comment lines; raises on a malformed line."""
    lines = data.decode("utf-8").split("\n")
    if lines[0] != strongs.DICT_MAGIC or lines[-1] != "":
        raise ValueError("bad first or last line")
    entries, comments, order = {}, [], []
    for line in lines[1:-1]:
        if line.startswith("#"):
            comments.append(line)
            continue
        fields = line.split("\t")
        if len(fields) != 6 or not NUMBER.fullmatch(fields[0]):
            raise ValueError("bad line %r" % line)
        if fields[0] in entries:
            raise ValueError("%s twice" % fields[0])
        entries[fields[0]] = tuple(base.unescaped(f) for f in fields[1:])
        order.append((fields[0][0], int(fields[0][1:])))
    if order != sorted(order):
        raise ValueError("entries out of order")
    return entries, comments


class DictionaryTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(os.path.join(imp.DATA_DIR, strongs.DICT_FILE),
                  "rb") as source:
            cls.data = source.read()
        cls.entries, cls.comments = read_dict(cls.data)

    def test_entries_numbered_from_one(self):
        for letter, count in (("G", 5624), ("H", 8674)):
            with self.subTest(letter):
                self.assertEqual(
                    sorted(int(n[1:]) for n in self.entries
                           if n[0] == letter), list(range(1, count + 1)))

    def test_known_entries(self):
        g25 = self.entries["G25"]
        self.assertEqual(g25[:3], ("ἀγαπάω", "agapáō", "ag-ap-ah'-o"))
        self.assertTrue(g25[3].endswith("to love (in a social or moral "
                                        "sense)"), g25[3])
        self.assertEqual(g25[4], "(be-)love(-ed). Compare G5368.")
        h430 = self.entries["H430"]
        self.assertEqual(h430[:3], ("אלהים", "'ĕlôhîym", "el-o-heem'"))
        self.assertEqual([unicodedata.bidirectional(ch) for ch in h430[0]],
                         ["R"] * 5)
        self.assertTrue(h430[3].startswith("Plural of H433; gods"), h430[3])
        self.assertTrue(h430[4].startswith("angels, X exceeding, God"),
                        h430[4])
        self.assertEqual(self.entries["H2200"][0], "זעק")

    def test_fields_plain_and_collapsed(self):
        bad = [(n, f) for n, fields in self.entries.items() for f in fields
               if f != " ".join(f.split()) or re.search(r"[<>{}\0]", f)]
        self.assertEqual(bad, [])
        # The Hebrew transliterations are Latin letters, not a Greek ώ.
        self.assertEqual([n for n, fields in self.entries.items()
                          if n[0] == "H" and "\u03ce" in fields[1]], [])

    def test_numbers_without_an_entry_are_listed(self):
        used = strongs.used_numbers(imp.DATA_DIR)
        missing = sorted((n for n in used if n not in self.entries),
                         key=lambda n: (n[0], int(n[1:])))
        self.assertIn("G11537", missing)
        self.assertIn("# used by the texts without an entry: %s"
                      % " ".join(missing), self.comments)

    def test_split_entries(self):
        greek = ('<entryFree n="00025"><orth>ἀγαπάω</orth><orth type="writ'
                 'ing">A)GAPA/W</orth><orth rend="bold" type="trans">agapáō'
                 '</orth> <pron rend="italic">ag-ap-ah\'-o</pron><lb/> '
                 'perhaps from <orth>ἄγαν</orth><orth type="writing">A)/GAN'
                 '</orth><orth type="trans">ágan</orth> (much);<lb/><def>to '
                 'love:--(be-)love(-ed).\n</def></entryFree>')
        hebrew = ('<entryFree n="1196"><orth>בּענה</orth><lb/><orth rend="'
                  'bold" type="trans">ba‛ănâh</orth><pron>bah-an-aw\''
                  '</pron><lb/><def>From <ref>H6031</ref>; in <hi rend="'
                  'italic">affliction</hi>: - {Baanah} the name of four '
                  '<hi rend="bold">Isr:</hi> - Baanah.</def></entryFree>')
        unused = '<entryFree n="02717"> <def>Not Used\n</def></entryFree>'
        self.assertEqual(strongs.split_entry("G", "00025", greek), (
            "ἀγαπάω", "agapáō", "ag-ap-ah'-o",
            "perhaps from ἄγαν (much); to love", "(be-)love(-ed)."))
        self.assertEqual(strongs.split_entry("H", "01196", hebrew), (
            "בּענה", "ba‛ănâh", "bah-an-aw'",
            "From H6031; in affliction: - Baanah, the name of four Isr",
            "Baanah."))
        self.assertEqual(strongs.split_entry("G", "02717", unused),
                         ("", "", "", "Not Used", ""))
        with self.assertRaisesRegex(strongs.ImportFailure, "cannot split"):
            strongs.split_entry("G", "00001", "<orth>Α</orth><def>x</def>")

    def test_hebrew_commas_from_braces(self):
        self.assertEqual(strongs.unbraced(
            "{chief} (fore-) father ({[-less]}) X {patrimony} principal."),
            "chief, (fore-) father ([-less]), X patrimony, principal.")


class ModuleDictionaryTest(unittest.TestCase):
    def folder(self, dictionary):
        if imp.module_conf(dictionary.module, imp.SWORD_PATH) is None:
            self.skipTest("SWORD module %s is not installed"
                          % dictionary.module)
        return strongs.module_folder(dictionary.module, imp.SWORD_PATH)

    def test_keys_as_the_module_has_them(self):
        greek, hebrew = strongs.DICTIONARIES
        keys = [key for key, _ in strongs.read_zld(*self.folder(hebrew)[:2])]
        self.assertEqual(keys.count("02200"), 2)
        self.assertEqual(len(keys), 8675)
        entries = dict(strongs.read_zld(*self.folder(greek)[:2]))
        self.assertIn("<orth>ἀγαπάω</orth>", entries["00025"])

    def test_import_gives_the_committed_file(self):
        for dictionary in strongs.DICTIONARIES:
            self.folder(dictionary)
        dictionaries, versions, missing, _, stats = \
            strongs.import_dictionaries()
        self.assertEqual(stats["duplicates"], ["H02200"])
        with open(os.path.join(imp.DATA_DIR, strongs.DICT_FILE),
                  "rb") as committed:
            self.assertEqual(strongs.dict_bytes(dictionaries, versions,
                                                missing), committed.read())


def read_pairs(data):
    lines = data.decode("utf-8").split("\n")
    if lines[0] != pair_verses.PAIRS_MAGIC or lines[-1] != "":
        raise ValueError("bad first or last line")
    pairs = []
    for line in lines[1:-1]:
        if not line.startswith("#"):
            book, chapter, verse, kjv_chapter, kjv_verse = map(
                int, line.split("\t"))
            pairs.append(((book, chapter, verse),
                          (book, kjv_chapter, kjv_verse)))
    return pairs


class PairsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(os.path.join(imp.DATA_DIR, pair_verses.PAIRS_FILE),
                  "rb") as source:
            cls.data = source.read()
        cls.pairs = read_pairs(cls.data)

    def test_known_shifts(self):
        # (RV1909 verse, KJV verse): each checked by hand in both texts.
        known = [
            ((18, 39, 1), (18, 38, 39)), ((18, 39, 3), (18, 38, 41)),
            ((18, 39, 4), (18, 39, 1)), ((18, 40, 1), (18, 40, 6)),
            ((18, 40, 19), (18, 40, 24)), ((4, 13, 1), (4, 12, 16)),
            ((4, 13, 33), (4, 13, 32)), ((32, 2, 1), (32, 1, 17)),
            ((28, 12, 1), (28, 11, 12)), ((9, 24, 1), (9, 23, 29)),
            ((47, 13, 13), (47, 13, 14)),
        ]
        pairs = dict(self.pairs)
        for rv, kjv in known:
            with self.subTest(rv):
                self.assertEqual(pairs.get(rv), kjv)
        # Job 41 is where both texts have it.
        self.assertEqual([rv for rv in pairs if rv[:2] == (18, 41)], [])

    def test_pairs_name_verses_of_both_texts(self):
        rv, kjv = xml_verses(RV), xml_verses(KJV)
        keys = [key for key, _ in self.pairs]
        self.assertEqual(keys, sorted(set(keys)))
        self.assertEqual([(a, b) for a, b in self.pairs
                          if a not in rv or b not in kjv or a == b], [])

    def test_derived_from_the_committed_words(self):
        rv = pair_verses.read_words(os.path.join(imp.DATA_DIR,
                                                 "rv1909.words"))
        kjv = pair_verses.read_words(os.path.join(imp.DATA_DIR, "kjv.words"))
        data = "".join(line + "\n" for line in pair_verses.pairs_lines(
            pair_verses.pair(rv, kjv))).encode()
        self.assertEqual(data, self.data)

    def test_a_shift_and_its_neighbours(self):
        def verses(*numbers):
            return {(1, 1, v): collections.Counter(n.split())
                    for v, n in enumerate(numbers, start=1)}
        kjv = verses("H1 H2", "H3 H4", "H5 H6 H7", "H8 H9", "H10 H11")
        # Verse 2 holds the KJV's verse 3; verse 3 is close to both the
        # KJV's 3 and 4 and follows its neighbour; verse 5 stays.
        rv = verses("H1 H2", "H5 H6 H7", "H5 H6 H8 H9", "H10 H11",
                    "H10 H11")
        self.assertEqual([(a[2], b[2]) for a, b, _, _ in
                          pair_verses.pair(rv, kjv)],
                         [(2, 3), (3, 4), (4, 5)])


if __name__ == "__main__":
    unittest.main()
