// Reading the markup beside a text's verses: each item of a verse's line, the
// checks that keep a damaged file inside its verse, and the file's index.
#include "data/library.h"
#include "data/versemarkup.h"

#include <QTemporaryDir>
#include <QtTest>

// Lets a VerseMarkup be stored as a column of the test table and fetched again by type.
Q_DECLARE_METATYPE(VerseMarkup)

namespace {

// Filling starts from an empty markup, so a field the row does not mention is expected to stay
// empty.
VerseMarkup expected(std::function<void(VerseMarkup &)> p_Fill)
{
    VerseMarkup markup;
    p_Fill(markup);
    return markup;
}

// The verse's fields side by side, so that a failure shows what differs.
QString described(const VerseMarkup &p_Markup)
{
    // The poetry row reads "T: P: L:0/1,21/2,40/1 J: A: N: E:". Since items() compares only these
    // strings, a field added to VerseMarkup goes unchecked until it is added here.
    QStringList parts;
    parts << QStringLiteral("T:") + p_Markup.titlesBefore.join(QLatin1Char('|'));
    QStringList numbers;
    for (const int at : p_Markup.paragraphs)
        numbers << QString::number(at);
    parts << QStringLiteral("P:") + numbers.join(QLatin1Char(','));
    // The list is shared by the groups; without clearing it, the paragraph positions would show up
    // again among the lines.
    numbers.clear();
    for (const VerseMarkup::Line &line : p_Markup.lines)
        numbers << QStringLiteral("%1/%2").arg(line.position).arg(line.level);
    parts << QStringLiteral("L:") + numbers.join(QLatin1Char(','));
    for (const auto &ranges : {qMakePair(QStringLiteral("J:"), p_Markup.jesus), qMakePair(QStringLiteral("A:"), p_Markup.added)}) {
        numbers.clear();
        for (const VerseMarkup::Range &range : ranges.second)
            numbers << QStringLiteral("%1-%2").arg(range.start).arg(range.end);
        parts << ranges.first + numbers.join(QLatin1Char(','));
    }
    numbers.clear();
    for (const VerseMarkup::Note &note : p_Markup.notes)
        numbers << QStringLiteral("%1=%2").arg(note.position).arg(note.text);
    parts << QStringLiteral("N:") + numbers.join(QLatin1Char(','));
    parts << QStringLiteral("E:") + p_Markup.titlesAfter.join(QLatin1Char('|'));
    return parts.join(QLatin1Char(' '));
}

} // namespace

// The tests go outwards: the items of one verse, then a whole file's bytes with its header and
// verse numbers, then a packed file found by Library in a folder.
class VerseMarkupTest : public QObject
{
    Q_OBJECT

private slots:
    void items_data();
    void items();
    void file();
    void library();
};

// The items are what follows the three numbers on a verse's line, separated by tabs. The length is
// the verse's own, against which positions are checked.
void VerseMarkupTest::items_data()
{
    QTest::addColumn<QByteArray>("items");
    QTest::addColumn<int>("length");
    QTest::addColumn<VerseMarkup>("markup");

    QTest::newRow("a psalm's title and its first line")
        << QByteArray("TA Psalm of David, when he fled from Absalom his son.\tP0\tL0:1") << 40
        << expected([](VerseMarkup &m) {
               m.titlesBefore << QStringLiteral("A Psalm of David, when he fled from Absalom his son.");
               m.paragraphs << 0;
               m.lines.append({0, 1});
           });
    QTest::newRow("poetry lines at two levels")
        << QByteArray("L0:1\tL21:2\tL40:1") << 60
        << expected([](VerseMarkup &m) { m.lines = {{0, 1}, {21, 2}, {40, 1}}; });
    // Only the first colon of a note divides position from text; the second belongs to the text.
    // The range J3-20 may end exactly at the verse's length, 20.
    QTest::newRow("red letters, added words, a note")
        << QByteArray("J3-20\tA8-11\tN12:Or, expansion: Heb. spreading out") << 20
        << expected([](VerseMarkup &m) {
               m.jesus.append({3, 20});
               m.added.append({8, 11});
               m.notes.append({12, QStringLiteral("Or, expansion: Heb. spreading out")});
           });
    // Tabs separate items and line breaks separate verses, so inside a note they are written as a
    // backslash and a letter, and the backslash itself is doubled.
    QTest::newRow("escapes in a note, a subscription after")
        << QByteArray("N5:a\\tb\\\\c\\nd\tEWritten from Rome.") << 10
        << expected([](VerseMarkup &m) {
               m.notes.append({5, QStringLiteral("a\tb\\c\nd")});
               m.titlesAfter << QStringLiteral("Written from Rome.");
           });
    // Position 10 in a verse of length 10 is still valid; 11, in the next row, is not.
    QTest::newRow("a note at the verse's end") << QByteArray("N10:At the end.") << 10
                                               << expected([](VerseMarkup &m) { m.notes.append({10, QStringLiteral("At the end.")}); });
    // A range that runs over the end is dropped whole, not shortened: J5-11 does not become 5-10.
    QTest::newRow("beyond the verse: left out") << QByteArray("P11\tL12:1\tJ5-11\tA-1-3\tN11:late") << 10
                                                << VerseMarkup();
    QTest::newRow("empty and reversed ranges: left out") << QByteArray("J4-4\tA6-2") << 10 << VerseMarkup();
    // Besides missing or unreadable numbers, this covers a level of 0, a note or title without
    // text, an unknown letter and empty items between tabs.
    QTest::newRow("damaged items: left out")
        << QByteArray("P\tPx\tL3\tL3:0\tJ3\tJa-b\tN4\tN4:\tT\tQ1-2\t\t") << 10 << VerseMarkup();
    // Qt's toInt would read "+1" as 1 and "-0" as 0, both inside the verse, so a check of the
    // range alone would let these signed numbers through.
    QTest::newRow("a good item among damaged ones") << QByteArray("J+1-3\tJ1-3\tP-0") << 10
                                                    << expected([](VerseMarkup &m) { m.jesus.append({1, 3}); });
    // The title is longer than the verse's length of 5 and is kept whole, because titles have no
    // position in the verse.
    QTest::newRow("UTF-8 kept") << QByteArray("TSalmo de David: \xc3\x81lef.") << 5
                                << expected([](VerseMarkup &m) { m.titlesBefore << QStringLiteral("Salmo de David: Álef."); });
}

void VerseMarkupTest::items()
{
    QFETCH(QByteArray, items);
    QFETCH(int, length);
    QFETCH(VerseMarkup, markup);
    QCOMPARE(described(parseVerseMarkup(items, length)), described(markup));
}

// Lines are found by their numbers, books counted from 1 in the file and
// from 0 in a place; comments and lines that name no verse are skipped.
void VerseMarkupTest::file()
{
    // The last line has no line break and must be found all the same.
    const QByteArray bytes = "VERIDANE-MARKUP 1\n"
                             "# from a fixture\n"
                             "1\t1\t1\tP0\n"
                             "1\t1\t3\tP0\n"
                             "19\t119\t1\tTALEPH.\tL0:1\n"
                             "x\t1\t2\tP0\n"
                             "43\t3\t16\tJ0-30";
    const TextMarkup markup = TextMarkup::fromBytes(bytes);
    QVERIFY(markup.isRead());
    QVERIFY(markup.setsParagraphs());
    QCOMPARE(markup.verse({0, 1, 1}, 10).paragraphs, QVector<int>{0});
    QCOMPARE(markup.verse({18, 119, 1}, 10).titlesBefore, QStringList{QStringLiteral("ALEPH.")});
    // Book 43 in the file is book 42 here. The length passed is 30, so the range 0-30 just fits.
    QCOMPARE(markup.verse({42, 3, 16}, 30).jesus, QVector<VerseMarkup::Range>({{0, 30}}));
    // The line meant for verse 2 has "x" as its book and is skipped, without harm to the lines
    // after it.
    QVERIFY(markup.verse({0, 1, 2}, 10).isEmpty());
    QVERIFY(markup.verse({42, 3, 17}, 10).isEmpty());
    // Red letters alone set no paragraphs, nor do paragraphs only at the
    // chapters' starts; one within a chapter does, as does a poetry line.
    QVERIFY(!TextMarkup::fromBytes("VERIDANE-MARKUP 1\n43\t3\t16\tJ0-30\n").setsParagraphs());
    // The second P0 follows another item on its line, but still stands at the start of a chapter's
    // first verse and does not count.
    QVERIFY(!TextMarkup::fromBytes("VERIDANE-MARKUP 1\n1\t1\t1\tP0\n1\t2\t1\tA2-4\tP0\n").setsParagraphs());
    QVERIFY(TextMarkup::fromBytes("VERIDANE-MARKUP 1\n1\t1\t1\tP0\n1\t1\t3\tP0\n").setsParagraphs());
    // Position 12 lies within the verse, so it counts even in the chapter's first verse.
    QVERIFY(TextMarkup::fromBytes("VERIDANE-MARKUP 1\n1\t1\t1\tP12\n").setsParagraphs());
    QVERIFY(TextMarkup::fromBytes("VERIDANE-MARKUP 1\n19\t3\t1\tL0:1\n").setsParagraphs());
    // The header has to match as a whole line: "VERIDANE-MARKUP 10" begins with the accepted
    // header and must still be refused.
    for (const QByteArray &wrong : {QByteArray(), QByteArray("VERIDANE-MARKUP 2\n1\t1\t1\tP0\n"),
                                    QByteArray("1\t1\t1\tP0\n"), QByteArray("VERIDANE-MARKUP 10\n1\t1\t1\tP0\n")}) {
        const TextMarkup none = TextMarkup::fromBytes(wrong);
        QVERIFY2(none.verse({0, 1, 1}, 10).isEmpty() && !none.setsParagraphs(), wrong.constData());
    }
}

// A text's folder may hold its markup, packed as its data files are; a
// folder without it gives none, and reading ahead reads each text once.
void VerseMarkupTest::library()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("markup")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(qCompress(QByteArray("VERIDANE-MARKUP 1\n1\t1\t1\tP0\tA3-6\n"), 9));
    // Closing writes out what QFile still holds in its buffer, so that Library finds the complete
    // file.
    file.close();
    Library withMarkup(dir.path());
    // Asking for the markup does not read it. The first readMarkupSome reads this text and returns
    // false; the next finds nothing left and returns true, so a caller can repeat it until then.
    QVERIFY(!withMarkup.markup(0).isRead());
    QVERIFY(!withMarkup.readMarkupSome());
    QVERIFY(withMarkup.markup(0).isRead());
    QVERIFY(withMarkup.readMarkupSome());
    QCOMPARE(withMarkup.markup(0).verse({0, 1, 1}, 10).added, QVector<VerseMarkup::Range>({{3, 6}}));

    QTemporaryDir empty;
    Library without(empty.path());
    // No reading ahead is done here: a text without markup must answer with an empty verse
    // straight away.
    QVERIFY(without.markup(0).verse({0, 1, 1}, 10).isEmpty());
    QVERIFY(!without.markup(0).setsParagraphs());
}

// Nothing here draws or opens a window, so a core application is enough and the test runs without
// a display.
QTEST_GUILESS_MAIN(VerseMarkupTest)
#include "tst_versemarkup.moc"
