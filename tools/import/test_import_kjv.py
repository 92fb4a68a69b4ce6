"""Tests for import_kjv.py and the committed bible.xml.

Run: /usr/bin/python3 -m unittest discover -s tools/import
"""

import collections
import os
import re
import unittest
import xml.etree.ElementTree as ET

import import_kjv as kjv

HERE = os.path.dirname(os.path.abspath(__file__))
BIBLE_XML = os.path.join(HERE, "..", "..", "resources", "data", "bible.xml")


def clean(raw):
    return kjv.clean_verse(raw, "Test 1:1", collections.Counter())


def synthetic_bible():
    """66 books, 1,189 chapters and 31,102 verses, every verse "x"."""
    chapters_per_book = [18] * 65 + [kjv.EXPECTED_CHAPTERS - 18 * 65]
    base, extra = divmod(kjv.EXPECTED_VERSES, kjv.EXPECTED_CHAPTERS)
    lengths = iter([base + 1] * extra
                   + [base] * (kjv.EXPECTED_CHAPTERS - extra))
    return [(name, [["x"] * next(lengths) for _ in range(count)])
            for (_, name), count in zip(kjv.BOOKS, chapters_per_book)]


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

    def test_milestones_separate_words(self):
        self.assertEqual(clean('one<l eID="g1" level="1"/>two'), "one two")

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
        with self.assertRaises(kjv.ImportFailure):
            clean('<rdg type="alt">other</rdg> text')


class WriteTest(unittest.TestCase):
    def test_attribute_escapes(self):
        self.assertEqual(kjv.attribute('a & b < c > d "e"'),
                         "a &amp; b &lt; c &gt; d &quot;e&quot;")

    def test_attribute_line_break(self):
        self.assertEqual(kjv.attribute("one\ntwo\r\nthree"),
                         "one&#13;&#10;two&#13;&#10;three")

    def test_layout(self):
        bible = [("Genesis", [["In the beginning.", "And."]])]
        self.assertEqual(list(kjv.xml_lines(bible)), [
            '<?xml version="1.0"?>',
            '<BIBLE NAME="King James Version">',
            '    <BOOK NAME="Genesis">',
            '        <CHAPTER NUMBER="1">',
            '            <VERSE NUMBER="1" TEXT="In the beginning."/>',
            '            <VERSE NUMBER="2" TEXT="And."/>',
            '        </CHAPTER>',
            '    </BOOK>',
            '</BIBLE>',
        ])


class VerifyTest(unittest.TestCase):
    def test_accepts_kjv_counts(self):
        self.assertEqual(kjv.verify(synthetic_bible()), (66, 1189, 31102))

    def test_rejects_empty_verse(self):
        bible = synthetic_bible()
        bible[18][1][1][4] = ""
        with self.assertRaisesRegex(kjv.ImportFailure, "Psalm 2:5 is empty"):
            kjv.verify(bible)

    def test_rejects_missing_verse(self):
        bible = synthetic_bible()
        bible[65][1][0].pop()
        with self.assertRaisesRegex(kjv.ImportFailure, "31101 verses"):
            kjv.verify(bible)


class CommittedBibleTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(BIBLE_XML, "rb") as source:
            cls.data = source.read()
        cls.root = ET.fromstring(cls.data)

    def verse(self, book, chapter, verse):
        node = self.root.find('BOOK[@NAME="%s"]/CHAPTER[@NUMBER="%d"]'
                              '/VERSE[@NUMBER="%d"]' % (book, chapter, verse))
        return node.get("TEXT")

    def test_encoding_and_line_ends(self):
        self.assertTrue(self.data.startswith(b'<?xml version="1.0"?>\n'))
        self.assertTrue(self.data.endswith(b"</BIBLE>\n"))
        self.assertNotIn(b"\r", self.data)
        self.data.decode("utf-8")

    def test_one_element_per_line(self):
        pattern = re.compile(
            r'( {4}<BOOK NAME="[^"]+">| {4}</BOOK>'
            r'| {8}<CHAPTER NUMBER="[1-9][0-9]*">| {8}</CHAPTER>'
            r'| {12}<VERSE NUMBER="[1-9][0-9]*" TEXT="[^"]+"/>)')
        lines = self.data.decode("utf-8").split("\n")[2:-2]
        bad = [line for line in lines if not pattern.fullmatch(line)]
        self.assertEqual(bad, [])

    def test_books_in_canonical_order(self):
        names = [book.get("NAME") for book in self.root]
        self.assertEqual(names, [name for _, name in kjv.BOOKS])

    def test_counts_and_numbering(self):
        bible = [(book.get("NAME"),
                  [[v.get("TEXT") for v in chapter] for chapter in book])
                 for book in self.root]
        self.assertEqual(kjv.verify(bible), (66, 1189, 31102))
        for book in self.root:
            for c, chapter in enumerate(book, start=1):
                self.assertEqual(chapter.get("NUMBER"), str(c))
                numbers = [v.get("NUMBER") for v in chapter]
                self.assertEqual(numbers,
                                 [str(v) for v in range(1, len(numbers) + 1)])

    def test_known_verses(self):
        self.assertEqual(self.verse("Genesis", 1, 1), "In the beginning God "
                         "created the heaven and the earth.")
        self.assertEqual(self.verse("Revelation", 22, 21), "The grace of our "
                         "Lord Jesus Christ be with you all. Amen.")
        self.assertTrue(self.verse("John", 3, 16).startswith(
            "For God so loved the world,"))
        psalm119 = self.root.find('BOOK[@NAME="Psalm"]/CHAPTER[@NUMBER="119"]')
        self.assertEqual(len(psalm119), 176)

    def test_no_markup_left_in_text(self):
        texts = [v.get("TEXT") for v in self.root.iter("VERSE")]
        residue = re.compile(r"[<>\\\u00b6]|strong:[GH][0-9]|\s\s|^\s|\s$")
        leftovers = [t for t in texts if residue.search(t)]
        self.assertEqual(leftovers, [])


if __name__ == "__main__":
    unittest.main()
