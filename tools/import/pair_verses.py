#!/usr/bin/python3
"""Pair the RV1909's verses with the KJV's by their Strong's numbers.

The RV1909 module numbers some verses as Spanish Bibles do inside the
KJV's verse places (its Job 39:1 is the KJV's Job 38:39). Each RV1909
verse is compared, by the numbers of its tagged words, with the KJV verse
at its place and with the KJV's verses around it in the same book; where
one elsewhere matches clearly better, that verse is its counterpart.
Reads the committed .words files and writes rv1909.pairs.
"""

import argparse
import collections
import os
import sys

import import_text as imp

PAIRS_MAGIC = "VERIDANE-PAIRS 1"
PAIRS_FILE = "rv1909.pairs"
# How far from its place a counterpart is looked for, in verses of the
# book; the module's shifts are a verse or two, up to five at Job 40-41.
WINDOW = 8
# A counterpart elsewhere must score at least this (Dice's coefficient of
# the two verses' numbers, as multisets) and beat the verse at the place
# by the margin.
LEAST_SCORE = 0.5
MARGIN = 0.2


def read_words(path):
    """{(book, chapter, verse): Counter of the verse's numbers}."""
    verses = {}
    with open(path, encoding="utf-8") as source:
        lines = source.read().split("\n")
    if lines[0] != imp.WORDS_MAGIC or lines[-1] != "":
        raise ValueError("%s: not a words file" % path)
    for line in lines[1:-1]:
        if line.startswith("#"):
            continue
        fields = line.split("\t")
        verses[tuple(int(f) for f in fields[:3])] = collections.Counter(
            number for field in fields[3:]
            for number in field.split(":", 1)[1].split())
    return verses


def score(one, other):
    if not one or not other:
        return 0.0
    common = sum((one & other).values())
    return 2.0 * common / (sum(one.values()) + sum(other.values()))


def pair(rv, kjv):
    """[(rv key, kjv key, score at the place, score there)] for each RV1909
    verse whose counterpart stands elsewhere.

    A verse moves when one KJV verse near its place matches it clearly
    better than the one at its place. Then a verse next to a moved one
    follows it by the same offset when that matches it better than its
    place does, if less clearly (the RV1909's Job 40:1 is the KJV's 40:6,
    whose numbers are close to 40:1's).
    """
    order = collections.defaultdict(list)
    for key in sorted(kjv):
        order[key[0]].append(key)
    index = {key: n for keys in order.values() for n, key in enumerate(keys)}
    verses = sorted(key for key in rv if key in index)
    moved = {}
    for key in verses:
        keys, at = order[key[0]], index[key]
        here = score(rv[key], kjv[key])
        best, where = max((score(rv[key], kjv[k]), k) for k in
                          keys[max(0, at - WINDOW):at + WINDOW + 1])
        if where != key and best >= LEAST_SCORE and best - here >= MARGIN:
            moved[key] = (where, here, best)
    changed = True
    while changed:
        changed = False
        for n, key in enumerate(verses):
            if key in moved:
                continue
            keys, at = order[key[0]], index[key]
            here = score(rv[key], kjv[key])
            for other in verses[max(0, n - 1):n + 2]:
                if other not in moved or other[0] != key[0]:
                    continue
                offset = index[moved[other][0]] - index[other]
                if not 0 <= at + offset < len(keys):
                    continue
                where = keys[at + offset]
                there = score(rv[key], kjv[where])
                if there >= LEAST_SCORE and there > here:
                    moved[key] = (where, here, there)
                    changed = True
                    break
    return [(key,) + moved[key] for key in verses if key in moved]


def pairs_lines(shifts):
    yield PAIRS_MAGIC
    yield ("# the RV1909's verses whose KJV counterpart stands at another "
           "place, found by their Strong's numbers")
    yield ("# book, chapter, verse in the RV1909, then chapter and verse "
           "in the KJV; written by tools/import/pair_verses.py")
    for (book, chapter, verse), (_, kjv_chapter, kjv_verse), _, _ in shifts:
        yield "%d\t%d\t%d\t%d\t%d" % (book, chapter, verse, kjv_chapter,
                                     kjv_verse)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", help="default: resources/data/%s"
                        % PAIRS_FILE)
    args = parser.parse_args()
    rv = read_words(os.path.join(imp.DATA_DIR, "rv1909.words"))
    kjv = read_words(os.path.join(imp.DATA_DIR, "kjv.words"))
    shifts = pair(rv, kjv)
    data = "".join(line + "\n" for line in pairs_lines(shifts)).encode()
    imp.write_file(data, args.output or os.path.join(imp.DATA_DIR,
                                                     PAIRS_FILE))
    names = [name for _, name in imp.BOOKS]
    for (b, c, v), (_, kc, kv), here, best in shifts:
        print("%s %d:%d = KJV %d:%d (%.2f, at its place %.2f)"
              % (names[b - 1], c, v, kc, kv, best, here))
    print("%d verses paired elsewhere; wrote %d bytes" % (len(shifts),
                                                          len(data)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
