// Strong's numbers on a text's words and the dictionaries: each item of a
// verse's line, the numbers as a reader types them, the entries, and what the
// texts compiled in carry.
#include "data/library.h"
#include "data/wordstudy.h"

#include <QtTest>

// QTest keeps table cells by their meta type, so addColumn and QFETCH need this type declared.
Q_DECLARE_METATYPE(QVector<TaggedWord>)

class WordStudyTest : public QObject
{
    Q_OBJECT

private slots:
    void items_data();
    void items();
    void numbers_data();
    void numbers();
    void file();
    void dictionary();
    void compiledIn_data();
    void compiledIn();
};

void WordStudyTest::items_data()
{
    QTest::addColumn<QByteArray>("items");
    QTest::addColumn<int>("length");
    QTest::addColumn<QVector<TaggedWord>>("words");

    // The end of a range is exclusive: W0-3 covers characters 0, 1 and 2. Tabs part the items of a
    // line.
    QTest::newRow("words in order") << QByteArray("W0-3:G1063\tW11-16:G25") << 20
                                    << QVector<TaggedWord>{{0, 3, {"G1063"}}, {11, 16, {"G25"}}};
    // Blanks part the numbers of one word, and they keep their order: H0853 H00430 becomes H853,
    // then H430.
    QTest::newRow("a word with two numbers, zeros dropped")
        << QByteArray("W3-15:H0853 H00430") << 20 << QVector<TaggedWord>{{3, 15, {"H853", "H430"}}};
    QTest::newRow("a number given twice stays twice") << QByteArray("W0-4:G3461 G3461") << 4
                                                      << QVector<TaggedWord>{{0, 4, {"G3461", "G3461"}}};
    // The end may equal the length, as W0-4 does in the verse of 4 above, so W5-21 in a verse of
    // 20 fails by one. W4-4 covers nothing, W6-2 runs backwards and W-1-3 starts before the verse.
    QTest::newRow("beyond the verse, empty, reversed: left out")
        << QByteArray("W5-21:G1\tW4-4:G2\tW6-2:G3\tW-1-3:G4") << 20 << QVector<TaggedWord>();
    // The small letter of g25 is refused here, while strongsNumber() takes it from a reader. A
    // word left without a number is dropped whole.
    QTest::newRow("numbers that are none: left out")
        << QByteArray("W0-3:X12\tW4-6:H\tW7-9:G0\tW10-12:g25\tW13-15:") << 20 << QVector<TaggedWord>();
    // W0-3 has no colon and W3:G1-4 no range before it. In the last item only junk is lost: H1 is
    // good, so the word stays.
    QTest::newRow("other items and damage skipped")
        << QByteArray("P0\tW0-3\tW3:G1-4\t\tW4-7:H1 junk") << 20 << QVector<TaggedWord>{{4, 7, {"H1"}}};
}

void WordStudyTest::items()
{
    QFETCH(QByteArray, items);
    QFETCH(int, length);
    QFETCH(QVector<TaggedWord>, words);
    QCOMPARE(parseTaggedWords(items, length), words);
}

void WordStudyTest::numbers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("number");
    // The normal form is a capital letter and digits without leading zeros, so G0025 becomes G25.
    QTest::newRow("as written") << "H430" << "H430";
    QTest::newRow("small letter") << "h430" << "H430";
    QTest::newRow("Greek") << "G25" << "G25";
    QTest::newRow("zeros") << "G0025" << "G25";
    QTest::newRow("with its prefix") << "strong:H430" << "H430";
    QTest::newRow("blanks around") << " g2424 " << "G2424";
    // Hosanna starts with H just as a Hebrew number does, so the letter alone must not decide.
    QTest::newRow("a word") << "Hosanna" << "";
    QTest::newRow("no digits") << "H" << "";
    QTest::newRow("zero") << "H0" << "";
    QTest::newRow("another letter") << "A430" << "";
    QTest::newRow("more after it") << "H430 God" << "";
    QTest::newRow("too long") << "G1234567" << "";
}

void WordStudyTest::numbers()
{
    QFETCH(QString, typed);
    QFETCH(QString, number);
    QCOMPARE(strongsNumber(typed), number);
}

void WordStudyTest::file()
{
    // A row is book, chapter, verse and then the items, parted by tabs. The file counts books from
    // 1 but a reference counts them from 0, so row 1 1 1 is asked for as {0, 1, 1}.
    const WordNumbers numbers = WordNumbers::fromBytes("VERIDANE-WORDS 1\n# a fixture\n"
                                                       "1\t1\t1\tW3-12:H7225\tW17-20:H430\n");
    QVERIFY(!numbers.isEmpty());
    QCOMPARE(numbers.words({0, 1, 1}, 50),
             QVector<TaggedWord>({{3, 12, {"H7225"}}, {17, 20, {"H430"}}}));
    // A verse without a row gives an empty list, not an error.
    QVERIFY(numbers.words({0, 1, 2}, 50).isEmpty());
    // The row is a good one; only the heading differs, and that is enough to refuse the whole
    // file.
    QVERIFY(WordNumbers::fromBytes("VERIDANE-MARKUP 1\n1\t1\t1\tW3-12:H7225\n").isEmpty());
    QVERIFY(WordNumbers().isEmpty());
}

// The fields as they stand; a damaged line or a number given twice keeps
// the first good entry.
void WordStudyTest::dictionary()
{
    // The Greek is written as UTF-8 bytes. A hex escape swallows any hex digit that follows it, so
    // a letter from a to f must not come straight after one. The doubled backslash puts a
    // backslash and a t into the file, not a tab, which would end the field.
    const StrongsDictionary dictionary = StrongsDictionary::fromBytes(
        "VERIDANE-STRONGS 1\n# a fixture\n"
        "G25\t\xe1\xbc\x80\xce\xb3\xce\xb1\xcf\x80\xce\xac\xcf\x89\tagap\xc3\xa1\xc5\x8d\tag-ap-ah'-o\tto love\\tmuch\t(be-)love(-ed).\n"
        "H2200\tfirst\t\t\t\t\nH2200\tsecond\t\t\t\t\nX1\tnone\nH7\tshort\n");
    // Five rows give three entries: G25, the first H2200 and H7. The second H2200 and X1 add none.
    QCOMPARE(dictionary.count(), 3);
    // The lookup brings the number to its normal form first, so g0025 finds G25.
    const StrongsEntry love = dictionary.entry(QStringLiteral("g0025"));
    QCOMPARE(love.number, QStringLiteral("G25"));
    QCOMPARE(love.word, QStringLiteral("ἀγαπάω"));
    QCOMPARE(love.transliteration, QStringLiteral("agapáō"));
    QCOMPARE(love.pronunciation, QStringLiteral("ag-ap-ah'-o"));
    QCOMPARE(love.definition, QStringLiteral("to love\tmuch"));
    QCOMPARE(love.renderings, QStringLiteral("(be-)love(-ed)."));
    QCOMPARE(dictionary.entry(QStringLiteral("H2200")).word, QStringLiteral("first"));
    // H7 has only one field after its number. It is still an entry, and the fields it lacks are
    // empty.
    QCOMPARE(dictionary.entry(QStringLiteral("H7")).word, QStringLiteral("short"));
    QVERIFY(dictionary.entry(QStringLiteral("H7")).definition.isEmpty());
    // A well-formed number without an entry and a text that is no number both give an invalid
    // entry, so callers check isValid().
    QVERIFY(!dictionary.entry(QStringLiteral("G11537")).isValid());
    QVERIFY(!dictionary.entry(QStringLiteral("love")).isValid());
}

void WordStudyTest::compiledIn_data()
{
    QTest::addColumn<QString>("text");
    // Books count from 0, so John, the 43rd, is 42.
    QTest::addColumn<int>("book");
    QTest::addColumn<int>("chapter");
    QTest::addColumn<int>("verse");
    // The start counts characters, not UTF-8 bytes: "EN el principio crió " is 21 characters but
    // 22 bytes.
    QTest::addColumn<int>("start");
    QTest::addColumn<QStringList>("numbers");
    // "In the beginning God": God is H430.
    QTest::newRow("Genesis 1:1, God") << "kjv" << 0 << 1 << 1 << 17 << QStringList{"H430"};
    // "For God so loved the world": loved is G25.
    QTest::newRow("John 3:16, loved") << "kjv" << 42 << 3 << 16 << 11 << QStringList{"G25"};
    // "EN el principio crió Dios": Dios is H430.
    QTest::newRow("Génesis 1:1, Dios") << "rv1909" << 0 << 1 << 1 << 21 << QStringList{"H430"};
}

// What the texts compiled in carry: the World English Bible no numbers.
void WordStudyTest::compiledIn()
{
    QFETCH(QString, text);
    QFETCH(int, book);
    QFETCH(int, chapter);
    QFETCH(int, verse);
    QFETCH(int, start);
    QFETCH(QStringList, numbers);
    Library library;
    int index = -1;
    // The loop does not stop at a match, so the World English Bible is checked wherever it stands
    // in the list.
    for (int i = 0; i < library.count(); ++i) {
        if (library.info(i).id == text)
            index = i;
        if (library.info(i).id == QLatin1String("web"))
            QVERIFY(library.words(i).isEmpty());
    }
    // The skip leaves the function, so index is a real one below. It ends this row only, along
    // with its dictionary checks.
    if (index < 0)
        QSKIP("the text is not compiled into this build");
    // The 1000 stands in for the verse's length and is far above it, so no word is left out as
    // beyond the verse.
    const QVector<TaggedWord> words = library.words(index).words({book, chapter, verse}, 1000);
    const auto word = std::find_if(words.cbegin(), words.cend(),
                                   [start](const TaggedWord &p_Word) { return p_Word.start == start; });
    // A failed check returns here, before the end iterator could be dereferenced below.
    QVERIFY(word != words.cend());
    QCOMPARE(word->numbers, numbers);
    // The dictionaries hold Strong's Greek and Hebrew entries.
    const StrongsDictionary &dictionary = library.dictionary();
    // A damaged row would lower this sum of 14298. A doubled one would not raise it, as the first
    // entry is kept.
    QCOMPARE(dictionary.count(), 5624 + 8674);
    QCOMPARE(dictionary.entry(QStringLiteral("H430")).word, QStringLiteral("אלהים"));
    QCOMPARE(dictionary.entry(QStringLiteral("G25")).word, QStringLiteral("ἀγαπάω"));
}

QTEST_GUILESS_MAIN(WordStudyTest)
#include "tst_wordstudy.moc"
