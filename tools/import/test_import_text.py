"""Tests for import_text.py and the texts it wrote to resources/data.

Run: python3 -m unittest discover -s tools/import

The tests over the committed XML always run. Those that read a SWORD
module or locale file skip when it is not installed.
"""

import collections
import os
import re
import shutil
import tempfile
import unittest
import xml.etree.ElementTree as ET

import import_text as imp

KJV, WEB, RV = imp.TEXTS["kjv"], imp.TEXTS["web"], imp.TEXTS["rv1909"]
SPANISH_LOCALE = imp.locale_path("es", imp.SWORD_PATH)


def clean(raw, language="en", stats=None):
    stats = collections.Counter() if stats is None else stats
    return imp.clean_verse(raw, "Test 1:1", stats, language)


def synthetic_bible(text):
    """The text's numbers of books, chapters and verses, every verse "x"."""
    chapters_per_book = ([18] * (text.books - 1)
                         + [text.chapters - 18 * (text.books - 1)])
    base, extra = divmod(text.verses, text.chapters)
    lengths = iter([base + 1] * extra + [base] * (text.chapters - extra))
    return [(name, [["x"] * next(lengths) for _ in range(count)])
            for (_, name), count in zip(imp.BOOKS, chapters_per_book)]


def source_available():
    try:
        import pysword  # noqa: F401
        return True
    except ImportError:
        return shutil.which("diatheke") is not None


def module_missing(text):
    if imp.module_conf(text.module, imp.SWORD_PATH) is None:
        return "SWORD module %s is not installed" % text.module
    if not source_available():
        return "neither pysword nor diatheke is installed"
    return None


class CleanVerseTest(unittest.TestCase):
    def test_keeps_words_of_tagged_and_italic_text(self):
        raw = ('<w lemma="strong:H7225">In</w> <transChange type="added">'
               'the</transChange> <divineName><w>LORD</w></divineName>.')
        self.assertEqual(clean(raw), "In the LORD.")

    def test_drops_notes_and_titles(self):
        raw = ('<title canonical="true" type="psalm">A Psalm.</title> '
               'Hear me.<note placement="foot"><reference>3.1 </reference>'
               'or, answer</note> Amen.')
        self.assertEqual(clean(raw), "Hear me. Amen.")

    def test_drops_speaker_labels(self):
        stats = collections.Counter()
        raw = ('<speaker>Beloved</speaker> <lg sID="g1"/> <l sID="g2"/>'
               'Let <w>him</w> kiss me;<l eID="g2"/>')
        self.assertEqual(clean(raw, stats=stats), "Let him kiss me;")
        self.assertEqual(stats["dropped <speaker>"], 1)

    def test_milestones_separate_words(self):
        self.assertEqual(clean('one<l eID="g1" level="1"/>two'), "one two")

    def test_list_items_separate_words(self):
        raw = ('<list> <item type="x-indent-1"><w>Gershom</w>.</item>'
               '<item type="x-indent-1"><w>Of</w> the sons</item> </list>')
        self.assertEqual(clean(raw), "Gershom. Of the sons")

    def test_drops_what_follows_the_end_of_the_book(self):
        stats = collections.Counter()
        raw = ('<w>the</w> saints. Amen. <chapter eID="Rev.22"/>'
               '<div canonical="true" eID="b1" osisID="Rev" type="book"/> '
               '<div sID="g1" type="glossary"/> <title type="main">Glossary'
               '</title> <list> <item><seg type="keyword">Abba</seg> Abba is '
               'a word for father.</item> </list> <div eID="g1" '
               'type="glossary"/>')
        self.assertEqual(clean(raw, stats=stats), "the saints. Amen.")
        self.assertEqual(stats["dropped matter after a book's end"], 1)

    def test_book_end_alone_drops_nothing(self):
        stats = collections.Counter()
        raw = 'Amen. <chapter eID="Jude.1"/> <div eID="b2" type="book"/>'
        self.assertEqual(clean(raw, stats=stats), "Amen.")
        self.assertEqual(stats["dropped matter after a book's end"], 0)

    def test_drops_pilcrow_and_collapses_whitespace(self):
        raw = '<div sID="g2" type="x-p"/> \u00b6  For   God '
        self.assertEqual(clean(raw), "For God")

    def test_drops_stray_usfm_marker(self):
        self.assertEqual(clean('the \\nd <w>LORD</w></divineName> said'),
                         "the LORD said")

    def test_unescapes_entities(self):
        self.assertEqual(clean("A &amp; B &lt;C&gt; &quot;D&quot;"),
                         'A & B <C> "D"')

    def test_unknown_markup_fails(self):
        with self.assertRaises(imp.ImportFailure):
            clean('<rdg type="alt">other</rdg> text')


def glue_data():
    """(row, raw verse, language, cleaned verse, glued words parted)."""
    return [
        ("word elements with a note between",
         '<w>God</w><note placement="foot">The Hebrew word rendered “God” '
         'is “Elohim”.</note><w>created</w> <w>the</w>', "en",
         "God created the", 1),
        ("word elements side by side",
         "<w>God</w><w>created</w>", "en", "God created", 1),
        ("quotation boundary",
         '<w>only</w> born</q><note>The phrase</note><q who="Jesus">'
         '<w>Son</w>,', "en", "only born Son,", 1),
        ("quotation boundary, nothing dropped",
         "born</q><q>Son", "en", "born Son", 1),
        ("end of a quotation before a word",
         '<w>clean</w>.\u201d</q><w>Immediately</w>', "en",
         "clean.\u201d Immediately", 1),
        ("note between a comma and a word",
         '<w>conceived</w>,<note>x</note><w>and</w>', "en",
         "conceived, and", 1),
        ("note between plain text and a word",
         'wise men<note>x</note><w>from</w>', "en", "wise men from", 1),
        ("note before punctuation",
         '<w>gerahs</w><note>x</note>);', "en", "gerahs);", 0),
        ("quotation boundary before punctuation",
         '<w>he</w></q><note>x</note><q>,\u2019 <w>and</w>', "en",
         "he,\u2019 and", 0),
        ("opening quotation mark before a word",
         '<w>said</w>, \u201c<w>Let</w>', "en", "said, \u201cLet", 0),
        ("dash between words",
         '<w>ground</w>\u2014<w>man</w>', "en", "ground\u2014man", 0),
        ("word element ending inside a word",
         '<w>shall more be give</w>n.</q>', "en", "shall more be given.", 0),
        ("added word between word elements",
         '<w>hay allí</w><transChange type="added">también</transChange>'
         '<w>bdelio</w>', "es", "hay allí también bdelio", 2),
        ("Spanish question and exclamation marks",
         '<w>la mujer</w>: ¿<w>Conque</w>? ¡<w>Cuán</w>!', "es",
         "la mujer: ¿Conque? ¡Cuán!", 0),
        ("pronoun added to an infinitive",
         '<w>no quiso beber</w><transChange type="added">lo</transChange>.',
         "es", "no quiso beberlo.", 0),
        ("pronoun added to a command",
         '<w>guardad</w><transChange type="added">lo</transChange><w>y</w>',
         "es", "guardadlo y", 1),
        ("pronoun added to a gerund",
         '<w>Y oyéndo</w><transChange type="added">lo</transChange>'
         '<w>Jesús</w>', "es", "Y oyéndolo Jesús", 1),
        ("pronoun after a name",
         '<w>Josué</w><transChange type="added">los</transChange> '
         '<w>circuncidó</w>', "es", "Josué los circuncidó", 1),
        ("pronoun that is not the whole added text",
         '<w>comer</w><transChange type="added">lo que</transChange>',
         "es", "comer lo que", 1),
        ("pronoun inside a word of plain text",
         'preguntándo<transChange type="added">le</transChange>,', "es",
         "preguntándole,", 0),
        ("English words are never pronouns joined on",
         '<w>hear</w><transChange type="added">me</transChange>', "en",
         "hear me", 1),
    ]


class GluedWordsTest(unittest.TestCase):
    def test_glued_words(self):
        for row, raw, language, expected, parted in glue_data():
            with self.subTest(row):
                stats = collections.Counter()
                self.assertEqual(clean(raw, language, stats), expected)
                self.assertEqual(stats["parted glued words"], parted)


class LocaleTest(unittest.TestCase):
    LOCALE = ("[Meta]\nName=es\nEncoding=UTF-8\n\n[Text]\nGenesis=Génesis\n"
              "# a comment=no\nRevelation of John=Apocalipsis\n\n"
              "[Pref Abbrevs]\nGen=Gén\n\n[Book Abbrevs]\nGÉNESIS=Gen\n")

    def setUp(self):
        self.sword = tempfile.mkdtemp()
        os.mkdir(os.path.join(self.sword, "locales.d"))
        with open(imp.locale_path("es", self.sword), "w",
                  encoding="utf-8") as out:
            out.write(self.LOCALE)

    def tearDown(self):
        shutil.rmtree(self.sword)

    def test_reads_book_names_only(self):
        self.assertEqual(imp.read_locale(imp.locale_path("es", self.sword)),
                         {"Genesis": "Génesis",
                          "Revelation of John": "Apocalipsis"})

    def test_names_by_swords_english_names(self):
        self.assertEqual(
            imp.book_names(RV, ["Revelation of John", "Genesis"], self.sword),
            ["Apocalipsis", "Génesis"])

    def test_english_text_keeps_its_names(self):
        self.assertEqual(imp.book_names(KJV, ["I Samuel"] * 66, self.sword),
                         [name for _, name in imp.BOOKS])

    def test_name_missing_from_locale_fails(self):
        with self.assertRaisesRegex(imp.ImportFailure, "no name for: Tobit"):
            imp.book_names(RV, ["Genesis", "Tobit"], self.sword)

    def test_missing_locale_file_fails(self):
        os.remove(imp.locale_path("es", self.sword))
        with self.assertRaisesRegex(imp.ImportFailure, "book names"):
            imp.book_names(RV, ["Genesis"], self.sword)


class SelectBooksTest(unittest.TestCase):
    def books(self, ids):
        return [(osis, osis, [["<w>x</w>"]]) for osis in ids]

    def test_leaves_out_deuterocanon(self):
        ids = imp.CANON[:39] + ["Tob", "Jdt"] + imp.CANON[39:]
        stats = collections.Counter()
        chosen, left_out = imp.select_books(self.books(ids), stats)
        self.assertEqual([book[0] for book in chosen], imp.CANON)
        self.assertEqual(left_out, ["Tob", "Jdt"])
        self.assertEqual(stats["left out books outside the 66"], 2)

    def test_rejects_books_out_of_order(self):
        ids = list(imp.CANON)
        ids[0], ids[1] = ids[1], ids[0]
        with self.assertRaisesRegex(imp.ImportFailure, "canonical"):
            imp.select_books(self.books(ids), collections.Counter())

    def test_rejects_missing_book(self):
        with self.assertRaisesRegex(imp.ImportFailure, "canonical"):
            imp.select_books(self.books(imp.CANON[:-1]),
                             collections.Counter())


class DiathekeOutputTest(unittest.TestCase):
    OUTPUT = (
        "Psalms 1:1: <w>Yahweh</w>, how many!\n"
        '<title type="psalm">A Psalm.</title> <l sID="g1"/>Psalms 1:2: '
        "Many <w>say</w>.\n"
        "Psalms 2:2: How long?\n"
        "III John 1:14: Peace.\n"
        "III John 1:15: \n"
        "(engWEB2015eb)\n")

    def test_splits_books_chapters_and_verses(self):
        self.assertEqual(imp.diatheke_books(self.OUTPUT), [
            ("Psalms", [["<w>Yahweh</w>, how many!", "Many <w>say</w>."],
                        ["", "How long?"]]),
            ("III John", [[""] * 13 + ["Peace.", ""]]),
        ])


class LeftOutVerseTest(unittest.TestCase):
    def test_verse_without_text_is_left_out(self):
        stats = collections.Counter()
        verses = imp.clean_chapter(
            ["<w>One</w>.", '<note placement="foot">Some manuscripts add: '
             'two.</note><div eID="p1" type="x-p"/>', "<w>Three</w>.", ""],
            "Test 1", stats, "en")
        self.assertEqual(verses, ["One.", None, "Three.", None])
        self.assertEqual(stats["left out verses without text"], 2)
        self.assertEqual(imp.left_out_verses([("Test", [verses])]),
                         ["Test 1:2", "Test 1:4"])

    def test_left_out_verses_keep_the_others_numbers(self):
        bible = [("Luke", [["One.", None, "Three."]])]
        self.assertEqual(list(imp.xml_lines(bible, "T"))[4:6], [
            '            <VERSE NUMBER="1" TEXT="One."/>',
            '            <VERSE NUMBER="3" TEXT="Three."/>',
        ])


class WriteTest(unittest.TestCase):
    def test_attribute_escapes(self):
        self.assertEqual(imp.attribute('a & b < c > d "e"'),
                         "a &amp; b &lt; c &gt; d &quot;e&quot;")

    def test_attribute_line_break(self):
        self.assertEqual(imp.attribute("one\ntwo\r\nthree"),
                         "one&#13;&#10;two&#13;&#10;three")

    def test_layout(self):
        bible = [("Génesis", [["In the beginning.", "And."]])]
        self.assertEqual(imp.xml_bytes(bible, "Reina Valera 1909"), (
            '<?xml version="1.0"?>\n'
            '<BIBLE NAME="Reina Valera 1909">\n'
            '    <BOOK NAME="Génesis">\n'
            '        <CHAPTER NUMBER="1">\n'
            '            <VERSE NUMBER="1" TEXT="In the beginning."/>\n'
            '            <VERSE NUMBER="2" TEXT="And."/>\n'
            '        </CHAPTER>\n'
            '    </BOOK>\n'
            '</BIBLE>\n').encode("utf-8"))


class VerifyTest(unittest.TestCase):
    def test_accepts_each_texts_counts(self):
        for text in imp.TEXTS.values():
            with self.subTest(text.key):
                self.assertEqual(imp.verify(synthetic_bible(text), text),
                                 (66, text.chapters, text.verses))

    def test_rejects_empty_verse(self):
        bible = synthetic_bible(KJV)
        bible[18][1][1][4] = ""
        with self.assertRaisesRegex(imp.ImportFailure, "Psalm 2:5 is empty"):
            imp.verify(bible, KJV)

    def test_rejects_missing_verse(self):
        bible = synthetic_bible(KJV)
        bible[65][1][0].pop()
        with self.assertRaisesRegex(imp.ImportFailure, "31101 verses"):
            imp.verify(bible, KJV)

    def test_left_out_verse_is_not_counted(self):
        bible = synthetic_bible(WEB)
        bible[41][1][16][1] = None
        with self.assertRaisesRegex(imp.ImportFailure, "31094 verses"):
            imp.verify(bible, WEB)

    def test_rejects_chapter_without_verses(self):
        bible = synthetic_bible(RV)
        bible[0][1][0][:] = [None] * len(bible[0][1][0])
        with self.assertRaisesRegex(imp.ImportFailure, "Genesis 1 has no"):
            imp.verify(bible, RV)


def committed_data():
    """(row, text, mid-chapter verse numbers left out, characters it
    must hold, known verses as (book, chapter, verse, start, end)); a verse
    without an end must equal its start."""
    return [
        ("kjv", KJV, [], "\u2019", [
            ("Genesis", 1, 1, "In the beginning God created the heaven and "
             "the earth.", None),
            ("Revelation", 22, 21, "The grace of our Lord Jesus Christ be "
             "with you all. Amen.", None),
            ("John", 3, 16, "For God so loved the world,", "life."),
        ]),
        ("web", WEB, ["Luke 17:36", "Acts 8:37", "Acts 15:34", "Acts 24:7"],
         "\u201c\u201d\u2018\u2019\u2014", [
             ("Genesis", 1, 1, "In the beginning, God created the heavens "
              "and the earth.", None),
             ("Revelation", 22, 21, "The grace of the Lord Jesus Christ be "
              "with all the saints. Amen.", None),
             ("John", 3, 16, "For God so loved the world, that he gave his "
              "only born Son, that", "eternal life."),
             ("Matthew", 8, 3, "Jesus stretched out his hand",
              "clean.\u201d Immediately his leprosy was cleansed."),
         ]),
        ("rv1909", RV, [], "¿¡áéíóúñ", [
            ("Génesis", 1, 1, "EN el principio crió Dios los cielos y la "
             "tierra.", None),
            ("Apocalipsis", 22, 21, "La gracia de nuestro Señor Jesucristo "
             "sea con todos vosotros. Amén.", None),
            ("Génesis", 2, 12, "Y el oro de aquella tierra es bueno: hay "
             "allí también bdelio y piedra cornerina.", None),
            ("Mateo", 27, 34, "Le dieron á beber", "no quiso beberlo."),
        ]),
    ]


class CommittedTextTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.data, cls.roots = {}, {}
        for _, text, _, _, _ in committed_data():
            with open(os.path.join(imp.DATA_DIR, text.file), "rb") as source:
                cls.data[text.key] = source.read()
            cls.roots[text.key] = ET.fromstring(cls.data[text.key])

    def rows(self):
        for row in committed_data():
            with self.subTest(row[0]):
                yield row

    def test_encoding_and_line_ends(self):
        for _, text, _, _, _ in self.rows():
            data = self.data[text.key]
            self.assertTrue(data.startswith(
                b'<?xml version="1.0"?>\n<BIBLE NAME="%s">\n'
                % text.title.encode()))
            self.assertTrue(data.endswith(b"</BIBLE>\n"))
            self.assertNotIn(b"\r", data)
            data.decode("utf-8")

    def test_one_element_per_line(self):
        pattern = re.compile(
            r'( {4}<BOOK NAME="[^"]+">| {4}</BOOK>'
            r'| {8}<CHAPTER NUMBER="[1-9][0-9]*">| {8}</CHAPTER>'
            r'| {12}<VERSE NUMBER="[1-9][0-9]*" TEXT="[^"]+"/>)')
        for _, text, _, _, _ in self.rows():
            lines = self.data[text.key].decode("utf-8").split("\n")[2:-2]
            bad = [line for line in lines if not pattern.fullmatch(line)]
            self.assertEqual(bad, [])

    def test_books_in_canonical_order(self):
        english = [name for _, name in imp.BOOKS]
        for _, text, _, _, _ in self.rows():
            names = [book.get("NAME") for book in self.roots[text.key]]
            if text.language == "en":
                self.assertEqual(names, english)
            else:
                self.assertEqual(len(set(names)), 66)
                self.assertEqual((names[0], names[18], names[65]),
                                 ("Génesis", "Salmos", "Apocalipsis"))

    def test_counts_and_numbering(self):
        for _, text, gaps, _, _ in self.rows():
            bible, found = [], []
            for book in self.roots[text.key]:
                chapters = []
                for c, chapter in enumerate(book, start=1):
                    self.assertEqual(chapter.get("NUMBER"), str(c))
                    numbers = [int(v.get("NUMBER")) for v in chapter]
                    self.assertEqual(numbers, sorted(set(numbers)))
                    verses = [None] * numbers[-1]
                    for verse in chapter:
                        verses[int(verse.get("NUMBER")) - 1] = verse.get(
                            "TEXT")
                    chapters.append(verses)
                bible.append((book.get("NAME"), chapters))
                found += imp.left_out_verses([bible[-1]])
            self.assertEqual(imp.verify(bible, text),
                             (66, text.chapters, text.verses))
            self.assertEqual(found, gaps)

    def test_known_verses(self):
        for _, text, _, _, verses in self.rows():
            root = self.roots[text.key]
            for book, chapter, verse, start, end in verses:
                node = root.find('BOOK[@NAME="%s"]/CHAPTER[@NUMBER="%d"]'
                                 '/VERSE[@NUMBER="%d"]' % (book, chapter,
                                                           verse))
                self.assertIsNotNone(node, (book, chapter, verse))
                found = node.get("TEXT")
                if end is None:
                    self.assertEqual(found, start)
                else:
                    self.assertTrue(found.startswith(start), found)
                    self.assertTrue(found.endswith(end), found)
        psalm119 = self.roots["kjv"].find(
            'BOOK[@NAME="Psalm"]/CHAPTER[@NUMBER="119"]')
        self.assertEqual(len(psalm119), 176)

    def test_keeps_the_texts_own_punctuation(self):
        for _, text, _, characters, _ in self.rows():
            content = self.data[text.key].decode("utf-8")
            for character in characters:
                self.assertIn(character, content, "U+%04X" % ord(character))

    def test_no_markup_left_in_text(self):
        residue = re.compile(r"[<>\\\u00b6]|strong:[GH][0-9]|\s\s|^\s|\s$")
        for _, text, _, _, _ in self.rows():
            texts = [v.get("TEXT") for v in self.roots[text.key].iter("VERSE")]
            self.assertEqual([t for t in texts if residue.search(t)], [])

    def test_no_punctuation_glued_to_the_next_word(self):
        glued = re.compile(r"[,;:!?\u201d]\w")
        for _, text, _, _, _ in self.rows():
            texts = [v.get("TEXT") for v in self.roots[text.key].iter("VERSE")]
            self.assertEqual([t for t in texts if glued.search(t)], [])


class ModuleTest(unittest.TestCase):
    """Imports from the installed SWORD modules; skipped where absent."""
    results = {}

    def imported(self, text):
        missing = module_missing(text)
        if missing:
            self.skipTest(missing)
        if text.key not in self.results:
            self.results[text.key] = imp.import_text(text)
        return self.results[text.key]

    def test_import_gives_the_committed_file(self):
        for text in imp.TEXTS.values():
            with self.subTest(text.key):
                result = self.imported(text)
                path = os.path.join(imp.DATA_DIR, text.file)
                with open(path, "rb") as committed:
                    self.assertEqual(imp.xml_bytes(result.bible, text.title),
                                     committed.read())

    def test_web_words_parted(self):
        result = self.imported(WEB)
        self.assertEqual(result.bible[0][1][0][0], "In the beginning, God "
                         "created the heavens and the earth.")
        self.assertGreater(result.stats["parted glued words"], 0)

    @unittest.skipUnless(os.path.exists(SPANISH_LOCALE),
                         "SWORD's Spanish locale file is not installed")
    def test_spanish_names_from_locale_file(self):
        locale = imp.read_locale(SPANISH_LOCALE)
        self.assertEqual((locale["Genesis"], locale["Revelation of John"]),
                         ("Génesis", "Apocalipsis"))
        with open(os.path.join(imp.DATA_DIR, RV.file), "rb") as source:
            root = ET.fromstring(source.read())
        self.assertEqual([book.get("NAME") for book in root],
                         list(locale.values())[:66])


def walk(raws, language="en"):
    """[(text, items)] for consecutive raw verses of one book."""
    state, stats, result = imp.MarkupState(), collections.Counter(), []
    for n, raw in enumerate(raws, start=1):
        text, events, _, _ = imp.walk_verse(raw, "Test 1:%d" % n, language)
        items = imp.verse_items(text, events, "Test 1:%d" % n, state, stats)
        imp.check_items(text, items, "Test 1:%d" % n)
        result.append((text, items))
    return result


def spans(text, items, letter):
    return [text[start:end] for start, end in items.get(letter, [])]


def markup_fixtures():
    """(row, raw verses, [(text, expected items)] per verse)."""
    return [
        ("glued words",
         ['<w>God</w><note placement="foot"><reference type="annotateRef">'
          '1:1 </reference>Or, gods</note><w>created</w> <w>the</w>'],
         [("God created the", {"N": [(3, "Or, gods")]})]),
        ("pilcrow before the first word",
         ['<div sID="g1" type="x-p"/> \u00b6 And <w>God</w> said'],
         [("And God said", {"P": [0]})]),
        ("pilcrow inside a verse",
         ["he rested. \u00b6 And <w>God</w> said"],
         [("he rested. And God said", {"P": [11]})]),
        ("note between words after punctuation",
         ['<w>earth</w>,<note placement="foot"><reference type="annotate'
          'Ref">1.2 </reference>void: Heb. &amp; empty</note> and <w>void'
          '</w>'],
         [("earth, and void", {"N": [(6, "void: Heb. & empty")]})]),
        ("quotation of Jesus running into the next verse",
         ['He said, <q who="Jesus">\u201cCome, <transChange type="added">'
          'and</transChange> see. ',
          'Follow me.\u201d</q> And they went.'],
         [("He said, \u201cCome, and see.", {"J": [(9, 24)],
                                             "A": [(16, 19)]}),
          ("Follow me.\u201d And they went.", {"J": [(0, 11)]})]),
        ("quotation parted by a poetry line and a cross reference",
         ['<l level="1" sID="a"/><q who="Jesus">Blessed are the poor,</q>'
          '<l eID="a" level="1"/> <l level="2" sID="b"/><q who="Jesus">'
          'for theirs</q><note type="crossReference"><reference>Isaiah 57:'
          '15</reference></note> is it.<l eID="b" level="2"/>'],
         [("Blessed are the poor, for theirs is it.",
           {"L": [(0, 1), (22, 2)], "J": [(0, 32)]})]),
        ("headings before and after, paragraph start left for the next",
         ['<title type="psalm">A <w>Psalm</w> of <divineName>David'
          '</divineName>.</title> <l sID="a"/>Hear me. <div sID="p" '
          'type="x-p"/>',
          'Amen. <chapter eID="Rom.16"/> <title>Written to the Romans'
          '</title> <div eID="b" type="book"/>'],
         [("Hear me.", {"T": ["A Psalm of David."], "L": [(0, 1)]}),
          ("Amen.", {"P": [0], "E": ["Written to the Romans"]})]),
        ("note after a blank",
         ['the heaven <note placement="foot">or, sky</note> and earth'],
         [("the heaven and earth", {"N": [(10, "or, sky")]})]),
        ("quotation ending before a blank",
         ['<q who="Jesus">Come </q>and see'],
         [("Come and see", {"J": [(0, 4)]})]),
        ("blanks trimmed off a range",
         ['a <transChange type="added"> said </transChange> b'],
         [("a said b", {"A": [(2, 6)]})]),
    ]


class MarkupWalkTest(unittest.TestCase):
    def test_fixtures(self):
        for row, raws, expected in markup_fixtures():
            with self.subTest(row):
                self.assertEqual(walk(raws), expected)

    def test_walk_gives_the_cleaned_text(self):
        for row, raw, language, cleaned, _ in glue_data():
            with self.subTest(row):
                self.assertEqual(imp.walk_verse(raw, "Test 1:1", language)[0],
                                 cleaned)

    def test_mapped_sub(self):
        text, positions = imp.mapped_sub("a&amp;b  c", imp.ENTITY, "&")
        self.assertEqual((text, positions),
                         ("a&b  c", [0, 1, 1, 1, 1, 1, 2, 3, 4, 5, 6]))

    def test_quotation_that_never_began_fails(self):
        with self.assertRaisesRegex(imp.ImportFailure, "did not begin"):
            walk(["Amen.</q> And"])

    def test_heading_inside_the_text_fails(self):
        with self.assertRaisesRegex(imp.ImportFailure, "inside the verse"):
            walk(["One <title>Two</title> three"])

    def test_book_heading_counts_from_the_books_start(self):
        stats = collections.Counter()
        heading = ('<div osisID="DanGr" sID="x" type="book"/>Greek text '
                   '<div osisID="Hos" sID="y" type="book"/> <title '
                   'type="main">Hosea</title> <div sID="p" type="x-p"/>')
        self.assertEqual(imp.heading_matter(heading, "<chapter/>", "Hos",
                                            stats),
                         '<div osisID="Hos" sID="y" type="book"/>  '
                         '<div sID="p" type="x-p"/><chapter/>')
        self.assertEqual(imp.heading_matter("<div osisID=\"DanGr\" sID=\"x\""
                                            " type=\"book\"/>Greek", "",
                                            "Hos", stats), "")
        self.assertEqual(
            stats["left out book headings without the book's start"], 1)


class MarkupFormatTest(unittest.TestCase):
    def test_line_layout(self):
        markup = [((19, 3, 1), {"E": ["After\\"], "T": ["A\tPsalm."],
                                "L": [(0, 1), (4, 2)], "P": [0],
                                "N": [(3, "one\ntwo")], "J": [(0, 2)],
                                "A": [(1, 3)]})]
        lines = imp.markup_bytes(markup, KJV, "1.0").decode().split("\n")
        self.assertEqual(lines[0], "VERIDANE-MARKUP 1")
        self.assertTrue(lines[1].startswith("# ") and "engKJV2006eb" in
                        lines[1] and "1.0" in lines[1])
        self.assertEqual(lines[-2:], [
            "19\t3\t1\tTA\\tPsalm.\tP0\tL0:1\tL4:2\tJ0-2\tA1-3"
            "\tN3:one\\ntwo\tEAfter\\\\", ""])


def read_markup(data):
    """Parse a markup file: [((book, chapter, verse), [(letter, value)])]."""
    lines = data.decode("utf-8").split("\n")
    if lines[0] != imp.MARKUP_MAGIC or lines[-1] != "":
        raise ValueError("bad first or last line")
    result = []
    for line in lines[1:-1]:
        if line.startswith("#"):
            continue
        fields = line.split("\t")
        key = tuple(int(field) for field in fields[:3])
        items = []
        for field in fields[3:]:
            letter, value = field[0], field[1:]
            if letter in "PL":
                match = re.fullmatch(r"(0|[1-9][0-9]*)(?::([1-9][0-9]*))?",
                                     value)
                if not match or (letter == "L") != bool(match.group(2)):
                    raise ValueError("bad %s item in %s" % (letter, line))
                value = tuple(int(g) for g in match.groups() if g)
            elif letter in "JA":
                match = re.fullmatch(r"(0|[1-9][0-9]*)-([1-9][0-9]*)", value)
                if not match:
                    raise ValueError("bad range in %s" % line)
                value = tuple(map(int, match.groups()))
            elif letter == "N":
                match = re.fullmatch(r"(0|[1-9][0-9]*):(.+)", value)
                if not match:
                    raise ValueError("bad note in %s" % line)
                value = (int(match.group(1)), match.group(2))
            elif letter not in "TE" or not value:
                raise ValueError("bad item %r in %s" % (field, line))
            items.append((letter, value))
        result.append((key, items))
    return result


def unescaped(field):
    return re.sub(r"\\(.)", lambda m: {"t": "\t", "n": "\n"}.get(
        m.group(1), m.group(1)), field)


class CommittedMarkupTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.markup, cls.verses = {}, {}
        for text in imp.TEXTS.values():
            with open(os.path.join(imp.DATA_DIR, imp.markup_file(text)),
                      "rb") as source:
                cls.markup[text.key] = read_markup(source.read())
            root = ET.parse(os.path.join(imp.DATA_DIR, text.file)).getroot()
            cls.verses[text.key] = {
                (b, int(chapter.get("NUMBER")), int(verse.get("NUMBER"))):
                verse.get("TEXT")
                for b, book in enumerate(root, start=1) for chapter in book
                for verse in chapter}

    def rows(self):
        for text in imp.TEXTS.values():
            with self.subTest(text.key):
                yield text, self.markup[text.key], self.verses[text.key]

    def test_verse_keys_increase_and_name_verses_of_the_xml(self):
        for _, markup, verses in self.rows():
            keys = [key for key, _ in markup]
            self.assertEqual(keys, sorted(set(keys)))
            self.assertEqual([key for key in keys if key not in verses], [])
            self.assertTrue(all(items for _, items in markup))

    def test_items_in_order_and_within_the_text(self):
        for _, markup, verses in self.rows():
            bad = []
            for key, items in markup:
                verse = verses[key]
                letters = [letter for letter, _ in items]
                if letters != sorted(letters, key=imp.ITEM_ORDER.index):
                    bad.append((key, "order"))
                for letter, value in items:
                    if letter in "JA":
                        start, end = value
                        if not (start < end <= len(verse)) or " " in (
                                verse[start], verse[end - 1]):
                            bad.append((key, letter, value))
                    elif letter in "PLN" and value[0] > len(verse):
                        bad.append((key, letter, value))
                    if letter in "PL" and value[0] < len(verse) and \
                            verse[value[0]] == " ":
                        bad.append((key, letter, value))
            self.assertEqual(bad, [])

    def test_text_fields_collapsed_and_in_the_bmp(self):
        for _, markup, verses in self.rows():
            fields = [unescaped(value if letter in "TE" else value[1])
                      for _, items in markup for letter, value in items
                      if letter in "TNE"]
            self.assertEqual([f for f in fields if f != " ".join(f.split())
                              or any(ord(ch) > 0xFFFF for ch in f)], [])
            self.assertEqual([t for t in verses.values()
                              if any(ord(ch) > 0xFFFF for ch in t)], [])

    def test_what_each_text_carries(self):
        # Which kinds of markup each module has at all.
        carried = {"kjv": "TPLJANE", "web": "TPLJN", "rv1909": "PA"}
        for text, markup, _ in self.rows():
            letters = {letter for _, items in markup for letter, _ in items}
            self.assertEqual(letters, set(carried[text.key]))

    def test_known_verses(self):
        # (text, key, item as written) found in the committed markup.
        known = [
            ("kjv", (19, 3, 1), "TA Psalm of David, when he fled from "
             "Absalom his son."),
            ("kjv", (19, 119, 1), "T\u05d0 ALEPH."),
            ("kjv", (1, 1, 2), "A55-58"),
            ("kjv", (1, 1, 6), "N112:firmament: Heb. expansion"),
            ("kjv", (45, 16, 27), "EWritten to the Romans from Corinthus, "
             "and sent by Phebe servant of the church at Cenchrea."),
            ("web", (19, 3, 1), "L43:2"),
            ("web", (1, 3, 13), "P52"),
        ]
        for key, verse, item in known:
            with self.subTest((key, verse)):
                items = dict(self.markup[key]).get(verse, [])
                self.assertIn(item, [imp.format_item(letter, value)
                                     if letter not in "TE" else letter + value
                                     for letter, value in items])


def raw_verse(text, osis, chapter, verse):
    try:
        from pysword.modules import SwordModules
    except ImportError:
        raise unittest.SkipTest("pysword is not installed")
    if imp.module_conf(text.module, imp.SWORD_PATH) is None:
        raise unittest.SkipTest("SWORD module %s is not installed"
                                % text.module)
    modules = SwordModules(imp.SWORD_PATH)
    modules.parse_modules()
    bible = modules.get_bible_from_module(text.module)
    return imp.pysword_verse(bible, osis, chapter, verse)


def elements(raw, name, condition=""):
    """The contents of the raw verse's elements name, as plain text."""
    pattern = re.compile(r"<%s\b%s[^>]*>(.*?)</%s>" % (name, condition, name),
                         re.DOTALL)
    return [imp.plain_text(imp.drop_elements(inner, collections.Counter()))
            for inner in pattern.findall(raw)]


def module_rows():
    """(row, text, OSIS book, chapter, verse, letter, what the module's
    OSIS gives for that letter)."""
    def titles(raw):
        return elements(raw, "title")

    def jesus(raw):
        return [" ".join(elements(raw, "q", r'(?=[^>]*who="Jesus")'))]

    def added(raw):
        return elements(raw, "transChange", r'(?=[^>]*type="added")')

    def notes(raw):
        return [imp.note_text(note) for note in re.findall(
            r'<note\b(?![^>]*crossReference)[^>]*>.*?</note>', raw)]

    def levels(raw):
        starts = re.findall(r'<l\b(?=[^>]*\bsID=)[^>]*>', raw)
        return [int(imp.attributes(tag).get("level", "1")) for tag in starts]

    def pilcrow(raw):
        return [0] if raw.replace(" ", "").find(">\u00b6") >= 0 else []

    def subscription(raw):
        return titles(raw.split('<chapter eID=')[1])

    return [
        ("kjv Psalm 3 title", KJV, "Ps", 3, 1, "T", titles),
        ("web Psalm 3 title", WEB, "Ps", 3, 1, "T", titles),
        ("kjv Matthew 5:3 in red", KJV, "Matt", 5, 3, "J", jesus),
        ("web Matthew 5:3 in red", WEB, "Matt", 5, 3, "J", jesus),
        ("kjv John 3:16 in red", KJV, "John", 3, 16, "J", jesus),
        ("web John 3:16 in red", WEB, "John", 3, 16, "J", jesus),
        ("kjv Genesis 1:2 added word", KJV, "Gen", 1, 2, "A", added),
        ("rv1909 Genesis 2:12 added word", RV, "Gen", 2, 12, "A", added),
        ("kjv Genesis 1:20 marginal notes", KJV, "Gen", 1, 20, "N", notes),
        ("web Genesis 1:1 footnote", WEB, "Gen", 1, 1, "N", notes),
        ("web Psalm 3:2 poetry levels", WEB, "Ps", 3, 2, "L", levels),
        ("kjv Genesis 1:6 pilcrow", KJV, "Gen", 1, 6, "P", pilcrow),
        ("kjv Romans 16:27 subscription", KJV, "Rom", 16, 27, "E",
         subscription),
    ]


class ModuleMarkupTest(unittest.TestCase):
    """The markup kept for known verses against the module's own OSIS."""
    results = ModuleTest.results

    def imported(self, text):
        missing = module_missing(text)
        if missing:
            self.skipTest(missing)
        if text.key not in self.results:
            self.results[text.key] = imp.import_text(text)
        result = self.results[text.key]
        if result.markup is None:
            self.skipTest("markup needs pysword")
        return result

    def test_verses_against_the_modules_osis(self):
        for row, text, osis, chapter, verse, letter, expect in module_rows():
            with self.subTest(row):
                result = self.imported(text)
                raw = raw_verse(text, osis, chapter, verse)
                key = (imp.CANON.index(osis) + 1, chapter, verse)
                items = dict(result.markup).get(key, {})
                content = result.bible[key[0] - 1][1][chapter - 1][verse - 1]
                found = items.get(letter, [])
                if letter in "JA":
                    found = [content[start:end] for start, end in found]
                elif letter == "N":
                    # Each mark stands just after a word, not on a blank.
                    self.assertTrue(all(at > 0 and content[at - 1] != " "
                                        for at, _ in found), found)
                    found = [note for _, note in found]
                elif letter == "L":
                    found = [level for _, level in found]
                wanted = expect(raw)
                self.assertTrue(wanted, "the module has no such markup")
                self.assertEqual(found, wanted)

    def test_import_gives_the_committed_markup(self):
        for text in imp.TEXTS.values():
            with self.subTest(text.key):
                result = self.imported(text)
                data = imp.markup_bytes(
                    result.markup, text,
                    imp.module_version(text.module, imp.SWORD_PATH))
                path = os.path.join(imp.DATA_DIR, imp.markup_file(text))
                with open(path, "rb") as committed:
                    self.assertEqual(data, committed.read())

    def test_every_dropped_note_is_kept_or_counted(self):
        for text in (KJV, WEB):
            with self.subTest(text.key):
                result = self.imported(text)
                left_out = result.markup_stats
                self.assertEqual(
                    imp.markup_counts(result.markup)["N"]
                    + left_out["left out notes of verses without text"]
                    + left_out["left out <note> inside a heading"]
                    + left_out["left out cross references"],
                    result.stats["dropped <note>"])


if __name__ == "__main__":
    unittest.main()
