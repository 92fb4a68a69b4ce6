#!/usr/bin/python3
"""Writes the loader fuzzer's seed corpus into seeds/: small data files in the
shapes the loader tests use, and a few short books cut from each shipped text.
Run from anywhere; the seeds are committed."""

import os
import re
import struct
import unicodedata
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "resources", "data")
HEAD = '<?xml version="1.0"?>\n<BIBLE NAME="Seed">\n'
TAIL = "</BIBLE>\n"

FIXTURES = {
    "plain": HEAD + '    <BOOK NAME="Ruth">\n        <CHAPTER NUMBER="1">\n'
             '            <VERSE NUMBER="1" TEXT="Now it came to pass."/>\n'
             '            <VERSE NUMBER="3" TEXT="And Elimelech died."/>\n'
             '        </CHAPTER>\n    </BOOK>\n' + TAIL,
    "entities": HEAD + '<BOOK NAME="A &amp; B"><CHAPTER NUMBER="1"><VERSE NUMBER="1" '
                'TEXT="x&#13;&#10;y &lt;z&gt; &quot;q&quot;"/></CHAPTER></BOOK>' + TAIL,
    "lower-case": HEAD + '<book NAME="x"><CHAPTER NUMBER="1"/></book><BOOK NAME="Y">'
                  '<chapter NUMBER="2"><VERSE NUMBER="1" TEXT="t"/></chapter></BOOK>' + TAIL,
    "chapter-first": HEAD + '<CHAPTER NUMBER="1"/><VERSE NUMBER="1" TEXT="lost"/>'
                     '<BOOK NAME="B"><VERSE NUMBER="0" TEXT="lost too"/>'
                     '<CHAPTER NUMBER="1"><VERSE NUMBER="1" TEXT="kept"/></CHAPTER></BOOK>'
                     '<BOOK NAME="C"><VERSE NUMBER="9" TEXT="to B 1"/></BOOK>' + TAIL,
    "missing-attributes": HEAD + '<BOOK><CHAPTER><VERSE/></CHAPTER></BOOK>' + TAIL,
    "error-after-books": HEAD + "".join(
        '<BOOK NAME="B%d"><CHAPTER NUMBER="1"><VERSE NUMBER="1" TEXT="t"/></CHAPTER></BOOK>' % i
        for i in range(10)) + '<BOOK NAME="broken"><CHAPTER NUMBER="1">' + TAIL,
    "nul-inside": HEAD + '<BOOK NAME="N"><CHAPTER NUMBER="1"><VERSE NUMBER="1" TEXT="a\0b"/>'
                  '</CHAPTER></BOOK>' + TAIL,
    "no-books": HEAD + TAIL,
    "comments-and-pis": HEAD + '<!-- c --><?pi x?><BOOK NAME="P"><![CDATA[<BOOK>]]>'
                        '<CHAPTER NUMBER="1"><VERSE NUMBER="1" TEXT="t"/></CHAPTER></BOOK>' + TAIL,
}

# The King James Version's books keep their seed names without the text's;
# the others bring curly quotes and dashes, accents, and the inverted marks.
SHORT_BOOKS = {
    "kjv": ["Ruth", "Obadiah", "Philemon", "2 John", "3 John", "Jude"],
    "web": ["Obadiah", "Jude"],
    "rv1909": ["Abd\u00edas", "Judas"],
}


def frame(text):
    data = text.encode("utf-8")
    return struct.pack(">I", len(data)) + zlib.compress(data, 9)


def seed_name(text, book):
    plain = unicodedata.normalize("NFKD", book).encode("ascii", "ignore").decode("ascii")
    prefix = "book-" if text == "kjv" else "book-%s-" % text
    return prefix + plain.replace(" ", "-").lower() + ".dat"


def write(name, data):
    with open(os.path.join(HERE, "seeds", name), "wb") as out:
        out.write(data)


def main():
    os.makedirs(os.path.join(HERE, "seeds"), exist_ok=True)
    for name, text in FIXTURES.items():
        write(name + ".dat", frame(text))
    write("unframed.dat", FIXTURES["plain"].encode("utf-8"))
    damaged = bytearray(frame(FIXTURES["plain"]))
    damaged[12] ^= 0xFF
    write("damaged.dat", bytes(damaged))
    write("empty-text.dat", frame(""))
    for text, books in SHORT_BOOKS.items():
        with open(os.path.join(DATA, text + ".xml"), encoding="utf-8") as source:
            xml = source.read()
        for book in books:
            match = re.search(r'    <BOOK NAME="%s">\n.*?    </BOOK>\n' % re.escape(book), xml, re.S)
            write(seed_name(text, book), frame(HEAD + match.group(0) + TAIL))


if __name__ == "__main__":
    main()
